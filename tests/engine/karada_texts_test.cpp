#include "engine/karada_texts.h"

#include <gtest/gtest.h>

namespace santei {
namespace {

TKaradaEval Evaluated(std::uint8_t sex, float height, float weight, float waist,
                      std::uint8_t activity = 1) {
    PersonHeader h;
    h.Name = "佐藤";
    h.Sex = sex;
    h.Tosi = 35;
    h.Kyoudo = activity;
    h.Sinchou = height;
    h.Taijyu = weight;
    h.Fukui = waist;
    TKaradaEval e;
    KaradaEval_Header(e, h);
    return e;
}

TEST(KaradaTextsTest, ReboundWarningThresholds) {
    const struct {
        float proposal;
        ReboundWarning warning;
    } cases[] = {
        {70, ReboundWarning::None},    {67, ReboundWarning::None},
        {66.9f, ReboundWarning::Caution}, {64, ReboundWarning::Caution},
        {63.9f, ReboundWarning::Danger}, {50, ReboundWarning::Danger},
        {75, ReboundWarning::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposal);
        EXPECT_EQ(ReboundWarningFor(70, c.proposal), c.warning);
    }
}

TEST(KaradaTextsTest, PersonStrip) {
    PersonHeader h;
    h.Name = "佐藤";
    h.Tosi = 35;
    h.Sex = kMidPregnancy;
    h.Kyoudo = 2;
    h.Sinchou = 158;
    h.Taijyu = 52.5f;
    h.BMI = 21.03f;
    const MWaitStrip s = MWaitStripTexts(h);
    EXPECT_EQ(s.age, "35才");
    EXPECT_EQ(s.sexText, "妊娠中期");
    EXPECT_EQ(s.activityText, "高い");
    EXPECT_EQ(s.height, "158");
    EXPECT_EQ(s.weight, "52.5");
    EXPECT_EQ(s.waist, "");
    EXPECT_EQ(s.bmi, "21.0");
    h.Tosi = -1;
    h.Sex = kNotChosen;
    h.Kyoudo = kNotChosen;
    const MWaitStrip blank = MWaitStripTexts(h);
    EXPECT_EQ(blank.age, "");
    EXPECT_EQ(blank.sexText, "");
    EXPECT_EQ(blank.activityText, "");
}

TEST(KaradaTextsTest, DialogButtonTexts) {
    const TKaradaEval e = Evaluated(kMale, 160, 60, 80);
    EXPECT_EQ(MWaitTitle("佐藤"), "佐藤 様の目標体重を設定して下さい。");
    EXPECT_EQ(MWaitWeightButton(e).weightLine, "現体重(60.0)Kg  ");
    EXPECT_EQ(MWaitWeightButton(e).energyLine, "　　　(2342)kcal");  // 60 × 22.3 × 1.75
    EXPECT_EQ(MWaitStdButton(e).weightLine, "標準体重(56.3)Kg  ");
    EXPECT_EQ(MWaitTargetButton(e, 58).weightLine, "目標体重(58.0)Kg  ");
    EXPECT_EQ(MWaitTargetButton(e, 58).energyLine, "　　 　 (2263)kcal");
    EXPECT_EQ(MWaitPreviousLine(50), "前回目標体重(50.0)Kg  ");
    EXPECT_EQ(MWaitEntryText(58), "  58.0");
    EXPECT_EQ(MWaitEntryText(5), "   5.0");
    EXPECT_EQ(MWaitAdditionText(50), "+ 50 kcal");
    EXPECT_EQ(MWaitWeightTopics(2), "Gtaijyu_2,Mtaijyu_2,標準体重");
}

TEST(KaradaTextsTest, TypedTargetIsRoundedToWholeKilograms) {
    const struct {
        const char* text;
        float kg;
    } cases[] = {{"58.4", 58}, {"58.6", 59}, {"  57.5", 58}, {"58.5", 58},
                 {"６２", 62},  {"abc", 0},  {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(MWaitTypedPick(c.text), c.kg);
    }
}

TEST(KaradaTextsTest, EntryTextThatCanBeStored) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"  58.0", true}, {"0", true}, {"６２．５", true}, {"58kg", true},
                 {"", false},      {"なし", false}, {"-3", false}, {"  ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MWaitEntryValid(c.text), c.valid);
    }
}

TEST(KaradaTextsTest, CommentPanelsOfAMan) {
    TKaradaEval e = Evaluated(kMale, 160, 60, 82);
    e.chosenTarget = 58;
    const KaradaComTexts t = KaradaComTextsFor(e, "佐藤", "普通");
    EXPECT_EQ(t.panels[0].line1,
              "佐藤 様 　身長[ 160.0 ]Cm   現体重[ 60.0 ]Kg　・ 標準体重は[ 56.3 ]Kg");
    EXPECT_EQ(t.panels[0].line2, "目標体重[ 58.0 ]Kgでｾｯﾄされました。");
    EXPECT_EQ(t.panels[0].picture, 7);
    EXPECT_EQ(t.panels[1].line1, "貴方の身長・体重で計算されたBMIは [ 23.4 ]で,体型は[ 健康的 ]です。");
    EXPECT_EQ(t.panels[1].picture, -1);
    EXPECT_EQ(t.panels[2].line1, "現体重[ 60.0 ]Kgを維持するの為の所要量は[ 2342 ]Kcal です。");
    EXPECT_EQ(t.panels[2].picture, 16);
    EXPECT_EQ(t.activityLabel, "活動強度「普通」時の");
    EXPECT_EQ(t.panels[3].line1, "現在メタボリックシンドロームへの、心配はありません。");
    EXPECT_EQ(t.panels[3].line2, "でも注意しないと、残り [  2.9 ] Cm で、仲間入りです。");
    EXPECT_EQ(t.panels[3].picture, 13);
}

TEST(KaradaTextsTest, WaistPanelByState) {
    const struct {
        std::uint8_t sex;
        float waist;
        const char* start;
        bool secondLine;
        int picture;
    } cases[] = {
        {kMale, 85, "メタボリックシンドロームの疑い", true, 14},
        {kMale, 80.8f, "現在メタボ", false, 13},     // 4.1 cm left: no warning line
        {kFemale, 86, "現在メタボ", true, 13},        // 3.9 cm left
        {kMidPregnancy, 100, "胎児の時", true, 0},
        {kLatePregnancy, 60, "胎児の時", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sex) << " " << c.waist);
        const KaradaComTexts t = KaradaComTextsFor(Evaluated(c.sex, 160, 56, c.waist), "佐藤", "");
        EXPECT_EQ(t.panels[3].line1.rfind(c.start, 0), 0u) << t.panels[3].line1;
        EXPECT_EQ(!t.panels[3].line2.empty(), c.secondLine);
        EXPECT_EQ(t.panels[3].picture, c.picture);
    }
}

TEST(KaradaTextsTest, NoNameNoComment) {
    const KaradaComTexts t = KaradaComTextsFor(Evaluated(kMale, 160, 60, 82), "", "普通");
    for (const KaradaComPanel& p : t.panels) {
        EXPECT_EQ(p.line1, "");
        EXPECT_EQ(p.picture, -1);
    }
    EXPECT_EQ(t.activityLabel, "");
}

}  // namespace
}  // namespace santei
