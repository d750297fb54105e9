// Free play: a board of any size on a fair scramble (or a given board), played by
// free play's rules, and its solve kept in the history when it is won.

#include <string>

#include "core/FairScramble.h"
#include "core/GameController.h"
#include "engine/Engine.h"

namespace tessaly {

// Starts free play, starts it again, and turns a won board into a history record. StartFreePlay
// checks the setup before it changes anything, builds the solved board, then gives the model its
// start board and moves the tiles to match. The setup stays in freePlay_ for RestartFreePlay and
// FreePlaySolve; the latter needs it to be present, which FinishWin ensures by asking IsFreePlay
// first.
SolveRecord GameController::FreePlaySolve() const {
    const FreePlaySetup& setup = *freePlay_;
    SolveRecord solve;
    solve.finishedAtMs = WallClockMs();
    solve.kind = setup.kind;
    solve.columns = board.Columns();
    solve.rows = board.Rows();
    // useImage is off when the picture could not be cut, so the record then says numbers, whatever
    // look was asked for.
    solve.tileMode = useImage ? static_cast<int>(setup.look) : static_cast<int>(TileLook::Numbers);
    if (useImage) solve.picture = setup.picture;
    solve.timeMs = attempt.speedClock.Milliseconds(engine().Time().time);
    solve.tileSlides = attempt.tileSlides;
    solve.lineMoves = attempt.currentMoves;
    solve.startBoard = attempt.startBoard.ToText();
    solve.moves = attempt.timedMoves;
    return solve;
}

SolveHistory& GameController::Solves() {
    if (!solves_) solves_ = std::make_unique<SolveHistory>(engine().Preferences());
    return *solves_;
}

bool GameController::StartFreePlay(const FreePlaySetup& setup) {
    if (!play_.CanStart() || !setup.SizeIsPlayable()) return false;
    if (setup.board &&
        (setup.board->Columns() != setup.columns || setup.board->Rows() != setup.rows || !setup.board->IsSolvable())) {
        engine().GetLog().Error("The free-play board " + setup.board->ToText() + " does not fit its " +
                                std::to_string(setup.columns) + "x" + std::to_string(setup.rows) +
                                " setup or cannot be solved; it is not played");
        return false;
    }
    // Without a level, GetRecords leaves the player's level data untouched and ActiveHint takes
    // its free-play branch.
    currLevelData = nullptr;
    freePlay_ = setup;
    play_.SetTimeLimit(0.0f);
    puzzleSize = Vec2(setup.columns, setup.rows);
    shuffleCount = 0;
    shuffleDuration = 0.0f;
    useImage = setup.ShowsPicture();
    showNumbers = setup.look != TileLook::Picture;
    Reset();
    // A picture that cannot be used leaves numbered tiles, never empty ones.
    if (useImage && !SliceImage(setup.picture)) useImage = false;
    CreatePuzzle();
    const Board start = setup.board ? *setup.board : FairScramble(setup.columns, setup.rows, engine().GetRandom());
    play_.BeginFree(start);
    // Place follows BeginFree, because it reads the start position from the model's board.
    view_.Place(board, tilePosition);
    CheckAllCorrectPositions();
    ShowPhase();
    news.freePlayStarted.Emit(setup);
    return true;
}

bool GameController::RestartFreePlay() {
    if (!freePlay_) return false;
    // A copy, since StartFreePlay assigns its argument to freePlay_.
    const FreePlaySetup setup = *freePlay_;
    // Comes first so that a win still waiting is recorded under the old setup.
    EndAttempt();
    return StartFreePlay(setup);
}

}  // namespace tessaly
