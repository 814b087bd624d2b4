#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/fields.h"
#include "common/format.h"
#include "common/width.h"

namespace santei {

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return std::nearbyint(value);
}

namespace {

// The lenient reading: nothing when the text holds no digit or its digits,
// points and minus signs do not form one decimal number.
std::optional<double> NumberScan(const std::string& typed) {
    // "１６０" typed with the input method on is 160.
    const std::string text = NumberAsciiForm(typed);
    std::string taken;
    bool digit = false;
    for (char c : text) {
        if (taken.size() >= 100) break;
        bool wanted = (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!wanted) continue;
        if (c >= '0' && c <= '9') digit = true;
        if (taken.empty() && c == '0') continue;
        taken += c;
    }
    if (!digit) return std::nullopt;
    if (taken.empty()) return 0.0;  // zeros only
    // The whole text must be one decimal number: "1.2.3" or "1-2" give 0.
    // from_chars reads "." as the point whatever the C library's locale.
    const char* begin = taken.data();
    const char* end = begin + taken.size();
    double v = 0;
    const auto [stop, error] = std::from_chars(begin, end, v);
    if (error != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

double NumberRead(const std::string& text) { return NumberScan(text).value_or(0); }

bool NumberFound(const std::string& text) { return NumberScan(text).has_value(); }

int IntRead(const std::string& text) {
    double v = RoundHalfEven(NumberRead(text));
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw TextRuleError("number out of range: " + text);
    return static_cast<int>(v);
}

int IntReadClamped(const std::string& text) {
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(RoundHalfEven(NumberRead(text)), low, high));
}

std::optional<PlainNumber> PlainNumberRead(const std::string& text) {
    const std::string t = TrimBlanks(text);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && digit(t[i])) ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0')) return std::nullopt;
    int decimals = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && digit(t[i])) ++i, ++decimals;
        if (decimals == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    // A double holds 15 significant digits exactly (leading zeros of "0.05" are none).
    std::size_t significant = 0;
    bool leading = true;
    for (char c : t) {
        if (!digit(c) || (leading && c == '0')) continue;
        leading = false;
        ++significant;
    }
    if (significant > 15) return std::nullopt;
    PlainNumber number;
    number.decimals = decimals;
    std::from_chars(t.data(), t.data() + t.size(), number.value);
    return number;
}

std::string IntText(long long value) { return std::to_string(value); }

std::string FloatText(double value) { return Format("%g", value); }

std::string NumFormat(int width, int decimals, double value) {
    if (value == 0) return "";
    int d = (value == std::trunc(value)) ? 0 : decimals;
    return Format("%*.*f", width, d, value);
}

std::string RangeText(double low, double high) {
    if (high > 0) return Format("%g～%g", low, high);
    return Format("%g", low);
}

std::vector<std::string> NumbersExtract(const std::string& text) {
    std::vector<std::string> tokens;
    std::string t = TrimBlanks(ToHalfWidth(text));
    auto inSet = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ' '; };
    // A token of blanks alone ("cm 体重") carries no number and is dropped.
    auto add = [&tokens](const std::string& token) {
        if (token.find_first_of("0123456789") != std::string::npos) tokens.push_back(token);
    };
    std::string current;
    std::size_t i = 0;
    while (i < t.size()) {
        if (inSet(t[i])) {
            current += t[i++];
            continue;
        }
        add(current);
        current.clear();
        while (i < t.size() && !inSet(t[i])) ++i;
    }
    add(current);
    return tokens;
}

std::pair<double, double> NumberPairRead(const std::string& text) {
    auto tokens = NumbersExtract(text);
    double low = tokens.size() > 0 ? NumberRead(tokens[0]) : 0;
    double high = tokens.size() > 1 ? NumberRead(tokens[1]) : 0;
    if (high == 0) high = low;
    if (low > high) std::swap(low, high);
    return {low, high};
}

std::pair<int, int> RangeRead(const std::string& text) {
    auto [low, high] = NumberPairRead(text);
    if (high < 0.1) high = low;
    // A range never fails: a number beyond the integer range stays at its end.
    auto whole = [](double v) {
        v = RoundHalfEven(v + 0.45);
        if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    };
    return {whole(low), whole(high)};
}

std::string PercentList(const std::string& labels, const std::vector<double>& values) {
    std::string out;
    auto parts = SplitBySubstring(labels, ",");
    for (std::size_t i = 0; i < parts.size() && i < values.size(); ++i) {
        if (parts[i].empty() && i + 1 == parts.size()) break;
        out += Format("%s%3.1f%%", parts[i], values[i]) + ",";
    }
    return out;
}

std::string StarSecondField(const std::string& text) {
    if (text.find('*') == std::string::npos) return text;
    return FieldAt('*', text, 1);
}

std::string StarPairMean(const std::string& text) {
    std::size_t first = text.find('*');
    if (first == std::string::npos || text.find('*', first + 1) != std::string::npos) return text;
    double a = NumberRead(text.substr(0, first));
    double b = NumberRead(text.substr(first + 1));
    return FloatText((a + b) / 2);
}

}  // namespace santei
