#pragma once
// Dims a button that plays a rewarded video (Skip, Revive, Unlock) while no
// video is ready, so the player sees it will not show one now. The button
// keeps working: a press with none ready still does what it always does.

#include "engine/Component.h"

namespace tessaly {

class VideoButtonDim : public engine::Component {
public:
    static constexpr float kDimmedAlpha = 0.45f;

    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

    bool Dimmed() const { return dimmed_; }

private:
    bool dimmed_ = false;
};

}  // namespace tessaly
