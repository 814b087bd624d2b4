#include "common/dates.h"

#include <gtest/gtest.h>

#include "common/fields.h"

namespace santei {
namespace {

class DatesTest : public ::testing::Test {
protected:
    void TearDown() override { SetClockForTests(-1); }
    void Today(int y, int m, int d, int h = 10) { SetClockForTests(DayNumber(y, m, d, h, 0, 0)); }
};

TEST_F(DatesTest, DayNumbersStartOn30December1899) {
    EXPECT_EQ(DayNumber(1899, 12, 30), 0);
    EXPECT_EQ(DayNumber(1900, 1, 1), 2);
    EXPECT_EQ(DayNumber(2026, 12, 14), 46370);
    CivilDate c = ToCivil(46370.75);
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 14);
}

TEST_F(DatesTest, DateTextKinds) {
    double d = DayNumber(2026, 12, 14, 9, 5, 7);
    EXPECT_EQ(DateText(1, d), "2026/12/14");
    EXPECT_EQ(DateText(3, d), "20261214");
    EXPECT_EQ(DateText(4, d), "26/12/14");
    EXPECT_EQ(DateText(5, d), "261214");
    EXPECT_EQ(DateText(6, d), "261214090507");
    EXPECT_EQ(DateText(7, d), "2612");
    EXPECT_EQ(DateText(1, 0.5), "");
}

TEST_F(DatesTest, DateTextNumKinds) {
    double d = DayNumber(2026, 12, 14);
    EXPECT_EQ(DateTextNum(1, d), "26年12月14日");
    EXPECT_EQ(DateTextNum(2, d), "26/12/14");
    EXPECT_EQ(DateTextNum(3, d), "26/12");
    EXPECT_EQ(DateTextNum(4, d), "12/14");
    EXPECT_EQ(DateTextNum(5, d), "12月14日");
    EXPECT_EQ(DateTextNum(6, d), "261214");
    EXPECT_EQ(DateTextNum(41, d), "14");
    EXPECT_EQ(DateTextNum(42, d), "1214");
    EXPECT_EQ(DateTextNum(2000, DayNumber(2026, 1, 5)), "2026年 1月 5日");
    EXPECT_EQ(DateTextNum(2, DayNumber(1999, 3, 4)), "99/03/04");
    EXPECT_EQ(DateTextNum(2, 0), "00/00/00");
}

TEST_F(DatesTest, NameTagsAndYears) {
    Today(2026, 12, 14);
    EXPECT_EQ(NameDateTag(1, "山田", 0), "\"山田\",26/12/14");
    EXPECT_EQ(NameDateTag(2, "山田", DayNumber(2025, 1, 2)), "山田_250102");
    EXPECT_EQ(YearShort(1999), 99);
    EXPECT_EQ(YearShort(2026), 26);
    EXPECT_THROW(YearShort(1899), TextRuleError);
    CivilDate t = TodayParts();
    EXPECT_EQ(t.year, 26);
    EXPECT_EQ(t.day, 14);
}

TEST_F(DatesTest, AgeFromBirthdayTurnsOnTheBirthday) {
    double birthday = DayNumber(2000, 12, 15);
    Today(2026, 12, 14);
    EXPECT_EQ(AgeFromBirthday(birthday), 25);
    Today(2026, 12, 15);
    EXPECT_EQ(AgeFromBirthday(birthday), 26);
    EXPECT_EQ(AgeFromBirthday(DayNumber(2030, 1, 1)), 0);  // in the future
    EXPECT_EQ(AgeFromBirthday(0), 0);
}

TEST_F(DatesTest, BirthdayFromAgeIsEndOfThePreviousYear) {
    Today(2026, 6, 1);
    CivilDate c = ToCivil(BirthdayFromAge(40));
    EXPECT_EQ(c.year, 1985);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 31);
}

// The birth date of a typed age reads back as that age on every day of the
// year, at any hour: 17 on 31 December is not 18 (the band 15-17, not 18-29).
TEST_F(DatesTest, BirthdayFromAgeReadsBackAsTheAge) {
    struct Case {
        int y, m, d, hour, age;
        double birthday;
    };
    const Case cases[] = {
        {2010, 12, 31, 15, 17, DayNumber(1993, 1, 1)},
        {2010, 12, 31, 9, 17, DayNumber(1993, 1, 1)},
        {2010, 12, 30, 23, 17, DayNumber(1992, 12, 31)},
        {2011, 1, 1, 0, 17, DayNumber(1993, 12, 31)},
        {2026, 12, 31, 13, 0, DayNumber(2026, 1, 1)},
        {2024, 2, 29, 18, 70, DayNumber(1953, 12, 31)},
    };
    for (const Case& c : cases) {
        Today(c.y, c.m, c.d, c.hour);
        const double birthday = BirthdayFromAge(c.age);
        EXPECT_EQ(birthday, c.birthday) << c.y << "-" << c.m << "-" << c.d << " age " << c.age;
        EXPECT_EQ(AgeFromBirthday(birthday), c.age) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(DatesTest, YearsMonthsBetween) {
    struct Case {
        bool flag;
        double later, earlier;
        int years, months;
        bool ok;
    };
    const Case cases[] = {
        {false, DayNumber(2026, 12, 14), DayNumber(2000, 12, 15), 25, 11, true},
        {false, DayNumber(2026, 12, 15), DayNumber(2000, 12, 15), 26, 0, true},
        {false, DayNumber(2026, 3, 1), DayNumber(2026, 1, 31), 0, 1, true},
        {true, DayNumber(2026, 2, 28), DayNumber(2026, 1, 31), 0, 1, true},  // end of month
        {true, DayNumber(2026, 12, 31), DayNumber(2026, 1, 1), 1, 0, true},
        {false, DayNumber(2020, 1, 1), DayNumber(2026, 1, 1), 0, 0, false},
    };
    for (const auto& c : cases) {
        YearsMonths r = YearsMonthsBetween(c.flag, c.later, c.earlier);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.years, c.years);
        EXPECT_EQ(r.months, c.months);
    }
}

TEST_F(DatesTest, AgeBirthSyncThreeWays) {
    Today(2026, 12, 14, 13);  // after noon
    double birthday = DayNumber(1986, 12, 15);
    int age = 0;
    AgeBirthSync(birthday, age);
    EXPECT_EQ(age, 39);

    birthday = 0;
    age = 40;
    AgeBirthSync(birthday, age);
    EXPECT_EQ(birthday, DayNumber(1985, 12, 31));

    birthday = 0;
    age = 0;
    AgeBirthSync(birthday, age);
    EXPECT_EQ(birthday, DayNumber(2026, 12, 14));  // today, also after noon
}

// Birth dates as a Japanese user types them, on 18 December 2026.
TEST_F(DatesTest, BirthDatesAsTyped) {
    const double today = DayNumber(2026, 12, 18, 15, 0, 0);
    struct Case {
        const char* typed;
        double day;       // 0: refused or empty
        bool empty;
        const char* why;  // part of the message, or nullptr when read
    };
    const Case cases[] = {
        {"1948/05/20", DayNumber(1948, 5, 20), false, nullptr},
        {"1948-5-20", DayNumber(1948, 5, 20), false, nullptr},
        {"19480520", DayNumber(1948, 5, 20), false, nullptr},
        {"１９４８／０５／２０", DayNumber(1948, 5, 20), false, nullptr},
        {"1948年5月20日", DayNumber(1948, 5, 20), false, nullptr},
        // Two-digit years: this century unless that is after today.
        {"550310", DayNumber(1955, 3, 10), false, nullptr},
        {"48/05/20", DayNumber(1948, 5, 20), false, nullptr},
        {"10/04/01", DayNumber(2010, 4, 1), false, nullptr},
        {"26/12/18", DayNumber(2026, 12, 18), false, nullptr},
        {"26/12/19", DayNumber(1926, 12, 19), false, nullptr},
        // Eras.
        {"S23.5.20", DayNumber(1948, 5, 20), false, nullptr},
        {"s23.5.20", DayNumber(1948, 5, 20), false, nullptr},
        {"Ｓ２３．５．２０", DayNumber(1948, 5, 20), false, nullptr},
        {"昭和23年5月20日", DayNumber(1948, 5, 20), false, nullptr},
        {"R2/4/1", DayNumber(2020, 4, 1), false, nullptr},
        {"H元.1.8", DayNumber(1989, 1, 8), false, nullptr},
        {"平成元年1月8日", DayNumber(1989, 1, 8), false, nullptr},
        {"T15.12.24", DayNumber(1926, 12, 24), false, nullptr},
        {"M45.7.29", DayNumber(1912, 7, 29), false, nullptr},
        {"H310430", DayNumber(2019, 4, 30), false, nullptr},
        // Empty is allowed; the rest is refused with a reason.
        {"", 0, true, nullptr},
        {"  ", 0, true, nullptr},
        {"2027/01/01", 0, false, "今日より後"},
        {"R9/1/1", 0, false, "今日より後"},
        {"1948/02/30", 0, false, "読めません"},
        {"1948/13/01", 0, false, "読めません"},
        {"5503", 0, false, "読めません"},
        {"948/05/20", 0, false, "読めません"},
        {"きのう", 0, false, "読めません"},
        {"S123.1.1", 0, false, "読めません"},
    };
    for (const Case& c : cases) {
        const TypedDate d = BirthDateRead(c.typed, today);
        EXPECT_EQ(d.day, c.day) << c.typed;
        EXPECT_EQ(d.empty, c.empty) << c.typed;
        if (c.why) EXPECT_NE(d.error.find(c.why), std::string::npos) << c.typed << ": " << d.error;
        else EXPECT_EQ(d.error, "") << c.typed;
    }
}

TEST_F(DatesTest, EraYearTextChangesOnTheEraFirstDay) {
    struct Case {
        int y, m, d;
        const char* text;
    };
    const Case cases[] = {
        {1979, 12, 31, "昭和54年"}, {1989, 1, 7, "昭和64年"}, {1989, 1, 8, "平成元年"},
        {2019, 4, 30, "平成31年"},  {2019, 5, 1, "令和元年"},  {2026, 1, 1, "令和8年"},
        {1926, 12, 24, "大正15年"}, {1926, 12, 25, "昭和元年"}, {1912, 7, 30, "大正元年"},
        {1900, 1, 1, "明治33年"},   {1868, 1, 24, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EraYearText(DayNumber(c.y, c.m, c.d)), c.text) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(EraYearText(0), "");
}

// Printed dates never have a two-digit year.
TEST_F(DatesTest, PrintedDatesHaveTheEraOrTheWholeYear) {
    struct Case {
        int y, m, d;
        bool era;
        const char* text;
    };
    const Case cases[] = {
        {2026, 12, 18, true, "令和8年12月18日"}, {2019, 5, 1, true, "令和元年5月1日"},
        {2019, 4, 30, true, "平成31年4月30日"},  {2026, 12, 18, false, "2026/12/18"},
        {2001, 2, 3, false, "2001/02/03"},       {1900, 1, 1, true, "明治33年1月1日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedDateText(DayNumber(c.y, c.m, c.d), c.era), c.text) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(PrintedDateText(0, true), "");
}

}  // namespace
}  // namespace santei
