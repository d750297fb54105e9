#include "core/GameController.h"

#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Shaker.h"
#include "levels/PlayerData.h"
#include "levels/TutorialManager.h"

namespace tessaly {

void GameController::Awake() { ClaimInstance(); }

float GameController::TileSize() const { return tileSize != 0.0f ? tileSize : GetTileSize(); }

TileController* GameController::GridMapAt(Vec2 cell) const { return view_.TileAt(cell); }

bool GameController::GameOver() const { return board.IsSolved(); }

void GameController::CheckAllCorrectPositions() { view_.CheckAllCorrectPositions(); }

void GameController::ShowPhase() {
    switch (play_.GetPhase()) {
        case Phase::Scrambling: GameState::Set(State::Shuffle); break;
        case Phase::Playing: GameState::Set(State::Play); break;
        case Phase::Lost: GameState::Set(State::Pause); break;
        // A solved board is no attempt running any more: another may start (Solved is never entered).
        case Phase::Idle:
        case Phase::WinDelay:
        case Phase::Over: GameState::Set(State::Menu); break;
    }
}

void GameController::UpdateGate() {
    if (play_.IsFree() || !TutorialManager::IsOnTutorial()) {
        play_.SetGate(std::nullopt);
        return;
    }
    // Without its manager the tutorial lets no tile move.
    const TutorialManager* tutorial = TutorialManager::Instance();
    play_.SetGate(tutorial ? tutorial->GetGridTut() : Vec2(-1, -1));
}

TapResult GameController::Tap(Vec2 cell, float speed) {
    UpdateGate();
    // A board without all its tiles cannot show a move: it waits as if one were on its way.
    const TapResult result = play_.Tap(cell, TilesMoving() || !view_.HasAllTiles(), engine().Time().time);
    if (result.tutorialTile) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->NextTutorialStep(0.5f);
    }
    if (result.refusal == Refusal::CannotMove || result.refusal == Refusal::NotTheTutorialTile) {
        // The board says no: the tile shakes where it stands and nothing else changes.
        if (TileController* tile = view_.TileAt(cell)) engine::Shake(tile->gameObject());
        news.refused.Emit(cell);
    }
    if (!result.move) return result;
    DisableHint();
    ShowPlayerMove(*result.move, speed, false);
    news.moved.Emit({*result.move, attempt.currentMoves, attempt.tileSlides});
    return result;
}

SlideAnimation GameController::PlayerSlideAnimation() const {
    const PlayerData* playerData = PlayerData::Instance();
    return playerData ? playerData->GetSlideAnimation() : SlideAnimation::Smooth;
}

bool GameController::HoverSlides() const {
    const PlayerData* playerData = PlayerData::Instance();
    return play_.EveryMoveCounts() && playerData && playerData->GetHoverToSlide();
}

void GameController::ShowPlayerMove(const Move& move, float speed, bool undo) {
    // A slide still on its way (only free play lets a move come then) ends before this one starts.
    view_.FinishSlides();
    const SlideAnimation animation = PlayerSlideAnimation();
    if (animation == SlideAnimation::Off) {
        undo ? view_.PlaceUndo(move) : view_.Place(move);
        return;
    }
    // Smooth is the pace the input asked for (the tile's own: an eighth of a second).
    const float pace = animation == SlideAnimation::Smooth ? speed : 1.0f / SlideSeconds(animation);
    undo ? view_.ShowUndo(move, pace) : view_.Show(move, pace);
}

bool GameController::UndoMove() {
    UpdateGate();
    const bool tilesMoving = TilesMoving() || !view_.HasAllTiles();
    const std::optional<Move> move = play_.Undo(tilesMoving);
    if (!move) {
        // In play, with the tiles at rest, an undo that takes nothing back says no (the tutorial's too).
        if (play_.GetPhase() == Phase::Playing && !tilesMoving) news.refused.Emit(std::nullopt);
        return false;
    }
    DisableHint();
    const TileController* tile = view_.TileOf(move->tiles.front());
    ShowPlayerMove(*move, tile ? tile->moveSpeed : TileController::kMoveSpeed, true);
    news.undone.Emit({*move, attempt.currentMoves, attempt.tileSlides});
    return true;
}

bool GameController::SlideCell(Vec2 cell, float speed) {
    if (TilesMoving() || !view_.HasAllTiles()) return false;
    const std::optional<Move> move = play_.Shift(cell, false);
    if (!move) return false;
    DisableHint();
    view_.Show(*move, speed);
    return true;
}

bool GameController::SlideCellImmediately(Vec2 cell) {
    if (TilesMoving() || !view_.HasAllTiles()) return false;
    const std::optional<Move> move = play_.Shift(cell, true);
    if (!move) return false;
    view_.Place(*move);
    return true;
}

}  // namespace tessaly
