#pragma once
// Where the labels of a pie chart go so that no two overlap. A label hangs
// at the end of an arm drawn out from its slice's middle, and its text runs
// sideways away from the pie, so two labels on the same side collide when
// their arms end at nearly the same height. Each label gets the shortest arm
// that keeps it a line's height from the labels already placed on its side,
// or none when even the longest arm cannot.
#include <vector>

namespace santei::ui {

struct PieLabelPlace {
    bool shown = false;
    double arm = 0;  // the arm's length as a share of the radius
};

// `shares` in percent in the order of the slices, drawn clockwise from twelve
// o'clock; `wanted` says which labels are wanted at all; `radius` and
// `lineHeight` in pixels.
std::vector<PieLabelPlace> PieLabelArms(const std::vector<double>& shares,
                                        const std::vector<bool>& wanted, double radius,
                                        double lineHeight);

// The arms tried, shortest first.
inline constexpr double kPieArms[] = {0.15, 0.35, 0.6, 0.9};

}  // namespace santei::ui
