/*
 * Paints animal pictures, one function to a picture, on a canvas treated as 1024 units square with
 * y growing downwards. Each scene is built from back to front, because a later fill covers an
 * earlier one: backdrop and scenery first, then the animal from its hidden parts to its face. The
 * pictures share no state beyond the canvas they are given. Scattered details draw their numbers
 * from a Dice made with a fixed number inside the function, so adding, removing or moving a draw
 * changes the details that follow it in that picture.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A round eye: white, coloured iris, pupil and two glints.
void paintEye(Canvas& canvas, Point centre, float radius, Color iris) {
    // The sizes are fractions of the radius, so the eye scales as a whole: at radius 66 the iris
    // is about 51 and the pupil about 28. Each circle covers the middle of the one before, so the
    // order has to stay.
    canvas.fill(Path::circle(centre, radius), rgb(0xFFFFFF));
    canvas.fill(Path::circle(centre, radius * 0.78f),
                RadialGradient(centre, radius * 0.78f, Ramp{lighter(iris, 0.3f), iris, darker(iris, 0.3f)}));
    canvas.fill(Path::circle(centre, radius * 0.42f), rgb(0x141018));
    // The large glint sits 0.41 of the radius from the centre, right on the rim of the pupil at
    // 0.42, and the small faint one lies opposite. Neither offset depends on the side of the face,
    // so a pair of eyes looks lit from one direction.
    canvas.fill(Path::circle(centre + Point{-radius * 0.28f, -radius * 0.3f}, radius * 0.18f), rgb(0xFFFFFF));
    canvas.fill(Path::circle(centre + Point{radius * 0.25f, radius * 0.25f}, radius * 0.08f), rgb(0xFFFFFF, 0.8f));
}

// A tropical leaf with a midrib, from `base` to `tip`.
void paintJungleLeaf(Canvas& canvas, Point base, Point tip, float width, Color color) {
    // The gradient runs along the leaf itself, dark at the base and light at the tip, so it stays
    // right for a leaf pointing in any direction.
    canvas.fill(leaf(base, tip, width, 0.05f),
                LinearGradient(base, tip, Ramp{darker(color, 0.2f), color, lighter(color, 0.2f)}));
    // The midrib stops at 95 % of the length and narrows from 8 % of the leaf's width to 1, so
    // that it fades out before the tip instead of poking through it.
    canvas.fill(Path::ribbon({base, lerp(base, tip, 0.95f)}, width * 0.08f, 1), darker(color, 0.3f));
}

}  // namespace

// A big bright butterfly over a flowery meadow, lit from the left.
void paintButterfly(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x8AD0F8)}, {0.6f, rgb(0xE8F8E0)}}, {130, 150}, 420, rgb(0xFFFBE0, 0.9f));
    paintCloud(canvas, {820, 150}, 240, rgb(0xFFFFFF), rgb(0xDCEEF6));
    canvas.fill(rollingHill(720, {{30, 900, 0.4f}, {10, 300, 1.4f}}, 1024),
                LinearGradient({0, 680}, {1024, 1024}, Ramp{rgb(0x9AD86A), rgb(0x4EA84A)}));
    Dice dice(151);
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate their values from left to right, so x is drawn before y with every
        // compiler.
        const Point at{dice.between(0, 1024), dice.between(760, 1010)};
        // Flowers lower in the picture seem nearer and are larger: y = 760 gives 10 + 20 * 0.09 =
        // 11.8, and y = 1010 gives 10 + 270 * 0.09 = 34.3.
        const float size = 10 + (at.y - 740) * 0.09f;
        canvas.fill(Path::segment(at, at + Point{0, 60}, 4), rgb(0x3E8A3A));
        static constexpr std::uint32_t kFlowers[] = {0xFFFFFF, 0xFFD23A, 0xF27AB8, 0xE8463A, 0xB86AE0};
        // Five petals stand 72 degrees apart, 0.6 of the size from the middle and 0.5 in radius,
        // so neighbours overlap. They leave a gap of 0.1 at the centre, which the orange disc of
        // 0.35 covers.
        for (int k = 0; k < 5; ++k)
            canvas.fill(Path::circle(polar(at, size * 0.6f, k * 2 * kPi / 5), size * 0.5f), rgb(kFlowers[i % 5]));
        canvas.fill(Path::circle(at, size * 0.35f), rgb(0xF2A03A));
    }
    paintLittleButterfly(canvas, {80, 90}, 45, -0.4f, rgb(0xFFE04A), rgb(0xF2A03A));
    paintLittleButterfly(canvas, {900, 640}, 40, 0.5f, rgb(0x8AD8F8), rgb(0x5A9AE8));
    paintRoundTree(canvas, {60, 760}, 300, rgb(0x5AAA4E), rgb(0x2E7A3A), rgb(0x6A4A2E));
    // A tall flower at the right edge. The stem starts at y = 1030, below the picture, and its top
    // at 560 is hidden by the disc, which reaches from 508 to 572; no cut end shows.
    canvas.fill(Path::segment({960, 1030}, {950, 560}, 14), rgb(0x3E8A3A));
    canvas.fill(leaf({955, 760}, {870, 700}, 26, 0.1f), rgb(0x4E9A44));
    for (int k = 0; k < 16; ++k) canvas.fill(leaf({950, 540}, polar({950, 540}, 80, k * kPi / 8), 16), rgb(0xFFC81E));
    canvas.fill(Path::circle({950, 540}, 32), rgb(0x6A3A1E));
    // Wings drawn for the right side and mirrored for the left.
    const Point body{512, 440};
    // Wing points are relative to the body, with x growing outwards, so a change to the outline
    // reaches both wings through the transform below.
    Path upper;
    upper.moveTo({4, -20}).cubicTo({60, -230}, {340, -300}, {400, -170}).cubicTo({440, -70}, {280, 10}, {8, 10});
    Path lower;
    lower.moveTo({6, 10}).cubicTo({200, 10}, {350, 120}, {280, 270}).cubicTo({210, 360}, {60, 230}, {2, 50});
    for (float side : {-1.0f, 1.0f}) {
        // The mirroring is applied before the move to the body. The wing tip {400, -170} becomes
        // {912, 270} on the right and {112, 270} on the left; in the other order the mirroring
        // would act about x = 0 of the picture.
        const Affine map = Affine::translate(body).after(Affine::scale(side, 1));
        // The light comes from the left, so only the left wing's colours are lifted.
        const float light = side < 0 ? 0.12f : 0.0f;
        canvas.fill(upper.transformed(map), rgb(0x1E1424));
        canvas.fill(lower.transformed(map), rgb(0x1E1424));
        // The coloured part is the same outline, shrunk and shifted outwards, which leaves the
        // dark shape showing as a border. The tip {400, -170} becomes about {374, -147}, roughly
        // 26 units inside. Because this happens before the mirroring, the border is alike on both
        // sides.
        const Affine inset = map.after(Affine::translate({30, -4})).after(Affine::scale(0.86f, 0.84f));
        canvas.fill(upper.transformed(inset),
                    RadialGradient(body, 420,
                                   Ramp{lighter(rgb(0xFFB03A), light), lighter(rgb(0xF2463A), light),
                                        lighter(rgb(0xC8307A), light)}));
        const Affine lowerInset = map.after(Affine::translate({24, 22})).after(Affine::scale(0.84f, 0.84f));
        canvas.fill(lower.transformed(lowerInset),
                    RadialGradient(body, 340,
                                   Ramp{lighter(rgb(0x3AD8F0), light), lighter(rgb(0x3A7AE8), light),
                                        lighter(rgb(0x7A3AD0), light)}));
        const Path upperWing = upper.transformed(map), lowerWing = lower.transformed(map);
        for (int v = 0; v < 5; ++v) {
            // The five veins fan out from -1.3 to -0.02 radians, from steeply upwards to almost
            // level. They are clipped to the wing, so their length needs no fitting to its edge.
            const float angle = -1.3f + static_cast<float>(v) * 0.32f;
            canvas.fillInside(upperWing,
                              Path::ribbon({map.apply({10, 0}), map.apply(polar({10, 0}, 420, angle))}, 7, 3),
                              rgb(0x1E1424, 0.8f));
        }
        for (int v = 0; v < 3; ++v)
            canvas.fillInside(
                lowerWing,
                Path::ribbon(
                    {map.apply({10, 20}), map.apply(polar({10, 20}, 330, 0.5f + static_cast<float>(v) * 0.35f))}, 6, 3),
                rgb(0x1E1424, 0.8f));
        // White dots just inside the outer edge of the forewing.
        const std::vector<Point>& edge = upper.contours().front().points;
        // Walks the outline from one fifth to three fifths of its points in steps of a fourteenth,
        // which gives about six dots. The curve must have at least 14 points, because with fewer
        // the step would be zero.
        for (std::size_t i = edge.size() / 5; i < edge.size() * 3 / 5; i += edge.size() / 14) {
            // Each dot moves 8 % of the way towards a point in the middle of the wing. The work is
            // done on the unmirrored outline and mapped only when drawn, so the dots match on both
            // wings.
            const Point inward = lerp(edge[i], Point{190, -120}, 0.08f);
            canvas.fill(Path::circle(map.apply(inward), 8), rgb(0xFFFFFF));
        }
        canvas.fill(Path::circle(map.apply({200, -150}), 34), rgb(0xFFE45A, 0.9f));
        canvas.fill(Path::circle(map.apply({190, 170}), 28), rgb(0xFFFFFF, 0.85f));
    }
    // The body comes after both wings because it hides their roots, which begin 2 to 8 units from
    // the middle; it is 22 wide to either side.
    canvas.fill(Path::ellipse(body + Point{0, 40}, 22, 150),
                LinearGradient(body + Point{-22, 0}, body + Point{22, 0}, Ramp{rgb(0x5A4A5A), rgb(0x1E1424)}));
    canvas.fill(Path::circle(body + Point{0, -120}, 32), rgb(0x2A1E2E));
    for (float side : {-1.0f, 1.0f}) {
        canvas.fill(Path::stroke(curvePoints(body + Point{side * 10, -145}, body + Point{side * 40, -260},
                                             body + Point{side * 110, -290}, 16),
                                 5),
                    rgb(0x1E1424));
        // The knob is centred just past the end of the feeler, at 112 against 110, so it caps the
        // stroke.
        canvas.fill(Path::circle(body + Point{side * 112, -292}, 11), rgb(0x1E1424));
    }
}

// A wide-eyed owl on a branch under the moon, the night forest behind.
void paintOwl(Canvas& canvas) {
    // The point {220, 200} given to the sky is also the centre of the moon painted further down;
    // the two have to move together.
    paintSky(canvas, Ramp{{0.0f, rgb(0x10163E)}, {0.6f, rgb(0x2E3A7A)}, {1.0f, rgb(0x4A5A9A)}}, {220, 200}, 460,
             rgb(0xBFD8FF, 0.35f));
    Dice dice(157);
    paintStars(canvas, dice, 100, 0, 700, rgb(0xFFFFFF, 0.9f));
    // Each pair holds the middle of a cloud bar and its width, so half the width is taken off to
    // get the left edge: 620 - 150 = 470 for the first.
    for (const auto& [at, width] :
         {std::pair{Point{620, 120}, 300.0f}, std::pair{Point{880, 260}, 240.0f}, std::pair{Point{300, 360}, 260.0f}})
        canvas.fill(Path::roundedRect(at.x - width / 2, at.y, width, 20, 10), rgb(0x5A6AAA, 0.5f));
    const Point bat{860, 130};
    Path wings;
    wings.moveTo(bat)
        .quadTo(bat + Point{-30, -30}, bat + Point{-70, -10})
        .lineTo(bat + Point{-55, 0})
        .lineTo(bat + Point{-45, 10})
        .lineTo(bat + Point{-30, 5})
        .lineTo(bat + Point{-15, 15});
    // The right wing repeats the left wing's points with x negated and in reverse order, so the
    // outline runs round once and ends where it began. A change to one half needs the same change
    // in the other.
    wings.lineTo(bat + Point{15, 15})
        .lineTo(bat + Point{30, 5})
        .lineTo(bat + Point{45, 10})
        .lineTo(bat + Point{55, 0})
        .lineTo(bat + Point{70, -10})
        .quadTo(bat + Point{30, -30}, bat);
    canvas.fill(wings, rgb(0x0A0E24));
    canvas.fill(Path::circle(bat + Point{0, 2}, 10), rgb(0x0A0E24));
    paintCrateredWorld(canvas, {220, 200}, 110, rgb(0xFFF4D8), rgb(0xE8DCC0), dice);
    // Nine pines stand 130 apart, from 0 to 1040, and each is shifted by up to 20. Their feet at y
    // = 1040 lie below the picture, so the trunks run out of it.
    for (int i = 0; i < 9; ++i)
        paintPine(canvas, {i * 130.0f + dice.between(-20, 20), 1040}, dice.between(300, 460), rgb(0x1A2250),
                  rgb(0x141A40));
    // Fireflies glowing among the trees.
    for (int i = 0; i < 18; ++i) {
        const Point at{dice.between(0, 1024), dice.between(620, 1010)};
        paintGlow(canvas, at, 26, rgb(0xE8FF8A, 0.7f));
        canvas.fill(Path::circle(at, 4), rgb(0xF8FFC8));
    }
    // The branch, with leaves.
    canvas.fill(Path::ribbon(curvePoints({-20, 830}, {500, 780}, {1044, 860}, 40), 60, 36),
                LinearGradient({0, 780}, {0, 880}, Ramp{rgb(0x8A5A3A), rgb(0x4A2E1E)}));
    // The leaves hang from points 130 apart, and the sine moves each up or down by at most 15 so
    // that they don't stand in a line. Even ones lean left and odd ones right.
    for (int i = 0; i < 8; ++i) {
        const Point at{60 + i * 130.0f, 820 + 15 * std::sin(i * 1.1f)};
        canvas.fill(leaf(at, at + Point{i % 2 == 0 ? -60.0f : 70.0f, 70}, 22), rgb(i % 2 == 0 ? 0x3E8A4A : 0x2E7A3E));
    }
    // The owl.
    const Point owl{512, 560};
    canvas.fill(Path::ellipse(owl, 230, 270),
                RadialGradient(owl + Point{-80, -120}, 420, Ramp{rgb(0xC8905A), rgb(0x9A6A3E), rgb(0x6A4426)}));
    for (float side : {-1.0f, 1.0f}) {
        // Pairs are drawn by running side through -1 and 1 and multiplying the x offsets by it.
        // The bend is multiplied too; otherwise both wings would curve the same way.
        canvas.fill(leaf(owl + Point{side * 200, -80}, owl + Point{side * 180, 240}, 70, side * 0.15f), rgb(0x7A5030));
        canvas.fill(
            Path::polygon({owl + Point{side * 90, -230}, owl + Point{side * 190, -340}, owl + Point{side * 180, -170}}),
            rgb(0x8A5A34));
    }
    canvas.fill(Path::ellipse(owl + Point{0, 110}, 150, 150), rgb(0xF2DCB8));
    for (int row = 0; row < 5; ++row)
        for (int k = -3; k <= 3; ++k) {
            // Rows lie 42 apart and feathers 38 apart; odd rows are shifted by 19, half a feather,
            // so that they overlap like roof tiles.
            const Point at = owl + Point{k * 38.0f + (row % 2) * 19.0f, 20 + row * 42.0f};
            // The breast has a radius of 150 and a feather's arc one of 16. Dropping centres
            // further out than 130 keeps each arc within 146, inside the pale patch.
            if (length(at - (owl + Point{0, 110})) > 130) continue;
            canvas.fill(Path::ringSector(at, 10, 16, 0.2f, kPi - 0.2f), rgb(0xB8905A));
        }
    // Each disc reaches 12 units past the middle, so the right one, painted second, lies over the
    // edge of the left one. The left eye starts 88 - 66 = 22 from the middle and is not touched;
    // larger discs or closer eyes would cut into it.
    for (float side : {-1.0f, 1.0f}) {
        canvas.fill(Path::circle(owl + Point{side * 88, -90}, 100), rgb(0xF8E8CC));
        canvas.fill(Path::ring(owl + Point{side * 88, -90}, 92, 102), rgb(0xB8864E));
        paintEye(canvas, owl + Point{side * 88, -90}, 66, rgb(0xFFB01E));
    }
    canvas.fill(Path::polygon({owl + Point{-24, -30}, owl + Point{24, -30}, owl + Point{0, 30}}), rgb(0xF2A03A));
    // Three toes 22 apart on each foot, 80 either side of the middle. Their centres at 560 + 268 =
    // 828 are level with the branch, and they come after it so that they grip it from the front.
    for (int k = -1; k <= 1; ++k) {
        canvas.fill(Path::ellipse(owl + Point{-80 + k * 22.0f, 268}, 10, 26), rgb(0xF2A03A));
        canvas.fill(Path::ellipse(owl + Point{80 + k * 22.0f, 268}, 10, 26), rgb(0xF2A03A));
    }
}

// A fox's face peering out of an autumn birch wood.
void paintFox(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0xFFE0A0), rgb(0xF2A05A), rgb(0xC8603A)}));
    Dice dice(163);
    for (int i = 0; i < 7; ++i) {
        // The trunks stand 160 apart with up to 30 of shift. Position and width are separate
        // declarators, so the position is drawn first.
        const float x = 40 + i * 160.0f + dice.between(-30, 30), w = dice.between(34, 60);
        canvas.fill(Path::rect(x, -4, w, 1032), rgb(0xF8F2EA));
        // A bark mark starts at most 0.4 of the width in and is 0.5 wide, so it ends by 0.9 of the
        // width. On a trunk 60 wide that is 24 + 30 = 54: no mark sticks out.
        for (int k = 0; k < 8; ++k)
            canvas.fill(Path::roundedRect(x + dice.between(0, w * 0.4f), dice.between(0, 1000), w * 0.5f, 8, 4),
                        rgb(0x3A2A2A, 0.8f));
    }
    for (int i = 0; i < 40; ++i) {
        const Point at{dice.between(0, 1024), dice.between(0, 1024)};
        canvas.fill(leaf(at, polar(at, dice.between(24, 40), dice.between(0, 2 * kPi)), 10), i % 3 == 0 ? rgb(0xFFD23A)
                                                                                             : i % 3 == 1
                                                                                                 ? rgb(0xE8603A)
                                                                                                 : rgb(0xB83A2A));
    }
    // The ground comes after the falling leaves and trunks and covers their lower ends.
    canvas.fill(rollingHill(900, {{30, 700, 0.4f}}, 1024), rgb(0xA8482A));
    const Point face{512, 560};
    const Color fur = rgb(0xF27A2A), deep = rgb(0xC8501E), cream = rgb(0xFFF6EC);
    // Ears.
    for (float side : {-1.0f, 1.0f}) {
        // The ears are painted before the head, whose outline then hides their lower edges.
        canvas.fill(Path::polygon(
                        {face + Point{side * 90, -150}, face + Point{side * 280, -420}, face + Point{side * 300, -60}}),
                    deep);
        canvas.fill(Path::polygon({face + Point{side * 140, -160}, face + Point{side * 265, -340},
                                   face + Point{side * 270, -110}}),
                    rgb(0x3A2220));
    }
    // Head: broad at the cheeks, narrowing to the muzzle.
    Path head;
    // One outline starting at the brow: down the right side to the chin at {0, 300}, then up the
    // left side through the same points with x negated. The head is widest, 360 to either side, at
    // 40 below the centre.
    head.moveTo(face + Point{0, -230}).cubicTo(face + Point{200, -230}, face + Point{330, -120}, face + Point{360, 40});
    head.cubicTo(face + Point{250, 120}, face + Point{120, 250}, face + Point{0, 300});
    head.cubicTo(face + Point{-120, 250}, face + Point{-250, 120}, face + Point{-360, 40});
    head.cubicTo(face + Point{-330, -120}, face + Point{-200, -230}, face + Point{0, -230});
    canvas.fill(head, RadialGradient(face + Point{-120, -140}, 520, Ramp{lighter(fur, 0.2f), fur, deep}));
    for (float side : {-1.0f, 1.0f}) {
        Path cheek;
        cheek.moveTo(face + Point{side * 360, 40})
            .cubicTo(face + Point{side * 250, 20}, face + Point{side * 120, 40}, face + Point{side * 40, 120});
        // The lower edge of the cheek is the head's own curve run backwards, with the same control
        // points {250, 120} and {120, 250}. The cream therefore meets the outline exactly; if the
        // head changes, this has to change with it.
        cheek.lineTo(face + Point{0, 300})
            .cubicTo(face + Point{side * 120, 250}, face + Point{side * 250, 120}, face + Point{side * 360, 40});
        canvas.fill(cheek, cream);
        canvas.fill(leaf(face + Point{side * 60, -70}, face + Point{side * 200, -110}, 38, side * 0.2f), rgb(0x2A1A14));
        canvas.fill(Path::circle(face + Point{side * 130, -92}, 20), rgb(0x8A5A1A));
        canvas.fill(Path::circle(face + Point{side * 126, -98}, 6), rgb(0xFFFFFF));
    }
    canvas.fill(Path::ellipse(face + Point{0, 230}, 46, 32), rgb(0x1E1414));
    canvas.fill(Path::ellipse(face + Point{-12, 220}, 14, 8), rgb(0xFFFFFF, 0.6f));
    // The line starts at 260, just inside the nose, which ends at 262, and stops 10 short of the
    // chin at 300.
    canvas.fill(Path::ribbon({face + Point{0, 260}, face + Point{0, 290}}, 5, 5), rgb(0x1E1414));
}

// A ginger cat sitting on a cushion in a cosy room, balls of wool at its feet.
void paintCat(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 0}, Ramp{rgb(0xB8E0D8), rgb(0xD8ECD0), rgb(0xF2E8C8)}));
    // Stripes 26 wide repeat every 64, sixteen in all, and stop at y = 700, where the floor
    // begins.
    for (float x = 0; x < 1024; x += 64) canvas.fill(Path::rect(x, 0, 26, 700), rgb(0xFFFFFF, 0.18f));
    canvas.fill(Path::rect(0, 700, 1024, 324), LinearGradient({0, 700}, {0, 1024}, Ramp{rgb(0xC8905A), rgb(0x9A6A3E)}));
    for (float y = 730; y < 1024; y += 50) canvas.fill(Path::rect(0, y, 1024, 3), rgb(0x7A4A2A, 0.4f));
    // Pictures on the wall and a lamp.
    canvas.fill(Path::rect(90, 120, 200, 160), rgb(0xE8B84A));
    // The picture is inset by 14 on each side of its frame: 90 + 14 = 104 and 200 - 28 = 172. The
    // hills below use the same limits, from x = 104 to 276 and down to 266, so they stay inside
    // the frame.
    canvas.fill(Path::rect(104, 134, 172, 132), LinearGradient({0, 134}, {0, 266}, Ramp{rgb(0x8AD0F0), rgb(0xD8F0F8)}));
    canvas.fill(Path::polygon({{104, 266}, {160, 190}, {210, 240}, {240, 200}, {276, 266}}), rgb(0x5AA85A));
    canvas.fill(Path::circle({800, 170}, 70), rgb(0xF27A9A));
    canvas.fill(Path::circle({800, 170}, 56), rgb(0xFFF2E0));
    // Six petals a sixth of a turn apart reach 22 + 14 = 36 from the centre, well inside the pale
    // disc of 56.
    for (int k = 0; k < 6; ++k) canvas.fill(Path::circle(polar({800, 170}, 22, k * kPi / 3), 14), rgb(0xF2A0B8));
    canvas.fill(Path::circle({800, 170}, 12), rgb(0xFFD23A));
    canvas.fill(Path::polygon({{860, 420}, {980, 420}, {950, 330}, {890, 330}}), rgb(0xFFE08A));
    // The post starts at 420, the lower edge of the shade, and ends at 700 on the floor line. The
    // glow comes last and lies over shade and post alike.
    canvas.fill(Path::rect(913, 420, 14, 280), rgb(0x6A4A3A));
    canvas.fill(Path::ellipse({920, 700}, 60, 16), rgb(0x6A4A3A));
    paintGlow(canvas, {920, 440}, 180, rgb(0xFFF2B0, 0.4f));
    // Cushion.
    canvas.fill(Path::ellipse({500, 880}, 330, 90), rgb(0x3A2A5A, 0.25f));
    canvas.fill(Path::roundedRect(180, 760, 640, 140, 70),
                LinearGradient({0, 760}, {0, 900}, Ramp{rgb(0xB86AD0), rgb(0x7A3A9A)}));
    for (float x = 260; x < 780; x += 90) canvas.fill(Path::circle({x, 830}, 8), rgb(0xFFD23A));
    // The cat.
    const Color ginger = rgb(0xF29A3A), stripe = rgb(0xC8641E), cream = rgb(0xFFF0DA);
    const Point cat{500, 560};
    std::vector<Point> tail;
    for (int k = 0; k <= 20; ++k) {
        // The tail moves evenly to the right while the squared term lifts it ever faster: from
        // {150, 220} at t = 0 to about {320, -34} at t = 1. The small sine adds a bend. It is
        // drawn before the body, which hides its root.
        const float t = k / 20.0f;
        tail.push_back(cat + Point{150 + 170 * t, 220 - 260 * t * t + 40 * std::sin(t * 3)});
    }
    canvas.fill(Path::ribbon(tail, 56, 40), ginger);
    // A radius of 20 matches the ribbon's final width of 40, so the tip ends in a round cap.
    canvas.fill(Path::circle(tail.back(), 20), stripe);
    Path body;
    body.moveTo(cat + Point{-120, -60}).cubicTo(cat + Point{-230, 60}, cat + Point{-240, 240}, cat + Point{-170, 250});
    body.lineTo(cat + Point{170, 250}).cubicTo(cat + Point{240, 240}, cat + Point{230, 60}, cat + Point{120, -60});
    canvas.fill(body, RadialGradient(cat + Point{-60, 40}, 320, Ramp{lighter(ginger, 0.15f), ginger, stripe}));
    canvas.fill(Path::ellipse(cat + Point{0, 120}, 90, 130), cream);
    for (float side : {-1.0f, 1.0f}) {
        canvas.fill(Path::ellipse(cat + Point{side * 70, 240}, 55, 30), cream);
        // Three stripes on each flank, 55 apart, taper from 16 at the side to 6 towards the chest.
        for (int k = 0; k < 3; ++k)
            canvas.fill(Path::ribbon(curvePoints(cat + Point{side * 220, 40.0f + k * 55},
                                                 cat + Point{side * 170, 60.0f + k * 55},
                                                 cat + Point{side * 130, 30.0f + k * 55}, 10),
                                     16, 6),
                        stripe);
    }
    // Head.
    const Point head = cat + Point{0, -170};
    for (float side : {-1.0f, 1.0f}) {
        canvas.fill(Path::polygon(
                        {head + Point{side * 60, -110}, head + Point{side * 175, -200}, head + Point{side * 170, -40}}),
                    ginger);
        canvas.fill(Path::polygon(
                        {head + Point{side * 90, -100}, head + Point{side * 160, -165}, head + Point{side * 155, -70}}),
                    rgb(0xF8B8C0));
    }
    canvas.fill(Path::ellipse(head, 190, 150),
                RadialGradient(head + Point{-60, -60}, 260, Ramp{lighter(ginger, 0.2f), ginger, darker(ginger, 0.1f)}));
    // The outer two lines lean inwards, from 36 off the middle at the crown to 28 lower down, and
    // the middle one is straight.
    for (int k = -1; k <= 1; ++k)
        canvas.fill(Path::ribbon({head + Point{k * 36.0f, -148}, head + Point{k * 28.0f, -90}}, 16, 4), stripe);
    canvas.fill(Path::ellipse(head + Point{0, 60}, 80, 55), cream);
    for (float side : {-1.0f, 1.0f}) {
        // Only the eye's centre is mirrored. The glint is up and to the left in both eyes, which
        // keeps a single light source.
        const Point eye = head + Point{side * 72, -10};
        canvas.fill(Path::ellipse(eye, 36, 40), rgb(0x7AD05A));
        canvas.fill(Path::ellipse(eye, 10, 32), rgb(0x141014));
        canvas.fill(Path::circle(eye + Point{-10, -14}, 8), rgb(0xFFFFFF));
        // The whiskers start 16 apart and end 34 apart, so they fan out. Their ends at 220 lie
        // beyond the head, which is 190 wide to either side.
        for (int k = -1; k <= 1; ++k)
            canvas.fill(
                Path::ribbon({head + Point{side * 70, 60.0f + k * 16}, head + Point{side * 220, 40.0f + k * 34}}, 3,
                             1.5f),
                rgb(0xFFFFFF, 0.9f));
    }
    canvas.fill(Path::polygon({head + Point{-18, 40}, head + Point{18, 40}, head + Point{0, 60}}), rgb(0xE8708A));
    // The two arcs are mirror images: an angle a on the left becomes kPi - a on the right, so the
    // limits 0.2 and kPi - 0.5 turn into 0.5 and kPi - 0.2. Together they form the mouth under the
    // nose.
    canvas.fill(Path::ringSector(head + Point{-16, 62}, 12, 17, 0.2f, kPi - 0.5f), rgb(0x6A3A2A));
    canvas.fill(Path::ringSector(head + Point{16, 62}, 12, 17, 0.5f, kPi - 0.2f), rgb(0x6A3A2A));
    // Balls of wool.
    for (const auto& [at, color] :
         {std::pair{Point{180, 950}, rgb(0x3A8AE8)}, std::pair{Point{860, 940}, rgb(0xE8463A)}}) {
        canvas.fill(Path::circle(at, 70),
                    RadialGradient(at + Point{-20, -25}, 90, Ramp{lighter(color, 0.3f), color, darker(color, 0.2f)}));
        // Strands of wool are four rings whose centres wander from the upper right to the left.
        // They are larger than the part of the ball they cover and are clipped to it.
        for (int k = 0; k < 4; ++k)
            canvas.fillInside(Path::circle(at, 70), Path::ring(at + Point{30.0f - k * 20, -40.0f + k * 10}, 50, 56),
                              darker(color, 0.25f));
    }
    // The loose thread starts at x = 240, inside the blue ball, which reaches to 250, and has its
    // colour, so it seems to unroll from it.
    canvas.fill(Path::stroke(curvePoints({240, 960}, {400, 1010}, {560, 990}, 20), 6), rgb(0x3A8AE8));
}

// Emperor penguins and a chick on an ice floe among icebergs, under a pale polar sky.
void paintPenguins(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x7AB8E8)}, {0.5f, rgb(0xF8D8E0)}}, {800, 470}, 420, rgb(0xFFE8C8, 0.8f));
    paintSun(canvas, {800, 470}, 50, rgb(0xFFF4D8), rgb(0xFFE8C8, 0.5f));
    paintCloud(canvas, {220, 150}, 240, rgb(0xFFFFFF), rgb(0xE8D8E8));
    paintCloud(canvas, {640, 190}, 130, rgb(0xFFFFFF), rgb(0xE8D8E8));
    paintCloud(canvas, {900, 120}, 180, rgb(0xFFFFFF), rgb(0xE8D8E8));
    paintBirds(canvas, {520, 100}, 16, 2, rgb(0x5A6A8A));
    MountainRange(540, {{260, 190, 260}, {620, 240, 280}, {900, 150, 220}}, 4, 0.6f)
        .paint(canvas, 560, rgb(0xE8E0F4), rgb(0xC8C8E8), rgb(0xA8A8D0, 0.5f));
    // Icebergs with lit and shaded faces.
    struct Berg {
        // An outline runs from left to right and begins and ends on the waterline at y = 540. The
        // split is the x of one of its corners, from which the shaded face starts.
        std::vector<Point> outline;
        float split;
    };
    const Berg bergs[] = {{{{-20, 540}, {60, 380}, {140, 330}, {250, 400}, {320, 540}}, 140},
                          {{{380, 540}, {430, 450}, {520, 430}, {560, 470}, {600, 540}}, 520},
                          {{{820, 540}, {880, 300}, {960, 250}, {1040, 340}, {1040, 540}}, 960}};
    for (const Berg& berg : bergs) {
        canvas.fill(Path::polygon(berg.outline),
                    LinearGradient({0, 250}, {0, 540}, Ramp{rgb(0xFFFFFF), rgb(0xD8ECF8)}));
        std::vector<Point> shade;
        // Keeps the corners from the split onwards and then adds the point on the waterline below
        // it. The first berg gives {140, 330}, {250, 400}, {320, 540} and {140, 540}. With a split
        // between two corners the seam would slant instead of dropping straight down.
        for (const Point& p : berg.outline)
            if (p.x >= berg.split) shade.push_back(p);
        shade.push_back({berg.split, 540});
        canvas.fill(Path::polygon(shade), rgb(0x8AB8E0, 0.55f));
    }
    Dice dice(167);
    // The water starts at the bergs' foot line and is painted after the mountains, whose base at
    // 560 it covers.
    paintWater(canvas, 540, Ramp{rgb(0x3A7AB8), rgb(0x1E4A8A), rgb(0x142E68)}, rgb(0xFFFFFF, 0.4f), dice, 50);
    for (int i = 0; i < 6; ++i)
        canvas.fill(
            Path::ellipse({dice.between(0, 1024), dice.between(580, 700)}, dice.between(30, 70), dice.between(8, 14)),
            rgb(0xF2F8FF));
    // The floe.
    Path floe;
    // The floe runs 20 units past both sides and the bottom, so only its upper edge is visible.
    floe.moveTo({-20, 760})
        .lineTo({240, 720})
        .lineTo({600, 735})
        .lineTo({900, 710})
        .lineTo({1044, 740})
        .lineTo({1044, 1044})
        .lineTo({-20, 1044});
    canvas.fill(floe, LinearGradient({0, 710}, {0, 1024}, Ramp{rgb(0xFFFFFF), rgb(0xC8E0F4)}));
    // The bluish rim repeats the five points of the floe's upper edge and ends about 30 below it.
    // The points must be kept equal in both places, or the rim comes away from the edge.
    canvas.fill(Path::polygon({{-20, 760}, {240, 720}, {600, 735}, {900, 710}, {1044, 740}, {1044, 770}, {-20, 790}}),
                rgb(0x9AC8E8, 0.5f));
    // Cracks and a trail of footprints across the floe, a fish left by the water.
    for (const auto& crack :
         std::vector<std::vector<Point>>{{{40, 1030}, {120, 940}, {100, 880}, {180, 820}},
                                         {{700, 1030}, {760, 960}, {740, 900}, {820, 860}, {900, 870}},
                                         {{980, 1030}, {1000, 960}, {1044, 930}}})
        canvas.fill(Path::stroke(crack, 5), rgb(0x8AB8E0));
    for (int i = 0; i < 12; ++i) {
        // Each print is 40 further right and 22 higher than the last, and odd ones are 14 lower,
        // which makes left and right feet.
        const Point step{600 + i * 40.0f, 1000 - i * 22.0f + (i % 2) * 14.0f};
        canvas.fill(Path::ellipse(step, 10, 6, -0.5f), rgb(0xA8C8E8));
    }
    paintFish(canvas, {150, 990}, 90, 1, rgb(0x8AA8C8), rgb(0x6A88A8), rgb(0xC8D8E8));
    canvas.fill(Path::polygon({{560, 760}, {640, 720}, {700, 760}, {660, 790}}), rgb(0xE0F0FA));
    canvas.fill(Path::polygon({{640, 720}, {700, 760}, {660, 790}}), rgb(0xA8CCE8));
    // Every offset and size is a fraction of the height, measured up from the feet, so one drawing
    // serves birds of 400, 330 and 220. At 400 the head's centre is 352 up and its radius 56,
    // which puts the crown at 408.
    const auto penguin = [&](Point feet, float height, bool chick) {
        const float h = height;
        canvas.fill(Path::ellipse(feet + Point{0, 0}, 0.3f * h, 0.05f * h), rgb(0x6A8AB0, 0.35f));
        // The chick has proportions of its own, with a larger head for its height, and returns
        // before the adult is drawn.
        if (chick) {
            canvas.fill(Path::ellipse(feet + Point{0, -0.4f * h}, 0.28f * h, 0.4f * h), rgb(0xB8B8C8));
            canvas.fill(Path::circle(feet + Point{0, -0.85f * h}, 0.2f * h), rgb(0x2A2A3A));
            canvas.fill(Path::ellipse(feet + Point{0, -0.82f * h}, 0.15f * h, 0.12f * h), rgb(0xFFFFFF));
            for (float side : {-1.0f, 1.0f})
                canvas.fill(Path::circle(feet + Point{side * 0.07f * h, -0.86f * h}, 0.025f * h), rgb(0x141420));
            canvas.fill(Path::polygon({feet + Point{-0.03f * h, -0.79f * h}, feet + Point{0.03f * h, -0.79f * h},
                                       feet + Point{0, -0.74f * h}}),
                        rgb(0x3A3A4A));
            return;
        }
        canvas.fill(Path::ellipse(feet + Point{0, -0.42f * h}, 0.24f * h, 0.44f * h), rgb(0x1E2232));
        canvas.fill(
            Path::ellipse(feet + Point{0.02f * h, -0.38f * h}, 0.17f * h, 0.36f * h),
            LinearGradient(feet + Point{0, -0.7f * h}, feet, Ramp{rgb(0xFFF2C8), rgb(0xFFFFFF), rgb(0xE0E8F4)}));
        canvas.fill(Path::circle(feet + Point{0, -0.88f * h}, 0.14f * h), rgb(0x1E2232));
        canvas.fill(Path::ellipse(feet + Point{0.09f * h, -0.78f * h}, 0.06f * h, 0.09f * h, 0.4f), rgb(0xFFB02A));
        canvas.fill(Path::polygon({feet + Point{0.08f * h, -0.9f * h}, feet + Point{0.26f * h, -0.84f * h},
                                   feet + Point{0.08f * h, -0.82f * h}}),
                    rgb(0x2A2A3A));
        canvas.fill(Path::ribbon({feet + Point{0.2f * h, -0.855f * h}, feet + Point{0.1f * h, -0.855f * h}}, 0.025f * h,
                                 0.025f * h),
                    rgb(0xF2803A));
        canvas.fill(Path::circle(feet + Point{0.05f * h, -0.92f * h}, 0.02f * h), rgb(0xFFFFFF));
        for (float side : {-1.0f, 1.0f})
            canvas.fill(
                leaf(feet + Point{side * 0.2f * h, -0.6f * h}, feet + Point{side * 0.3f * h, -0.2f * h}, 0.06f * h),
                rgb(0x2A2E44));
        canvas.fill(Path::ellipse(feet + Point{-0.08f * h, 0}, 0.07f * h, 0.03f * h), rgb(0xF2A03A));
        canvas.fill(Path::ellipse(feet + Point{0.08f * h, 0}, 0.07f * h, 0.03f * h), rgb(0xF2A03A));
    };
    penguin({280, 900}, 400, false);
    penguin({560, 860}, 330, false);
    // The chick comes after the two adults beside it, since its feet at 930 are lower in the
    // picture and so nearer than theirs at 900 and 860.
    penguin({420, 930}, 170, true);
    penguin({850, 820}, 220, false);
    // The snow falls in front of everything, so it is painted last; varied sizes and opacity give
    // it depth.
    for (int i = 0; i < 60; ++i)
        canvas.fill(Path::circle({dice.between(0, 1024), dice.between(0, 1024)}, dice.between(1.5f, 4)),
                    rgb(0xFFFFFF, dice.between(0.5f, 0.9f)));
}

// A scarlet macaw on a jungle branch, big leaves all round.
void paintParrot(Canvas& canvas) {
    canvas.fillAll(RadialGradient({620, 300}, 900, Ramp{rgb(0xE8F8C8), rgb(0x7AC86A), rgb(0x1E5A3A)}));
    for (int i = 0; i < 6; ++i) {
        // The shafts of light lean to the left and widen from 60 at the top to 120 at the bottom.
        const float x = 300 + i * 140.0f;
        canvas.fill(Path::polygon({{x, -4}, {x + 60, -4}, {x - 200, 1030}, {x - 320, 1030}}), rgb(0xFFFFE0, 0.12f));
    }
    Dice dice(173);
    for (int i = 0; i < 18; ++i) {
        // Stems may start up to 100 outside the picture and point in any direction, so foliage
        // also reaches in from beyond the edges.
        const Point base{dice.between(-100, 1124), dice.between(-100, 1124)};
        const Point tip = polar(base, dice.between(200, 380), dice.between(0, 2 * kPi));
        paintJungleLeaf(canvas, base, tip, dice.between(50, 90),
                        hsv(dice.between(0.26f, 0.4f), 0.7f, dice.between(0.35f, 0.7f)));
    }
    // Red hibiscus on the left and a blue butterfly.
    for (const Point flower : {Point{110, 330}, Point{200, 560}, Point{90, 900}}) {
        // With y growing downwards, -kPi / 2 points the first petal straight up. Even petals take
        // the lighter red, so with five petals the last and the first are alike.
        for (int k = 0; k < 5; ++k)
            canvas.fill(Path::circle(polar(flower, 34, k * 2 * kPi / 5 - kPi / 2), 32),
                        rgb(k % 2 == 0 ? 0xF2304A : 0xE8243A));
        canvas.fill(Path::circle(flower, 16), rgb(0xA8142A));
        canvas.fill(Path::stroke({flower, flower + Point{40, -50}}, 4), rgb(0xFFD23A));
    }
    paintLittleButterfly(canvas, {300, 160}, 55, 0.3f, rgb(0x3A8AF8), rgb(0x2A5AC8));
    canvas.fill(Path::ribbon(curvePoints({-20, 760}, {520, 700}, {1044, 800}, 40), 50, 34),
                LinearGradient({0, 720}, {0, 800}, Ramp{rgb(0x8A6A4A), rgb(0x5A3E2A)}));
    canvas.fill(Path::stroke(curvePoints({900, 780}, {980, 600}, {1044, 540}, 10), 14), rgb(0x6A4A32));
    // Tail feathers hanging below the branch.
    const Point bird{520, 470};
    // The feathers come after the branch, so they hang in front of it, and before the body, which
    // reaches 270 below the bird's centre and hides their upper ends at 220.
    canvas.fill(leaf(bird + Point{20, 220}, bird + Point{120, 560}, 34, 0.05f), rgb(0x2A6AE0));
    canvas.fill(leaf(bird + Point{0, 220}, bird + Point{40, 560}, 34, -0.05f), rgb(0xE8302A));
    canvas.fill(leaf(bird + Point{-10, 220}, bird + Point{-40, 500}, 30, -0.05f), rgb(0x2A8AE8));
    // Body, wing bands and head.
    canvas.fill(Path::ellipse(bird + Point{0, 60}, 130, 210, 0.15f),
                RadialGradient(bird + Point{-50, -40}, 300, Ramp{rgb(0xFF5A3A), rgb(0xE8241E), rgb(0xA8141E)}));
    Path wing;
    wing.moveTo(bird + Point{60, -40})
        .cubicTo(bird + Point{200, 20}, bird + Point{200, 200}, bird + Point{120, 330})
        .cubicTo(bird + Point{60, 240}, bird + Point{20, 100}, bird + Point{60, -40});
    canvas.fill(wing, rgb(0xE8241E));
    // The bands are plain rectangles clipped to the wing. They must meet edge to edge: yellow from
    // -60 to 50, green to 100 and blue to 400. The wing itself reaches only from -40 to 330, so
    // the outer two overlap its ends.
    canvas.fillInside(wing, Path::rect(bird.x - 100, bird.y - 60, 400, 110), rgb(0xFFD23A));
    canvas.fillInside(wing, Path::rect(bird.x - 100, bird.y + 50, 400, 50), rgb(0x3AB86A));
    canvas.fillInside(wing, Path::rect(bird.x - 100, bird.y + 100, 400, 300), rgb(0x2A6AE0));
    canvas.fill(Path::circle(bird + Point{-30, -170}, 105),
                RadialGradient(bird + Point{-60, -210}, 160, Ramp{rgb(0xFF6A4A), rgb(0xE8241E)}));
    canvas.fill(Path::ellipse(bird + Point{-60, -170}, 56, 46), rgb(0xFFF6F0));
    for (int k = 0; k < 3; ++k)
        canvas.fill(
            Path::ribbon({bird + Point{-100.0f, -180.0f + k * 16}, bird + Point{-40.0f, -175.0f + k * 16}}, 3, 2),
            rgb(0xE8A0A0));
    paintEye(canvas, bird + Point{-50, -185}, 18, rgb(0xF2C83A));
    Path beak;
    beak.moveTo(bird + Point{-110, -200})
        .cubicTo(bird + Point{-200, -210}, bird + Point{-230, -120}, bird + Point{-180, -70})
        .cubicTo(bird + Point{-180, -120}, bird + Point{-150, -140}, bird + Point{-100, -140});
    canvas.fill(beak,
                LinearGradient(bird + Point{-200, -200}, bird + Point{-120, -100}, Ramp{rgb(0xF8F0E0), rgb(0xC8B8A8)}));
    canvas.fill(Path::polygon({bird + Point{-110, -140}, bird + Point{-160, -125}, bird + Point{-120, -100}}),
                rgb(0x2A2224));
    for (float x : {-40.0f, 30.0f})
        canvas.fill(Path::stroke({bird + Point{x, 250}, bird + Point{x - 10, 290}, bird + Point{x + 20, 300}}, 16),
                    rgb(0x5A5A6A));
}

// A ladybird climbing a dewy leaf, soft coloured lights glowing behind.
void paintLadybird(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0xF8E8A0), rgb(0x9AD88A), rgb(0x3A8A6A)}));
    Dice dice(179);
    for (int i = 0; i < 22; ++i) {
        // Position and then radius are drawn before the colours, which gives each light its own
        // faint shade. Half transparent fills let overlapping lights add up.
        const Point at{dice.between(0, 1024), dice.between(0, 1024)};
        const float r = dice.between(30, 90);
        canvas.fill(
            Path::circle(at, r),
            RadialGradient(at, r, Ramp{hsv(dice.between(0.05f, 0.25f), 0.4f, 1, 0.45f), hsv(0.15f, 0.3f, 1, 0.2f)}));
    }
    // Grass blades and a pink blossom at the left.
    for (int i = 0; i < 6; ++i) {
        // From left to right each blade is 40 taller than the last and leans 10 further, from 420
        // to 620 high.
        const Point root{-10 + i * 40.0f, 1030};
        canvas.fill(leaf(root, root + Point{40 + i * 10.0f, -420 - i * 40.0f}, 16, 0.08f),
                    rgb(i % 2 == 0 ? 0x6AB84A : 0x4E9A3E));
    }
    for (int k = 0; k < 5; ++k)
        canvas.fill(leaf({170, 170}, polar({170, 170}, 80, k * 2 * kPi / 5), 36),
                    rgb(k % 2 == 0 ? 0xF8A8C8 : 0xF28AB8));
    canvas.fill(Path::circle({170, 170}, 20), rgb(0xFFE45A));
    // The leaf, across the picture from lower left to upper right.
    const Point stalk{60, 1000}, tip{980, 120};
    canvas.fill(Path::ribbon({{-20, 1060}, stalk}, 26, 20), rgb(0x3A7A2E));
    canvas.fill(leaf(stalk, tip, 300, 0.03f),
                LinearGradient({200, 300}, {800, 900}, Ramp{rgb(0x9AE05A), rgb(0x5AB83A), rgb(0x2E8A2E)}));
    canvas.fill(Path::ribbon({stalk, lerp(stalk, tip, 0.97f)}, 14, 3), rgb(0xC8F08A));
    for (int i = 1; i < 8; ++i) {
        // Dividing by 8.5 rather than 8 keeps the last vein at 7 / 8.5 = 0.82 of the length, well
        // short of the tip.
        const float t = i / 8.5f;
        const Point on = lerp(stalk, tip, t);
        // The sine is zero at both ends and largest half way, so the veins follow the leaf's
        // shape: near the middle the reach is about 247, and towards stalk and tip it shrinks.
        const float reach = 260 * std::sin(t * kPi) * 0.95f;
        for (float side : {-1.0f, 1.0f}) {
            // The leaf rises at about 45 degrees, so equal steps in x and y point straight across
            // it. The added 8 % of its length slants each vein towards the tip.
            const Point out = on + Point{side * reach * 0.62f, side * reach * 0.62f} + (tip - stalk) * (0.08f);
            canvas.fill(Path::ribbon(curvePoints(on, lerp(on, out, 0.5f) + (tip - stalk) * 0.03f, out, 10), 6, 1),
                        rgb(0xC8F08A, 0.8f));
        }
    }
    for (const auto& [at, r] : {std::pair{Point{300, 520}, 30.0f}, std::pair{Point{720, 620}, 22.0f},
                                std::pair{Point{600, 280}, 16.0f}, std::pair{Point{420, 760}, 18.0f}}) {
        // The gradient's centre lies to the lower right, where the drop is almost clear, and the
        // glint goes to the upper left. All offsets scale with the radius.
        canvas.fill(Path::circle(at, r),
                    RadialGradient(at + Point{r * 0.3f, r * 0.3f}, r, Ramp{rgb(0xFFFFFF, 0.1f), rgb(0xE8FFE0, 0.5f)}));
        canvas.fill(Path::circle(at + Point{-r * 0.35f, -r * 0.35f}, r * 0.25f), rgb(0xFFFFFF, 0.9f));
    }
    // The ladybird, drawn facing up and turned along the leaf.
    const Affine place = Affine::place({560, 470}, 0.78f);
    // Only the shape is transformed here, not the paint, so a gradient passed in must already be
    // in picture coordinates.
    const auto draw = [&](const Path& shape, auto paint) { canvas.fill(shape.transformed(place), paint); };
    draw(Path::ellipse({14, 18}, 150, 170), rgb(0x1E3A1E, 0.3f));
    // The legs, like the shadow and the head, come before the body, which hides their inner ends.
    for (int k = 0; k < 3; ++k)
        for (float side : {-1.0f, 1.0f})
            draw(Path::stroke(
                     {{side * 100, -60.0f + k * 70}, {side * 180, -90.0f + k * 80}, {side * 200, -40.0f + k * 90}}, 10),
                 rgb(0x1E1418));
    draw(Path::circle({0, -170}, 70), rgb(0x1E1418));
    for (float side : {-1.0f, 1.0f}) {
        draw(Path::circle({side * 36, -200}, 16), rgb(0xFFFFFF));
        draw(Path::stroke(curvePoints({side * 30, -230}, {side * 50, -300}, {side * 100, -320}, 10), 7), rgb(0x1E1418));
    }
    draw(Path::ellipse({0, 0}, 150, 170), rgb(0x1E1418));
    // The highlight on the shells has to be converted by hand because draw leaves paints alone;
    // {-60, -80} is a point on the ladybird's upper left.
    const Point light = place.apply({-60, -80});
    for (float side : {-1.0f, 1.0f}) {
        Path shell;
        shell.moveTo({side * 4, -150})
            .cubicTo({side * 140, -150}, {side * 160, 40}, {side * 120, 110})
            .cubicTo({side * 80, 170}, {side * 20, 170}, {side * 4, 160});
        draw(shell, RadialGradient(light, 300, Ramp{rgb(0xFF6A5A), rgb(0xE8241E), rgb(0x9A141A)}));
        // The spots are listed for the right shell and mirrored by side, six in all.
        for (const Point spot : {Point{60, -70}, Point{100, 30}, Point{50, 100}})
            draw(Path::circle({side * spot.x, spot.y}, 26), rgb(0x1E1418));
    }
    draw(Path::ellipse({-60, -100}, 40, 20, -0.5f), rgb(0xFFFFFF, 0.45f));
    // A snail on the right, and a daisy in the corner.
    const Point snail{880, 520};
    canvas.fill(Path::ribbon({snail + Point{-70, 40}, snail + Point{60, 40}}, 30, 20), rgb(0xD8C8A0));
    canvas.fill(Path::stroke({snail + Point{55, 35}, snail + Point{70, -10}}, 6), rgb(0xD8C8A0));
    canvas.fill(Path::stroke({snail + Point{60, 35}, snail + Point{90, -5}}, 6), rgb(0xD8C8A0));
    canvas.fill(Path::circle(snail, 56),
                RadialGradient(snail + Point{-16, -16}, 70, Ramp{rgb(0xE8A05A), rgb(0xA85A2A)}));
    // Each ring is 14 smaller than the last and shifted by {6, 4}, which suggests a spiral without
    // drawing one.
    for (int k = 0; k < 3; ++k)
        canvas.fill(Path::ring(snail + Point{k * 6.0f, k * 4.0f}, 40 - k * 14.0f, 46 - k * 14.0f), rgb(0x7A3A1A, 0.7f));
    for (int k = 0; k < 12; ++k) canvas.fill(leaf({880, 880}, polar({880, 880}, 120, k * kPi / 6), 22), rgb(0xFFFFFF));
    canvas.fill(Path::circle({880, 880}, 40), RadialGradient({870, 870}, 44, Ramp{rgb(0xFFE45A), rgb(0xF2A02A)}));
}

// Flamingos wading in a pink lagoon at sunset, mirrored in the still water.
void paintFlamingos(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x5A3A8A)}, {0.3f, rgb(0xC85A9A)}, {0.52f, rgb(0xFFA07A)}, {0.6f, rgb(0xFFD08A)}},
             {680, 580}, 460, rgb(0xFFE8A0, 0.8f));
    paintSun(canvas, {680, 560}, 90, rgb(0xFFE8A0), rgb(0xFFD08A, 0.5f));
    paintCloud(canvas, {200, 220}, 280, rgb(0xFFC0B0), rgb(0xC86A9A));
    paintCloud(canvas, {860, 300}, 200, rgb(0xFFD0B8), rgb(0xD07A9A));
    paintBirds(canvas, {560, 110}, 18, 3, rgb(0x3A1E4A));
    paintMoon(canvas, {930, 110}, 34, rgb(0xFFF2E8), rgb(0xFFF2E8, 0.3f));
    // Islands, palms, birds and reflection all hang on this line. The sun reaches from 470 to 650,
    // so it is partly below it.
    const float waterline = 620;
    canvas.fill(Path::ellipse({900, waterline}, 260, 30), rgb(0x5A2E5A));
    canvas.fill(Path::ellipse({120, waterline}, 220, 24), rgb(0x6A3466));
    paintPalm(canvas, {930, waterline - 10}, 300, -60, rgb(0x3A1E3A), rgb(0x4A2448));
    paintPalm(canvas, {840, waterline - 10}, 220, 40, rgb(0x3A1E3A), rgb(0x4A2448));
    // A flamingo standing on one leg, `size` tall from foot to crown.
    const auto flamingo = [&](Point foot, float size, float facing) {
        const float s = size, f = facing;
        // The facing flips only x. For size 430 at {560, 620} facing left, the body's {-0.02,
        // -0.55} becomes {568.6, 383.5}.
        const auto at = [&](float x, float y) { return foot + Point{f * x * s, y * s}; };
        const Color pink = rgb(0xFF7A9A), deep = rgb(0xE84A7A);
        // The standing leg ends at -0.5, inside the body, whose lower edge is near -0.44, so the
        // body covers the joint. The second leg is folded and stops at -0.24, clear of the water.
        canvas.fill(Path::stroke({at(0, 0), at(0, -0.5f)}, 0.022f * s), deep);
        canvas.fill(Path::stroke({at(-0.01f, -0.48f), at(-0.13f, -0.33f), at(-0.02f, -0.24f)}, 0.02f * s), deep);
        const Point body = at(-0.02f, -0.55f);
        // The ellipse is not mirrored by the helper above, so its tilt is multiplied by the facing
        // here, or a bird facing left would tip the wrong way.
        canvas.fill(Path::ellipse(body, 0.2f * s, 0.11f * s, -f * 0.2f),
                    LinearGradient(body + Point{0, -0.11f * s}, body + Point{0, 0.11f * s},
                                   Ramp{lighter(pink, 0.2f), pink, deep}));
        canvas.fill(leaf(at(0.08f, -0.57f), at(-0.22f, -0.52f), 0.05f * s, f * 0.1f), deep);
        // The S of the neck is two curves, the second starting where the first ends.
        std::vector<Point> neck = curvePoints(at(0.14f, -0.6f), at(0.3f, -0.72f), at(0.14f, -0.82f), 14);
        const std::vector<Point> upper = curvePoints(neck.back(), at(-0.02f, -0.92f), at(0.1f, -0.98f), 14);
        // The first point of the upper curve is skipped because it repeats the last one of the
        // lower curve; a doubled point would leave a segment of no length in the ribbon.
        neck.insert(neck.end(), upper.begin() + 1, upper.end());
        canvas.fill(Path::ribbon(neck, 0.05f * s, 0.032f * s), pink);
        const Point head = neck.back();
        canvas.fill(Path::circle(head, 0.035f * s), pink);
        const auto beak = [&](float x, float y) { return head + Point{f * x * s, y * s}; };
        canvas.fill(Path::polygon({beak(0.02f, -0.02f), beak(0.1f, 0.02f), beak(0.1f, 0.08f), beak(0.01f, 0.025f)}),
                    rgb(0xFFF2E8));
        // The dark tip uses the beak's two outer corners again, so it lies flush with the end.
        canvas.fill(Path::polygon({beak(0.075f, 0.01f), beak(0.1f, 0.02f), beak(0.1f, 0.08f), beak(0.07f, 0.05f)}),
                    rgb(0x2A1E24));
        canvas.fill(Path::circle(beak(0.005f, -0.012f), 0.008f * s), rgb(0x2A1E24));
    };
    struct Wader {
        float x, size, facing;
    };
    // All four stand on the same waterline, so size alone suggests distance: the largest is
    // nearest.
    static constexpr Wader kWaders[] = {{330, 520, 1}, {560, 430, -1}, {130, 330, 1}, {760, 300, -1}};
    for (const Wader& wader : kWaders) flamingo({wader.x, waterline}, wader.size, wader.facing);
    // This has to follow everything that should be mirrored, because only what is already painted
    // can be reflected. The streaks and rings below come later and lie on the surface.
    canvas.reflect(waterline, 1024, rgb(0x7A3A7A), 0.25f, 0.6f);
    Dice dice(181);
    for (int i = 0; i < 50; ++i)
        canvas.fill(Path::roundedRect(dice.between(0, 990), dice.between(630, 1010), dice.between(30, 110), 3, 1.5f),
                    rgb(0xFFE0C0, dice.between(0.2f, 0.5f)));
    for (const Wader& wader : kWaders) {
        // The ripple is an ellipse with a smaller one cut out, 6 below the waterline so that it
        // circles the foot. Width far exceeds height, as for a circle seen at a low angle.
        const Point foot{wader.x, waterline + 6};
        canvas.fill(Path::ellipse(foot, 44, 9).hole(Path::ellipse(foot, 37, 6)), rgb(0xFFFFFF, 0.35f));
    }
}

}  // namespace tessaly::pictures
