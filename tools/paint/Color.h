#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tessaly::paint {

// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// The colour written as 0xRRGGBB, with the given opacity.
constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

constexpr Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

constexpr Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
constexpr Color lighter(Color c, float amount) { return mix(c, rgb(0xFFFFFF, c.a), amount); }
constexpr Color darker(Color c, float amount) { return mix(c, rgb(0x000000, c.a), amount); }

// A colour from hue (turns, any value: 0 red, 1/3 green, 2/3 blue), saturation and value (0..1).
inline Color hsv(float hue, float saturation, float value, float alpha = 1) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const auto channel = [&](float offset) {
        const float k = std::fmod(offset + h, 6.0f);
        return value - value * saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5), channel(3), channel(1), alpha};
}

// A colour ramp: colours pinned at positions from 0 to 1, blended linearly between them.
class Ramp {
public:
    struct Stop {
        float at;
        Color color;
    };

    Ramp(std::initializer_list<Stop> stops) : stops_(stops) {}
    // Evenly spaced colours from 0 to 1.
    Ramp(std::initializer_list<Color> colors) {
        const float step = colors.size() > 1 ? 1.0f / static_cast<float>(colors.size() - 1) : 0.0f;
        float at = 0;
        for (const Color& c : colors) {
            stops_.push_back({at, c});
            at += step;
        }
    }

    Color at(float t) const {
        if (t <= stops_.front().at) return stops_.front().color;
        for (std::size_t i = 1; i < stops_.size(); ++i) {
            if (t <= stops_[i].at) {
                const Stop& lo = stops_[i - 1];
                const Stop& hi = stops_[i];
                const float span = hi.at - lo.at;
                return span > 0 ? mix(lo.color, hi.color, (t - lo.at) / span) : hi.color;
            }
        }
        return stops_.back().color;
    }

private:
    std::vector<Stop> stops_;
};

}  // namespace tessaly::paint
