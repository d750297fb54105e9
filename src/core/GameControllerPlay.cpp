// One attempt at a level: starting it, the per-frame step, the win sequence,
// records, revive, restart and skip.

#include <chrono>
#include <string>

#include "core/GameController.h"
#include "core/LevelSolve.h"
#include "core/SavedAttempt.h"
#include "core/SolveHistory.h"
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
    play_.KeepStartBoard();
    news.started.Emit(levelData);
}

bool GameController::ResumeGame(const LevelData& levelData, const SavedAttempt& saved) {
    if (!saved.WhyNotFor(levelData).empty() || !SetUpLevel(levelData)) return false;
    // A board without tiles, or a tutorial level whose save is not its script's own board, starts afresh.
    const bool onTutorial = TutorialManager::IsOnTutorial();
    if (onTutorial) ShufflePuzzleImmediately();
    const std::optional<int> step = onTutorial ? TutorialStepOf(saved) : std::nullopt;
    if ((onTutorial && !step) || tileCtrs.size() != static_cast<std::size_t>(saved.board.CellCount())) {
        if (onTutorial) {
            engine().GetLog().Warning("The level in progress saved under \"" + std::string(SavedAttempt::kKey) +
                                      "\" cannot go on (its board is not the tutorial's at any of its steps); "
                                      "it is dropped and the level starts afresh");
        } else {
            ShufflePuzzleImmediately();
        }
        play_.KeepStartBoard();
        news.started.Emit(levelData);
        return false;
    }
    if (step) TutorialManager::Instance()->ResumeAt(*step);
    // The tiles were made in solved order: each goes to its saved cell (the one kept for the gap stays hidden).
    play_.Resume(saved);
    view_.Place(board, tilePosition);
    CheckAllCorrectPositions();
    // Closed while out of time, it stays lost (a revive can still bring it back), and is not lost again;
    // otherwise play goes on after the same short pause as after a shuffle.
    ShowPhase();
    if (play_.GetPhase() != Phase::Lost) StartRoutine(ContinueGameAfterDelay());
    news.resumed.Emit(levelData);
    return true;
}

std::optional<int> GameController::TutorialStepOf(const SavedAttempt& saved) const {
    const TutorialManager* tutorial = TutorialManager::Instance();
    const TutorialData* script = tutorial ? tutorial->CurrentTutorial() : nullptr;
    // The script's scramble is on the board now; each step made moves the step's tile once.
    if (!script || saved.moves < 0 || saved.moves >= static_cast<int>(script->tutorialSteps.size()) ||
        !(saved.startBoard == board))
        return std::nullopt;
    Board expected = board;
    for (int step = 0; step < saved.moves; ++step) {
        if (!expected.Slide(script->tutorialSteps[static_cast<std::size_t>(step)].tileGrid)) return std::nullopt;
    }
    if (!(expected == saved.board)) return std::nullopt;
    return saved.moves;
}

bool GameController::SetUpLevel(const LevelData& levelData) {
    if (!play_.CanStart()) return false;
    if (const std::string why = WhyUnplayable(levelData); !why.empty()) {
        engine().GetLog().Error("The level with id " + std::to_string(levelData.id) + " of mode " +
                                std::to_string(levelData.mode) + " " + why + "; it cannot be played");
        return false;
    }
    PlayerData* playerData = PlayerData::Instance();
    if (playerData) playerData->UnlockLevel(levelData.mode, levelData.id);

    useImage = !levelData.image.empty();
    play_.Scramble();
    ShowPhase();
    currLevelData = &levelData;
    play_.SetTimeLimit(static_cast<float>(levelData.time));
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
    if (!play_.CanStart()) return;
    play_.Scramble();
    ShowPhase();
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
    if (play_.GetPhase() == Phase::Playing && clockHeld && clockHeld()) {
        play_.HoldClock(engine().Time().deltaTime);
        return;
    }
    const TickResult tick = play_.Tick(engine().Time().deltaTime, engine().Time().time);
    if (!tick.ran) return;
    news.ticked.Emit();
    if (tick.timedOut) {
        ShowPhase();
        news.lost.Emit();
        return;
    }
    CheckGameOver();
}

void GameController::CheckGameOver() {
    // The win waits until the last slide has finished on screen.
    if (!play_.CheckSolved(TilesMoving())) return;
    ShowPhase();
    news.solved.Emit();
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
    std::optional<SolveRecord> solve;
    if (IsFreePlay()) {
        solve = FreePlaySolve();
        Solves().Add(*solve);
    } else if (currLevelData && attempt.timedFrom.CellCount() > 0) {
        Solves().Add(LevelSolve(*currLevelData, attempt, useImage, WallClockMs()));
    }
    GetRecords();
    ShowPhase();
    if (maskBlock) maskBlock->SetActive(false);
    news.won.Emit({currLevelData, attempt.currentMoves, attempt.tileSlides, attempt.currentTime, attempt.recordMoves,
                   attempt.recordTime, attempt.startBoard, showResult, solve});
}

std::int64_t GameController::WallClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine().Clock().Now().time_since_epoch()).count();
}

void GameController::GetRecords() {
    // The level's best before this attempt is kept for the result, then this attempt is stored.
    PlayerData* playerData = PlayerData::Instance();
    if (!playerData || !currLevelData) {
        play_.FinishWin(attempt.recordMoves, attempt.recordTime);
        return;
    }
    const LevelData& level = *currLevelData;
    if (const LevelSaveData* save = playerData->GetLevelSaveData(level.mode, level.id)) {
        play_.FinishWin(save->recordMoves, save->recordTime);
    } else {
        play_.FinishWin(attempt.currentMoves, attempt.currentTime);
    }
    playerData->UpdateUserData(level.mode, level.id, attempt.currentTime, attempt.currentMoves);
}

void GameController::ContinueGame() {
    // Only a timed-out attempt is revived; a reward that arrives after the player left changes nothing.
    if (!play_.Revive(static_cast<float>(GameDefine::BONUS_TIME))) return;
    news.countdownSet.Emit(attempt.startLevelTime);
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
    if (news.skipped.ListenerCount() > 0) {
        news.skipped.Emit(*currLevelData);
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
    // A solved board has won, however soon the player leaves it.
    const bool winWaits = play_.GetPhase() == Phase::WinDelay;
    play_.Leave();
    ShowPhase();
    if (winWaits) FinishWin(false);
    news.left.Emit();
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
