#pragma once
// Optimal solutions of 4 x 4 positions by iterative-deepening A*: depth-first
// searches bounded by moves made + estimate, the bound raised to the smallest
// overshoot each round. The estimate is a heuristic that never overestimates;
// the game uses the additive pattern databases, the benchmark compares them with
// the plain sum of Manhattan distances.

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

#include "solver/PatternDatabase.h"
#include "solver/Position.h"

namespace tessaly::solver {

// Every tile's row and column distance from home, added up.
class ManhattanDistance {
public:
    struct Scores {
        int total = 0;
    };
    Scores Start(const CellsOfTiles& cells) const;
    Scores Moved(const Scores& before, const CellsOfTiles& cells, int tile, int from, int to) const;
};

struct SearchResult {
    std::optional<Solution> solution;  // nullopt: unsolvable, or the node budget ran out
    uint64_t nodes = 0;                // positions visited over all rounds
};

// Runs the search with the given heuristic (ManhattanDistance or AdditivePatternDatabases),
// giving up after the node budget or as soon as the stop flag is raised.
template <class Heuristic>
SearchResult SolveFourByFour(const Heuristic& heuristic, const Position& start,
                             uint64_t nodeBudget = std::numeric_limits<uint64_t>::max(),
                             const std::atomic<bool>* stop = nullptr);

extern template SearchResult SolveFourByFour(const ManhattanDistance&, const Position&, uint64_t,
                                             const std::atomic<bool>*);
extern template SearchResult SolveFourByFour(const AdditivePatternDatabases&, const Position&, uint64_t,
                                             const std::atomic<bool>*);

}  // namespace tessaly::solver
