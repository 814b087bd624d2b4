#pragma once
// The group table in its text forms, and the personnel composition that adds
// rows to it. The group input screen, the calculation screen and the
// command-line calculator all read and write the table through these, so a
// table stored with a group reads back the same everywhere.
#include <array>
#include <string>
#include <vector>

#include "engine/group_calc.h"
#include "engine/jin_kouse_share.h"

namespace santei {

// The group grid: 7 columns, the title row first.
inline constexpr int kGroupCols = 7;
inline constexpr std::array<const char*, kGroupCols> kGroupTitles{"No", "年齢", "性", "活動",
                                                                  "身長", "体重", "人数"};
using GroupGridRows = std::vector<std::vector<std::string>>;  // rows of cells, title row first

// The last row (index, title row 0) whose age cell is not empty after
// trimming; 0 when none is.
int GroupLastUsedRow(const GroupGridRows& grid);
// JinM: the comma text of the list of used rows (title row left out, rows
// without an age left out), each row its cells' comma text.
std::string JinMFromGrid(const GroupGridRows& grid);
// The rows of a JinM text, each as its cells.
GroupGridRows JinMRows(const std::string& jinM);
// A group file: every row from the title row to the last used row, each the
// comma text of its cells.
std::vector<std::string> GroupFileLines(const GroupGridRows& grid);
// The rows of a group file's lines below its title line, for the calculation.
std::vector<GroupRow> GroupRowsOfLines(const std::vector<std::string>& lines);
// The first line of a group file (index, title line 0) the table cannot hold
// (more cells than columns, an age or count that is no whole number of
// years or persons, a sex, stage or activity that is none of the captions, a
// height or weight that is no number) and why; -1 when every line is sound.
struct GroupFileFault {
    int line = -1;
    std::string why;
};
GroupFileFault GroupFileCheck(const std::vector<std::string>& lines);

// A name typed by the user as the name part of a file: trimmed, folder
// separators of either platform made "_", and a name of dots alone
// (".", "..") refused as empty, so the file stays in its folder.
std::string FileNamePart(const std::string& name);
// "Gグル-プ%s.txt" with the date (yymm) when the name is empty, else name + ".txt".
std::string GroupFileDefaultName(const std::string& groupName, double today);
// The group file stored with a calculation: "%s_%s.txt" with the day (yymmdd).
std::string GroupCalcFileName(const std::string& groupName, double day);
// The result table offered after a group calculation: "%s_%s.CSV" (yymmdd).
std::string GroupResultFileName(const std::string& groupName, double today);
// "人員構成%s.txt" with the date (yymm) when the name is empty, else name + ".txt".
std::string JinKouseFileDefaultName(const std::string& name, double today);

// --- The personnel composition table ---------------------------------------------

inline constexpr int kJinCols = 13;      // activity, stage, 10 age bands, total
inline constexpr int kJinRows = 26;      // titles, 18 input rows, 6 subtotals, total
inline constexpr int kJinSubtotalRow = 19;
inline constexpr int kJinTotalRow = 25;
inline constexpr int kJinTotalCol = 12;
inline constexpr std::array<int, kJinBands> kJinBandAges{1, 3, 6, 9, 12, 15, 18, 30, 50, 70};
extern const std::array<const char*, kJinCols> kJinTitles;
extern const std::array<const char*, 6> kJinStageLabels;

// A count cell as a whole number: the lenient reader, rounded; a text that
// is no number counts 0.
int JinCount(const std::string& cell);
// The text a count cell shows: empty below 1.
std::string JinCountText(int count);

// The subtotal of each stage (rows 19..24), the grand total (row 25) per
// band, and the row totals (column 12) of all 25 rows.
struct JinTotals {
    std::array<std::array<int, kJinBands>, 6> stage{};
    std::array<int, kJinBands> grand{};
    std::array<int, kJinRows> rowTotal{};  // by grid row 1..25
};
JinTotals JinTotalsOf(const JinCounts& counts);

// JinKouse2Grp's rows: from the composition lines (0..17), one row per band
// with a count above 0, numbered from `firstNumber`: the cells of
// "%3d,%3d,%s,%s,,,%3d" read as comma text (so the blanks are dropped).
GroupGridRows JinKouseGroupRows(const std::vector<std::string>& lines, int firstNumber);

}  // namespace santei
