// One attempt at a level: starting it, the per-frame step, the win sequence,
// records, revive, restart and skip.

#include <string>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "levels/TutorialManager.h"
#include "services/RemoteServicesController.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {
std::string ModeEvent(int mode, const std::string& what) { return "mode" + std::to_string(mode) + "_game_scene_" + what; }

void PlaySound(TypeAudio type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
}
}  // namespace

void GameController::StartGame(const LevelData& levelData) {
    if (GameState::Get() != State::Menu) return;
    if (const std::string why = WhyUnplayable(levelData); !why.empty()) {
        engine().GetLog().Error("The level with id " + std::to_string(levelData.id) + " of mode " +
                                std::to_string(levelData.mode) + " " + why + "; it cannot be played");
        return;
    }
    PlayerData* playerData = PlayerData::Instance();
    if (playerData) playerData->UnlockLevel(levelData.mode, levelData.id);

    useImage = !levelData.image.empty();
    GameState::Set(State::Shuffle);
    currLevelData = &levelData;
    startLevelTime = static_cast<float>(levelData.time);
    puzzleSize = Vec2(levelData.col, levelData.row);
    shuffleCount = GetShuffleCount(levelData);
    shuffleDuration = 0.0f;
    showNumbers = levelData.mode != 3;

    Reset();
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->SetUIGameMode();
    // A picture that cannot be used leaves a numbered level, never empty tiles.
    if (useImage && !SliceImage(levelData.image)) useImage = false;
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->InitTutorial(levelData.mode, levelData.id);
    CreatePuzzle();
    ShufflePuzzleImmediately();
    LogStartEvents();
}

void GameController::LogStartEvents() {
    const int mode = currLevelData->mode;
    const std::string name = LevelName(currLevelData->id);
    const PlayerData* playerData = PlayerData::Instance();
    const int played = playerData ? playerData->GetLevelPlayedCount() : 0;
    if (played < RemoteServicesController::game_play_level_logevent_name_value()) {
        RemoteServicesController::LogEvent(ModeEvent(mode, "play_" + name.substr(6)));
    }
    RemoteServicesController::LogEvent(ModeEvent(mode, "play"), "level", currLevelData->id + 1);
    RemoteServicesController::LogEvent(ModeEvent(mode, "level"), "level_name", name);
    ++RemoteServicesController::countPlay();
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
    UIGameplayManager* screens = UIGameplayManager::Instance();
    if (screens) {
        screens->UpdateLevelTime();
        screens->UpdateMovesText(currentMoves);
    }
    CheckGameOver();
}

void GameController::CheckGameOver() {
    if (GameState::Get() != State::Play || !GameOver()) return;
    GameState::Set(State::Menu);
    PlaySound(TypeAudio::BG_Win);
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
    engine().Tweens().DelayedCall(delay, [this] { CompleteGame(); }, this);
}

void GameController::ShowSolvedImage() {
    for (TileController* tile : tileCtrs) {
        if (!tile) continue;
        tile->gameObject().SetActive(true);
        tile->ShowImageResult();
    }
    if (!tileCtrs.empty()) board.SetHidden(static_cast<int>(tileCtrs.size()) - 1, false);
    if (imageBorderGroup) {
        engine::CanvasGroup* group = imageBorderGroup;
        engine().Tweens().To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.35f);
    }
}

void GameController::CompleteGame() {
    GetRecords();
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->ShowWinPopup();
    if (maskBlock) maskBlock->SetActive(false);
    LogCurrentLevelEvent("win");
    ++RemoteServicesController::countPlayWin();
    const PlayerData* playerData = PlayerData::Instance();
    const int played = playerData ? playerData->GetLevelPlayedCount() : 0;
    if (played == 2 || played == 4 || played == 8 || played == 10) AttributionController::LogEventPassLevel(played);
}

void GameController::GetRecords() {
    PlayerData* playerData = PlayerData::Instance();
    if (!playerData || !currLevelData) return;
    if (const LevelSaveData* save = playerData->GetLevelSaveData(currLevelData->mode, currLevelData->id)) {
        recordMoves = save->recordMoves;
        recordTime = save->recordTime;
    } else {
        recordMoves = currentMoves;
        recordTime = currentTime;
    }
    playerData->UpdateUserData(currLevelData->mode, currLevelData->id, currentTime, currentMoves);
}

void GameController::ContinueGame() {
    timeCounter = 0.0f;
    startLevelTime = static_cast<float>(GameDefine::BONUS_TIME);
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->UpdateTimeCounter(startLevelTime);
    StartRoutine(ContinueGameAfterDelay());
}

void GameController::RestartGame() {
    GameState::Set(State::Menu);
    if (currLevelData) StartGame(*currLevelData);
}

void GameController::SkipCurrentLevel() {
    if (!currLevelData) return;
    if (PlayerData* playerData = PlayerData::Instance()) {
        playerData->UpdateUserData(currLevelData->mode, currLevelData->id, 0.0f, 0);
    }
    if (LevelManager* levels = LevelManager::Instance()) currLevelData = &levels->GetNextLevel(*currLevelData);
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) {
        screens->StartGameFromSkipLevel(*currLevelData);
    } else {
        RestartGame();
    }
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
