#pragma once
// Canvases, their scaling to the screen, group opacity and clipping masks.

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Marks a root object as a drawing surface; higher sort orders draw on top.
class Canvas : public Component {
public:
    int sortOrder = 0;
    // Screen pixels per canvas unit, set by the engine each frame from the scaler.
    float scaleFactor = 1.0f;
};

// Scales a canvas from a reference resolution: match 0 follows the screen's
// width, 1 its height, values between blend the two (logarithmically).
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFactorFor(Vector2 screenSize) const {
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    }
};

// How large, at most, a picture made for a canvas of `reference` size is drawn
// on a screen of `screen` pixels, whatever the canvas's match: its share of the
// picture's own size, at most 1. Pictures may be kept at that size.
inline float DrawnPictureScale(Vector2 screen, Vector2 reference = {1080.0f, 1920.0f}) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(1.0f, std::max(screen.x / reference.x, screen.y / reference.y));
}

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    void SetAlpha(float value) { alpha = value; }
    float Alpha() const { return alpha; }
    CanvasGroup* AsCanvasGroup() final { return this; }
};

// Clips the object's children to its rectangle (scroll views).
class RectMask : public Component {
public:
    bool ClipsChildren() const final { return true; }
};

}  // namespace engine
