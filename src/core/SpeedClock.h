#pragma once
// Free play's clock, read to the millisecond: still until the first move, stopped
// by the solving move. It is told the game's time (seconds since the run began)
// rather than reading a clock, so a fixed frame time gives exact figures.

#include <cstdint>

namespace tessaly {

class SpeedClock {
public:
    bool Started() const { return started_; }
    bool Stopped() const { return stopped_; }
    // The first move: the clock reads 0 now.
    void Start(double now);
    // The solving move: the clock keeps what it reads now.
    void Stop(double now);
    // Time the board was covered (a popup, the settings) does not count.
    void Hold(double seconds);
    // Seconds on the clock at the game time `now` (0 before the start).
    double Seconds(double now) const;
    std::int64_t Milliseconds(double now) const;

private:
    bool started_ = false;
    bool stopped_ = false;
    double startedAt_ = 0.0;
    double held_ = 0.0;
    double stoppedAt_ = 0.0;
};

}  // namespace tessaly
