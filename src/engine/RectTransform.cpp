/*
 * Works out where a rectangle lies from its anchors, pivot, offset and size, asking the parent
 * chain afresh on each call. Sizes and local positions are in the parent's units, and the world
 * methods recurse to the root to gather positions and scales. The setters solve the same equations
 * backwards, using the parent's size at the time of the call.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Vector2 RectTransform::ParentSize() const {
    const GameObject* parent = owner_.Parent();
    return parent ? parent->Rect().Size() : Vector2{};
}

Vector2 RectTransform::ParentPivot() const {
    const GameObject* parent = owner_.Parent();
    return parent ? parent->Rect().pivot : Vector2{0.5f, 0.5f};
}

// Anchors at 0.25 and 0.75 under a parent 400 wide span 200, and a sizeDelta of -20 makes that
// 180; with equal anchors, sizeDelta alone is the size.
Vector2 RectTransform::Size() const { return ParentSize().Scaled(anchorMax - anchorMin) + sizeDelta; }

void RectTransform::SetSize(Vector2 size) { sizeDelta = size - ParentSize().Scaled(anchorMax - anchorMin); }

void RectTransform::StretchToParent(float left, float right, float top, float bottom) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    SetInsets(left, right, top, bottom);
}

void RectTransform::SetInsets(float left, float right, float top, float bottom) {
    // offsetMin = (left, bottom), offsetMax = (-right, -top).
    const Vector2 offsetMin{left, bottom};
    const Vector2 offsetMax{-right, -top};
    sizeDelta = offsetMax - offsetMin;
    // Insets of 10 left and 30 right give a sizeDelta.x of -40 and, with a pivot of 0.5, an
    // anchoredPosition.x of 10 - 20 = -10.
    anchoredPosition = offsetMin + sizeDelta.Scaled(pivot);
}

Vector2 RectTransform::AnchorReference() const {
    const Vector2 parentSize = ParentSize();
    const Vector2 parentMin = -parentSize.Scaled(ParentPivot());
    return parentMin + parentSize.Scaled(Lerp(anchorMin, anchorMax, pivot));
}

Vector2 RectTransform::LocalPosition() const { return AnchorReference() + anchoredPosition; }

void RectTransform::SetLocalPosition(Vector2 position) { anchoredPosition = position - AnchorReference(); }

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    const Vector2 min = -size.Scaled(pivot);
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::WorldScale() const {
    const GameObject* parent = owner_.Parent();
    return parent ? parent->Rect().WorldScale().Scaled(localScale) : localScale;
}

Vector2 RectTransform::WorldPosition() const {
    const GameObject* parent = owner_.Parent();
    if (!parent) {
        // A root sits with its lower-left corner at the canvas origin.
        return Size().Scaled(pivot).Scaled(localScale) + anchoredPosition;
    }
    // The offset takes the parent's scale, not this object's own, which applies only around its
    // own pivot.
    return parent->Rect().WorldPosition() + LocalPosition().Scaled(parent->Rect().WorldScale());
}

Rect RectTransform::WorldRect() const {
    const Rect local = LocalRect();
    const Vector2 scale = WorldScale();
    const Vector2 origin = WorldPosition();
    // The local corner is measured from the pivot, so scaling it leaves the pivot in place at the
    // origin.
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

}  // namespace engine
