#pragma once
// The full-screen house advert: an animated promotion of the game (a small
// board solving itself), the seconds left, and a close button from the start.

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {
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

// Builds the overlay as a root of its own, drawn above every canvas.
engine::GameObject& BuildHouseAdOverlay(engine::Engine& engine, float countdownSeconds,
                                        std::function<void()> onRewarded, std::function<void()> onClose);

}  // namespace tessaly
