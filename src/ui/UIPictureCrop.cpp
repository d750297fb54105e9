/*
 * Lets the player choose a part of a photo by moving and zooming a frame over it. The crop is held
 * in pixels of the full photo: DragBy converts screen pixels into them, and Show converts them
 * into canvas units to place the photo, frame and shades. The photo and its crop are set together
 * in Open and dropped together in Close, and the gestures and buttons do nothing unless IsOpen.
 * CropGestures turns pointer events into DragBy and ZoomBy calls.
 */
#include "ui/UIPictureCrop.h"

#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"

namespace tessaly {

void UIPictureCrop::Open(engine::Pixels picture, float aspect) {
    crop_.emplace(picture.width, picture.height, aspect);
    // A photo of a phone's camera is larger than any screen and any texture: it is shown smaller.
    const float shrink = std::min(1.0f, static_cast<float>(kShownSide) / std::max(picture.width, picture.height));
    // A photo of 4000 by 3000 shrinks by 0.32 to 1280 by 960. The lower bound of 1 matters for
    // thin strips: 5000 by 1 would otherwise round to a height of 0.
    const int shownWidth = std::max(1, static_cast<int>(std::lround(picture.width * shrink)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(picture.height * shrink)));
    // Cleared first, so that without a display or a texture the photo of an earlier opening isn't
    // shown again.
    shown_.reset();
    if (engine::Display* display = engine().GetDisplay()) {
        const engine::Pixels smaller =
            shrink < 1.0f ? engine::CropScaled(picture, {0, 0, picture.width, picture.height}, shownWidth, shownHeight)
                          : picture;
        if (auto texture = display->GetRenderer().CreateTexture(smaller)) {
            shown_ = std::make_shared<engine::Sprite>(engine::Sprite::Whole(std::move(texture), "photo"));
        }
    }
    // Moved only now, because the crop and the shrunk copy above read from it, and before Show,
    // which needs the stored photo.
    picture_ = std::move(picture);
    if (photo) {
        if (auto* image = photo->Owner().GetComponent<engine::Image>()) image->sprite = shown_;
    }
    if (root) root->SetActive(true);
    Show();
}

// Sends no signal; Use and Cancel add their own after it. The image's sprite is reset along with
// shown_, as both share ownership of it.
void UIPictureCrop::Close() {
    if (root) root->SetActive(false);
    if (photo) {
        if (auto* image = photo->Owner().GetComponent<engine::Image>()) image->sprite.reset();
    }
    picture_.reset();
    crop_.reset();
    shown_.reset();
}

bool UIPictureCrop::IsOpen() const { return root && root->ActiveSelf() && picture_.has_value(); }

void UIPictureCrop::Use() {
    if (!IsOpen()) return;
    // Closed first, so a listener may open the chooser again with another photo.
    const engine::Pixels picture = std::move(*picture_);
    // The rectangle and the photo are taken into locals because Close empties both members; the
    // photo is passed on by reference and lives until Emit returns.
    const engine::PixelRect kept = crop_->Rect();
    Close();
    used.Emit(picture, kept);
}

void UIPictureCrop::Cancel() {
    if (!IsOpen()) return;
    Close();
    cancelled.Emit();
}

void UIPictureCrop::DragBy(engine::Vector2 screenDelta) {
    if (!IsOpen() || !photo) return;
    const engine::Rect shown = engine().ScreenRectOf(photo->Owner());
    // Both sides are divisors below.
    if (shown.width <= 0 || shown.height <= 0) return;
    // With a 4000 pixel wide photo drawn 1000 screen pixels wide, a drag of 10 moves the crop by
    // 40. The y step keeps its sign, so screen and picture both count downward.
    crop_->Move(screenDelta.x * static_cast<float>(picture_->width) / shown.width,
                screenDelta.y * static_cast<float>(picture_->height) / shown.height);
    Show();
}

void UIPictureCrop::ZoomBy(float factor) {
    if (!IsOpen() || factor <= 0.0f) return;
    crop_->Zoom(factor);
    Show();
}

float UIPictureCrop::ShownScale() const {
    if (!photoArea || !picture_) return 1.0f;
    const engine::Vector2 area = photoArea->Size();
    // The smaller ratio lets the whole photo fit: 4000 by 3000 in an area of 800 by 800 takes 0.2,
    // not 0.27, and is shown 800 by 600.
    return std::min(area.x / static_cast<float>(picture_->width), area.y / static_cast<float>(picture_->height));
}

void UIPictureCrop::Show() {
    if (!crop_ || !photo || !frame) return;
    const float scale = ShownScale();
    const engine::Vector2 size{static_cast<float>(picture_->width) * scale,
                               static_cast<float>(picture_->height) * scale};
    photo->SetSize(size);
    // The frame and the shades hang from the photo's top-left corner, y up.
    const float left = (crop_->CentreX() - crop_->FrameWidth() / 2.0f) * scale;
    const float top = (crop_->CentreY() - crop_->FrameHeight() / 2.0f) * scale;
    const float width = crop_->FrameWidth() * scale;
    const float height = crop_->FrameHeight() * scale;
    // Anchor and pivot both sit at the top-left corner, so x and y are plain offsets between
    // corners; y is negated because callers count it downward.
    auto place = [](engine::RectTransform* rect, float x, float y, float w, float h) {
        if (!rect) return;
        rect->SetAnchor({0.0f, 1.0f});
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {x, -y};
        rect->sizeDelta = {std::max(0.0f, w), std::max(0.0f, h)};
    };
    place(frame, left, top, width, height);
    // The left and right shades take the full height, the other two only the frame's width, so no
    // corner is covered twice.
    place(shades[0], 0.0f, 0.0f, left, size.y);
    place(shades[1], left + width, 0.0f, size.x - left - width, size.y);
    place(shades[2], left, 0.0f, width, top);
    place(shades[3], left, top + height, width, size.y - top - height);
}

void CropGestures::OnPointerDown(const engine::PointerEvent& event) { pointers_[event.pointerId] = event.position; }

void CropGestures::OnPointerUp(const engine::PointerEvent& event) { pointers_.erase(event.pointerId); }

// The same pointer may already be gone through OnPointerUp; erasing a missing id does nothing, so
// their order doesn't matter.
void CropGestures::OnEndDrag(const engine::PointerEvent& event) { pointers_.erase(event.pointerId); }

void CropGestures::OnDrag(const engine::PointerEvent& event) {
    if (!chooser) return;
    const auto moved = pointers_.find(event.pointerId);
    if (moved == pointers_.end()) {
        // A pointer not seen before has no earlier position to measure from; its first event only
        // records one, so the frame doesn't jump.
        pointers_[event.pointerId] = event.position;
        return;
    }
    const engine::Vector2 before = moved->second;
    moved->second = event.position;
    if (pointers_.size() < 2) {
        chooser->DragBy({event.position.x - before.x, event.position.y - before.y});
        return;
    }
    // A pinch: the frame grows and shrinks as the fingers part and close (a
    // smaller frame zooms in), measured against the other finger.
    const auto other = std::find_if(pointers_.begin(), pointers_.end(),
                                    [&](const auto& entry) { return entry.first != event.pointerId; });
    // With two or more entries another pointer is found in every case; with three, it is the
    // lowest other id. Fingers going from 100 to 110 apart give a factor of 1.1.
    const float apartBefore = std::hypot(before.x - other->second.x, before.y - other->second.y);
    const float apartNow = std::hypot(event.position.x - other->second.x, event.position.y - other->second.y);
    // Nearly touching fingers are skipped, as a tiny divisor would give a huge zoom.
    if (apartBefore > 1.0f && apartNow > 1.0f) chooser->ZoomBy(apartNow / apartBefore);
}

void CropGestures::OnScroll(const engine::PointerEvent& event) {
    // Two steps give 1.21 and one step back 0.91, so opposite turns cancel out and the factor
    // stays positive, as ZoomBy requires.
    if (chooser && event.scroll != 0.0f) chooser->ZoomBy(std::pow(kWheelStep, event.scroll));
}

}  // namespace tessaly
