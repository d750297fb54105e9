#pragma once
// Seedable uniform random numbers.

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// Uniform random integers in [min, max), and floats in [0, 1). The numbers
// are made here from the generator's raw output rather than by the standard
// distributions, whose results differ between standard libraries: a seed
// gives the same game on the desktop and in the browser.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // A uniform integer in [min, max); min itself when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        // Draws past the last whole multiple of the span would favour the low values.
        constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
        const std::uint64_t usable = kDraws - kDraws % span;
        std::uint64_t draw = generator_();
        while (draw >= usable) draw = generator_();
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }

    // A uniform float in [min, max).
    float Range(float min, float max) {
        // 24 random bits: the floats of [0, 1) on an even grid, exactly.
        const float unit = static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
        const float value = min + (max - min) * unit;
        return max > min && value >= max ? std::nextafter(max, min) : value;
    }

    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 generator_;
};

}  // namespace engine
