#pragma once
// What every popup card of the scene is made of: a full-screen root that
// stays inactive until shown, the sliding content with its shadow and face,
// and the title lines on it.

#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "ui/UIPopupController.h"

namespace tessaly::popupkit {

inline constexpr engine::Vector2 kCardSize{900.0f, 1040.0f};

// A popup: a full-screen object (inactive until shown) with its sliding card.
template <class Popup>
Popup& MakePopup(engine::GameObject& canvas, const std::string& name, engine::GameObject*& card,
                 engine::Vector2 size = kCardSize) {
    engine::GameObject& root = kit::Fill(canvas, name);
    auto& popup = root.AddComponent<Popup>();
    engine::GameObject& content = kit::Place(root, "Content", {0.5f, 0.5f}, {0.0f, UIPopupBase::kHiddenY}, size);
    engine::GameObject& shadow = kit::Place(content, "Shadow", {0.5f, 0.5f}, {0.0f, -14.0f}, size);
    kit::Paint(shadow, theme::kShadow.WithAlpha(0.35f), 56.0f);
    engine::GameObject& face = kit::Fill(content, "Card");
    kit::Paint(face, theme::kSurface, 56.0f, true);
    popup.popupContent = &content.Rect();
    root.SetActive(false);
    card = &content;
    return popup;
}

inline engine::Label& Title(engine::GameObject& card, const std::string& text, float y,
                            float size = theme::kTitleSize * 0.8f, theme::Swatch color = theme::kInk,
                            const std::string& name = "Title") {
    engine::GameObject& title = kit::Place(card, name, {0.5f, 0.5f}, {0.0f, y}, {820.0f, size * 1.4f});
    return kit::Text(title, text, size, color, engine::FontStyle::Bold);
}

// A figure of a result card: its caption on the left, its value (the label returned) on the right.
inline engine::Label& FigureRow(engine::GameObject& card, const std::string& caption, const std::string& labelName,
                                float y, theme::Swatch accent, float valueSize) {
    engine::GameObject& row = kit::Place(card, caption + "Row", {0.5f, 0.5f}, {0.0f, y}, {760.0f, 96.0f});
    kit::Paint(row, accent.WithAlpha(0.10f), 32.0f);
    engine::GameObject& name = kit::Place(row, "Caption", {0.0f, 0.5f}, {210.0f, 0.0f}, {360.0f, 60.0f});
    kit::Text(name, caption, theme::kBodySize, theme::kInkSoft, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    engine::GameObject& value = kit::Place(row, labelName, {1.0f, 0.5f}, {-180.0f, 0.0f}, {320.0f, 80.0f});
    engine::Label& label = kit::Text(value, "", valueSize, accent, engine::FontStyle::Bold);
    label.horizontal = engine::HorizontalAlign::Right;
    return label;
}

}  // namespace tessaly::popupkit
