#pragma once
// The full-screen house advert: an animated promotion of the game (a small
// board solving itself), the seconds left, and a close button from the start.

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class Engine;
class Label;
}  // namespace engine

namespace tessaly {

// Draws a 3 x 3 board whose tiles keep sliding in a loop, on real time.
class HousePromotion : public engine::Graphic {
public:
    void Update() override;
    void Draw(engine::DrawContext& context, const engine::Rect& screenRect) override;

    double Elapsed() const { return elapsed_; }

private:
    double elapsed_ = 0.0;
};

// Counts down on real time (the game beneath is paused), then reports once.
class HouseAdCountdown : public engine::Component {
public:
    float secondsLeft = 5.0f;
    engine::Label* label = nullptr;
    std::function<void()> onFinished;

    void Update() override;
    bool Finished() const { return finished_; }

private:
    void Show();
    bool finished_ = false;
};

// While the advert shows, the keys are its alone: Escape (or a phone's Back) is its close button.
class HouseAdKeys : public engine::Component {
public:
    engine::Button* close = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// A short message above the game once the advert has gone, fading out on real time.
class HouseAdNotice : public engine::Component {
public:
    static constexpr float kSeconds = 2.0f;

    void Update() override;

private:
    float shown_ = 0.0f;
};

// Builds the overlay as a root of its own, drawn above every canvas.
engine::GameObject& BuildHouseAdOverlay(engine::Engine& engine, float countdownSeconds,
                                        std::function<void()> onRewarded, std::function<void()> onClose);

// Tells the player, after an advert closed before its countdown ended, that the reward is lost.
engine::GameObject& BuildForfeitNotice(engine::Engine& engine);

}  // namespace tessaly
