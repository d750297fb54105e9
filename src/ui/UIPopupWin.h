#pragma once
// The popups that end a level: the win popup with the times and the star,
// and the lose popup with its revive for watching a video.

#include <optional>
#include <string>

#include "core/AttemptNews.h"
#include "ui/UIPopupController.h"

namespace engine {
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace engine

namespace tessaly {

class GameController;
class UIBestSolution;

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

    // The win the popup shows when it next opens.
    void SetWin(const WinNews& win) { win_ = win; }
    void ShowPopup(bool doFadeIn) override;
    // Fills in the best solution when the solver answers after the popup opened.
    void Update() override;
    void HidePopup(bool doFadeOut) override;
    void OnNextButtonClick();
    void OnReplayButtonClick();
    void OnMenuButtonClick();

private:
    // Once the content has arrived: the star appears, then breathes.
    void PlayStar();

    std::optional<WinNews> win_;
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
