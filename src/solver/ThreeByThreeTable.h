#pragma once
// The distance to solved of every 3 x 3 position (181,440 of them), found once by
// a breadth-first walk back from the solved board. Any 3 x 3 position is then
// solved optimally by always stepping to a neighbour one move closer.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Position.h"

namespace tessaly::solver {

class ThreeByThreeTable {
public:
    static constexpr int kCells = 9;

    // The shared table, built on first use (about 0.36 MB, a few tens of milliseconds).
    static const ThreeByThreeTable& Instance();

    // The fewest moves that solve the position; nullopt when it is not a solvable 3 x 3 position.
    std::optional<int> Distance(const Position& position) const;
    // One optimal solution; nullopt as above.
    std::optional<Solution> Solve(const Position& position) const;
    // How many positions the table reaches and the largest distance among them.
    int ReachableCount() const { return reachable_; }
    int LargestDistance() const { return largest_; }

private:
    ThreeByThreeTable();
    static constexpr uint8_t kUnreached = 0xFF;
    using Tiles = std::array<uint8_t, kCells>;
    static uint32_t Rank(const Tiles& tiles);

    std::vector<uint8_t> distance_;  // by the rank of the tile permutation
    int reachable_ = 0;
    int largest_ = 0;
};

}  // namespace tessaly::solver
