#pragma once
// A picture or a plain coloured shape on a canvas.

#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::shared_ptr<Sprite> sprite;  // none: a plain (optionally rounded) colour shape
    Type type = Type::Simple;
    float fillAmount = 1.0f;      // Filled: the share shown, from the left
    float cornerRadius = 0.0f;    // canvas units, for sprite-less shapes
    float cornerFraction = 0.0f;  // or a share of the shorter side, for shapes that change size
    float borderScale = 1.0f;     // Sliced: corner size multiplier
    bool preserveAspect = false;  // Simple: fit the sprite inside, centred
    float rotation = 0.0f;        // degrees clockwise, about the centre

    void Draw(DrawContext& context, const Rect& screenRect) override;
};

}  // namespace engine
