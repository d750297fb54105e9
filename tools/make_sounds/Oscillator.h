#pragma once
// Periodic waveforms: a cycle stored once as a table, played back at any pitch.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tessaly::sounds {

// One cycle of a waveform built from whole-number harmonics. Reading a table is far cheaper
// than summing sines for every sample, and keeping the harmonics few keeps tones mellow
// and free of aliasing.
class Wavetable {
public:
    // `harmonicLevels[k]` is the strength of harmonic k + 1; the cycle is scaled to peak at 1.
    explicit Wavetable(std::initializer_list<double> harmonicLevels);

    // A pure sine, shared by everything that needs one.
    static const Wavetable& sine();

    // The waveform at a phase where the full 32-bit range is one cycle, so the phase wraps
    // by itself and the top bits pick the table point.
    float at(std::uint32_t phase) const {
        const float* point = cycle_.data() + (phase >> kFractionBits);
        const float fraction = static_cast<float>(phase & kFractionMask) * kFractionScale;
        return point[0] + fraction * (point[1] - point[0]);
    }

private:
    static constexpr int kIndexBits = 12;
    static constexpr std::size_t kLength = std::size_t{1} << kIndexBits;
    static constexpr int kFractionBits = 32 - kIndexBits;
    static constexpr std::uint32_t kFractionMask = (std::uint32_t{1} << kFractionBits) - 1;
    static constexpr float kFractionScale = 1.0f / static_cast<float>(std::uint32_t{1} << kFractionBits);

    std::vector<float> cycle_;  // kLength points plus the first repeated, for interpolation
};

// A wavetable voice with its own running phase, stepped one sample at a time.
class Oscillator {
public:
    // `startPhase` is a fraction of a cycle, from 0 to 1.
    Oscillator(const Wavetable& table, double frequency, double startPhase = 0.0);

    // The current sample; the phase then moves on by one sample period.
    float next() {
        const float value = table_->at(phase_);
        phase_ += step_;
        return value;
    }

    // The current sample with its phase pushed by `cycles`, for frequency modulation.
    float nextShifted(double cycles);

private:
    const Wavetable* table_;
    std::uint32_t phase_;
    std::uint32_t step_;
};

}  // namespace tessaly::sounds
