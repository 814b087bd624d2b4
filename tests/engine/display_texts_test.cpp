#include "engine/display_texts.h"

#include <gtest/gtest.h>

#include <climits>

namespace santei {
namespace {

TEST(DisplayRow, JoinTrimsAndSplitPadsOrDrops) {
    EXPECT_EQ(DisplayRowJoin({" 50g", "60g ", "", "", " 60g"}), "50g|60g|||60g");
    using Parts = std::array<std::string, kKindCount>;
    EXPECT_EQ(DisplayRowSplit("a|b"), (Parts{"a", "b", "", "", ""}));
    EXPECT_EQ(DisplayRowSplit("||||7.5g↓"), (Parts{"", "", "", "", "7.5g↓"}));
    EXPECT_EQ(DisplayRowSplit("1|2|3|4|5|6"), (Parts{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(DisplayRowSplit(""), Parts{});
}

TEST(PrescriptionLine, EmptyTextsGiveFiftyCommasAfterTheOpening) {
    DisplayTexts display{};
    for (int i = 1; i <= kEiyRowCount; ++i) display[i] = "||||";
    const std::string line = PrescriptionLineBuild("2300", display, BalanceTexts{});
    std::string expected = "2300, ,";
    for (int i = 0; i < 34; ++i) expected += "||||,";
    expected += std::string(16, ',');
    EXPECT_EQ(line, expected);
}

TEST(PrescriptionLine, ParseRestoresEveryFieldOfAStoredLine) {
    DisplayTexts display{};
    for (int i = 1; i < kDisplayTextCount; ++i) display[i] = "t" + std::to_string(i);
    display[22] = "|||10g|7.5g↓";
    display[40] = "";  // a group without grams
    const BalanceTexts balance{"15:25:60", "45.0", "25.0", "48.0"};
    const PrescriptionTexts parsed =
        PrescriptionLineParse("仮ｺ-ﾄﾞ," + PrescriptionLineBuild("2650", display, balance));
    EXPECT_EQ(parsed.energy, "2650");
    EXPECT_EQ(parsed.display, display);
    EXPECT_EQ(parsed.balance, balance);
}

TEST(PrescriptionLine, FortyFieldsOrFewerGiveNothing) {
    std::string line = "code,2000";
    for (int i = 0; i < 38; ++i) line += ",x";  // 40 fields
    const PrescriptionTexts parsed = PrescriptionLineParse(line);
    EXPECT_EQ(parsed.energy, "");
    EXPECT_EQ(parsed.display, DisplayTexts{});
    EXPECT_EQ(parsed.balance, BalanceTexts{});
    EXPECT_EQ(PrescriptionLineParse(line + ",x").energy, "2000");
}

TEST(TargetCell, ReadRoundsByNutrient) {
    struct Case {
        int nutrient;
        std::string cell;
        double value;
    };
    const Case cases[] = {
        {kSalt, "7.5g↓", 7.5},   {kSalt, "7.46g↓", 7.5}, {kIron, "2.5mg", 2},
        {kIron, "3.5mg", 4},     {kCopper, "0.94", 0.9}, {kProtein, " 60g", 60},
        {kCalcium, "-3", -3},    {kVitaminC, "abc", 0},  {kVitaminB1, "1.45mg", 1.4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TargetCellRead(c.nutrient, c.cell), c.value) << c.nutrient << " " << c.cell;
}

TEST(TargetCell, TextsOfTheFiveReplacedRows) {
    EXPECT_EQ(TargetCellText(kProtein, 60), " 60g");
    EXPECT_EQ(TargetCellText(kFat, 74), " 74g");
    EXPECT_EQ(TargetCellText(kCarbohydrate, 381), "381g");
    EXPECT_EQ(TargetCellText(kFibre, 19), " 19g↑");
    EXPECT_EQ(TargetCellText(kSalt, 9), "9.0g↓");
    EXPECT_FALSE(TargetCellText(kIron, 7.5).has_value());
}

TEST(GramCell, ShownInFivePlacesEmptyForZeroAndReadBackWhole) {
    EXPECT_EQ(GramCellText(80), "   80");
    EXPECT_EQ(GramCellText(360), "  360");
    EXPECT_EQ(GramCellText(0), "");
    EXPECT_EQ(GramCellText(123456), "123456");  // wider than the field: whole, not cut
    struct Case {
        const char* cell;
        int value;
    };
    const Case cases[] = {
        {"   80", 80}, {"52.5", 52}, {"53.5", 54}, {"72.5g", 72}, {"", 0},
        {"abc", 0},   {"-3", -3},   {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeCellRead(c.cell), c.value) << c.cell;
}

TEST(EnergyField, ReducedToPlainDigitsBeforeAnyLineIsBuilt) {
    struct Case {
        const char* typed;
        const char* plain;
    };
    const Case cases[] = {
        {"2,000", "2000"}, {" 1800 ", "1800"}, {"1,850kcal", "1850"}, {"1800.4", "1800"},
        {"1800.5", "1800"}, {"1801.5", "1802"}, {"", ""},         {"kcal", ""},
        {"0", ""},         {"-200", ""},      {"99999999999", ""},
        {"9999", "9999"},  {"10000", ""},     {"２，０００", "2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnergyFieldPlain(c.typed), c.plain) << c.typed;
    // A meal ratio is a whole percentage; 70000 is refused, not wrapped to 4464.
    const struct {
        const char* cell;
        std::optional<int> percent;
    } ratios[] = {{"30", 30}, {" 0", 0}, {"", 0}, {"100", 100}, {"３５", 35}, {"101", std::nullopt},
                  {"70000", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt},
                  {"99999999999", std::nullopt}};
    for (const auto& r : ratios) EXPECT_EQ(MealRatioRead(r.cell), r.percent) << r.cell;
    // The plain text keeps a prescription line's fields where they belong.
    DisplayTexts display{};
    BalanceTexts balance{};
    const std::string line = PrescriptionLineBuild(EnergyFieldPlain("2,000"), display, balance);
    EXPECT_EQ(line.substr(0, 7), "2000, ,");
}

}  // namespace
}  // namespace santei
