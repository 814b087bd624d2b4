#include "engine/group_table.h"

#include <cmath>

#include "common/comma_text.h"
#include "common/dates.h"
#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"
#include "engine/constants.h"
#include "engine/target_calc.h"

namespace santei {

const std::array<const char*, kJinCols> kJinTitles{
    "生活活動強度", "年齢",     "1～2才",   "3～5才",   "6～8才",    "9～11才", "12～14才",
    "15～17才",     "18～29才", "30～49才", "50～69才", "70才以上", "合計"};
const std::array<const char*, 6> kJinStageLabels{"男", "女", "妊娠初期", "妊娠中期", "妊娠後期",
                                                 "授乳期"};

namespace {

std::string CellAt(const std::vector<std::string>& row, std::size_t i) {
    return i < row.size() ? row[i] : std::string();
}

std::vector<std::string> RowOfSeven(const std::vector<std::string>& row) {
    std::vector<std::string> cells(kGroupCols);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = CellAt(row, i);
    return cells;
}

bool InList(const char* list, const std::string& text) {
    for (const std::string& item : SplitBySubstring(list, ","))
        if (item == text) return true;
    return false;
}

// A whole number of at most `most`, or an empty cell.
// The file is read as the grid and the calculation read a cell ("１７０",
// "170cm", "30人"), so a table the program wrote always loads back.
bool WholeOrEmpty(const std::string& cell, int most) {
    const std::string t = TrimBlanks(cell);
    if (t.empty()) return true;
    if (!NumberFound(t)) return false;
    const double v = RoundHalfEven(NumberRead(t));
    return v >= 0 && v <= most;
}

bool NumberOrEmpty(const std::string& cell, double most) {
    const std::string t = TrimBlanks(cell);
    if (t.empty()) return true;
    if (!NumberFound(t)) return false;
    const double v = NumberRead(t);
    return v >= 0 && v <= most;
}

}  // namespace

int GroupLastUsedRow(const GroupGridRows& grid) {
    for (int r = static_cast<int>(grid.size()) - 1; r >= 1; --r)
        if (!TrimBlanks(CellAt(grid[r], 1)).empty()) return r;
    return 0;
}

std::string JinMFromGrid(const GroupGridRows& grid) {
    std::vector<std::string> rows;
    for (std::size_t r = 1; r < grid.size(); ++r)
        if (!TrimBlanks(CellAt(grid[r], 1)).empty()) rows.push_back(CsvJoin(RowOfSeven(grid[r])));
    return CsvJoin(rows);
}

GroupGridRows JinMRows(const std::string& jinM) {
    GroupGridRows rows;
    for (const std::string& row : CommaTextSplit(jinM)) rows.push_back(CommaTextSplit(row));
    return rows;
}

std::vector<std::string> GroupFileLines(const GroupGridRows& grid) {
    std::vector<std::string> lines;
    const int last = GroupLastUsedRow(grid);
    for (int r = 0; r <= last && r < static_cast<int>(grid.size()); ++r)
        lines.push_back(CsvJoin(RowOfSeven(grid[r])));
    return lines;
}

std::vector<GroupRow> GroupRowsOfLines(const std::vector<std::string>& lines) {
    std::vector<GroupRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back(GroupRowFromCells(CsvLineSplit(lines[i])));
    return rows;
}

GroupFileFault GroupFileCheck(const std::vector<std::string>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = CommaTextSplit(lines[i]);
        const auto fault = [i](const std::string& why) {
            return GroupFileFault{static_cast<int>(i), why};
        };
        if (cells.size() > kGroupCols) return fault("項目が多すぎます");
        const GroupRow row = GroupRowFromCells(cells);
        if (!WholeOrEmpty(row.age, 127)) return fault("年齢が読めません");
        const std::string sex = TrimBlanks(row.sex), activity = TrimBlanks(row.activity);
        if (!sex.empty() && !InList(kSexListText, sex)) return fault("性が読めません");
        if (!activity.empty() && !InList(kActivityListText, activity))
            return fault("活動が読めません");
        if (!NumberOrEmpty(row.height, kCalcHeightMax)) return fault("身長が読めません");
        if (!NumberOrEmpty(row.weight, kCalcWeightMax)) return fault("体重が読めません");
        if (!WholeOrEmpty(row.count, 1000000)) return fault("人数が読めません");
    }
    return {};
}

std::string FileNamePart(const std::string& name) {
    std::string part = TrimBlanks(name);
    for (char& c : part)
        if (c == '/' || c == '\\') c = '_';
    if (part.find_first_not_of('.') == std::string::npos) return {};
    return part;
}

std::string GroupFileDefaultName(const std::string& groupName, double today) {
    const std::string name = FileNamePart(groupName);
    return name.empty() ? Format("Gグル-プ%s.txt", DateText(7, today)) : name + ".txt";
}

std::string GroupCalcFileName(const std::string& groupName, double day) {
    return Format("%s_%s", FileNamePart(groupName), DateText(5, day)) + ".txt";
}

std::string GroupResultFileName(const std::string& groupName, double today) {
    return Format("%s_%s", FileNamePart(groupName), DateText(5, today)) + ".CSV";
}

std::string JinKouseFileDefaultName(const std::string& name, double today) {
    const std::string part = FileNamePart(name);
    return part.empty() ? Format("人員構成%s.txt", DateText(7, today)) : part + ".txt";
}

int JinCount(const std::string& cell) {
    const double value = NumberRead(cell);
    if (!(value > 0) || value > 1e9) return 0;
    return static_cast<int>(RoundHalfEven(value));
}

std::string JinCountText(int count) { return count < 1 ? std::string() : IntText(count); }

JinTotals JinTotalsOf(const JinCounts& counts) {
    JinTotals t;
    for (int i = 0; i < kJinInputRows; ++i)
        for (int b = 0; b < kJinBands; ++b) {
            const int n = counts[i][b] > 0 ? counts[i][b] : 0;
            t.stage[i % 6][b] += n;
            t.grand[b] += n;
            t.rowTotal[i + 1] += n;
        }
    for (int s = 0; s < 6; ++s)
        for (int b = 0; b < kJinBands; ++b) t.rowTotal[kJinSubtotalRow + s] += t.stage[s][b];
    for (int b = 0; b < kJinBands; ++b) t.rowTotal[kJinTotalRow] += t.grand[b];
    return t;
}

GroupGridRows JinKouseGroupRows(const std::vector<std::string>& lines, int firstNumber) {
    static const std::vector<std::string> kActivities = SplitBySubstring(kActivityListText, ",");
    GroupGridRows rows;
    int number = firstNumber;
    const int count = std::min<int>(static_cast<int>(lines.size()), kJinInputRows);
    for (int j = 0; j < count; ++j) {
        const std::vector<std::string> fields = CommaTextSplit(lines[j]);
        if (fields.size() <= 3) continue;
        for (int b = 0; b < kJinBands && 2 + b < static_cast<int>(fields.size()); ++b) {
            const int persons = JinCount(fields[2 + b]);
            if (persons <= 0) continue;
            const std::string made = Format("%3d,%3d,%s,%s,,,%3d", number, kJinBandAges[b],
                                            kJinStageLabels[j % 6], kActivities[j / 6], persons);
            rows.push_back(CommaTextSplit(made));
            ++number;
        }
    }
    return rows;
}

}  // namespace santei
