#include "engine/karada_eval.h"

#include <gtest/gtest.h>
#include "engine/karada_texts.h"

namespace santei {
namespace {

PersonHeader Person(std::uint8_t sex, int age, float height, float weight, float target = 0,
                    float waist = 0, std::uint8_t activity = 1) {
    PersonHeader h;
    h.Name = "山田 花子";
    h.Sex = sex;
    h.Tosi = static_cast<std::int8_t>(age);
    h.Kyoudo = activity;
    h.Sinchou = height;
    h.Taijyu = weight;
    h.MTaijyu = target;
    h.Fukui = waist;
    return h;
}

TEST(KaradaEvalTest, StandardWeight) {
    EXPECT_FLOAT_EQ(StdWeight(160), 56.32f);
    EXPECT_FLOAT_EQ(StdWeight(170), 63.58f);
    EXPECT_EQ(StdWeight(0), 0.0f);
    EXPECT_EQ(StdWeight(-5), 0.0f);
}

TEST(KaradaEvalTest, BmiClassesLeaveNoGaps) {
    const struct {
        float bmi;
        int cls;
    } cases[] = {
        {0, 0},     {18.4f, 0}, {18.49f, 0}, {18.5f, 1}, {24.9f, 1}, {24.99f, 1},
        {25.0f, 2}, {25.05f, 2}, {25.1f, 2}, {29.8f, 2}, {29.9f, 3}, {30, 3}, {45, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bmi);
        EXPECT_EQ(BmiClass(c.bmi), c.cls);
    }
}

TEST(KaradaEvalTest, FaceIndexByAgeAndSex) {
    const struct {
        int sex, age, face;
    } cases[] = {
        {0, 3, 0},  {1, 3, 0},  {0, 4, 1},   {1, 4, 2},   {0, 12, 1},  {0, 13, 3},
        {1, 18, 4}, {0, 19, 5}, {5, 29, 6},  {0, 30, 7},  {3, 49, 8},  {0, 50, 9},
        {1, 69, 10}, {0, 70, 11}, {1, 90, 12}, {-1, 40, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sex " << c.sex << " age " << c.age);
        EXPECT_EQ(FaceIndex(c.sex, c.age), c.face);
    }
}

TEST(KaradaEvalTest, HeaderEvaluatesAManAt160cm) {
    TKaradaEval e;
    ASSERT_TRUE(KaradaEval_Header(e, Person(kMale, 35, 160, 60, 55)));
    EXPECT_FLOAT_EQ(e.stdWeight, 56.32f);
    EXPECT_FLOAT_EQ(e.bmi, 23.4375f);
    EXPECT_EQ(e.bmiClass, 1);
    EXPECT_EQ(e.bmiClassText, "健康的");
    EXPECT_FLOAT_EQ(e.targetProposal, 58);  // 3.68 kg above standard: 2 kg down
    EXPECT_EQ(e.faceIndex, 7);
    EXPECT_EQ(e.ageClass, 8);
    EXPECT_FLOAT_EQ(e.basalRate, 22.3f);
    EXPECT_FLOAT_EQ(e.activityFactor, 1.75f);
    EXPECT_FLOAT_EQ(e.energyAtWeight, 60 * 22.3f * 1.75f);
    EXPECT_FLOAT_EQ(e.energyAtTarget, 58 * 22.3f * 1.75f);
    EXPECT_FLOAT_EQ(e.energyAtStd, 56.32f * 22.3f * 1.75f);
    EXPECT_EQ(e.chosenTarget, 0);
}

TEST(KaradaEvalTest, TargetProposalMovesTwoKilosTowardsTheStandard) {
    const struct {
        float height, weight, stored, proposal;
    } cases[] = {
        {160, 60, 0, 58},      // d = 3.68
        {170, 55, 0, 57},      // d = -8.58
        {170, 64, 61, 61},     // d = 0.42: the stored target stays
        {170, 65.58f, 60, 60}, // d = 2.0 exactly: stays
        {170, 61.5f, 0, 63.5f}, // d = -2.08
        {170, 64, 0, 64},      // near the standard without a stored target: keep the weight
        {160, 57, -1, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " cm " << c.weight << " kg");
        TKaradaEval e;
        KaradaEval_Header(e, Person(kFemale, 40, c.height, c.weight, c.stored));
        EXPECT_FLOAT_EQ(e.targetProposal, c.proposal);
    }
}

TEST(KaradaEvalTest, WaistStates) {
    const struct {
        std::uint8_t sex;
        float waist;
        int state;
    } cases[] = {
        {kMale, 82, kWaistFine},          {kMale, 84.9f, kWaistFine},
        {kMale, 85, kWaistAboveLimit},    {kFemale, 89.9f, kWaistFine},
        {kFemale, 90, kWaistAboveLimit},  {kEarlyPregnancy, 95, kWaistAboveLimit},
        {kLactation, 91, kWaistAboveLimit}, {kMidPregnancy, 120, kWaistNotApplicable},
        {kLatePregnancy, 0, kWaistNotApplicable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sex " << int(c.sex) << " waist " << c.waist);
        TKaradaEval e;
        KaradaEval_Header(e, Person(c.sex, 30, 160, 56, 0, c.waist));
        EXPECT_EQ(e.waistState, c.state);
    }
    EXPECT_NEAR(WaistLimit(kMale) - 82, 2.9f, 1e-5);
    EXPECT_FLOAT_EQ(WaistLimit(kLactation), 89.9f);
}

TEST(KaradaEvalTest, AdditionAndRatesByStage) {
    const int additions[] = {0, 0, 50, 250, 450, 350};
    for (std::uint8_t sex = 0; sex <= 5; ++sex) {
        TKaradaEval e;
        KaradaEval_Header(e, Person(sex, 30, 160, 56));
        EXPECT_EQ(e.addition, additions[sex]);
        EXPECT_FLOAT_EQ(e.basalRate, sex == kMale ? 22.3f : 21.7f);
        // the addition is not part of the energies
        EXPECT_FLOAT_EQ(e.energyAtWeight, 56 * e.basalRate * e.activityFactor);
    }
}

TEST(KaradaEvalTest, ActivityLevelIsClamped) {
    const struct {
        std::uint8_t kyoudo;
        int level;
    } cases[] = {{kNotChosen, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& c : cases) {
        TKaradaEval e;
        KaradaEval_Header(e, Person(kMale, 30, 170, 64, 0, 0, c.kyoudo));
        EXPECT_EQ(e.activity, c.level);
    }
}

TEST(KaradaEvalTest, NoNameResetsAndFails) {
    TKaradaEval e;
    KaradaEval_Header(e, Person(kMale, 30, 170, 64));
    PersonHeader nameless = Person(kFemale, 30, 170, 64);
    nameless.Name = "";
    EXPECT_FALSE(KaradaEval_Header(e, nameless));
    EXPECT_EQ(e.sex, -1);
    EXPECT_EQ(e.activity, -1);
    EXPECT_EQ(e.weight, 0);
    EXPECT_EQ(e.bmiClassText, "");
}

TEST(KaradaEvalTest, FrameKeepsTheChosenTargetAndFillsTheCopy) {
    TKaradaEval e;
    KaradaEval_Header(e, Person(kMale, 30, 170, 64, 61));
    e.chosenTarget = 62;
    e.targetProposal = 62;
    PersonHeader copy = Person(kMale, 30, 160, 60, 40);
    ASSERT_TRUE(KaradaEval_Frame(e, copy));
    EXPECT_FLOAT_EQ(copy.BMI, 23.4375f);
    EXPECT_FLOAT_EQ(copy.HTaijyu, 56.32f);
    EXPECT_FLOAT_EQ(e.chosenTarget, 62);
    EXPECT_FLOAT_EQ(e.targetProposal, 58);  // the rule still applies, not the copy's 40
    // Corrected to 57 kg, near the standard weight: the proposal is the
    // weight on screen, not the 58 kg proposed for 60 kg a moment ago.
    PersonHeader near = Person(kMale, 30, 160, 57);
    KaradaEval_Frame(e, near);
    EXPECT_FLOAT_EQ(e.targetProposal, 57);
    EXPECT_FLOAT_EQ(e.chosenTarget, 62);
    // With a target in the frame near the standard weight, that target.
    PersonHeader withTarget = Person(kMale, 30, 160, 57, 57.5f);
    KaradaEval_Frame(e, withTarget);
    EXPECT_FLOAT_EQ(e.targetProposal, 57.5f);
}

// The target picked in the dialog is still "chosen" after the input ends
// (the header is read again), and only while it is the person's target.
TEST(KaradaEvalTest, AChosenTargetSurvivesTheEndOfInput) {
    TKaradaEval e;
    KaradaEval_Header(e, Person(kMale, 50, 170, 75));
    e.chosenTarget = 72;
    KaradaEval_Header(e, Person(kMale, 50, 170, 75, 72));
    EXPECT_FLOAT_EQ(e.chosenTarget, 72);
    EXPECT_EQ(KaradaComTextsFor(e, "山田 花子", "普通").panels[0].line2, "目標体重[ 72.0 ]Kgでｾｯﾄされました。");
    KaradaEval_Header(e, Person(kMale, 50, 170, 75, 70));
    EXPECT_FLOAT_EQ(e.chosenTarget, 0);
}

// The proposal of one person never reaches the next: 青木 (170 cm, 75 kg)
// is proposed 73 kg, 井上 (170 cm, 64 kg, no target) his own weight.
TEST(KaradaEvalTest, TheProposalComesFromThePersonOnScreen) {
    TKaradaEval e;
    KaradaEval_Header(e, Person(kMale, 50, 170, 75));
    EXPECT_FLOAT_EQ(e.targetProposal, 73);
    PersonHeader inoue = Person(kMale, 50, 170, 64);
    KaradaEval_Frame(e, inoue);
    EXPECT_FLOAT_EQ(e.targetProposal, 64);
}

}  // namespace
}  // namespace santei
