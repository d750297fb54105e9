#pragma once
// The board as plain data: which tile stands in which cell, where each tile
// was created, and the position records the solved test compares. No engine
// types here; the tile components translate between this and the screen.

#include <vector>

#include "core/Vec2.h"

namespace tessaly {

// A position in cells from the board's centre (y grows downwards), as the
// solved test compares them; values are halves and wholes, so == is exact.
struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const BoardPoint&) const = default;
};

// The four slide directions in screen axes (y up), and their steps in cells (y down).
struct Direction {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Direction&) const = default;
    constexpr bool IsNone() const { return x == 0.0f && y == 0.0f; }
    // The cell step: down (0, +1), up (0, -1), left (-1, 0), right (+1, 0); anything else (0, 0).
    Vec2 CellStep() const;

    static constexpr Direction None() { return {0, 0}; }
    static constexpr Direction Down() { return {0, -1}; }
    static constexpr Direction Up() { return {0, 1}; }
    static constexpr Direction Left() { return {-1, 0}; }
    static constexpr Direction Right() { return {1, 0}; }
};

// The order in which a tile looks for a free direction.
inline constexpr Direction kSearchOrder[] = {Direction::Down(), Direction::Up(), Direction::Left(), Direction::Right()};

class Board {
public:
    static constexpr int kNoTile = -1;

    // A solved board of columns x rows; the last tile is hidden: its cell is the gap.
    // A size beyond what a level may have gives an empty board.
    void Build(int columns, int rows);
    void Clear() { Build(0, 0); }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int TileCount() const { return static_cast<int>(cells_.size()); }
    bool IsOnBoard(Vec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_; }

    // The cell where the tile with this index stands (or is moving to).
    Vec2 CellOf(int index) const { return cells_[index]; }
    // The visible tile standing in the cell, or kNoTile: what a tile sees when it looks next door.
    int Occupant(Vec2 cell) const;
    // The tile that last entered the cell; stale for the gap, which names the tile that left it.
    int GridMapAt(Vec2 cell) const;
    // Records the tile as standing in the cell it now has (CellOf).
    void UpdateGridMap(int index);

    bool IsHidden(int index) const { return hidden_[index]; }
    void SetHidden(int index, bool hidden) { hidden_[index] = hidden; }

    // Moves a tile one cell by the step and records it in the grid map.
    void MoveTile(int index, Vec2 step);
    // A tile's slide has ended: its position record moves by the direction.
    void ArriveTile(int index, Direction direction);

    const std::vector<BoardPoint>& CurrentPositions() const { return currentPosition_; }
    const std::vector<BoardPoint>& ComparePositions() const { return comparePosition_; }
    // Where the tile with this index was created, as a position record.
    BoardPoint SolvedPoint(int index) const;

    // The tile is back where it was created.
    bool IsInPlace(int index) const { return currentPosition_[index] == comparePosition_[index]; }
    // Every position record equals its solved value.
    bool IsSolved() const { return currentPosition_ == comparePosition_; }

    // The tiles in the grid map above, below, left and right of a cell (on the board), in that order.
    std::vector<int> NeighboursOf(Vec2 cell) const;
    // The tile numbers row by row, 0 for the gap (for dumps and tests).
    std::vector<std::vector<int>> Numbers() const;

private:
    int CellIndex(Vec2 cell) const { return cell.y * columns_ + cell.x; }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Vec2> cells_;                 // per tile index
    std::vector<bool> hidden_;                // per tile index
    std::vector<int> gridMap_;                // per cell
    std::vector<BoardPoint> currentPosition_; // per tile index
    std::vector<BoardPoint> comparePosition_; // per tile index
};

}  // namespace tessaly
