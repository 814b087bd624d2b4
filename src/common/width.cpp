#include "common/width.h"

#include <array>
#include <map>

#include "common/codepage.h"
#include "common/fields.h"

namespace santei {
namespace {

// The 37 symbol pairs: half-width and full-width.
constexpr std::array<std::pair<char32_t, char32_t>, 37> kSymbolPairs{{
    {U' ', U'\u3000'}, {U'!', U'！'}, {U'"', U'”'}, {U'#', U'＃'}, {U'$', U'＄'},
    {U'%', U'％'}, {U'&', U'＆'}, {U'\'', U'’'}, {U'(', U'（'}, {U')', U'）'},
    {U'=', U'＝'}, {U'`', U'‘'}, {U'|', U'｜'}, {U'-', U'－'}, {U'^', U'＾'},
    {U'\\', U'￥'}, {U'~', U'￣'}, {U'{', U'｛'}, {U'@', U'＠'}, {U'[', U'「'},
    {U'+', U'＋'}, {U'*', U'＊'}, {U'}', U'｝'}, {U';', U'；'}, {U':', U'：'},
    {U']', U'」'}, {U'<', U'＜'}, {U'>', U'＞'}, {U'?', U'？'}, {U'_', U'＿'},
    {U'､', U'、'}, {U'｡', U'。'}, {U'･', U'・'}, {U',', U'，'}, {U'.', U'．'},
    {U'/', U'／'}, {U'ｰ', U'ー'},
}};

// Full-width katakana U+30A1..U+30F6 as half-width katakana.
const std::array<const char32_t*, 86> kKatakanaHalf{{
    U"ｧ", U"ｱ", U"ｨ", U"ｲ", U"ｩ", U"ｳ", U"ｪ", U"ｴ", U"ｫ", U"ｵ",
    U"ｶ", U"ｶﾞ", U"ｷ", U"ｷﾞ", U"ｸ", U"ｸﾞ", U"ｹ", U"ｹﾞ", U"ｺ", U"ｺﾞ",
    U"ｻ", U"ｻﾞ", U"ｼ", U"ｼﾞ", U"ｽ", U"ｽﾞ", U"ｾ", U"ｾﾞ", U"ｿ", U"ｿﾞ",
    U"ﾀ", U"ﾀﾞ", U"ﾁ", U"ﾁﾞ", U"ｯ", U"ﾂ", U"ﾂﾞ", U"ﾃ", U"ﾃﾞ", U"ﾄ", U"ﾄﾞ",
    U"ﾅ", U"ﾆ", U"ﾇ", U"ﾈ", U"ﾉ",
    U"ﾊ", U"ﾊﾞ", U"ﾊﾟ", U"ﾋ", U"ﾋﾞ", U"ﾋﾟ", U"ﾌ", U"ﾌﾞ", U"ﾌﾟ", U"ﾍ", U"ﾍﾞ", U"ﾍﾟ",
    U"ﾎ", U"ﾎﾞ", U"ﾎﾟ",
    U"ﾏ", U"ﾐ", U"ﾑ", U"ﾒ", U"ﾓ", U"ｬ", U"ﾔ", U"ｭ", U"ﾕ", U"ｮ", U"ﾖ",
    U"ﾗ", U"ﾘ", U"ﾙ", U"ﾚ", U"ﾛ", U"ﾜ", U"ﾜ", U"ｲ", U"ｴ", U"ｵ", U"ﾝ", U"ｳﾞ", U"ｶ", U"ｹ",
}};

// Half-width katakana U+FF66..U+FF9D (ｦ..ﾝ) as full-width katakana.
constexpr char32_t kHalfToFullKana[] = {
    U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ', U'ー',
    U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト',
    U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ',
    U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ',
    U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン',
};

constexpr char32_t kVoicedMark = U'ﾞ', kSemiVoicedMark = U'ﾟ', kHalfLongVowel = U'ｰ';

}  // namespace

std::string ToHalfWidth(const std::string& text) {
    std::u32string out;
    for (char32_t c : Utf8ToU32(text)) {
        if ((c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ')) {
            out += static_cast<char32_t>(c - 0xFEE0);
            continue;
        }
        bool done = false;
        for (auto [half, full] : kSymbolPairs) {
            if (c == full) {
                out += half;
                done = true;
                break;
            }
        }
        if (done) continue;
        char32_t kata = 0;
        if (c >= U'ぁ' && c <= U'ん') kata = c + 0x60;        // hiragana row
        else if (c >= U'ァ' && c <= U'ヶ') kata = c;          // katakana row
        if (kata) {
            out += kKatakanaHalf[kata - U'ァ'];
            continue;
        }
        out += c;
    }
    return U32ToUtf8(out);
}

std::string NumberAsciiForm(const std::string& text) {
    bool plain = true;
    for (unsigned char b : text)
        if (!IsAsciiByte(b)) plain = false;
    if (plain) return text;
    std::u32string out;
    for (char32_t c : Utf8ToU32(text)) {
        if (c >= U'０' && c <= U'９') c = U'0' + (c - U'０');
        else if (c == U'－' || c == U'\u2212') c = U'-';
        else if (c == U'＋') c = U'+';
        else if (c == U'．') c = U'.';
        else if (c == U'，' || c == U'、') c = U',';
        else if (c == U'／') c = U'/';
        else if (c == U'\u3000') c = U' ';
        out += c;
    }
    return U32ToUtf8(out);
}

std::string ToFullWidth(const std::string& text) {
    std::u32string in = Utf8ToU32(text), out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= U'ｦ' && c <= U'ﾝ' && c != kHalfLongVowel) {
            char32_t full = kHalfToFullKana[c - U'ｦ'];
            char32_t mark = i + 1 < in.size() ? in[i + 1] : 0;
            bool voicable = (c >= U'ｶ' && c <= U'ﾄ') || (c >= U'ﾊ' && c <= U'ﾎ');
            bool semiVoicable = c >= U'ﾊ' && c <= U'ﾎ';
            if (mark == kVoicedMark && voicable) {
                out += static_cast<char32_t>(full + 1);
                ++i;
            } else if (mark == kSemiVoicedMark && semiVoicable) {
                out += static_cast<char32_t>(full + 2);
                ++i;
            } else if (mark == kVoicedMark || mark == kSemiVoicedMark) {
                out += full;
                out += mark == kVoicedMark ? U'゛' : U'゜';
                ++i;
            } else {
                out += full;
            }
            continue;
        }
        if (c == kHalfLongVowel || c == kVoicedMark || c == kSemiVoicedMark) {
            out += c;  // standing alone they stay half-width
            continue;
        }
        if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
            out += static_cast<char32_t>(c + 0xFEE0);
            continue;
        }
        bool done = false;
        for (auto [half, full] : kSymbolPairs) {
            if (c == half) {
                out += full;
                done = true;
                break;
            }
        }
        if (!done) out += c;
    }
    return U32ToUtf8(out);
}

std::string KanaRowChars(const std::string& label) {
    if (label == "全") return label;
    if (label == "1") return "0123456789.+-/\\*";
    if (label == "A") return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string half = ToHalfWidth(label);
    if (half.empty()) return half;
    std::u32string row = Utf8ToU32(half);
    char32_t first = row[0];
    for (char32_t k = 1; k <= 4; ++k) row += first + k;
    return U32ToUtf8(row);
}

bool InitialMatches(const std::string& set, const std::string& text) {
    if (set == "全") return true;
    std::string t = TrimBlanks(text);
    if (t.empty()) return false;
    // A reading stored in hiragana or full-width katakana is found under its
    // row as well as one in half-width katakana ("や", "ヤ", "ﾔ"; "が" as "ｶﾞ").
    const std::string half = ToHalfWidth(t.substr(0, Utf8At(t, 0).length));
    if (half.empty()) return false;
    return set.find(half.substr(0, Utf8At(half, 0).length)) != std::string::npos;
}

std::string StageName(int index) {
    static const char* names[] = {"男", "女", "妊娠初期", "妊娠中期", "妊娠後期", "授乳期"};
    return index >= 0 && index <= 5 ? names[index] : "";
}

std::string ActivityName(int index) {
    static const char* names[] = {"低い", "普通", "高い"};
    return index >= 0 && index <= 2 ? names[index] : "";
}

}  // namespace santei
