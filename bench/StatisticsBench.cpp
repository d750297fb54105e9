// What the statistics screen costs to work out for a long history: reading
// every stored solve back, sorting them into their groups, one group's
// figures and its three graphs; and the export of every solve as CSV. The
// screen does the first four each time it shows, the last on "Export CSV".

#include <benchmark/benchmark.h>

#include <vector>

#include "core/SolveHistory.h"
#include "core/SolveStatistics.h"
#include "core/SolvesCsv.h"
#include "engine/MemoryPreferenceStore.h"
#include "ui/SolveCharts.h"

namespace {

// `count` solves over nine groups (three sizes of free play, the board of the day, five level sizes),
// each with forty moves, as a player of some years might have kept.
std::vector<tessaly::SolveRecord> History(int count) {
    std::vector<tessaly::SolveRecord> solves;
    for (int i = 0; i < count; ++i) {
        tessaly::SolveRecord solve;
        const int group = i % 9;
        solve.kind = group < 3 ? "free" : group == 3 ? "daily" : "level";
        solve.columns = solve.rows = 3 + group % 3;
        solve.level = group > 3 ? "1:" + std::to_string(i % 60) : "";
        solve.timeMs = 8000 + (i * 7919) % 30000;
        solve.tileSlides = 40 + i % 25;
        solve.lineMoves = 35;
        solve.finishedAtMs = 1798934400000LL + i * 60000LL;
        solve.startBoard = "3x3:1,2,3/4,5,6/7,0,8";
        for (int move = 0; move < 40; ++move) solve.moves.push_back({{2 - move % 2, 2}, move * 200LL});
        solves.push_back(solve);
    }
    return solves;
}

void BM_StatisticsOfOneGroup(benchmark::State& state) {
    const std::vector<tessaly::SolveRecord> solves = History(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const tessaly::SolveStatistics statistics(solves);
        const tessaly::SolveGroup group = statistics.Groups().front();
        const std::vector<tessaly::SolveRecord> members = statistics.SolvesOf(group);
        benchmark::DoNotOptimize(statistics.FiguresOf(group));
        benchmark::DoNotOptimize(tessaly::TimesChart(members));
        benchmark::DoNotOptimize(tessaly::HistogramChart(members));
        benchmark::DoNotOptimize(tessaly::MovesPerSecondChart(members));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StatisticsOfOneGroup)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading every stored solve back, as the screen does each time it shows.
void BM_ReadHistory(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    tessaly::SolveHistory history(store);
    for (const tessaly::SolveRecord& solve : History(static_cast<int>(state.range(0)))) history.Add(solve);
    for (auto _ : state) benchmark::DoNotOptimize(history.All());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadHistory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
    const std::vector<tessaly::SolveRecord> solves = History(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tessaly::SolvesToCsv(solves));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportCsv)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
