#include "core/Board.h"

#include "levels/LevelData.h"

namespace tessaly {

Vec2 Direction::CellStep() const {
    if (*this == Down()) return {0, 1};
    if (*this == Up()) return {0, -1};
    if (*this == Left()) return {-1, 0};
    if (*this == Right()) return {1, 0};
    return {0, 0};
}

void Board::Build(int columns, int rows) {
    // Sizes are checked when levels load; this keeps the cell count from ever overflowing.
    const bool buildable = columns > 0 && rows > 0 && columns <= kLargestBoardSide && rows <= kLargestBoardSide;
    columns_ = buildable ? columns : 0;
    rows_ = buildable ? rows : 0;
    const int count = columns_ * rows_;
    cells_.assign(count, {});
    hidden_.assign(count, false);
    gridMap_.assign(count, kNoTile);
    currentPosition_.assign(count, {});
    comparePosition_.assign(count, {});
    for (int index = 0; index < count; ++index) {
        cells_[index] = Vec2(index % columns_, index / columns_);
        gridMap_[index] = index;
        currentPosition_[index] = comparePosition_[index] = SolvedPoint(index);
    }
    if (count > 0) hidden_[count - 1] = true;
}

BoardPoint Board::SolvedPoint(int index) const {
    const int column = index % columns_;
    const int row = index / columns_;
    return {column + 0.5f - columns_ / 2.0f, row + 0.5f - rows_ / 2.0f};
}

int Board::Occupant(Vec2 cell) const {
    if (!IsOnBoard(cell)) return kNoTile;
    const int index = gridMap_[CellIndex(cell)];
    if (index == kNoTile || hidden_[index] || !(cells_[index] == cell)) return kNoTile;
    return index;
}

int Board::GridMapAt(Vec2 cell) const { return IsOnBoard(cell) ? gridMap_[CellIndex(cell)] : kNoTile; }

void Board::UpdateGridMap(int index) {
    const Vec2 cell = cells_[index];
    if (IsOnBoard(cell)) gridMap_[CellIndex(cell)] = index;
}

void Board::MoveTile(int index, Vec2 step) {
    cells_[index] += step;
    UpdateGridMap(index);
}

void Board::ArriveTile(int index, Direction direction) {
    currentPosition_[index].x += direction.x;
    currentPosition_[index].y += direction.y;
}

std::vector<int> Board::NeighboursOf(Vec2 cell) const {
    std::vector<int> tiles;
    for (Vec2 next : {Vec2(cell.x, cell.y - 1), Vec2(cell.x, cell.y + 1), Vec2(cell.x - 1, cell.y), Vec2(cell.x + 1, cell.y)}) {
        if (IsOnBoard(next)) tiles.push_back(GridMapAt(next));
    }
    return tiles;
}

std::vector<std::vector<int>> Board::Numbers() const {
    std::vector<std::vector<int>> rows(rows_, std::vector<int>(columns_, 0));
    for (int index = 0; index < TileCount(); ++index) {
        if (hidden_[index] || !IsOnBoard(cells_[index])) continue;
        rows[cells_[index].y][cells_[index].x] = index + 1;
    }
    return rows;
}

}  // namespace tessaly
