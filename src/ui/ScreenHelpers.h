#pragma once
// Small components that adapt or decorate the screens: the canvases' scaling
// by the screen's shape, a toggle's look following its state, a list of
// graphics for controls that tint several at once, and a visibility flag that
// animations raise and lower.

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
struct Sprite;
class CanvasScaler;
class Toggle;
}  // namespace engine

namespace tessaly {

// Chooses how each canvas follows the screen: tall phone screens (height at
// least 1.7 widths) scale mostly by width, squarer ones and landscape windows
// by height. Desktop windows change size, so the choice is made again
// whenever the screen's size changes; and a window squarer than a tablet,
// or landscape, scales its popups by height as well, so none is cut off.
// Scalers the scene lacks stay null.
class SetCanvasScaler : public engine::Component {
public:
    static constexpr float kTallAspect = 1.7f;
    static constexpr float kSquareAspect = 1.25f;

    engine::CanvasScaler* canvasScaler = nullptr;
    engine::CanvasScaler* canvasScalerPopup = nullptr;
    engine::CanvasScaler* canvasScalerMap = nullptr;
    engine::CanvasScaler* camvasScalerGame = nullptr;

    // The match values (0 follows the width, 1 the height) for an aspect of height / width.
    struct Matches {
        float canvas;
        float map;
        float game;
        float popup;
    };
    static Matches MatchesFor(float aspect);

    void OnEnable() override { Apply(); }
    void Update() override;

private:
    void Apply();
    engine::Vector2 appliedFor_{};
};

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
