#pragma once
// The popups that end a level: the win popup with the times and the star,
// and the lose popup with its revive for watching a video.

#include <optional>
#include <string>

#include "core/AttemptNews.h"
#include "core/SolveRecord.h"
#include "ui/ClipboardNote.h"
#include "ui/UIPopupController.h"

namespace engine {
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace engine

namespace tessaly {

class GameController;
class UIBestSolution;
class UIReplay;

class UIPopupWin : public UIPopupBase {
public:
    engine::Label* recordTime = nullptr;
    engine::Label* currentTime = nullptr;
    engine::Label* textLevel = nullptr;
    std::string idleAnimStr = "idle";
    std::string appearAnimStr = "appear";
    engine::SkeletonAnimation* winStarAnim = nullptr;
    engine::GameObject* starEffect = nullptr;
    // Moves beside the times, and how this attempt compares with the best solution.
    engine::Label* recordMoves = nullptr;
    engine::Label* currentMoves = nullptr;
    engine::Label* movesSummary = nullptr;
    const UIBestSolution* bestSolution = nullptr;
    // The replay screen, and the buttons that open it: this solve again, and the best possible
    // solution of its start (3 x 3 and 4 x 4, once the solver has it). Each shows only when it can play.
    UIReplay* replay = nullptr;
    engine::GameObject* watchAgainButton = nullptr;
    engine::GameObject* showBestButton = nullptr;
    // The start board and this solve as text for the clipboard, and how the last copy went.
    engine::GameObject* copyBoardButton = nullptr;
    engine::GameObject* copySolveButton = nullptr;
    ClipboardNote copyNote;

    // The win the popup shows when it next opens.
    void SetWin(const WinNews& win) { win_ = win; }
    void ShowPopup(bool doFadeIn) override;
    // Fills in the best solution when the solver answers after the popup opened.
    void Update() override;
    void HidePopup(bool doFadeOut) override;
    void OnNextButtonClick();
    void OnReplayButtonClick();
    void OnMenuButtonClick();
    void OnWatchAgainButtonClick();
    void OnShowBestButtonClick();
    void OnCopyBoardButtonClick();
    void OnCopySolveButtonClick();

private:
    // Once the content has arrived: the star appears, then breathes.
    void PlayStar();
    // The history's row of this win, looked for once the win's news has been heard by all.
    void FindThisSolve();
    // Two buttons of a row side by side, or the one shown alone in the middle.
    static void PlacePair(engine::GameObject* left, engine::GameObject* right);
    // The popup again as it was, once a replay opened from it is closed.
    void ShowAgain();

    std::optional<WinNews> win_;
    std::optional<SolveRecord> solve_;
    bool solveLookedFor_ = false;
    std::string solveText_;  // the solve in the community's notation, once found
};

class UIPopupLose : public UIPopupBase {
public:
    // The board a revive plays on again.
    GameController* gameController = nullptr;
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    void OnReplayButtonClick();
    void OnMenuButtonClick();
    void OnWatchAdsButtonClick();

private:
    void OnReviveSuccess();
};

}  // namespace tessaly
