/*
 * Finds shortest 4 x 4 solutions by depth-first rounds over one board that is changed and restored
 * in place. SolveFourByFour turns away other sizes and unsolvable starts; Run then repeats Visit
 * with a growing bound. Visit leaves its results in shared fields: the path, the node count and
 * the smallest estimate that went over the bound. Scores are handed down the recursion as separate
 * values, so taking a move back needs no score undone.
 */
#include "solver/FourByFourSearch.h"

#include <cstdlib>

#include "solver/Neighbours.h"

namespace tessaly::solver {

namespace {

int CellDistance(int a, int b) { return std::abs(a / 4 - b / 4) + std::abs(a % 4 - b % 4); }

template <class Heuristic>
class Search {
public:
    using Scores = typename Heuristic::Scores;

    Search(const Heuristic& heuristic, const Position& start, uint64_t budget, const std::atomic<bool>* stop)
        : heuristic_(heuristic), grid_(4, 4), budget_(budget), stop_(stop) {
        for (int cell = 0; cell < kFourByFourCells; ++cell) {
            tileAt_[cell] = static_cast<uint8_t>(start.tiles[cell]);
            cellOf_[start.tiles[cell]] = static_cast<uint8_t>(cell);
        }
    }

    SearchResult Run() {
        SearchResult result;
        const Scores scores = heuristic_.Start(cellOf_);
        // The first bound is the heuristic's own estimate, below which no solution exists. If a
        // round at 40 cuts off estimates of 42 and 44, the next runs at 42, so no shorter solution
        // is passed over.
        for (int bound = scores.total;;) {
            nextBound_ = kNoBound;
            if (Visit(cellOf_[0], -1, 0, bound, scores)) {
                result.solution = path_;
                break;
            }
            // An untouched nextBound_ means that nothing was cut off, so a larger bound would find
            // nothing new.
            if (nextBound_ == kNoBound || GivenUp()) break;
            bound = nextBound_;
        }
        result.nodes = nodes_;
        return result;
    }

private:
    static constexpr int kNoBound = std::numeric_limits<int>::max();
    static constexpr uint64_t kStopCheckInterval = 4096;

    bool GivenUp() {
        if (nodes_ >= budget_) givenUp_ = true;
        // The shared flag is read when the node count is a multiple of 4096, zero included, so a
        // flag raised beforehand ends the search before its first node. Once givenUp_ is set it
        // stays set, and the whole recursion unwinds.
        if (stop_ != nullptr && nodes_ % kStopCheckInterval == 0 && stop_->load(std::memory_order_relaxed))
            givenUp_ = true;
        return givenUp_;
    }

    bool Visit(int gap, int previousGap, int made, int bound, const Scores& scores) {
        if (GivenUp()) return false;
        ++nodes_;
        const int estimate = made + scores.total;
        if (estimate > bound) {
            if (estimate < nextBound_) nextBound_ = estimate;
            return false;
        }
        // Tested after the bound, so a solution found here is no longer than the bound.
        if (scores.total == 0) return true;
        for (int cell : grid_.Of(gap)) {
            // Going straight back would undo the last move, which a shortest solution does not do.
            if (cell == previousGap) continue;
            const int tile = tileAt_[cell];
            tileAt_[gap] = static_cast<uint8_t>(tile);
            tileAt_[cell] = 0;
            cellOf_[tile] = static_cast<uint8_t>(gap);
            cellOf_[0] = static_cast<uint8_t>(cell);
            path_.push_back(cell);
            // The board and cellOf_ must already show the move, since a heuristic may look up the
            // new cells. On success the path is left as it is for Run to copy.
            if (Visit(cell, gap, made + 1, bound, heuristic_.Moved(scores, cellOf_, tile, cell, gap))) return true;
            path_.pop_back();
            tileAt_[cell] = static_cast<uint8_t>(tile);
            tileAt_[gap] = 0;
            cellOf_[tile] = static_cast<uint8_t>(cell);
            cellOf_[0] = static_cast<uint8_t>(gap);
        }
        return false;
    }

    const Heuristic& heuristic_;
    GridNeighbours grid_;
    uint64_t budget_;
    const std::atomic<bool>* stop_;
    bool givenUp_ = false;
    uint64_t nodes_ = 0;
    int nextBound_ = kNoBound;
    // tileAt_ and cellOf_ mirror each other, with the gap as tile 0; a change to one needs the
    // matching change to the other.
    std::array<uint8_t, kFourByFourCells> tileAt_{};
    CellsOfTiles cellOf_{};
    Solution path_;
};

}  // namespace

ManhattanDistance::Scores ManhattanDistance::Start(const CellsOfTiles& cells) const {
    Scores scores;
    // The gap is left out: one move from solved, counting it would give 2 instead of 1 and
    // overestimate.
    for (int tile = 1; tile < kFourByFourCells; ++tile) scores.total += CellDistance(cells[tile], tile - 1);
    return scores;
}

ManhattanDistance::Scores ManhattanDistance::Moved(const Scores& before, const CellsOfTiles&, int tile, int from,
                                                   int to) const {
    // Only the moved tile's share changes. Tile 1 going from cell 5 (distance 2) to cell 1
    // (distance 1) turns a total of 30 into 29.
    return {before.total - CellDistance(from, tile - 1) + CellDistance(to, tile - 1)};
}

template <class Heuristic>
SearchResult SolveFourByFour(const Heuristic& heuristic, const Position& start, uint64_t nodeBudget,
                             const std::atomic<bool>* stop) {
    if (start.columns != 4 || start.rows != 4 || !start.IsSolvable()) return {};
    return Search<Heuristic>(heuristic, start, nodeBudget, stop).Run();
}

template SearchResult SolveFourByFour(const ManhattanDistance&, const Position&, uint64_t, const std::atomic<bool>*);
template SearchResult SolveFourByFour(const AdditivePatternDatabases&, const Position&, uint64_t,
                                      const std::atomic<bool>*);

}  // namespace tessaly::solver
