#pragma once

#include <cstdint>
#include <random>

namespace tessaly::pictures {

// Fixed-seed randomness for scattering details. Numbers are drawn straight from the
// engine's output, so a seed gives the same picture with any standard library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    // A number between `low` and `high`.
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(static_cast<double>(engine_()) / 4294967296.0);
    }
    // A whole number from `low` to `high` inclusive.
    int whole(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::mt19937 engine_;
};

}  // namespace tessaly::pictures
