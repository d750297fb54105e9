/*
 * Shows and hides popups by number and gives them their shared slide and background fade. The
 * controller finds a popup in its table and calls ShowPopup or HidePopup on it; SlideIn and
 * SlideOut then move the content, record in the controller which popup is up, and have it fade the
 * panel. Popups reach the controller through popupCtr, filled from the singleton when first
 * needed.
 */
#include "ui/UIPopupController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace tessaly {

namespace {
constexpr float kPanelAlpha = 0.8f;
constexpr float kPanelFade = 0.35f;
}  // namespace

void UIPopupController::Awake() {
    ClaimInstance();
    showPopup = ShowPopup::None;
}

// The enum value is used directly as an index, so the table must be in enum order. A number
// outside it gives null, and callers check for that.
UIPopupBase* UIPopupController::GetPopup(ShowPopup popupType) const {
    const int index = static_cast<int>(popupType);
    if (index < 0 || index >= static_cast<int>(uiPopupBases.size())) return nullptr;
    return uiPopupBases[index];
}

void UIPopupController::DoShowPopup(ShowPopup popupType, bool doFadeIn) {
    if (UIPopupBase* popup = GetPopup(popupType)) {
        popup->ShowPopup(doFadeIn);
    } else {
        engine().GetLog().Error("No popup is registered as number " + std::to_string(static_cast<int>(popupType)));
    }
}

void UIPopupController::DoShowPopup(int popupIndex) { DoShowPopup(static_cast<ShowPopup>(popupIndex), true); }

void UIPopupController::DoHidePopup(ShowPopup popupType, bool doFadeOut) {
    // A number without a popup is passed over silently here, while showing one logs an error.
    if (UIPopupBase* popup = GetPopup(popupType)) popup->HidePopup(doFadeOut);
}

void UIPopupController::FadeInPanelBG() {
    if (!panelPopupImg || !panelPopup) return;
    engine::Image* image = panelPopupImg;
    // A fade still running on the image is ended first, or two would write the same alpha.
    engine().Tweens().Kill(image);
    // Made transparent before it is switched on, so the panel doesn't flash at its earlier alpha.
    image->color.a = 0.0f;
    panelPopup->SetActive(true);
    engine().Tweens().To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, kPanelAlpha, kPanelFade);
}

void UIPopupController::FadeOutPanelBG() {
    if (!panelPopupImg || !panelPopup) return;
    engine::Image* image = panelPopupImg;
    engine::GameObject* panel = panelPopup;
    engine().Tweens().Kill(image);
    // Fades from whatever alpha the image has now, so a fade-in cut short at 0.4 goes down from
    // there. The panel stays active until the end, or the fade would not be seen.
    engine()
        .Tweens()
        .To(
            image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, kPanelFade)
        .OnComplete([panel] { panel->SetActive(false); });
}

void UIPopupBase::ShowPopup(bool /*doFadeIn*/) {
    if (!popupCtr) popupCtr = UIPopupController::Instance();
    if (popupCtr && popupCtr->panelPopup) popupCtr->panelPopup->SetActive(true);
}

void UIPopupBase::HidePopup(bool /*doFadeOut*/) {}

// Looks through the popups found by the engine, not just the table, and leaves out the win and
// lose popups. If either isn't registered its pointer is null, which matches no popup.
bool UIPopupController::CoversPlay() const {
    const UIPopupBase* win = GetPopup(ShowPopup::Win);
    const UIPopupBase* lose = GetPopup(ShowPopup::Lose);
    const std::vector<UIPopupBase*> all = engine().FindObjectsOfType<UIPopupBase>();
    return std::any_of(all.begin(), all.end(), [win, lose](const UIPopupBase* popup) {
        return popup != win && popup != lose && popup->IsOpen();
    });
}

// SlideOut leaves the object active while the content moves away, so the flag makes a popup count
// as closed from the moment it starts to leave.
bool UIPopupBase::IsOpen() const { return !leaving_ && gameObject().ActiveInHierarchy(); }

void UIPopupBase::SlideIn(UIPopupController::ShowPopup identifier, bool doFadeIn, float y) {
    leaving_ = false;
    // The controller isn't looked up here as it is in SlideOut: popupCtr must be set already,
    // which the base ShowPopup does, or neither the number nor the panel fade takes effect.
    if (popupCtr) popupCtr->showPopup = identifier;
    gameObject().SetActive(true);
    if (!popupContent) return;
    engine::RectTransform* content = popupContent;
    // Each showing starts from the hidden place, wherever the last slide ended; the OutBack ease
    // then overshoots the target a little and settles.
    content->anchoredPosition = {0.0f, kHiddenY};
    engine()
        .Tweens()
        .To(
            content, [content] { return content->anchoredPosition; },
            [content](engine::Vector2 p) { content->anchoredPosition = p; }, engine::Vector2{0.0f, y}, timeShowPopup)
        .SetEase(engine::Ease::OutBack);
    if (doFadeIn && popupCtr) popupCtr->FadeInPanelBG();
}

void UIPopupBase::SlideOut(bool doFadeOut) {
    leaving_ = true;
    if (!popupCtr) popupCtr = UIPopupController::Instance();
    if (popupContent) {
        engine::RectTransform* content = popupContent;
        engine()
            .Tweens()
            .To(
                content, [content] { return content->anchoredPosition; },
                [content](engine::Vector2 p) { content->anchoredPosition = p; }, engine::Vector2{0.0f, kHiddenY},
                timeHidePopup)
            .SetEase(engine::Ease::InBack);
    }
    // Cleared as the slide starts, not when it ends.
    if (popupCtr) popupCtr->showPopup = UIPopupController::ShowPopup::None;
    UIPopupController* controller = popupCtr;
    // The panel begins to fade only after the content has had its time to slide out.
    engine().Tweens().DelayedCall(
        timeHidePopup,
        [controller, doFadeOut] {
            if (doFadeOut && controller) controller->FadeOutPanelBG();
        },
        this);
}

void UIPopupBase::CloseThen(bool doFadeOut, bool buttonSound, std::function<void()> action, float delay) {
    HidePopup(doFadeOut);
    if (buttonSound) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
    }
    // A negative delay stands for the length of the hide slide; 0 is taken as given and doesn't
    // wait for it.
    engine().Tweens().DelayedCall(delay >= 0.0f ? delay : timeHidePopup, std::move(action), this);
}

}  // namespace tessaly
