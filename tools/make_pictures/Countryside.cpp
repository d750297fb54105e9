/*
 * Paints seven outdoor scenes back to front: sky, distant land, main subject, then foreground.
 * Later fills cover earlier ones, so the order of the statements is the order of depth.
 * Coordinates are pixels on a picture 1024 wide and high with y growing downward, so subtracting
 * from y moves up. The small helpers keep no state and work from a foot or centre point plus a
 * size. A scene that scatters things at random draws from one local Dice, so an extra draw shifts
 * the ones after it. Many shapes overshoot the edges by a few pixels to leave no gap there.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A flower head of `petals` petals round a centre, facing the viewer.
void paintBlossom(Canvas& canvas, Point centre, float radius, int petals, Color petal, Color heart, float turn = 0) {
    // Petals are spread evenly over a full turn, 72 degrees apart for five. The blend weight is 0
    // for even petals and 1 for odd ones, so neighbours differ in shade; with an odd count the
    // first and last petals, which touch, share a shade.
    for (int i = 0; i < petals; ++i) {
        const float angle = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(petals);
        canvas.fill(leaf(centre, polar(centre, radius, angle), radius * 0.32f),
                    mix(petal, lighter(petal, 0.3f), static_cast<float>(i % 2)));
    }
    // The heart goes on after the petals because it hides the point where their inner ends meet.
    // Its gradient is centred up and to the left, which puts the highlight off centre.
    canvas.fill(Path::circle(centre, radius * 0.3f), RadialGradient(centre - Point{radius * 0.1f, radius * 0.1f},
                                                                    radius * 0.35f, Ramp{lighter(heart, 0.3f), heart}));
}

// A tulip cup on its stem, the stem's foot at `base`.
void paintTulip(Canvas& canvas, Point base, float height, Color petals) {
    // The measures are fractions of the height, taken upward from the foot. The tips of the cup
    // reach 0.99 of it, so `height` is very nearly the full height of the flower.
    const float h = height;
    // The stem is 0.05 of the height wide, with a floor of 2 pixels that takes over below a height
    // of 40.
    canvas.fill(Path::segment(base, base + Point{0, -0.75f * h}, std::max(2.0f, 0.05f * h)), rgb(0x3E8A3A));
    canvas.fill(leaf(base, base + Point{-0.25f * h, -0.45f * h}, 0.07f * h, 0.1f), rgb(0x4E9A44));
    // The cup's lowest point lies 0.73 of the height above the foot and the stem ends at 0.75, so
    // the two overlap slightly and no gap opens between them.
    const Point cup = base + Point{0, -0.85f * h};
    Path bloom;
    // The rim zigzags from the left tip through a notch to the middle tip, then through a second
    // notch to the right tip.
    bloom.moveTo(cup + Point{-0.14f * h, -0.12f * h})
        .lineTo(cup + Point{-0.07f * h, -0.02f * h})
        .lineTo(cup + Point{0, -0.14f * h});
    bloom.lineTo(cup + Point{0.07f * h, -0.02f * h}).lineTo(cup + Point{0.14f * h, -0.12f * h});
    // Two curves meeting at the bottom of the cup lead back to the starting tip, which closes the
    // outline.
    bloom.quadTo(cup + Point{0.16f * h, 0.12f * h}, cup + Point{0, 0.12f * h})
        .quadTo(cup + Point{-0.16f * h, 0.12f * h}, cup + Point{-0.14f * h, -0.12f * h});
    canvas.fill(bloom, LinearGradient(cup + Point{-0.14f * h, 0}, cup + Point{0.14f * h, 0},
                                      Ramp{lighter(petals, 0.2f), darker(petals, 0.15f)}));
}

// A Dutch windmill: tapering tower, cap, door and four latticed sails turned by `turn`.
void paintWindmill(Canvas& canvas, Point base, float height, float turn, Color tower, Color sails) {
    // `height` scales the parts but isn't the full extent. The hub sits at 0.8 of it and the arms
    // are 0.62 long, so an upright arm reaches 1.42 times the height, and one pointing down stops
    // 0.18 above the foot.
    const float h = height;
    canvas.fill(Path::polygon({base + Point{-0.2f * h, 0}, base + Point{0.2f * h, 0},
                               base + Point{0.11f * h, -0.75f * h}, base + Point{-0.11f * h, -0.75f * h}}),
                LinearGradient(base + Point{-0.2f * h, 0}, base + Point{0.2f * h, 0},
                               Ramp{lighter(tower, 0.15f), darker(tower, 0.2f)}));
    canvas.fill(Path::roundedRect(base.x - 0.05f * h, base.y - 0.16f * h, 0.1f * h, 0.16f * h, 0.04f * h),
                rgb(0x5A3A2A));
    canvas.fill(Path::rect(base.x - 0.04f * h, base.y - 0.45f * h, 0.08f * h, 0.08f * h), rgb(0xFFF2C8));
    // An inner radius of 0 makes this a solid half disc. It starts at 0.74 of the height, just
    // under the tower's top edge at 0.75, so cap and tower join without a seam.
    canvas.fill(Path::ringSector(base + Point{0, -0.74f * h}, 0, 0.14f * h, kPi, 2 * kPi), darker(tower, 0.35f));
    const Point hub = base + Point{0, -0.8f * h};
    for (int i = 0; i < 4; ++i) {
        const float angle = turn + kPi / 2 * static_cast<float>(i);
        // The arm is drawn in its own coordinates, with the origin at the hub and x running
        // outward. The same rectangles therefore serve for four arms a quarter turn apart.
        const Affine arm = Affine::place(hub, angle);
        canvas.fill(Path::rect(0, -0.015f * h, 0.62f * h, 0.03f * h).transformed(arm), rgb(0x5A3A2A));
        // The sail lies on one side of the spar and starts 0.12 out from the hub, leaving the
        // inner part of the spar bare.
        canvas.fill(Path::rect(0.12f * h, 0.015f * h, 0.5f * h, 0.13f * h).transformed(arm), sails);
        // Here x is a fraction of the height, not a pixel position, and is scaled where the bar is
        // drawn.
        for (float x = 0.12f; x < 0.62f; x += 0.1f)
            canvas.fill(Path::rect(x * h, 0.015f * h, 0.012f * h, 0.13f * h).transformed(arm), rgb(0x5A3A2A, 0.7f));
        canvas.fill(Path::rect(0.12f * h, 0.08f * h, 0.5f * h, 0.01f * h).transformed(arm), rgb(0x5A3A2A, 0.7f));
    }
    // Painted last to cover the crossing of the spars.
    canvas.fill(Path::circle(hub, 0.03f * h), rgb(0x3A2A1A));
}

// A castle tower: a round body with a cone roof and a pennant, its foot at `base`.
void paintTurret(Canvas& canvas, Point base, float width, float height, Color stone, Color roof, Color flag) {
    // `height` is the body alone; the roof adds 1.3 widths and the flagpole 50 pixels. A turret
    // with its foot at y 700, width 110 and height 300 has its body top at 400, its roof tip at
    // 257 and its pole top at 207.
    const float left = base.x - width / 2, top = base.y - height;
    canvas.fill(Path::rect(left, top, width, height),
                LinearGradient({left, 0}, {left + width, 0}, Ramp{lighter(stone, 0.15f), stone, darker(stone, 0.2f)}));
    Path cone;
    // The eaves stick out 0.15 of the width on both sides and start 4 pixels below the top of the
    // body, so the roof overlaps the wall. The control points lie close to the centre line, which
    // makes the sides curve inward like a witch's hat.
    cone.moveTo({left - width * 0.15f, top + 4})
        .quadTo({base.x - width * 0.1f, top - width * 0.6f}, {base.x, top - width * 1.3f});
    cone.quadTo({base.x + width * 0.1f, top - width * 0.6f}, {left + width * 1.15f, top + 4});
    canvas.fill(cone, LinearGradient({left, 0}, {left + width, 0}, Ramp{lighter(roof, 0.2f), darker(roof, 0.2f)}));
    const Point tip{base.x, top - width * 1.3f};
    // The pole and pennant have fixed sizes, so flags match on towers of different widths.
    canvas.fill(Path::segment(tip, tip + Point{0, -50}, 3), rgb(0x5A4A4A));
    Path pennant;
    // The pennant is attached along the top 20 pixels of the pole and narrows to a point 50 pixels
    // to the right.
    pennant.moveTo(tip + Point{0, -50})
        .quadTo(tip + Point{25, -52}, tip + Point{50, -38})
        .quadTo(tip + Point{25, -36}, tip + Point{0, -30});
    canvas.fill(pennant, flag);
    canvas.fill(
        Path::roundedRect(base.x - width * 0.12f, top + height * 0.25f, width * 0.24f, width * 0.4f, width * 0.12f),
        rgb(0x3A3A6A));
}

}  // namespace

// A windmill beside rows of tulips that run in stripes of colour to the horizon.
void paintWindmillTulips(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x4AA0E8)}, {0.5f, rgb(0xCFEAF6)}}, {160, 200}, 380, rgb(0xFFFBE0, 0.8f));
    paintCloud(canvas, {300, 190}, 280, rgb(0xFFFFFF), rgb(0xD8E8F2));
    paintCloud(canvas, {840, 140}, 200, rgb(0xFFFFFF), rgb(0xD8E8F2));
    paintCloud(canvas, {620, 330}, 130, rgb(0xFFFFFF), rgb(0xDCECF4));
    const float horizon = 540;
    // This strip runs from 520 to 550, across the horizon, so no sky shows between the trees' feet
    // and the field.
    canvas.fill(Path::rect(0, horizon - 20, 1024, 30), rgb(0x6AA85A));
    for (float x : {40.0f, 110.0f, 600.0f, 680.0f, 980.0f})
        paintRoundTree(canvas, {x, horizon}, 70, rgb(0x4E9A4A), rgb(0x2E7036), rgb(0x5A3E2A));
    // The distant mill is 160 high against 440 for the near one, and is painted before the tulip
    // rows, which lie in front of it.
    paintWindmill(canvas, {860, horizon + 4}, 160, 0.9f, rgb(0x8A5A4A), rgb(0xF2EEE4));
    // Rows of tulips fanning out from a vanishing point on the horizon.
    static constexpr std::uint32_t kRows[] = {0xE8343A, 0xFFD23A, 0xF27AB8, 0xFFFFFF, 0xFF8A2A,
                                              0x9A4AD0, 0xE8343A, 0xFFD23A, 0xF27AB8, 0xFF8A2A};
    // The vanishing point is 40 pixels above the horizon. The rows are cut off before they meet,
    // so they still have some width at their far end.
    const Point vanish{470, horizon - 40};
    // Must not exceed the number of colours in kRows, which is indexed directly by the row.
    const int rows = 10;
    for (int i = 0; i < rows; ++i) {
        // The rows share a span from -1400 to 2400 at the bottom edge, 380 pixels for one row. It
        // reaches far past both sides because the rows narrow so much with distance.
        const float a = -1400 + 3800.0f * i / rows, b = -1400 + 3800.0f * (i + 1) / rows;
        const auto at = [&](float x, float y) {
            // Slides from the vanishing point at 0 to the bottom edge at 1. At the horizon the
            // fraction is 40 / 524, about 0.076, so a row 380 wide at the bottom is about 29 wide
            // there.
            return lerp(vanish, Point{x, 1024}, (y - vanish.y) / (1024 - vanish.y));
        };
        // The flowers are inset by 12 percent on both sides, about 46 pixels at the bottom, and
        // the green strip painted underneath shows through as the furrow between two colours.
        const float gap = (b - a) * 0.12f;
        canvas.fill(Path::polygon({at(a, horizon), at(b, horizon), {b, 1024}, {a, 1024}}), rgb(0x5A8A3A));
        canvas.fill(Path::polygon({at(a + gap, horizon), at(b - gap, horizon), {b - gap, 1024}, {a + gap, 1024}}),
                    LinearGradient({0, horizon}, {0, 1024},
                                   Ramp{lighter(rgb(kRows[i]), 0.25f), rgb(kRows[i]), darker(rgb(kRows[i]), 0.12f)}));
    }
    // Covers the cut far ends of the rows with a thin line of green.
    canvas.fill(Path::rect(0, horizon - 2, 1024, 6), rgb(0x5A9A4A));
    // Its foot at 620 is well in front of the horizon, so it has to come after the rows that it
    // stands on.
    paintWindmill(canvas, {250, 620}, 440, 0.35f, rgb(0xA8503A), rgb(0xFFF8EC));
    // Tulips close up along the bottom edge, tallest at the front.
    static constexpr std::uint32_t kFront[] = {0xE8343A, 0xFFD23A, 0xF27AB8, 0xFF8A2A, 0x9A4AD0};
    // Feet at 1030 lie just below the picture, which hides the ends of the stems. The sine varies
    // the heights between 120 and 180, and the remainder cycles through the five colours.
    for (int i = 0; i < 14; ++i)
        paintTulip(canvas, {20 + i * 76.0f, 1030}, 150 + 30 * std::sin(i * 1.3f), rgb(kFront[i % 5]));
    paintBirds(canvas, {560, 260}, 15, 3, rgb(0x3A4A6A));
}

// A fairy-tale castle of pale stone and blue spires on a green hill, pennants flying.
void paintFairyCastle(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x6A8AE8)}, {0.45f, rgb(0xF2C8E0)}, {0.6f, rgb(0xFFE8D0)}}, {512, 480}, 500,
             rgb(0xFFF2D8, 0.6f));
    paintCloud(canvas, {160, 240}, 260, rgb(0xFFFFFF), rgb(0xE8D0E8));
    paintCloud(canvas, {880, 170}, 220, rgb(0xFFFFFF), rgb(0xE8D0E8));
    paintBirds(canvas, {140, 440}, 16, 3, rgb(0x6A5A8A));
    // A rainbow arching behind the right-hand towers.
    static constexpr std::uint32_t kRainbow[] = {0xFF7A7A, 0xFFB86A, 0xFFE87A, 0x8AE08A, 0x7AB8F8, 0xB89AF0};
    // The bands are 14 pixels wide and step inward by 14, so they touch without overlapping. An
    // overlap would show as a stronger line, because the colours are half transparent.
    for (int i = 0; i < 6; ++i)
        canvas.fill(Path::ringSector({900, 720}, 260 - i * 14.0f, 274 - i * 14.0f, kPi * 1.05f, kPi * 1.75f),
                    rgb(kRainbow[i], 0.5f));
    Dice dice(101);
    paintStars(canvas, dice, 20, 0, 150, rgb(0xFFFFFF, 0.7f));
    canvas.fill(rollingHill(720, {{40, 1100, 0.4f}, {14, 400, 2.0f}}, 1024), rgb(0x9AC8A8));
    // A parabola with its crest near the middle: a larger y is lower on the picture. At x 80 it
    // gives about 831, against about 683 at x 512. The trees below use the same function to follow
    // the slope.
    const auto hill = [](float x) { return 690 + 0.0007f * (x - 512) * (x - 512) + 10 * std::sin(x * 0.02f); };
    canvas.fill(Path::below(-4, 1028, 1030, hill),
                LinearGradient({200, 640}, {900, 1024}, Ramp{rgb(0x8AD06A), rgb(0x3E9A4A)}));
    // Curtain wall with battlements and a gate.
    const Color stone = rgb(0xEDE2F2);
    canvas.fill(Path::rect(300, 520, 424, 180), LinearGradient({300, 0}, {724, 0}, Ramp{stone, darker(stone, 0.12f)}));
    // Blocks 22 wide at steps of 36 leave gaps of 14. They reach down to 524, 4 pixels into the
    // wall, so no line of sky appears between them.
    for (float x = 300; x < 724; x += 36) canvas.fill(Path::rect(x, 500, 22, 24), stone);
    // The corner radius is half the width, which turns the top into a round arch.
    canvas.fill(Path::roundedRect(470, 590, 84, 110, 42), rgb(0x6A4A5A));
    for (float x = 480; x < 550; x += 14) canvas.fill(Path::rect(x, 595, 4, 105), rgb(0x3A2A3A));
    // Keep and towers.
    canvas.fill(Path::rect(400, 330, 224, 200),
                LinearGradient({400, 0}, {624, 0}, Ramp{lighter(stone, 0.1f), darker(stone, 0.1f)}));
    // The keep has narrower blocks at steps of 32, again overlapping the wall below by 4 pixels.
    for (float x = 400; x < 624; x += 32) canvas.fill(Path::rect(x, 312, 20, 22), stone);
    for (float x : {440.0f, 500.0f, 560.0f}) canvas.fill(Path::roundedRect(x, 380, 26, 50, 13), rgb(0xFFD87A));
    // The middle turret's foot is at 340, 10 pixels below the top of the keep, so it must be
    // painted after the keep to stand on it.
    paintTurret(canvas, {512, 340}, 90, 150, stone, rgb(0x4A5AC8), rgb(0xF2463A));
    // The two large towers are centred on the ends of the curtain wall, at 300 and 724, and cover
    // its corners down to the wall's foot.
    paintTurret(canvas, {300, 700}, 110, 300, stone, rgb(0x7A4AC8), rgb(0xFFC83A));
    paintTurret(canvas, {724, 700}, 110, 300, stone, rgb(0x7A4AC8), rgb(0x3AC8A0));
    paintTurret(canvas, {405, 420}, 70, 120, stone, rgb(0x3A8AD8), rgb(0xF27AB8));
    paintTurret(canvas, {619, 420}, 70, 120, stone, rgb(0x3A8AD8), rgb(0xF2463A));
    // A path from the gate, trees and bushes.
    canvas.fill(Path::ribbon(curvePoints({512, 700}, {380, 860}, {600, 1040}, 30), 80, 260),
                LinearGradient({0, 700}, {0, 1024}, Ramp{rgb(0xF2E0B8), rgb(0xD8C090)}));
    // The foot follows the hill, 120 pixels below its edge: about 951 for the tree at x 80. The
    // size shrinks slightly toward the sides.
    for (float x : {80.0f, 180.0f, 860.0f, 960.0f})
        paintRoundTree(canvas, {x, hill(x) + 120}, 200 - std::abs(x - 512) * 0.05f, rgb(0x4EA84E), rgb(0x2A7036),
                       rgb(0x6A4A2E));
    for (int i = 0; i < 9; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before y.
        const Point at{dice.between(60, 960), dice.between(820, 1000)};
        // Flowers within 150 pixels of x 520 are dropped to keep the path clear, so fewer than
        // nine may appear. Both draws have been made by then, so a dropped flower doesn't disturb
        // the positions of the next ones.
        if (std::abs(at.x - 520) < 150) continue;
        paintBlossom(canvas, at, 14, 5, i % 2 == 0 ? rgb(0xFFFFFF) : rgb(0xFFB8D8), rgb(0xFFD23A));
    }
}

// A red steam train crossing a stone viaduct over a river valley.
void paintViaductTrain(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x8AC8F0)}, {0.45f, rgb(0xF2F6E8)}}, {820, 200}, 380, rgb(0xFFF8D8, 0.7f));
    paintCloud(canvas, {640, 150}, 220, rgb(0xFFFFFF), rgb(0xDCE8F0));
    paintCloud(canvas, {160, 120}, 160, rgb(0xFFFFFF), rgb(0xDCE8F0));
    MountainRange(470, {{120, 240, 240}, {420, 170, 200}, {760, 280, 260}, {1010, 200, 200}}, 5, 0.3f)
        .paint(canvas, 560, rgb(0x7A9AC0), rgb(0x9AB4CE), rgb(0x5A7AA8, 0.45f), 200);
    // Valley sides covered in forest, the river at the bottom.
    const auto leftSlope = [](float x) { return 480 + x * 0.45f + 16 * std::sin(x * 0.03f); };
    const auto rightSlope = [](float x) { return 480 + (1024 - x) * 0.45f + 16 * std::sin(x * 0.027f); };
    // Flat water is laid under both slopes and shows where they dip below y 700, a small notch
    // around x 512.
    canvas.fill(Path::below(-4, 1028, 1030, [](float) { return 700.0f; }), rgb(0x5AA0C8));
    canvas.fill(Path::below(-4, 700, 1030, leftSlope),
                LinearGradient({0, 480}, {700, 1024}, Ramp{rgb(0x6AAA4A), rgb(0x3A7A3A)}));
    canvas.fill(Path::below(330, 1028, 1030, rightSlope),
                LinearGradient({1024, 480}, {330, 1024}, Ramp{rgb(0x7AB84E), rgb(0x427E3E)}));
    Dice dice(103);
    for (int i = 0; i < 26; ++i) {
        const float x = dice.between(0, 1024);
        // The foot is set 10 to 60 pixels below the visible edge of the slope, so the tree stands
        // on the hillside. At x 100 the edge is at about 527 and the foot falls between 537 and
        // 587.
        const float ground = std::min(leftSlope(x), rightSlope(x)) + dice.between(10, 60);
        // Keeps the pines off the valley floor. A skipped tree makes no draw for its size.
        if (ground > 760) continue;
        paintPine(canvas, {x, ground}, dice.between(60, 110), rgb(0x2E6A44), rgb(0x22563A));
    }
    std::vector<Point> river;
    // The centre line runs from y 700 down to 1030 and sways 60 pixels either side of 512. The
    // ribbon widens from 40 to 300 along it, which gives the depth.
    for (int k = 0; k <= 30; ++k) river.push_back({512 + 60 * std::sin(k * 0.3f), 700 + k * 11.0f});
    canvas.fill(Path::ribbon(river, 40, 300), LinearGradient({0, 700}, {0, 1024}, Ramp{rgb(0x8AD0F0), rgb(0x3A8AC8)}));
    // The viaduct: a deck on tall arches.
    const float deck = 420;
    const Color stone = rgb(0xC89A78);
    canvas.fill(Path::rect(-4, deck, 1032, 46),
                LinearGradient({0, deck}, {0, deck + 46}, Ramp{lighter(stone, 0.1f), darker(stone, 0.1f)}));
    // Six bays of 180 starting at -20 end at 1060, so they span the whole width.
    for (int i = 0; i < 6; ++i) {
        const float x = -20 + i * 180.0f;
        Path pier = Path::rect(x, deck + 40, 180, 700);
        // The arch leaves 30 pixels of stone on both sides, so two neighbouring bays form a pillar
        // 60 wide. Its radius is half its width, which rounds the top. Slab and opening both run
        // past the bottom of the picture, so the lower ends stay out of sight.
        pier.hole(Path::roundedRect(x + 30, deck + 80, 120, 800, 60));
        canvas.fill(pier, LinearGradient({x, 0}, {x + 180, 0}, Ramp{stone, darker(stone, 0.18f)}));
    }
    canvas.fill(Path::rect(-4, deck - 8, 1032, 10), rgb(0x6A4A3A));
    // The train: engine with funnel and cab, then carriages.
    const float rail = deck - 8;
    const Point engine{640, rail};
    canvas.fill(Path::roundedRect(engine.x, rail - 90, 160, 70, 20), rgb(0xD8342A));
    canvas.fill(Path::rect(engine.x + 110, rail - 140, 70, 120), rgb(0xB82A24));
    canvas.fill(Path::rect(engine.x + 100, rail - 150, 90, 14), rgb(0x3A2A2A));
    canvas.fill(Path::rect(engine.x + 125, rail - 125, 40, 36), rgb(0xFFE8A0));
    // The funnel widens upward, from 30 pixels at the boiler to 46 at the rim.
    canvas.fill(Path::polygon({{engine.x + 20, rail - 90},
                               {engine.x + 50, rail - 90},
                               {engine.x + 58, rail - 140},
                               {engine.x + 12, rail - 140}}),
                rgb(0x3A2A2A));
    // A wedge at the left end of the engine; the train heads left, with the carriages trailing to
    // the right.
    canvas.fill(Path::polygon({{engine.x, rail - 30}, {engine.x - 30, rail}, {engine.x, rail}}), rgb(0x3A2A2A));
    paintSmoke(canvas, {engine.x + 35, rail - 160}, 260, -340, 24, 70, rgb(0xFFFFFF, 0.9f), rgb(0xE8EEF4, 0.5f));
    static constexpr std::uint32_t kCarriages[] = {0x2A6AC8, 0x3AA86A, 0xE8A03A};
    for (int i = 0; i < 3; ++i) {
        // The first carriage starts at 840, just clear of the cab roof that ends at 830. Steps of
        // 150 and a length of 136 leave 14 pixels between carriages.
        const float x = engine.x + 200 + i * 150.0f;
        canvas.fill(Path::roundedRect(x, rail - 100, 136, 84, 10), rgb(kCarriages[i]));
        for (int w = 0; w < 3; ++w)
            canvas.fill(Path::roundedRect(x + 14 + w * 40.0f, rail - 86, 30, 30, 5), rgb(0xFFF2C8));
    }
    // One evenly spaced row of wheels serves engine and carriages alike. It comes after the bodies
    // so that the wheels overlap their lower edges, and it carries on past the right edge.
    for (float x = engine.x + 10; x < 1100; x += 50) canvas.fill(Path::circle({x + 20, rail - 12}, 14), rgb(0x2A2A2A));
    paintBirds(canvas, {300, 220}, 16, 3, rgb(0x3A4A5A));
    // A meadow in front hides the feet of the piers.
    const auto meadow = [](float x) { return 860 + 50 * std::sin(x * 0.004f + 2.2f) + 10 * std::sin(x * 0.03f); };
    canvas.fill(Path::below(-4, 1028, 1030, meadow),
                LinearGradient({0, 800}, {1024, 1024}, Ramp{rgb(0x9AD05A), rgb(0x5AA044)}));
    for (int i = 0; i < 22; ++i) {
        // x is fixed first because the flower's height depends on the meadow at that same x.
        const Point at{dice.between(0, 1024), 0};
        paintBlossom(canvas, {at.x, meadow(at.x) + dice.between(30, 150)}, dice.between(10, 18), 5,
                     i % 3 == 0   ? rgb(0xFFFFFF)
                     : i % 3 == 1 ? rgb(0xFFD23A)
                                  : rgb(0xF27AB8),
                     rgb(0xF2A03A));
    }
    paintRoundTree(canvas, {90, 980}, 260, rgb(0x4EA04A), rgb(0x2A6A34), rgb(0x6A4A2E));
    paintRoundTree(canvas, {940, 1000}, 220, rgb(0x5AAA4E), rgb(0x2E7036), rgb(0x6A4A2E));
}

// A tent and a crackling campfire beside a lake under a starry violet sky.
void paintCampfire(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x14123A)}, {0.4f, rgb(0x3A2A6E)}, {0.6f, rgb(0x8A4A8A)}}, {780, 520}, 420,
             rgb(0xF2806A, 0.5f));
    Dice dice(107);
    // These stars come before the pale band, whose low opacity lets them shine through. A second
    // batch follows on top of it, confined to y 150 to 380, so the band looks denser.
    paintStars(canvas, dice, 160, 0, 500, rgb(0xFFFFFF, 0.95f));
    paintMoon(canvas, {220, 150}, 55, rgb(0xFFF4D0), rgb(0xFFF0C8, 0.3f));
    // A band of the Milky Way across the sky.
    canvas.fill(
        Path::ribbon(curvePoints({-40, 420}, {500, 120}, {1060, 60}, 30), 150, 110),
        LinearGradient({0, 400}, {1024, 60}, Ramp{rgb(0xB8A8FF, 0.12f), rgb(0xFFD8F0, 0.22f), rgb(0xB8A8FF, 0.1f)}));
    paintStars(canvas, dice, 60, 150, 380, rgb(0xFFF0FF, 0.9f));
    MountainRange(560, {{200, 200, 220}, {560, 140, 200}, {880, 220, 240}}, 4, 0.7f)
        .paint(canvas, 600, rgb(0x3A2A5E), rgb(0x4A3A6E), rgb(0x2A1E4A, 0.5f));
    // Steps of 36 with up to 8 pixels of shift either way keep neighbours between 20 and 52 apart,
    // an uneven but unbroken treeline.
    for (int i = 0; i < 30; ++i)
        paintPine(canvas, {i * 36.0f + dice.between(-8, 8), 612}, dice.between(50, 100), rgb(0x1E1A3A), rgb(0x16122E));
    // Covers the feet of the pines and draws the dark far shore.
    canvas.fill(Path::rect(0, 608, 1024, 6), rgb(0x1E1A3A));
    // Whatever should be mirrored in the lake has to be painted before this call. The meadow, tent
    // and fire come later, so they don't appear in the water.
    canvas.reflect(612, 800, rgb(0x1A1640), 0.3f, 0.6f);
    // Lakeside meadow, tent and fire.
    const auto meadow = [](float x) { return 760 + 40 * std::sin(x * 0.005f + 0.4f); };
    canvas.fill(Path::below(-4, 1028, 1030, meadow),
                LinearGradient({0, 720}, {0, 1024}, Ramp{rgb(0x2E4A4A), rgb(0x1A2A30)}));
    const Point fire{620, 880};
    // The glow lies behind the tent and the logs, so it must come before them.
    paintGlow(canvas, fire + Point{0, -40}, 360, rgb(0xFFA04A, 0.45f));
    const Point tentBase{330, 860};
    Path tent = Path::polygon({tentBase + Point{-200, 0}, tentBase + Point{0, -260}, tentBase + Point{200, 0}});
    canvas.fill(tent, LinearGradient(tentBase + Point{-200, 0}, tentBase + Point{200, 0},
                                     Ramp{rgb(0xF2A03A), rgb(0xE8603A), rgb(0xB83A2E)}));
    // The dark opening shares the tent's peak and base line. The lit inside that follows is
    // narrower and 60 pixels shorter, leaving a dark rim as the folded cloth.
    canvas.fill(Path::polygon({tentBase + Point{0, -260}, tentBase + Point{-60, 0}, tentBase + Point{60, 0}}),
                rgb(0x5A2A2A));
    canvas.fill(Path::polygon({tentBase + Point{0, -200}, tentBase + Point{-40, 0}, tentBase + Point{40, 0}}),
                rgb(0xFFD27A, 0.8f));
    canvas.fill(Path::segment(tentBase + Point{0, -260}, tentBase + Point{0, -300}, 6), rgb(0x5A3A2A));
    // Both ends are 60 pixels from the centre in opposite directions, so the logs cross at the
    // fire. The level one comes last and lies on top.
    for (float angle : {-0.5f, 0.4f, 0.0f})
        canvas.fill(Path::segment(polar(fire, 60, angle), polar(fire, 60, angle + kPi), 16), rgb(0x6A3E2A));
    Path flame;
    // The outline rises to a tall tip at 150, dips, and reaches a second tip at 120, which gives
    // the flame a forked top. The smaller pale flame is laid over its lower part.
    flame.moveTo(fire + Point{-50, 0})
        .quadTo(fire + Point{-60, -70}, fire + Point{-10, -150})
        .quadTo(fire + Point{0, -90}, fire + Point{20, -120});
    flame.quadTo(fire + Point{60, -60}, fire + Point{50, 0});
    canvas.fill(flame, LinearGradient(fire, fire + Point{0, -150}, Ramp{rgb(0xFFE07A), rgb(0xFF8A2A), rgb(0xE8463A)}));
    Path inner;
    inner.moveTo(fire + Point{-25, 0})
        .quadTo(fire + Point{-30, -50}, fire + Point{0, -90})
        .quadTo(fire + Point{30, -50}, fire + Point{25, 0});
    canvas.fill(inner, rgb(0xFFF2B0));
    // The vertical offset is negated because up is toward smaller y. Sparks begin at 150, level
    // with the tallest tip, and fly up to 330 above the fire.
    for (int i = 0; i < 16; ++i)
        canvas.fill(Path::circle(fire + Point{dice.between(-80, 80), -dice.between(150, 330)}, dice.between(2, 4.5f)),
                    rgb(0xFFC05A, dice.between(0.5f, 1)));
    // The remainder staggers the feet without a draw: 990, 1000, 1000 and 980 from left to right.
    for (float x : {40.0f, 120.0f, 900.0f, 980.0f})
        paintPine(canvas, {x, 1000 - std::fmod(x, 30.0f)}, 280, rgb(0x12102A), rgb(0x0E0C22));
    canvas.fill(Path::ellipse({800, 960}, 60, 24), rgb(0x3A2A2A));
    canvas.fill(Path::rect(770, 930, 60, 30), rgb(0x4A8AC8));
}

// A cottage garden: tall and short flowers of many kinds before a picket fence, bees and
// butterflies about.
void paintFlowerGarden(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x6AC0F0)}, {0.45f, rgb(0xE0F4F8)}}, {860, 120}, 360, rgb(0xFFFBE0, 0.9f));
    paintSun(canvas, {860, 110}, 60, rgb(0xFFF2B8), rgb(0xFFF4C8, 0.6f));
    paintCloud(canvas, {260, 150}, 240, rgb(0xFFFFFF), rgb(0xDCEEF6));
    canvas.fill(rollingHill(470, {{25, 900, 0.5f}, {8, 300, 1.0f}}, 1024), rgb(0x9AD07A));
    for (float x : {90.0f, 330.0f, 700.0f})
        paintRoundTree(canvas, {x, 480}, 160 - x * 0.05f, rgb(0x5AAA4E), rgb(0x2E7A3A), rgb(0x6A4A2E));
    paintCottage(canvas, {480, 480, 140, 90, rgb(0xFFF2DC), rgb(0xD85A3A), rgb(0xFFE08A)});
    // The picket fence.
    canvas.fill(Path::rect(-4, 560, 1032, 14), rgb(0xF2F2F6));
    canvas.fill(Path::rect(-4, 620, 1032, 14), rgb(0xE2E2EA));
    // Pickets 36 wide at steps of 56 leave gaps of 20 through which the rails show, so the rails
    // have to be painted first.
    for (float x = 10; x < 1024; x += 56)
        canvas.fill(Path::polygon({{x, 700}, {x, 540}, {x + 18, 520}, {x + 36, 540}, {x + 36, 700}}), rgb(0xFFFFFF));
    // The lawn starts at 690 and covers the lowest 10 pixels of the pickets, so they look planted
    // in the grass.
    canvas.fill(Path::rect(-4, 690, 1032, 340),
                LinearGradient({0, 690}, {0, 1024}, Ramp{rgb(0x6AB84A), rgb(0x3E8A3A)}));
    // Sunflowers at the back, then hollyhocks, tulips and daisies in front.
    for (float x : {120.0f, 860.0f}) {
        // The remainder sets the heads at different heights: 420 for x 120 and 440 for x 860.
        const Point head{x, 420 + std::fmod(x, 60.0f)};
        canvas.fill(Path::segment(head, {x + 10, 1030}, 16), rgb(0x3E8A3A));
        canvas.fill(leaf({x + 8, 700}, {x + 110, 640}, 30, 0.1f), rgb(0x4E9A44));
        canvas.fill(leaf({x + 8, 780}, {x - 100, 720}, 28, -0.1f), rgb(0x4E9A44));
        // The head goes on after the stem and leaves and hides the stem's upper end.
        paintBlossom(canvas, head, 110, 18, rgb(0xFFC81E), rgb(0x6A3A1E));
        // The heart made by paintBlossom has a radius of 33 here, so this disc of 40 covers it
        // completely with a darker shading.
        canvas.fill(Path::circle(head, 40), RadialGradient(head, 40, Ramp{rgb(0x8A4A22), rgb(0x4A2A12)}));
    }
    static constexpr std::uint32_t kHollyhocks[] = {0xF27AB8, 0xE8463A, 0xB86AE0};
    for (int i = 0; i < 3; ++i) {
        const float x = 300 + i * 190.0f;
        canvas.fill(Path::segment({x, 1030}, {x, 520}, 10), rgb(0x3E8A3A));
        // Blooms sit alternately 20 pixels left and right of the stalk, 60 apart from y 560 to
        // 860. Their radius goes from 34 at the top to 26.5 at the bottom, and the growing turn
        // keeps them from looking stamped.
        for (int k = 0; k < 6; ++k)
            paintBlossom(canvas, {x + (k % 2 == 0 ? -20.0f : 20.0f), 560 + k * 60.0f}, 34 - k * 1.5f, 5,
                         rgb(kHollyhocks[i]), rgb(0xFFF2A0), k * 0.4f);
    }
    static constexpr std::uint32_t kTulips[] = {0xE8343A, 0xFFD23A, 0xF27AB8, 0xFF8A2A, 0x9A4AD0, 0xE8343A, 0xFFD23A};
    // The colours are indexed directly, so the loop count must not exceed the seven entries.
    for (int i = 0; i < 7; ++i)
        paintTulip(canvas, {60 + i * 150.0f, 1000}, 190 + 30 * std::sin(i * 2.1f), rgb(kTulips[i]));
    Dice dice(109);
    for (int i = 0; i < 14; ++i)
        paintBlossom(canvas, {dice.between(20, 1000), dice.between(900, 1010)}, dice.between(22, 32), 10, rgb(0xFFFFFF),
                     rgb(0xFFC83A), dice.between(0, 1));
    // A butterfly and two bees.
    paintLittleButterfly(canvas, {640, 380}, 60, 0.2f, rgb(0xF28A2A), rgb(0xE8603A));
    for (const Point bee : {Point{420, 330}, Point{780, 560}}) {
        // The wings come first so that the body overlaps their roots.
        canvas.fill(Path::ellipse(bee + Point{-6, -16}, 12, 8, -0.4f), rgb(0xFFFFFF, 0.8f));
        canvas.fill(Path::ellipse(bee + Point{8, -16}, 12, 8, 0.4f), rgb(0xFFFFFF, 0.8f));
        canvas.fill(Path::ellipse(bee, 20, 14), rgb(0xFFC83A));
        // The stripes are 40 high but the body only 28, so they are clipped to the body's outline.
        canvas.fillInside(Path::ellipse(bee, 20, 14), Path::rect(bee.x - 6, bee.y - 20, 6, 40), rgb(0x2A2A2A));
        canvas.fillInside(Path::ellipse(bee, 20, 14), Path::rect(bee.x + 6, bee.y - 20, 6, 40), rgb(0x2A2A2A));
    }
}

// A red pagoda on a lake shore under cherry blossom, a snow-capped cone beyond.
void paintPagodaBlossom(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0xF2A8C8)}, {0.45f, rgb(0xFFE8D8)}}, {700, 380}, 420, rgb(0xFFF4D8, 0.8f));
    paintSun(canvas, {700, 330}, 80, rgb(0xFF7A6A), rgb(0xFFB8A8, 0.4f));
    // A string of paper lanterns across the top left.
    canvas.fill(Path::stroke(curvePoints({-10, 40}, {250, 150}, {520, 60}, 20), 3), rgb(0x5A3A3A));
    for (int i = 1; i < 6; ++i) {
        const float t = i / 6.0f;
        // Nested blends give a point on the quadratic curve through the cord's three points,
        // lowered by 40 to hang there. At t 0.5 this is x 252.5 and y 140. Running from 1 to 5
        // sixths leaves the ends of the cord free.
        const Point at =
            lerp(lerp(Point{-10, 40}, Point{250, 150}, t), lerp(Point{250, 150}, Point{520, 60}, t), t) + Point{0, 40};
        paintGlow(canvas, at, 50, rgb(0xFFC08A, 0.5f));
        canvas.fill(Path::ellipse(at, 24, 30), i % 2 == 0 ? rgb(0xE8403A) : rgb(0xF2A03A));
        canvas.fill(Path::rect(at.x - 12, at.y - 34, 24, 6), rgb(0x3A2A2A));
        canvas.fill(Path::rect(at.x - 12, at.y + 28, 24, 6), rgb(0x3A2A2A));
    }
    // A lone snow-capped volcano.
    Path cone;
    // The summit is a flat edge 80 wide. The right flank runs out further than the left, so the
    // mountain isn't symmetrical.
    cone.moveTo({280, 620}).quadTo({500, 420}, {560, 300}).lineTo({640, 300}).quadTo({700, 420}, {980, 620});
    canvas.fill(cone, LinearGradient({400, 300}, {900, 620}, Ramp{rgb(0x8A9AC8), rgb(0xB8C0E0)}));
    Path cap;
    // The snow shares the summit edge with the cone; its zigzag lower edge must stay within the
    // flanks.
    cap.moveTo({560, 300})
        .lineTo({640, 300})
        .quadTo({660, 350}, {690, 390})
        .lineTo({660, 375})
        .lineTo({635, 400})
        .lineTo({605, 372})
        .lineTo({575, 398})
        .lineTo({550, 370})
        .lineTo({515, 388})
        .quadTo({540, 350}, {560, 300});
    canvas.fill(cap, rgb(0xFFFFFF));
    paintMist(canvas, 520, 640, rgb(0xFFFFFF, 0.6f));
    // The lake, then the pagoda on its rocky shore.
    canvas.fill(Path::rect(0, 620, 1024, 410), LinearGradient({0, 620}, {0, 1024}, Ramp{rgb(0xE8C0D8), rgb(0x9AA8D8)}));
    // Comes after the mountain and before the shore, so the pagoda and its bank aren't part of the
    // reflection.
    canvas.reflect(620, 820, rgb(0xC8B8E0), 0.35f, 0.8f);
    const float pagodaX = 290, ground = 700;
    const auto shore = [](float x) {
        // The bank is nearly level up to x 380 and then drops with the square of the distance,
        // about 144 pixels by x 570. Without the lower limit of 0 the left side would fall away
        // too.
        return 690 + 0.004f * std::pow(std::max(0.0f, x - 380), 2.0f) + 6 * std::sin(x * 0.04f);
    };
    canvas.fill(Path::below(-4, 570, 1030, shore),
                LinearGradient({0, 690}, {560, 900}, Ramp{rgb(0x8AC07A), rgb(0x5A9A5A)}));
    canvas.fill(Path::between(-4, 570, shore, [&](float x) { return shore(x) + 14; }), rgb(0x6A6A7A));
    const Color wall = rgb(0xD83A2E), roof = rgb(0x3A2E3E);
    // Tiers rise 88 pixels apiece and narrow by 24, from 170 to 74. Walls are just 70 high; the
    // eaves, from 58 to 96 above the tier's foot, fill the rest. The next tier is painted
    // afterwards and stands 8 pixels into the roof beneath.
    for (int tier = 0; tier < 5; ++tier) {
        const float width = 170 - tier * 24.0f;
        const float bottom = ground - tier * 88.0f;
        canvas.fill(
            Path::rect(pagodaX - width * 0.4f, bottom - 70, width * 0.8f, 70),
            LinearGradient({pagodaX - width * 0.4f, 0}, {pagodaX + width * 0.4f, 0}, Ramp{wall, darker(wall, 0.25f)}));
        canvas.fill(Path::rect(pagodaX - width * 0.12f, bottom - 50, width * 0.24f, 40), rgb(0xFFD27A));
        Path eaves;
        eaves.moveTo({pagodaX - width * 0.75f, bottom - 58})
            .quadTo({pagodaX - width * 0.45f, bottom - 72}, {pagodaX - width * 0.35f, bottom - 96});
        eaves.lineTo({pagodaX + width * 0.35f, bottom - 96})
            .quadTo({pagodaX + width * 0.45f, bottom - 72}, {pagodaX + width * 0.75f, bottom - 58});
        // The middle of the lower edge is higher than the tips, so the eaves droop at the ends.
        eaves.lineTo({pagodaX, bottom - 72});
        canvas.fill(eaves, roof);
    }
    // The spire starts at y 260, 8 pixels below the top of the highest roof at 252, so it's joined
    // to it. Its rings shrink on the way up.
    canvas.fill(Path::segment({pagodaX, ground - 440}, {pagodaX, ground - 520}, 8), rgb(0xE8B83A));
    for (int k = 0; k < 4; ++k)
        canvas.fill(Path::ellipse({pagodaX, ground - 450 - k * 18.0f}, 14 - k * 2.0f, 5), rgb(0xE8B83A));
    // Cherry branches reaching in from the upper right, heavy with blossom, and falling petals.
    Dice dice(113);
    // The second and fourth branches start at points of the first, so they join it as twigs; the
    // third enters from the right edge on its own.
    const std::vector<std::vector<Point>> branches = {{{1040, 60}, {880, 120}, {760, 110}, {640, 160}},
                                                      {{880, 120}, {820, 220}, {700, 260}},
                                                      {{1040, 300}, {940, 330}, {860, 420}},
                                                      {{760, 110}, {700, 40}, {600, 20}}};
    // The strokes are finished before the first blossom is painted, so a later branch can't cross
    // flowers of an earlier one.
    for (const auto& branch : branches) canvas.fill(Path::stroke(branch, 18), rgb(0x4A2E2E));
    for (const auto& branch : branches) {
        for (std::size_t i = 1; i < branch.size(); ++i) {
            // Nine blossoms per stretch give 81 over the nine stretches. A random place along the
            // stretch plus a scatter of up to 45 by 40 pixels makes a cloud around the wood. The
            // pink changes with the stretch, not with the single flower.
            for (int k = 0; k < 9; ++k) {
                const Point at = lerp(branch[i - 1], branch[i], dice.between(0, 1)) +
                                 Point{dice.between(-45, 45), dice.between(-40, 40)};
                paintBlossom(canvas, at, dice.between(16, 26), 5, i % 2 == 0 ? rgb(0xFFC0D8) : rgb(0xFFA8C8),
                             rgb(0xE8467A), dice.between(0, 1.2f));
            }
        }
    }
    canvas.fill(Path::below(-4, 1028, 1030, [](float x) { return 920 + 40 * std::sin(x * 0.006f + 1.0f); }),
                LinearGradient({0, 880}, {1024, 1024}, Ramp{rgb(0x7AB86A), rgb(0x4A8A4A)}));
    // Petals come after the foreground, so they also lie on the grass.
    for (int i = 0; i < 30; ++i) {
        const Point at{dice.between(0, 1024), dice.between(300, 1010)};
        canvas.fill(Path::ellipse(at, 7, 4, dice.between(0, 3)), rgb(0xFFB8D0, 0.9f));
    }
    // Stepping stones and a small lantern.
    for (int i = 0; i < 4; ++i)
        canvas.fill(Path::ellipse({600 + i * 100.0f, 960 + (i % 2) * 20.0f}, 44, 16), rgb(0xB8B0B8));
    // Post, lamp box, window and roof share the centre line x 162, so moving the lantern means
    // shifting the four together.
    canvas.fill(Path::rect(150, 880, 24, 100), rgb(0x8A8A8A));
    canvas.fill(Path::rect(130, 850, 64, 40), rgb(0xA8A8A8));
    canvas.fill(Path::rect(145, 858, 34, 24), rgb(0xFFD27A));
    canvas.fill(Path::polygon({{115, 852}, {162, 820}, {209, 852}}), rgb(0x7A7A82));
}

// A red barn and silo among golden fields, hay bales and a fence, a tractor on the lane.
void paintRedBarn(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x4AA8E8)}, {0.45f, rgb(0xD8F0F8)}}, {150, 120}, 380, rgb(0xFFFBE0, 0.9f));
    paintSun(canvas, {150, 120}, 60, rgb(0xFFF4C0), rgb(0xFFF6D0, 0.6f));
    paintCloud(canvas, {560, 140}, 260, rgb(0xFFFFFF), rgb(0xD8EAF4));
    paintCloud(canvas, {900, 240}, 170, rgb(0xFFFFFF), rgb(0xD8EAF4));
    canvas.fill(rollingHill(520, {{30, 1000, 0.6f}, {10, 300, 2.0f}}, 1024), rgb(0x8AC06A));
    for (int i = 0; i < 8; ++i)
        paintRoundTree(canvas, {40 + i * 130.0f, 528 - 10 * std::sin(i * 1.1f)}, 70, rgb(0x4E9A4A), rgb(0x2E7036),
                       rgb(0x5A3E2A));
    // Golden and green fields ploughed in curving rows.
    const auto field = [](float x) { return 600 + 30 * std::sin(x * 0.004f + 1.4f); };
    canvas.fill(Path::below(-4, 1028, 1030, field),
                LinearGradient({0, 560}, {1024, 1024}, Ramp{rgb(0xF2D25A), rgb(0xE0A83A)}));
    for (int i = 0; i < 9; ++i) {
        // The square term widens the spacing toward the viewer: the first gap is 47 pixels and the
        // last 75. Thickness grows as well, from 4 to 10.4.
        const float y = 640 + i * 45.0f + i * i * 2.0f;
        canvas.fill(Path::ribbon(curvePoints({-10, y}, {512, y - 60 - i * 10.0f}, {1040, y + 20}, 30), 4 + i * 0.8f,
                                 4 + i * 0.8f),
                    rgb(0xC8882A, 0.45f));
    }
    // The barn.
    const float barnX = 560, barnGround = 700;
    const Color red = rgb(0xC8342A);
    canvas.fill(Path::polygon({{barnX, barnGround},
                               {barnX, barnGround - 170},
                               {barnX + 50, barnGround - 250},
                               {barnX + 150, barnGround - 300},
                               {barnX + 250, barnGround - 250},
                               {barnX + 300, barnGround - 170},
                               {barnX + 300, barnGround}}),
                LinearGradient({barnX, 0}, {barnX + 300, 0}, Ramp{lighter(red, 0.1f), darker(red, 0.15f)}));
    // The roof line follows the barn's outline 2 to 6 pixels higher or lower and juts out 8 pixels
    // at the eaves, so its stroke of 14 covers the edge of the wall.
    canvas.fill(Path::stroke({{barnX - 8, barnGround - 168},
                              {barnX + 50, barnGround - 254},
                              {barnX + 150, barnGround - 306},
                              {barnX + 250, barnGround - 254},
                              {barnX + 308, barnGround - 168}},
                             14),
                rgb(0x4A3A3A));
    canvas.fill(Path::rect(barnX + 90, barnGround - 130, 120, 130), rgb(0xFFF6EC));
    // The door is inset by 10 pixels at the top and sides but reaches the ground, which leaves a
    // white frame on three sides. The diagonals follow its corners.
    canvas.fill(Path::rect(barnX + 100, barnGround - 120, 100, 120), rgb(0x8A2A22));
    canvas.fill(Path::segment({barnX + 100, barnGround - 120}, {barnX + 200, barnGround}, 8), rgb(0xFFF6EC));
    canvas.fill(Path::segment({barnX + 200, barnGround - 120}, {barnX + 100, barnGround}, 8), rgb(0xFFF6EC));
    canvas.fill(Path::rect(barnX + 120, barnGround - 230, 60, 50), rgb(0xFFF6EC));
    canvas.fill(Path::rect(barnX + 128, barnGround - 222, 44, 34), rgb(0x4A2A22));
    // The silo.
    canvas.fill(Path::rect(barnX + 320, barnGround - 300, 90, 300),
                LinearGradient({barnX + 320, 0}, {barnX + 410, 0}, Ramp{rgb(0xD8D8E0), rgb(0x9A9AA8)}));
    // A radius of 45, half the silo's width, makes the dome meet the walls exactly.
    canvas.fill(Path::ringSector({barnX + 365, barnGround - 300}, 0, 45, kPi, 2 * kPi), rgb(0x7A8A9A));
    for (int k = 1; k < 6; ++k)
        canvas.fill(Path::rect(barnX + 320, barnGround - 300 + k * 50.0f, 90, 4), rgb(0x8A8A98));
    // Fence, hay bales and a tractor on the lane.
    canvas.fill(Path::rect(-4, 760, 540, 10), rgb(0xF2E8D8));
    canvas.fill(Path::rect(-4, 800, 540, 10), rgb(0xF2E8D8));
    for (float x = 20; x < 540; x += 70) canvas.fill(Path::rect(x, 740, 14, 90), rgb(0xFFF6EC));
    // The light disc with two darker rings stands for rolled hay seen from the end.
    for (const Point bale : {Point{160, 900}, Point{320, 940}, Point{860, 880}}) {
        canvas.fill(Path::circle(bale, 60), RadialGradient(bale, 60, Ramp{rgb(0xF8E08A), rgb(0xD8A83A)}));
        canvas.fill(Path::ring(bale, 26, 32), rgb(0xC8922A, 0.7f));
        canvas.fill(Path::ring(bale, 8, 14), rgb(0xC8922A, 0.7f));
    }
    const Point tractor{600, 920};
    canvas.fill(Path::roundedRect(tractor.x, tractor.y - 90, 150, 60, 10), rgb(0x3AA84A));
    canvas.fill(Path::rect(tractor.x + 90, tractor.y - 170, 70, 90), rgb(0x2E8A3E));
    canvas.fill(Path::rect(tractor.x + 100, tractor.y - 160, 50, 50), rgb(0xBFEAF8));
    canvas.fill(Path::rect(tractor.x + 20, tractor.y - 140, 14, 50), rgb(0x3A3A3A));
    // The rear wheel is larger, 52 against 34. The wheels come after the bodywork and overlap it,
    // with hubs of half their radius.
    for (const auto& [offset, radius] : {std::pair{Point{130, -20}, 52.0f}, std::pair{Point{20, -10}, 34.0f}}) {
        canvas.fill(Path::circle(tractor + offset, radius), rgb(0x2A2A2A));
        canvas.fill(Path::circle(tractor + offset, radius * 0.5f), rgb(0xFFC83A));
    }
}

}  // namespace tessaly::pictures
