/*
 * Works out playing time from moments its caller passes in: the stop moment, or now, less the
 * start and the held time.
 */
#include "core/SpeedClock.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

void SpeedClock::Start(double now) {
    started_ = true;
    stopped_ = false;
    startedAt_ = now;
    held_ = 0.0;
}

void SpeedClock::Stop(double now) {
    if (!started_ || stopped_) return;
    stoppedAt_ = now;
    stopped_ = true;
}

void SpeedClock::Hold(double seconds) {
    if (started_ && !stopped_ && seconds > 0.0) held_ += seconds;
}

double SpeedClock::Seconds(double now) const {
    if (!started_) return 0.0;
    // Started at 10 with 5 held, a reading at 21.5 gives 21.5 - 10 - 5 = 6.5.
    return std::max(0.0, (stopped_ ? stoppedAt_ : now) - startedAt_ - held_);
}

std::int64_t SpeedClock::Milliseconds(double now) const { return std::llround(Seconds(now) * 1000.0); }

}  // namespace tessaly
