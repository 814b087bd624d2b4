// The record prepared for the save before a calculation: the settings of
// the last stored calculation or the basic data defaults, the registration
// day of a new person, and the date texts.
#include <gtest/gtest.h>

#include "common/dates.h"
#include "engine/person_day.h"

namespace santei {
namespace {

class PersonDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClockForTests(DayNumber(2024, 5, 10, 15, 30, 0));
        state.defaults.haibun = {30, 35, 30, 5};
        state.defaults.hosei = {1.1, 25, 60, 50, 50, 35};
    }
    void TearDown() override { SetClockForTests(-1); }
    EngineState state;
};

TEST_F(PersonDayTest, RatiosComeFromTheLastCalculationUnlessLunchOrDinnerIsZero) {
    struct Case {
        const char* what;
        std::array<std::int16_t, 4> stored;
        std::array<std::int16_t, 4> expected;
    };
    const Case cases[] = {
        {"no stored calculation", {0, 0, 0, 0}, {30, 35, 30, 5}},
        {"stored", {25, 35, 35, 5}, {25, 35, 35, 5}},
        {"stored without breakfast", {0, 50, 50, 0}, {0, 50, 50, 0}},
        {"lunch 0", {40, 0, 50, 10}, {30, 35, 30, 5}},
        {"dinner 0", {40, 50, 0, 10}, {30, 35, 30, 5}},
    };
    for (const Case& c : cases) {
        state.SgTemplate = TSgByouReki{};
        state.SgTemplate.Haibun = c.stored;
        state.SgTemplate.Hosei = {0.9, 20, 55, 45, 40, 30};
        state.SgTemplate.HShr_s[3] = "55";
        state.SgTemplate.BaransuStr = "主食5";
        TShoyouryuM r;
        r.Knj.Kcode = "0124050001";
        r.Sg.ByouKoz[2] = TByouKoz{1, "メモ"};
        PersonDayPrepare(state, r);
        EXPECT_EQ(r.Sg.Haibun, c.expected) << c.what;
        const bool defaults = c.expected != c.stored;
        EXPECT_EQ(r.Sg.Hosei[0], defaults ? 1.1 : 0.9) << c.what;
        EXPECT_EQ(r.Sg.HShr_s[3], "55") << c.what;
        EXPECT_EQ(r.Sg.BaransuStr.str(), "主食5") << c.what;
        EXPECT_EQ(r.Sg.ByouKoz[2], (TByouKoz{1, "メモ"})) << c.what;
        EXPECT_EQ(r.Sg.KCode.str(), "0124050001") << c.what;
        EXPECT_EQ(r.Sg.Hkday, DayNumber(2024, 5, 10)) << c.what;
        EXPECT_EQ(r.Knj.SanteiDate, DayNumber(2024, 5, 10)) << c.what;
    }
}

TEST_F(PersonDayTest, ANewPersonIsRegisteredTodayARegisteredOneKeepsTheDay) {
    TShoyouryuM fresh;
    PersonDayPrepare(state, fresh);
    EXPECT_EQ(fresh.Knj.Tday, DayNumber(2024, 5, 10));
    TShoyouryuM known;
    known.Knj.Kcode = "0123110007";
    known.Knj.Tday = DayNumber(2023, 11, 2);
    PersonDayPrepare(state, known);
    EXPECT_EQ(known.Knj.Tday, DayNumber(2023, 11, 2));
    PersonDayTexts(known);
    EXPECT_EQ(known.TdayText, "2023/11/02");
    EXPECT_EQ(known.InpDayText, "2024/05/10");
    EXPECT_EQ(known.SanteiDayText, "2024/05/10");
}

TEST_F(PersonDayTest, TheStoredBmiIsTheOneOfTheStoredHeightAndWeight) {
    struct Case {
        float height, weight, staleBmi;
        float bmi, standardWeight;
    };
    // 60 kg at 170 cm after the registered 75 kg (BMI 26.0): 20.8, not 26.0.
    const Case cases[] = {
        {170, 60, 26.0f, 20.76f, 63.58f},
        {160, 57, 23.4f, 22.27f, 56.32f},
        {0, 60, 20.8f, 0, 0},   // no height: no BMI rather than an old one
        {170, 0, 26.0f, 0, 63.58f},
    };
    for (const Case& c : cases) {
        TShoyouryuM r;
        r.Knj.Kcode = "0124050001";
        r.Knj.Sinchou = c.height;
        r.Knj.Taijyu = c.weight;
        r.Knj.BMI = c.staleBmi;
        PersonDayPrepare(state, r);
        EXPECT_NEAR(r.Knj.BMI, c.bmi, 0.01) << c.height << " cm " << c.weight << " kg";
        EXPECT_NEAR(r.Knj.HTaijyu, c.standardWeight, 0.01) << c.height << " cm";
    }
}

TEST_F(PersonDayTest, SufficientDataForACalculation) {
    PersonHeader p;
    p.Name = "山本";
    p.Sex = kFemale;
    p.Kyoudo = 1;
    p.Tosi = 46;
    EXPECT_TRUE(PersonDaySufficient(p));
    PersonHeader noName = p, noSex = p, noActivity = p, noAge = p;
    noName.Name = "";
    noSex.Sex = kNotChosen;
    noActivity.Kyoudo = kNotChosen;
    noAge.Tosi = 0;
    for (const PersonHeader& q : {noName, noSex, noActivity, noAge}) EXPECT_FALSE(PersonDaySufficient(q));
}

}  // namespace
}  // namespace santei
