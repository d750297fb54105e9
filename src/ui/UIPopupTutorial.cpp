/*
 * Fades the whole tutorial through the alpha of one canvas group, with FadeTo serving both
 * directions. Showing registers the popup with the controller, starts from alpha 0 and activates
 * the object. Hiding clears that registration at once but deactivates the object only after
 * timeHidePopup.
 */
#include "ui/UIPopupTutorial.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tessaly {

void UIPopupTutorial::FadeTo(float alpha, float seconds) {
    if (!popupCanvas) return;
    engine::CanvasGroup* group = popupCanvas;
    // Stops a fade still running on this group; otherwise closing during the opening would leave
    // two tweens writing the same alpha.
    engine().Tweens().Kill(group);
    engine().Tweens().To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, seconds);
}

void UIPopupTutorial::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    if (popupCtr) popupCtr->showPopup = UIPopupController::ShowPopup::Tutorial;
    if (popupCanvas) popupCanvas->alpha = 0.0f;
    gameObject().SetActive(true);
    FadeTo(1.0f, timeShowPopup);
    if (doFadeIn && popupCtr) popupCtr->FadeInPanelBG();
}

void UIPopupTutorial::HidePopup(bool doFadeOut) {
    if (!popupCtr) popupCtr = UIPopupController::Instance();
    if (popupCtr) popupCtr->showPopup = UIPopupController::ShowPopup::None;
    FadeTo(0.0f, timeHidePopup);
    UIPopupController* controller = popupCtr;
    engine::GameObject* self = &gameObject();
    // Waits for the fade to finish, since deactivating the object now would make it vanish at
    // once.
    engine().Tweens().DelayedCall(
        timeHidePopup,
        [self, controller, doFadeOut] {
            self->SetActive(false);
            if (doFadeOut && controller) controller->FadeOutPanelBG();
        },
        this);
}

void UIPopupTutorial::CloseTutorialPopup() {
    HidePopup(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

}  // namespace tessaly
