#pragma once
// Small components that decorate the screens: a toggle's look following its
// state, a list of graphics for controls that tint several at once, and a
// visibility flag that animations raise and lower.

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
struct Sprite;
class Toggle;
}  // namespace engine

namespace tessaly {

// Shows entry 0 of `OnOff` and sprite 0 while the toggle is on, entry 1 and sprite 1 while it is off.
class ToggleChange : public engine::Component {
public:
    engine::Toggle* toggleControl = nullptr;
    engine::Image* panel = nullptr;
    std::array<engine::GameObject*, 2> OnOff{};
    std::array<std::shared_ptr<engine::Sprite>, 2> OnOffSpr{};

    // Mirrors the toggle's state; the scene calls it on each change.
    void OnToggleChange();

    void Awake() override { OnToggleChange(); }
};

class MultiImageTargetGraphics : public engine::Component {
public:
    explicit MultiImageTargetGraphics(std::vector<engine::Graphic*> graphics = {})
        : targetGraphics(std::move(graphics)) {}
    const std::vector<engine::Graphic*>& GetTargetGraphics() const { return targetGraphics; }

private:
    std::vector<engine::Graphic*> targetGraphics;
};

// False while the object's entrance animation runs, true once it has ended.
class AnimationHelper : public engine::Component {
public:
    bool isVisible = false;

    void HasStarted() { isVisible = false; }
    void HasEnded() { isVisible = true; }
};

}  // namespace tessaly
