#pragma once
// The display texts of a calculation result (HShr_s, HEbs_s) and the meal
// prescription line built from them: the nutrient display frame writes and
// reads them, the stored calculation and the prescription file keep them.
#include <array>
#include <optional>
#include <string>

#include "engine/requirement_record.h"

namespace santei {

using DisplayTexts = std::array<std::string, kDisplayTextCount>;  // HShr_s
using BalanceTexts = std::array<std::string, kBalanceTextCount>;  // HEbs_s

// Display text index of food group g (1..12): 35..46.
constexpr int kFirstGroupText = kEiyRowCount + 1;

// The five cells of a nutrient row, each trimmed, joined with "|".
std::string DisplayRowJoin(const std::array<std::string, kKindCount>& cells);
// The reverse: at most five parts, missing parts empty, extra parts dropped.
std::array<std::string, kKindCount> DisplayRowSplit(const std::string& text);

// One body line of the meal prescription file: the energy text, ", ,", then
// display texts 1..46 and balance texts 0..3, each followed by ",". Nothing
// is quoted, as the file readers expect.
std::string PrescriptionLineBuild(const std::string& energy, const DisplayTexts& display,
                                  const BalanceTexts& balance);

struct PrescriptionTexts {
    std::string energy;
    DisplayTexts display{};   // index 0 unused
    BalanceTexts balance{};
};
// A stored line (code, energy, empty field, 46 display texts, 4 balance
// texts): more than 40 fields fill the texts, fewer leave every text empty.
PrescriptionTexts PrescriptionLineParse(const std::string& line);
constexpr int kPrescriptionMinFields = 41;

// A working target read back from its cell: the lenient number, rounded by
// NutRound for that nutrient (values not above 0 as read).
double TargetCellRead(int nutrient, const std::string& cell);

// A typed amount read as a whole number: halves to even, a number beyond the
// 32-bit range held at its end (grams, and the protein, fat and carbohydrate
// targets the food composition check starts from).
int WholeCellRead(const std::string& cell);

// The energy field as every text built from it needs it: the whole kcal as
// plain digits ("2,000" and " 2000 " give "2000", "1800.4" gives "1800"), so
// a thousands comma never becomes a field separator of a stored line. Empty
// when the text holds no number or none within kEnergyFieldMax.
inline constexpr int kEnergyFieldMax = 9999;
std::string EnergyFieldPlain(const std::string& typed);

// A meal ratio cell (breakfast, lunch, dinner, snacks): a whole percentage
// 0..100, an empty cell 0; nothing for any other text.
std::optional<int> MealRatioRead(const std::string& cell);

// A gram cell of the food composition plan: right-aligned in five places,
// empty for zero.
std::string GramCellText(int grams);

// The text that replaces the reference target of protein, fat, carbohydrate,
// fibre and salt ("%3.0fg", "%3.0fg↑", "%3.1fg↓"); none for other rows.
std::optional<std::string> TargetCellText(int nutrient, double value);

}  // namespace santei
