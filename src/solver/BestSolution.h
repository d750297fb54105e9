#pragma once
// The shortest solution the game can promise for a start position: optimal on
// 3 x 3 (the exact table) and 4 x 4 (pattern-database search), the line-by-line
// solver's length ("par") on any other board.

#include <atomic>
#include <memory>
#include <optional>

#include "solver/PatternDatabase.h"
#include "solver/Position.h"

namespace tessaly::solver {

struct BestSolution {
    int moves = 0;
    bool optimal = false;  // false: a par, a length some solution reaches
    bool operator==(const BestSolution&) const = default;
};

// fourByFour may be null: 4 x 4 boards then get a par too.
// nullopt when the position is unsolvable or the stop flag was raised.
std::optional<BestSolution> FindBestSolution(const Position& position, const AdditivePatternDatabases* fourByFour,
                                             const std::atomic<bool>* stop = nullptr);

}  // namespace tessaly::solver
