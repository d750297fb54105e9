#pragma once
// Asks before the game quits (Escape or Back on the main menu): stay, or quit.

#include "ui/UIPopupController.h"

namespace tessaly {

class UIPopupQuit : public UIPopupBase {
public:
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    void OnStayButtonClick();
    void OnQuitButtonClick();
};

}  // namespace tessaly
