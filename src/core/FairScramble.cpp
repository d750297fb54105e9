/*
 * Shuffles the numbers, repairs the parity if needed and repeats until the board is not already
 * solved.
 */
#include "core/FairScramble.h"

#include <numeric>
#include <utility>

namespace tessaly {

Board FairScramble(int columns, int rows, engine::Random& random) {
    // A 1 x 1 board must not get through: its only order is solved, so the loop would never end.
    if (columns < 2 || rows < 2 || columns > Board::kMaxSide || rows > Board::kMaxSide) return {};
    std::vector<int> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (;;) {
        std::iota(cells.begin(), cells.end(), 0);
        // Fisher and Yates: each cell takes one of the numbers not yet placed.
        for (std::size_t index = cells.size() - 1; index > 0; --index) {
            std::swap(cells[index], cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(index) + 1))]);
        }
        Board board = *Board::FromCells(columns, rows, cells);
        if (!board.IsSolvable()) {
            const std::size_t first = cells[0] == Board::kGap ? 1 : 0;
            // With the gap in cell 0 this swaps cells 1 and 2; in cell 1, cells 0 and 2;
            // elsewhere, cells 0 and 1. Four cells or more keep these in range.
            const std::size_t second = cells[first + 1] == Board::kGap ? first + 2 : first + 1;
            std::swap(cells[first], cells[second]);
            board = *Board::FromCells(columns, rows, cells);
        }
        if (!board.IsSolved()) return board;
    }
}

}  // namespace tessaly
