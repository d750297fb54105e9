#pragma once
// Shows and hides the popups of the game scene by identifier and owns the
// dimming panel between the screen and a popup.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tessaly {

class UIPopupBase;

class UIPopupController : public engine::Singleton<UIPopupController, engine::InstanceKind::OfTheScene> {
public:
    enum class ShowPopup {
        None = -1,
        Levels = 0,
        Win = 1,
        Lose = 2,
        Settings = 3,
        Policy = 4,
        Rating = 5,
        Tutorial = 7,
        FreePlay = 8,        // the free-play chooser: size, tiles, picture
        FreePlayResult = 9,  // a free-play solve's figures and averages
        Statistics = 10,     // every solve's figures, graphs and list
        DailyResult = 11,    // the board of the day's result, with "Copy result"
    };
    static constexpr int kPopupCount = 12;

    engine::GameObject* panelPopup = nullptr;
    engine::Image* panelPopupImg = nullptr;
    // Entry i is the popup whose identifier number is i.
    std::vector<UIPopupBase*> uiPopupBases;
    ShowPopup showPopup = ShowPopup::None;

    void DoShowPopup(ShowPopup popupType, bool doFadeIn);
    // For scene controls that pass a plain number.
    void DoShowPopup(int popupIndex);
    void DoHidePopup(ShowPopup popupType, bool doFadeOut);
    UIPopupBase* GetPopup(ShowPopup popupType) const;
    template <class T>
    T* GetPopup(ShowPopup popupType) const {
        return dynamic_cast<T*>(GetPopup(popupType));
    }
    // Whether a popup covers a level in play: any open popup but the win and lose
    // popups, which open once play has stopped (a revive restarts the clock as the
    // lose popup leaves).
    bool CoversPlay() const;
    void FadeInPanelBG();
    void FadeOutPanelBG();

    void Awake() override;
};

// The base of every popup: sliding content over the dimmed panel.
class UIPopupBase : public engine::Component {
public:
    static constexpr float kHiddenY = 1800.0f;

    engine::RectTransform* popupContent = nullptr;
    float timeShowPopup = 0.65f;
    float timeHidePopup = 0.65f;

    virtual void ShowPopup(bool doFadeIn);
    virtual void HidePopup(bool doFadeOut);
    // The level list shows the levels of this mode; other popups ignore it.
    virtual void SetLevelMode(int /*mode*/) {}
    // Shown and not on its way out.
    bool IsOpen() const;

protected:
    // The common show: content drops in from above with a back ease to (0, y).
    void SlideIn(UIPopupController::ShowPopup identifier, bool doFadeIn, float y = 0.0f);
    // The common hide: content leaves upwards; the panel fades after it if asked.
    void SlideOut(bool doFadeOut);
    // Hides this popup, plays the button sound if asked, then acts once the content has left.
    void CloseThen(bool doFadeOut, bool buttonSound, std::function<void()> action, float delay = -1.0f);

    UIPopupController* popupCtr = nullptr;

private:
    bool leaving_ = false;
};

}  // namespace tessaly
