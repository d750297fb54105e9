/*
 * Reads and writes the theme preference through the running engine; without one, Dark answers
 * light and SetDark does nothing.
 */
#include "ui/ThemeChoice.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace tessaly {

namespace {
constexpr const char* kLight = "light";
constexpr const char* kDark = "dark";
}  // namespace

bool ThemeChoice::Dark() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return false;
    const std::string stored = running->Preferences().GetString(kKeyTheme);
    if (stored == kDark) return true;
    if (stored == kLight) return false;
    // Reached when the stored text is neither word, so an unknown value counts as no choice made.
    return running->GetPlatform().PrefersDarkColors();
}

void ThemeChoice::SetDark(bool dark) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->Preferences().SetString(kKeyTheme, dark ? kDark : kLight);
    }
}

}  // namespace tessaly
