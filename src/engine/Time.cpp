/*
 * Turns steady-clock readings into frame lengths, capping each at a limit that ExpectWait can
 * raise for the next measured frame.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

float RealFrameClock::NextDelta(int targetFrameRate) {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60.0f;
    }
    const float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    const float longest = longestNext_;
    longestNext_ = kLongestStall;
    return std::clamp(delta, 0.0f, longest);
}

void RealFrameClock::ExpectWait(double seconds) {
    // An announced wait of 2 seconds lets that frame count up to about 2.33.
    longestNext_ = std::max(longestNext_, static_cast<float>(seconds) + kLongestStall);
}

}  // namespace engine
