#pragma once

#include <vector>

#include "Polyline.h"
#include "paint/Path.h"

namespace tessaly::uiart {

// Capital letters and digits traced with a round-ended pen: chunky and friendly, like the
// rest of the UI, and needing no font file. It knows the letters of the title and the
// digits 1 to 8 of the tiles.
class Lettering {
public:
    // `weight` is the pen's width as a fraction of the cap height.
    explicit Lettering(float weight) : weight_(weight) {}

    // The outline of `character`, `capHeight` pixels tall and centred on `centre`; empty
    // for a character it does not know. `grow` widens the pen by that many pixels on
    // either side, for an outline laid under the glyph.
    paint::Path glyph(char character, Point centre, float capHeight, float grow = 0) const;

private:
    // A closed oval stroke, as in 8 and 6.
    struct Loop {
        Point centre;
        float rx, ry;
    };
    struct Glyph {
        float width = 0;
        std::vector<Polyline> strokes;
        std::vector<Loop> loops;
    };

    Glyph design(char character) const;

    float weight_;
};

}  // namespace tessaly::uiart
