#include "solver/FourByFourSearch.h"

#include <algorithm>
#include <cstdlib>

namespace tessaly::solver {

namespace {

constexpr int kNoBound = std::numeric_limits<int>::max();

int CellDistance(int a, int b) { return std::abs(a / 4 - b / 4) + std::abs(a % 4 - b % 4); }

}  // namespace

template <class Heuristic>
FourByFourSearch<Heuristic>::FourByFourSearch(const Heuristic& heuristic, const Position& start)
    : heuristic_(heuristic), grid_(4, 4) {
    if (start.columns != 4 || start.rows != 4 || !start.IsSolvable()) {
        finished_ = true;
        return;
    }
    for (int cell = 0; cell < kFourByFourCells; ++cell) {
        tileAt_[cell] = static_cast<uint8_t>(start.tiles[cell]);
        cellOf_[start.tiles[cell]] = static_cast<uint8_t>(cell);
    }
    startScores_ = heuristic_.Start(cellOf_);
    bound_ = startScores_.total;
    StartRound();
}

// Each round begins at the start position, which counts as a visit of its own.
template <class Heuristic>
void FourByFourSearch<Heuristic>::StartRound() {
    ++result_.nodes;
    if (startScores_.total == 0) {
        result_.solution = Solution{};
        finished_ = true;
        return;
    }
    nextBound_ = kNoBound;
    path_.clear();
    path_.push_back(Frame{});
    path_.back().gap = cellOf_[0];
    Expand(path_.back());
}

// Scores every move out of the frame's position but the one back, and orders them
// by estimate: the last round, which finds the solution, then tries the likeliest first.
template <class Heuristic>
void FourByFourSearch<Heuristic>::Expand(Frame& frame) {
    const Scores& here =
        path_.size() > 1 ? path_[path_.size() - 2].children[path_[path_.size() - 2].next - 1].scores : startScores_;
    frame.count = 0;
    frame.next = 0;
    for (int cell : grid_.Of(frame.gap)) {
        if (cell == frame.previousGap) continue;
        // Only where the tiles stand matters to the estimate: move the one tile and the gap there and back.
        const int tile = tileAt_[cell];
        cellOf_[tile] = frame.gap;
        cellOf_[0] = static_cast<uint8_t>(cell);
        typename Frame::Child child{static_cast<uint8_t>(cell), heuristic_.Moved(here, cellOf_, tile, cell, frame.gap)};
        cellOf_[tile] = static_cast<uint8_t>(cell);
        cellOf_[0] = frame.gap;
        int at = frame.count++;
        for (; at > 0 && frame.children[at - 1].scores.total > child.scores.total; --at) {
            frame.children[at] = frame.children[at - 1];
        }
        frame.children[at] = child;
    }
}

// Moves the tile standing in `from` into the gap standing in `to`.
template <class Heuristic>
void FourByFourSearch<Heuristic>::Slide(int from, int to) {
    const int tile = tileAt_[from];
    tileAt_[to] = static_cast<uint8_t>(tile);
    tileAt_[from] = 0;
    cellOf_[tile] = static_cast<uint8_t>(to);
    cellOf_[0] = static_cast<uint8_t>(from);
}

// Leaves the deepest position on the path for the one it was reached from.
template <class Heuristic>
void FourByFourSearch<Heuristic>::Back() {
    const Frame& left = path_.back();
    Slide(left.previousGap, left.gap);
    path_.pop_back();
    moves_.pop_back();
}

template <class Heuristic>
bool FourByFourSearch<Heuristic>::Advance(uint64_t nodes) {
    for (uint64_t visited = 0; !finished_ && visited < nodes;) {
        Frame& frame = path_.back();
        if (frame.next == frame.count) {
            if (path_.size() > 1) {
                Back();
                continue;
            }
            if (nextBound_ == kNoBound) {  // nothing was cut off: no solution (cannot happen when solvable)
                finished_ = true;
                break;
            }
            bound_ = nextBound_;
            StartRound();
            ++visited;
            continue;
        }
        const typename Frame::Child& child = frame.children[frame.next++];
        ++visited;
        ++result_.nodes;
        const int estimate = static_cast<int>(path_.size()) + child.scores.total;
        if (estimate > bound_) {
            nextBound_ = std::min(nextBound_, estimate);
            continue;
        }
        const int gap = frame.gap;
        Slide(child.cell, gap);
        moves_.push_back(child.cell);
        if (child.scores.total == 0) {
            result_.solution = moves_;
            finished_ = true;
            break;
        }
        Frame next;
        next.gap = child.cell;
        next.previousGap = static_cast<uint8_t>(gap);
        path_.push_back(next);
        Expand(path_.back());
    }
    return finished_;
}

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
    // The stop flag is looked at between slices of this many positions.
    constexpr uint64_t kSlice = 4096;
    FourByFourSearch<Heuristic> search(heuristic, start);
    while (!search.Finished()) {
        const uint64_t left = nodeBudget - search.Result().nodes;
        if (left == 0 || (stop != nullptr && stop->load(std::memory_order_relaxed))) return {{}, search.Result().nodes};
        search.Advance(std::min(left, kSlice));
    }
    return search.Result();
}

template class FourByFourSearch<ManhattanDistance>;
template class FourByFourSearch<AdditivePatternDatabases>;
template SearchResult SolveFourByFour(const ManhattanDistance&, const Position&, uint64_t, const std::atomic<bool>*);
template SearchResult SolveFourByFour(const AdditivePatternDatabases&, const Position&, uint64_t,
                                      const std::atomic<bool>*);

}  // namespace tessaly::solver
