/*
 * Builds the outline of one character as a pen would draw it. design() lays out the pen's centre
 * lines in a box 100 units tall, as open strokes and closed ovals; glyph() scales that box to
 * pixels, centres it and gives the lines their thickness. Both derive the pen from weight_, so a
 * change to one calculation must be matched in the other or strokes will spill out of the box.
 */
#include "Lettering.h"

namespace tessaly::uiart {

using paint::kPi;

namespace {

// Glyphs are designed on a cap height of this many units, fine enough that their curves
// stay smooth when scaled to the sizes the UI uses.
constexpr float kCap = 100;

}  // namespace

paint::Path Lettering::glyph(char character, Point centre, float capHeight, float grow) const {
    const Glyph shape = design(character);
    const float scale = capHeight / kCap;
    // Puts the box's top left corner half a box up and left of `centre`. A T, 74 units wide, at
    // cap height 72 has scale 0.72, so its corner lies 26.64 pixels left and 36 above.
    const paint::Affine place = paint::Affine::place(centre - Point{shape.width, kCap} * (0.5f * scale), 0, scale);
    // In pixels, because the strokes are scaled before they are thickened: weight 0.2 at cap
    // height 30 gives 6, and a `grow` of 3 makes it 12. The centre lines ignore `grow`, so a grown
    // glyph stays aligned with the plain one.
    const float pen = weight_ * capHeight + 2 * grow;
    paint::Path outline;
    for (const Polyline& stroke : shape.strokes)
        outline.add(paint::Path::smoothStroke(stroke.transformed(place).points(), pen));
    for (const Loop& loop : shape.loops) {
        const Point at = place.apply(loop.centre);
        const float rx = loop.rx * scale, ry = loop.ry * scale;
        paint::Path ring = paint::Path::smoothEllipse(at, rx + pen / 2, ry + pen / 2);
        outline.add(ring.hole(paint::Path::smoothEllipse(at, rx - pen / 2, ry - pen / 2)));
    }
    return outline;
}

// Pen lines run along the middle of each stroke, so they keep half the pen's width (`k`)
// inside the glyph's box: from `top` to `bottom`, and from k to the width less k.
Lettering::Glyph Lettering::design(char character) const {
    // Weight 0.2 gives k = 10, so lines run from 10 down to 90.
    const float k = weight_ * kCap / 2, top = k, bottom = kCap - k;
    Glyph g;
    // Stores the width that glyph() centres by and returns it for placing the strokes.
    const auto box = [&g](float width) { return g.width = width; };
    switch (character) {
        case 'T': {
            const float w = box(74);
            g.strokes = {Polyline({k, top}).to({w - k, top}), Polyline({w / 2, top}).to({w / 2, bottom})};
            break;
        }
        case 'E': {
            const float w = box(62);
            g.strokes = {Polyline({w - k, top}).to({k, top}).to({k, bottom}).to({w - k, bottom}),
                         Polyline({k, 50}).to({w - k - 5, 50})};
            break;
        }
        case 'S': {
            // Two bowls, the upper turning left and the lower right, joined by a gently
            // sloping spine.
            const float w = box(70), rx = w / 2 - k, ry = (bottom - top) / 4, spine = 0.45f;
            // The upper arc stops 0.45 radians short of its lowest point and the lower starts 0.45
            // past its highest; the straight run that arcTo() adds between them is the spine.
            g.strokes = {Polyline::arc({w / 2, top + ry}, rx, ry, -0.5f, -1.5f * kPi + spine)
                             .arcTo({w / 2, bottom - ry}, rx, ry, -0.5f * kPi + spine, kPi - 0.5f)};
            break;
        }
        case 'A': {
            const float w = box(80), barY = 66;
            // Where the leg's centre line crosses barY, by similar triangles: with k = 11.5 it is
            // 11.5 + 28.5 * 22.5 / 77, about 19.8, so the bar ends on both legs.
            const float barInset = k + (w / 2 - k) * (bottom - barY) / (bottom - top);
            g.strokes = {Polyline({k, bottom}).to({w / 2, top}).to({w - k, bottom}),
                         Polyline({barInset, barY}).to({w - barInset, barY})};
            break;
        }
        case 'L': {
            const float w = box(58);
            g.strokes = {Polyline({k, top}).to({k, bottom}).to({w - k, bottom})};
            break;
        }
        case 'Y': {
            const float w = box(76), fork = 54;
            g.strokes = {Polyline({k, top}).to({w / 2, fork}).to({w - k, top}),
                         Polyline({w / 2, fork}).to({w / 2, bottom})};
            break;
        }
        case '1': {
            const float w = box(50), stem = w / 2 + 5;
            g.strokes = {Polyline({stem - 20, top + 13}).to({stem, top}).to({stem, bottom})};
            break;
        }
        case '2': {
            const float w = box(64), r = w / 2 - k;
            g.strokes = {
                Polyline::arc({w / 2, top + r}, r, kPi + 0.15f, 2 * kPi + 0.6f).to({k, bottom}).to({w - k, bottom})};
            break;
        }
        case '3': {
            const float w = box(62), middle = 47;
            const float upper = (middle - top) / 2, lower = (bottom - middle) / 2;
            const Point nub{w / 2 - 5, middle};
            // Both bowls touch y = `middle` at the centre, one at its lowest point and the other
            // at its highest, and run to the shared nub.
            g.strokes = {Polyline::arc({w / 2, top + upper}, w / 2 - k - 2, upper, kPi + 0.4f, 2.5f * kPi).to(nub),
                         Polyline(nub).arcTo({w / 2, middle + lower}, w / 2 - k, lower, -0.5f * kPi, kPi - 0.4f)};
            break;
        }
        case '4': {
            const float w = box(68), stem = w - k - 12, barY = 66;
            g.strokes = {Polyline({stem, top}).to({k, barY}).to({w - k, barY}),
                         Polyline({stem, top}).to({stem, bottom})};
            break;
        }
        case '5': {
            const float w = box(62), ry = 23;
            // The bowl starts at its upper left, so arcTo() first adds a short straight run from
            // the foot of the upright.
            g.strokes = {Polyline({w - k, top})
                             .to({k + 2, top})
                             .to({k, 46})
                             .arcTo({w / 2, bottom - ry}, w / 2 - k, ry, -2.3f, kPi - 0.5f)};
            break;
        }
        case '6': {
            const float w = box(64), ry = 24, rx = w / 2 - k;
            const Point bowl{w / 2, bottom - ry};
            g.loops = {{bowl, rx, ry}};
            // The tail ends on the loop's leftmost point, as w / 2 - rx = k. The second control
            // point has the same x, so the curve arrives vertically and flows into the oval.
            g.strokes = {Polyline({w - k - 6, top + 2}).curveTo({w * 0.3f, top - 2}, {k, 30}, {k, bowl.y})};
            break;
        }
        case '7': {
            const float w = box(62);
            g.strokes = {Polyline({k, top}).to({w - k, top}).to({w * 0.36f, bottom})};
            break;
        }
        case '8': {
            const float w = box(64), waist = 46;
            const float upper = (waist - top) / 2, lower = (bottom - waist) / 2;
            g.loops = {{{w / 2, top + upper}, w / 2 - k - 4, upper}, {{w / 2, waist + lower}, w / 2 - k, lower}};
            break;
        }
        // Width stays 0 and both lists stay empty, so glyph() adds nothing to its outline.
        default: break;
    }
    return g;
}

}  // namespace tessaly::uiart
