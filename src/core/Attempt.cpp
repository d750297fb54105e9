#include "core/Attempt.h"

#include <algorithm>

#include "core/SavedAttempt.h"
#include "levels/LevelData.h"
#include "levels/PlayerData.h"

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

void Attempt::CountMove() {
    ++currentMoves;
    moved.Emit(currentMoves);
}

void Attempt::CountUndo() {
    ++currentMoves;
    undone.Emit(currentMoves);
}

bool Attempt::Tick(float deltaTime) {
    // The clocks stop at the limit, even when the frame that reached it ran past it.
    const float step = IsTimed() ? std::clamp(Remaining(), 0.0f, deltaTime) : deltaTime;
    currentTime += step;
    timeCounter += step;
    ticked.Emit();
    if (!IsTimed() || Remaining() > 0.0f) return false;
    lost.Emit();
    return true;
}

void Attempt::Revive(float seconds) {
    timeCounter = 0.0f;
    startLevelTime = seconds;
    countdownSet.Emit(startLevelTime);
}

void Attempt::SaveRecords(PlayerData& playerData, const LevelData& level) {
    if (const LevelSaveData* save = playerData.GetLevelSaveData(level.mode, level.id)) {
        recordMoves = save->recordMoves;
        recordTime = save->recordTime;
    } else {
        recordMoves = currentMoves;
        recordTime = currentTime;
    }
    playerData.UpdateUserData(level.mode, level.id, currentTime, currentMoves);
}

}  // namespace tessaly
