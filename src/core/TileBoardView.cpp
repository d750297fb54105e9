/*
 * Passes each move on to the tiles it pushed, and each tile's requests on to the TileInput. Two
 * lists run side by side, the tile numbered n at index n - 1 in both, and neither owns what it
 * points to. Connect has to come first, because cell lookups and tile requests use its pointers
 * unchecked.
 */
#include "core/TileBoardView.h"

#include "core/TileController.h"
#include "engine/GameObject.h"

namespace tessaly {

void TileBoardView::Connect(const Board& board, TileInput& input) {
    board_ = &board;
    input_ = &input;
}

void TileBoardView::Clear() {
    objects_.clear();
    tiles_.clear();
    // A slide or drag cut short by clearing would otherwise leave the next tiles on a busy board.
    sliding_ = false;
    dragging_ = false;
}

void TileBoardView::Add(engine::GameObject& object, TileController* tile) {
    objects_.push_back(&object);
    tiles_.push_back(tile);
    // Missing tiles are pushed as null too, so the index stays the number less one.
    if (tile) tile->JoinBoard(*this, static_cast<int>(tiles_.size()) - 1);
}

TileController* TileBoardView::TileAt(Vec2 cell) const { return TileOf(board_->At(cell)); }

TileController* TileBoardView::TileOf(int number) const {
    return number > 0 && number <= static_cast<int>(tiles_.size()) ? tiles_[number - 1] : nullptr;
}

namespace {
Direction Back(const Move& move) { return {-move.direction.x, -move.direction.y}; }
}  // namespace

void TileBoardView::Show(const Move& move, float speed) {
    for (int number : move.tiles) {
        // The tile's own cell changes as the animation starts, not when it arrives.
        if (TileController* tile = TileOf(number)) tile->AnimateSlide(move.direction, speed);
    }
}

void TileBoardView::ShowUndo(const Move& move, float speed) {
    for (int number : move.tiles) {
        if (TileController* tile = TileOf(number)) tile->AnimateSlide(Back(move), speed);
    }
}

void TileBoardView::Place(const Move& move) {
    for (int number : move.tiles) {
        if (TileController* tile = TileOf(number)) tile->PlaceSlide(move.direction);
    }
}

void TileBoardView::PlaceUndo(const Move& move) {
    for (int number : move.tiles) {
        if (TileController* tile = TileOf(number)) tile->PlaceSlide(Back(move));
    }
}

void TileBoardView::FinishSlides() {
    for (TileController* tile : tiles_) {
        if (tile) tile->FinishSlide();
    }
    // FinishSlide stops the routine that would have cleared this flag on arrival.
    sliding_ = false;
}

void TileBoardView::Place(const Board& board, const std::vector<engine::Vector2>& cellPositions) {
    // The one kept for the gap stays hidden in its home cell.
    for (int number = 1; number < board.CellCount() && number <= static_cast<int>(objects_.size()); ++number) {
        const Vec2 cell = board.CellOf(number);
        // Positions run row by row: with 4 columns, cell (1, 2) takes entry 2 * 4 + 1 = 9.
        objects_[number - 1]->Rect().SetLocalPosition(cellPositions[cell.y * board.Columns() + cell.x]);
        if (TileController* tile = tiles_[number - 1]) tile->MoveTo(cell);
    }
}

void TileBoardView::CheckAllCorrectPositions() {
    for (int row = 0; row < board_->Rows(); ++row) {
        for (int column = 0; column < board_->Columns(); ++column) {
            // The gap's cell gives null, so its hidden tile is passed over.
            if (TileController* tile = TileAt(Vec2(column, row))) tile->CheckCorrectPosition();
        }
    }
}

bool TileBoardView::Tapped(const TileController& tile) { return input_->RequestSlide(tile.GridPos(), tile.moveSpeed); }

bool TileBoardView::Slide(const TileController& tile, float speed) { return input_->SlideCell(tile.GridPos(), speed); }

bool TileBoardView::SlideImmediately(const TileController& tile) {
    return input_->SlideCellImmediately(tile.GridPos());
}

}  // namespace tessaly
