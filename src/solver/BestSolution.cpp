/*
 * Picks the solver by board size: a table look-up for 3 x 3, the pattern search for 4 x 4 when
 * databases are given, the line-by-line solver otherwise.
 */
#include "solver/BestSolution.h"

#include "solver/FourByFourSearch.h"
#include "solver/LineByLineSolver.h"
#include "solver/ThreeByThreeTable.h"

namespace tessaly::solver {

std::optional<BestSolution> FindBestSolution(const Position& position, const AdditivePatternDatabases* fourByFour,
                                             const std::atomic<bool>* stop) {
    if (!position.IsSolvable()) return std::nullopt;
    if (position.columns == 3 && position.rows == 3) {
        // The solvability check above is what allows the dereference without a test.
        return BestSolution{*ThreeByThreeTable::Instance().Distance(position), true};
    }
    if (position.columns == 4 && position.rows == 4 && fourByFour != nullptr) {
        const SearchResult result = SolveFourByFour(*fourByFour, position, std::numeric_limits<uint64_t>::max(), stop);
        // The budget is the largest possible, so no solution here means the stop flag was raised.
        if (!result.solution) return std::nullopt;
        return BestSolution{static_cast<int>(result.solution->size()), true};
    }
    const std::optional<Solution> solution = SolveLineByLine(position);
    if (!solution) return std::nullopt;
    return BestSolution{static_cast<int>(solution->size()), false};
}

}  // namespace tessaly::solver
