#pragma once
// One attempt at a level, from the start of play to the win or the time-out:
// its clock, its moves and its records. It announces what happened through
// signals; the screens, the sound and the analytics listen, and it knows none
// of them.

#include <vector>

#include "core/Board.h"
#include "engine/Signal.h"

namespace tessaly {

class PlayerData;
struct LevelData;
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

    // A level has been set up and scrambled.
    engine::Signal<const LevelData&> started;
    // A level the game was closed on has been set up again as it was saved, and goes on
    // (or, when its time had run out, waits in Pause for a revive: `lost` is not announced again).
    engine::Signal<const LevelData&> resumed;
    // A move was made; the new count.
    engine::Signal<int> moved;
    // A move was taken back; the new count (an undo counts as a move: records stay honest).
    engine::Signal<int> undone;
    // A frame of play went by: the clock and the moves to show.
    engine::Signal<> ticked;
    // The time left changed outside the clock (a revive).
    engine::Signal<float> countdownSet;
    // The time ran out.
    engine::Signal<> lost;
    // The board is solved: the win sequence begins.
    engine::Signal<> solved;
    // The win sequence has ended and the records are saved. The result shows unless the player
    // left during the win delay (false): nothing then opens over where they went.
    engine::Signal<bool> won;
    // A hint was shown in the mode.
    engine::Signal<int> hintShown;
    // The player skipped to this level; a listener shows and starts it.
    engine::Signal<const LevelData&> skipped;
    // The attempt was left before its end (for the menu, a restart, a skip or another level).
    engine::Signal<> left;

    // A fresh attempt with the time limit: no moves, the clocks at zero.
    void Begin(float limit);
    // Takes up a saved attempt: its moves and clocks (the moves made are not kept, so
    // nothing before the resume can be undone).
    void RestoreFrom(const SavedAttempt& saved);
    // Counts the move and announces it.
    void CountMove();
    // Counts an undo as a move and announces it.
    void CountUndo();
    // Runs the clock by the frame's time and announces it; true when the time ran out in this frame.
    bool Tick(float deltaTime);
    // The time left before the limit (meaningless for an untimed level).
    float Remaining() const { return startLevelTime - timeCounter; }
    bool IsTimed() const { return startLevelTime != 0.0f; }
    // More time after the time ran out: the countdown starts again from `seconds`.
    void Revive(float seconds);
    // Reads the level's best before this attempt into the records, then stores this attempt.
    void SaveRecords(PlayerData& playerData, const LevelData& level);
};

}  // namespace tessaly
