/*
 * Turns passing time into a number of moves to show. Advance runs the playhead and lets shown_
 * catch up, while the step methods change shown_ first and then set the playhead to match. Both
 * rely on times_ never decreasing.
 */
#include "core/ReplayTimeline.h"

#include <algorithm>

namespace tessaly {

// Times of 500, 300 and 900 become 500, 500 and 900, so the first two moves appear together.
ReplayTimeline::ReplayTimeline(std::vector<std::int64_t> moveTimesMs) : times_(std::move(moveTimesMs)) {
    // Stored times only ever grow; a list that does not is read as it would have played.
    for (std::size_t index = 1; index < times_.size(); ++index)
        times_[index] = std::max(times_[index], times_[index - 1]);
}

ReplayTimeline ReplayTimeline::Evenly(int count, std::int64_t intervalMs) {
    std::vector<std::int64_t> times;
    for (int index = 1; index <= count; ++index) times.push_back(intervalMs * index);
    return ReplayTimeline(std::move(times));
}

void ReplayTimeline::Advance(double seconds) {
    if (paused_ || Finished() || seconds <= 0.0) return;
    playheadMs_ += seconds * 1000.0 * speed_;
    // One long frame or a high speed can bring several moves due, so this loops. A move due
    // exactly at the playhead is shown.
    while (shown_ < MoveCount() && static_cast<double>(times_[static_cast<std::size_t>(shown_)]) <= playheadMs_) {
        ++shown_;
    }
}

double ReplayTimeline::MoveTimeMs(int index) const {
    if (times_.empty()) return 0.0;
    return static_cast<double>(times_[static_cast<std::size_t>(std::clamp(index, 0, MoveCount() - 1))]);
}

void ReplayTimeline::TogglePause() {
    // A timeline without moves always counts as finished, so it only toggles the pause.
    if (Finished() && MoveCount() > 0) {
        Restart();
        return;
    }
    paused_ = !paused_;
}

bool ReplayTimeline::SetSpeed(double speed) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return false;
    speed_ = speed;
    return true;
}

void ReplayTimeline::NextSpeed() {
    const auto* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed_);
    speed_ = (at == std::end(kSpeeds) || at + 1 == std::end(kSpeeds)) ? kSpeeds[0] : *(at + 1);
}

bool ReplayTimeline::StepForward() {
    paused_ = true;
    if (Finished()) return false;
    ++shown_;
    StandAtShown();
    return true;
}

bool ReplayTimeline::StepBack() {
    paused_ = true;
    if (shown_ == 0) return false;
    --shown_;
    StandAtShown();
    return true;
}

void ReplayTimeline::Restart() {
    shown_ = 0;
    playheadMs_ = -static_cast<double>(kLeadInMs);
    paused_ = false;
}

void ReplayTimeline::StandAtShown() {
    // With times 500 and 900 and one move shown, the playhead stands at 500, and the second move
    // comes 400 ms later at speed 1.
    playheadMs_ = shown_ == 0 ? -static_cast<double>(kLeadInMs)
                              : static_cast<double>(times_[static_cast<std::size_t>(shown_ - 1)]);
}

}  // namespace tessaly
