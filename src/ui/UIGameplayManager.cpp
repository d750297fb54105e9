/*
 * Switches between the main menu, the game screen and the game-over panel, and keeps the texts on
 * them in step with the game. Button handlers and launch requests come in here, put up the right
 * panels and tell the GameController what to start, restart or end. What happens in the game comes
 * back through the AttemptNews signals connected in ListenTo, which refresh the labels or open a
 * popup. Levels and free play share the same screen and differ in the pieces and labels shown, so
 * each way into a game sets those again.
 */
#include "ui/UIGameplayManager.h"

#include <algorithm>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/Attempt.h"
#include "core/AttemptNews.h"
#include "core/AttemptSaver.h"
#include "core/Extensions.h"
#include "core/FreePlayChoice.h"
#include "core/GameController.h"
#include "core/GameState.h"
#include "core/SolveAverages.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Shaker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/AttemptAnalytics.h"
#include "services/RewardedVideos.h"
#include "services/Tavo_AdManager.h"
#include "ui/SceneWrites.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"
#include "ui/UIPopupWin.h"

namespace tessaly {

namespace {
// The mode of the level being played, or 0.
int CurrentMode(const GameController* controller) {
    const LevelData* level = controller ? controller->GetCurrentLevelData() : nullptr;
    return level ? level->mode : 0;
}
}  // namespace

void UIGameplayManager::ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

// The answer is kept in firstTimeOpenApp before the stored flag is changed, so Start can still
// tell a first launch from a later one.
void UIGameplayManager::Awake() {
    if (PlayerData::IsFirstTimeOpenApp()) {
        firstTimeOpenApp = true;
        PlayerData::SetFirstTimeOpenApp();
    }
}

// Picks the first screen in a fixed order: a level asked for, then a free-play board asked for,
// then the level left in progress, then the main menu. A first launch without a request skips the
// last two and goes straight to the first level.
void UIGameplayManager::Start() {
    // No attempt runs yet: the game state reads Menu (the board controller keeps it).
    HideMenu(gamePanel);
    HideMenu(gameRoot);
    HideMenu(gameoverPanel);
    if (levelOnStart_) {
        StartGame(*levelOnStart_);
        return;
    }
    if (freePlayOnStart_) {
        StartFreePlay(*freePlayOnStart_);
        return;
    }
    if (!firstTimeOpenApp) {
        // ResumeLevelInProgress has already put up the game screen when it returns true, so the
        // menu is shown just for false.
        if (!ResumeLevelInProgress()) ShowMenu(mainmenuPanel);
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    const LevelData* first = levels ? levels->GetFirstLevel() : nullptr;
    if (!first) {
        engine().GetLog().Error("There is no first level to start; showing the main menu");
        ShowMenu(mainmenuPanel);
        return;
    }
    // The first level is unlocked in the player's data before it is started, since nothing has
    // been solved yet that could have opened it.
    if (PlayerData* playerData = PlayerData::Instance()) playerData->UnlockLevel(first->mode, first->id);
    StartGame(*first);
}

namespace {
// The main menu's word on a mode: the number of the level after its highest, or that the mode is done.
std::string NextLevelText(int mode, int highestId) {
    // Ids count from 0 and the shown numbers from 1, hence the 2: a highest id of 4 is shown as
    // level 5, so the next is 6. In a mode of 20 levels a highest id of 19 gives 21, which is past
    // the count, and the text becomes "All 20 solved". With a count of 0 a mode is not called
    // done. The sums are made in long long so that adding 2 to a large id cannot overflow.
    const LevelManager* levels = LevelManager::Instance();
    const long long count = levels ? static_cast<long long>(levels->LevelsOfMode(mode).size()) : 0;
    const long long next = static_cast<long long>(highestId) + 2;
    if (count > 0 && next > count) return "All " + std::to_string(count) + " solved";
    return "Level " + std::to_string(next);
}
}  // namespace

// The level and free-play texts are worked out again whichever panel is shown, so the main menu
// has fresh ones when it returns after a solve. The board of the day's caption is refreshed for
// the main menu alone.
void UIGameplayManager::ShowMenu(engine::GameObject* panel) {
    if (const PlayerData* playerData = PlayerData::Instance()) {
        SetText(mode1HighLevelText, NextLevelText(1, playerData->HighestLevelMode1ID()));
        SetText(mode2HighLevelText, NextLevelText(2, playerData->HighestLevelMode2ID()));
        SetText(mode3HighLevelText, NextLevelText(3, playerData->HighestLevelMode3ID()));
    }
    if (freePlayText && gameController) {
        // The card shows the averages for the kind and size kept by the last free-play start, read
        // from the preferences each time.
        const FreePlaySetup last = FreePlayChoice::Load(engine().Preferences());
        const std::vector<std::int64_t> times = gameController->Solves().TimesOf(last.kind, last.columns, last.rows);
        SetText(freePlayText, AveragesLine(last.columns, last.rows, AveragesOf(times)));
    }
    if (UIBoardOfTheDay* day = UIBoardOfTheDay::Instance(); day && panel == mainmenuPanel) day->ShowOnMenu();
    SetActive(panel, true);
}

void UIGameplayManager::HideMenu(engine::GameObject* panel) { SetActive(panel, false); }

// Puts up the game panels with cleared labels but starts nothing: the caller still has to tell the
// controller what to play. A difficulty without a colour of its own leaves the background as it
// was, unlike ShowBackground, which falls back to the default.
void UIGameplayManager::StartGameUI(int difficulty) {
    ResetUI();
    HideMenu(mainmenuPanel);
    HideMenu(gameoverPanel);
    ShowMenu(gamePanel);
    ShowMenu(gameRoot);
    if (difficulty >= 0 && difficulty < static_cast<int>(difficultyBackgroundColors.size())) ShowBackground(difficulty);
}

void UIGameplayManager::UpdateBestTime(const LevelData& levelData) {
    PlayerData* playerData = PlayerData::Instance();
    const LevelSaveData* save = playerData ? playerData->GetLevelSaveData(levelData.mode, levelData.id) : nullptr;
    // A level never solved has no best time yet: "--:--", not a best of no time at all.
    const bool solved = save && save->recordTime > 0.0f;
    SetText(textBestTimeScore, solved ? Extensions::ToTimeString(save->recordTime) : "--:--");
}

void UIGameplayManager::ShowLevelLabels(const LevelData& levelData) {
    ShowLevelHud(true);
    UpdateBestTime(levelData);
    SetText(textLevel, "Level " + std::to_string(levelData.id + 1));
    // A level time of 0 means no time limit, so exactly one of the two top bars is active.
    SetActive(topModeTime, levelData.time != 0);
    SetActive(topModeNormal, levelData.time == 0);
}

// Only notes the setup. Start reads it, so a call made after Start has run does not begin a game.
void UIGameplayManager::StartFreePlayWhenShown(const FreePlaySetup& setup) { freePlayOnStart_ = setup; }

// The two lists are switched in opposite directions, so going from a level to free play or back
// needs no separate clearing of the other's pieces.
void UIGameplayManager::ShowLevelHud(bool levels) {
    for (engine::GameObject* piece : levelOnlyHud) SetActive(piece, levels);
    for (engine::GameObject* piece : freePlayOnlyHud) SetActive(piece, !levels);
}

// Reads the setup from the controller, so it has to run after the controller has started the
// board. Without a setup the level pieces are still hidden, but the texts stay as they were.
void UIGameplayManager::ShowFreePlayLabels() {
    ShowLevelHud(false);
    GameController* controller = gameController;
    if (!controller || !controller->FreePlay()) return;
    const FreePlaySetup* setup = &*controller->FreePlay();
    SetActive(hintButton, controller->useImage);
    const bool daily = setup->kind == kSolveKindDaily;
    SetText(textLevel, daily ? std::string("Board of the day")
                             : "Free play " + std::to_string(setup->columns) + "\u00d7" + std::to_string(setup->rows));
    // The times are asked for by kind as well as size, so a board of the day and a free-play board
    // of equal size are looked up apart.
    const SolveAverages averages = AveragesOf(controller->Solves().TimesOf(setup->kind, setup->columns, setup->rows));
    SetText(textBestTimeScore, averages.best ? SolveTimeText(*averages.best) : "--");
}

void UIGameplayManager::OpenFreePlayChooser() {
    ButtonSound();
    HideMenu(mainmenuPanel);
    if (UIPopupController* popups = UIPopupController::Instance())
        popups->DoShowPopup(UIPopupController::ShowPopup::FreePlay, true);
}

void UIGameplayManager::StartLastFreePlay() {
    ButtonSound();
    StartFreePlay(FreePlayChoice::Load(engine().Preferences()));
}

// Leaves any running attempt, shows the game screen and only then asks the controller for the
// board. A refusal therefore finds the game screen already up, and ToMainMenu takes it down again.
void UIGameplayManager::StartFreePlay(const FreePlaySetup& setup) {
    GameController* controller = gameController;
    // An attempt still on the board is left first; with none (at launch) nothing is left, so a
    // level saved by the last run stays for the next one.
    const Phase phase = controller ? controller->GetPhase() : Phase::Idle;
    if (phase != Phase::Idle && phase != Phase::Over) controller->EndAttempt();
    HideMenu(mainmenuPanel);
    ShowGameScreen();
    if (!controller || !controller->StartFreePlay(setup)) {
        engine().GetLog().Error("Free play on a " + std::to_string(setup.columns) + "x" + std::to_string(setup.rows) +
                                " board cannot start; showing the main menu");
        ToMainMenu();
        return;
    }
    // Free play's last size and look open the chooser and fill the menu card next time.
    if (setup.kind == kSolveKindFree) {
        // The setup is kept without its particular board, so what is loaded next time is the size
        // and look and not this same board. A board of the day is not kept at all and leaves the
        // player's own choice alone.
        FreePlaySetup kept = setup;
        kept.board.reset();
        FreePlayChoice::Keep(engine().Preferences(), kept);
    }
    // The game screen was cleared before the controller started, so the labels are cleared again
    // now that the new board is in place. UpdateLevelTime comes last because ResetUI writes the
    // clock as "00:00", while free play shows it through SolveTimeText.
    ResetUI();
    ShowFreePlayLabels();
    UpdateLevelTime();
}

// A level can be started from the level popup, so that is closed here too. Difficulty 1 chooses
// the background colour and nothing else.
void UIGameplayManager::ShowGameScreen() {
    StartGameUI(1);
    if (UIPopupController* popups = UIPopupController::Instance()) {
        if (UIPopupBase* levels = popups->GetPopup(UIPopupController::ShowPopup::Levels)) levels->HidePopup(true);
    }
}

void UIGameplayManager::StartGame(const LevelData& levelData) {
    ShowGameScreen();
    if (GameController* controller = gameController) controller->StartGame(levelData);
    ShowLevelLabels(levelData);
}

void UIGameplayManager::ResumeGame(const LevelData& levelData, const SavedAttempt& saved) {
    ShowGameScreen();
    GameController* controller = gameController;
    // A save that does not fit the level leaves it to start afresh.
    if (controller && !controller->ResumeGame(levelData, saved)) controller->StartGame(levelData);
    ShowLevelLabels(levelData);
}

// Returns whether a game was put on screen. A level may be found without a saved attempt; it then
// starts from its beginning. Without an attemptSaver there is nothing to resume.
bool UIGameplayManager::ResumeLevelInProgress() {
    const std::optional<AttemptSaver::Resumable> resumable =
        attemptSaver ? attemptSaver->FindResumable() : std::nullopt;
    if (!resumable) return false;
    if (resumable->saved) {
        ResumeGame(*resumable->level, *resumable->saved);
    } else {
        StartGame(*resumable->level);
    }
    return true;
}

void UIGameplayManager::StartGame(int difficulty) {
    StartGameUI(difficulty);
    if (GameController* controller = gameController) controller->StartGame(difficulty);
}

// RestartGame is given no level, so what gets played is the level the controller holds; levelData
// fills the labels here.
void UIGameplayManager::StartGameFromSkipLevel(const LevelData& levelData) {
    GameController* controller = gameController;
    StartGameUI(controller ? controller->Difficulty() : 0);
    ShowLevelLabels(levelData);
    if (controller) controller->RestartGame();
}

void UIGameplayManager::RestartGame() {
    GameController* controller = gameController;
    // After a free-play solve (watched again or not), the next board is free play's too.
    if (controller && controller->FreePlayWasLast()) {
        StartGameUI(1);
        // The controller restarts first, as ShowFreePlayLabels and UpdateLevelTime read the new
        // setup and clock from it.
        controller->RestartFreePlay();
        ShowFreePlayLabels();
        UpdateLevelTime();
        return;
    }
    StartGameUI(controller ? controller->Difficulty() : 0);
    if (controller) controller->RestartGame();
}

// Ends the attempt whatever screen is up. Handlers that need the mode or kind of the current game
// read it before calling this.
void UIGameplayManager::ToMainMenu() {
    if (GameController* controller = gameController) controller->EndAttempt();
    ResetUI();
    HideMenu(gameoverPanel);
    HideMenu(gamePanel);
    HideMenu(gameRoot);
    ShowMenu(mainmenuPanel);
    ShowBackground(-1);
}

void UIGameplayManager::OpenSelectLevelPopup(int mode) {
    ButtonSound();
    HideMenu(mainmenuPanel);
    UIPopupController* popups = UIPopupController::Instance();
    if (!popups) return;
    // The mode is set before the popup is shown, so that it opens on the levels of that mode.
    if (UIPopupBase* levels = popups->GetPopup(UIPopupController::ShowPopup::Levels)) levels->SetLevelMode(mode);
    popups->DoShowPopup(UIPopupController::ShowPopup::Levels, true);
}

void UIGameplayManager::StartPlayHighestLevel(int mode) {
    ButtonSound();
    HideMenu(mainmenuPanel);
    LevelManager* levels = LevelManager::Instance();
    if (const LevelData* level = levels ? levels->GetHighestLevel(mode) : nullptr) {
        StartGame(*level);
    } else {
        // Nothing to play: do not leave the player on an empty screen.
        engine().GetLog().Error("Mode " + std::to_string(mode) + " has no level to play next");
        ShowMenu(mainmenuPanel);
    }
}

// May be called while a game is on: the remembered difficulty is shown again in the new colours.
// If the new list is too short for it, the default colour is used and the remembered value becomes
// -1.
void UIGameplayManager::SetBackgroundColors(engine::Color defaultColor, std::vector<engine::Color> difficultyColors) {
    defaultBackgroundColor = defaultColor;
    difficultyBackgroundColors = std::move(difficultyColors);
    ShowBackground(shownDifficulty_);
}

// With four colours, 0 to 3 pick one of them; -1, 4 or anything else outside gives the default
// colour. The menus pass -1 for this purpose.
void UIGameplayManager::ShowBackground(int difficulty) {
    const bool known = difficulty >= 0 && difficulty < static_cast<int>(difficultyBackgroundColors.size());
    shownDifficulty_ = known ? difficulty : -1;
    SetBackgroundColor(known ? difficultyBackgroundColors[static_cast<std::size_t>(difficulty)]
                             : defaultBackgroundColor);
}

void UIGameplayManager::SetBackgroundColor(engine::Color color) {
    if (background) background->color = color;
    if (GameController* controller = gameController) controller->backgroundColor = color;
}

// Changes the labels alone; the attempt's own clock and move count are not touched. The time
// counter shows the controller's level time at the moment of the call, or zero without a
// controller.
void UIGameplayManager::ResetUI() {
    SetText(textTime, "00:00");
    SetText(textMoves[1], "0");
    SetText(textMoves[0], "0");
    const GameController* controller = gameController;
    SetText(textTimeCounter, Extensions::ToTimeString(controller ? controller->GetLevelTime() : 0.0f));
    if (timeProgress) timeProgress->fillAmount = 1.0f;
}

void UIGameplayManager::UpdateMovesText(int currentMoves) {
    SetText(textMoves[0], std::to_string(currentMoves));
    SetText(textMoves[1], std::to_string(currentMoves));
}

void UIGameplayManager::ListenTo(AttemptNews& news) {
    // The screens may be gone by the time news comes (the app is quitting).
    auto screens = [](auto show) {
        // Wraps a handler so that the manager is looked up each time news arrives instead of being
        // captured once. The handler is copied into the returned function, which lets it outlive
        // this call.
        return [show](auto&&... args) {
            if (UIGameplayManager* manager = Instance()) show(*manager, args...);
        };
    };
    news.started.Connect(screens([](UIGameplayManager& manager, const LevelData&) { manager.SetUIGameMode(); }));
    // A resumed level shows its saved clock, time left and moves at once; one whose time had
    // run out shows the lose popup again, for a revive.
    news.resumed.Connect(screens([](UIGameplayManager& manager, const LevelData&) {
        manager.SetUIGameMode();
        manager.UpdateLevelTime();
        UIPopupController* popups = UIPopupController::Instance();
        if (popups && GameState::Get() == State::Pause) popups->DoShowPopup(UIPopupController::ShowPopup::Lose, true);
    }));
    news.ticked.Connect(screens([](UIGameplayManager& manager) { manager.UpdateLevelTime(); }));
    // An undo with nothing to take back shakes its button (a refused tap shakes its tile).
    news.refused.Connect(screens([](UIGameplayManager& manager, std::optional<Vec2> cell) {
        if (!cell && manager.undoButton) engine::Shake(*manager.undoButton);
    }));
    news.countdownSet.Connect(screens([](UIGameplayManager& manager, float left) { manager.UpdateTimeCounter(left); }));
    // Connected without the wrapper, as showing the popup needs nothing from the manager.
    news.lost.Connect([] {
        if (UIPopupController* popups = UIPopupController::Instance()) {
            popups->DoShowPopup(UIPopupController::ShowPopup::Lose, true);
        }
    });
    news.won.Connect(screens([](UIGameplayManager& manager, const WinNews& win) {
        // The records are saved by now: the best time shown follows them.
        if (win.level) manager.UpdateBestTime(*win.level);
        // Refreshes the best time before the popup opens. A win may carry a level or a solve, and
        // each has its own label source.
        if (win.solve) manager.ShowFreePlayLabels();
        if (win.resultShows) manager.ShowWinPopup(win);
    }));
    news.skipped.Connect(
        screens([](UIGameplayManager& manager, const LevelData& level) { manager.StartGameFromSkipLevel(level); }));
}

// Writes the clock and moves, and also tells the engine when the next frame is needed. Without
// that request a board on which nothing moves could leave the clock standing.
void UIGameplayManager::UpdateLevelTime() {
    const GameController* controller = gameController;
    if (!controller) return;
    const Attempt& attempt = controller->attempt;
    if (controller->IsFreePlay()) {
        SetText(textTime, SolveTimeText(attempt.speedClock.Milliseconds(engine().Time().time)));
        UpdateMovesText(attempt.currentMoves);
        // A running clock shows every frame; a still one waits for the next move.
        const SpeedClock& clock = attempt.speedClock;
        if (clock.Started() && !clock.Stopped()) engine().RequestFrameIn(0.0f);
        return;
    }
    SetText(textTime, Extensions::ToTimeString(attempt.currentTime));
    float nextChange = Extensions::SecondsUntilTimeStringChanges(attempt.currentTime);
    if (attempt.IsTimed()) {
        UpdateTimeCounter(attempt.Remaining());
        // A timed level shows two clocks, and the earlier change decides: if the elapsed time's
        // text changes in 0.7 seconds and the time left's in 0.2, the next frame is asked for in
        // 0.2.
        nextChange = std::min(nextChange, Extensions::SecondsUntilTimeStringChanges(attempt.Remaining(), true));
    }
    UpdateMovesText(attempt.currentMoves);
    // A still board can let the game sleep until the clock shows its next second.
    engine().RequestFrameIn(nextChange);
}

void UIGameplayManager::UpdateTimeCounter(float timeRemaining) {
    SetText(textTimeCounter, Extensions::ToTimeString(timeRemaining));
    const GameController* controller = gameController;
    const float limit = controller ? controller->GetLevelTime() : 0.0f;
    // The bar holds the share of time left: with a limit of 100 and 25 remaining it is 1 - 75 /
    // 100 = 0.25. A limit of 0 has no share to show and would divide by zero.
    if (timeProgress && limit != 0.0f) timeProgress->fillAmount = 1.0f - (limit - timeRemaining) / limit;
}

void UIGameplayManager::SetUIGameMode() {
    const GameController* controller = gameController;
    const LevelData* level = controller ? controller->GetCurrentLevelData() : nullptr;
    // The check also keeps the index below in the range 0 to 2. Names and icons are stored from 0,
    // so mode 1 gives index 1, which is mode 2's entry, and mode 3 gives index 0, which is mode
    // 1's.
    if (!level || level->mode < 1 || level->mode > 3) return;
    const int next = level->mode % 3;  // index of the next mode in the cycle 1, 2, 3, 1
    if (gameModeBtnIcon) gameModeBtnIcon->sprite = gameModeSprs[next];
    SetText(gameModeBtnText, kModeNames[next]);
}

// Chooses among three popups: the day's result, the free-play result and the level win. A daily
// solve whose own popup or board-of-the-day object is absent falls through to the free-play
// result, since it is a solve as well.
void UIGameplayManager::ShowWinPopup(const WinNews& win) {
    UIPopupController* popups = UIPopupController::Instance();
    if (!popups) return;
    if (win.solve && win.solve->kind == kSolveKindDaily) {
        using Popup = UIPopupController::ShowPopup;
        UIBoardOfTheDay* day = UIBoardOfTheDay::Instance();
        auto* result = popups->GetPopup<UIPopupDailyResult>(Popup::DailyResult);
        if (day && result) {
            result->SetShown(day->Played(), win.solve);
            popups->DoShowPopup(Popup::DailyResult, true);
            return;
        }
    }
    if (win.solve) {
        using Popup = UIPopupController::ShowPopup;
        if (auto* result = popups->GetPopup<UIPopupFreeResult>(Popup::FreePlayResult)) {
            const GameController* controller = gameController;
            // With no controller to ask for the history, the averages are made from this one
            // solve.
            const std::vector<std::int64_t> times =
                controller ? gameController->Solves().TimesOf(win.solve->kind, win.solve->columns, win.solve->rows)
                           : std::vector<std::int64_t>{win.solve->timeMs};
            result->SetSolve(*win.solve, AveragesOf(times));
        }
        popups->DoShowPopup(Popup::FreePlayResult, true);
        return;
    }
    if (auto* popup = popups->GetPopup<UIPopupWin>(UIPopupController::ShowPopup::Win)) popup->SetWin(win);
    popups->DoShowPopup(UIPopupController::ShowPopup::Win, true);
}

// The attempt is not ended here, because the labels below still read its moves and times.
// CloseCompleteGameMenu ends it.
void UIGameplayManager::ShowCompleteGameMenu() {
    HideMenu(mainmenuPanel);
    HideMenu(gamePanel);
    HideMenu(gameRoot);
    ShowMenu(gameoverPanel);
    ShowBackground(-1);
    if (const GameController* controller = gameController) {
        SetText(textCurrentMoves, std::to_string(controller->attempt.currentMoves));
        SetText(textRecordMoves, std::to_string(controller->attempt.recordMoves));
        SetText(textCurrentTime, Extensions::ToTimeString(controller->CurrentTime()));
        SetText(textRecordTime, Extensions::ToTimeString(controller->RecordTime()));
    }
}

void UIGameplayManager::CloseCompleteGameMenu() {
    if (GameController* controller = gameController) {
        controller->EndAttempt();
        controller->Reset();
    }
    ResetUI();
    HideMenu(gameoverPanel);
    HideMenu(gamePanel);
    HideMenu(gameRoot);
    ShowMenu(mainmenuPanel);
    ShowBackground(-1);
}

void UIGameplayManager::TestMode2() {
    StartGameUI(1);
    if (GameController* controller = gameController) controller->TestMode2();
}

void UIGameplayManager::OnSettingButtonClick() {
    ButtonSound();
    if (UIPopupController* popups = UIPopupController::Instance()) {
        popups->DoShowPopup(UIPopupController::ShowPopup::Settings, true);
    }
}

void UIGameplayManager::OnOurGameButtonClick() {
    ButtonSound();
    Tavo_AdManager::OpenStore();
}

void UIGameplayManager::OnHintButtonClick() {
    ButtonSound();
    if (GameController* controller = gameController) controller->ActiveHint();
}

void UIGameplayManager::OnInGameRestartButtonClick() {
    RestartGame();
    ButtonSound();
}

// No sound here. An undo that is refused comes back as news without a cell, and ListenTo shakes
// the button for it.
void UIGameplayManager::OnUndoButtonClick() {
    if (GameController* controller = gameController) controller->UndoMove();
}

void UIGameplayManager::OnInGameBackButtonClick() {
    if (gameController && gameController->IsFreePlay()) {
        // The board of the day has no chooser to go back to.
        const bool daily = gameController->FreePlay()->kind == kSolveKindDaily;
        ToMainMenu();
        // ToMainMenu has just shown the main menu; the chooser hides it again and opens over the
        // cleared screen.
        if (!daily) OpenFreePlayChooser();
        return;
    }
    // Read before ToMainMenu, which ends the attempt the mode belongs to. With no current level
    // the popup opens on mode 1.
    const int mode = CurrentMode(gameController);
    ToMainMenu();
    OpenSelectLevelPopup(mode != 0 ? mode : 1);
    ButtonSound();
}

void UIGameplayManager::OpenSelectLevelInGame() {
    const int mode = CurrentMode(gameController);
    ToMainMenu();
    // Goes to the mode whose name and icon SetUIGameMode put on the button: 1 leads to 2, 2 to 3
    // and 3 back to 1. For any other mode the player stays on the main menu.
    if (mode >= 1 && mode <= 3) OpenSelectLevelPopup(mode % 3 + 1);
}

void UIGameplayManager::OnSkipLevelButtonClick() {
    ButtonSound();
    RewardedVideos* ads = RewardedVideos::Current();
    if (!ads) return;
    // The skip is passed as a callback instead of being made here. It holds this manager by
    // pointer, so the manager has to be alive whenever the callback runs.
    ShowVideoThenLog(
        *ads, "WatchAds_Skip", [this] { OnSkipSuccess(); }, "watch_ads_skip");
}

// No panel is changed here: the controller's news of the skip brings the next level to
// StartGameFromSkipLevel, which updates the screen.
void UIGameplayManager::OnSkipSuccess() {
    if (GameController* controller = gameController) controller->SkipCurrentLevel();
}

}  // namespace tessaly
