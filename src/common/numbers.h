#pragma once
// The lenient number reader and the number and range texts.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace santei {

// Takes only digits, "." and "-" (leading zeros skipped, at most 100
// characters) and reads them as a decimal number; 0 when that fails. The
// full-width forms of an input method count as their ASCII forms.
double NumberRead(const std::string& text);

// True when NumberRead finds a number in the text rather than falling back
// to 0: "25%", "1.0g" and "0" do; "", "abc" and "1.2.3" do not.
bool NumberFound(const std::string& text);

// NumberRead rounded to the nearest integer, halves to even. Beyond the
// 32-bit range throws TextRuleError.
int IntRead(const std::string& text);

// IntRead for what a user types into a cell or field: a number beyond the
// 32-bit range is held at its end instead of throwing.
int IntReadClamped(const std::string& text);

// A text that is wholly one plain decimal number, blanks around allowed
// ("  110", "-7.5", "0.25"): its value and the decimals it shows. Nothing
// for any other text, nor for digits a number would not keep as written:
// leading zeros ("0012"), a sign "+", more than 15 significant digits.
struct PlainNumber {
    double value = 0;
    int decimals = 0;
};
std::optional<PlainNumber> PlainNumberRead(const std::string& text);

// Rounds to nearest, halves to even (the program's "round").
double RoundHalfEven(double value);

// Plain decimal texts ("12", "12.5").
std::string IntText(long long value);
std::string FloatText(double value);

// Empty for 0; else right-aligned in `width` with `decimals` when the value
// has a fraction and none when it is whole.
std::string NumFormat(int width, int decimals, double value);

// "%g～%g" when high is above 0, else "%g" of low.
std::string RangeText(double low, double high);

// The number tokens of the text (after half-width conversion).
std::vector<std::string> NumbersExtract(const std::string& text);

// The first two tokens as low and high, ordered; a missing high is the low.
std::pair<double, double> NumberPairRead(const std::string& text);

// Whole low and high of a range text such as "2.05～3".
std::pair<int, int> RangeRead(const std::string& text);

// "P:15.0%,F:25.0%," from labels "P:,F:" and values.
std::string PercentList(const std::string& labels, const std::vector<double>& values);

inline int BoolToInt(bool flag) { return flag ? 1 : 0; }
template <class T>
T IfValue(int flag, const T& a, const T& b) { return flag == 1 ? a : b; }
inline int IfInt(int flag, int a, int b) { return flag == 1 ? a : b; }
inline double IfFloat(int flag, double a, double b) { return flag == 1 ? a : b; }
inline std::string IfStr(int flag, const std::string& a, const std::string& b) {
    return flag == 1 ? a : b;
}

// The field after the first "*", or the text unchanged when it has none.
std::string StarSecondField(const std::string& text);
// The mean of the two sides of "a*b" as FloatText; the text unchanged unless
// it holds exactly one "*".
std::string StarPairMean(const std::string& text);

}  // namespace santei
