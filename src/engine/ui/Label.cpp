/*
 * Turns text into a cached texture and draws it as a sprite, shadow first. The pixel size and wrap
 * width are worked out on each visible draw and compared with those of the last build. Fitting and
 * alignment then only move or scale the finished texture, so they need no rebuild.
 */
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

    const float pixels = heightFraction > 0.0f ? screenRect.height * heightFraction : fontSize * context.scaleFactor;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(pixels)));
    // Zero stands for no wrapping, so a wrapped label in a very narrow rectangle is kept at 1 or
    // more.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(screenRect.width)) : 0;
    // Colour is not compared because it is applied as a tint when drawing. A null texture is tried
    // again on the next draw.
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
        // Both axes shrink alike: 400 by 40 in a width of 300 becomes 300 by 30.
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
    const Sprite sprite = Sprite::Whole(texture_);
    if (shadowColor.a > 0.0f) {
        Color shadow = shadowColor;
        // The text's own alpha counts too, so the shadow fades along with it.
        shadow.a *= context.alpha * color.a;
        // The offset is y up but the screen is y down, hence the minus: -4 at scale 2 lands 8
        // pixels lower.
        const Rect offset{target.x + shadowOffset.x * context.scaleFactor,
                          target.y - shadowOffset.y * context.scaleFactor, target.width, target.height};
        context.renderer.DrawSprite(sprite, offset, shadow);
    }
    context.renderer.DrawSprite(sprite, target, tint);
}

}  // namespace engine
