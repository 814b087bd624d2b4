// The group page's work without the screen, at a facility of 300 rows and a
// large group of 10,000: the table read back from the stored JinM text and
// calculated (rows, means, result table), and a group file checked and
// turned into rows as the group page loads it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/group_calc.h"
#include "engine/group_table.h"
#include "engine/santei_files.h"

namespace {

using namespace santei;

const std::string kTables = std::string(SANTEI_DATA_SOURCE) + "/btext";

void TablesLoad(EngineState& state) {
    SanteiFilesInit(state.files, kTables, SanteiSettings{});
    SanteiLoad(state.files, kSlotDri, &state.tables.EiyUnit);
    SanteiLoad(state.files, kSlotComposition);
    SanteiLoad(state.files, kSlotWeightedAverage);
    state.tables.HoseiVal = {1.0, 25, 60, 50, 0, 0};
}

// The grid as the group page holds it: the title row, then `count` rows.
GroupGridRows Grid(int count) {
    const char* sexes[] = {"男", "女", "妊娠初期", "妊娠中期", "妊娠後期", "授乳期"};
    const char* levels[] = {"低い", "普通", "高い"};
    GroupGridRows grid{{kGroupTitles.begin(), kGroupTitles.end()}};
    for (int i = 0; i < count; ++i) {
        const int sex = i % 13 == 0 ? 2 + (i / 13) % 4 : i % 2;
        const int age = sex >= 2 ? 20 + i % 20 : 1 + i % 90;
        const bool physique = i % 3 != 0;
        grid.push_back({std::to_string(i + 1), std::to_string(age), sexes[sex], levels[i % 3],
                        physique ? std::to_string(150 + i % 30) : "",
                        physique ? std::to_string(45 + i % 30) : "", std::to_string(1 + i % 7)});
    }
    return grid;
}

void BM_GroupPageCalculation(benchmark::State& bench) {
    EngineState state;
    TablesLoad(state);
    const std::string jinM = JinMFromGrid(Grid(static_cast<int>(bench.range(0))));
    for (auto _ : bench) {
        std::vector<GroupRow> rows;
        for (const auto& cells : JinMRows(jinM)) rows.push_back(GroupRowFromCells(cells));
        state.tables.SanteiMemo.clear();
        GroupCalcResult r = GroupCalc(state, rows, 2);
        benchmark::DoNotOptimize(r);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_GroupPageCalculation)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GroupFileRead(benchmark::State& bench) {
    const std::vector<std::string> lines = GroupFileLines(Grid(static_cast<int>(bench.range(0))));
    for (auto _ : bench) {
        GroupFileFault fault = GroupFileCheck(lines);
        std::vector<GroupRow> rows = GroupRowsOfLines(lines);
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_GroupFileRead)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
