// The rules of the food composition check: split and merge of the plan,
// supply and sums, balance ratios with their zero cases, recommended values,
// targets in and out, slider and nudge steps, the composition row rewrite.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/codepage.h"
#include "engine/composition_rewrite.h"
#include "engine/food_check.h"
#include "engine_fixture.h"

namespace santei {
namespace {

// A twelve-group plan with the given beans and sugar, other groups 50 g.
TwelveGrams Plan(int beans, int sugar) {
    TwelveGrams g{};
    for (int i = 1; i <= kFoodGroupCount; ++i) g[i] = 50;
    g[5] = beans;
    g[11] = sugar;
    return g;
}

struct SplitCase {
    int beans, sugar;
    int miso, soy, sugarRow, confectionery;
};

TEST(CheckSplit, BeansAndSugarSplitIntoTwoRowsEach) {
    const SplitCase cases[] = {
        {60, 4, 10, 50, 2, 2}, {7, 4, 3, 4, 2, 2},   {10, 5, 5, 5, 2, 3},  {11, 6, 10, 1, 5, 1},
        {0, 0, 0, 0, 0, 0},    {1, 1, 0, 1, 0, 1},   {300, 40, 10, 290, 5, 35},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "beans " << c.beans << " sugar " << c.sugar);
        const CheckGrams rows = CheckSplit(Plan(c.beans, c.sugar));
        EXPECT_EQ(rows[5], c.miso);
        EXPECT_EQ(rows[6], c.soy);
        EXPECT_EQ(rows[12], c.sugarRow);
        EXPECT_EQ(rows[13], c.confectionery);
        // The other groups move along the rows unchanged.
        for (int r : {1, 2, 3, 4, 7, 8, 9, 10, 11, 14}) EXPECT_EQ(rows[r], 50) << r;
    }
}

TEST(CheckSplit, MergeGivesThePlanBack) {
    TwelveGrams plan{0, 120, 100, 50, 200, 60, 120, 230, 150, 400, 60, 4, 30};
    const auto merged = CheckMerge(CheckSplit(plan));
    for (int g = 1; g <= kFoodGroupCount; ++g) EXPECT_EQ(merged[g], plan[g]) << g;
    EXPECT_EQ(PlanGramText(merged[5]), "    60");
    EXPECT_EQ(PlanGramText(merged[11]), "     4");
}

TEST(CheckSplit, PlanCellsAreReadAsWholeNumbers) {
    std::array<std::string, kFoodGroupCount + 1> cells{};
    cells[1] = "  80";
    cells[2] = "72.5";   // halves to even
    cells[3] = "73.5";
    cells[4] = "abc";
    cells[5] = "60g";
    const TwelveGrams g = PlanGramsRead(cells);
    EXPECT_EQ(g[1], 80);
    EXPECT_EQ(g[2], 72);
    EXPECT_EQ(g[3], 74);
    EXPECT_EQ(g[4], 0);
    EXPECT_EQ(g[5], 60);
    EXPECT_EQ(CheckGramText(60), "    60");
}

TEST(SupplyCellText, FormatsByColumnAndHidesZero) {
    const struct {
        int col;
        double value;
        const char* text;
    } cases[] = {
        {0, 2050.4, "  2050"}, {1, 78.64, "  78.6"}, {2, 0.04, ""},       {4, 650.0, "   650"},
        {5, 7.46, "   7.5"},   {8, 1.234, "  1.23"}, {9, 0.004, ""},      {10, 99.5, "   100"},
        {3, 0, ""},            {6, 3521.0, "3521.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SupplyCellText(c.col, c.value), c.text) << c.col;
}

// A table whose lines give easy numbers: line i has energy 100 × i kcal,
// protein i g, fat 1 g, carbohydrate 10 g per 100 g; grains (line 9) 350 kcal.
WeightedAverageTable SmallTable() {
    WeightedAverageTable t;
    for (int line = 1; line <= kWeightedAverageGroups; ++line) {
        auto& v = t.rows[line].values;
        v[kWaEnergy] = 100.0 * line;
        v[kWaProtein] = line;
        v[kWaFat] = 1;
        v[kWaCarbohydrate] = 10;
        v[kWaSodium] = 100;
    }
    t.rows[9].values[kWaEnergy] = 350;
    return t;
}

TEST(CheckCalc, SupplyFollowsTheTableLineOfEachRow) {
    CheckGrams grams{};
    grams[5] = 10;   // miso: line 13
    grams[13] = 20;  // confectionery: line 14
    grams[10] = 200; // grains: line 9
    const CheckFigures f = CheckCalc(grams, SmallTable(), 0);
    EXPECT_DOUBLE_EQ(f.supply[5][0], 130);
    EXPECT_DOUBLE_EQ(f.supply[13][0], 280);
    EXPECT_DOUBLE_EQ(f.supply[10][0], 700);
    EXPECT_DOUBLE_EQ(f.sums[0], 1110);
    EXPECT_DOUBLE_EQ(f.gramSum, 230);
    EXPECT_NEAR(f.grainRatio, 700.0 / 1110 * 100, 1e-9);
}

TEST(CheckCalc, SumsAddTheShownCells) {
    // Two rows of 0.04 g fat each show nothing and add nothing.
    WeightedAverageTable t;
    t.rows[1].values[kWaFat] = 1;
    t.rows[2].values[kWaFat] = 1;
    CheckGrams grams{};
    grams[1] = grams[2] = 4;
    EXPECT_DOUBLE_EQ(CheckCalc(grams, t, 2).sums[2], 0);
}

TEST(CheckCalc, PfcGrainFatAndAnimalProtein) {
    // One row of each kind: fish 100 g (protein 20, fat 5, 145 kcal),
    // grains 100 g (protein 5, fat 2, 355 kcal).
    WeightedAverageTable t;
    t.rows[1].values = {0, 145, 20, 5, 0};
    t.rows[9].values = {0, 355, 5, 2, 75};
    CheckGrams grams{};
    grams[1] = 100;
    grams[10] = 100;
    const CheckFigures f = CheckCalc(grams, t, 0);
    EXPECT_DOUBLE_EQ(f.pfc[0], 25.0 * 4 / 500 * 100);
    EXPECT_DOUBLE_EQ(f.pfc[1], 7.0 * 9 / 500 * 100);
    EXPECT_DOUBLE_EQ(f.pfc[2], 100 - f.pfc[0] - f.pfc[1]);
    EXPECT_DOUBLE_EQ(f.grainRatio, 355.0 / 500 * 100);
    EXPECT_DOUBLE_EQ(f.fatRatio, f.pfc[1]);
    EXPECT_DOUBLE_EQ(f.animalRatio, 80);
    const auto texts = CheckBalanceTexts(f);
    EXPECT_EQ(texts[0], "20.0%");
    EXPECT_EQ(texts[1], "12.6%");
    EXPECT_EQ(texts[2], "67.4%");
    EXPECT_EQ(texts[3], "    71.0%");
    EXPECT_EQ(texts[5], "    80.0%");
    EXPECT_EQ(CheckResultText(texts), "20.0%:12.6%:67.4%,71.0%,12.6%,80.0%");
}

TEST(CheckCalc, NoEnergyNoProteinNoColumnSum) {
    // Only vitamin C: energy 0, protein 0, the share of energy undefined.
    WeightedAverageTable t;
    t.rows[8].values[kWaVitaminC] = 30;
    CheckGrams grams{};
    grams[9] = 100;  // fruit
    const CheckFigures f = CheckCalc(grams, t, 0);
    EXPECT_EQ(f.pfc, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(f.grainRatio, 0);
    EXPECT_FALSE(f.animalDefined);
    EXPECT_FALSE(f.shareDefined);
    const auto texts = CheckBalanceTexts(f);
    EXPECT_EQ(texts[0], " 0.0%");
    EXPECT_EQ(texts[5], "");
    EXPECT_EQ(CheckResultText(texts), "0.0%:0.0%:0.0%,0.0%,0.0%,");
    for (int r = 1; r <= kCheckSumRow; ++r) EXPECT_EQ(ShareCellText(f, r), "");
    // The column that has a sum gives shares that add up to 100.
    const CheckFigures c = CheckCalc(grams, t, 10);
    EXPECT_EQ(ShareCellText(c, 9), " 100.0");
    EXPECT_EQ(ShareCellText(c, 1), "   0.0");
    EXPECT_EQ(ShareCellText(c, kCheckSumRow), " 100.0");
}

TEST(CheckCalc, EnergyBelowOneKcalGivesZeroPfc) {
    WeightedAverageTable t;
    t.rows[1].values = {0, 10, 20, 5, 0};
    CheckGrams grams{};
    grams[1] = 6;  // 0.6 kcal shows as "     1": the sum is what shows
    EXPECT_GT(CheckCalc(grams, t, 0).pfc[0], 0);
    grams[1] = 4;  // 0.4 kcal shows as nothing
    EXPECT_EQ(CheckCalc(grams, t, 0).pfc[0], 0);
}

TEST(ShareTitle, NamesTheChosenNutrient) {
    EXPECT_EQ(ShareTitle(0), " [エネルギ－] ％");
    EXPECT_EQ(ShareTitle(7), " [ＶＡ] ％");
    EXPECT_EQ(ShareTitle(12), " [ＶＡ] ％");
}

TEST(CheckRecommended, AdultsChildrenAndGroups) {
    const std::array<double, 6> hosei{1.0, 25, 60, 50, 50, 35};
    EXPECT_EQ(CheckRecommended(40, hosei),
              (std::array<std::string, 6>{"15％", "20～25％", "60～65％", "50.0%", "25.0%", "40~45%"}));
    const std::array<std::string, 6> child{"15%", "25~30%", "55~60%", "50.0%", "25.0%", "45~50%"};
    EXPECT_EQ(CheckRecommended(18, hosei), child);
    EXPECT_EQ(CheckRecommended(0, hosei), child);  // a group
    EXPECT_EQ(CheckRecommended(19, hosei)[0], "15％");
}

TEST(CheckTargets, TextInAndCellsOut) {
    NutrientValues s{};
    s[kEnergy] = 2650;
    s[kProtein] = 60;
    s[kFat] = 73.6;
    s[kCarbohydrate] = 398;
    s[kCalcium] = 650;
    s[kIron] = 7.5;
    s[kSalt] = 9;
    s[kVitaminA] = 850;
    s[kVitaminB1] = 1.4;
    s[kVitaminB2] = 1.6;
    s[kVitaminC] = 100;
    const std::string text = CheckTargetText(s);
    EXPECT_EQ(text, "2650,60,73.6,398,650,7.5,9,850,1.4,1.6,100,");
    const CheckTargets t = CheckTargetsRead(text);
    EXPECT_EQ(t.cells, (std::array<std::string, kCheckNutrients>{
                           "2650", "  60.0", "  73.6", " 398.0", "650", "   7.5", "  3543", "850",
                           "  1.40", "  1.60", "100"}));
    EXPECT_FLOAT_EQ(t.values[5], 7.5f);
    EXPECT_FLOAT_EQ(t.values[8], 1.4f);
    // The salt target sits under the sodium column in mg (9 g / 2.54 g per g
    // of sodium); the chart still compares salt in grams.
    EXPECT_FLOAT_EQ(t.values[6], 9.0f);
    // A short text leaves the rest at 0.
    EXPECT_EQ(CheckTargetsRead("2000,").values[1], 0.0f);
}

TEST(CheckTargets, OkRewritesEnergyAndTheThreeFromTheSums) {
    const struct {
        double e, p, f, c;
        double te, tp, tf, tc;
    } cases[] = {
        {2050, 78.6, 55.2, 301.4, 2000, 70, 50, 300},
        {2099.6, 79.5, 59.5, 309.9, 2100, 80, 60, 310},  // rounded first, then cut
        {99, 9.4, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        NutrientValues s{};
        s[kFibre] = 26;
        SupplyRow sums{};
        sums[0] = c.e;
        sums[1] = c.p;
        sums[2] = c.f;
        sums[3] = c.c;
        CheckTargetsApply(s, sums);
        EXPECT_EQ(s[kEnergy], c.te);
        EXPECT_EQ(s[kProtein], c.tp);
        EXPECT_EQ(s[kFat], c.tf);
        EXPECT_EQ(s[kCarbohydrate], c.tc);
        EXPECT_EQ(s[kFibre], 26);  // the others stay
    }
}

TEST(Fulfil, SodiumComparesAsSaltWithTheSaltTarget) {
    SupplyRow sums{};
    sums[0] = 2049.6;
    sums[6] = 3543;  // mg sodium = 9.0 g salt
    const std::vector<double> v = FulfilValues(sums);
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0], 2050);
    EXPECT_DOUBLE_EQ(v[6], 9.0);
    EXPECT_EQ(FulfilLabels(),
              "ｴﾈﾙｷﾞ-,たんぱく質,脂質,炭水化物,CA,FE,食塩,V.A,V.B1,V.B2,V.C");
}

TEST(CheckSlider, StepsOfFatsAndGrains) {
    const struct {
        int row, position, grams;
    } cases[] = {
        {14, 37, 35}, {14, 40, 40}, {14, 4, 0},   {10, 37, 30}, {10, 600, 600},
        {12, 12, 10}, {13, 599, 595}, {1, 9, 0},  {1, -5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGramsFromSlider(c.row, c.position), c.grams) << c.row << " " << c.position;
    EXPECT_EQ(CheckRowStep(14), 5);
    EXPECT_EQ(CheckRowStep(10), 10);
    EXPECT_EQ(CheckSliderPosition(75), 75);
    EXPECT_EQ(CheckSliderPosition(750), 600);
    EXPECT_EQ(CheckSliderPosition(-5), 0);
}

TEST(CheckNudge, EachButtonMovesItsRowsByTheirStepsAndStopsAtZero) {
    CheckGrams g{};
    for (int r = 1; r <= kCheckRowCount; ++r) g[r] = 100;
    EXPECT_EQ(CheckNudge(g, 0, true), (std::vector<int>{9, 10, 11, 13, 14}));
    EXPECT_EQ(g[9], 110);
    EXPECT_EQ(g[11], 102);
    EXPECT_EQ(g[14], 110);
    EXPECT_EQ(g[12], 100);
    EXPECT_EQ(CheckNudge(g, 1, false), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(g[4], 80);
    EXPECT_EQ(CheckNudgeSet(2).rows, (std::vector<int>{1, 2, 5, 6, 14}));
    EXPECT_EQ(CheckNudgeSet(3).choice, 3);
    // Down at 3 g with a step of 5: 0; at 0 nothing changes.
    g[1] = 3;
    g[2] = 0;
    g[4] = 0;
    EXPECT_EQ(CheckNudge(g, 1, false), (std::vector<int>{1}));
    EXPECT_EQ(g[1], 0);
    // Typed fractions become whole grams.
    g[5] = 100.4;
    CheckNudge(g, 2, true);
    EXPECT_EQ(g[5], 105);
    EXPECT_THROW(CheckNudgeSet(4), std::out_of_range);
}

class CompositionRewriteTest : public testing::EngineFixture {
protected:
    std::vector<std::string> FileLines() {
        return ReadCp932Lines(SanteiPath(state.files, kSlotComposition)).lines;
    }
};

TEST_F(CompositionRewriteTest, TheRowOfTheCodeIsReadBackEqual) {
    CompositionNewGrams grams{0, 110, 90, 50, 220, 60, 120, 230, 160, 380, 60, 14, 25};
    const CompositionRewriteResult r = CompositionRowRewrite(state, "2112", grams);
    ASSERT_TRUE(r.rewritten) << r.message;
    const CompositionRowResult row =
        CompositionRowFind("2112", FileLines(), state.files.Slot(kSlotComposition).fileName);
    ASSERT_TRUE(row.found && row.ok());
    EXPECT_EQ(row.grams[0], 2650);  // the row's energy stays
    for (int g = 1; g <= kFoodGroupCount; ++g) EXPECT_EQ(row.grams[g], grams[g]) << g;
    EXPECT_EQ(row.text, "2112,男,30-49歳,普通(II),成人,施設献立,2650,110,90,50,220,60,120,230,160,380,60,14,25");
}

TEST_F(CompositionRewriteTest, AMissingCodeLeavesTheFileUntouched) {
    const std::string path = SanteiPath(state.files, kSlotComposition);
    const auto before = std::filesystem::last_write_time(path);
    const std::vector<std::string> lines = FileLines();
    for (const char* code : {"9999", ""}) {
        const CompositionRewriteResult r = CompositionRowRewrite(state, code, CompositionNewGrams{});
        EXPECT_FALSE(r.rewritten);
        EXPECT_NE(r.message.find("書き換えていません"), std::string::npos) << r.message;
    }
    EXPECT_EQ(FileLines(), lines);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(CompositionRewriteTest, AShortRowIsRefused) {
    std::vector<std::string> lines = FileLines();
    lines[1] = "2112,few,commas";
    ASSERT_TRUE(WriteCp932Lines(SanteiPath(state.files, kSlotComposition), lines));
    const CompositionRewriteResult r = CompositionRowRewrite(state, "2112", CompositionNewGrams{});
    EXPECT_FALSE(r.rewritten);
    EXPECT_NE(r.message.find("2 行目"), std::string::npos) << r.message;
    EXPECT_EQ(FileLines(), lines);
}

TEST(CompositionGramsReplace, KeepsTheFirstSevenFields) {
    std::string line = "1104,男,1-2歳,低い(I),小児,施設献立,1000,30,30,30,160,20,80,100,70,140,30,5,10";
    CompositionNewGrams grams{};
    grams[1] = 35.5;  // whole numbers, halves to even
    grams[12] = 12;
    ASSERT_TRUE(CompositionGramsReplace(line, grams));
    EXPECT_EQ(line, "1104,男,1-2歳,低い(I),小児,施設献立,1000,36,0,0,0,0,0,0,0,0,0,0,12");
    std::string shortLine = "1104,a,b";
    EXPECT_FALSE(CompositionGramsReplace(shortLine, grams));
    EXPECT_EQ(shortLine, "1104,a,b");
}

class CheckTableTest : public testing::EngineFixture {};

TEST_F(CheckTableTest, ReadsTheSlotAndRefusesAnOverlongLine) {
    state.files.Slot(kSlotWeightedAverage).lines.clear();
    WeightedAverageResult r = CheckTableRead(state);  // loads the slot first
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.table.rows[9].values[kWaEnergy], 350);
    state.files.Slot(kSlotWeightedAverage).lines[3] += ",1,2,3,4";
    r = CheckTableRead(state);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("my施設荷重平均成分表.csv の 4 行目"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace santei
