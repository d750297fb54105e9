/*
 * Picks the solver by board size and gives all of them one interface that runs in slices. Only a 4
 * x 4 board with databases leaves work for Advance; otherwise the constructor has already settled
 * the answer, and an empty one means that no solution was found.
 */
#include "solver/BestSolution.h"

#include "solver/LineByLineSolver.h"
#include "solver/ThreeByThreeTable.h"

namespace tessaly::solver {

BestSolutionSearch::BestSolutionSearch(const Position& position, const AdditivePatternDatabases* fourByFour) {
    if (!position.IsSolvable()) return;
    if (position.columns == 3 && position.rows == 3) {
        Solution path = ThreeByThreeTable::Instance().Solve(position).value_or(Solution{});
        // The size is read before the path is moved from, because braced initialisers are
        // evaluated left to right.
        answer_ = BestSolution{static_cast<int>(path.size()), true, std::move(path)};
    } else if (position.columns == 4 && position.rows == 4 && fourByFour != nullptr) {
        fourByFour_.emplace(*fourByFour, position);
    } else if (const std::optional<Solution> solution = SolveLineByLine(position)) {
        answer_ = BestSolution{static_cast<int>(solution->size()), false, *solution};
    }
}

bool BestSolutionSearch::Advance(uint64_t nodes) {
    // Also guards the dereference below: without a 4 x 4 search, Finished is true.
    if (Finished()) return true;
    if (fourByFour_->Advance(nodes) && fourByFour_->Result().solution) {
        const Solution& path = *fourByFour_->Result().solution;
        answer_ = BestSolution{static_cast<int>(path.size()), true, path};
    }
    return Finished();
}

bool BestSolutionSearch::Finished() const { return !fourByFour_ || fourByFour_->Finished(); }

std::optional<BestSolution> FindBestSolution(const Position& position, const AdditivePatternDatabases* fourByFour,
                                             const std::atomic<bool>* stop) {
    // The stop flag is looked at between slices of this many positions.
    constexpr uint64_t kSlice = 4096;
    BestSolutionSearch search(position, fourByFour);
    // Advancing before the flag is read means a board answered by the constructor returns its
    // answer even when the flag is already raised.
    while (!search.Advance(kSlice)) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return std::nullopt;
    }
    return search.Answer();
}

}  // namespace tessaly::solver
