#pragma once
// The settings popup and the two pages it leads to: the privacy policy and
// the rating request. Moving between them keeps the screen dimmed.

#include "engine/Signal.h"
#include "levels/SlideAnimation.h"
#include "ui/UIPopupController.h"

namespace engine {
class RectTransform;
class ScrollList;
class Toggle;
}  // namespace engine

namespace tessaly {

class UIPopupSettings : public UIPopupBase {
public:
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* usageStatisticsToggle = nullptr;
    engine::Toggle* darkThemeToggle = nullptr;
    engine::Toggle* hoverToSlideToggle = nullptr;
    // The slide animation chosen, as the popup shows it; its buttons repaint on each change.
    SlideAnimation slideAnimation = SlideAnimation::Smooth;
    engine::Signal<SlideAnimation> slideAnimationShown;
    // The player switched the theme (true: dark); the screens repaint themselves.
    engine::Signal<bool> darkThemeChanged;

    UIPopupSettings();

    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // The switches' changes of state.
    void ToggleSound(bool toggle);
    void ToggleMusic(bool toggle);
    void ToggleUsageStatistics(bool toggle);
    void ToggleDarkTheme(bool toggle);
    void ToggleHoverToSlide(bool toggle);
    // One of the slide animation's buttons: the choice is kept at once and applies to the next slide.
    void ChooseSlideAnimation(SlideAnimation animation);
    void OnCloseButtonClick();
    // Rates the game at once; the popup stays open.
    void OnLikeButtonClick();
    void OnPolicyButtonClick();
    void OnRatingButtonClick();

private:
    // The switches mirror the stored settings.
    void CheckSettings();
    // Hides this popup without undimming, then shows another page once it has left.
    void MoveTo(UIPopupController::ShowPopup page);
};

class UIPopupPolicy : public UIPopupBase {
public:
    // The scrolled text; it opens at its top every time.
    engine::RectTransform* contentPolicy = nullptr;
    // The list that scrolls it, told too so that it forgets its position and speed.
    engine::ScrollList* policyList = nullptr;

    UIPopupPolicy();

    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    void ClosePolicyPopup();
};

class UIPopupRating : public UIPopupBase {
public:
    UIPopupRating();

    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    void OnRateButtonClick();
    void CloseRatingPopup();
};

// Logs the rating, stores that the player went to rate, and opens the app's store page.
void RateGame();

}  // namespace tessaly
