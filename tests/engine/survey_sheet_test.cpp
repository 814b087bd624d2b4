#include "engine/survey_sheet.h"

#include <gtest/gtest.h>

namespace santei {
namespace {

TEST(SurveyTargets, TheFoodBalanceTextGivesEnergyAndFiveRanges) {
    const SurveyTargets t = SurveyTargetsRead("2200,5～7,5～6, 3～5 ,2,2,9,3000");
    EXPECT_EQ(t.energy, "2200");
    EXPECT_EQ(t.ranges, (std::array<std::string, 5>{"5～7", "5～6", "3～5", "2", "2"}));
}

TEST(SurveyTargets, AShortOrEmptyTextLeavesTheMissingCategoriesEmpty) {
    const SurveyTargets shortText = SurveyTargetsRead("1800,4～5,5～6");
    EXPECT_EQ(shortText.ranges, (std::array<std::string, 5>{"4～5", "5～6", "", "", ""}));
    const SurveyTargets empty = SurveyTargetsRead("");
    EXPECT_EQ(empty.energy, "");
    EXPECT_EQ(empty.ranges, (std::array<std::string, 5>{}));
}

TEST(ServingRange, EndsAreRoundedAfterAddingFortyFiveHundredths) {
    struct Case {
        const char* text;
        ServingRange expected;
    };
    const Case cases[] = {
        {"5～7", {5, 7}},     {"2", {2, 2}},        {"2～3", {2, 3}},
        {"2.5～3", {3, 3}},   {"4.04～6.1", {4, 7}}, {"0～2", {0, 2}},
        {"7～5", {5, 7}},     {"3-4", {3, 4}},      {"１～２", {1, 2}},
    };
    for (const Case& c : cases) {
        const auto range = ServingRangeRead(c.text);
        ASSERT_TRUE(range.has_value()) << c.text;
        EXPECT_EQ(*range, c.expected) << c.text;
    }
    EXPECT_FALSE(ServingRangeRead("").has_value());
    EXPECT_FALSE(ServingRangeRead("　 ").has_value());
}

TEST(KomaCells, TheSwitchChoosesTheEndAndABoxKeepsAtLeastOneCell) {
    EXPECT_EQ(KomaCellCount({5, 7}, true), 7);
    EXPECT_EQ(KomaCellCount({5, 7}, false), 5);
    EXPECT_EQ(KomaCellCount({0, 2}, false), 1);
    EXPECT_EQ(KomaCellCount({0, 0}, true), 1);
    EXPECT_EQ(KomaCellCount({3, 25}, true), kKomaMaxCells);
}

TEST(KomaCells, NCellsAndTheirLinesFillTheDesignWidth) {
    struct Case {
        int design, line, n, width;
    };
    const Case cases[] = {
        {300, 1, 7, 41},   // (300 - 8) div 7
        {300, 1, 5, 58},   // (300 - 6) div 5
        {300, 3, 1, 294},  // one cell takes the box
        {300, 3, 0, 294},  // a lower end of 0 lays out one cell, no division by zero
        {30, 3, 20, 1},    // a narrow box keeps cells of one pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KomaCellWidth(c.design, c.line, c.n), c.width) << c.design << "/" << c.n;
        const int n = std::max(c.n, 1);
        if (c.width > 1) EXPECT_LE(n * c.width + (n + 1) * c.line, c.design);
    }
}

TEST(SurveyTable, RowsAreThreeMealsOfSixLinesTwoSnackLinesAndTheSum) {
    const auto titles = SurveyRowTitles();
    EXPECT_EQ(titles[0], "朝夕");
    for (int meal = 0; meal < 3; ++meal) {
        EXPECT_EQ(titles[1 + meal * 6], "主食");
        EXPECT_EQ(titles[3 + meal * 6], " ");
        EXPECT_EQ(titles[6 + meal * 6], "果物");
    }
    EXPECT_EQ(titles[19], "嗜好");
    EXPECT_EQ(titles[20], "嗜好");
    EXPECT_EQ(titles[21], "計");
    EXPECT_EQ(SurveyRowMeal(1), 0);
    EXPECT_EQ(SurveyRowMeal(6), 0);
    EXPECT_EQ(SurveyRowMeal(7), 1);
    EXPECT_EQ(SurveyRowMeal(18), 2);
    EXPECT_EQ(SurveyRowMeal(20), 3);
    EXPECT_EQ(SurveyRowMeal(21), -1);
    EXPECT_EQ(SurveyRowMeal(0), -1);
}

TEST(SurveyTable, ColumnSumsCountNumbersAndStayEmptyWithoutAny) {
    EXPECT_EQ(SurveyColumnSum({"1", "", "0.5", "2"}), "3.5");
    EXPECT_EQ(SurveyColumnSum({"", " "}), "");
    EXPECT_EQ(SurveyColumnSum({"0"}), "0");
    EXPECT_EQ(SurveyColumnSum({}), "");
}

// Servings as a client writes them: fractions, full-width digits; what cannot
// be read marks the sum instead of being summed as something else.
TEST(SurveyTable, ServingsAsWrittenAndUnreadableCellsMarked) {
    struct Case {
        const char* cell;
        std::optional<double> serving;
    };
    const Case cases[] = {
        {"1", 1.0},        {"0.5", 0.5},      {"1.5", 1.5},       {"1/2", 0.5}, {"½", 0.5},
        {"１", 1.0},       {"１／２", 0.5},   {" 2 ", 2.0},       {"1,5", std::nullopt},
        {"1/0", std::nullopt}, {"少々", std::nullopt}, {"-1", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ServingRead(c.cell), c.serving) << c.cell;
    EXPECT_EQ(SurveyColumnSum({"1/2", "1"}), "1.5");       // not 13
    EXPECT_EQ(SurveyColumnSum({"１", "２", ""}), "3");      // not left out
    EXPECT_EQ(SurveyColumnSum({"1,5", "1"}), "1?");        // not 16
    EXPECT_EQ(SurveyColumnSum({"", " ", "ごはん"}), "?");
}

}  // namespace
}  // namespace santei
