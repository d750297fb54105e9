#pragma once
// One attempt (at a level, or in free play) as the rules see it, with no engine types: the board,
// the tutorial's gate, the moves made and counted, the clocks, and the phase of
// play. It changes only through its own operations, each of which says what
// happened; the board controller turns that into tiles on screen and news.

#include <optional>

#include "core/Attempt.h"
#include "core/Board.h"

namespace tessaly {

struct SavedAttempt;

// Where an attempt stands. Only Play's operations move it on.
enum class Phase {
    Idle,        // no attempt: none was started, or it was left
    Scrambling,  // the board is being built and scrambled (and the short pause after it)
    Playing,     // the clock runs and taps move tiles
    WinDelay,    // solved: the win plays out before its result is recorded
    Lost,        // the time ran out; a revive can bring the attempt back
    Over,        // won and recorded
};

// Why a tap moved nothing.
enum class Refusal {
    None,                // it moved
    NotPlaying,          // the board takes no taps in this phase
    NotTheTutorialTile,  // the tutorial waits for another tile
    TilesMoving,         // the last slide is still on its way on screen
    CannotMove,          // the tile is not in line with the gap (or it is the gap)
};

// The rules an attempt is played by.
enum class Rules {
    Level,  // a level of the lists: the clock runs from the start of play, in whole seconds shown
    Free,   // free play: no limit, no tutorial, no undo; the clock runs from the first move to the solving one
};

// What a player's tap did.
struct TapResult {
    std::optional<Move> move;         // the move made and counted
    Refusal refusal = Refusal::None;  // why not, when nothing moved
    bool tutorialTile = false;        // the tap was on the tile the tutorial asked for: its step moves on
    bool Moved() const { return move.has_value(); }
};

// What a frame of play did to the clock.
struct TickResult {
    bool ran = false;       // the clock ran (only while playing)
    bool timedOut = false;  // the time ran out in this frame: the attempt is lost
};

class Play {
public:
    Phase GetPhase() const { return phase_; }
    const Board& GetBoard() const { return board_; }
    const Attempt& GetAttempt() const { return attempt_; }
    Rules GetRules() const { return rules_; }
    bool IsFree() const { return rules_ == Rules::Free; }
    // An attempt can start: none runs (a solved board waiting for its result counts as none).
    bool CanStart() const { return phase_ == Phase::Idle || phase_ == Phase::WinDelay || phase_ == Phase::Over; }

    // A fresh attempt at a level with the time limit (0: untimed), on no board yet; the phase stays.
    void Reset(float limit);
    // A free-play attempt on this start board, in play at once; its clock waits for the first move.
    void BeginFree(const Board& start);
    // A scramble begins (from any phase): no input until play starts.
    void Scramble() { phase_ = Phase::Scrambling; }
    // The board of columns x rows, solved, for the attempt set up.
    void Build(int columns, int rows);
    // A slide that is no player's move (scrambles, a tile's own slide): the board changes, nothing is
    // counted. `nextToGapOnly` refuses a tile that would push others. Nothing when it is not legal.
    std::optional<Move> Shift(Vec2 cell, bool nextToGapOnly);
    // The scramble is done: the board as it stands is the attempt's start.
    void KeepStartBoard() { attempt_.startBoard = attempt_.timedFrom = board_; }
    // Takes up a saved attempt on a board of its size: its board, moves and clocks. One whose time
    // had run out is lost at once; any other waits to be played.
    void Resume(const SavedAttempt& saved);
    // Play begins (after the scramble's pause, or a revive's); never again on a won board.
    void StartPlaying();

    // Free play counts every move at any pace: a tap asked for while the last move still slides on
    // screen is made at once (the board's view ends that slide first). Levels refuse it (TilesMoving).
    bool EveryMoveCounts() const { return rules_ == Rules::Free; }

    // Only this cell answers a tap while the tutorial runs; none: every cell does.
    void SetGate(std::optional<Vec2> cell) { gate_ = cell; }
    bool IsGated() const { return gate_.has_value(); }
    // A player's tap on the cell: the tile there and the tiles up to the gap slide one cell, and
    // the move is kept and counted; or the reason nothing moved. `now` is the game's time in
    // seconds, which free play's clock and the moves' times are read from.
    TapResult Tap(Vec2 cell, bool tilesMoving, double now = 0.0);
    // Takes the last move back (an undo counts as a move): the move taken back, or nothing when
    // there is none, the tutorial runs, tiles are moving, the board is not playing or it is free play.
    std::optional<Move> Undo(bool tilesMoving);
    // A frame of play went by; free play's clock is read at the game time `now`.
    TickResult Tick(float deltaTime, double now = 0.0);
    // A frame of play went by with the board covered: free play's clock does not count it.
    void HoldClock(float deltaTime) { attempt_.speedClock.Hold(deltaTime); }
    // The solved test, once the tiles have stopped: true when it moves the attempt to its win.
    bool CheckSolved(bool tilesMoving);
    // The level's best as it stood before this win, kept for the result; the attempt is over.
    void FinishWin(int bestMoves, float bestTime);
    // More time for a lost attempt (it plays again after the pause): false when it is not lost.
    bool Revive(float seconds);
    // The attempt is left: no phase of play any more.
    void Leave() { phase_ = Phase::Idle; }
    // A board to watch, not play (a replay): no attempt, the board as given, and no taps taken.
    void Watch(const Board& board);

    // The clocks and the limit set from outside (a bonus, a test, the screens' own setters).
    void SetCurrentTime(float seconds) { attempt_.currentTime = seconds; }
    void SetTimeCounter(float seconds) { attempt_.timeCounter = seconds; }
    void SetTimeLimit(float seconds) { attempt_.startLevelTime = seconds; }

private:
    // A free-play move on the clock: the first starts it, the solving one stops it.
    void TimeFreeMove(const Move& move, double now);

    Board board_;
    Attempt attempt_;
    Phase phase_ = Phase::Idle;
    Rules rules_ = Rules::Level;
    std::optional<Vec2> gate_;
};

}  // namespace tessaly
