#pragma once
// Seedable uniform random numbers.

#include <cstdint>
#include <random>

namespace engine {

// Uniform random integers in [min, max), and floats in [0, 1).
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // A uniform integer in [min, max); min itself when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(generator_);
    }

    // A uniform float in [min, max).
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(generator_); }

    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 generator_;
};

}  // namespace engine
