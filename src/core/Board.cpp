/*
 * Holds the rules of a sliding-tile board, its cells kept row by row with one of them the gap. A
 * tap is first turned into a Move listing the tiles a push would shift, and only then are the
 * cells changed, so the same Move can be checked, applied and taken back. The gap's place is kept
 * beside the cells, and a change to one has to update the other. Boards read from text or a list
 * must hold each tile and the gap exactly once.
 */
#include "core/Board.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tessaly {

Vec2 Direction::CellStep() const {
    if (*this == Down()) return {0, 1};
    if (*this == Up()) return {0, -1};
    if (*this == Left()) return {-1, 0};
    if (*this == Right()) return {1, 0};
    return {0, 0};
}

// Only steps of exactly one cell are matched: (0, 0) or (2, 0) gives None, so MoveFor reduces the
// distance to its sign first.
Direction Direction::FromCellStep(Vec2 step) {
    for (Direction direction : {Down(), Up(), Left(), Right()}) {
        if (direction.CellStep() == step) return direction;
    }
    return None();
}

// A size outside 1 to kMaxSide leaves the board without cells, which FromCells relies on to refuse
// it. Otherwise the board starts solved: a 3x3 one holds 1 to 8 with the gap at (2, 2).
Board::Board(int columns, int rows) {
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) return;
    columns_ = columns;
    rows_ = rows;
    cells_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (std::size_t index = 0; index + 1 < cells_.size(); ++index) cells_[index] = static_cast<int>(index) + 1;
    cells_.back() = kGap;
    gap_ = Vec2(columns - 1, rows - 1);
}

Vec2 Board::CellOf(int tile) const {
    if (tile == kGap) return gap_;
    const auto found = std::find(cells_.begin(), cells_.end(), tile);
    if (found == cells_.end()) return Vec2(-1, -1);
    return CellAt(static_cast<int>(found - cells_.begin()));
}

// In a solved 3x3 board a tap on (0, 2) finds the gap at (2, 2): the direction is Right and the
// tiles are 8, 7, listed from the gap outwards, an order Apply and Revert depend on.
std::optional<Move> Board::MoveFor(Vec2 cell) const {
    if (!IsOnBoard(cell) || cell == gap_) return std::nullopt;
    if (cell.x != gap_.x && cell.y != gap_.y) return std::nullopt;
    // One cell from the gap towards the tapped tile; the tiles move the other way.
    const Vec2 towardsTap(cell.x > gap_.x ? 1 : (cell.x < gap_.x ? -1 : 0),
                          cell.y > gap_.y ? 1 : (cell.y < gap_.y ? -1 : 0));
    Move move;
    move.direction = Direction::FromCellStep(Vec2(-towardsTap.x, -towardsTap.y));
    move.gapBefore = gap_;
    move.gapAfter = cell;
    for (Vec2 at = gap_ + towardsTap;; at += towardsTap) {
        move.tiles.push_back(At(at));
        if (at == cell) break;
    }
    return move;
}

std::optional<Move> Board::Slide(Vec2 cell) {
    std::optional<Move> move = MoveFor(cell);
    if (move) Apply(*move);
    return move;
}

bool Board::Apply(const Move& move) {
    if (!(move.gapBefore == gap_) || move.tiles.empty()) return false;
    // The move is worked out again from its target cell and must match in full, so one made for
    // another position is refused before any cell changes.
    const std::optional<Move> expected = MoveFor(move.gapAfter);
    if (!expected || !(*expected == move)) return false;
    const Vec2 step = move.direction.CellStep();
    // From the old gap outwards, each cell takes the tile of the next one.
    Vec2 at = gap_;
    for (std::size_t i = 0; i < move.tiles.size(); ++i) {
        cells_[Index(at)] = move.tiles[i];
        at += Vec2(-step.x, -step.y);
    }
    cells_[Index(move.gapAfter)] = kGap;
    gap_ = move.gapAfter;
    return true;
}

// Moves are taken back newest first: one that did not leave the gap where it is now is ignored.
// With 0, 7, 8 in the bottom row, 7 goes to x 0, 8 to x 1 and the gap returns to x 2.
void Board::Revert(const Move& move) {
    if (!(move.gapAfter == gap_) || !IsOnBoard(move.gapBefore)) return;
    const Vec2 step = move.direction.CellStep();
    // The tiles step back the way they came, the one nearest the old gap last.
    Vec2 at = move.gapAfter;
    for (std::size_t i = move.tiles.size(); i-- > 0;) {
        cells_[Index(at)] = move.tiles[i];
        at += step;
    }
    cells_[Index(move.gapBefore)] = kGap;
    gap_ = move.gapBefore;
}

// Lists only the cells beside the gap, two when it is in a corner of a 3x3 board, though MoveFor
// also takes farther cells in line.
std::vector<Vec2> Board::LegalMoves() const {
    std::vector<Vec2> cells;
    if (cells_.empty()) return cells;
    for (Vec2 next :
         {Vec2(gap_.x, gap_.y - 1), Vec2(gap_.x, gap_.y + 1), Vec2(gap_.x - 1, gap_.y), Vec2(gap_.x + 1, gap_.y)}) {
        if (IsOnBoard(next)) cells.push_back(next);
    }
    return cells;
}

bool Board::IsNextToGap(Vec2 cell) const {
    return IsOnBoard(cell) && std::abs(cell.x - gap_.x) + std::abs(cell.y - gap_.y) == 1;
}

bool Board::IsInPlace(int tile) const {
    if (tile < 1 || tile >= CellCount()) return false;
    return cells_[static_cast<std::size_t>(tile - 1)] == tile;
}

// The last cell needs no look: with every tile at home only the gap is left for it. A board
// without cells counts as solved.
bool Board::IsSolved() const {
    for (std::size_t index = 0; index + 1 < cells_.size(); ++index) {
        if (cells_[index] != static_cast<int>(index) + 1) return false;
    }
    return true;
}

bool Board::IsSolvable() const {
    // Count the pairs of tiles standing in the wrong order.
    long long inversions = 0;
    std::vector<int> tiles;
    tiles.reserve(cells_.size());
    for (int tile : cells_) {
        if (tile != kGap) tiles.push_back(tile);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = i + 1; j < tiles.size(); ++j) inversions += tiles[i] > tiles[j] ? 1 : 0;
    }
    // An odd width: a slide never changes the parity of the inversions.
    if (columns_ % 2 == 1) return inversions % 2 == 0;
    // An even width: a vertical slide flips it, and moves the gap one row.
    const int rowsBelowGap = rows_ - 1 - gap_.y;
    // Both terms change parity together, so the sum stays even, as it is in the solved board. On
    // 4x4, swapping only 14 and 15 gives 1 + 0, odd, which no slides can solve.
    return (inversions + rowsBelowGap) % 2 == 0;
}

std::vector<std::vector<int>> Board::Numbers() const {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(rows_));
    for (int row = 0; row < rows_; ++row) {
        rows[row].assign(cells_.begin() + row * columns_, cells_.begin() + (row + 1) * columns_);
    }
    return rows;
}

// A solved 3x3 board reads 3x3:1,2,3/4,5,6/7,8,0 with a slash before each new row; FromText
// demands the same separators.
std::string Board::ToText() const {
    std::string text = std::to_string(columns_) + "x" + std::to_string(rows_) + ":";
    for (int index = 0; index < CellCount(); ++index) {
        if (index > 0) text += index % columns_ == 0 ? '/' : ',';
        text += std::to_string(cells_[index]);
    }
    return text;
}

namespace {
// Reads a whole number at the front of the text and moves past it.
std::optional<int> ReadNumber(std::string_view& text) {
    int value = 0;
    // from_chars takes a minus sign but no leading space or plus, and a number too big for int is
    // a fault; the range is left to the caller.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool Expect(std::string_view& text, char what) {
    if (text.empty() || text.front() != what) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<Board> Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}
}  // namespace

std::optional<Board> Board::FromText(std::string_view text, std::string* error) {
    std::string_view rest = text;
    const std::optional<int> columns = ReadNumber(rest);
    if (!columns || !Expect(rest, 'x')) return Refuse(error, "a board starts with its size, as in \"3x3:\"");
    const std::optional<int> rows = ReadNumber(rest);
    if (!rows || !Expect(rest, ':')) return Refuse(error, "a board starts with its size, as in \"3x3:\"");
    if (*columns < 1 || *rows < 1 || *columns > kMaxSide || *rows > kMaxSide) {
        return Refuse(error, "a board is 1 to " + std::to_string(kMaxSide) + " cells a side, not " +
                                 std::to_string(*columns) + "x" + std::to_string(*rows));
    }
    Board board(*columns, *rows);
    std::vector<bool> seen(board.cells_.size(), false);
    for (int index = 0; index < board.CellCount(); ++index) {
        if (index > 0 && !Expect(rest, index % *columns == 0 ? '/' : ',')) {
            return Refuse(error,
                          "cell " + std::to_string(index + 1) + " is missing or not separated as a board's cells are");
        }
        const std::optional<int> tile = ReadNumber(rest);
        if (!tile || *tile < 0 || *tile >= board.CellCount()) {
            return Refuse(error, "cell " + std::to_string(index + 1) + " must hold a tile from 0 (the gap) to " +
                                     std::to_string(board.CellCount() - 1));
        }
        // With no repeats and every number in range, as many tiles as cells leaves none out, so
        // the gap is sure to have been found when the loop ends.
        if (seen[static_cast<std::size_t>(*tile)]) {
            return Refuse(error, "tile " + std::to_string(*tile) + " stands in more than one cell");
        }
        seen[static_cast<std::size_t>(*tile)] = true;
        board.cells_[static_cast<std::size_t>(index)] = *tile;
        if (*tile == kGap) board.gap_ = board.CellAt(index);
    }
    if (!rest.empty()) return Refuse(error, "the board has more cells than its size allows");
    return board;
}

std::optional<Board> Board::FromCells(int columns, int rows, const std::vector<int>& cells) {
    Board board(columns, rows);
    if (board.CellCount() == 0 || cells.size() != board.cells_.size()) return std::nullopt;
    std::vector<bool> seen(cells.size(), false);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const int tile = cells[index];
        if (tile < 0 || tile >= board.CellCount() || seen[static_cast<std::size_t>(tile)]) return std::nullopt;
        seen[static_cast<std::size_t>(tile)] = true;
        if (tile == kGap) board.gap_ = board.CellAt(static_cast<int>(index));
    }
    // Copied only once the whole list has passed; gap_ was set on the way, so the two agree.
    board.cells_ = cells;
    return board;
}

}  // namespace tessaly
