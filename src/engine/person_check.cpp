#include "engine/person_check.h"

#include <cmath>

#include "common/dates.h"
#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"

namespace santei {
namespace {

bool Within(double value, PersonLimits limits) {
    return value >= limits.low && value <= limits.high;
}

}  // namespace

int PersonRequiredMissing(const PersonRequiredTexts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (TrimBlanks(texts[i]).empty()) return static_cast<int>(i) + 1;
    return kPersonOk;
}

int PersonValueCheck(const PersonCheckValues& v) {
    if (!Within(NumberRead(v.age), kAgeLimits)) return kPersonAge;
    if (v.sex < 0 || v.sex > 6) return kPersonSex;
    if (v.activity < 0 || v.activity > 3) return kPersonActivity;
    if (!Within(NumberRead(v.height), kHeightLimits)) return kPersonHeight;
    if (!Within(NumberRead(v.weight), kWeightLimits)) return kPersonWeight;
    if (!Within(NumberRead(v.waist), kWaistLimits)) return kPersonWaist;
    return kPersonOk;
}

int PersonAgeToday(double birthday) {
    try {
        return AgeFromBirthday(birthday);
    } catch (const TextRuleError&) {
        return 0;
    }
}

double PersonToday() { return std::floor(Now()); }

void PersonBirthAgeReconcile(double& birthday, int& age) {
    if (birthday >= 1) {
        age = PersonAgeToday(birthday);
    } else if (age > 0) {
        birthday = BirthdayFromAge(age);
    } else {
        birthday = PersonToday();
    }
}

std::string PersonNumberText(double value) { return NumFormat(5, 1, value); }

std::string PersonTargetText(double value) { return Format("%4.1f", value); }

}  // namespace santei
