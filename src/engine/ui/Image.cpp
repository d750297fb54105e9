/*
 * Picks one renderer call per image: without a sprite or its texture it draws a tinted shape,
 * otherwise the type decides, with group opacity already multiplied into the tint.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

void Image::Draw(DrawContext& context, const Rect& screenRect) {
    Color tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0.0f) return;
    Renderer& renderer = context.renderer;
    // The larger setting wins: 20 units at scale 0.5 against a fraction of 0.25 on a 100 by 60
    // rectangle gives max(10, 15) = 15 pixels.
    const float radius =
        std::max(cornerRadius * context.scaleFactor, cornerFraction * std::min(screenRect.width, screenRect.height));
    if (!sprite || !sprite->texture) {
        if (type == Type::Filled) {
            // The radius still comes from the whole rectangle, so it stays put as the fill grows.
            Rect part = screenRect;
            part.width *= std::clamp(fillAmount, 0.0f, 1.0f);
            renderer.FillRoundedRect(part, radius, tint);
        } else if (radius > 0.0f) {
            renderer.FillRoundedRect(screenRect, radius, tint);
        } else {
            renderer.FillRect(screenRect, tint);
        }
        return;
    }
    switch (type) {
        case Type::Sliced:
            renderer.DrawSpriteSliced(*sprite, screenRect, tint, borderScale * context.scaleFactor);
            break;
        case Type::Filled: renderer.DrawSpriteFilled(*sprite, screenRect, tint, fillAmount); break;
        case Type::Simple: {
            Rect target = screenRect;
            if (preserveAspect && sprite->source.width > 0 && sprite->source.height > 0) {
                // The smaller ratio keeps both sides inside: a 200 by 100 source in a 100 by 100
                // rectangle scales by 0.5 and sits 25 pixels down.
                const float scale =
                    std::min(screenRect.width / sprite->source.width, screenRect.height / sprite->source.height);
                target.width = sprite->source.width * scale;
                target.height = sprite->source.height * scale;
                target.x = screenRect.x + (screenRect.width - target.width) / 2;
                target.y = screenRect.y + (screenRect.height - target.height) / 2;
            }
            renderer.DrawSprite(*sprite, target, tint, rotation);
            break;
        }
    }
}

}  // namespace engine
