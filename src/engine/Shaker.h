#pragma once
// A short sideways shake of a scene object, the "no" a player can see: it swings
// a few units left and right, dying away, and ends exactly where it began. When
// something else moves the object meanwhile (a slide), the shake gives way at once.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

class Shaker : public Component {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kAmplitude = 12.0f;  // canvas units
    static constexpr float kSwings = 3.0f;      // full swings in the time

    // Starts a shake, or starts it again from the place the last one began.
    void Begin();
    bool IsShaking() const { return shaking_; }
    // Ends a shake at once, the object back where it began (before something else moves it).
    void Settle();

    void Update() override;
    void OnDisable() override;

private:
    void Stop();

    bool shaking_ = false;
    float elapsed_ = 0.0f;
    Vector2 home_;
    float lastX_ = 0.0f;
};

// Shakes the object (adding its Shaker the first time).
void Shake(GameObject& object);

}  // namespace engine
