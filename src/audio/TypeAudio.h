#pragma once
// The identifiers of the game's music and sound effects.

namespace tessaly {

enum class TypeAudio {
    BG_Music = 0,
    BG_Win = 1,
    BG_Lose = 2,
    Eff_Slide = 3,
    Eff_Hint = 4,
    Eff_Shuffle = 5,
    Eff_Undo = 6,
    Eff_Move = 7,
    Eff_Button = 8,
    Eff_Tile_Click = 9,
    Eff_Refuse = 10,  // a tap or an undo that can move nothing
};

}  // namespace tessaly
