/*
 * Joins the board's rules to the tile components on screen. The board changes first and the tiles
 * are then told to follow, so the board already holds the result while they still move.
 * RequestSlide is the counted path, adding history and counts around SlideCell, and UndoMove
 * reverses its last entry. SlideCell and SlideCellImmediately on their own leave the attempt
 * untouched.
 */
#include "core/GameController.h"

#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "levels/TutorialManager.h"

namespace tessaly {

void GameController::Awake() { ClaimInstance(); }

float GameController::TileSize() const { return tileSize != 0.0f ? tileSize : GetTileSize(); }

TileController* GameController::GridMapAt(Vec2 cell) const {
    const int tile = board.At(cell);
    // Tile 1 has its component at index 0, and so on up.
    return tile != Board::kGap && tile <= static_cast<int>(tileCtrs.size()) ? tileCtrs[tile - 1] : nullptr;
}

bool GameController::GameOver() const { return board.IsSolved(); }

void GameController::CheckAllCorrectPositions() {
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            if (TileController* tile = GridMapAt(Vec2(column, row))) tile->CheckCorrectPosition();
        }
    }
}

bool GameController::RequestSlide(Vec2 cell, float speed) {
    if (GameState::Get() != State::Play) return false;
    if (TutorialManager::IsOnTutorial()) {
        // Only the step's tile answers; the hand moves on whether or not it can slide.
        TutorialManager* tutorial = TutorialManager::Instance();
        if (!tutorial || !(cell == tutorial->GetGridTut())) return false;
        tutorial->NextTutorialStep(0.5f);
    }
    // This must come before SlideCell: afterwards the gap is in the tapped cell, and MoveFor would
    // return nothing.
    const std::optional<Move> move = board.MoveFor(cell);
    if (!SlideCell(cell, speed)) return false;
    // The state is read again because the calls made during the slide may have changed it. If play
    // has stopped, the slide stands but is neither recorded nor counted.
    if (GameState::Get() != State::Play) return false;
    if (move) {
        attempt.history.push_back(*move);
        attempt.tileSlides += static_cast<int>(move->tiles.size());
    }
    attempt.CountMove();
    return true;
}

bool GameController::UndoMove() {
    if (GameState::Get() != State::Play || TutorialManager::IsOnTutorial() || TileController::IsSliding()) return false;
    if (attempt.history.empty() || tileCtrs.size() != static_cast<std::size_t>(board.CellCount())) return false;
    // A copy, because pop_back destroys the entry while its tiles are still needed below.
    const Move move = attempt.history.back();
    // Revert does nothing when the gap does not match, so this is tested before the history and
    // counts change.
    if (!(board.Gap() == move.gapAfter)) return false;
    board.Revert(move);
    attempt.history.pop_back();
    // Undoing adds rather than subtracts: a push of two tiles, taken back, leaves 4.
    attempt.tileSlides += static_cast<int>(move.tiles.size());
    DisableHint();
    // Negating zero gives -0.0f, which compares equal to 0.0f, so the result still equals one of
    // the four directions.
    const Direction back{-move.direction.x, -move.direction.y};
    for (int tile : move.tiles) tileCtrs[tile - 1]->AnimateSlide(back, tileCtrs[tile - 1]->moveSpeed);
    attempt.CountUndo();
    return true;
}

bool GameController::SlideCell(Vec2 cell, float speed) {
    // Both conditions are tested before board.Slide, because a refusal after it would leave the
    // board ahead of the tiles.
    if (TileController::IsSliding() || tileCtrs.size() != static_cast<std::size_t>(board.CellCount())) return false;
    const std::optional<Move> move = board.Slide(cell);
    if (!move) return false;
    DisableHint();
    for (int tile : move->tiles) tileCtrs[tile - 1]->AnimateSlide(move->direction, speed);
    return true;
}

bool GameController::SlideCellImmediately(Vec2 cell) {
    if (TileController::IsSliding() || tileCtrs.size() != static_cast<std::size_t>(board.CellCount())) return false;
    // Slide alone would accept a whole line; this limits the call to one tile moving one cell.
    if (!board.IsNextToGap(cell)) return false;
    const std::optional<Move> move = board.Slide(cell);
    if (!move) return false;
    for (int tile : move->tiles) tileCtrs[tile - 1]->PlaceSlide(move->direction);
    return true;
}

}  // namespace tessaly
