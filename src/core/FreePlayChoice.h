#pragma once
// The player's last free-play choice (size, tile look and picture), kept in the
// preferences so that the chooser and the menu card open on it next time.

#include <string>

#include "core/FreePlaySetup.h"
#include "engine/PreferenceStore.h"

namespace tessaly {

class FreePlayChoice {
public:
    static constexpr const char* kColumnsKey = "freePlayColumns";
    static constexpr const char* kRowsKey = "freePlayRows";
    static constexpr const char* kLookKey = "freePlayLook";
    static constexpr const char* kPictureKey = "freePlayPicture";
    // The game's own pictures, by number ("1a" to "50a").
    static constexpr int kPictureCount = 50;

    // The choice stored last; 4 x 4 numbers with the first picture where nothing (or nothing
    // usable) is stored.
    static FreePlaySetup Load(const engine::PreferenceStore& store);
    static void Keep(engine::PreferenceStore& store, const FreePlaySetup& setup);
    // The name of the game's picture of that number, counted from 1 and wrapping around.
    static std::string PictureName(int number);
    // The number of a picture name, 1 for a name that is none of the game's.
    static int PictureNumber(const std::string& name);
};

}  // namespace tessaly
