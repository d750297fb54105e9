#pragma once
// When each move of a replay is shown: a playhead that runs over the solve's
// own move times at the chosen speed, stands still while paused, and steps a
// move back or forward. It says how many of the moves should be on the board
// now; whoever shows the board makes or takes back moves until it agrees.

#include <cstdint>
#include <vector>

namespace tessaly {

class ReplayTimeline {
public:
    // The speeds a replay offers, slowest first.
    static constexpr double kSpeeds[] = {0.5, 1.0, 2.0, 4.0};
    // The start board shows this long before the first move's time comes.
    static constexpr std::int64_t kLeadInMs = 600;

    // No moves: finished at once.
    ReplayTimeline() = default;
    // The moves' times in milliseconds from the start of the solve's clock, oldest first.
    explicit ReplayTimeline(std::vector<std::int64_t> moveTimesMs);
    // `count` moves evenly `intervalMs` apart, the first after one interval (a solution played out).
    static ReplayTimeline Evenly(int count, std::int64_t intervalMs);

    // Time goes by: the playhead runs `seconds` of real time at the speed, unless paused or at the end.
    void Advance(double seconds);
    // How many moves should be on the board.
    int Shown() const { return shown_; }
    int MoveCount() const { return static_cast<int>(times_.size()); }
    // The time of a move (the last one's for an index past the end; 0 without moves).
    double MoveTimeMs(int index) const;
    bool Finished() const { return shown_ == MoveCount(); }
    // The playhead in the solve's milliseconds (negative during the lead-in).
    double PlayheadMs() const { return playheadMs_; }

    bool Paused() const { return paused_; }
    // Pauses a running replay, or runs a paused one; a finished replay runs again from the start.
    void TogglePause();
    void Pause() { paused_ = true; }

    double Speed() const { return speed_; }
    // One of kSpeeds; any other value leaves the speed as it is. False when refused.
    bool SetSpeed(double speed);
    // The next speed of kSpeeds, after the fastest the slowest.
    void NextSpeed();

    // One move on, or one back, paused there; false when there is none that way.
    bool StepForward();
    bool StepBack();
    // Back to the start board, the lead-in to come again.
    void Restart();

private:
    // The playhead stands at the time of the last move shown (the lead-in's start when none is).
    void StandAtShown();

    std::vector<std::int64_t> times_;
    double playheadMs_ = -static_cast<double>(kLeadInMs);
    double speed_ = 1.0;
    int shown_ = 0;
    bool paused_ = false;
};

}  // namespace tessaly
