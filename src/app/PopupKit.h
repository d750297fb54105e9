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

}  // namespace tessaly::popupkit
