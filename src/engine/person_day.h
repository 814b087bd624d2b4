#pragma once
// The record of a person as it is stored before a calculation: the day of
// the calculation, the calculation settings carried over from the person's
// last stored calculation (or the basic data defaults), and the date texts
// of the record once it is stored. The individual and group input screens
// share it.
#include "engine/engine_state.h"

namespace santei {

// Before the save: the calculation day is today; a person without a code
// (a new one) is registered today; the BMI and standard weight are those of
// the record's height and weight; the calculation sub-record takes its
// code, today, and the meal ratios, correction values, display, balance and
// food balance texts of the last stored calculation (state.SgTemplate),
// keeping its history notes; when the lunch or the dinner ratio is 0 the
// meal ratios and correction values are the basic data defaults.
void PersonDayPrepare(const EngineState& state, TShoyouryuM& record);

// After the save: the registration day and today as date texts.
void PersonDayTexts(TShoyouryuM& record);

// Enough for a calculation: a name, a sex or stage, an activity level and
// an age.
bool PersonDaySufficient(const PersonHeader& person);

}  // namespace santei
