// Watching a solve played back on the board: the board set up from a start
// position with no attempt, and the replay's moves shown and taken back.

#include "core/GameController.h"

namespace tessaly {

bool GameController::WatchBoard(const Board& start, const std::string& picture, bool numbers) {
    if (start.CellCount() == 0) return false;
    // A won attempt (its popup gone) is left as any other.
    if (play_.GetPhase() != Phase::Idle) EndAttempt();
    puzzleSize = Vec2(start.Columns(), start.Rows());
    showNumbers = numbers;
    useImage = !picture.empty();
    Reset();
    // A picture that cannot be used shows numbers, never empty tiles.
    if (useImage && !SliceImage(picture)) {
        useImage = false;
        showNumbers = true;
    }
    CreatePuzzle();
    if (!view_.HasAllTiles()) return false;
    play_.Watch(start);
    // The tiles were made in solved order: each goes to its cell of the start.
    view_.Place(board, tilePosition);
    CheckAllCorrectPositions();
    ShowPhase();
    watching_ = true;
    return true;
}

std::optional<Move> GameController::ShowWatchedMove(Vec2 cell, float speed) {
    if (!watching_ || !view_.HasAllTiles()) return std::nullopt;
    // A replay's moves may come faster than slides take: the last one arrives at once.
    view_.FinishSlides();
    const std::optional<Move> move = play_.Shift(cell, false);
    if (!move) return std::nullopt;
    if (speed > 0.0f) {
        view_.Show(*move, speed);
    } else {
        view_.Place(*move);
    }
    return move;
}

bool GameController::TakeBackWatchedMove(const Move& move, float speed) {
    // A move's tiles go back when the cell the gap left is tapped: that pushes the same line home.
    if (!watching_ || !(board.Gap() == move.gapAfter)) return false;
    return ShowWatchedMove(move.gapBefore, speed).has_value();
}

}  // namespace tessaly
