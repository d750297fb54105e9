#include "Reverb.h"

#include <algorithm>

namespace tessaly::sounds {

namespace {

// Delay lengths in samples, mutually prime so the echoes never line up into a pitch.
constexpr std::size_t kCombDelays[] = {1259, 1361, 1447, 1553, 1613, 1693};
constexpr std::size_t kAllPassDelays[] = {563, 347};
constexpr double kAllPassGain = 0.5;

// How much of a loop's end the room hears before the loop itself. A room of size 0.9 falls
// by about 100 dB in this time, below what 16 bits can hold; the rooms used here are smaller.
constexpr double kLongestTailSeconds = 4.0;

}  // namespace

Reverb::Comb::Comb(std::size_t delay, double feedback, double damping)
    : line_(delay, 0.0f), feedback_(feedback), damping_(damping) {}

void Reverb::Comb::addTo(const Signal& input, Signal& output) {
    float* line = line_.data();
    const std::size_t length = line_.size();
    const float* in = input.data();
    float* out = output.data();
    const std::size_t count = std::min(input.size(), output.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float delayed = line[cursor_];
        smoothed_ = delayed * (1.0 - damping_) + smoothed_ * damping_;
        line[cursor_] = static_cast<float>(in[i] + smoothed_ * feedback_);
        if (++cursor_ == length) cursor_ = 0;
        out[i] += delayed;
    }
}

Reverb::AllPass::AllPass(std::size_t delay) : line_(delay, 0.0f) {}

void Reverb::AllPass::processInPlace(Signal& sound) {
    float* line = line_.data();
    const std::size_t length = line_.size();
    float* samples = sound.data();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float delayed = line[cursor_];
        line[cursor_] = static_cast<float>(samples[i] + delayed * kAllPassGain);
        if (++cursor_ == length) cursor_ = 0;
        samples[i] = delayed - samples[i];
    }
}

Reverb::Reverb(Room room) {
    const auto spread = static_cast<std::size_t>(std::max(room.spread, 0));
    for (std::size_t delay : kCombDelays) combs_.emplace_back(delay + spread, room.size, room.damping);
    for (std::size_t delay : kAllPassDelays) allPasses_.emplace_back(delay + spread / 2);
}

Signal Reverb::wetOf(const Signal& dry) {
    Signal wet(dry.size(), 0.0f);
    for (Comb& comb : combs_) comb.addTo(dry, wet);
    const float average = 1.0f / static_cast<float>(combs_.size());
    float* samples = wet.data();
    for (std::size_t i = 0; i < wet.size(); ++i) samples[i] *= average;
    for (AllPass& allPass : allPasses_) allPass.processInPlace(wet);
    return wet;
}

Signal Reverb::wetOfLoop(const Signal& dry) {
    const std::size_t tail = std::min(dry.size(), samplesIn(kLongestTailSeconds));
    wetOf(Signal(dry.end() - static_cast<std::ptrdiff_t>(tail), dry.end()));
    return wetOf(dry);
}

}  // namespace tessaly::sounds
