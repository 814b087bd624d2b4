#pragma once
// The food balance guide (食事バランスガイド) of the food balance screen: the
// serving table by age, the row of an energy, the additions of pregnancy and
// lactation, the salt and potassium targets, the target row and its text,
// the chart's preselection and the screen's messages.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace santei {

constexpr int kBalanceRowCount = 9;     // 1400 .. 3000 kcal in steps of 200
constexpr int kBalanceColCount = 6;     // energy, 主食, 副菜, 主菜, 牛乳・乳製品, 果物
constexpr int kBalanceTargetCount = 8;  // the six, salt, potassium

using BalanceRow = std::array<std::string, kBalanceColCount>;
using BalanceTarget = std::array<std::string, kBalanceTargetCount>;
using BalanceTable = std::array<BalanceRow, kBalanceRowCount>;

// The row of an energy (kcal): up to 1399 the 1400 row, above 3000 the 3000
// row, else the nearest step of 200 (halves up).
int BalanceEnergyRow(int energy);
// 1400 + row × 200.
int BalanceRowEnergy(int row);

// The serving table for an age: children under 19 take more dairy.
BalanceTable BalanceTableFor(int age);

// The energy of a food balance text: the integer before its first comma
// (the whole text without one); 0 when it does not read as a number.
int BalanceEnergyRead(const std::string& text);

// Pregnancy and lactation (stages 2..5): the memo text, the energy added and
// which of the five food columns gain one serving. Nothing for stages 0, 1.
struct StageAddition {
    const char* text;
    int energy;
    std::array<bool, 5> plusOne;  // 主食, 副菜, 主菜, 乳製品, 果物
};
const StageAddition* StageAdditionOf(int stage);
// The addition's text one item per line.
std::vector<std::string> StageAdditionLines(int stage);

// One serving more: the upper end of a range, or the single number.
std::string ServingPlusOne(const std::string& cell);
// The stage's additions on a row of the serving table (SannkaKasann).
void SannkaKasann(int stage, BalanceRow& cells);

// Salt (g) and potassium (mg) targets by sex or stage and age.
std::string SaltTarget(int stage, int age);
std::string PotassiumTarget(int stage);

// The target row of a serving table row for the person (Ms_Grd1CommaStr):
// the six cells with the stage's additions, then salt and potassium.
BalanceTarget BalanceRowTarget(const BalanceRow& row, int stage, int age);
// Each cell followed by "," (the frame's comparison text).
std::string BalanceTargetCommaText(const BalanceTarget& cells);
// The food balance text: the cells trimmed and joined with "," (none at the end).
std::string BalanceTextJoin(const BalanceTarget& cells);
// The first eight fields of a food balance text (empty ones beyond its end).
BalanceTarget BalanceTextSplit(const std::string& text);

// Target row editing. The columns where a range may be typed (主食..果物).
bool BalanceRangeColumn(int col);
// Whether a typed character is kept in a column: digits and ".", and "-" in
// the range columns.
bool BalanceTypedCharAllowed(int col, char32_t ch);
// The cell as stored: every "-" becomes "～" ("4-6" -> "4～6").
std::string BalanceRangeTyped(const std::string& cell);
// A filled cell reads as a number, or in the range columns as "low～high"
// (or "low-high") with low not above high.
bool BalanceCellValid(int col, const std::string& cell);
// The first filled cell that is not valid, or nothing.
std::optional<int> BalanceTargetInvalidCell(const BalanceTarget& cells);
bool BalanceTargetComplete(const BalanceTarget& cells);

// The chart's preselection: the age button (1..7 for plTosiB1..plTosiB7),
// the arrow (1..10) and the energy band (1..3). Nothing under 6 years.
struct BalanceChoice {
    bool maleTab = true;
    int ageButton = 0;
    int arrow = 0;
    int band = 0;
};
bool BalanceMaleTab(int stage);
std::optional<BalanceChoice> BalanceChartChoice(int stage, int age, int activity);

// Message modes of SentakuMsj1.
enum BalanceMessageMode { kBalanceByPerson = 3, kBalanceByTarget = 4 };
std::string SentakuMsj1Text(int mode, int row);

// The tab of the dish examples for a serving table row: the examples run from
// 1600 to 2800 kcal, so the 1400 row shows 1600 and the 3000 row 2800.
int BalanceDishTab(int row);

inline constexpr const char* kBalanceDecideComment =
    "決定は、行を選択して、「ﾀﾞﾌﾞﾙｸﾘｯｸ」するか,ｷ-ﾎﾞ-ﾄﾞで「Enterキ－」を押します。";
inline constexpr const char* kBalanceStageComment =
    "の幸せな貴方には、一般用表からの選択後必要量を加算します。";
inline constexpr const char* kBalanceReplaceQuestion =
    "すでにデ－タが在りますが差替えてよろしいですか？。";
inline constexpr const char* kBalanceRangeHint1 = "主食..果実での範囲記号[～]は、数字[-]で代用します。";
inline constexpr const char* kBalanceRangeHint2 = "  例　[4～6]　--＞　[4-6]　";
inline constexpr const char* kBalanceTargetHint1 = "身体状況・食習慣などを考慮し、目標量の再設定が行えます。";
inline constexpr const char* kBalanceTargetHint2 = "確認して、よろしければ、「ＯＫ」ボタンを押して下さい。";
// A cell that is neither a number nor a range.
inline constexpr const char* kBalanceRangeMessage =
    ",範囲は[4-6]のように、数字[-]数字で入力して下さい。,";
inline constexpr const char* kBalanceNumberMessage = ",数字で入力して下さい。,";

// Captions of the target row and its units.
inline constexpr std::array<const char*, kBalanceTargetCount> kBalanceTargetTitles{
    "エネルギ－", "主食", "副菜", "主菜", "乳製品", "果実", "塩分", "カリウム"};
inline constexpr std::array<const char*, kBalanceTargetCount> kBalanceTargetUnits{
    "Kcal", "(SV)", "(SV)", "(SV)", "(SV)", "(SV)", "gr", "mg"};

}  // namespace santei
