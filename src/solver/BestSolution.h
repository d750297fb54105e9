#pragma once
// The shortest solution the game can promise for a start position: optimal on
// 3 x 3 (the exact table) and 4 x 4 (pattern-database search), the line-by-line
// solver's length ("par") on any other board.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "solver/FourByFourSearch.h"
#include "solver/PatternDatabase.h"
#include "solver/Position.h"

namespace tessaly::solver {

struct BestSolution {
    int moves = 0;
    bool optimal = false;  // false: a par, a length some solution reaches
    Solution path;         // one solution of that length, to play out
    // The same best: as long and as sure (a position may have several optimal solutions).
    bool operator==(const BestSolution& other) const { return moves == other.moves && optimal == other.optimal; }
};

// The search for one position's best solution, run in slices: only the 4 x 4
// search takes long, so the other sizes are answered when it is made.
class BestSolutionSearch {
public:
    // fourByFour may be null: 4 x 4 boards then get a par too. It must outlive the search.
    BestSolutionSearch(const Position& position, const AdditivePatternDatabases* fourByFour);

    // Visits up to `nodes` more positions of the 4 x 4 search; true once the answer is known.
    bool Advance(uint64_t nodes);
    bool Finished() const;
    // nullopt when the position is unsolvable (or the search has not finished).
    const std::optional<BestSolution>& Answer() const { return answer_; }

private:
    std::optional<FourByFourSearch<AdditivePatternDatabases>> fourByFour_;
    std::optional<BestSolution> answer_;
};

// The whole search at once. nullopt when the position is unsolvable or the stop flag was raised.
std::optional<BestSolution> FindBestSolution(const Position& position, const AdditivePatternDatabases* fourByFour,
                                             const std::atomic<bool>* stop = nullptr);

}  // namespace tessaly::solver
