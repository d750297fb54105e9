/*
 * Slides the quit prompt in and out. Staying closes it with nothing to run afterwards, while
 * quitting plays the click and ends the engine without hiding the popup.
 */
#include "ui/UIPopupQuit.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"

namespace tessaly {

void UIPopupQuit::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    SlideIn(UIPopupController::ShowPopup::None, doFadeIn);
}

void UIPopupQuit::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupQuit::OnStayButtonClick() {
    CloseThen(true, true, [] {});
}

void UIPopupQuit::OnQuitButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
    engine().Quit();
}

}  // namespace tessaly
