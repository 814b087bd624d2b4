#pragma once
// The rules of the meal survey sheet without its widgets: the food balance
// text read into the sheet's targets, the serving boxes of the target area
// (how many cells a range asks for and how wide each is), the layout texts of
// the survey table and its column sums.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace santei {

// The five food categories of the guide, in the order of the food balance
// text: 主食, 副菜, 主菜, 乳製品, 果物.
constexpr int kSurveyCategoryCount = 5;
// A serving box has at most this many numbered cells.
constexpr int kKomaMaxCells = 20;

// The targets the sheet shows: the energy and the five category ranges as
// written in the food balance text ("2200,5～7,5～6,3～5,2,2,9,3000").
struct SurveyTargets {
    std::string energy;
    std::array<std::string, kSurveyCategoryCount> ranges;
};
// Fields 0..5 of the text, each trimmed; missing ones stay empty.
SurveyTargets SurveyTargetsRead(const std::string& baransuText);

struct ServingRange {
    int low = 0;
    int high = 0;
    bool operator==(const ServingRange&) const = default;
};
// A range text as whole numbers, each end rounded after adding 0.45 ("5～7"
// -> 5, 7; "2" -> 2, 2; "2.5～3" -> 3, 3). Nothing for an empty text: the
// category has no range and its box keeps its layout.
std::optional<ServingRange> ServingRangeRead(const std::string& text);

// The number of numbered cells a box shows: the upper end with the switch on
// "高", else the lower end; at least one (a lower end of 0 still leaves a
// cell to write in) and at most kKomaMaxCells.
int KomaCellCount(const ServingRange& range, bool high);
// The width of each cell so that n cells and their n + 1 lines fill the
// design width: (design - line × (n + 1)) div n; n below 1 counts as 1 and
// the width is never below 1 pixel.
int KomaCellWidth(int designWidth, int lineWidth, int n);

// The survey table: 7 columns by 22 rows, titles in row 0 and column 0.
constexpr int kSurveyCols = 7;
constexpr int kSurveyRows = 22;
constexpr int kSurveySumRow = 21;   // "計"
constexpr int kSurveyDishCol = 1;   // "料理": typed in hiragana
constexpr int kSurveyFirstServingCol = 2;
inline constexpr std::array<const char*, kSurveyCols> kSurveyColTitles{
    "朝夕", "料理", "主食", "副菜", "主菜", "乳製", "果物"};
inline constexpr std::array<int, kSurveyCols> kSurveyColWidths{88, 222, 44, 41, 34, 35, 40};
// Column 0 of rows 1..21: three meals of six lines, two snack lines, the sums.
std::array<std::string, kSurveyRows> SurveyRowTitles();
// The meal a row belongs to: 0 breakfast, 1 lunch, 2 dinner, 3 snacks, -1 the title or sum row.
int SurveyRowMeal(int row);

// A serving cell as a number: "1", "0.5", "1.5", a fraction "1/2" or "½",
// full-width forms too; nothing for any other text ("1,5", "少々").
std::optional<double> ServingRead(const std::string& cell);

// The sum of a serving column: the cells read by ServingRead, blank cells
// left out; empty while no cell holds a number. A cell that cannot be read is
// never summed as something else: the sum is marked with "?".
std::string SurveyColumnSum(const std::vector<std::string>& cells);

// The target grid (Ms_Grd2) of the sheet: titles and, with the targets off,
// the units row.
inline constexpr std::array<const char*, 6> kSurveyTargetTitles{
    "エネルギ－", "主食", "副菜", "主菜", "乳製品", "果実"};
inline constexpr std::array<const char*, 6> kSurveyTargetUnits{
    "Kcal", "(SV)", "(SV)", "(SV)", "(SV)", "(SV)"};
inline constexpr std::array<int, 6> kSurveyTargetWidths{60, 64, 52, 54, 52, 55};

}  // namespace santei
