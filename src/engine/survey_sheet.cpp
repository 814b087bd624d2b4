#include "engine/survey_sheet.h"

#include <algorithm>

#include "common/fields.h"
#include "common/numbers.h"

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

std::string SurveyColumnSum(const std::vector<std::string>& cells) {
    double sum = 0;
    bool any = false;
    for (const std::string& cell : cells) {
        if (!NumberFound(cell)) continue;
        sum += NumberRead(cell);
        any = true;
    }
    return any ? FloatText(sum) : std::string();
}

}  // namespace santei
