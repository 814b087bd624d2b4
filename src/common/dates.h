#pragma once
// Dates as day numbers with a fraction for the time of day, day 0 being
// 30 December 1899 (the form the register and the records store), date
// texts and age arithmetic. "Today" comes from one clock that tests set.
#include <string>

namespace santei {

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// The clock of the whole program: the local time as a day number.
double Now();
// Tests fix the clock; a negative value returns to the real clock.
void SetClockForTests(double dayNumber);

double DayNumber(int year, int month, int day);
double DayNumber(int year, int month, int day, int hour, int minute, int second);
CivilDate ToCivil(double dayNumber);
bool IsValidDate(int year, int month, int day);

// Kind 1 "yyyy/mm/dd", 3 "yyyymmdd", 4 "yy/mm/dd", 5 "yymmdd",
// 6 "yymmddhhnnss", 7 "yymm"; empty for a date below 1.
std::string DateText(int kind, double date);
// The date's numbers in one of the fixed number formats (kinds 1..6, 41, 42, 2000).
std::string DateTextNum(int kind, double date);
std::string NowTextNum(int kind);
// Kind 1: "\"name\",yy/mm/dd"; kind 2: "name_yymmdd". Date 0 means today.
std::string NameDateTag(int kind, const std::string& name, double date = 0);
// Two-digit year; before 1900 throws TextRuleError.
int YearShort(int year);
// Today's two-digit year, month and day.
CivilDate TodayParts();
// Whole years from the birthday to today; 0 for an unknown or future day.
int AgeFromBirthday(double birthday);
// A birth date whose completed age today is `age`: 31 December of the year
// before the year the age points back to, or on 31 December (when that day
// would make the person a year older) 1 January after it.
double BirthdayFromAge(int age);

struct YearsMonths {
    int years = 0, months = 0;
    bool ok = false;
};
YearsMonths YearsMonthsBetween(bool endOfMonth, double later, double earlier);

// Keeps birthday and age in step: a birthday gives the age, else an age
// gives a birthday, else the birthday becomes today.
void AgeBirthSync(double& birthday, int& age);

// A birth date as a Japanese user types it: "1948/05/20", "1948-5-20",
// "19480520", a two-digit year ("48/05/20", "480520": the year of this
// century unless that lies after today, else of the last), an era
// ("S23.5.20", "昭和23年5月20日", "R2/4/1", "H元.1.8"), with full-width
// digits too. Empty text is no date (allowed); a date that cannot be read or
// lies after today gives a message in the program's wording.
struct TypedDate {
    bool empty = false;
    double day = 0;      // the date, when read
    std::string error;   // why it was refused; empty when read or empty
};
TypedDate BirthDateRead(const std::string& typed, double today);

// The Japanese era and its year of a date ("昭和54年", "令和元年"); empty
// before the first era the program knows (Meiji, 1868) and below day 1.
std::string EraYearText(double date);

// A date as printed on the sheets: in the Japanese era ("令和8年12月18日")
// or with its four-digit year ("2026/12/18"). Dates the eras do not reach
// print with the year. Empty below day 1.
std::string PrintedDateText(double date, bool era);

}  // namespace santei
