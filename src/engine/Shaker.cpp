#include "engine/Shaker.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Shaker::Begin() {
    if (!shaking_) home_ = rectTransform().anchoredPosition;
    shaking_ = true;
    elapsed_ = 0.0f;
    // Begun again mid-swing, the shake goes on from where the last one has the object now.
    lastX_ = rectTransform().anchoredPosition.x;
}

void Shaker::Update() {
    if (!shaking_) return;
    RectTransform& rect = rectTransform();
    // Moved by someone else since the last step: theirs is the place now.
    if (rect.anchoredPosition.x != lastX_ || rect.anchoredPosition.y != home_.y) {
        shaking_ = false;
        return;
    }
    elapsed_ += engine().Time().unscaledDeltaTime;
    if (elapsed_ >= kSeconds) {
        Stop();
        return;
    }
    const float progress = elapsed_ / kSeconds;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * kSwings * progress);
    lastX_ = home_.x + kAmplitude * swing * (1.0f - progress);
    rect.anchoredPosition.x = lastX_;
    engine().RequestFrameIn(0.0);
}

void Shaker::Settle() {
    if (shaking_) Stop();
}

void Shaker::OnDisable() {
    if (shaking_) Stop();
}

void Shaker::Stop() {
    shaking_ = false;
    if (rectTransform().anchoredPosition.x == lastX_) rectTransform().anchoredPosition.x = home_.x;
}

void Shake(GameObject& object) {
    Shaker* shaker = object.GetComponent<Shaker>();
    if (!shaker) shaker = &object.AddComponent<Shaker>();
    shaker->Begin();
}

}  // namespace engine
