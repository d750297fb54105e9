#pragma once
// A pressable control: calls its click handlers on a tap and shrinks a little
// while held, so the player feels the press.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    using Handler = std::function<void()>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    bool interactable = true;
    // Scale while pressed.
    float pressedScale = 0.94f;

    // Runs the handlers as a tap would (scripts and keyboard shortcuts).
    void Click();
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;

private:
    void Release();

    std::vector<Handler> handlers_;
    bool pressed_ = false;
    Vector2 restingScale_{1, 1};
};

// An on/off switch that flips when tapped and reports the change.
class Toggle : public Component, public PointerClickHandler {
public:
    using Handler = std::function<void(bool isOn)>;

    bool IsOn() const { return isOn_; }
    // Changes the state; listeners hear of it unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool interactable = true;

    void OnPointerClick(const PointerEvent&) override;

private:
    std::vector<Handler> handlers_;
    bool isOn_ = false;
};

}  // namespace engine
