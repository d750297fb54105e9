#pragma once
// Small helpers for wiring screens in code, so each scene reads as a
// description of what is on it.

#include <functional>
#include <memory>
#include <string>

#include "app/Theme.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tessaly::kit {

// A child placed by its centre, at an offset (y up) from the parent's anchor point.
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size);
// A child filling its parent, inset by the margins.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float inset = 0.0f);
// A plain or rounded shape on the object, in a palette colour that follows the theme.
engine::Image& Paint(engine::GameObject& object, theme::Swatch color, float cornerRadius = 0.0f, bool raycast = false);
// A label filling the object, in a palette colour that follows the theme.
engine::Label& Text(engine::GameObject& object, const std::string& text, float size, theme::Swatch color,
                    engine::FontStyle style = engine::FontStyle::Regular);

// What a button looks like.
struct ButtonStyle {
    theme::Swatch face;
    theme::Swatch ink;
    engine::Vector2 size;
    std::shared_ptr<engine::Sprite> background;  // a 9-slice face, or none for a rounded shape
    std::shared_ptr<engine::Sprite> icon;        // shown left of the caption, or alone without one
    float cornerRadius = 40.0f;
    float textSize = 44.0f;
};

// A button named after its handler, with an optional caption; the handler runs on a tap.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 offset, const ButtonStyle& style, const std::string& caption,
                           std::function<void()> handler);

}  // namespace tessaly::kit
