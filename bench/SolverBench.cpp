// The best-solution search: the 4 x 4 pattern-database search on Korf's 100
// random positions, against a plain Manhattan-distance search on the easier
// ones (Manhattan distance alone needs billions of nodes on the hardest), and
// the line-by-line par on the largest board.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

#include "solver/FourByFourSearch.h"
#include "solver/LineByLineSolver.h"
#include "solver/PatternDatabase.h"
#include "support/KorfPositions.h"

namespace {

using tessaly::solver::AdditivePatternDatabases;
using tessaly::solver::ManhattanDistance;
using tessaly::solver::Position;

// The comparison set: every Korf position whose optimal solution has at most this many moves.
constexpr int kEasyMoves = 46;

// Read on the first call and kept for the rest of the run. The benchmarks call this while
// preparing the arguments of SolveAll, so reading the file stays out of the measured loop.
const std::vector<tessaly::testing::KorfPosition>& Korf() {
    static const auto positions =
        tessaly::testing::ReadKorfPositions(std::string(TESSALY_BENCH_SOURCE) + "/tests/data/korf100.txt");
    return positions;
}

// Builds a fresh list on each call, keeping the file's order; a position of exactly 46 moves is
// still in.
std::vector<tessaly::testing::KorfPosition> EasyKorf() {
    std::vector<tessaly::testing::KorfPosition> easy;
    for (const auto& entry : Korf()) {
        if (entry.optimalMoves <= kEasyMoves) easy.push_back(entry);
    }
    return easy;
}

const AdditivePatternDatabases& Databases() {
    // If the file can't be read the initializer throws, which leaves the static unset, so a later
    // call tries again.
    static const AdditivePatternDatabases databases = [] {
        std::ifstream in(std::string(TESSALY_BENCH_RESOURCES) + "/Solver/fifteen.pdb", std::ios::binary);
        auto read = AdditivePatternDatabases::Read(in);
        if (!read) throw std::runtime_error("pattern databases missing: build the resources first");
        return std::move(*read);
    }();
    return databases;
}

// Solves the whole set once per iteration and checks each answer's length against the known
// optimum, so a heuristic that overestimates and returns longer solutions fails instead of looking
// fast.
template <class Heuristic>
void SolveAll(benchmark::State& state, const Heuristic& heuristic,
              const std::vector<tessaly::testing::KorfPosition>& set) {
    uint64_t nodes = 0;
    int64_t solved = 0;
    std::vector<uint64_t> nodesEach;
    std::vector<double> secondsEach;
    for (auto _ : state) {
        for (const auto& entry : set) {
            // Each search is timed on its own as well, because the benchmark's own clock gives
            // only the total for the set, not a median or a maximum.
            const auto started = std::chrono::steady_clock::now();
            const auto result = tessaly::solver::SolveFourByFour(heuristic, entry.position);
            secondsEach.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            if (!result.solution || static_cast<int>(result.solution->size()) != entry.optimalMoves) {
                // Leaving here also skips the counters below, which need at least one solved
                // position.
                state.SkipWithError("a solution of the wrong length");
                return;
            }
            nodes += result.nodes;
            nodesEach.push_back(result.nodes);
            ++solved;
        }
    }
    state.SetItemsProcessed(solved);
    state.counters["positions"] = static_cast<double>(set.size());
    state.counters["nodes_per_position"] = static_cast<double>(nodes) / static_cast<double>(solved);
    // Nodes and times are sorted separately, so the two medians may belong to different positions.
    std::sort(nodesEach.begin(), nodesEach.end());
    std::sort(secondsEach.begin(), secondsEach.end());
    // With an even count this is the upper of the two middle values: index 50 of 100.
    state.counters["median_nodes"] = static_cast<double>(nodesEach[nodesEach.size() / 2]);
    state.counters["max_nodes"] = static_cast<double>(nodesEach.back());
    state.counters["median_ms"] = secondsEach[secondsEach.size() / 2] * 1000.0;
    state.counters["max_ms"] = secondsEach.back() * 1000.0;
    // The inverted rate is seconds per position: 100 solved in 20 s is a rate of 5, shown as 0.2
    // s.
    state.counters["time_per_position"] =
        benchmark::Counter(static_cast<double>(solved), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Korf100_PatternDatabases(benchmark::State& state) { SolveAll(state, Databases(), Korf()); }
// One iteration is a pass over the full set, so the reported time is for all positions together.
BENCHMARK(BM_Korf100_PatternDatabases)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_EasyKorf_PatternDatabases(benchmark::State& state) { SolveAll(state, Databases(), EasyKorf()); }
BENCHMARK(BM_EasyKorf_PatternDatabases)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EasyKorf_Manhattan(benchmark::State& state) { SolveAll(state, ManhattanDistance(), EasyKorf()); }
BENCHMARK(BM_EasyKorf_Manhattan)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LineByLinePar14x14(benchmark::State& state) {
    // The fixed seed gives the same board on each run, which keeps timings comparable.
    std::mt19937 random(14);
    Position position = Position::Solved(14, 14);
    std::shuffle(position.tiles.begin(), position.tiles.end(), random);
    // Exchanging two tiles while the gap (0) stays put flips the parity, which makes an unsolvable
    // board solvable. The choice avoids the gap: with it at index 0, tiles 2 and 1 swap; at index
    // 1, tiles 0 and 3; elsewhere, 0 and 1.
    if (!position.IsSolvable())
        std::swap(position.tiles[0] == 0 ? position.tiles[2] : position.tiles[0],
                  position.tiles[1] == 0 ? position.tiles[3] : position.tiles[1]);
    size_t moves = 0;
    for (auto _ : state) {
        auto solution = tessaly::solver::SolveLineByLine(position);
        moves = solution ? solution->size() : 0;
        benchmark::DoNotOptimize(solution);
    }
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_LineByLinePar14x14)->Unit(benchmark::kMillisecond);

}  // namespace
