#pragma once
// The crop chooser: a player's photo shown whole, with a frame of the board's
// shape over the part to keep. A drag moves the frame, a pinch or the mouse
// wheel zooms it, "Use" keeps that part and "Cancel" keeps nothing.

#include <map>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Pixels.h"
#include "engine/Signal.h"
#include "engine/Texture.h"
#include "ui/PictureCrop.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace tessaly {

class UIPictureCrop : public engine::Component {
public:
    // Set by the scene: the full-screen root, the area the photo fits in, the
    // photo, the frame over it, and the four shades round the frame (left, right, top, bottom).
    engine::GameObject* root = nullptr;
    engine::RectTransform* photoArea = nullptr;
    engine::RectTransform* photo = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* shades[4] = {};

    // Shows the photo with the largest frame of `aspect` (width / height) in its middle.
    void Open(engine::Pixels picture, float aspect);
    void Close();
    bool IsOpen() const;

    // The buttons.
    void Use();
    void Cancel();

    // Gestures, in screen pixels.
    void DragBy(engine::Vector2 screenDelta);
    void ZoomBy(float factor);

    // The photo and the part of it chosen (while open).
    const engine::Pixels* Picture() const { return picture_ ? &*picture_ : nullptr; }
    const std::optional<PictureCrop>& Crop() const { return crop_; }

    // "Use": the photo and the part to keep. "Cancel": nothing kept.
    engine::Signal<const engine::Pixels&, engine::PixelRect> used;
    engine::Signal<> cancelled;

    // A photo is shown at most this many pixels a side (the kept part is cut from the whole photo).
    static constexpr int kShownSide = 1280;

private:
    // Places the photo and the frame as the crop stands.
    void Show();
    // Canvas units per picture pixel, as the photo is shown.
    float ShownScale() const;

    std::optional<engine::Pixels> picture_;
    std::optional<PictureCrop> crop_;
    std::shared_ptr<engine::Sprite> shown_;
};

// The photo's gestures: one pointer drags the frame, two pinch it, the wheel zooms.
class CropGestures : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::ScrollHandler {
public:
    UIPictureCrop* chooser = nullptr;
    // How much one wheel step zooms.
    static constexpr float kWheelStep = 1.1f;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent&) override {}
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;
    void OnDisable() override { pointers_.clear(); }

private:
    std::map<int, engine::Vector2> pointers_;  // where each pointer down on the photo is
};

}  // namespace tessaly
