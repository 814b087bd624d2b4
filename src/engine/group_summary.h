#pragma once
// What a group calculation leaves for the calculation sheet besides the means:
// how many persons of each kind the computed rows hold and their average
// physique. Every row counts with its number of persons, so a row of 30
// residents weighs thirty times a row of one.
#include <array>
#include <cstdint>

namespace santei {

struct GroupSummary {
    std::int64_t persons = 0;                   // all persons of the computed rows
    std::array<std::int64_t, 6> sexPersons{};   // persons per Sex 0..5
    std::array<std::int64_t, 3> activityPersons{};  // persons per activity level
    // Averages over the persons; the age in whole years (truncated).
    std::int32_t averageAge = 0;
    float averageHeight = 0;
    float averageWeight = 0;
};

}  // namespace santei
