#include "engine/food_balance.h"

#include <gtest/gtest.h>

#include "engine/requirement_record.h"

namespace santei {
namespace {

TEST(FoodBalanceTest, RowOfAnEnergy) {
    const struct {
        int energy, row;
    } cases[] = {
        {2099, 3}, {2100, 4}, {1200, 0}, {3500, 8}, {0, 0},    {-50, 0},   {1399, 0},
        {1400, 0}, {1499, 0}, {1500, 1}, {2899, 7}, {2900, 8}, {3000, 8},  {3001, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        EXPECT_EQ(BalanceEnergyRow(c.energy), c.row);
    }
    EXPECT_EQ(BalanceRowEnergy(0), 1400);
    EXPECT_EQ(BalanceRowEnergy(8), 3000);
}

TEST(FoodBalanceTest, TableByAge) {
    // Under 19 the dairy column is larger; from 19 the adult servings.
    const BalanceTable young = BalanceTableFor(18), adult = BalanceTableFor(19);
    EXPECT_EQ(young[0], (BalanceRow{"1400", "4～5", "5～6", "3～4", "2～3", "2"}));
    EXPECT_EQ(young[5], (BalanceRow{"2400", "6～8", "6～7", "4～6", "2～4", "2～3"}));
    EXPECT_EQ(adult[4], (BalanceRow{"2200", "5～7", "5～6", "3～5", "2", "2"}));
    EXPECT_EQ(adult[8], (BalanceRow{"3000", "6～8", "6～7", "4～6", "2～3", "2～3"}));
    for (int r = 0; r < kBalanceRowCount; ++r)
        EXPECT_EQ(adult[r][0], std::to_string(BalanceRowEnergy(r))) << r;
}

TEST(FoodBalanceTest, EnergyOfAText) {
    const struct {
        const char* text;
        int energy;
    } cases[] = {
        {"2200,5～7,5～6,3～5,2,2,7.5,2900", 2200}, {"2650", 2650}, {"", 0},
        {"abc,4～5", 0}, {"1850.4", 1850}, {",2200", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BalanceEnergyRead(c.text), c.energy);
    }
}

TEST(FoodBalanceTest, TargetRowOfAPerson) {
    const BalanceTable adult = BalanceTableFor(30);
    const struct {
        const char* what;
        int stage, age, row;
        BalanceTarget target;
    } cases[] = {
        {"late pregnancy, 2200", kLatePregnancy, 30, 4,
         {"2650", "5～8", "5～7", "3～6", "3", "3", "7.5", "3500"}},
        {"man of 55, 2400", kMale, 55, 5, {"2400", "6～8", "6～7", "4～6", "2～3", "2～3", "6", "3000"}},
        {"man of 40, 2600", kMale, 40, 6, {"2600", "6～8", "6～7", "4～6", "2～3", "2～3", "9", "3000"}},
        {"woman of 30, 1800", kFemale, 30, 2, {"1800", "4～5", "5～6", "3～4", "2", "2", "7.5", "2900"}},
        {"early pregnancy: energy only", kEarlyPregnancy, 28, 3,
         {"2050", "5～7", "5～6", "3～5", "2", "2", "7.5", "2900"}},
        {"mid pregnancy: side, main and fruit", kMidPregnancy, 28, 3,
         {"2250", "5～7", "5～7", "3～6", "2", "3", "7.5", "3500"}},
        {"lactation from 50", kLactation, 50, 2, {"2150", "4～6", "5～7", "3～5", "3", "3", "6", "3500"}},
        {"upper ranges grow", kLatePregnancy, 30, 8,
         {"3450", "6～9", "6～8", "4～7", "2～4", "2～4", "7.5", "3500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BalanceRowTarget(adult[c.row], c.stage, c.age), c.target);
    }
}

TEST(FoodBalanceTest, TheTextOfATargetRow) {
    const BalanceTarget late{"2650", "5～8", "5～7", "3～6", "3", "3", "7.5", "3500"};
    EXPECT_EQ(BalanceTextJoin(late), "2650,5～8,5～7,3～6,3,3,7.5,3500");
    EXPECT_EQ(BalanceTargetCommaText(late), "2650,5～8,5～7,3～6,3,3,7.5,3500,");
    EXPECT_EQ(BalanceTextSplit(BalanceTextJoin(late)), late);
    // cells are trimmed; a short text leaves the rest empty
    EXPECT_EQ(BalanceTextJoin({" 2000 ", "5～7", "", "", "", "", "", ""}), "2000,5～7,,,,,,");
    EXPECT_EQ(BalanceTextSplit("2000,5～7"), (BalanceTarget{"2000", "5～7", "", "", "", "", "", ""}));
    EXPECT_EQ(BalanceTextSplit(""), BalanceTarget{});
}

TEST(FoodBalanceTest, ServingPlusOne) {
    const struct {
        const char* cell;
        const char* plus;
    } cases[] = {{"4～5", "4～6"}, {"2", "3"}, {"2～3", "2～4"}, {"6～8", "6～9"}, {"", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(ServingPlusOne(c.cell), c.plus);
    }
}

TEST(FoodBalanceTest, StageAdditionLines) {
    EXPECT_TRUE(StageAdditionLines(kMale).empty());
    EXPECT_TRUE(StageAdditionLines(kFemale).empty());
    EXPECT_EQ(StageAdditionLines(kEarlyPregnancy),
              (std::vector<std::string>{"妊娠初期", "ｴﾈﾙｷﾞ-+50kcal"}));
    EXPECT_EQ(StageAdditionLines(kLactation).size(), 7u);
    EXPECT_EQ(StageAdditionOf(kMidPregnancy)->energy, 250);
}

TEST(FoodBalanceTest, TypedRanges) {
    const struct {
        int col;
        const char* typed;
        bool valid;
        const char* stored;
    } cases[] = {
        {1, "4-6", true, "4～6"},   {1, "4～6", true, "4～6"},  {1, "5", true, "5"},
        {5, "2.5-3", true, "2.5～3"}, {1, "4-", false, "4～"},  {1, "-6", false, "～6"},
        {1, "6-4", false, "6～4"},  {1, "4-5-6", false, "4～5～6"}, {1, "-", false, "～"},
        {0, "2200", true, "2200"},  {0, "22-00", false, "22～00"}, {6, "7.5", true, "7.5"},
        {7, "1.2.3", false, "1.2.3"}, {6, ".", false, "."},    {3, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BalanceCellValid(c.col, c.typed), c.valid);
        EXPECT_EQ(BalanceRangeTyped(c.typed), c.stored);
    }
}

TEST(FoodBalanceTest, TypedCharacters) {
    EXPECT_TRUE(BalanceTypedCharAllowed(0, U'7'));
    EXPECT_TRUE(BalanceTypedCharAllowed(6, U'.'));
    EXPECT_FALSE(BalanceTypedCharAllowed(0, U'-'));
    EXPECT_TRUE(BalanceTypedCharAllowed(3, U'-'));
    EXPECT_FALSE(BalanceTypedCharAllowed(7, U'-'));
    EXPECT_FALSE(BalanceTypedCharAllowed(2, U'a'));
    EXPECT_FALSE(BalanceTypedCharAllowed(2, U'～'));
}

TEST(FoodBalanceTest, RowChecks) {
    BalanceTarget row{"2200", "5-7", "5～6", "3～5", "2", "2", "9", "3000"};
    EXPECT_TRUE(BalanceTargetComplete(row));
    EXPECT_FALSE(BalanceTargetInvalidCell(row));
    row[4] = "2-";
    EXPECT_EQ(BalanceTargetInvalidCell(row), 4);
    row[2] = " ";
    EXPECT_FALSE(BalanceTargetComplete(row));
}

TEST(FoodBalanceTest, ChartChoice) {
    const struct {
        const char* what;
        int stage, age, activity;
        bool male;
        int button, arrow, band;
    } cases[] = {
        {"man of 40, normal", kMale, 40, 1, true, 4, 6, 3},
        {"man of 40, low", kMale, 40, 0, true, 4, 5, 2},
        {"man of 40, high", kMale, 40, 2, true, 4, 6, 3},
        {"boy of 8", kMale, 8, 2, true, 1, 1, 1},
        {"boy of 11", kMale, 11, 0, true, 3, 4, 2},
        {"boy of 12, low", kMale, 12, 0, true, 4, 5, 2},
        {"man of 69, normal", kMale, 69, 1, true, 4, 6, 3},
        {"man of 70, low", kMale, 70, 0, true, 2, 2, 1},
        {"man of 85, normal", kMale, 85, 1, true, 2, 3, 2},
        {"girl of 6", kFemale, 6, 1, false, 5, 7, 1},
        {"woman of 30, low", kFemale, 30, 0, false, 7, 9, 1},
        {"woman of 30, normal", kFemale, 30, 1, false, 7, 10, 2},
        {"late pregnancy, normal", kLatePregnancy, 30, 1, false, 7, 10, 2},
        {"woman of 75, high", kFemale, 75, 2, false, 6, 8, 1},
        {"activity not chosen counts as low", kMale, 40, 255, true, 4, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto choice = BalanceChartChoice(c.stage, c.age, c.activity);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->maleTab, c.male);
        EXPECT_EQ(choice->ageButton, c.button);
        EXPECT_EQ(choice->arrow, c.arrow);
        EXPECT_EQ(choice->band, c.band);
    }
    EXPECT_FALSE(BalanceChartChoice(kMale, 5, 1));
    EXPECT_FALSE(BalanceChartChoice(kFemale, 0, 1));
}

TEST(FoodBalanceTest, SelectionMessage) {
    EXPECT_EQ(SentakuMsj1Text(kBalanceByPerson, 6),
              "\n貴方の性別・年齢・活動強度で(2600kcal)の行を選択しています。"
              "\n貴方の体格（身長や体重）は、考慮していません。\n\n"
              "目標とするエネルギ－量の行を選択して下さい。");
    EXPECT_EQ(SentakuMsj1Text(kBalanceByTarget, 0),
              "\n貴方の目標エネルギ－で(1400kcal)の行を選択しています。"
              "\n性別・年齢・活動強度+目標エネルギ－\n\n"
              "目標とするエネルギ－量の行を選択して下さい。");
}

TEST(FoodBalanceTest, DishExampleTab) {
    // the examples run 1600a .. 2800a: each row shows its own energy
    const int tabs[kBalanceRowCount] = {0, 0, 1, 2, 3, 4, 5, 6, 6};
    for (int r = 0; r < kBalanceRowCount; ++r) EXPECT_EQ(BalanceDishTab(r), tabs[r]) << r;
}

}  // namespace
}  // namespace santei
