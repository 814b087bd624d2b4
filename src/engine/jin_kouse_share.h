#pragma once
// What the personnel composition dialog hands to the group screen and keeps
// between its openings during one run of the program.
#include <array>
#include <string>
#include <vector>

namespace santei {

inline constexpr int kJinBands = 10;
inline constexpr int kJinInputRows = 18;  // 3 activity levels x 6 stages

// Counts of the input rows 1..18 by age band.
using JinCounts = std::array<std::array<int, kJinBands>, kJinInputRows>;

// The whole table is kept, so a count of activity level II or III is not
// lost on the next opening.
struct JinKouseShare {
    std::vector<std::string> lines;  // rows 1..18 as comma texts after OK
    JinCounts store{};
};

}  // namespace santei
