#pragma once
// The rules of the person frame that need no window: when a person's data
// are complete enough for a calculation, how birth date and age are kept in
// step, and how a body value is shown in a field.
#include <array>
#include <string>

namespace santei {

// The required fields in the order they are checked; a check names the
// first that fails by its number.
enum PersonField {
    kPersonOk = 0,
    kPersonName = 1,
    kPersonAge = 2,
    kPersonSex = 3,
    kPersonActivity = 4,
    kPersonHeight = 5,
    kPersonWeight = 6,
    kPersonWaist = 7,
};

// The texts of the seven required fields, in the order above (sex and
// activity as the texts their lists show).
using PersonRequiredTexts = std::array<std::string, 7>;

// The first required field that is empty after trimming; kPersonOk when all
// hold something.
int PersonRequiredMissing(const PersonRequiredTexts& texts);

// What the value check reads: the age as typed, the chosen sex and activity
// indexes (-1 when none) and the three measurements as typed.
struct PersonCheckValues {
    std::string age;
    int sex = -1;
    int activity = -1;
    std::string height, weight, waist;
};

// Inclusive limits of the value check.
struct PersonLimits {
    double low, high;
};
inline constexpr PersonLimits kAgeLimits{1, 120};
inline constexpr PersonLimits kHeightLimits{1, 220};
inline constexpr PersonLimits kWeightLimits{1, 250};
inline constexpr PersonLimits kWaistLimits{10, 200};

// The first value out of range, in the order of the fields; kPersonOk when
// all pass. Texts are read with the lenient number reader, so a text without
// digits reads as 0 and fails. An age is compared whole: 256 is not 0 and
// 300 is not 44.
int PersonValueCheck(const PersonCheckValues& values);

// Completed years from the birthday to today; 0 for none, a future day or
// one so far back that no age fits (never throws).
int PersonAgeToday(double birthday);

// Today as a whole day number.
double PersonToday();

// A person shown: a birthday gives the age; else an age gives a birthday
// (31 December of the year it points back to); else the birthday is today.
void PersonBirthAgeReconcile(double& birthday, int& age);

// A body value in a field: empty for 0, a whole number without decimals,
// anything else with one decimal place, right-aligned in 5 characters.
std::string PersonNumberText(double value);

// The target weight the dialog hands back, "%4.1f".
std::string PersonTargetText(double value);

}  // namespace santei
