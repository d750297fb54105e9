// One attempt at a level: starting it, the per-frame step, the win sequence,
// records, revive, restart and skip.

#include <string>

#include "core/GameController.h"
#include "core/SavedAttempt.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "levels/TutorialManager.h"

namespace tessaly {

void GameController::StartGame(const LevelData& levelData) {
    if (!SetUpLevel(levelData)) return;
    ShufflePuzzleImmediately();
    attempt.startBoard = board;
    attempt.started.Emit(levelData);
}

bool GameController::ResumeGame(const LevelData& levelData, const SavedAttempt& saved) {
    if (!saved.WhyNotFor(levelData).empty() || !SetUpLevel(levelData)) return false;
    // A level that runs its tutorial (its script wants its own scramble), or a board without tiles, starts afresh.
    if (TutorialManager::IsOnTutorial() || tileCtrs.size() != static_cast<std::size_t>(saved.board.CellCount())) {
        ShufflePuzzleImmediately();
        attempt.startBoard = board;
        attempt.started.Emit(levelData);
        return false;
    }
    // The tiles were made in solved order: each goes to its saved cell (the one kept for the gap stays hidden).
    board = saved.board;
    for (int number = 1; number < board.CellCount(); ++number) {
        const Vec2 cell = board.CellOf(number);
        tiles[number - 1]->Rect().SetLocalPosition(tilePosition[cell.y * board.Columns() + cell.x]);
    }
    CheckAllCorrectPositions();
    attempt.RestoreFrom(saved);
    if (attempt.IsTimed() && attempt.Remaining() <= 0.0f) {
        // Closed while out of time: it stays lost (a revive can still bring it back), and is not lost again.
        GameState::Set(State::Pause);
    } else {
        // Play goes on after the same short pause as after a shuffle.
        StartRoutine(ContinueGameAfterDelay());
    }
    attempt.resumed.Emit(levelData);
    return true;
}

bool GameController::SetUpLevel(const LevelData& levelData) {
    if (GameState::Get() != State::Menu) return false;
    if (const std::string why = WhyUnplayable(levelData); !why.empty()) {
        engine().GetLog().Error("The level with id " + std::to_string(levelData.id) + " of mode " +
                                std::to_string(levelData.mode) + " " + why + "; it cannot be played");
        return false;
    }
    PlayerData* playerData = PlayerData::Instance();
    if (playerData) playerData->UnlockLevel(levelData.mode, levelData.id);

    useImage = !levelData.image.empty();
    GameState::Set(State::Shuffle);
    currLevelData = &levelData;
    attempt.startLevelTime = static_cast<float>(levelData.time);
    puzzleSize = Vec2(levelData.col, levelData.row);
    shuffleCount = GetShuffleCount(levelData);
    shuffleDuration = 0.0f;
    showNumbers = levelData.mode != 3;

    Reset();
    // A picture that cannot be used leaves a numbered level, never empty tiles.
    if (useImage && !SliceImage(levelData.image)) useImage = false;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->cellPositions = &tilePosition;
        tutorial->InitTutorial(levelData.mode, levelData.id);
    }
    CreatePuzzle();
    return true;
}

void GameController::StartGame(int difficultyPreset) {
    if (GameState::Get() != State::Menu) return;
    GameState::Set(State::Shuffle);
    difficulty = difficultyPreset;
    switch (difficultyPreset) {
        case 0: SetDifficulty(Vec2(3, 4), 4.0f, 100, true); break;
        case 1: SetDifficulty(Vec2(3, 4), 6.0f, 200, true); break;
        case 2: SetDifficulty(Vec2(3, 4), 8.0f, 300, false); break;
        default: break;
    }
    // A picture cut for another board size cannot be reused.
    if (useImage && static_cast<int>(slicedPuzzleImage.size()) != puzzleSize.x * puzzleSize.y) useImage = false;
    Reset();
    CreatePuzzle();
    ShufflePuzzleImmediately();
}

void GameController::SetDifficulty(Vec2 size, float shuffleTime, int count, bool numbers) {
    puzzleSize = size;
    shuffleDuration = shuffleTime;
    shuffleCount = count;
    showNumbers = numbers;
}

void GameController::SetBackgroundColor(engine::Color color) { backgroundColor = color; }

void GameController::Update() {
    if (GameState::Get() != State::Play) return;
    if (clockHeld && clockHeld()) return;
    if (attempt.Tick(engine().Time().deltaTime)) {
        GameState::Set(State::Pause);
        return;
    }
    CheckGameOver();
}

void GameController::CheckGameOver() {
    // The win waits until the last slide has finished on screen.
    if (GameState::Get() != State::Play || !GameOver() || TileController::IsSliding()) return;
    GameState::Set(State::Menu);
    attempt.solved.Emit();
    if (maskBlock) maskBlock->SetActive(true);
    for (engine::ParticleEffect* effect : winConfettis) {
        if (!effect) continue;
        effect->Clear();
        effect->gameObject().SetActive(true);
        effect->Play();
    }
    float delay = 0.25f;
    if (useImage) {
        ShowSolvedImage();
        delay = 3.0f;
    }
    winPending_ = true;
    engine().Tweens().DelayedCall(
        delay, [this] { CompleteGame(); }, this);
}

void GameController::ShowSolvedImage() {
    for (TileController* tile : tileCtrs) {
        if (!tile) continue;
        tile->gameObject().SetActive(true);
        tile->ShowImageResult();
    }
    if (imageBorderGroup) {
        engine::CanvasGroup* group = imageBorderGroup;
        engine().Tweens().To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.35f);
    }
}

void GameController::CompleteGame() { FinishWin(true); }

void GameController::FinishWin(bool showResult) {
    // Everything a win stores, here and in whoever hears of it, is saved in one
    // transaction: a kill mid-way leaves all of it or none.
    engine::PreferenceTransaction saveWin(engine().Preferences());
    winPending_ = false;
    GetRecords();
    if (maskBlock) maskBlock->SetActive(false);
    attempt.won.Emit(showResult);
}

void GameController::GetRecords() {
    PlayerData* playerData = PlayerData::Instance();
    if (playerData && currLevelData) attempt.SaveRecords(*playerData, *currLevelData);
}

void GameController::ContinueGame() {
    // Only a timed-out attempt is revived; a reward that arrives after the player left changes nothing.
    if (GameState::Get() != State::Pause) return;
    attempt.Revive(static_cast<float>(GameDefine::BONUS_TIME));
    StartRoutine(ContinueGameAfterDelay());
}

void GameController::RestartGame() {
    // The level in progress is cleared and saved again as the new board, together.
    engine::PreferenceTransaction saveRestart(engine().Preferences());
    EndAttempt();
    if (currLevelData) StartGame(*currLevelData);
}

void GameController::SkipCurrentLevel() {
    if (!currLevelData) return;
    // The pass, and the level in progress moving on to the next, are saved together.
    engine::PreferenceTransaction saveSkip(engine().Preferences());
    EndAttempt();
    if (PlayerData* playerData = PlayerData::Instance()) {
        playerData->UpdateUserData(currLevelData->mode, currLevelData->id, 0.0f, 0);
    }
    if (LevelManager* levels = LevelManager::Instance()) currLevelData = &levels->GetNextLevel(*currLevelData);
    // The screens show and start the next level; without them it starts here.
    if (attempt.skipped.ListenerCount() > 0) {
        attempt.skipped.Emit(*currLevelData);
    } else {
        RestartGame();
    }
}

void GameController::EndAttempt() {
    // The shuffle and revive pauses (and an animated shuffle) are this component's routines; the
    // win delay and the picture hint's timer are its delayed calls; the picture frame fades on its own.
    StopAllRoutines();
    engine().Tweens().Kill(this);
    if (imageBorderGroup) engine().Tweens().Kill(imageBorderGroup);
    GameState::Set(State::Menu);
    // A solved board has won, however soon the player leaves it.
    if (winPending_) FinishWin(false);
    attempt.left.Emit();
}

void GameController::TestMode2() {
    testLevel_ = std::make_unique<LevelData>();
    testLevel_->mode = 2;
    testLevel_->id = 0;
    testLevel_->row = 4;
    testLevel_->col = 3;
    testLevel_->image = "1a";
    testLevel_->time = 0;
    StartGame(*testLevel_);
}

}  // namespace tessaly
