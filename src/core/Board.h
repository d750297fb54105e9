#pragma once
// The board as a value, and the rules of the puzzle: which tile stands in which
// cell, which taps are legal, how a tap pushes a line of tiles into the gap, and
// when the board is solved. No engine types here; the tile components only
// animate the moves this board has already made.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelData.h"
#include "levels/Vec2.h"

namespace tessaly {

// The four slide directions in screen axes (y up), and their steps in cells (y down).
struct Direction {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Direction&) const = default;
    constexpr bool IsNone() const { return x == 0.0f && y == 0.0f; }
    // The cell step: down (0, +1), up (0, -1), left (-1, 0), right (+1, 0); anything else (0, 0).
    Vec2 CellStep() const;
    // The direction whose cell step this is (None for anything but one cell across).
    static Direction FromCellStep(Vec2 step);

    static constexpr Direction None() { return {0, 0}; }
    static constexpr Direction Down() { return {0, -1}; }
    static constexpr Direction Up() { return {0, 1}; }
    static constexpr Direction Left() { return {-1, 0}; }
    static constexpr Direction Right() { return {1, 0}; }
};

// One finished slide: the tiles that moved one cell each in the same direction,
// and where the gap was before and after (after: the cell that was tapped).
struct Move {
    std::vector<int> tiles;  // tile numbers, the one next to the old gap first
    Direction direction;     // the way the tiles went
    Vec2 gapBefore;
    Vec2 gapAfter;
    bool operator==(const Move&) const = default;
};

class Board {
public:
    // The gap's number in the cell array.
    static constexpr int kGap = 0;
    // The longest side a board may have (the largest a level may have); bigger boards are refused.
    static constexpr int kMaxSide = kLargestBoardSide;

    // An empty board (no cells).
    Board() = default;
    // A solved board of columns x rows: tiles 1, 2, ... row by row, the gap bottom right.
    // A side below 1 or above kMaxSide gives the empty board.
    Board(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    bool IsOnBoard(Vec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_; }

    // The tile number in the cell (kGap for the gap and for cells off the board).
    int At(Vec2 cell) const { return IsOnBoard(cell) ? cells_[Index(cell)] : kGap; }
    // The cell where the tile stands; the gap's cell for kGap; (-1, -1) for a number not on the board.
    Vec2 CellOf(int tile) const;
    Vec2 Gap() const { return gap_; }

    // What a tap on the cell would do: a tile in line with the gap pushes every
    // tile between it and the gap one cell towards it. Nothing for the gap
    // itself, a cell off the board or out of line.
    std::optional<Move> MoveFor(Vec2 cell) const;
    // Makes the tap's move at once and returns it, or nothing when it is not legal.
    std::optional<Move> Slide(Vec2 cell);
    // Makes a move found on this board (replays); false, and no change, when it does not fit.
    bool Apply(const Move& move);
    // Takes back the move last applied.
    void Revert(const Move& move);

    // The cells whose tile can slide into the gap, above, below, left and right of it.
    std::vector<Vec2> LegalMoves() const;
    bool IsNextToGap(Vec2 cell) const;

    // The tile stands in the cell it has on the solved board.
    bool IsInPlace(int tile) const;
    // Every tile is in its solved cell.
    bool IsSolved() const;
    // Whether slides can bring the board to solved (the usual parity test).
    bool IsSolvable() const;

    // The tile numbers row by row, kGap for the gap.
    std::vector<std::vector<int>> Numbers() const;

    // The board as compact text, "3x3:1,2,3/4,5,6/7,8,0": columns x rows, then rows.
    std::string ToText() const;
    // Reads the text form back; nothing, with the reason in `error`, for text that is not a board.
    static std::optional<Board> FromText(std::string_view text, std::string* error = nullptr);
    // A board of the given cells, row by row (kGap for the gap); nothing unless they hold
    // every number from kGap to columns x rows - 1 once, on a board of an allowed size.
    static std::optional<Board> FromCells(int columns, int rows, const std::vector<int>& cells);

    bool operator==(const Board&) const = default;

private:
    int Index(Vec2 cell) const { return cell.y * columns_ + cell.x; }
    Vec2 CellAt(int index) const { return Vec2(index % columns_, index / columns_); }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cells_;  // per cell, row by row: the tile number or kGap
    Vec2 gap_;
};

}  // namespace tessaly
