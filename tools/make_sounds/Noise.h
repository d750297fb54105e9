#pragma once
// Randomness that comes out the same on every run, so the sounds are identical in every build.

#include <cstdint>
#include <random>

namespace tessaly::sounds {

// White noise and random choices from a fixed seed. The standard distributions may differ
// between library vendors, so values are made straight from the Mersenne Twister's output,
// which the language fixes exactly.
class SeededNoise {
public:
    explicit SeededNoise(std::uint32_t seed) : engine_(seed) {}

    // A white-noise sample in [-1, 1].
    float sample() { return static_cast<float>(between(-1.0, 1.0)); }

    // A uniform value in [low, high].
    double between(double low, double high) {
        const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
        return low + (high - low) * unit;
    }

private:
    std::mt19937 engine_;
};

}  // namespace tessaly::sounds
