#pragma once
// The program-wide defaults of the basic data settings (section "EsanInit"),
// read into memory at start-up and again after the settings were stored.
#include "engine/engine_state.h"

namespace santei {

// The correction values (row "HoseiSg", columns 0..5), the meal ratios
// (row "AYHbSg", columns 1..4; column 0 is the row title), the three history
// item lists and the two names. Cells that are missing or no number read as 0;
// the names fall back to their placeholders.
void BasicDefaultsRead(BasicDefaults& defaults, const SanteiSettings& settings);

// The correction values the installation ships (protein g/kg, fat %E,
// carbohydrate %E, grain %E, fish, coloured vegetables), for a calculation
// run without a settings file.
inline constexpr std::array<double, 6> kShippedHosei{1.0, 25, 60, 50, 50, 35};

// The correction values of a stored "HoseiSg" row as the basic data screen
// writes it: a final comma is an empty last cell, as in "1.0,25,60,50,50,".
// Cells that are empty or no number read as 0; values beyond the cells the
// row holds keep what they had. Returns the number of cells the row holds.
std::size_t HoseiRowRead(const std::string& text, std::array<double, 6>& values);

// A cell of the correction values or meal ratios the program can read:
// blank, or one in which the lenient reader finds a number ("25%" and "1.0g"
// read 25 and 1.0).
bool BasicCellReadable(const std::string& text);
// What is stored for a readable cell: a plain number as typed ("1.0" and
// " 25" stay), any other text as the number read from it ("25%" becomes "25").
std::string BasicCellStored(const std::string& text);

}  // namespace santei
