/*
 * Moves an attempt through its phases and keeps the board, the counters and the recorded moves in
 * step. A level is set up with Reset and Build, scrambled through Shift and opened by
 * StartPlaying, while BeginFree goes straight to Playing. Tap, Undo, Tick and CheckSolved then act
 * only in Playing, and a time-out or a solved board ends that phase.
 */
#include "core/Play.h"

#include "core/SavedAttempt.h"

namespace tessaly {

void Play::Reset(float limit) {
    attempt_.Begin(limit);
    board_ = Board();
    gate_.reset();
    // Without this, a level started after free play would refuse undo and never time out.
    rules_ = Rules::Level;
}

void Play::BeginFree(const Board& start) {
    attempt_.Begin(0.0f);
    board_ = start;
    attempt_.startBoard = attempt_.timedFrom = start;
    gate_.reset();
    rules_ = Rules::Free;
    // Set directly, since StartPlaying would leave a won attempt in its old phase.
    phase_ = Phase::Playing;
}

void Play::Build(int columns, int rows) { board_ = Board(columns, rows); }

void Play::Watch(const Board& board) {
    // Comes first because Reset empties the board.
    Reset(0.0f);
    board_ = board;
    phase_ = Phase::Idle;
}

std::optional<Move> Play::Shift(Vec2 cell, bool nextToGapOnly) {
    if (nextToGapOnly && !board_.IsNextToGap(cell)) return std::nullopt;
    return board_.Slide(cell);
}

void Play::Resume(const SavedAttempt& saved) {
    board_ = saved.board;
    attempt_.RestoreFrom(saved);
    // The clocks must be restored by now, as the time remaining decides the phase.
    phase_ = attempt_.IsTimed() && attempt_.Remaining() <= 0.0f ? Phase::Lost : Phase::Scrambling;
}

void Play::StartPlaying() {
    // A won board plays no more; a board built without a level (Idle) may be played.
    if (phase_ != Phase::WinDelay && phase_ != Phase::Over) phase_ = Phase::Playing;
}

TapResult Play::Tap(Vec2 cell, bool tilesMoving, double now) {
    TapResult result;
    if (phase_ != Phase::Playing) {
        result.refusal = Refusal::NotPlaying;
        return result;
    }
    if (gate_ && !(cell == *gate_)) {
        result.refusal = Refusal::NotTheTutorialTile;
        return result;
    }
    // The hand moves on when its tile is tapped, whether or not that tile can slide just now.
    result.tutorialTile = gate_.has_value();
    if (tilesMoving && !EveryMoveCounts()) {
        result.refusal = Refusal::TilesMoving;
        return result;
    }
    result.move = board_.Slide(cell);
    if (!result.move) {
        result.refusal = Refusal::CannotMove;
        return result;
    }
    attempt_.history.push_back(*result.move);
    attempt_.tileSlides += static_cast<int>(result.move->tiles.size());
    attempt_.CountMove();
    if (rules_ == Rules::Free) {
        TimeFreeMove(*result.move, now);
    } else {
        // Recording the cell the gap moved to lets the attempt be replayed by sliding those cells
        // in order from timedFrom.
        attempt_.timedMoves.push_back({result.move->gapAfter, attempt_.ClockMs()});
    }
    return result;
}

void Play::TimeFreeMove(const Move& move, double now) {
    SpeedClock& clock = attempt_.speedClock;
    if (!clock.Started()) clock.Start(now);
    // The clock stops on the solving move itself, not when its tiles arrive on screen.
    if (board_.IsSolved()) clock.Stop(now);
    attempt_.timedMoves.push_back({move.gapAfter, clock.Milliseconds(now)});
    attempt_.currentTime = static_cast<float>(clock.Seconds(now));
}

std::optional<Move> Play::Undo(bool tilesMoving) {
    if (phase_ != Phase::Playing || gate_ || tilesMoving || attempt_.history.empty() || rules_ == Rules::Free)
        return std::nullopt;
    const Move move = attempt_.history.back();
    // A slide made through Shift is not in the history, so the gap may stand elsewhere and the
    // move would no longer fit the board.
    if (!(board_.Gap() == move.gapAfter)) return std::nullopt;
    board_.Revert(move);
    attempt_.history.pop_back();
    attempt_.tileSlides += static_cast<int>(move.tiles.size());
    attempt_.CountMove();
    // An undo is recorded as the slide that pushes the line home, so the record still replays. A
    // two-tile move and its undo leave the history as it was but add four tile slides and two
    // timed moves.
    attempt_.timedMoves.push_back({move.gapBefore, attempt_.ClockMs()});
    return move;
}

TickResult Play::Tick(float deltaTime, double now) {
    if (phase_ != Phase::Playing) return {};
    if (rules_ == Rules::Free) {
        attempt_.currentTime = static_cast<float>(attempt_.speedClock.Seconds(now));
        return {true, false};
    }
    const bool timedOut = attempt_.Tick(deltaTime);
    if (timedOut) phase_ = Phase::Lost;
    return {true, timedOut};
}

bool Play::CheckSolved(bool tilesMoving) {
    // The board changes at the tap, before its tiles arrive on screen, so the win waits for them.
    // Leaving Playing makes a win count once.
    if (phase_ != Phase::Playing || tilesMoving || !board_.IsSolved()) return false;
    phase_ = Phase::WinDelay;
    return true;
}

void Play::FinishWin(int bestMoves, float bestTime) {
    attempt_.recordMoves = bestMoves;
    attempt_.recordTime = bestTime;
    if (phase_ == Phase::WinDelay) phase_ = Phase::Over;
}

bool Play::Revive(float seconds) {
    if (phase_ != Phase::Lost) return false;
    // The phase stays Lost until StartPlaying, which takes up a lost attempt too.
    attempt_.Revive(seconds);
    return true;
}

}  // namespace tessaly
