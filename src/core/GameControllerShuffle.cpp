// Scrambling a solved board by legal slides only, so every board can be solved.

#include <string>

#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/TutorialManager.h"

namespace tessaly {

namespace {
// The fixed scrambles that the first board of each mode starts from: cells
// whose tiles slide into the gap in turn (made for 3 x 3 boards).
std::vector<Vec2> TutorialScramble(int mode) {
    // Each cell lies next to the one before it, because a slide leaves the gap in the cell its
    // tile came from. Reordering a list or dropping a middle cell breaks that chain.
    switch (mode) {
        case 1: return {{1, 2}, {0, 2}, {0, 1}};
        case 2: return {{1, 2}, {1, 1}, {2, 1}};
        case 3: return {{1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 0}};
        // An unlisted mode, such as the 0 used when there is no level data, adds no slides.
        default: return {};
    }
}
}  // namespace

int GameController::GetShuffleCount(const LevelData& levelData) {
    const float longerSide = static_cast<float>(std::max(levelData.row, levelData.col));
    // A 3 x 3 board gets BASE_SHUFFLE_COUNT slides and a 4 x 6 board twice that (6 / 3). The cast
    // drops a fraction.
    return static_cast<int>(longerSide / 3.0f * static_cast<float>(GameDefine::BASE_SHUFFLE_COUNT));
}

void GameController::ShufflePuzzleImmediately() {
    // The phase changes before a tile moves, so Play refuses taps until BeginPlay runs at the end
    // of the delay.
    play_.Scramble();
    ShowPhase();
    if (TutorialManager::IsOnTutorial()) {
        DoShufflePuzzleTutorial();
    } else {
        DoShufflePuzzleImmediately(shuffleCount);
    }
    CheckAllCorrectPositions();
}

std::vector<TileController*> GameController::GetAllTilesCanSlide() const {
    std::vector<TileController*> candidates;
    for (Vec2 cell : board.LegalMoves()) {
        if (TileController* tile = GridMapAt(cell)) candidates.push_back(tile);
    }
    return candidates;
}

void GameController::DoShufflePuzzleImmediately(int count) {
    // Without tiles there is nothing to shuffle.
    std::vector<Vec2> candidates = tileCtrs.empty() ? std::vector<Vec2>{} : board.LegalMoves();
    int moves = 0;
    int failedPicks = 0;
    while (moves < count && !candidates.empty()) {
        // The index relies on Range leaving out its upper bound: four candidates give 0 to 3.
        const Vec2 cell = candidates[engine().GetRandom().Range(0, static_cast<int>(candidates.size()))];
        if (SlideCellImmediately(cell)) {
            // The slide moved the gap, so the old list no longer names the cells that can slide.
            candidates = board.LegalMoves();
            ++moves;
            // Only failures in a row add up: the 65th one ends the loop.
            failedPicks = 0;
        } else if (++failedPicks > 64) {
            // Every neighbour of the gap refuses to move (a slide still animating): stop rather than hang.
            engine().GetLog().Error("The board could not be shuffled: no tile next to the gap can move");
            break;
        }
    }
    // Reached after an early stop or with no tiles too, so play begins in those cases as well.
    StartRoutine(ContinueGameAfterDelay());
}

void GameController::DoShufflePuzzleTutorial() {
    const int mode = currLevelData ? currLevelData->mode : 0;
    for (Vec2 cell : TutorialScramble(mode)) SlideCellImmediately(cell);
    StartRoutine(ContinueGameAfterDelay());
}

engine::Routine GameController::ContinueGameAfterDelay() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{0.5f};
    BeginPlay();
}

void GameController::BeginPlay() {
    play_.StartPlaying();
    ShowPhase();
}

void GameController::ShufflePuzzle() {
    play_.Scramble();
    ShowPhase();
    StartRoutine(DoShufflePuzzle(shuffleDuration));
}

engine::Routine GameController::DoShufflePuzzle(float duration) {
    co_await engine::WaitUntil{[this] { return gamePanelVisible ? gamePanelVisible() : true; }};
    // Counted from here, so the wait for the panel takes nothing from the shuffle's duration.
    float elapsed = 0.0f;
    const int tileCount = puzzleSize.x * puzzleSize.y;
    while (elapsed < duration) {
        if (!TilesMoving() && tileCount > 1) {
            const int number = engine().GetRandom().Range(1, tileCount);
            // Skipping the number that slid last keeps a tile from going straight back. The number
            // is kept only after a slide that worked, so a refused pick just leaves the next frame
            // to try again.
            if (number != lastShuffledIndex && SlideCell(board.CellOf(number), 48.0f)) lastShuffledIndex = number;
        }
        elapsed += engine().Time().deltaTime;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{0.1f};
    BeginPlay();
    co_await engine::NextFrame{};
}

}  // namespace tessaly
