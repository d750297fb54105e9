#pragma once
// A small scene that shows the engine at work before the game's own screens
// exist: a title, and a button that counts its taps.

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace tessaly {

// The demo screen's behaviour: every tap on its button raises the count it shows.
class UIDemoScreen : public engine::Component {
public:
    engine::Button* buttonCount = nullptr;
    engine::Label* textCount = nullptr;

    void Awake() override;
    void OnCountButtonClick();
    int TapCount() const { return taps_; }

private:
    void RefreshCount();

    int taps_ = 0;
};

inline constexpr const char* kDemoSceneName = "Demo";

// The demo scene's objects: one canvas holding the whole screen.
std::vector<std::unique_ptr<engine::GameObject>> BuildDemoScene(engine::Engine& engine);

}  // namespace tessaly
