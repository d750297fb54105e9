/*
 * Both filters carry memory from one sample to the next, so each signal needs its own filter, fed
 * in order.
 */
#include "Filters.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace tessaly::sounds {

LowPass::LowPass(double cutoffHz) : coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate)) {}

float LowPass::process(float input) {
    state_ += coefficient_ * (input - state_);
    return static_cast<float>(state_);
}

// The quality must be stored first, because tune() divides by it.
BandPass::BandPass(double centreHz, double quality) : quality_(quality) { tune(centreHz); }

void BandPass::tune(double centreHz) {
    const double w0 = 2.0 * std::numbers::pi * centreHz / kSampleRate;
    const double alpha = std::sin(w0) / (2.0 * quality_);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
}

float BandPass::process(float input) {
    const double output = b0_ * input + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move along before the newer ones are overwritten; the other order would
    // lose a sample of history.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return static_cast<float>(output);
}

}  // namespace tessaly::sounds
