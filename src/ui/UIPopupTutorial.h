#pragma once
// The how-to-play popup: fades in as a whole over the dimmed screen.

#include "ui/UIPopupController.h"

namespace engine {
class CanvasGroup;
}

namespace tessaly {

class UIPopupTutorial : public UIPopupBase {
public:
    engine::CanvasGroup* popupCanvas = nullptr;

    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    void CloseTutorialPopup();

private:
    void FadeTo(float alpha, float seconds);
};

}  // namespace tessaly
