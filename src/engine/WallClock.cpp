/*
 * Asks the C library for the zone offset and adds it to UTC time to give local ticks.
 */
#include "engine/WallClock.h"

#include <ctime>

namespace engine {

std::int64_t SystemWallClock::UtcOffsetSeconds(TimePoint at) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

std::int64_t LocalTicks(const WallClock& clock) {
    const WallClock::TimePoint now = clock.Now();
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // Dividing nanoseconds by 100 gives ticks; an offset of 3600 seconds adds 36,000,000,000.
    return kUnixEpochTicks + sinceEpoch / 100 + clock.UtcOffsetSeconds(now) * kTicksPerSecond;
}

}  // namespace engine
