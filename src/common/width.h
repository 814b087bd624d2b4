#pragma once
// Half-width and full-width conversion, byte classes of code page 932 and the
// captions of the sex and activity codes.
#include <string>

namespace santei {

inline bool IsAsciiByte(unsigned char b) { return b < 128; }
inline bool IsDigitByte(unsigned char b) { return b >= '0' && b <= '9'; }
// A code page 932 lead byte.
inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Full-width digits, letters and paired symbols to ASCII; hiragana and
// katakana to half-width katakana (voiced letters as the letter and "ﾞ").
std::string ToHalfWidth(const std::string& text);

// The forms a Japanese input method gives for what a number is written with,
// as ASCII: full-width digits, minus (also U+2212), plus, period, comma, the
// ideographic comma, slash and space. Anything else is left as it is.
std::string NumberAsciiForm(const std::string& text);

// ASCII digits, letters and paired symbols to full-width; half-width katakana
// to full-width, a letter and its voicing mark joined into one letter.
std::string ToFullWidth(const std::string& text);

// The characters of one row of the syllabary for filtering readings:
// "全" unchanged, "1" the digits and signs, "A" the Latin letters, any other
// label its half-width form and the four characters that follow it.
std::string KanaRowChars(const std::string& label);

// True for "全"; false for an empty text; else whether the first character
// of the trimmed text, in its half-width form, is one of the set.
bool InitialMatches(const std::string& set, const std::string& text);

// Captions of sex and life stage 0..5 and of activity 0..2; empty outside.
std::string StageName(int index);
std::string ActivityName(int index);

}  // namespace santei
