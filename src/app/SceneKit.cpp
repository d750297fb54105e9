/*
 * Creates the child objects, shapes, labels and buttons that the scene builders are made of. Place
 * and Fill set only the geometry, Paint and Text add one visible component to an existing object,
 * and MakeButton combines all four. Colours go through Tint as whole swatches, not as a single
 * resolved colour.
 */
#include "app/SceneKit.h"

#include <algorithm>

#include "app/ThemeTint.h"

namespace tessaly::kit {

engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(name);
    engine::RectTransform& rect = child.Rect();
    rect.SetAnchor(anchor);
    // With a centred pivot, the offset runs from the anchor to the child's middle, so callers must
    // allow for half its size.
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return child;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float inset) {
    engine::GameObject& child = parent.CreateChild(name);
    child.Rect().StretchToParent(inset, inset, inset, inset);
    return child;
}

engine::Image& Paint(engine::GameObject& object, theme::Swatch color, float cornerRadius, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    Tint(image, color);
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycast;
    return image;
}

engine::Label& Text(engine::GameObject& object, const std::string& text, float size, theme::Swatch color,
                    engine::FontStyle style) {
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = size;
    Tint(label, color);
    label.style = style;
    return label;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 offset, const ButtonStyle& style, const std::string& caption,
                           std::function<void()> handler) {
    engine::GameObject& object = Place(parent, name, anchor, offset, style.size);
    // The face takes touches for the whole button; the icon and caption are laid on top of it.
    engine::Image& face = Paint(object, style.face, style.cornerRadius, true);
    if (style.background) {
        face.sprite = style.background;
        face.type = engine::Image::Type::Sliced;
        face.borderScale = 0.5f;
    }
    // The icon scales with the button's height up to 96: a height of 130 gives 72.8, and the cap
    // applies from about 171.
    const float iconSide = std::min(style.size.y * 0.56f, 96.0f);
    if (style.icon) {
        // With no caption the icon sits in the centre; otherwise its centre is 0.42 of the height
        // plus 6 from the left edge, 60.6 for a height of 130.
        const bool alone = caption.empty();
        const engine::Vector2 iconAnchor = alone ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0.0f, 0.5f};
        const engine::Vector2 iconOffset =
            alone ? engine::Vector2{} : engine::Vector2{style.size.y * 0.42f + 6.0f, 0.0f};
        engine::GameObject& icon = Place(object, "Icon", iconAnchor, iconOffset, {iconSide, iconSide});
        engine::Image& image = Paint(icon, style.ink);
        image.sprite = style.icon;
        image.preserveAspect = true;
    }
    if (!caption.empty()) {
        // The left inset is the icon's centre, plus half its side, plus a gap of 14: 60.6 + 36.4 +
        // 14 = 111 for a height of 130. Changing the icon's offset means changing this sum too.
        engine::GameObject& text = Fill(object, "Caption");
        // The caption centres in the room right of the icon, with a clear gap.
        if (style.icon) text.Rect().SetInsets(style.size.y * 0.42f + 6.0f + iconSide * 0.5f + 14.0f, 20.0f, 0.0f, 0.0f);
        Text(text, caption, style.textSize, style.ink, engine::FontStyle::Bold);
    }
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener(std::move(handler));
    return button;
}

}  // namespace tessaly::kit
