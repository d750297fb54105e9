#pragma once
// Every sound the game plays, each composed from scratch in the same way on every run.

#include "Signal.h"

namespace tessaly::sounds {

// The calm background tune, a stereo loop whose end runs seamlessly into its start.
StereoSignal composeBackgroundMusic();

// A bright rising arpeggio with a sparkle on top, for a solved board.
Signal composeWinJingle();

// A soft falling phrase for a level whose time has run out.
Signal composeLoseJingle();

// The light wooden brush-and-tick of a tile sliding one cell; heard on every move.
Signal makeSlideSound();

// A soft pop for pressing any button.
Signal makeButtonSound();

// Two quick glassy notes that say "look here".
Signal makeHintSound();

// A quick rattle of wooden tiles being mixed.
Signal makeShuffleSound();

// A blip played backwards, swelling in and stopping short: taking a move back.
Signal makeUndoSound();
Signal makeRefuseSound();

// A soft wooden tap for a counted move.
Signal makeMoveSound();

// The tiniest click, for touching a tile.
Signal makeTileClickSound();

}  // namespace tessaly::sounds
