/*
 * The constructor fills a distance array indexed by Rank, which numbers the 9! tile orders without
 * gaps. Distance looks a position up there, and Solve calls Distance on neighbours to walk
 * downhill to 0. Orders that sliding cannot reach keep kUnreached, which both report as nullopt.
 */
#include "solver/ThreeByThreeTable.h"

#include <utility>

#include "solver/Neighbours.h"

namespace tessaly::solver {

namespace {
constexpr uint32_t kPermutations = 362880;  // 9!
}  // namespace

const ThreeByThreeTable& ThreeByThreeTable::Instance() {
    static const ThreeByThreeTable table;
    return table;
}

// The permutation's place in lexicographic order (its Lehmer code read as a factorial number).
uint32_t ThreeByThreeTable::Rank(const Tiles& tiles) {
    uint32_t rank = 0;
    for (int i = 0; i < kCells; ++i) {
        int smallerAfter = 0;
        for (int j = i + 1; j < kCells; ++j) smallerAfter += tiles[j] < tiles[i] ? 1 : 0;
        // The multipliers run 9, 8, ... 1. For the solved board every tile but the gap has one
        // smaller entry after it, the 0, so the rank grows 1, 9, 64, 385, 1926, 7705, 23116, 46233
        // and ends at 46233.
        rank = rank * (kCells - i) + smallerAfter;
    }
    return rank;
}

ThreeByThreeTable::ThreeByThreeTable() : distance_(kPermutations, kUnreached) {
    const GridNeighbours grid(3, 3);
    Tiles solved{1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::vector<std::pair<Tiles, uint8_t>> frontier{{solved, uint8_t{8}}};  // tiles and gap cell
    distance_[Rank(solved)] = 0;
    reachable_ = 1;
    for (int depth = 0; !frontier.empty(); ++depth) {
        std::vector<std::pair<Tiles, uint8_t>> next;
        for (const auto& [tiles, gap] : frontier) {
            for (int cell : grid.Of(gap)) {
                Tiles moved = tiles;
                std::swap(moved[gap], moved[cell]);
                uint8_t& entry = distance_[Rank(moved)];
                // The frontier holds all positions at one depth, so the first visit is the
                // shortest way; marking an entry when it is found also keeps duplicates out of the
                // next layer.
                if (entry != kUnreached) continue;
                entry = static_cast<uint8_t>(depth + 1);
                next.emplace_back(moved, static_cast<uint8_t>(cell));
            }
        }
        if (!next.empty()) largest_ = depth + 1;
        reachable_ += static_cast<int>(next.size());
        frontier = std::move(next);
    }
}

std::optional<int> ThreeByThreeTable::Distance(const Position& position) const {
    // The permutation test must pass before ranking: it bounds the tiles to 0 to 8, so they fit a
    // byte and the rank stays inside the table.
    if (position.columns != 3 || position.rows != 3 || !position.IsPermutation()) return std::nullopt;
    Tiles tiles;
    for (int cell = 0; cell < kCells; ++cell) tiles[cell] = static_cast<uint8_t>(position.tiles[cell]);
    const uint8_t entry = distance_[Rank(tiles)];
    if (entry == kUnreached) return std::nullopt;
    return entry;
}

std::optional<Solution> ThreeByThreeTable::Solve(const Position& position) const {
    std::optional<int> remaining = Distance(position);
    if (!remaining) return std::nullopt;
    const GridNeighbours grid(3, 3);
    Position current = position;
    Solution solution;
    while (*remaining > 0) {
        for (int cell : grid.Of(current.GapCell())) {
            Position next = current;
            next.Slide(cell);
            // A position at distance d > 0 has a neighbour at d - 1, so each round finds a step
            // and the loop ends. A solved position gives an empty solution.
            if (Distance(next) == *remaining - 1) {
                solution.push_back(cell);
                current = std::move(next);
                --*remaining;
                break;
            }
        }
    }
    return solution;
}

}  // namespace tessaly::solver
