#pragma once
// How long the player's slides take on screen, as chosen in the settings:
// smooth (the classic eighth of a second), fast, or off (tiles jump at once).
// Scrambles keep their own pace whatever the choice.

#include <optional>
#include <string_view>

namespace tessaly {

// The choices, in the order the settings show them; stored by their number.
enum class SlideAnimation { Smooth = 0, Fast = 1, Off = 2 };

// Seconds one player's slide takes on screen; 0 when it is not animated.
constexpr float SlideSeconds(SlideAnimation animation) {
    switch (animation) {
        case SlideAnimation::Smooth: return 0.125f;
        case SlideAnimation::Fast: return 0.05f;
        case SlideAnimation::Off: return 0.0f;
    }
    return 0.125f;
}

// The name the settings and the dump use: "smooth", "fast" or "off".
constexpr std::string_view SlideAnimationName(SlideAnimation animation) {
    switch (animation) {
        case SlideAnimation::Smooth: return "smooth";
        case SlideAnimation::Fast: return "fast";
        case SlideAnimation::Off: return "off";
    }
    return "smooth";
}

// The choice a stored number names; none for any other number.
constexpr std::optional<SlideAnimation> SlideAnimationFromNumber(int number) {
    if (number < static_cast<int>(SlideAnimation::Smooth) || number > static_cast<int>(SlideAnimation::Off))
        return std::nullopt;
    return static_cast<SlideAnimation>(number);
}

}  // namespace tessaly
