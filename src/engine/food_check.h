#pragma once
// The rules of the food composition check: the twelve-group plan split into
// fourteen rows (miso apart from soy products, confectionery apart from
// sugar) and merged back, what each row supplies by the weighted-average
// table, the sums, the PFC balance, the grain and fat energy ratios and the
// animal protein ratio, the share of one nutrient per row, the recommended
// values by age, the targets the caller hands over, the slider and nudge
// steps, and the targets rewritten from the trial totals. The screen only
// moves these values between its controls.
#include <array>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/weighted_average.h"

namespace santei {

constexpr int kCheckRowCount = 14;       // rows 1..14 of the check
constexpr int kCheckSumRow = 15;         // the "計" row
constexpr int kCheckNutrients = 11;      // supply columns 0..10
constexpr int kCheckShareCol = 11;       // the share column
constexpr int kCheckChoiceCount = 8;     // nutrients the share can follow (columns 0..7)
constexpr int kCheckGrainRow = 10;
constexpr int kCheckSliderMax = 600;
constexpr int kCheckSliderStep = 10;

// One row of the check.
struct CheckRowInfo {
    const char* caption;
    int tableLine;   // line of the weighted-average table
    int sliderStep;
    int nudgeStep;
};
// [1..14]; [0] is the title column.
extern const std::array<CheckRowInfo, kCheckRowCount + 1> kCheckRows;
// Titles of the supply columns 0..10 and of the share choice 0..7.
extern const std::array<const char*, kCheckNutrients> kCheckNutrientTitles;
extern const std::array<const char*, kCheckChoiceCount> kCheckChoiceItems;

using TwelveGrams = std::array<int, kFoodGroupCount + 1>;     // [1..12]
// The plan's gram cells as the display frame holds them, [1..12].
using PlanCells = std::array<std::string, kFoodGroupCount + 1>;
using CheckGrams = std::array<double, kCheckRowCount + 1>;    // [1..14]
using SupplyRow = std::array<double, kCheckNutrients>;

// The twelve groups as fourteen rows: beans give miso (10 above 10 g, else
// half) and soy products, sugar gives sugar (5 above 5 g, else half) and
// confectionery; the other groups keep their grams.
CheckGrams CheckSplit(const TwelveGrams& twelve);
// The fourteen rows back as twelve groups (beans = miso + soy products,
// sugar = sugar + confectionery).
std::array<double, kFoodGroupCount + 1> CheckMerge(const CheckGrams& fourteen);

// The weighted-average table of slot 4 as the check reads it (loaded first
// when the slot holds no lines yet). An over-long line refuses the table
// with a message naming the file and the line.
WeightedAverageResult CheckTableRead(EngineState& state);

// A gram cell of the check ("%6d") and of the plan written back ("%6.0f").
std::string CheckGramText(double grams);
std::string PlanGramText(double grams);
// The twelve plan cells read as whole numbers (each cell rounded).
TwelveGrams PlanGramsRead(const PlanCells& cells);

// A supply cell: "%6.0f" for energy, calcium, vitamin A and C, "%6.2f" for
// B1 and B2, "%6.1f" else; empty for zero.
std::string SupplyCellText(int col, double value);

// Everything the check shows, from the grams and the table.
struct CheckFigures {
    std::array<SupplyRow, kCheckRowCount + 1> supply{};  // [1..14], as shown
    SupplyRow sums{};       // of the shown cells
    double gramSum = 0;
    std::array<double, 3> pfc{};  // P, F, C % of energy; 0 below 1 kcal
    double grainRatio = 0, fatRatio = 0;  // % of energy; 0 below 1 kcal
    double animalRatio = 0;  // % of protein from fish, meat, eggs and milk
    bool animalDefined = false;  // false: no protein at all
    // Share of each row in the chosen nutrient, [1..14]; [15] their sum.
    std::array<double, kCheckSumRow + 1> share{};
    bool shareDefined = false;  // false: the chosen column sums to 0
};
CheckFigures CheckCalc(const CheckGrams& grams, const WeightedAverageTable& table, int shareCol);

// Row 2 of the balance grid: P, F, C ("%4.1f%%"), grain and fat energy
// ratio and animal protein ratio ("%8.1f%%"; empty when undefined).
std::array<std::string, 6> CheckBalanceTexts(const CheckFigures& figures);
// The share cell ("%6.1f"; empty when undefined).
std::string ShareCellText(const CheckFigures& figures, int row);
// The title of the share column for choice 0..7.
std::string ShareTitle(int choice);

// Row 1 of the balance grid: the recommended values. Under 19 years (a
// group counts as 0) the child values; the grain and fat energy ratios come
// from the correction values (HoseiVal [3] and [1]).
std::array<std::string, 6> CheckRecommended(int age, const std::array<double, 6>& hosei);

// The four balance texts of the display frame from row 2 of the balance
// grid, trimmed: "P:F:C", grain, fat and animal protein ratio.
BalanceTexts CheckBalanceFields(const std::array<std::string, 6>& balanceRow);
// The same as one result text: "P:F:C,grain,fat,animal".
std::string CheckResultText(const std::array<std::string, 6>& balanceRow);

// The target text the caller hands over: sEiyH at energy, protein, fat,
// carbohydrate, calcium, iron, salt, vitamins A, B1, B2, C, each "%g,".
extern const std::array<int, kCheckNutrients> kCheckTargetNutrients;
std::string CheckTargetText(const NutrientValues& sEiyH);
struct CheckTargets {
    // As the target row shows them, in the units of the supply columns: the
    // salt target as its sodium equivalent in mg.
    std::array<std::string, kCheckNutrients> cells{};
    std::array<float, kCheckNutrients> values{};  // as given: salt in grams
};
CheckTargets CheckTargetsRead(const std::string& text);

// The values of the fulfilment chart from the sums: rounded, with the
// sodium column as its salt equivalent in grams, since its target is salt.
std::vector<double> FulfilValues(const SupplyRow& sums);
std::vector<double> FulfilTargets(const CheckTargets& targets);
// The axis titles: the supply column titles, salt named for what it compares.
std::string FulfilLabels();

// On OK: the energy to hundreds, protein, fat and carbohydrate to tens
// (each sum rounded first, then cut toward zero).
void CheckTargetsApply(NutrientValues& sEiyH, const SupplyRow& sums);

// The slider. Step 5 for sugar, confectionery and fats, else 10.
int CheckRowStep(int row);
// Grams the slider position gives for the row: cut down to the step, never below 0.
int CheckGramsFromSlider(int row, int position);
// The position that shows the grams (within 0..600).
int CheckSliderPosition(double grams);

// The nudge buttons 0..3 (energy, protein, fat, carbohydrate): the rows a
// button changes and the nutrient it shows.
struct NudgeSet {
    int choice;              // share choice shown while the pointer is over it
    std::vector<int> rows;   // rows 1..14 it changes
};
const NudgeSet& CheckNudgeSet(int tag);
// Adds (up) or takes (down) one nudge step of each row of the set, as whole
// grams that stop at 0. Returns the rows changed.
std::vector<int> CheckNudge(CheckGrams& grams, int tag, bool up);

}  // namespace santei
