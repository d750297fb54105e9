#pragma once
// Turns raw pointer input into taps and drags for the receivers under the pointer.

#include <functional>
#include <map>

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {

class PointerRouter {
public:
    // Finds the topmost raycast target at a screen position, or null.
    using Raycast = std::function<GameObject*(Vector2 screenPosition)>;

    explicit PointerRouter(Raycast raycast) : raycast_(std::move(raycast)) {}

    // How far a pressed mouse may move, in screen pixels, and still tap; beyond it a drag begins.
    static constexpr float kMouseTapSlop = 10.0f;
    // The same for a finger, in density-independent units (CSS pixels on the page),
    // so that a tap tolerates the same finger wobble on every screen density.
    static constexpr float kTouchTapSlopDp = 8.0f;

    // Screen pixels per density-independent unit (the page's device pixel ratio); 1 by default.
    void SetPixelsPerDp(float pixelsPerDp) { pixelsPerDp_ = pixelsPerDp > 0.0f ? pixelsPerDp : 1.0f; }
    float PixelsPerDp() const { return pixelsPerDp_; }
    // The movement, in screen pixels, that turns a press of `device` into a drag.
    float TapSlop(PointerInput::Device device) const;

    void Handle(const PointerInput& input);
    // Forgets presses whose receivers are gone (after scene changes).
    void Reset() { pointers_.clear(); }

    // The first object from `start` upwards with an active, enabled receiver of type T.
    template <class T>
    static T* FindReceiver(GameObject* start, GameObject** owner = nullptr) {
        for (GameObject* object = start; object; object = object->Parent()) {
            for (const auto& component : object->Components()) {
                auto* receiver = dynamic_cast<T*>(component.get());
                if (receiver && component->IsActiveAndEnabled()) {
                    if (owner) *owner = object;
                    return receiver;
                }
            }
        }
        return nullptr;
    }

private:
    struct Press {
        Ref<Component> pressed;  // receives up and click
        Ref<Component> dragged;  // receives the drag, once it begins
        Vector2 pressPosition;
        Vector2 lastPosition;
        float tapSlop = kMouseTapSlop;  // decided when pressed
        bool dragging = false;
    };

    void Down(const PointerInput& input);
    void Move(const PointerInput& input);
    void Up(const PointerInput& input);
    void Wheel(const PointerInput& input);
    // Tells the move receiver under the pointer, if any, of its movement.
    void Hover(const PointerInput& input, Vector2 pressPosition);

    Raycast raycast_;
    std::map<int, Press> pointers_;
    float pixelsPerDp_ = 1.0f;
};

}  // namespace engine
