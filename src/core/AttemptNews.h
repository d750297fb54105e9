#pragma once
// What happens to the attempts at levels, announced: the screens, the sound,
// the saver and the analytics listen, and the board controller knows none of them.

#include "engine/Signal.h"

namespace tessaly {

struct LevelData;

struct AttemptNews {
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
};

}  // namespace tessaly
