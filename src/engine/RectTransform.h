#pragma once
// The UI rectangle of a scene object: anchors as fractions of the parent,
// a pivot, an anchored position and a size offset, as UI layouts usually work.
// Coordinates are canvas units with y pointing up.

#include "engine/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    // Size minus the span of the anchors: the plain size when both anchors meet.
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};

    // Pins both anchors to one point of the parent (0..1 on each axis).
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches over the whole parent, inset by the given margins.
    void StretchToParent(float left = 0, float right = 0, float top = 0, float bottom = 0);
    // Insets from the parent's edges, keeping stretch anchors (as offsetMin / offsetMax).
    void SetInsets(float left, float right, float top, float bottom);

    // The rectangle's size in its own units, whatever the anchors.
    Vector2 Size() const;
    void SetSize(Vector2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // Position of the pivot relative to the parent's pivot, in the parent's units.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);

    // The rectangle relative to its own pivot (x, y = lower-left corner).
    Rect LocalRect() const;
    // Position of the pivot on the canvas (y up, origin bottom-left).
    Vector2 WorldPosition() const;
    Vector2 WorldScale() const;
    // The rectangle on the canvas (y up, origin bottom-left).
    Rect WorldRect() const;

    GameObject& Owner() const { return owner_; }

private:
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    // Where the anchors put the pivot before the anchored position, relative to the parent's pivot.
    Vector2 AnchorReference() const;

    GameObject& owner_;
};

}  // namespace engine
