#pragma once
// The base of everything drawn on a canvas: a colour and whether it takes touches.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer;
class FontCache;

// What a graphic needs to draw itself this frame.
struct DrawContext {
    Renderer& renderer;
    FontCache& fonts;
    float scaleFactor;  // screen pixels per canvas unit
    float alpha;        // product of the group opacities above
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether touches stop here (and go to this object's receivers).
    bool raycastTarget = true;

    // Draws into `screenRect` (screen pixels, origin top-left, y down).
    virtual void Draw(DrawContext& context, const Rect& screenRect) = 0;

    void SetAlpha(float alpha) { color.a = alpha; }
    float Alpha() const { return color.a; }
    Graphic* AsGraphic() final { return this; }
};

}  // namespace engine
