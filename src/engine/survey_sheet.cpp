#include "engine/survey_sheet.h"

#include <algorithm>

#include "common/fields.h"
#include "common/numbers.h"
#include "common/width.h"

namespace santei {

SurveyTargets SurveyTargetsRead(const std::string& baransuText) {
    SurveyTargets targets;
    const std::vector<std::string> fields = SplitBySubstring(baransuText, ",");
    auto at = [&](std::size_t i) { return i < fields.size() ? TrimBlanks(fields[i]) : ""; };
    targets.energy = at(0);
    for (int k = 0; k < kSurveyCategoryCount; ++k) targets.ranges[k] = at(k + 1);
    return targets;
}

std::optional<ServingRange> ServingRangeRead(const std::string& text) {
    if (TrimBlanks(text).empty()) return std::nullopt;
    const auto [low, high] = RangeRead(text);
    return ServingRange{low, high};
}

int KomaCellCount(const ServingRange& range, bool high) {
    return std::clamp(high ? range.high : range.low, 1, kKomaMaxCells);
}

int KomaCellWidth(int designWidth, int lineWidth, int n) {
    n = std::max(n, 1);
    return std::max((designWidth - lineWidth * (n + 1)) / n, 1);
}

std::array<std::string, kSurveyRows> SurveyRowTitles() {
    static constexpr std::array<const char*, 6> kBlock{"主食", "副菜", " ", "主菜", "牛乳", "果物"};
    std::array<std::string, kSurveyRows> titles;
    titles[0] = kSurveyColTitles[0];
    for (int meal = 0; meal < 3; ++meal)
        for (int i = 0; i < 6; ++i) titles[1 + meal * 6 + i] = kBlock[i];
    titles[19] = titles[20] = "嗜好";
    titles[kSurveySumRow] = "計";
    return titles;
}

int SurveyRowMeal(int row) {
    if (row < 1 || row >= kSurveySumRow) return -1;
    return std::min((row - 1) / 6, 3);
}

std::optional<double> ServingRead(const std::string& cell) {
    const std::string t = TrimBlanks(NumberAsciiForm(cell));
    if (t == "½") return 0.5;
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::size_t slash = t.find('/');
    if (slash != std::string::npos) {
        const std::string top = t.substr(0, slash), bottom = t.substr(slash + 1);
        if (!digits(top) || !digits(bottom) || top.size() > 3 || bottom.size() > 3) return std::nullopt;
        const int below = std::stoi(bottom);
        if (below == 0) return std::nullopt;
        return static_cast<double>(std::stoi(top)) / below;
    }
    const std::size_t point = t.find('.');
    const std::string whole = t.substr(0, point);
    const std::string part = point == std::string::npos ? std::string("0") : t.substr(point + 1);
    if (!digits(whole) || !digits(part) || whole.size() > 6) return std::nullopt;
    return NumberRead(t);
}

std::string SurveyColumnSum(const std::vector<std::string>& cells) {
    double sum = 0;
    bool any = false, unread = false;
    for (const std::string& cell : cells) {
        if (const std::optional<double> serving = ServingRead(cell)) {
            sum += *serving;
            any = true;
        } else if (!TrimBlanks(NumberAsciiForm(cell)).empty()) {
            unread = true;  // blank cells are no entry
        }
    }
    std::string text = any ? FloatText(RoundHalfEven(sum * 100) / 100) : std::string();
    if (unread) text += "?";
    return text;
}

}  // namespace santei
