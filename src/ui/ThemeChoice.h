#pragma once
// The player's choice between the light and the dark theme, kept in the
// preference store as "light" or "dark". Until the player chooses, the game
// follows the desktop's preference where the platform tells it, else light.

namespace tessaly {

class ThemeChoice {
public:
    static constexpr const char* kKeyTheme = "prefKeyTheme";

    // Whether the dark theme is on; false without a running engine.
    static bool Dark();
    static void SetDark(bool dark);
};

}  // namespace tessaly
