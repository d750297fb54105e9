#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

void Label::Draw(DrawContext& context, const Rect& screenRect) {
    if (text_.empty()) return;
    Color tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0.0f) return;

    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * context.scaleFactor)));
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(screenRect.width)) : 0;
    if (!texture_ || builtText_ != text_ || builtPixelSize_ != pixelSize || builtWrap_ != wrapWidth ||
        builtStyle_ != style) {
        texture_ = context.fonts.RenderText(context.renderer, text_, style, pixelSize, wrapWidth);
        builtText_ = text_;
        builtPixelSize_ = pixelSize;
        builtWrap_ = wrapWidth;
        builtStyle_ = style;
        ++builds_;
    }
    if (!texture_) return;

    Vector2 size = texture_->Size();
    if (shrinkToFit && !wrap && size.x > screenRect.width && size.x > 0) {
        size = size * (screenRect.width / size.x);
    }
    Rect target{screenRect.x, screenRect.y, size.x, size.y};
    switch (horizontal) {
        case HorizontalAlign::Left: break;
        case HorizontalAlign::Center: target.x += (screenRect.width - size.x) / 2; break;
        case HorizontalAlign::Right: target.x += screenRect.width - size.x; break;
    }
    switch (vertical) {
        case VerticalAlign::Top: break;
        case VerticalAlign::Middle: target.y += (screenRect.height - size.y) / 2; break;
        case VerticalAlign::Bottom: target.y += screenRect.height - size.y; break;
    }
    context.renderer.DrawSprite(Sprite::Whole(texture_), target, tint);
}

}  // namespace engine
