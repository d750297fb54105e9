#include "ui/NumberPlateFit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {
// A bold digit's advance and the line's height, as shares of the font size (DejaVu Sans Bold).
constexpr float kDigitAdvance = 0.70f;
constexpr float kLineHeight = 1.17f;
// The plate's margin round the digits, as a share of the font size.
constexpr float kPadding = 0.18f;
}  // namespace

void NumberPlateFit::Follow(const engine::Label& number, engine::GameObject& plate) {
    number_ = &number;
    plate_ = &plate;
}

void NumberPlateFit::Update() {
    if (!number_ || !plate_) return;
    const bool shown = number_->gameObject().ActiveSelf() && !number_->Text().empty();
    if (plate_->ActiveSelf() != shown) plate_->SetActive(shown);
    if (!shown) return;
    const engine::RectTransform& label = number_->rectTransform();
    const engine::Vector2 box = label.Size();
    const float digits = static_cast<float>(number_->Text().size());
    // The label shrinks a number too wide for it: the plate follows.
    const float font = std::min(box.y * number_->heightFraction, box.x / (digits * kDigitAdvance));
    const float pad = font * kPadding;
    engine::RectTransform& rect = plate_->Rect();
    rect.SetAnchor({0.0f, 1.0f});
    rect.pivot = {0.0f, 1.0f};
    // The label stretches over the tile, inset: its top-left corner from the tile's.
    const engine::Vector2 offsetMin = label.anchoredPosition - label.sizeDelta.Scaled(label.pivot);
    const engine::Vector2 topLeft{offsetMin.x, offsetMin.y + label.sizeDelta.y};
    rect.anchoredPosition = {topLeft.x - pad, topLeft.y + pad};
    rect.sizeDelta = {digits * kDigitAdvance * font + 2.0f * pad, kLineHeight * font + pad};
}

}  // namespace tessaly
