/*
 * SetCanvasScaler turns the screen's height / width into one match value per canvas, on enabling
 * and again when Update sees a new size. ToggleChange copies a toggle's state onto two objects and
 * a panel sprite.
 */
#include "ui/ScreenHelpers.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace tessaly {

SetCanvasScaler::Matches SetCanvasScaler::MatchesFor(float aspect) {
    // A 1080 x 1920 screen (1.78) stops here, a 768 x 1024 one (1.33) reaches the last line, and
    // 1920 x 1080 (0.56) takes the middle one.
    if (aspect >= kTallAspect) return {0.25f, 0.25f, 0.0f, 1.0f};
    // Near-square and landscape windows: popups follow the height too, or the tall ones would be cut off.
    if (aspect < kSquareAspect) return {1.0f, 1.0f, 1.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 0.5f};
}

void SetCanvasScaler::Update() {
    if (engine().ScreenSize() != appliedFor_) Apply();
}

void SetCanvasScaler::Apply() {
    // Remembered even when the size is empty, so Update waits for the next change; the test below
    // prevents a division by zero.
    appliedFor_ = engine().ScreenSize();
    if (appliedFor_.x <= 0.0f || appliedFor_.y <= 0.0f) return;
    const Matches matches = MatchesFor(appliedFor_.y / appliedFor_.x);
    if (canvasScaler) canvasScaler->matchWidthOrHeight = matches.canvas;
    if (canvasScalerMap) canvasScalerMap->matchWidthOrHeight = matches.map;
    if (camvasScalerGame) camvasScalerGame->matchWidthOrHeight = matches.game;
    if (canvasScalerPopup) canvasScalerPopup->matchWidthOrHeight = matches.popup;
}

void ToggleChange::OnToggleChange() {
    if (!toggleControl) return;
    const bool on = toggleControl->IsOn();
    const std::size_t shown = on ? 0 : 1;
    if (OnOff[0]) OnOff[0]->SetActive(on);
    if (OnOff[1]) OnOff[1]->SetActive(!on);
    if (panel) panel->sprite = OnOffSpr[shown];
}

}  // namespace tessaly
