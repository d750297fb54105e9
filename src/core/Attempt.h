#pragma once
// The facts of one attempt at a level, from the start of play to the win or the
// time-out: its clock, its moves and its records. A plain value; the play model
// keeps it and changes it as the attempt goes on.

#include <vector>

#include "core/Board.h"
#include "core/SolveRecord.h"
#include "core/SpeedClock.h"

namespace tessaly {

struct SavedAttempt;

class Attempt {
public:
    // The facts of the attempt, by the names the game shows them under.
    int currentMoves = 0;
    float currentTime = 0.0f;     // seconds played
    float timeCounter = 0.0f;     // seconds counted against the limit since the start or the last revive
    float startLevelTime = 0.0f;  // the time limit in seconds; 0 for an untimed level
    int recordMoves = 9999;       // the level's best, as it stood when the attempt was won
    float recordTime = 216000.0f;
    // The moves made, oldest first, for taking them back; an undo removes the last.
    std::vector<Move> history;
    // The board as it was scrambled for this attempt (empty when there was none), for the solver.
    Board startBoard;
    // One for each tile that moved one cell, undos included: a tap that pushes a line moves
    // several, which is how solutions are counted.
    int tileSlides = 0;
    // Free play's clock, read to the millisecond.
    SpeedClock speedClock;
    // Every move made (an undo too: the gap going back), with the clock when it was made
    // (free play's, or the level's), from `timedFrom`: the solve's record, which replays it.
    std::vector<TimedMove> timedMoves;
    Board timedFrom;

    // A fresh attempt with the time limit: no moves, the clocks at zero.
    void Begin(float limit);
    // Takes up a saved attempt: its moves and clocks (the moves made are not kept, so
    // nothing before the resume can be undone).
    void RestoreFrom(const SavedAttempt& saved);
    // The time played, in whole milliseconds, as the solve's record keeps it.
    std::int64_t ClockMs() const;
    // Counts a move (an undo counts as one too: records stay honest).
    void CountMove() { ++currentMoves; }
    // Runs the clock by the frame's time; true when the time ran out in this frame.
    bool Tick(float deltaTime);
    // The time left before the limit (meaningless for an untimed level).
    float Remaining() const { return startLevelTime - timeCounter; }
    bool IsTimed() const { return startLevelTime != 0.0f; }
    // More time after the time ran out: the countdown starts again from `seconds`.
    void Revive(float seconds);
};

}  // namespace tessaly
