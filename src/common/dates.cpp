#include "common/dates.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/format.h"
#include "common/width.h"

namespace santei {
namespace {

double g_fixedClock = -1;

constexpr long long kUnixEpochDay = 25569;  // 1970-01-01 as a day number

long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int TwoDigitYear(int year) { return year < 2000 ? year - 1900 : year - 2000; }

struct Clock {
    int hour, minute, second;
};
Clock TimeOfDay(double date) {
    double fraction = std::fabs(date - std::floor(date));
    long long seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) seconds = 86399;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

}  // namespace

double Now() {
    if (g_fixedClock >= 0) return g_fixedClock;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

void SetClockForTests(double dayNumber) { g_fixedClock = dayNumber; }

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

double DayNumber(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                             static_cast<unsigned>(day)) + kUnixEpochDay);
}

double DayNumber(int year, int month, int day, int hour, int minute, int second) {
    return DayNumber(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

CivilDate ToCivil(double dayNumber) {
    return CivilFromDays(static_cast<long long>(std::floor(dayNumber)) - kUnixEpochDay);
}

std::string DateText(int kind, double date) {
    if (date < 1) return "";
    CivilDate c = ToCivil(date);
    int yy = c.year % 100;
    switch (kind) {
    case 3: return Format("%.4d%.2d%.2d", c.year, c.month, c.day);
    case 4: return Format("%.2d/%.2d/%.2d", yy, c.month, c.day);
    case 5: return Format("%.2d%.2d%.2d", yy, c.month, c.day);
    case 6: {
        Clock t = TimeOfDay(date);
        return Format("%.2d%.2d%.2d%.2d%.2d%.2d", yy, c.month, c.day, t.hour, t.minute, t.second);
    }
    case 7: return Format("%.2d%.2d", yy, c.month);
    default: return Format("%.4d/%.2d/%.2d", c.year, c.month, c.day);
    }
}

std::string DateTextNum(int kind, double date) {
    CivilDate c{2000, 0, 0};
    if (date >= 1) c = ToCivil(date);
    int yy = TwoDigitYear(c.year);
    switch (kind) {
    case 1: return Format("%.2d年%.2d月%.2d日", yy, c.month, c.day);
    case 2: return Format("%.2d/%.2d/%.2d", yy, c.month, c.day);
    case 3: return Format("%.2d/%.2d", yy, c.month);
    case 4: return Format("%.2d/%.2d", c.month, c.day);
    case 5: return Format("%.2d月%.2d日", c.month, c.day);
    case 6: return Format("%.2d%.2d%.2d", yy, c.month, c.day);
    case 41: return Format("%.2d", c.day);
    case 42: return Format("%.2d%.2d", c.month, c.day);
    case 2000: return Format("%4d年%2d月%2d日", c.year, c.month, c.day);
    default: return "";
    }
}

std::string NowTextNum(int kind) { return DateTextNum(kind, Now()); }

std::string NameDateTag(int kind, const std::string& name, double date) {
    if (date == 0) date = Now();
    if (kind == 1) return "\"" + name + "\"," + DateText(4, date);
    return Format("%s_%s", name, DateText(5, date));
}

int YearShort(int year) {
    if (year < 1900) throw TextRuleError("year before 1900");
    return TwoDigitYear(year);
}

CivilDate TodayParts() {
    CivilDate c = ToCivil(Now());
    return {YearShort(c.year), c.month, c.day};
}

int AgeFromBirthday(double birthday) {
    if (birthday < 1) return 0;
    CivilDate b = ToCivil(birthday);
    CivilDate t = ToCivil(Now());
    if (b.month == 0 || b.day == 0) return 0;
    int age = t.year - b.year - 1;
    if (b.month < t.month || (b.month == t.month && t.day >= b.day)) ++age;
    if (age < 0) return 0;
    if (age >= 256) throw TextRuleError("age of 256 or more");
    return age;
}

double BirthdayFromAge(int age) {
    // The calendar day, never a rounded time.
    const CivilDate today = ToCivil(std::floor(Now()));
    double birthday = DayNumber(today.year - age - 1, 12, 31);
    // On 31 December that day is a birthday today: the person would be a
    // year older than typed, so the next day, 1 January, is taken.
    try {
        if (AgeFromBirthday(birthday) != age) birthday += 1;
    } catch (const TextRuleError&) {
        // An age the register cannot hold keeps the plain rule.
    }
    return birthday;
}

YearsMonths YearsMonthsBetween(bool endOfMonth, double later, double earlier) {
    YearsMonths r;
    if (later < -693593 || earlier < -693593) return r;  // before year 1
    CivilDate a = ToCivil(later), b = ToCivil(earlier);
    if (!IsValidDate(a.year, a.month, a.day) || !IsValidDate(b.year, b.month, b.day)) return r;
    if (endOfMonth) {
        if (a.month != 12 && a.day == DaysInMonth(a.year, a.month)) {
            a.month += 1;
            a.day = 0;
        } else if (a.month == 12 && a.day == 31) {
            a.year += 1;
            a.month = 1;
            a.day = 0;
        }
        if (a.day + 1 < b.day) a.month -= 1;
    } else if (a.day < b.day) {
        a.month -= 1;
    }
    int months = a.month - b.month;
    int years = a.year - b.year;
    if (months >= -12 && months <= -1) {
        years -= 1;
        months += 12;
    }
    if (years < 0) return {0, 0, false};
    return {years, months, true};
}

void AgeBirthSync(double& birthday, int& age) {
    if (birthday > 0) {
        YearsMonths ym = YearsMonthsBetween(false, Now(), birthday);
        age = ym.years;
    } else if (age > 0) {
        birthday = std::floor(BirthdayFromAge(age));
    } else {
        birthday = std::floor(Now());  // today, whatever the hour
    }
}

namespace {

struct EraStart {
    const char* kanji;
    char letter;
    int year;
};
constexpr EraStart kEraStarts[] = {
    {"明治", 'M', 1868}, {"大正", 'T', 1912}, {"昭和", 'S', 1926}, {"平成", 'H', 1989}, {"令和", 'R', 2019},
};

constexpr const char* kBirthDateUnreadable =
    "誕生日を日付として読めません。「1948/05/20」「S23.5.20」「昭和23年5月20日」のように入力してください。";
constexpr const char* kBirthDateFuture = "誕生日が今日より後の日付です。";

}  // namespace

TypedDate BirthDateRead(const std::string& typed, double today) {
    TypedDate r;
    std::string t = TrimBlanks(ToHalfWidth(NumberAsciiForm(typed)));
    if (t.empty()) {
        r.empty = true;
        return r;
    }
    const auto refuse = [&r](const char* why) {
        r.error = why;
        return r;
    };
    int eraStart = 0;
    for (const EraStart& era : kEraStarts) {
        const std::string kanji = era.kanji;
        if (t.rfind(kanji, 0) == 0) {
            eraStart = era.year;
            t = t.substr(kanji.size());
        } else if (!t.empty() && (t[0] == era.letter || t[0] == era.letter + ('a' - 'A'))) {
            eraStart = era.year;
            t = t.substr(1);
        }
        if (eraStart) break;
    }
    // "元年" is the first year of an era.
    const std::string first = "元";
    if (eraStart && t.rfind(first, 0) == 0) t = "1" + t.substr(first.size());
    // The numbers, whatever separates them ("/", "-", ".", " ", 年 月 日).
    std::vector<std::string> numbers;
    std::string digits;
    bool other = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= '0' && c <= '9') {
            digits += static_cast<char>(c);
            continue;
        }
        if (!digits.empty()) numbers.push_back(digits);
        digits.clear();
        if (c == '/' || c == '-' || c == '.' || c == ' ') continue;
        bool unit = false;
        for (const char* mark : {"年", "月", "日"}) {
            const std::string m = mark;
            if (t.compare(i, m.size(), m) == 0) {
                i += m.size() - 1;
                unit = true;
                break;
            }
        }
        if (!unit) other = true;
    }
    if (!digits.empty()) numbers.push_back(digits);
    if (other) return refuse(kBirthDateUnreadable);
    int year = 0, month = 0, day = 0, yearDigits = 0;
    if (numbers.size() == 1 && (numbers[0].size() == 6 || numbers[0].size() == 8)) {
        const std::string& n = numbers[0];
        yearDigits = static_cast<int>(n.size()) - 4;
        year = std::stoi(n.substr(0, yearDigits));
        month = std::stoi(n.substr(yearDigits, 2));
        day = std::stoi(n.substr(yearDigits + 2, 2));
    } else if (numbers.size() == 3 && numbers[0].size() <= 4 && numbers[1].size() <= 2 &&
               numbers[2].size() <= 2) {
        yearDigits = static_cast<int>(numbers[0].size());
        year = std::stoi(numbers[0]);
        month = std::stoi(numbers[1]);
        day = std::stoi(numbers[2]);
    } else {
        return refuse(kBirthDateUnreadable);
    }
    const CivilDate now = ToCivil(std::floor(today));
    if (eraStart) {
        if (yearDigits > 2 || year < 1) return refuse(kBirthDateUnreadable);
        year = eraStart + year - 1;
    } else if (yearDigits <= 2) {
        // A two-digit year is of this century unless that lies after today.
        const int century = now.year / 100 * 100;
        year += century;
        if (IsValidDate(year, month, day) && DayNumber(year, month, day) > std::floor(today)) year -= 100;
    } else if (yearDigits != 4) {
        return refuse(kBirthDateUnreadable);
    }
    if (!IsValidDate(year, month, day)) return refuse(kBirthDateUnreadable);
    const double read = DayNumber(year, month, day);
    if (read > std::floor(today)) return refuse(kBirthDateFuture);
    r.day = read;
    return r;
}

std::string EraYearText(double date) {
    if (date < 1) return {};
    struct Era {
        const char* name;
        int year, month, day;  // its first day
    };
    // Newest first: the first era that began on or before the date.
    static constexpr Era kEras[] = {
        {"令和", 2019, 5, 1}, {"平成", 1989, 1, 8}, {"昭和", 1926, 12, 25},
        {"大正", 1912, 7, 30}, {"明治", 1868, 1, 25},
    };
    const CivilDate c = ToCivil(date);
    for (const Era& era : kEras) {
        if (date < DayNumber(era.year, era.month, era.day)) continue;
        const int year = c.year - era.year + 1;
        return std::string(era.name) + (year == 1 ? std::string("元") : std::to_string(year)) + "年";
    }
    return {};
}

std::string PrintedDateText(double date, bool era) {
    if (date < 1) return {};
    const CivilDate c = ToCivil(date);
    const std::string eraYear = era ? EraYearText(date) : std::string();
    if (!eraYear.empty()) return Format("%s%d月%d日", eraYear, c.month, c.day);
    return Format("%.4d/%.2d/%.2d", c.year, c.month, c.day);
}

}  // namespace santei
