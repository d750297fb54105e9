#include "core/Attempt.h"

#include <algorithm>
#include <cmath>

#include "core/SavedAttempt.h"

namespace tessaly {

void Attempt::Begin(float limit) {
    currentMoves = 0;
    currentTime = 0.0f;
    timeCounter = 0.0f;
    startLevelTime = limit;
    history.clear();
    startBoard = Board();
    tileSlides = 0;
    speedClock = SpeedClock();
    timedMoves.clear();
    timedFrom = Board();
}

void Attempt::RestoreFrom(const SavedAttempt& saved) {
    currentMoves = saved.moves;
    currentTime = saved.currentTime;
    timeCounter = saved.timeCounter;
    startLevelTime = saved.timeLimit;
    history.clear();
    startBoard = saved.startBoard;
    tileSlides = saved.tileSlides;
    // A save from before the moves were kept: the record starts from the board taken up.
    timedMoves = saved.timedMoves.value_or(std::vector<TimedMove>{});
    timedFrom = saved.timedMoves ? saved.startBoard : saved.board;
}

std::int64_t Attempt::ClockMs() const { return std::llround(static_cast<double>(currentTime) * 1000.0); }

bool Attempt::Tick(float deltaTime) {
    // The clocks stop at the limit, even when the frame that reached it ran past it.
    const float step = IsTimed() ? std::clamp(Remaining(), 0.0f, deltaTime) : deltaTime;
    currentTime += step;
    timeCounter += step;
    return IsTimed() && Remaining() <= 0.0f;
}

void Attempt::Revive(float seconds) {
    timeCounter = 0.0f;
    startLevelTime = seconds;
}

}  // namespace tessaly
