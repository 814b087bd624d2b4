// The group table's text forms and the personnel composition's rows.
#include <gtest/gtest.h>

#include "common/dates.h"
#include "engine/group_table.h"

using namespace santei;

namespace {

GroupGridRows Grid(std::initializer_list<std::vector<std::string>> rows) {
    GroupGridRows grid{{"No", "年齢", "性", "活動", "身長", "体重", "人数"}};
    for (const auto& r : rows) grid.push_back(r);
    return grid;
}

// A composition line of 13 cells with one count in a band.
std::string Line(int row, int band, int count) {
    std::vector<std::string> cells(kJinCols);
    cells[1] = kJinStageLabels[row % 6];
    if (band >= 0) cells[2 + band] = std::to_string(count);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    return line;
}

}  // namespace

TEST(GroupTable, JinMHoldsOnlyTheUsedRowsAndTheFileRunsToTheLastUsedRow) {
    // Row 2 has no age: it is left out of JinM, yet the file keeps rows 0..3.
    const GroupGridRows grid = Grid({{"  1", "40", "男", "普通", "", "", "10"},
                                     {"  2", " ", "女", "普通", "", "", "5"},
                                     {"  3", "30", "女", "低い", "158", "52", "30"},
                                     {"  4", "", "", "", "", "", ""}});
    EXPECT_EQ(GroupLastUsedRow(grid), 3);
    const GroupGridRows back = JinMRows(JinMFromGrid(grid));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], (std::vector<std::string>{"  1", "40", "男", "普通", "", "", "10"}));
    EXPECT_EQ(back[1], (std::vector<std::string>{"  3", "30", "女", "低い", "158", "52", "30"}));
    const std::vector<std::string> lines = GroupFileLines(grid);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "No,年齢,性,活動,身長,体重,人数");
    EXPECT_EQ(lines[1], "\"  1\",40,男,普通,,,10");
    EXPECT_EQ(lines[2], "\"  2\",\" \",女,普通,,,5");
    const std::vector<GroupRow> rows = GroupRowsOfLines(lines);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].weight, "52");
}

TEST(GroupTable, AnEmptyTableHasNoUsedRow) {
    EXPECT_EQ(GroupLastUsedRow(Grid({})), 0);
    EXPECT_EQ(JinMFromGrid(Grid({{"1", "", "男"}})), "");
    EXPECT_TRUE(JinMRows("").empty());
    EXPECT_EQ(GroupFileLines(Grid({})).size(), 1u);
}

TEST(GroupTable, FileCheckNamesTheFirstBrokenLine) {
    const struct {
        std::vector<std::string> lines;
        int line;
    } cases[] = {
        {{"No,年齢,性,活動,身長,体重,人数", "1,40,男,普通,,,10", "2,30, 女 ,高い,160.5,50,3"}, -1},
        {{"title", "1,40,男,普通,,,10", "2,40,男,普通,,,10,9"}, 2},
        {{"title", "1,四十,男,普通,,,10"}, 1},
        {{"title", "1,40,男,普通,,,10", "2,40,男性,普通,,,10"}, 2},
        {{"title", "1,40,男,ふつう,,,10"}, 1},
        {{"title", "1,40,男,普通,abc,,10"}, 1},
        {{"title", "1,,,,,,", "2,,,,,,"}, -1},
        // Read as the grid and the calculation read a cell: what they take loads back.
        {{"title", "1,40,男,普通,,,2.5"}, -1},
        {{"title", "1,40,男,普通,170cm,65kg,10"}, -1},
        {{"title", "1,４０,男,普通,１７０,６５．５,３０人"}, -1},
        {{"title", "1,40,男,普通,1700,65,10"}, 1},
        {{"title", "1,40,男,普通,170,6500,10"}, 1},
        {{"title", "1,40,男,普通,170,-65,10"}, 1},
        {{"title", "1,40,男,普通,,,-3"}, 1},
    };
    for (const auto& c : cases) {
        const GroupFileFault fault = GroupFileCheck(c.lines);
        EXPECT_EQ(fault.line, c.line) << c.lines.back();
        EXPECT_EQ(fault.why.empty(), c.line < 0);
    }
}

TEST(GroupTable, TypedNamesStayInTheirFolder) {
    const double day = DayNumber(2026, 3, 9);
    const struct {
        const char* typed;
        const char* part;
    } cases[] = {{"さくら園", "さくら園"}, {"../../etc/passwd", ".._.._etc_passwd"},
                 {"a\\b", "a_b"},         {"..", ""},
                 {" . ", ""},            {"  ひまわり ", "ひまわり"}};
    for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.typed), c.part) << c.typed;
    EXPECT_EQ(GroupFileDefaultName("../x", day), ".._x.txt");
    EXPECT_EQ(GroupFileDefaultName("", day), "Gグル-プ2603.txt");
    EXPECT_EQ(GroupCalcFileName("a/b", day), "a_b_260309.txt");
    EXPECT_EQ(GroupResultFileName("さくら園", day), "さくら園_260309.CSV");
    EXPECT_EQ(JinKouseFileDefaultName("", day), "人員構成2603.txt");
    EXPECT_EQ(JinKouseFileDefaultName("..", day), "人員構成2603.txt");
}

TEST(GroupTable, CompositionRowsAppendLevelILinesFirst) {
    // 3 men of level II aged 30-49 (line 6, band 7) and 2 women of level I
    // aged 70 and over (line 1, band 9), after a table whose last row is 4.
    std::vector<std::string> lines(kJinInputRows);
    for (int j = 0; j < kJinInputRows; ++j) lines[j] = Line(j, -1, 0);
    lines[6] = Line(6, 7, 3);
    lines[1] = Line(1, 9, 2);
    const GroupGridRows rows = JinKouseGroupRows(lines, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"5", "70", "女", "低い", "", "", "2"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"6", "30", "男", "普通", "", "", "3"}));
}

TEST(GroupTable, CompositionZeroAndShortLinesMakeNoRows) {
    std::vector<std::string> lines{Line(0, 3, 0), "Ⅰ,男,5", Line(2, 0, -4), "", Line(3, 2, 0)};
    EXPECT_TRUE(JinKouseGroupRows(lines, 1).empty());
    // The total cell is not a band.
    std::string withTotal = Line(0, -1, 0) + "9";
    EXPECT_TRUE(JinKouseGroupRows({withTotal}, 1).empty());
}

TEST(GroupTable, CompositionTotals) {
    JinCounts counts{};
    counts[0][7] = 3;   // I 男 30-49
    counts[6][7] = 4;   // II 男 30-49
    counts[12][7] = 5;  // III 男 30-49
    counts[1][9] = 2;   // I 女 70-
    counts[7][0] = 0;   // a zero adds nothing
    const JinTotals t = JinTotalsOf(counts);
    EXPECT_EQ(t.stage[0][7], 12);
    EXPECT_EQ(t.stage[1][9], 2);
    EXPECT_EQ(t.grand[7], 12);
    EXPECT_EQ(t.rowTotal[1], 3);
    EXPECT_EQ(t.rowTotal[8], 0);
    EXPECT_EQ(t.rowTotal[kJinSubtotalRow], 12);
    EXPECT_EQ(t.rowTotal[kJinTotalRow], 14);
    EXPECT_EQ(JinCountText(0), "");
    EXPECT_EQ(JinCountText(-1), "");
    EXPECT_EQ(JinCountText(7), "7");
    EXPECT_EQ(JinCount(" 2.6"), 3);
    EXPECT_EQ(JinCount("x"), 0);
}
