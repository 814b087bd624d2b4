// The individual target calculation on the small fixture DRI table.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/fields.h"
#include "engine/santei_memo.h"
#include "engine/target_calc.h"
#include "engine_fixture.h"

namespace santei {
namespace {

using testing::EngineFixture;

class TargetCalcTest : public EngineFixture {
protected:
    TargetCalcResult Calc(int method) {
        state.tables.SanteiMemo.clear();
        return TargetCalc(state, state.ShoyouM, method);
    }
    bool MemoHas(const std::string& line) const {
        const auto& memo = state.tables.SanteiMemo;
        return std::find(memo.begin(), memo.end(), line) != memo.end();
    }
    const EngineTables& t() const { return state.tables; }
};

TEST_F(TargetCalcTest, CurrentWeightEnergyIsTruncatedToHundreds) {
    Person(kMale, 1, 40, 170, 65);
    TargetCalcResult r = Calc(kMethodCurrentWeight);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.code, "2112");
    EXPECT_TRUE(r.rowFound);
    // 65 × 22.3 × 1.75 = 2536.6 → 2536 → 2500.
    EXPECT_EQ(r.energy, 2500);
    EXPECT_EQ(t().sEiyH[kEnergy], 2500);
    EXPECT_EQ(t().EiyRefVal[kTarget][kEnergy], 2500);
    EXPECT_TRUE(MemoHas("ｴﾈﾙｷﾞ-(2500):=体重(65.0)*基礎代謝(22.3)*活動強度(1.75)"));
    // Table protein (option 0), fat 22 % of 2500, carbohydrate 60 %, fibre.
    EXPECT_EQ(t().sEiyH[kProtein], 60);
    EXPECT_EQ(t().sEiyH[kFat], 61);
    EXPECT_EQ(t().sEiyH[kCarbohydrate], 375);
    EXPECT_EQ(t().sEiyH[kFibre], 25);
    EXPECT_EQ(t().FatPctFile, 22);  // "20~25": (20 + 25) div 2
    EXPECT_EQ(t().CrbPctFile, 60);
    EXPECT_EQ(t().EiyDgText[kFat], "22");
}

// A table cell with a number beyond the integer range (a typing slip in the
// table editor) is held at the range's end instead of wrapping around.
TEST_F(TargetCalcTest, AHugeTargetPercentInTheTableIsHeldInRange) {
    auto& lines = state.files.Slot(kSlotDri).lines;
    const int index = RowFindIndex("2112", lines);
    ASSERT_GE(index, 0);
    const auto at = lines[index].find("20~25");
    ASSERT_NE(at, std::string::npos);
    lines[index].replace(at, 5, "99999999999~99999999999");
    Person(kMale, 1, 40, 170, 65);
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().FatPctFile, 2147483647);
}

TEST_F(TargetCalcTest, NationalAverageKeepsTableEnergyForFatCarbohydrateAndFibre) {
    Person(kMale, 1, 40, 170, 65);
    TargetCalcResult r = Calc(kMethodNationalAverage);
    EXPECT_EQ(r.energy, 2650);
    EXPECT_EQ(t().sEiyH[kEnergy], 2600);  // 2650 to hundreds, ties to even
    // Computed with 2650: 64.8 → 65, 397.5 → 398, 26.5 → 26 (with 2600 they
    // would be 64, 390 and 26).
    EXPECT_EQ(t().sEiyH[kFat], 65);
    EXPECT_EQ(t().sEiyH[kCarbohydrate], 398);
    EXPECT_EQ(t().sEiyH[kFibre], 26);
    EXPECT_TRUE(MemoHas("国民の平均体位で算定"));
    EXPECT_TRUE(MemoHas("ｴﾈﾙｷﾞ-(2650 ):=平均体位*基礎代謝基準値*活動強度"));
    // The table's vitamins stay: B1 recommended 1.4 from the row itself.
    EXPECT_EQ(t().EiyRefText[kAverageRequirement][kVitaminB1], "1.2mg");
    EXPECT_DOUBLE_EQ(t().RefHeight, 170.5);
    EXPECT_DOUBLE_EQ(t().RefWeight, 68.5);
}

TEST_F(TargetCalcTest, CorrectionPercentagesAndFactors) {
    Person(kMale, 1, 40, 170, 65);
    state.tables.HoseiVal = {1.2, 25, 60, 50, 0, 0};
    state.tables.PalFat = 1;
    state.tables.PalCrb = 1;
    state.tables.PalPrt = 2;
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().sEiyH[kFat], 69);  // round(2500 × 25 / 100 / 9) = round(69.44)
    EXPECT_EQ(t().sEiyH[kCarbohydrate], 375);
    EXPECT_EQ(t().sEiyH[kProtein], 78);  // 1.2 × 65
    EXPECT_TRUE(MemoHas("たんぱく量  ( 78gr)= 補正値(1.20)*体重(65.0)kg"));
    EXPECT_TRUE(MemoHas("脂質        ( 69gr)= エネルギ－量(2500)*補正値( 25gr)*100/9.0"));
    EXPECT_TRUE(MemoHas("炭水化物    (375gr)= エネルギ－量(2500)*補正値( 60gr)/100/4.0"));

    state.tables.PalPrt = 1;  // the table's 0.90 g/kg: 58.5 → 58 (ties to even)
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().sEiyH[kProtein], 58);
    EXPECT_TRUE(MemoHas("たんぱく量  ( 58gr)= 算定F (0.90)*体重(65.0)kg"));

    state.tables.PalFat = -1;  // not chosen: no fat target
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().sEiyH[kFat], 0);
    EXPECT_TRUE(MemoHas("脂質        (  0gr)="));
}

TEST_F(TargetCalcTest, VitaminsFromEnergyWithTheirTexts) {
    Person(kMale, 1, 40, 170, 65);
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().EiyRefText[kAverageRequirement][kVitaminB1], "1.1mg");  // 1.125
    EXPECT_EQ(t().EiyRefText[kRecommended][kVitaminB1], "1.4mg");         // 1.35
    EXPECT_DOUBLE_EQ(t().EiyRefVal[kAverageRequirement][kVitaminB1], 1.1);
    EXPECT_DOUBLE_EQ(t().EiyRefVal[kRecommended][kVitaminB1], 1.4);
    EXPECT_DOUBLE_EQ(t().sEiyH[kVitaminB1], 1.4);
    EXPECT_DOUBLE_EQ(t().sEiyH[kVitaminB2], 1.5);  // 2500 × 0.60 / 1000
    EXPECT_EQ(t().EiyRefText[kRecommended][kNiacin], "14mgNE");  // 14.5 printed whole
    EXPECT_TRUE(MemoHas(kMemoVitaminLine));
}

TEST_F(TargetCalcTest, FattyAcidsAndCholesterolFromTheTargetRanges) {
    Person(kMale, 1, 40, 170, 65);
    Calc(kMethodCurrentWeight);
    EXPECT_EQ(t().sEiyH[kSaturatedFat], 16);  // (12.5 + 19.5) / 2
    EXPECT_EQ(t().sEiyH[kN6Fat], 28);         // 2500 × 11.1 / 1000 = 27.75
    EXPECT_EQ(t().sEiyH[kN3Fat], 2);          // 2.2, then to a whole number
    EXPECT_EQ(t().sEiyH[kCholesterol], 750);
    RefTextBuild(state.tables);
    EXPECT_EQ(t().EiyRefText[kTarget][kSaturatedFat], "16g");
    EXPECT_EQ(t().EiyRefText[kTarget][kN6Fat], "28g↓");
    EXPECT_EQ(t().EiyRefText[kTarget][kN3Fat], "2.0g↑");
    EXPECT_EQ(t().EiyRefText[kTarget][kCholesterol], "750mg↓");
}

TEST_F(TargetCalcTest, MissingHeightFallsBackToNationalAverage) {
    Person(kMale, 1, 40, 0, 65);
    TargetCalcResult r = Calc(kMethodCurrentWeight);
    EXPECT_EQ(r.method, kMethodNationalAverage);
    EXPECT_EQ(t().sEiyH[kEnergy], 2600);
    EXPECT_TRUE(MemoHas("    現体位 身長= 0.0Cm   体重=65.0kg   BMI= 0.0"));
    EXPECT_TRUE(MemoHas("  平均体位 身長=170.5Cm   体重=68.5kg   BMI=23.6"));
    // No energy vitamins for the national average physique.
    EXPECT_FALSE(MemoHas(kMemoVitaminLine));
}

TEST_F(TargetCalcTest, MidPregnancyOnCurrentWeightAddsNeitherEnergyNorProtein) {
    Person(kMidPregnancy, 1, 30, 158, 55);
    TargetCalcResult r = Calc(kMethodCurrentWeight);
    EXPECT_EQ(r.code, "2212");  // the row of a woman of her age
    EXPECT_EQ(t().sEiyH[kEnergy], 2000);  // 55 × 21.7 × 1.75 = 2088.6
    EXPECT_EQ(t().sEiyH[kProtein], 50);
    EXPECT_FALSE(MemoHas("妊婦加算 ｴﾈﾙｷﾞ-=2000gr + 250gr"));
    // The other nutrients get their additions: iron 11.0 + 15.0, B1 from the
    // energy 1.1 + 0.1, vitamin D adequate intake 5.5 + 1.5.
    EXPECT_EQ(t().sEiyH[kIron], 26);
    EXPECT_DOUBLE_EQ(t().EiyRefVal[kRecommended][kIron], 26);
    EXPECT_DOUBLE_EQ(t().sEiyH[kVitaminB1], 1.2);
    EXPECT_EQ(t().sEiyH[kVitaminD], 7);
    EXPECT_TRUE(t().EiyKasanFlg[kIron]);
    EXPECT_FALSE(t().EiyKasanFlg[kFat]);
}

TEST_F(TargetCalcTest, MidPregnancyOnStandardWeightAddsEnergyAndProtein) {
    Person(kMidPregnancy, 1, 30, 158, 55);
    TargetCalcResult r = Calc(kMethodStandardWeight);
    // 1.58² × 22 = 54.92; × 21.7 × 1.75 = 2085.6 → 2000, + 250.
    EXPECT_EQ(r.energy, 2250);
    EXPECT_EQ(t().sEiyH[kEnergy], 2200);
    EXPECT_EQ(t().sEiyH[kProtein], 55);
    EXPECT_EQ(t().sEiyH[kFat], 55);  // 2250 × 22 % / 9 = 55.0
    EXPECT_TRUE(MemoHas("妊婦加算 ｴﾈﾙｷﾞ-=2000gr + 250gr"));
    EXPECT_TRUE(MemoHas("妊婦加算 たんぱく質=50gr + 5gr"));
    EXPECT_TRUE(MemoHas("ｴﾈﾙｷﾞ-(2000):=体重(54.9)*基礎代謝(21.7)*活動強度(1.75)"));
    // The protein line of the option is left out once the addition set it.
    EXPECT_FALSE(MemoHas("たんぱく量  ( 55gr)= 算定ﾌｧｲﾙより"));
}

TEST_F(TargetCalcTest, LifeStageEnergyAndProteinAdditionsByMethod) {
    // Energy and protein additions only on the national average physique and
    // the standard weight; the woman row "2212" gives 2000 kcal and 50 g.
    struct Case { int stage, method, energy; double protein; const char* energyLine;
                  const char* proteinLine; };
    for (Case c : {Case{kMidPregnancy, kMethodNationalAverage, 2250, 55,
                        "妊婦加算 ｴﾈﾙｷﾞ-=2000gr + 250gr", "妊婦加算 たんぱく質=50gr + 5gr"},
                   Case{kMidPregnancy, kMethodCurrentWeight, 2000, 50, nullptr, nullptr},
                   Case{kMidPregnancy, kMethodTargetWeight, 1800, 50, nullptr, nullptr},
                   Case{kMidPregnancy, kMethodStandardWeight, 2250, 55,
                        "妊婦加算 ｴﾈﾙｷﾞ-=2000gr + 250gr", "妊婦加算 たんぱく質=50gr + 5gr"},
                   Case{kLactation, kMethodNationalAverage, 2350, 70,
                        "妊婦加算 ｴﾈﾙｷﾞ-=2000gr + 350gr", "妊婦加算 たんぱく質=50gr + 20gr"}}) {
        Person(c.stage, 1, 30, 158, 55, 50);  // target weight 50: 1898.75 → 1800
        TargetCalcResult r = Calc(c.method);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.energy, c.energy) << c.stage << "/" << c.method;
        EXPECT_EQ(t().sEiyH[kProtein], c.protein) << c.stage << "/" << c.method;
        bool added = c.energyLine != nullptr;
        if (added) {
            EXPECT_TRUE(MemoHas(c.energyLine)) << c.stage << "/" << c.method;
            EXPECT_TRUE(MemoHas(c.proteinLine)) << c.stage << "/" << c.method;
        }
        // The protein line of the option only where no addition set the protein.
        bool proteinLine = std::any_of(t().SanteiMemo.begin(), t().SanteiMemo.end(),
                                       [](const std::string& l) { return l.rfind("たんぱく量", 0) == 0; });
        EXPECT_EQ(proteinLine, !added) << c.stage << "/" << c.method;
    }
}

TEST_F(TargetCalcTest, LifeStageAdditionKeepsFatCarbohydrateAndFibreFromTheEnergy) {
    // An addition row with fat, carbohydrate and fibre cells adds to their
    // kinds 1-4 only; the targets computed from the energy must stay, not
    // fall back to the table's target text ("20~25" of fat, 17 g of fibre).
    for (std::string& line : state.files.Slot(kSlotDri).lines) {
        if (line.rfind("2216,", 0) != 0) continue;
        std::vector<std::string> f = SplitFields(',', line).fields;
        for (int field : {10, 15, 16}) f[static_cast<std::size_t>(field)] = "1*1";
        line = f[0];
        for (std::size_t i = 1; i < f.size(); ++i) line += "," + f[i];
    }
    Person(kMidPregnancy, 1, 30, 158, 55);
    Calc(kMethodStandardWeight);  // E = 2250
    EXPECT_TRUE(t().EiyKasanFlg[kFat]);
    EXPECT_TRUE(t().EiyKasanFlg[kFibre]);
    EXPECT_EQ(t().sEiyH[kFat], 55);            // 2250 × 22 % / 9
    EXPECT_EQ(t().sEiyH[kCarbohydrate], 338);  // 2250 × 60 % / 4 = 337.5
    EXPECT_EQ(t().sEiyH[kFibre], 22);          // 22.5, ties to even
    EXPECT_EQ(t().EiyRefVal[kTarget][kFibre], 22);
}

TEST_F(TargetCalcTest, HeaderAndPhysiqueLines) {
    Person(kMale, 1, 40, 170, 65);
    state.ShoyouM.Knj.Name = "山田";
    state.ShoyouM.Knj.BMI = 22.5f;
    Calc(kMethodCurrentWeight);
    const auto& memo = t().SanteiMemo;
    ASSERT_GE(memo.size(), 4u);
    EXPECT_EQ(memo[0], "");
    EXPECT_EQ(memo[1], " 山田-2112   普通  男  年齢40才 (Lv=12)");
    EXPECT_EQ(memo[2], "    現体位 身長=170.0Cm   体重=65.0kg   BMI=22.5");
    EXPECT_EQ(memo[3], "  平均体位 身長=170.0Cm   体重=65.0kg   BMI=22.5");
    EXPECT_EQ(memo[4], "ｴﾈﾙｷﾞ-(2500):=体重(65.0)*基礎代謝(22.3)*活動強度(1.75)");
    EXPECT_EQ(memo[5], "たんぱく量  ( 60gr)= 算定ﾌｧｲﾙより");
}

TEST_F(TargetCalcTest, UnknownCodeLeavesNoValuesOfTheCalculationBefore) {
    Person(kMale, 1, 40, 170, 65);
    Calc(kMethodCurrentWeight);
    Person(kMale, 0, 40, 170, 65);  // "1112" is not in the fixture
    TargetCalcResult r = Calc(kMethodNationalAverage);
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.rowFound);
    EXPECT_EQ(t().sEiyH[kEnergy], 0);
    for (int k = 1; k <= kKindCount; ++k)
        for (int n = 1; n < kNutrientCount; ++n) {
            EXPECT_EQ(t().EiyRefVal[k][n], 0) << k << "/" << n;
            EXPECT_EQ(t().EiyRefText[k][n], "") << k << "/" << n;
        }
}

TEST_F(TargetCalcTest, RowWithTooManyFieldsAbandonsTheCalculation) {
    Person(kMale, 2, 0, 60, 6);  // "3101" ends with a comma
    TargetCalcResult r = Calc(kMethodCurrentWeight);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(t().SanteiMemo.empty());
    ShoyouCalcResult s = ShoyouCalc(state, kMethodCurrentWeight);
    EXPECT_EQ(s.error, r.error);
}

TEST_F(TargetCalcTest, TargetWeightMethodUsesTheTargetWeight) {
    Person(kMale, 1, 40, 170, 75, 60);
    TargetCalcResult r = Calc(kMethodTargetWeight);
    EXPECT_DOUBLE_EQ(r.weightBasis, 60);
    EXPECT_EQ(r.energy, 2300);  // 60 × 22.3 × 1.75 = 2341.5
    Person(kMale, 1, 40, 170, 75, 0);
    EXPECT_EQ(Calc(kMethodTargetWeight).energy, 0);
}

TEST_F(TargetCalcTest, ShoyouCalcDerivesThePlanFromTheTargets) {
    Person(kMale, 1, 40, 170, 65);
    state.tables.HoseiVal = {0, 0, 0, 50, 0, 0};
    ShoyouCalcResult r = ShoyouCalc(state, kMethodCurrentWeight);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.compositionRowFound);
    EXPECT_EQ(t().ShgGram[0], 2650);  // energy of the composition row
    // Grains: 1250 kcal at 350 kcal per 100 g → round(35.7) × 10.
    EXPECT_EQ(t().ShgGram[9], 360);
    EXPECT_TRUE(t().foodComp.targetsReached);
    EXPECT_GE(t().foodComp.energySum, 2500);
    EXPECT_GE(t().foodComp.proteinSum, 60);
}

TEST(TargetRules, KindTakenPerNutrient) {
    struct Case { int nutrient, kind; };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 5}, Case{8, 5}, Case{9, 2}, Case{10, 3},
                   Case{12, 3}, Case{13, 2}, Case{18, 2}, Case{19, 3}, Case{20, 3}, Case{21, 2},
                   Case{22, 5}, Case{23, 5}, Case{24, 2}, Case{26, 3}, Case{27, 2}, Case{30, 3},
                   Case{31, 2}, Case{34, 2}})
        EXPECT_EQ(TargetKindOf(c.nutrient), c.kind) << c.nutrient;
    EngineTables t;
    t.EiyRefVal[kAdequateIntake][kVitaminD] = 5.5;
    t.EiyRefVal[kTarget][kVitaminD] = 99;
    t.EiyRefVal[kTarget][kSalt] = 9;
    TargetKindSelectAll(t);
    EXPECT_DOUBLE_EQ(t.EiyRefVal[kTarget][kVitaminD], 5.5);
    EXPECT_DOUBLE_EQ(t.EiyRefVal[kTarget][kSalt], 9);
}

TEST(TargetRules, BodyCalc) {
    struct Case { double height, weight, standard, bmi; int degree; };
    for (Case c : {Case{170, 65, 63.58, 22.491, 0}, Case{160, 64, 56.32, 25.0, 1},
                   Case{160, 75.5, 56.32, 29.492, 1}, Case{160, 76, 56.32, 29.688, 2},
                   Case{150, 90, 49.5, 40.0, 4}, Case{0, 65, 0, 0, 0}, Case{170, 0, 0, 0, 0}}) {
        TaiiResult r = BodyCalc(c.height, c.weight);
        EXPECT_NEAR(r.standardWeight, c.standard, 0.001) << c.height << "/" << c.weight;
        EXPECT_NEAR(r.bmi, c.bmi, 0.001) << c.height << "/" << c.weight;
        EXPECT_EQ(r.obesityDegree, c.degree) << c.height << "/" << c.weight;
    }
}

TEST(TargetRules, RefTextBuildFormats) {
    EngineTables t;
    t.EiyUnit[kProtein] = "g";
    t.EiyUnit[kVitaminB1] = "mg";
    t.EiyUnit[kCholesterol] = "mg";
    t.EiyRefVal[kRecommended][kProtein] = 60;
    t.EiyRefVal[kRecommended][kVitaminB1] = 1.35;
    t.EiyRefVal[kUpperLevel][kCholesterol] = 750;  // not the target: general text
    t.EiyRefVal[kTarget][kCholesterol] = 600;
    t.EiyRefVal[kTarget][kN3Fat] = 1.8;
    t.EiyRefText[kAverageRequirement][kProtein] = "stale";
    RefTextBuild(t);
    EXPECT_EQ(t.EiyRefText[kRecommended][kProtein], "60g");
    EXPECT_EQ(t.EiyRefText[kRecommended][kVitaminB1], "1.35mg");
    EXPECT_EQ(t.EiyRefText[kUpperLevel][kCholesterol], "750mg");
    EXPECT_EQ(t.EiyRefText[kTarget][kCholesterol], "600mg↓");
    EXPECT_EQ(t.EiyRefText[kTarget][kN3Fat], "1.8g↑");
    EXPECT_EQ(t.EiyRefText[kAverageRequirement][kProtein], "");
}

TEST(SanteiMemoLines, FormsCountCodePage932Bytes) {
    EXPECT_EQ(MemoProteinLine(0, 60, 0, 65), "たんぱく量  ( 60gr)= 算定ﾌｧｲﾙより");
    EXPECT_EQ(MemoProteinLine(7, 60, 0, 65), "たんぱく量  ( 60gr)=");
    EXPECT_EQ(MemoFatLine(0, 61, 2500, 22),
              "脂質        ( 61gr)= エネルギ－量(2500)*算定F摂取基準( 22gr)*100/9.0");
    EXPECT_EQ(MemoCarbohydrateLine(0, 375, 900, 60),
              "炭水化物    (375gr)= エネルギ－量( 900)*算定F摂取基準( 60gr)/100/4.0");
    EXPECT_EQ(MemoPhysiqueLine("現体位", 158, 53, 21.2), "    現体位 身長=158.0Cm   体重=53.0kg   BMI=21.2");
    EXPECT_EQ(MemoEnergyTableLine(2650),
              "国民の平均体位で算定\r\nｴﾈﾙｷﾞ-(2650 ):=平均体位*基礎代謝基準値*活動強度");
    std::vector<std::string> memo;
    MemoAdd(memo, "\r\na\r\nb");
    EXPECT_EQ(memo, (std::vector<std::string>{"", "a", "b"}));
}

}  // namespace
}  // namespace santei
