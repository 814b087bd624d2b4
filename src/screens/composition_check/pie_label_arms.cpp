/*
 * Places labels greedily in slice order: each wanted label takes the first arm whose end height
 * clears the labels already on its side, and earlier labels never move.
 */
#include "screens/composition_check/pie_label_arms.h"

#include <cmath>
#include <numbers>

namespace santei::ui {

std::vector<PieLabelPlace> PieLabelArms(const std::vector<double>& shares,
                                        const std::vector<bool>& wanted, double radius,
                                        double lineHeight) {
    double total = 0;
    for (double share : shares) total += share;
    std::vector<PieLabelPlace> places(shares.size());
    // A zero total would divide by zero below, so every label stays hidden.
    if (total <= 0) return places;
    std::vector<double> heights[2];  // arm ends placed so far, right and left
    double turned = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const double middle = (turned + shares[i] / 2) / total * 2 * std::numbers::pi;
        turned += shares[i];
        // Tested after the angle has advanced, so a slice without a label still takes its room.
        if (i >= wanted.size() || !wanted[i]) continue;
        std::vector<double>& side = heights[std::sin(middle) >= 0 ? 0 : 1];
        for (double arm : kPieArms) {
            // Height is measured from the centre, negative upwards: radius 100, arm 0.15 at twelve
            // o'clock gives -115.
            const double height = -radius * (1 + arm) * std::cos(middle);
            bool clear = true;
            for (double other : side) clear = clear && std::fabs(height - other) >= lineHeight;
            if (!clear) continue;
            side.push_back(height);
            places[i] = {true, arm};
            break;
        }
    }
    return places;
}

}  // namespace santei::ui
