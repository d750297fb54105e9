#pragma once
// The date and time of day, as the device's clock tells it; tests set it by hand.

#include <chrono>
#include <cstdint>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
    // Seconds the local time zone is ahead of UTC at that moment.
    virtual std::int64_t UtcOffsetSeconds(TimePoint at) const = 0;
};

// The machine's clock and time zone.
class SystemWallClock : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
    std::int64_t UtcOffsetSeconds(TimePoint at) const override;
};

// The machine's clock set to another moment: it reads `start` when made and
// runs on from there, in the machine's time zone (a run on a chosen day).
class ShiftedWallClock : public WallClock {
public:
    explicit ShiftedWallClock(TimePoint start) : shift_(start - std::chrono::system_clock::now()) {}
    TimePoint Now() const override { return std::chrono::system_clock::now() + shift_; }
    std::int64_t UtcOffsetSeconds(TimePoint at) const override { return machine_.UtcOffsetSeconds(at); }

private:
    std::chrono::system_clock::duration shift_;
    SystemWallClock machine_;
};

// A clock that stands still until moved: tests of anything counted in days.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(TimePoint start, std::int64_t utcOffsetSeconds = 0)
        : now_(start), offset_(utcOffsetSeconds) {}
    TimePoint Now() const override { return now_; }
    std::int64_t UtcOffsetSeconds(TimePoint) const override { return offset_; }
    void Set(TimePoint now) { now_ = now; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

private:
    TimePoint now_;
    std::int64_t offset_;
};

// Local date and time as 100-nanosecond ticks since midnight, 1 January of the
// year 1 (proleptic Gregorian calendar).
std::int64_t LocalTicks(const WallClock& clock);
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace engine
