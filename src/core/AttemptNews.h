#pragma once
// What happens to the attempts at levels, announced: the screens, the sound,
// the saver and the analytics listen, and the board controller knows none of them.

#include <optional>

#include "core/Board.h"
#include "core/FreePlaySetup.h"
#include "core/SolveRecord.h"
#include "engine/Signal.h"
#include "levels/Vec2.h"

namespace tessaly {

struct LevelData;

// A move made or taken back, and the counts after it.
struct MoveNews {
    Move move;           // for an undo: the move taken back
    int moves = 0;       // the moves counted in the attempt (an undo counts as one)
    int tileSlides = 0;  // every tile moved one cell, in the whole attempt
};

// A win, recorded: everything its listeners show, log and store.
struct WinNews {
    const LevelData* level = nullptr;  // the level won (none for a board built without one)
    int moves = 0;
    int tileSlides = 0;
    float time = 0.0f;          // seconds played
    int previousBestMoves = 0;  // the level's best before this win (this win's own on a first win)
    float previousBestTime = 0.0f;
    Board startBoard;         // the board as it was scrambled (empty when not known)
    bool resultShows = true;  // false when the player left during the win delay: nothing opens
    // A free-play win: the solve as the history keeps it (added by now); none for a level.
    std::optional<SolveRecord> solve;
};

struct AttemptNews {
    // A level has been set up and scrambled.
    engine::Signal<const LevelData&> started;
    // A free-play board is up, waiting for its first move.
    engine::Signal<const FreePlaySetup&> freePlayStarted;
    // A level the game was closed on has been set up again as it was saved, and goes on
    // (or, when its time had run out, waits in Pause for a revive: `lost` is not announced again).
    engine::Signal<const LevelData&> resumed;
    // A move was made.
    engine::Signal<const MoveNews&> moved;
    // A move was taken back (an undo counts as a move: records stay honest).
    engine::Signal<const MoveNews&> undone;
    // A tap or an undo could move nothing: the cell of the tile tapped (not in line with the
    // gap, or not the tutorial's), or none for an undo with nothing to take back.
    engine::Signal<std::optional<Vec2>> refused;
    // A frame of play went by: the clock and the moves to show.
    engine::Signal<> ticked;
    // The time left changed outside the clock (a revive).
    engine::Signal<float> countdownSet;
    // The time ran out.
    engine::Signal<> lost;
    // The board is solved: the win sequence begins.
    engine::Signal<> solved;
    // The win sequence has ended and the records are saved.
    engine::Signal<const WinNews&> won;
    // A hint was shown in the mode.
    engine::Signal<int> hintShown;
    // The player skipped to this level; a listener shows and starts it.
    engine::Signal<const LevelData&> skipped;
    // The attempt was left before its end (for the menu, a restart, a skip or another level).
    engine::Signal<> left;
};

}  // namespace tessaly
