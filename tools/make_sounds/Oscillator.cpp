/*
 * Turns harmonic levels into a one-cycle table and steps through it with a 32-bit phase. The table
 * is filled once, then oscillators read it through a pointer, and unsigned overflow of the phase
 * starts the next cycle.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace tessaly::sounds {

namespace {

constexpr double kPhasesPerCycle = 4294967296.0;  // 2^32

// A fraction of a cycle (of any sign or size) as a wrapping 32-bit phase.
std::uint32_t toPhase(double cycles) {
    // Subtracting the floor makes -0.25 into 0.75, phase 3221225472. A tiny negative input can
    // round up to a full 2^32, which the 64-bit step lets wrap to 0.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>((cycles - std::floor(cycles)) * kPhasesPerCycle));
}

}  // namespace

Wavetable::Wavetable(std::initializer_list<double> harmonicLevels) : cycle_(kLength + 1, 0.0f) {
    std::vector<double> sum(kLength, 0.0);
    int harmonic = 1;
    for (double level : harmonicLevels) {
        for (std::size_t i = 0; i < kLength; ++i)
            sum[i] += level * std::sin(2.0 * std::numbers::pi * harmonic * static_cast<double>(i) / kLength);
        ++harmonic;
    }
    double peak = 0.0;
    for (double value : sum) peak = std::max(peak, std::abs(value));
    // All-zero levels give a silent table instead of a division by zero.
    const double scale = peak > 0.0 ? 1.0 / peak : 0.0;
    for (std::size_t i = 0; i < kLength; ++i) cycle_[i] = static_cast<float>(sum[i] * scale);
    // at() reads one point beyond its index, so the last point, 4095, needs this one.
    cycle_[kLength] = cycle_[0];
}

const Wavetable& Wavetable::sine() {
    static const Wavetable pureSine{1.0};
    return pureSine;
}

// Only the table's address is kept, so the table must outlive the oscillator.
Oscillator::Oscillator(const Wavetable& table, double frequency, double startPhase)
    : table_(&table), phase_(toPhase(startPhase)), step_(toPhase(frequency / kSampleRate)) {}

float Oscillator::nextShifted(double cycles) {
    // Going through a signed integer lets negative shifts wrap correctly; the shift is not added
    // to the running phase.
    const auto shift = static_cast<std::uint32_t>(static_cast<std::int64_t>(cycles * kPhasesPerCycle));
    const float value = table_->at(phase_ + shift);
    phase_ += step_;
    return value;
}

}  // namespace tessaly::sounds
