#pragma once
// The group calculation: the individual calculation and the food composition
// derivation once per row of a personnel composition table, then the means of
// every reference value, target and food group weighted by the persons of
// each row. The screen only feeds the rows as its grid holds them and shows
// the results; everything else is here.
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/group_summary.h"

namespace santei {

// One row of the group grid, its cells as texts (columns 0..6).
struct GroupRow {
    std::string no;        // 0 "No"
    std::string age;       // 1 whole years
    std::string sex;       // 2 one of "男,女,妊娠初期,妊娠中期,妊娠後期,授乳期"
    std::string activity;  // 3 one of "低い,普通,高い"
    std::string height;    // 4 cm; empty: the reference physique of the band
    std::string weight;    // 5 kg; empty: the reference physique of the band
    std::string count;     // 6 persons
};

// A row from the cells of a grid row or a group file line (missing cells empty).
GroupRow GroupRowFromCells(const std::vector<std::string>& cells);

// The person-weighted sums of the rows and their means.
class GroupAccumulator {
public:
    // Adds the results of one computed row for `count` persons.
    void Add(int count, const NutrientValues& targets, const KindTable& refVal,
             const std::array<std::int32_t, 13>& grams);
    long long TotalPersons() const { return total_; }
    // The means into the tables: EiyRefVal by NutRound over the persons,
    // sEiyH := the kind 5 means, ShgGram[1..12] by whole-number division.
    // No persons: nothing to average, so the result tables are emptied.
    void MeansWrite(EngineTables& tables) const;

private:
    // Wide sums: a count typed with a few zeros too many must not wrap them.
    KindTable sums_{};                     // [kind][nutrient]; energy in [5][0]
    std::array<long long, 13> grams_{};    // [1..12]
    long long total_ = 0;
};

struct GroupCalcResult {
    std::vector<std::string> lines;  // the result table, its header first
    long long totalPersons = 0;
    int rowsComputed = 0;
    std::vector<int> skipped;        // rows (0-based) of the used range left out
    GroupSummary summary;            // divided by the total persons
    std::string error;               // a table the readers refused: abandoned
};

// Shoyour_Grupu without the screen: computes the rows (title row excluded)
// with the method (SHenkanSw; pregnant and lactating rows always on the
// standard weight) and the options already in state.tables, and leaves the
// means in state.tables (sEiyH, EiyRefVal, EiyRefText, ShgGram) and the
// summary in state.tables.groupSummary. state.ShoyouM keeps the person
// fields of the last row.
GroupCalcResult GroupCalc(EngineState& state, const std::vector<GroupRow>& rows, int method);

// The summary of a group table (persons by sex or stage and activity, their
// average age, height and weight) as GroupCalc leaves it, worked out on a
// scratch copy: the state's results are not touched. A sheet printed
// without a new calculation takes its counts from the group's own table.
GroupSummary GroupSummaryCalc(const EngineState& state, const std::vector<GroupRow>& rows);

// The person a group's food balance is worked out for: the members' average
// age, and the sex most of them have (a tie, or a majority of pregnant and
// lactating women, counts as women; their additions belong to those members,
// not to the whole group). The same rows in any order give the same person.
PersonHeader GroupBalancePerson(const GroupSummary& summary, const std::string& name);

}  // namespace santei
