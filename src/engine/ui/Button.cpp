/*
 * Runs click handlers and keeps the pressed look in step with pointer events; Toggle flips a
 * stored state and reports it.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Handlers may replace the list (a screen rebuilding its buttons), so run a copy.
    auto handlers = handlers_;
    for (auto& handler : handlers) handler();
}

void Button::OnPointerDown(const PointerEvent&) {
    // A second press would otherwise save the shrunken scale as the resting one.
    if (!interactable || pressed_) return;
    pressed_ = true;
    restingScale_ = rectTransform().localScale;
    rectTransform().localScale = restingScale_ * pressedScale;
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// Disabling a held button must restore its scale too; Release does nothing when not pressed.
void Button::OnDisable() { Release(); }

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    rectTransform().localScale = restingScale_;
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the handlers run, so IsOn already gives the new state.
    isOn_ = on;
    if (!notify) return;
    auto handlers = handlers_;
    for (auto& handler : handlers) handler(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!isOn_);
}

}  // namespace engine
