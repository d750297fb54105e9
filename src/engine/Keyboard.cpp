/*
 * Turns key text into KeyPress values and checks or normalises key names against SDL's own names.
 */
#include "engine/Keyboard.h"

#include <SDL.h>

namespace engine {

KeyPress ParseKeyPress(std::string_view text) {
    KeyPress press;
    for (;;) {
        // The size test leaves at least one character for the name, so "Ctrl+" alone stays a key
        // name, while "Ctrl+Shift+Z" loses 5 and then 6 characters and leaves "Z".
        if (text.starts_with("Ctrl+") && text.size() > 5) {
            press.control = true;
            text.remove_prefix(5);
        } else if (text.starts_with("Shift+") && text.size() > 6) {
            press.shift = true;
            text.remove_prefix(6);
        } else {
            break;
        }
    }
    press.name = std::string(text);
    return press;
}

bool IsKnownKeyName(std::string_view name) {
    const std::string copy(name);
    return !copy.empty() && SDL_GetKeyFromName(copy.c_str()) != SDLK_UNKNOWN;
}

std::string CanonicalKeyName(std::string_view name) {
    const std::string copy(name);
    const SDL_Keycode key = SDL_GetKeyFromName(copy.c_str());
    return key == SDLK_UNKNOWN ? copy : std::string(SDL_GetKeyName(key));
}

}  // namespace engine
