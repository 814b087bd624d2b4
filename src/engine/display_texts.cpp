#include "engine/display_texts.h"

#include "common/comma_text.h"
#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"
#include "engine/reference_code.h"

namespace santei {

std::string DisplayRowJoin(const std::array<std::string, kKindCount>& cells) {
    std::string out;
    for (int k = 0; k < kKindCount; ++k) {
        if (k) out += '|';
        out += TrimBlanks(cells[k]);
    }
    return out;
}

std::array<std::string, kKindCount> DisplayRowSplit(const std::string& text) {
    std::array<std::string, kKindCount> parts{};
    std::size_t start = 0;
    for (int k = 0; k < kKindCount; ++k) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            parts[k] = text.substr(start);
            break;
        }
        parts[k] = text.substr(start, bar - start);
        start = bar + 1;
    }
    return parts;
}

std::string PrescriptionLineBuild(const std::string& energy, const DisplayTexts& display,
                                  const BalanceTexts& balance) {
    std::string line = energy + ", ,";
    for (int i = 1; i < kDisplayTextCount; ++i) line += display[i] + ",";
    for (const auto& text : balance) line += text + ",";
    return line;
}

PrescriptionTexts PrescriptionLineParse(const std::string& line) {
    PrescriptionTexts texts;
    std::vector<std::string> fields = CommaTextSplit(line);
    if (static_cast<int>(fields.size()) < kPrescriptionMinFields) return texts;
    auto at = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    texts.energy = at(1);
    for (int i = 1; i < kDisplayTextCount; ++i) texts.display[i] = at(2 + i);
    for (int j = 0; j < kBalanceTextCount; ++j) texts.balance[j] = at(2 + kDisplayTextCount + j);
    return texts;
}

double TargetCellRead(int nutrient, const std::string& cell) {
    return NutRound(nutrient, 1, NumberRead(cell));
}

int WholeCellRead(const std::string& cell) { return IntReadClamped(cell); }

std::string EnergyFieldPlain(const std::string& typed) {
    if (!NumberFound(typed)) return {};
    const int kcal = IntReadClamped(typed);
    return kcal > 0 && kcal <= kEnergyFieldMax ? IntText(kcal) : std::string();
}

std::optional<int> MealRatioRead(const std::string& cell) {
    if (TrimBlanks(cell).empty()) return 0;
    if (!NumberFound(cell)) return std::nullopt;
    const int percent = IntReadClamped(cell);
    if (percent < 0 || percent > 100) return std::nullopt;
    return percent;
}

std::string GramCellText(int grams) { return NumFormat(5, 0, grams); }

std::optional<std::string> TargetCellText(int nutrient, double value) {
    switch (nutrient) {
    case kProtein: case kFat: case kCarbohydrate: return Format("%3.0fg", value);
    case kFibre: return Format("%3.0fg↑", value);
    case kSalt: return Format("%3.1fg↓", value);
    default: return std::nullopt;
    }
}

}  // namespace santei
