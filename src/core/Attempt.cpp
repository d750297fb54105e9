#include "core/Attempt.h"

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
}

void Attempt::RestoreFrom(const SavedAttempt& saved) {
    currentMoves = saved.moves;
    currentTime = saved.currentTime;
    timeCounter = saved.timeCounter;
    startLevelTime = saved.timeLimit;
    history.clear();
    startBoard = saved.startBoard;
    tileSlides = saved.tileSlides;
}

bool Attempt::Tick(float deltaTime) {
    currentTime += deltaTime;
    timeCounter += deltaTime;
    return IsTimed() && Remaining() <= 0.0f;
}

void Attempt::Revive(float seconds) {
    timeCounter = 0.0f;
    startLevelTime = seconds;
}

}  // namespace tessaly
