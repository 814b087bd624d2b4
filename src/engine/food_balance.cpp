#include "engine/food_balance.h"

#include <algorithm>

#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"
#include "engine/requirement_record.h"

namespace santei {

namespace {

constexpr const char* kTilde = "～";

// Servings of the guide by energy (主食, 副菜, 主菜): 1400..1800, 2000..2200
// (the basic form, 2200 ± 200) and 2400..3000 kcal.
constexpr const char* kFirstColumns[kBalanceRowCount][4] = {
    {"1400", "4～5", "5～6", "3～4"}, {"1600", "4～5", "5～6", "3～4"},
    {"1800", "4～5", "5～6", "3～4"}, {"2000", "5～7", "5～6", "3～5"},
    {"2200", "5～7", "5～6", "3～5"}, {"2400", "6～8", "6～7", "4～6"},
    {"2600", "6～8", "6～7", "4～6"}, {"2800", "6～8", "6～7", "4～6"},
    {"3000", "6～8", "6～7", "4～6"},
};

constexpr StageAddition kAdditions[] = {
    {"妊娠初期,ｴﾈﾙｷﾞ-+50kcal", 50, {false, false, false, false, false}},
    {"妊娠中期,ｴﾈﾙｷﾞ-+250kcal,副菜+1,主菜+1,果物+1", 250, {false, true, true, false, true}},
    {"妊娠後期,ｴﾈﾙｷﾞ-+450kcal,主食+1,副菜+1,主菜+1,乳製品+1,果物+1", 450,
     {true, true, true, true, true}},
    {"授乳期　,ｴﾈﾙｷﾞ-+350kcal,主食+1,副菜+1,主菜+1,乳製品+1,果物+1", 350,
     {true, true, true, true, true}},
};

// Digits with at most one ".", blanks around allowed.
std::optional<double> PlainDecimal(const std::string& text) {
    const std::string t = TrimBlanks(text);
    int digits = 0, points = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return NumberRead(t);
}

}  // namespace

int BalanceEnergyRow(int energy) {
    int step;
    if (energy <= 1399) step = 1400;
    else if (energy <= 3000) step = (energy + 100) / 200 * 200;
    else step = 3000;
    return (step - 1400) / 200;
}

int BalanceRowEnergy(int row) { return 1400 + row * 200; }

BalanceTable BalanceTableFor(int age) {
    const bool young = age < 19;
    BalanceTable table;
    for (int r = 0; r < kBalanceRowCount; ++r) {
        for (int c = 0; c < 4; ++c) table[r][c] = kFirstColumns[r][c];
        const bool upper = r >= 5;
        if (young) {
            table[r][4] = upper ? "2～4" : "2～3";
            table[r][5] = upper ? "2～3" : "2";
        } else {
            table[r][4] = upper ? "2～3" : "2";
            table[r][5] = upper ? "2～3" : "2";
        }
    }
    return table;
}

int BalanceEnergyRead(const std::string& text) {
    const std::size_t comma = text.find(',');
    return IntReadClamped(comma == std::string::npos ? text : text.substr(0, comma));
}

const StageAddition* StageAdditionOf(int stage) {
    if (stage < kEarlyPregnancy || stage > kLactation) return nullptr;
    return &kAdditions[stage - kEarlyPregnancy];
}

std::vector<std::string> StageAdditionLines(int stage) {
    const StageAddition* addition = StageAdditionOf(stage);
    if (!addition) return {};
    return SplitBySubstring(addition->text, ",");
}

std::string ServingPlusOne(const std::string& cell) {
    const auto [low, high] = RangeRead(cell);
    if (cell.find(kTilde) != std::string::npos)
        return Format("%g～%g", double(low), double(high) + 1);
    return Format("%g", double(low) + 1);
}

void SannkaKasann(int stage, BalanceRow& cells) {
    const StageAddition* addition = StageAdditionOf(stage);
    if (!addition) return;
    cells[0] = IntText(IntReadClamped(cells[0]) + addition->energy);
    for (int g = 0; g < 5; ++g)
        if (addition->plusOne[g]) cells[g + 1] = ServingPlusOne(cells[g + 1]);
}

std::string SaltTarget(int stage, int age) {
    if (age >= 50) return "6";
    return stage == kMale ? "9" : "7.5";
}

std::string PotassiumTarget(int stage) {
    if (stage == kMale) return "3000";
    return stage >= kMidPregnancy && stage <= kLactation ? "3500" : "2900";
}

BalanceTarget BalanceRowTarget(const BalanceRow& row, int stage, int age) {
    BalanceRow cells = row;
    SannkaKasann(stage, cells);
    BalanceTarget target;
    std::copy(cells.begin(), cells.end(), target.begin());
    target[6] = SaltTarget(stage, age);
    target[7] = PotassiumTarget(stage);
    return target;
}

std::string BalanceTargetCommaText(const BalanceTarget& cells) {
    std::string text;
    for (const std::string& cell : cells) text += cell + ",";
    return text;
}

std::string BalanceTextJoin(const BalanceTarget& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ",";
        text += TrimBlanks(cells[i]);
    }
    return text;
}

BalanceTarget BalanceTextSplit(const std::string& text) {
    BalanceTarget cells;
    const std::vector<std::string> fields = SplitBySubstring(text, ",");
    for (std::size_t i = 0; i < cells.size() && i < fields.size(); ++i) cells[i] = fields[i];
    return cells;
}

bool BalanceRangeColumn(int col) { return col >= 1 && col <= 5; }

bool BalanceTypedCharAllowed(int col, char32_t ch) {
    if ((ch >= U'0' && ch <= U'9') || ch == U'.') return true;
    return ch == U'-' && BalanceRangeColumn(col);
}

std::string BalanceRangeTyped(const std::string& cell) {
    std::string out;
    for (char c : cell) {
        if (c == '-') out += kTilde;
        else out += c;
    }
    return out;
}

bool BalanceCellValid(int col, const std::string& cell) {
    const std::string text = TrimBlanks(BalanceRangeTyped(cell));
    if (text.empty()) return true;
    if (!BalanceRangeColumn(col)) return PlainDecimal(text).has_value();
    const std::vector<std::string> ends = SplitBySubstring(text, kTilde);
    if (ends.size() == 1) return PlainDecimal(text).has_value();
    if (ends.size() != 2) return false;
    const auto low = PlainDecimal(ends[0]), high = PlainDecimal(ends[1]);
    return low && high && *low <= *high;
}

std::optional<int> BalanceTargetInvalidCell(const BalanceTarget& cells) {
    for (int c = 0; c < kBalanceTargetCount; ++c)
        if (!BalanceCellValid(c, cells[c])) return c;
    return std::nullopt;
}

bool BalanceTargetComplete(const BalanceTarget& cells) {
    return std::none_of(cells.begin(), cells.end(),
                        [](const std::string& cell) { return TrimBlanks(cell).empty(); });
}

bool BalanceMaleTab(int stage) { return stage == kMale; }

std::optional<BalanceChoice> BalanceChartChoice(int stage, int age, int activity) {
    if (age < 6) return std::nullopt;
    if (age > 69) age = 70;
    const bool low = activity != 1 && activity != 2;
    BalanceChoice c;
    c.maleTab = BalanceMaleTab(stage);
    auto set = [&c](int button, int arrow, int band) {
        c.ageButton = button;
        c.arrow = arrow;
        c.band = band;
    };
    if (c.maleTab) {
        if (age <= 9) set(1, 1, 1);
        else if (age <= 11) set(3, 4, 2);
        else if (age <= 69) low ? set(4, 5, 2) : set(4, 6, 3);
        else low ? set(2, 2, 1) : set(2, 3, 2);
    } else {
        if (age <= 11) set(5, 7, 1);
        else if (age <= 69) low ? set(7, 9, 1) : set(7, 10, 2);
        else set(6, 8, 1);
    }
    return c;
}

std::string SentakuMsj1Text(int mode, int row) {
    const std::string energy = Format("(%dkcal)", BalanceRowEnergy(row));
    std::string first, second;
    if (mode == kBalanceByPerson) {
        first = Format("貴方の性別・年齢・活動強度で%sの行を選択しています。", energy);
        second = "貴方の体格（身長や体重）は、考慮していません。";
    } else {
        first = Format("貴方の目標エネルギ－で%sの行を選択しています。", energy);
        second = "性別・年齢・活動強度+目標エネルギ－";
    }
    return "\n" + first + "\n" + second + "\n\n目標とするエネルギ－量の行を選択して下さい。";
}

int BalanceDishTab(int row) { return std::clamp(row - 1, 0, 6); }

}  // namespace santei
