#include "engine/food_check.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"

namespace santei {
namespace {

constexpr int kSugarRow = 12;  // sugar, confectionery and fats move in fives
constexpr int kBeansGroup = 5, kSugarGroup12 = 11;
constexpr int kMisoAbove = 10, kSugarAbove = 5;
constexpr int kSodiumCol = 6;
// Salt equivalent of sodium: g of salt per mg of sodium.
constexpr double kSaltPerSodiumMg = 2.54 / 1000;

// Column formats of the supply grid.
const char* SupplyFormat(int col) {
    switch (col) {
    case 0: case 4: case 7: case 10: return "%6.0f";
    case 8: case 9: return "%6.2f";
    default: return "%6.1f";
    }
}

// A split part: `fixed` above the limit, else half (cut toward zero).
int SplitFirst(int grams, int limit, int fixed) { return grams > limit ? fixed : grams / 2; }

}  // namespace

const std::array<CheckRowInfo, kCheckRowCount + 1> kCheckRows{{
    {" ", 0, 0, 0},
    {"魚介類", 1, 10, 5},
    {"肉類", 2, 10, 5},
    {"卵類", 3, 10, 2},
    {"乳.乳製品", 4, 10, 20},
    {"みそ.類", 13, 10, 5},
    {"大豆製品", 5, 10, 10},
    {"有色野菜", 6, 10, 10},
    {"淡色野菜", 7, 10, 10},
    {"果実", 8, 10, 10},
    {"穀類", 9, 10, 10},
    {"いも類", 10, 10, 2},
    {"砂糖類", 11, 5, 2},
    {"菓子類", 14, 5, 2},
    {"油脂類", 12, 5, 10},
}};

const std::array<const char*, kCheckNutrients> kCheckNutrientTitles{
    "ｴﾈﾙｷﾞ-", "たんぱく質", "脂質", "炭水化物", "CA", "FE", "NA", "V.A", "V.B1", "V.B2", "V.C"};

const std::array<const char*, kCheckChoiceCount> kCheckChoiceItems{
    "エネルギ－", "たんぱく質", "脂質", "炭水化物", "ＣＡ", "ＦＥ", "ＮＡ", "ＶＡ"};

const std::array<int, kCheckNutrients> kCheckTargetNutrients{
    kEnergy, kProtein, kFat, kCarbohydrate, kCalcium, kIron, kSalt, kVitaminA, kVitaminB1,
    kVitaminB2, kVitaminC};

CheckGrams CheckSplit(const TwelveGrams& twelve) {
    CheckGrams rows{};
    int row = 1;
    for (int g = 1; g <= kFoodGroupCount; ++g) {
        const int grams = twelve[g];
        if (g == kBeansGroup) {
            const int miso = SplitFirst(grams, kMisoAbove, kMisoAbove);
            rows[row++] = miso;
            rows[row++] = grams - miso;
        } else if (g == kSugarGroup12) {
            const int sugar = SplitFirst(grams, kSugarAbove, kSugarAbove);
            rows[row++] = sugar;
            rows[row++] = grams - sugar;
        } else {
            rows[row++] = grams;
        }
    }
    return rows;
}

std::array<double, kFoodGroupCount + 1> CheckMerge(const CheckGrams& fourteen) {
    std::array<double, kFoodGroupCount + 1> twelve{};
    int row = 1;
    for (int g = 1; g <= kFoodGroupCount; ++g) {
        if (g == kBeansGroup || g == kSugarGroup12) {
            twelve[g] = fourteen[row] + fourteen[row + 1];
            row += 2;
        } else {
            twelve[g] = fourteen[row++];
        }
    }
    return twelve;
}

WeightedAverageResult CheckTableRead(EngineState& state) {
    if (state.files.Slot(kSlotWeightedAverage).lines.empty())
        SanteiLoad(state.files, kSlotWeightedAverage);
    const TsanteiH& slot = state.files.Slot(kSlotWeightedAverage);
    return WeightedAverageRead(slot.lines, slot.fileName);
}

std::string CheckGramText(double grams) {
    return Format("%6d", static_cast<long long>(RoundHalfEven(grams)));
}

std::string PlanGramText(double grams) { return Format("%6.0f", grams); }

TwelveGrams PlanGramsRead(const PlanCells& cells) {
    TwelveGrams grams{};
    for (int g = 1; g <= kFoodGroupCount; ++g) grams[g] = IntReadClamped(cells[g]);
    return grams;
}

std::string SupplyCellText(int col, double value) {
    const std::string text = Format(SupplyFormat(col), value);
    // A value that shows as zero shows as nothing.
    return NumberRead(text) == 0 ? std::string() : text;
}

CheckFigures CheckCalc(const CheckGrams& grams, const WeightedAverageTable& table, int shareCol) {
    CheckFigures f;
    for (int r = 1; r <= kCheckRowCount; ++r) {
        const auto& per100 = table.rows[kCheckRows[r].tableLine].values;
        f.gramSum += grams[r];
        for (int n = 0; n < kCheckNutrients; ++n) {
            // The sums add what the cells show, as the user reads them.
            const double shown = NumberRead(SupplyCellText(n, grams[r] * per100[n + 1] / 100));
            f.supply[r][n] = shown;
            f.sums[n] += shown;
        }
    }
    const double energy = f.sums[0], protein = f.sums[1], fat = f.sums[2];
    if (energy >= 1) {
        f.pfc[0] = protein * 4 / energy * 100;
        f.pfc[1] = fat * 9 / energy * 100;
        f.pfc[2] = 100 - (f.pfc[0] + f.pfc[1]);
        f.grainRatio = f.supply[kCheckGrainRow][0] / energy * 100;
        f.fatRatio = f.pfc[1];
    }
    if (protein > 0) {
        double animal = 0;
        for (int r = 1; r <= 4; ++r) animal += f.supply[r][1];  // fish, meat, eggs, milk
        f.animalRatio = animal / protein * 100;
        f.animalDefined = true;
    }
    if (shareCol >= 0 && shareCol < kCheckNutrients && f.sums[shareCol] != 0) {
        f.shareDefined = true;
        for (int r = 1; r <= kCheckRowCount; ++r) {
            f.share[r] = f.supply[r][shareCol] / f.sums[shareCol] * 100;
            f.share[kCheckSumRow] += f.share[r];
        }
    }
    return f;
}

std::array<std::string, 6> CheckBalanceTexts(const CheckFigures& f) {
    return {Format("%4.1f%%", f.pfc[0]), Format("%4.1f%%", f.pfc[1]), Format("%4.1f%%", f.pfc[2]),
            Format("%8.1f%%", f.grainRatio), Format("%8.1f%%", f.fatRatio),
            f.animalDefined ? Format("%8.1f%%", f.animalRatio) : std::string()};
}

std::string ShareCellText(const CheckFigures& f, int row) {
    if (!f.shareDefined || row < 1 || row > kCheckSumRow) return "";
    return Format("%6.1f", f.share[row]);
}

std::string ShareTitle(int choice) {
    const int c = std::clamp(choice, 0, kCheckChoiceCount - 1);
    return Format(" [%s] ％", kCheckChoiceItems[c]);
}

std::array<std::string, 6> CheckRecommended(int age, const std::array<double, 6>& hosei) {
    std::array<std::string, 6> row{"15％", "20～25％", "60～65％", Format("%4.1f%%", hosei[3]),
                                   Format("%4.1f%%", hosei[1]), Format("%s%%", "40~45")};
    if (age < 19) {
        row[0] = Format("%s%%", "15");
        row[1] = Format("%s%%", "25~30");
        row[2] = Format("%s%%", "55~60");
        row[5] = Format("%s%%", "45~50");
    }
    return row;
}

BalanceTexts CheckBalanceFields(const std::array<std::string, 6>& b) {
    return {TrimBlanks(b[0]) + ":" + TrimBlanks(b[1]) + ":" + TrimBlanks(b[2]), TrimBlanks(b[3]),
            TrimBlanks(b[4]), TrimBlanks(b[5])};
}

std::string CheckResultText(const std::array<std::string, 6>& b) {
    const BalanceTexts fields = CheckBalanceFields(b);
    return fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3];
}

std::string CheckTargetText(const NutrientValues& sEiyH) {
    std::string text;
    for (int n : kCheckTargetNutrients) text += Format("%g", sEiyH[n]) + ",";
    return text;
}

CheckTargets CheckTargetsRead(const std::string& text) {
    CheckTargets targets;
    const std::vector<std::string> fields = CsvLineSplit(text);
    for (int i = 0; i < kCheckNutrients; ++i) {
        const std::string raw = i < static_cast<int>(fields.size()) ? TrimBlanks(fields[i]) : "";
        const double value = NumberRead(raw);
        targets.values[i] = static_cast<float>(value);
        switch (i) {
        case 1: case 2: case 3: case 5: targets.cells[i] = Format("%6.1f", value); break;
        // The target is salt in grams; the column above it is sodium in mg.
        case kSodiumCol: targets.cells[i] = Format("%6.0f", value / kSaltPerSodiumMg); break;
        case 8: case 9: targets.cells[i] = Format("%6.2f", value); break;
        default: targets.cells[i] = raw; break;
        }
    }
    return targets;
}

std::vector<double> FulfilValues(const SupplyRow& sums) {
    std::vector<double> values;
    for (int n = 0; n < kCheckNutrients; ++n) {
        const double v = n == kSodiumCol ? sums[n] * kSaltPerSodiumMg : sums[n];
        // Salt stays in tenths; the rest in whole units.
        values.push_back(n == kSodiumCol ? RoundHalfEven(v * 10) / 10 : RoundHalfEven(v));
    }
    return values;
}

std::vector<double> FulfilTargets(const CheckTargets& targets) {
    return std::vector<double>(targets.values.begin(), targets.values.end());
}

std::string FulfilLabels() {
    std::string labels;
    for (int n = 0; n < kCheckNutrients; ++n) {
        if (n) labels += ",";
        labels += n == kSodiumCol ? "食塩" : kCheckNutrientTitles[n];
    }
    return labels;
}

void CheckTargetsApply(NutrientValues& sEiyH, const SupplyRow& sums) {
    auto whole = [](double v) { return static_cast<long long>(RoundHalfEven(v)); };
    sEiyH[kEnergy] = static_cast<double>(whole(sums[0]) / 100 * 100);
    sEiyH[kProtein] = static_cast<double>(whole(sums[1]) / 10 * 10);
    sEiyH[kFat] = static_cast<double>(whole(sums[2]) / 10 * 10);
    sEiyH[kCarbohydrate] = static_cast<double>(whole(sums[3]) / 10 * 10);
}

int CheckRowStep(int row) {
    return row >= kSugarRow && row <= kCheckRowCount ? 5 : kCheckSliderStep;
}

int CheckGramsFromSlider(int row, int position) {
    const int step = CheckRowStep(row);
    return std::max(0, position / step * step);
}

int CheckSliderPosition(double grams) {
    return static_cast<int>(std::clamp(RoundHalfEven(grams), 0.0, double(kCheckSliderMax)));
}

const NudgeSet& CheckNudgeSet(int tag) {
    static const std::array<NudgeSet, 4> sets{{
        {0, {9, 10, 11, 13, 14}},  // energy: fruit, grains, potatoes, confectionery, fats
        {1, {1, 2, 4}},            // protein: fish, meat, milk
        {2, {1, 2, 5, 6, 14}},     // fat: fish, meat, miso, soy products, fats
        {3, {4, 9, 10, 11, 13}},   // carbohydrate: milk, fruit, grains, potatoes, confectionery
    }};
    if (tag < 0 || tag > 3) throw std::out_of_range("nudge button " + std::to_string(tag));
    return sets[static_cast<std::size_t>(tag)];
}

std::vector<int> CheckNudge(CheckGrams& grams, int tag, bool up) {
    std::vector<int> changed;
    for (int row : CheckNudgeSet(tag).rows) {
        const int step = kCheckRows[row].nudgeStep;
        const double next = std::max(0.0, RoundHalfEven(grams[row] + (up ? step : -step)));
        if (next == grams[row]) continue;
        grams[row] = next;
        changed.push_back(row);
    }
    return changed;
}

}  // namespace santei
