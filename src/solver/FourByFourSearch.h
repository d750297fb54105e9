#pragma once
// Optimal solutions of 4 x 4 positions by iterative-deepening A*: depth-first
// searches bounded by moves made + estimate, the bound raised to the smallest
// overshoot each round. The estimate is a heuristic that never overestimates;
// the game uses the additive pattern databases, the benchmark compares them with
// the plain sum of Manhattan distances.
//
// The search keeps its own stack instead of recursing, so it can stop after any
// number of positions and go on later: a build without threads runs it a slice
// per frame.

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "solver/Neighbours.h"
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

// One search, run in as many slices as its caller likes.
template <class Heuristic>
class FourByFourSearch {
public:
    // The heuristic must outlive the search. A start that is not a solvable 4 x 4 ends the search at once.
    FourByFourSearch(const Heuristic& heuristic, const Position& start);

    // Visits up to `nodes` more positions; true once the search has ended (solved, or nothing left to try).
    bool Advance(uint64_t nodes);
    bool Finished() const { return finished_; }
    // The solution so far found (nullopt until the search ends with one) and the positions visited.
    const SearchResult& Result() const { return result_; }

private:
    using Scores = typename Heuristic::Scores;

    // A position on the current path, with the moves out of it not yet tried, best estimate first.
    struct Frame {
        struct Child {
            uint8_t cell = 0;  // the cell whose tile slides into the gap
            Scores scores{};
        };
        uint8_t gap = 0;
        uint8_t previousGap = 0xFF;  // never undo the move that led here
        uint8_t next = 0;
        uint8_t count = 0;
        std::array<Child, 4> children{};
    };

    void StartRound();
    void Expand(Frame& frame);
    void Slide(int from, int to);
    void Back();

    const Heuristic& heuristic_;
    GridNeighbours grid_;
    std::array<uint8_t, kFourByFourCells> tileAt_{};
    CellsOfTiles cellOf_{};
    Scores startScores_{};
    int bound_ = 0;
    int nextBound_ = 0;
    std::vector<Frame> path_;
    Solution moves_;
    bool finished_ = false;
    SearchResult result_;
};

extern template class FourByFourSearch<ManhattanDistance>;
extern template class FourByFourSearch<AdditivePatternDatabases>;

// Runs a whole search with the given heuristic (ManhattanDistance or AdditivePatternDatabases),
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
