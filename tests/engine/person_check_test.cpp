#include "engine/person_check.h"

#include <gtest/gtest.h>

#include "common/dates.h"

namespace santei {
namespace {

PersonCheckValues Valid() { return {"40", 0, 1, "170", "65", "82"}; }

TEST(PersonCheck, FirstEmptyRequiredFieldFails) {
    PersonRequiredTexts texts{"山田　太郎", "40", "男", "普通", "170", "65", "82"};
    EXPECT_EQ(PersonRequiredMissing(texts), kPersonOk);
    texts[4] = "  ";
    texts[6] = "";
    EXPECT_EQ(PersonRequiredMissing(texts), kPersonHeight);
    texts[0] = " ";
    EXPECT_EQ(PersonRequiredMissing(texts), kPersonName);
}

TEST(PersonCheck, RangeLimitsAreInclusive) {
    struct Case {
        const char* age;
        const char* height;
        const char* weight;
        const char* waist;
        int failing;
    };
    const Case cases[] = {
        {"1", "170", "65", "82", kPersonOk},       {"120", "170", "65", "82", kPersonOk},
        {"0", "170", "65", "82", kPersonAge},      {"121", "170", "65", "82", kPersonAge},
        {"200", "170", "65", "82", kPersonAge},    {"256", "170", "65", "82", kPersonAge},
        {"300", "170", "65", "82", kPersonAge},    {"-5", "170", "65", "82", kPersonAge},
        {"abc", "170", "65", "82", kPersonAge},    {"40", "220", "65", "82", kPersonOk},
        {"40", "220.5", "65", "82", kPersonHeight}, {"40", "0.5", "65", "82", kPersonHeight},
        {"40", "170", "250", "82", kPersonOk},     {"40", "170", "250.1", "82", kPersonWeight},
        {"40", "170", "kg", "82", kPersonWeight},  {"40", "170", "65", "9.9", kPersonWaist},
        {"40", "170", "65", "10", kPersonOk},      {"40", "170", "65", "200", kPersonOk},
        {"40", "170", "65", "200.1", kPersonWaist}, {"0", "300", "0", "0", kPersonAge},
    };
    for (const Case& c : cases) {
        PersonCheckValues v = Valid();
        v.age = c.age;
        v.height = c.height;
        v.weight = c.weight;
        v.waist = c.waist;
        EXPECT_EQ(PersonValueCheck(v), c.failing)
            << c.age << " " << c.height << " " << c.weight << " " << c.waist;
    }
}

TEST(PersonCheck, UnchosenSexOrActivityFails) {
    PersonCheckValues v = Valid();
    v.sex = -1;
    EXPECT_EQ(PersonValueCheck(v), kPersonSex);
    v = Valid();
    v.sex = 5;
    v.activity = -1;
    EXPECT_EQ(PersonValueCheck(v), kPersonActivity);
}

class PersonDates : public ::testing::Test {
protected:
    void TearDown() override { SetClockForTests(-1); }
};

TEST_F(PersonDates, AgeThirtyOnTwentiethMay2010IsBornOnNewYearsEve1979) {
    SetClockForTests(DayNumber(2010, 5, 20, 15, 0, 0));
    double birthday = 0;
    int age = 30;
    PersonBirthAgeReconcile(birthday, age);
    EXPECT_EQ(birthday, DayNumber(1979, 12, 31));
    EXPECT_EQ(PersonAgeToday(birthday), 30);
}

TEST_F(PersonDates, BirthdayWinsOverAgeAndNeitherGivesToday) {
    SetClockForTests(DayNumber(2026, 12, 14, 18, 0, 0));  // evening: still the 14th
    double birthday = DayNumber(1986, 12, 15);
    int age = 7;
    PersonBirthAgeReconcile(birthday, age);
    EXPECT_EQ(age, 39);
    birthday = 0;
    age = 0;
    PersonBirthAgeReconcile(birthday, age);
    EXPECT_EQ(birthday, DayNumber(2026, 12, 14));
    EXPECT_EQ(PersonAgeToday(DayNumber(1500, 1, 1)), 0);  // no age fits: not an error
    EXPECT_EQ(PersonAgeToday(DayNumber(2027, 1, 1)), 0);
}

TEST(PersonCheck, NumberTexts) {
    EXPECT_EQ(PersonNumberText(0), "");
    EXPECT_EQ(PersonNumberText(170), "  170");
    EXPECT_EQ(PersonNumberText(22.857), " 22.9");
    EXPECT_EQ(PersonTargetText(58), "58.0");
    EXPECT_EQ(PersonTargetText(7.25), " 7.2");
}

}  // namespace
}  // namespace santei
