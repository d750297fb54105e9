#include "app/SceneKit.h"

namespace tessaly::kit {

engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(name);
    engine::RectTransform& rect = child.Rect();
    rect.SetAnchor(anchor);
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

engine::Image& Paint(engine::GameObject& object, engine::Color color, float cornerRadius, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycast;
    return image;
}

engine::Label& Text(engine::GameObject& object, const std::string& text, float size, engine::Color color,
                    engine::FontStyle style) {
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.style = style;
    return label;
}

}  // namespace tessaly::kit
