#pragma once
// A line or block of text on a canvas, rendered with TrueType fonts. The text
// texture is cached and only rebuilt when the text or its size changes.

#include <memory>
#include <string>

#include "engine/FontCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }

    float fontSize = 48.0f;  // canvas units
    FontStyle style = FontStyle::Regular;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;                  // break lines at the rectangle's width
    bool shrinkToFit = true;            // scale a single line down to fit the width
    float heightFraction = 0.0f;        // > 0: the font size follows the rectangle's height
    Color shadowColor{0, 0, 0, 0};      // a soft drop shadow under the text when visible
    Vector2 shadowOffset{0.0f, -4.0f};  // canvas units (y up)

    void Draw(DrawContext& context, const Rect& screenRect) override;

    // How many times the text texture has been built (for tests of the cache).
    int BuildCount() const { return builds_; }

private:
    std::string text_;
    std::shared_ptr<Texture> texture_;
    std::string builtText_;
    int builtPixelSize_ = 0;
    int builtWrap_ = -1;
    FontStyle builtStyle_ = FontStyle::Regular;
    int builds_ = 0;
};

}  // namespace engine
