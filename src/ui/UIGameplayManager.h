#pragma once
// The screen manager: switches between the main menu, the in-game screen and
// the game-over panel, writes the HUD and shows the attempt's news, and
// carries the handlers of the menu and in-game buttons.

#include <memory>
#include <optional>
#include <vector>

#include "core/FreePlaySetup.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace tessaly {

struct AttemptNews;
struct WinNews;
class AttemptSaver;
class GameController;
struct LevelData;
struct SavedAttempt;

class UIGameplayManager : public engine::Singleton<UIGameplayManager> {
public:
    static constexpr const char* kModeNames[3] = {"Zuvuva Zevuviv", "Vodivo Zud", "Daily Puzzle"};

    // Set by the scene.
    engine::GameObject* mainmenuPanel = nullptr;
    engine::GameObject* gamePanel = nullptr;
    engine::GameObject* gameRoot = nullptr;
    engine::GameObject* gameoverPanel = nullptr;
    engine::GameObject* topModeTime = nullptr;
    engine::GameObject* topModeNormal = nullptr;
    engine::Label* mode1HighLevelText = nullptr;
    engine::Label* mode2HighLevelText = nullptr;
    engine::Label* mode3HighLevelText = nullptr;
    // The free-play card's line: the last size chosen and its best and averages.
    engine::Label* freePlayText = nullptr;
    // The HUD's pieces that only levels have (hint, skip, undo, the mode button, the time bar).
    std::vector<engine::GameObject*> levelOnlyHud;
    std::vector<engine::GameObject*> freePlayOnlyHud;
    // The hint button: every level's, and free play's on a picture (its two-second picture).
    engine::GameObject* hintButton = nullptr;
    engine::Image* timeProgress = nullptr;
    engine::Label* textTimeCounter = nullptr;
    engine::Label* textBestTimeScore = nullptr;
    engine::Label* textLevel = nullptr;
    engine::Label* textTime = nullptr;
    engine::Label* textMoves[2] = {nullptr, nullptr};
    engine::GameObject* undoButton = nullptr;  // shakes when there is nothing to take back
    engine::Label* textCurrentTime = nullptr;
    engine::Label* textRecordTime = nullptr;
    engine::Label* textCurrentMoves = nullptr;
    engine::Label* textRecordMoves = nullptr;
    engine::Color defaultBackgroundColor = engine::Color::Hex(0xF4EFE6);
    std::vector<engine::Color> difficultyBackgroundColors;
    engine::Image* gameModeBtnIcon = nullptr;
    engine::Label* gameModeBtnText = nullptr;
    std::shared_ptr<engine::Sprite> gameModeSprs[3];
    // The camera background; the scene paints it behind everything.
    engine::Image* background = nullptr;
    // Keeps the level being played; at launch, a level the game was closed on goes on.
    AttemptSaver* attemptSaver = nullptr;
    // The board the screens play on (none: the screens show, and the buttons do nothing).
    GameController* gameController = nullptr;

    void Awake() override;
    void Start() override;

    void ShowMenu(engine::GameObject* panel);
    void HideMenu(engine::GameObject* panel);
    void StartGameUI(int difficulty);
    void StartGame(const LevelData& levelData);
    // Shows the level's screen and goes on with the saved attempt (a fresh start when it cannot).
    void ResumeGame(const LevelData& levelData, const SavedAttempt& saved);
    void StartGame(int difficulty);
    void StartGameFromSkipLevel(const LevelData& levelData);
    void RestartGame();
    void ToMainMenu();
    void OpenSelectLevelPopup(int mode);
    void StartPlayHighestLevel(int mode);
    // Free play: the chooser over the menu, the last choice played at once, or this one.
    void OpenFreePlayChooser();
    void StartLastFreePlay();
    void StartFreePlay(const FreePlaySetup& setup);
    void SetBackgroundColor(engine::Color color);
    // New background colours (another theme); the background shown takes its colour from them again.
    void SetBackgroundColors(engine::Color defaultColor, std::vector<engine::Color> difficultyColors);
    void ResetUI();
    // Shows the attempt's news: the clock, the moves, the result and the next level.
    void ListenTo(AttemptNews& news);
    void UpdateMovesText(int currentMoves);
    // Shows the attempt's clock, the time left on a timed level, and the moves.
    void UpdateLevelTime();
    void UpdateTimeCounter(float timeRemaining);
    void SetUIGameMode();
    // Opens the win popup on the win it shows.
    void ShowWinPopup(const WinNews& win);
    // The best-time card shows the level's stored record (after a win has changed it, too).
    void UpdateBestTime(const LevelData& levelData);
    void ShowCompleteGameMenu();
    void CloseCompleteGameMenu();
    void TestMode2();

    // Button handlers.
    void OnSettingButtonClick();
    void OnOurGameButtonClick();
    void OnHintButtonClick();
    void OnInGameRestartButtonClick();
    // Takes the last move back (Backspace and Ctrl+Z press it too).
    void OnUndoButtonClick();
    void OnInGameBackButtonClick();
    void OpenSelectLevelInGame();
    void OnSkipLevelButtonClick();

    bool IsFirstTimeOpenApp() const { return firstTimeOpenApp; }
    // Starts this level instead of the menu (or the first run's level) when first enabled.
    void StartLevelWhenShown(const LevelData& level) { levelOnStart_ = &level; }
    // Starts free play on this setup instead of the menu when first enabled.
    void StartFreePlayWhenShown(const FreePlaySetup& setup);

private:
    // The in-game screen for a level, over the menu and the level list.
    void ShowGameScreen();
    // At launch: goes on with the level the game was closed on, or starts it afresh when its
    // save cannot go on; false when no level was in progress.
    bool ResumeLevelInProgress();
    void OnSkipSuccess();
    void ShowLevelLabels(const LevelData& levelData);
    // The HUD of free play: its size for a title, the size's best, and no level-only pieces.
    void ShowFreePlayLabels();
    void ShowLevelHud(bool levels);
    static void ButtonSound();
    // The background of a difficulty, or the menu's for -1.
    void ShowBackground(int difficulty);

    bool firstTimeOpenApp = false;
    int shownDifficulty_ = -1;  // whose background shows, -1 for the menu's
    const LevelData* levelOnStart_ = nullptr;
    std::optional<FreePlaySetup> freePlayOnStart_;
};

}  // namespace tessaly
