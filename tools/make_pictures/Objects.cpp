/*
 * Draws seven still-life and toy scenes by stacking filled vector shapes on a canvas about 1024
 * units square, with y growing downwards. Each scene function first covers the whole canvas with a
 * gradient and then works from back to front, so a later fill hides what lies under it and the
 * statement order is part of the picture. The functions share no state except the canvas passed
 * in; the small helpers at the top draw props at a position and size chosen by the caller. Scenes
 * that scatter things randomly build their own generator from a constant seed, so adding or moving
 * a draw changes everything scattered after it.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A round fruit (apple, orange, plum) with a highlight, and a stalk and leaf when `stalk` is set.
void paintRoundFruit(Canvas& canvas, Point centre, float radius, Color skin, bool stalk) {
    // The gradient is centred up and left of the fruit. The far lower-right rim is about 1.53
    // radii from that point, so a ramp 1.5 radii long puts its darkest tone right at that edge.
    canvas.fill(Path::circle(centre, radius),
                RadialGradient(centre + Point{-0.35f * radius, -0.4f * radius}, 1.5f * radius,
                               Ramp{lighter(skin, 0.35f), skin, darker(skin, 0.35f)}));
    // The highlight, like the other parts here, is sized in multiples of the radius, so one recipe
    // serves both the 60-unit and the 105-unit fruit.
    canvas.fill(Path::ellipse(centre + Point{-0.38f * radius, -0.42f * radius}, 0.22f * radius, 0.12f * radius, -0.7f),
                rgb(0xFFFFFF, 0.55f));
    // Without a stalk there is no leaf either; a caller that wants only a leaf has to draw it
    // itself, as the fruit bowl does for its front orange.
    if (!stalk) return;
    // The stalk starts at 0.85 of the radius, inside the skin, so no gap shows where it leaves the
    // fruit.
    canvas.fill(
        Path::segment(centre + Point{0, -0.85f * radius}, centre + Point{0.1f * radius, -1.2f * radius}, 0.1f * radius),
        rgb(0x5A3A22));
    canvas.fill(leaf(centre + Point{0.08f * radius, -1.05f * radius}, centre + Point{0.6f * radius, -1.25f * radius},
                     0.16f * radius, 0.1f),
                rgb(0x4EA040));
}

// A flat-lit wooden tabletop from `top` to the bottom of the picture, with soft grain.
void paintTable(Canvas& canvas, float top, Color wood) {
    // The height is what remains below the top edge, so `top` must be less than 1024.
    canvas.fill(Path::rect(0, top, 1024, 1024 - top),
                LinearGradient({0, top}, {1024, 1024}, Ramp{lighter(wood, 0.1f), wood, darker(wood, 0.2f)}));
    // Spreads seven grain lines evenly down the table. For top = 640 the step is 384 / 7, about
    // 55, which puts the first line at 670 and the last near 999.
    for (int i = 0; i < 7; ++i) {
        const float y = top + 30 + i * (1024 - top) / 7;
        // The ends at -10 and 1040 lie outside the picture, so no line end is seen. The sine gives
        // each line a different bow of at most 20 units at its control point.
        canvas.fill(Path::ribbon(curvePoints({-10, y}, {500, y + 20 * std::sin(i * 1.7f)}, {1040, y - 10}, 30), 3, 3),
                    darker(wood, 0.15f));
    }
    // The bright front strip goes on after the gradient, which would otherwise cover it.
    canvas.fill(Path::rect(0, top, 1024, 10), lighter(wood, 0.25f));
}

// A window in the wall with sky, a hill and a tree outside, and a cross-bar frame.
void paintWindow(Canvas& canvas, float x, float y, float width, float height, Color frame) {
    // The pane is kept as a path because it is both the sky's shape and the clip for the scenery
    // outside.
    const Path pane = Path::rect(x, y, width, height);
    canvas.fill(pane, LinearGradient({0, y}, {0, y + height}, Ramp{rgb(0x6AC0F0), rgb(0xD8F0FA)}));
    canvas.fillInside(pane, cloud({x + width * 0.3f, y + height * 0.35f}, width * 0.45f), rgb(0xFFFFFF));
    // This hill has to be clipped: centred at 0.7 of the width with a half-width of 0.8, it runs
    // from 0.1 widths left of the pane to half a width beyond its right side.
    canvas.fillInside(pane, Path::ellipse({x + width * 0.7f, y + height * 1.05f}, width * 0.8f, height * 0.35f),
                      rgb(0x7AC05A));
    canvas.fillInside(pane, Path::circle({x + width * 0.8f, y + height * 0.25f}, width * 0.1f), rgb(0xFFF2A0));
    // The frame lies outside the given rectangle, 14 units on the top and sides and 20 at the
    // bottom, so callers must leave room. A 300 by 330 window at (80, 90) really covers x 66 to
    // 394 and y 76 to 440.
    canvas.fill(Path::rect(x - 14, y - 14, width + 28, 14), frame);
    canvas.fill(Path::rect(x - 14, y + height, width + 28, 20), frame);
    canvas.fill(Path::rect(x - 14, y, 14, height), frame);
    canvas.fill(Path::rect(x + width, y, 14, height), frame);
    // Subtracting half the 12-unit bar thickness centres the cross on the pane.
    canvas.fill(Path::rect(x + width / 2 - 6, y, 12, height), frame);
    canvas.fill(Path::rect(x, y + height / 2 - 6, width, 12), frame);
}

}  // namespace

// A blue bowl heaped with apples, oranges, grapes and bananas on a wooden table.
void paintFruitBowl(Canvas& canvas) {
    // The wall gradient ends at y 640, the height at which the table is laid over it.
    canvas.fillAll(LinearGradient({0, 0}, {1024, 640}, Ramp{rgb(0xFCE8C8), rgb(0xF2C89A), rgb(0xE0A878)}));
    paintWindow(canvas, 80, 90, 300, 330, rgb(0xFFFFFF));
    canvas.fill(Path::rect(700, 80, 220, 160), rgb(0x8A5A3A));
    // The inner picture is inset 15 units on each side of the brown rectangle, which is what
    // leaves a visible frame.
    canvas.fill(Path::rect(715, 95, 190, 130),
                LinearGradient({715, 95}, {905, 225}, Ramp{rgb(0xF2A05A), rgb(0xE8604A)}));
    canvas.fill(Path::circle({760, 140}, 26), rgb(0xFFE88A));
    canvas.fill(Path::polygon({{715, 225}, {790, 160}, {850, 200}, {905, 150}, {905, 225}}), rgb(0x6A3A5A));
    // A lamp hanging over the table.
    canvas.fill(Path::segment({560, -4}, {560, 130}, 4), rgb(0x3A2A2A));
    // The glow is centred on the lower edge of the shade and painted before it, so the shade
    // blocks the upper part and light seems to come out below.
    paintGlow(canvas, {560, 200}, 160, rgb(0xFFF2C0, 0.6f));
    canvas.fill(Path::polygon({{500, 200}, {520, 130}, {600, 130}, {620, 200}}),
                LinearGradient({500, 0}, {620, 0}, Ramp{rgb(0x3AB8A8), rgb(0x1E7A78)}));
    canvas.fill(Path::ellipse({560, 204}, 24, 10), rgb(0xFFF8D8));
    paintTable(canvas, 640, rgb(0xB8784A));
    // This point places only the shadow. The bowl's body, rim and fruit use absolute coordinates
    // and have to be moved separately.
    const Point bowl{512, 720};
    canvas.fill(Path::ellipse(bowl + Point{20, 200}, 360, 40), rgb(0x5A3A2A, 0.35f));
    // Fruit behind the rim first, then the bowl, then fruit spilling over the front.
    canvas.fill(Path::ellipse({620, 560}, 110, 60, -0.4f),
                RadialGradient({600, 540}, 130, Ramp{rgb(0xFFF28A), rgb(0xF2C83A)}));
    // These fruits reach below the bowl's mouth, for example to y 695 for this one, and rely on
    // the body and rim painted later to hide their lower parts.
    paintRoundFruit(canvas, {330, 600}, 95, rgb(0xE8302A), true);
    paintRoundFruit(canvas, {520, 560}, 105, rgb(0xFF9A2A), false);
    paintRoundFruit(canvas, {700, 610}, 90, rgb(0x8AC83A), true);
    // Lays the grapes in rows of four using integer division for the row, each row shifted half a
    // step of 17. Grape 5 is column 1 of row 1, so it lands at (430 + 34 - 50 + 17, 670) = (431,
    // 670). The 34-unit step is less than the 44-unit diameter, so neighbours overlap.
    for (int i = 0; i < 14; ++i) {
        const Point grape = Point{430, 640} + Point{static_cast<float>(i % 4) * 34 - 50 + (i / 4) * 17.0f,
                                                    static_cast<float>(i / 4) * 30};
        canvas.fill(Path::circle(grape, 22),
                    RadialGradient(grape + Point{-8, -8}, 28, Ramp{rgb(0xB87AE0), rgb(0x6A2A9A)}));
    }
    Path body;
    body.moveTo({140, 680})
        .lineTo({884, 680})
        .quadTo({860, 880}, {640, 900})
        .lineTo({384, 900})
        .quadTo({164, 880}, {140, 680});
    canvas.fill(body, LinearGradient({140, 0}, {884, 0}, Ramp{rgb(0x6AA8F0), rgb(0x2A6AC8), rgb(0x1A4A98)}));
    // The rim spans 512 - 372 = 140 to 512 + 372 = 884, exactly the mouth of the body path, so the
    // two must be changed together.
    canvas.fill(Path::ellipse({512, 680}, 372, 34), rgb(0x8AC0F8));
    // Seven dots run from x 230 to 794 along a sine wave, with the swing halved on odd dots to
    // break up the regularity.
    for (int i = 0; i < 7; ++i)
        canvas.fill(
            Path::circle({230 + i * 94.0f, 770 + 18 * std::sin(i * 0.9f + 1.0f) * (i % 2 == 0 ? 1.0f : 0.5f)}, 20),
            rgb(0xFFFFFF, 0.8f));
    canvas.fill(Path::rect(200, 820, 624, 10), rgb(0xFFE08A, 0.8f));
    canvas.fill(Path::ellipse({512, 912}, 150, 22), rgb(0x1A4A98));
    Path banana;
    // Both long edges curve downwards, but the lower control point is at y 830 and the upper one
    // at 730, which makes the shape thick in the middle and thin at the ends.
    banana.moveTo({560, 700}).quadTo({730, 830}, {890, 650}).lineTo({875, 632}).quadTo({730, 730}, {575, 668});
    canvas.fill(banana, LinearGradient({560, 650}, {880, 720}, Ramp{rgb(0xFFE45A), rgb(0xE8B83A)}));
    paintRoundFruit(canvas, {250, 850}, 80, rgb(0xD82A3A), true);
    paintRoundFruit(canvas, {840, 880}, 60, rgb(0xFFA03A), false);
    // The orange beside this was drawn without a stalk, so its leaf is added here by hand.
    canvas.fill(leaf({900, 860}, {990, 800}, 22), rgb(0x4EA040));
}

// A flowered teapot pouring tea into cups, with cookies on a plate and steam curling up.
void paintTeaTime(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 700}, Ramp{rgb(0xCFEFE8), rgb(0xA8DCD8), rgb(0x8AC8D0)}));
    Dice dice(137);
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate their values from left to right, so x is drawn before y, and the radius
        // follows on the next line. Dots that hang below y 620 are covered later by the
        // tablecloth.
        const Point at{dice.between(0, 1024), dice.between(0, 620)};
        // The hue drifts with position, from 0.45 at the left edge to about 0.71 at the right.
        canvas.fill(Path::circle(at, dice.between(6, 18)), hsv(0.45f + at.x / 4000, 0.25f, 1, 0.6f));
    }
    // A shelf of storage jars and a clock on the wall.
    canvas.fill(Path::rect(520, 250, 470, 16), rgb(0xB8845A));
    struct Jar {
        float x, width, height;
        std::uint32_t color;
    };
    // Jars are given by left edge and size and stand on the shelf top at y 250, so their y is
    // derived from the height.
    for (const Jar& jar : {Jar{570, 80, 120, 0xF2A03A}, Jar{680, 90, 90, 0xE8467A}, Jar{800, 70, 140, 0x5AA84A},
                           Jar{900, 80, 100, 0x9A6AD0}}) {
        canvas.fill(Path::roundedRect(jar.x, 250 - jar.height, jar.width, jar.height, 14), rgb(jar.color, 0.85f));
        // The lid overlaps the jar by 4 units so no wall shows between them: a 120-unit jar starts
        // at y 130 and its lid covers 116 to 134.
        canvas.fill(Path::rect(jar.x - 4, 250 - jar.height - 14, jar.width + 8, 18), rgb(0x8A5A3A));
        canvas.fill(Path::rect(jar.x + 12, 250 - jar.height * 0.7f, 10, jar.height * 0.5f), rgb(0xFFFFFF, 0.5f));
    }
    const Point clock{200, 190};
    canvas.fill(Path::circle(clock, 96), rgb(0xE8703A));
    canvas.fill(Path::circle(clock, 80), rgb(0xFFFBF2));
    // Twelve marks at 30-degree steps, with the larger ones at every third step, which are the
    // quarter hours.
    for (int i = 0; i < 12; ++i)
        canvas.fill(Path::circle(polar(clock, 64, i * kPi / 6), i % 3 == 0 ? 7.0f : 4.0f), rgb(0x5A3A2A));
    // Angles start at the right and turn clockwise because y points down, so -kPi / 2 is twelve
    // o'clock. Going back 0.9 radians from there sets the hour hand a little past ten, which
    // agrees with the minute hand at about twelve minutes.
    canvas.fill(Path::segment(clock, polar(clock, 44, -kPi / 2 - 0.9f), 8), rgb(0x3A2A2A));
    canvas.fill(Path::segment(clock, polar(clock, 62, -0.3f), 5), rgb(0x3A2A2A));
    canvas.fill(Path::rect(0, 620, 1024, 404), LinearGradient({0, 620}, {0, 1024}, Ramp{rgb(0xF8E8F0), rgb(0xE8C8D8)}));
    // Sixteen points of 64 units fill the 1024-unit edge exactly; another step would leave a
    // cut-off point at the right.
    for (float x = 0; x < 1024; x += 64)
        canvas.fill(Path::polygon({{x, 620}, {x + 64, 620}, {x + 32, 660}}), rgb(0xF2B8C8));
    // The teapot.
    const Point pot{380, 610};
    canvas.fill(Path::ellipse(pot + Point{20, 190}, 250, 30), rgb(0x8A5A6A, 0.3f));
    Path spout;
    // The spout's root lies within the pot's 220-unit half-width, so the body painted afterwards
    // hides the join. The handle ring depends on the same order.
    spout.moveTo(pot + Point{150, 40})
        .quadTo(pot + Point{230, 30}, pot + Point{280, -110})
        .lineTo(pot + Point{310, -115})
        .quadTo(pot + Point{260, 60}, pot + Point{170, 130});
    canvas.fill(spout, rgb(0x3A7AC8));
    canvas.fill(Path::ring(pot + Point{-200, 40}, 55, 85), rgb(0x2A5AA8));
    canvas.fill(Path::ellipse(pot + Point{0, 40}, 220, 170),
                RadialGradient(pot + Point{-80, -50}, 320, Ramp{rgb(0x8AC0F8), rgb(0x3A7AC8), rgb(0x1E4A98)}));
    // Lid rim, lid and knob are stacked upwards after the body, each overlapping the one before.
    canvas.fill(Path::ellipse(pot + Point{0, -120}, 120, 30), rgb(0x2A5AA8));
    canvas.fill(Path::ellipse(pot + Point{0, -135}, 100, 40), rgb(0x5A9AE8));
    canvas.fill(Path::circle(pot + Point{0, -185}, 24), rgb(0xFFD23A));
    for (int i = 0; i < 5; ++i) {
        const Point flower = pot + Point{-120 + i * 60.0f, 40 + 30 * std::sin(i * 1.4f)};
        // The petals reach in to 16 - 11 = 5 units from the middle, so the centre disc of radius 8
        // closes the hole between them.
        for (int k = 0; k < 5; ++k)
            canvas.fill(Path::circle(polar(flower, 16, k * 2 * kPi / 5), 11),
                        i % 2 == 0 ? rgb(0xFFFFFF) : rgb(0xFFC8D8));
        canvas.fill(Path::circle(flower, 8), rgb(0xFFD23A));
    }
    canvas.fill(Path::ellipse(pot + Point{-100, -30}, 40, 20, -0.6f), rgb(0xFFFFFF, 0.45f));
    // Tea pouring into the near cup, and the cups.
    canvas.fill(
        Path::ribbon(curvePoints(pot + Point{300, -112}, pot + Point{360, -100}, pot + Point{380, 120}, 20), 12, 8),
        rgb(0xC8702A, 0.9f));
    // The stream of tea just drawn ends at (760, 730), inside the mouth of the first cup, so
    // painting the cups now covers its tip. Moving that cup or the pot means adjusting the stream
    // too.
    for (const auto& [at, color] :
         {std::pair{Point{760, 820}, rgb(0xF27A9A)}, std::pair{Point{880, 640}, rgb(0xF2C83A)}}) {
        // Size follows from height in the picture: a cup below y 700 is near and full size, one
        // above is drawn at 0.7. The cup dimensions below are multiplied by this factor.
        const float s = at.y > 700 ? 1.0f : 0.7f;
        canvas.fill(Path::ellipse(at + Point{0, 70 * s}, 170 * s, 34 * s), rgb(0xFFFFFF));
        canvas.fill(Path::ellipse(at + Point{0, 66 * s}, 130 * s, 22 * s), darker(color, 0.1f));
        // The handle is painted before the cup, which then hides the inner side of the ring.
        canvas.fill(Path::ring(at + Point{120 * s, 0}, 26 * s, 42 * s), color);
        Path cup;
        cup.moveTo(at + Point{-130 * s, -80 * s})
            .lineTo(at + Point{130 * s, -80 * s})
            .quadTo(at + Point{125 * s, 60 * s}, at + Point{0, 62 * s})
            .quadTo(at + Point{-125 * s, 60 * s}, at + Point{-130 * s, -80 * s});
        canvas.fill(cup, LinearGradient(at + Point{-130 * s, 0}, at + Point{130 * s, 0},
                                        Ramp{lighter(color, 0.3f), color, darker(color, 0.2f)}));
        canvas.fill(Path::ellipse(at + Point{0, -80 * s}, 130 * s, 26 * s), rgb(0xFFFFFF));
        // The tea is smaller than the white ellipse under it and 2 units lower, which leaves a
        // pale rim showing around it.
        canvas.fill(Path::ellipse(at + Point{0, -78 * s}, 112 * s, 18 * s), rgb(0xA85A2A));
        for (int k = 0; k < 2; ++k) {
            std::vector<Point> steam;
            // Builds each wisp from 17 points rising from 110 to 254 units above the cup centre,
            // before scaling. Adding k to the sine's phase keeps the two wisps from being copies
            // of each other.
            for (int j = 0; j <= 16; ++j)
                steam.push_back(at + Point{(-30 + k * 60.0f) * s + 14 * std::sin(j * 0.6f + k), (-110 - j * 9.0f) * s});
            canvas.fill(Path::ribbon(steam, 10 * s, 3 * s), rgb(0xFFFFFF, 0.7f));
        }
    }
    // A plate of cookies.
    canvas.fill(Path::ellipse({200, 900}, 170, 50), rgb(0xFFFFFF));
    canvas.fill(Path::ellipse({200, 896}, 130, 34), rgb(0xF2E8F0));
    for (const Point cookie : {Point{140, 880}, Point{250, 870}, Point{200, 850}}) {
        canvas.fill(Path::ellipse(cookie, 60, 24), rgb(0xD8A058));
        // The chips step 20 units across and alternate between 4 units above and 4 below the
        // middle of the cookie.
        for (int k = 0; k < 4; ++k)
            canvas.fill(Path::circle(cookie + Point{-30 + k * 20.0f, (k % 2) * 8.0f - 4}, 5), rgb(0x5A3A22));
    }
}

// A three-tier birthday cake with candles, under bunting and balloons.
void paintBirthdayCake(Canvas& canvas) {
    canvas.fillAll(RadialGradient({512, 500}, 800, Ramp{rgb(0xFFF0F6), rgb(0xF8C8E0), rgb(0xC89AE0)}));
    // Bunting strung in two swags.
    static constexpr std::uint32_t kFlags[] = {0xF2463A, 0xFFC83A, 0x3AB86A, 0x3A8AE8, 0x9A5AD0, 0xFF8A2A};
    for (int swag = 0; swag < 2; ++swag) {
        // The first string runs from (-10, 60) to (522, 90) and the second from (502, 90) to
        // (1034, 60), so they meet at equal height near the middle and leave the picture at both
        // sides.
        const Point from{swag * 512.0f - 10, 60.0f + swag * 30}, to{swag * 512.0f + 522, 90.0f - swag * 30};
        // This is a control point, not a point on the string; a quadratic curve reaches only half
        // of the offset, so the string drops about 60 units.
        const Point sag = lerp(from, to, 0.5f) + Point{0, 120};
        canvas.fill(Path::stroke(curvePoints(from, sag, to, 20), 4), rgb(0x8A6A8A));
        // The flags stop at i = 8 because their second corner is 0.08 further on: 8/9 + 0.08 is
        // about 0.97, still on the string.
        for (int i = 1; i < 9; ++i) {
            const float t = i / 9.0f;
            // Three nested interpolations evaluate the quadratic curve at t from the string's own
            // control points, so the flag corners stay on the string if its ends move.
            const Point a = lerp(lerp(from, sag, t), lerp(sag, to, t), t);
            const Point b = lerp(lerp(from, sag, t + 0.08f), lerp(sag, to, t + 0.08f), t + 0.08f);
            // The second string starts three colours further on. The palette has six entries and
            // is indexed modulo 6 throughout this scene, so a change in its length affects those
            // places too.
            canvas.fill(Path::polygon({a, b, lerp(a, b, 0.5f) + Point{0, 70}}), rgb(kFlags[(i + swag * 3) % 6]));
        }
    }
    // Balloons on strings.
    for (const auto& [at, color] :
         {std::pair{Point{130, 330}, rgb(0xF2463A)}, std::pair{Point{240, 250}, rgb(0x3A8AE8)},
          std::pair{Point{880, 300}, rgb(0xFFC83A)}, std::pair{Point{790, 220}, rgb(0x3AB86A)}}) {
        canvas.fill(Path::stroke(curvePoints(at + Point{0, 90}, at + Point{30, 200}, at + Point{0, 330}, 16), 3),
                    rgb(0x8A6A8A));
        canvas.fill(Path::ellipse(at, 70, 88),
                    RadialGradient(at + Point{-25, -30}, 110, Ramp{lighter(color, 0.4f), color, darker(color, 0.2f)}));
        // The small knot spans 84 to 96 below the centre and covers both the balloon's lower edge
        // at 88 and the start of the string at 90.
        canvas.fill(Path::polygon({at + Point{-10, 96}, at + Point{10, 96}, at + Point{0, 84}}), color);
    }
    // Table and stand.
    canvas.fill(Path::rect(0, 860, 1024, 164),
                LinearGradient({0, 860}, {1024, 1024}, Ramp{rgb(0xE8A0C0), rgb(0xC87AA8)}));
    canvas.fill(Path::ellipse({512, 860}, 330, 40), rgb(0xFFFFFF));
    canvas.fill(Path::rect(492, 860, 40, 60), rgb(0xF2F2F6));
    canvas.fill(Path::ellipse({512, 930}, 130, 24), rgb(0xE8E8EE));
    // Three tiers, each with icing dripping over its rim.
    struct Tier {
        float width, top, height;
        std::uint32_t sponge, icing;
    };
    // Tiers are listed from the bottom up because later ones paint over earlier ones. Each upper
    // tier reaches 5 units past the top of the one below, for example 500 + 165 = 665 against 660,
    // so no gap opens between them.
    static constexpr Tier kTiers[] = {
        {560, 660, 190, 0xF2A0C0, 0xFFFFFF}, {420, 500, 165, 0x9AD8F0, 0xFFF2A0}, {280, 370, 135, 0xC8A8F0, 0xFFC8DC}};
    for (const Tier& tier : kTiers) {
        const float left = 512 - tier.width / 2;
        canvas.fill(
            Path::roundedRect(left, tier.top, tier.width, tier.height, 16),
            LinearGradient({left, 0}, {left + tier.width, 0},
                           Ramp{lighter(rgb(tier.sponge), 0.2f), rgb(tier.sponge), darker(rgb(tier.sponge), 0.12f)}));
        Path icing;
        // The outline follows the top edge from left to right with rounded corners, and the loop
        // then brings it back from right to left along the dripping lower edge.
        icing.moveTo({left, tier.top + 10});
        icing.quadTo({left, tier.top}, {left + 14, tier.top});
        icing.lineTo({left + tier.width - 14, tier.top});
        icing.quadTo({left + tier.width, tier.top}, {left + tier.width, tier.top + 10});
        // Truncation gives 12, 9 and 6 drips for the three tiers, which keeps the spacing near 47
        // units on each. A tier narrower than 46 would give zero and a division by zero below.
        const int drips = static_cast<int>(tier.width / 46);
        // Counts down because the path is now at the right edge and must return to the left
        // without crossing itself.
        for (int i = drips; i >= 0; --i) {
            // The float width comes first in the product on purpose: i / drips alone would be an
            // integer division and give 0 for each i below drips.
            const float x = left + tier.width * i / drips;
            const float depth = 26 + 22 * std::abs(std::sin(i * 1.9f));
            icing.lineTo({x, tier.top + 24});
            // Each drip takes half a spacing and the next lineTo covers the other half as flat
            // icing. The curve reaches half of its control depth, so drips hang roughly 13 to 24
            // units.
            icing.quadTo({x - 12, tier.top + 24 + depth}, {x - tier.width / drips / 2, tier.top + 24});
        }
        canvas.fill(icing, rgb(tier.icing));
        for (int i = 0; i < 12; ++i) {
            // Multiplying by 7 modulo 12 visits each of the twelve columns once in a jumbled
            // order, while the row cycles through four. For the bottom tier, i = 1 gives column 7
            // and row 1, so (232 + 30 + 500 * 7 / 11, 660 + 70 + 25), about (580, 755).
            const Point at{left + 30 + (tier.width - 60) * ((i * 7) % 12) / 11.0f,
                           tier.top + 70 + ((i * 5) % 4) * (tier.height - 90) / 4};
            canvas.fill(Path::roundedRect(at.x, at.y, 16, 6, 3).transformed(Affine::rotateAbout(at, i * 0.7f)),
                        rgb(kFlags[i % 6]));
        }
    }
    // Candles and flames.
    for (int i = 0; i < 5; ++i) {
        // Candle tops alternate between y 300 and 310. With a length of 75 they end below the top
        // tier's edge at 370, so they look planted in the icing.
        const float x = 412 + i * 50.0f, top = 300 + (i % 2) * 10.0f;
        canvas.fill(Path::roundedRect(x - 9, top, 18, 75, 4), rgb(kFlags[(i + 2) % 6]));
        canvas.fill(Path::rect(x - 9, top + 20, 18, 8), rgb(0xFFFFFF, 0.7f));
        canvas.fill(Path::rect(x - 9, top + 46, 18, 8), rgb(0xFFFFFF, 0.7f));
        // Glow, outer flame and pale core must keep this order, as each is smaller than the one
        // before.
        paintGlow(canvas, {x, top - 30}, 50, rgb(0xFFE08A, 0.6f));
        canvas.fill(leaf({x, top - 4}, {x, top - 52}, 12), rgb(0xFFB03A));
        canvas.fill(leaf({x, top - 6}, {x, top - 36}, 6), rgb(0xFFF6C0));
    }
    Dice dice(139);
    for (int i = 0; i < 60; ++i) {
        const Point at{dice.between(0, 1024), dice.between(0, 1024)};
        // Keeps confetti off the cake, that is x 212 to 812 and y 280 to 880. A skipped piece
        // never draws its angle, so changing this area also shifts the later pieces.
        if (std::abs(at.x - 512) < 300 && at.y > 280 && at.y < 880) continue;
        // The piece is built around the origin so that it turns about its own middle before being
        // moved into position.
        canvas.fill(Path::rect(-6, -3, 12, 6).transformed(Affine::place(at, dice.between(0, kPi))), rgb(kFlags[i % 6]));
    }
}

// An acoustic guitar under warm stage lights, music notes drifting up.
void paintGuitar(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0x2A1A4A), rgb(0x5A1E5A), rgb(0x8A2A4A)}));
    // Each beam leans towards the opposite side: the left one, from x 150, lands between 480 and
    // 920, and the right one, from 870, between 100 and 540, so they cross.
    for (const auto& [from, color] :
         {std::pair{Point{150, -20}, rgb(0xFFE0A0, 0.25f)}, std::pair{Point{870, -20}, rgb(0xA0E0FF, 0.22f)}}) {
        canvas.fill(Path::polygon({from + Point{-30, 0},
                                   from + Point{30, 0},
                                   {from.x + (from.x < 512 ? 550.0f : -550.0f) + 220, 1030},
                                   {from.x + (from.x < 512 ? 550.0f : -550.0f) - 220, 1030}}),
                    LinearGradient(from, {from.x, 1024}, Ramp{color, withAlpha(color, 0.05f)}));
    }
    // A lighting truss along the top, each lamp its own colour.
    canvas.fill(Path::rect(-4, 30, 1032, 14), rgb(0x5A5A6A));
    canvas.fill(Path::rect(-4, 70, 1032, 8), rgb(0x4A4A5A));
    for (float x = 0; x < 1024; x += 40) canvas.fill(Path::segment({x, 36}, {x + 40, 74}, 4), rgb(0x4A4A5A));
    for (int i = 0; i < 6; ++i) {
        const Point lamp{90 + i * 170.0f, 100};
        // Dividing by 6 rather than 5 stops the hue short of 1, which would repeat the first
        // lamp's red.
        const Color color = hsv(i / 6.0f, 0.6f, 1);
        canvas.fill(Path::segment({lamp.x, 78}, lamp, 6), rgb(0x3A3A4A));
        canvas.fill(Path::roundedRect(lamp.x - 26, lamp.y, 52, 40, 10), rgb(0x2A2A36));
        // The glow spills over the lamp housing, and the bright lens is painted on top of it.
        paintGlow(canvas, lamp + Point{0, 46}, 60, withAlpha(color, 0.8f));
        canvas.fill(Path::ellipse(lamp + Point{0, 40}, 22, 8), color);
    }
    canvas.fill(Path::rect(0, 880, 1024, 144), LinearGradient({0, 880}, {0, 1024}, Ramp{rgb(0x6A3A2A), rgb(0x3A1E1A)}));
    for (float x = 0; x < 1024; x += 128) canvas.fill(Path::rect(x, 880, 4, 144), rgb(0x2A1410, 0.5f));
    // An amplifier on the left of the stage.
    canvas.fill(Path::roundedRect(40, 640, 280, 260, 18),
                LinearGradient({40, 0}, {320, 0}, Ramp{rgb(0x3A3040), rgb(0x1E1824)}));
    canvas.fill(Path::roundedRect(60, 700, 240, 180, 12), rgb(0x4A3E4E));
    canvas.fill(Path::circle({180, 790}, 70), rgb(0x2A222E));
    canvas.fill(Path::circle({180, 790}, 26), rgb(0x5A4E5E));
    for (int i = 0; i < 4; ++i) canvas.fill(Path::circle({80 + i * 40.0f, 670}, 9), rgb(0xE8C87A));
    // The guitar, drawn upright around the origin and leant to the right.
    const Affine place = Affine::place({520, 560}, 0.5f);
    // Transforms the shape but not the paint. Gradients are therefore given in canvas coordinates,
    // and callers must pass their points through place.apply as the body and neck do.
    const auto draw = [&](const Path& shape, auto paint) { canvas.fill(shape.transformed(place), paint); };
    Path body;
    // The outline goes down the right side and back up the left with the x values negated, so an
    // edit to one side needs the same edit on the other.
    body.moveTo({0, -60}).cubicTo({130, -70}, {150, 40}, {110, 90}).cubicTo({240, 160}, {230, 390}, {0, 400});
    body.cubicTo({-230, 390}, {-240, 160}, {-110, 90}).cubicTo({-150, 40}, {-130, -70}, {0, -60});
    // The shift is applied before the lean and turns with it, so on the canvas the shadow falls
    // mostly downwards, about (4, 18).
    draw(body.transformed(Affine::translate({12, 14})), rgb(0x1A0E1A, 0.4f));
    draw(body, RadialGradient(place.apply({-60, 140}), 420, Ramp{rgb(0xF8C87A), rgb(0xE89A3A), rgb(0xA85A22)}));
    draw(Path::ring({0, 150}, 70, 82), rgb(0x5A2E1A));
    draw(Path::circle({0, 150}, 66), rgb(0x2A1410));
    draw(Path::roundedRect(-70, 280, 140, 28, 8), rgb(0x3A1E12));
    // The neck ends at y 60, just short of the sound hole's ring, whose top is at 150 - 82 = 68.
    draw(Path::rect(-45, -500, 90, 560),
         LinearGradient(place.apply({-45, 0}), place.apply({45, 0}), Ramp{rgb(0x6A3A22), rgb(0x4A2616)}));
    for (int i = 0; i < 12; ++i) draw(Path::rect(-45, -480 + i * 42.0f, 90, 4), rgb(0xD8D8E0));
    // Adding 21, half of the 42-unit fret spacing, centres each dot between two frets. For i = 2
    // the dot is at -375, between the frets at -396 and -354.
    for (int i : {2, 4, 6, 8}) draw(Path::circle({0, -480 + i * 42.0f + 21}, 6), rgb(0xF2F2F2));
    Path head;
    head.moveTo({-45, -500}).lineTo({-60, -640}).quadTo({0, -670}, {60, -640}).lineTo({45, -500});
    draw(head, rgb(0x3A1E12));
    for (int i = 0; i < 3; ++i)
        for (float side : {-1.0f, 1.0f}) draw(Path::circle({side * 74, -540 - i * 36.0f}, 12), rgb(0xE8E0D0));
    for (int i = 0; i < 6; ++i) {
        const float x = -30 + i * 12.0f;
        // The strings are drawn last so that they pass over neck, sound hole and head. They start
        // at -600 on the head and end at 290, on the bridge, which covers 280 to 308.
        draw(Path::rect(x - 1, -600, 2.2f, 890), rgb(0xF2EEE0, 0.9f));
    }
    // Music notes in the spotlights.
    const auto note = [&](Point at, float size, Color color, bool pair) {
        canvas.fill(Path::ellipse(at, size * 0.55f, size * 0.4f, -0.4f), color);
        canvas.fill(Path::rect(at.x + size * 0.4f, at.y - size * 2, size * 0.15f, size * 2), color);
        if (pair) {
            canvas.fill(Path::ellipse(at + Point{size * 1.6f, -size * 0.4f}, size * 0.55f, size * 0.4f, -0.4f), color);
            canvas.fill(Path::rect(at.x + size * 2.0f, at.y - size * 2.4f, size * 0.15f, size * 2), color);
            // The beam ends at 2.15 because the second stem starts at 2.0 and is 0.15 wide, and
            // its upper corners match the tops of the two stems.
            canvas.fill(Path::polygon({{at.x + size * 0.4f, at.y - size * 2},
                                       {at.x + size * 2.15f, at.y - size * 2.4f},
                                       {at.x + size * 2.15f, at.y - size * 2.0f},
                                       {at.x + size * 0.4f, at.y - size * 1.6f}}),
                        color);
        } else {
            canvas.fill(leaf({at.x + size * 0.5f, at.y - size * 2}, {at.x + size * 1.2f, at.y - size * 1.0f},
                             size * 0.2f, -0.2f),
                        color);
        }
    };
    note({160, 300}, 44, rgb(0xFFE08A), true);
    note({820, 200}, 36, rgb(0x8AE0FF), false);
    note({880, 520}, 50, rgb(0xFF9AC8), true);
    // A microphone on its stand at the front right, its lead snaking over the boards.
    canvas.fill(Path::ellipse({900, 1000}, 70, 14), rgb(0x1A1A22));
    canvas.fill(Path::segment({900, 1000}, {880, 700}, 10), rgb(0x3A3A46));
    canvas.fill(Path::segment({880, 700}, {800, 640}, 8), rgb(0x3A3A46));
    // The rotation point (780, 635) is the middle of the rectangle, so the microphone's body tilts
    // in place.
    canvas.fill(Path::roundedRect(760, 600, 40, 70, 18).transformed(Affine::rotateAbout({780, 635}, -0.9f)),
                rgb(0x2A2A32));
    canvas.fill(Path::circle({772, 622}, 24), RadialGradient({764, 614}, 30, Ramp{rgb(0xE8E8F0), rgb(0x8A8A9A)}));
    canvas.fill(Path::stroke(curvePoints({900, 1000}, {700, 1040}, {560, 960}, 20), 6), rgb(0x1A1A22));
    note({120, 640}, 34, rgb(0xB8FFB0), false);
    note({330, 130}, 28, rgb(0xFFFFFF, 0.8f), false);
}

// A friendly robot waving in a workshop of turning gears.
void paintRobot(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0x9AE0E8), rgb(0x6AB8D8), rgb(0x4A8AC0)}));
    const auto gear = [&](Point centre, float radius, int teeth, Color color) {
        Path shape;
        std::vector<Point> outline;
        for (int i = 0; i < teeth * 4; ++i) {
            // Four outline points are used per tooth. The float divisor avoids integer arithmetic;
            // with 12 teeth the points are 7.5 degrees apart.
            const float angle = 2 * kPi * i / (teeth * 4.0f);
            // Two points at full radius make the flat top of a tooth and the next two at 0.84 make
            // the valley, with the sloping sides formed by the lines between them.
            outline.push_back(polar(centre, (i % 4 < 2) ? radius : radius * 0.84f, angle));
        }
        shape = Path::polygon(outline);
        // A real hole rather than a painted disc, so the background shows through the gear.
        shape.hole(Path::circle(centre, radius * 0.3f));
        canvas.fill(shape, color);
    };
    gear({140, 160}, 130, 12, rgb(0x7AC8D8));
    gear({310, 290}, 80, 9, rgb(0x8AD0E0));
    gear({900, 780}, 170, 14, rgb(0x5A9AC8));
    gear({880, 170}, 90, 10, rgb(0x8AC8E0));
    canvas.fill(Path::rect(0, 860, 1024, 164), LinearGradient({0, 860}, {0, 1024}, Ramp{rgb(0x8A9AB0), rgb(0x5A6A80)}));
    // Starting at -40 puts part of a slanted stripe at the left edge, where the floor would
    // otherwise begin with a bare wedge.
    for (float x = -40; x < 1024; x += 110)
        canvas.fill(Path::polygon({{x, 860}, {x + 50, 860}, {x + 10, 1024}, {x - 40, 1024}}), rgb(0xFFD23A, 0.35f));
    const Color metal = rgb(0xD8DEE8), accent = rgb(0xF2703A);
    // Returns a light-to-dark metal gradient between two canvas points. Most callers give both the
    // same y, so the shading runs straight across the part.
    const auto shiny = [](Point from, Point to, Color c) {
        return LinearGradient(from, to, Ramp{lighter(c, 0.3f), c, darker(c, 0.25f)});
    };
    canvas.fill(Path::ellipse({512, 900}, 260, 30), rgb(0x2A3A4A, 0.3f));
    // Tracks, body, arms, head.
    canvas.fill(Path::roundedRect(330, 780, 364, 110, 55), rgb(0x3A4A5A));
    for (int i = 0; i < 4; ++i) canvas.fill(Path::circle({390 + i * 82.0f, 835}, 30), rgb(0x8A9AAA));
    canvas.fill(Path::roundedRect(360, 480, 304, 300, 40), shiny({360, 0}, {664, 0}, metal));
    canvas.fill(Path::roundedRect(410, 540, 204, 150, 20), rgb(0x2A3A5A));
    // The lamps are red, yellow and green from left to right.
    for (int i = 0; i < 3; ++i)
        canvas.fill(Path::circle({455 + i * 57.0f, 590}, 18), rgb(i == 0 ? 0xF2463A : i == 1 ? 0xFFD23A : 0x3AD86A));
    for (int i = 0; i < 5; ++i) canvas.fill(Path::rect(430 + i * 34.0f, 640, 22, 30), rgb(0x5AC8F0, 0.4f + 0.12f * i));
    // The shoulder lies at x 365, just inside the body's edge at 360, so the arm joins without a
    // gap. The raised arm does the same at 660 against 664.
    canvas.fill(Path::stroke({{365, 540}, {250, 620}, {200, 740}}, 40), shiny({200, 0}, {365, 0}, rgb(0xB8C0CC)));
    canvas.fill(Path::ring({195, 770}, 22, 46), accent);
    canvas.fill(Path::stroke({{660, 540}, {780, 460}, {830, 330}}, 40), shiny({660, 0}, {830, 0}, rgb(0xB8C0CC)));
    canvas.fill(Path::ring({840, 300}, 22, 46), accent);
    // The neck overlaps both parts, 10 units over the body's top and 10 under the head, which is
    // painted next.
    canvas.fill(Path::rect(480, 440, 64, 50), rgb(0x8A9AAA));
    canvas.fill(Path::roundedRect(350, 200, 324, 250, 60), shiny({350, 0}, {674, 0}, metal));
    canvas.fill(Path::roundedRect(390, 250, 244, 140, 40), rgb(0x1E2A44));
    for (float x : {455.0f, 570.0f}) {
        paintGlow(canvas, {x, 320}, 60, rgb(0x5AF0FF, 0.5f));
        canvas.fill(Path::circle({x, 320}, 30), rgb(0x5AF0FF));
        canvas.fill(Path::circle({x + 8, 312}, 9), rgb(0xFFFFFF));
    }
    // With y pointing down, angles between 0 and kPi lie below the centre, so the arc curves as a
    // smile; trimming 0.2 from each end keeps it from becoming a full half circle.
    canvas.fill(Path::ringSector({512, 350}, 30, 40, 0.2f, kPi - 0.2f), rgb(0x5AF0FF));
    // The ears are centred 20 units outside the head's sides at 350 and 674, so their inner edges
    // just touch it.
    for (float x : {330.0f, 694.0f}) canvas.fill(Path::roundedRect(x - 20, 280, 40, 90, 14), accent);
    canvas.fill(Path::segment({512, 200}, {512, 120}, 10), rgb(0x8A9AAA));
    paintGlow(canvas, {512, 110}, 60, rgb(0xFF5A3A, 0.6f));
    canvas.fill(Path::circle({512, 110}, 22), rgb(0xFF5A3A));
    // Movement arcs share the raised hand's centre, and grow in radius by 30 while fading from 0.7
    // to 0.3.
    for (int i = 0; i < 3; ++i)
        canvas.fill(Path::ringSector({840, 300}, 70 + i * 30.0f, 80 + i * 30.0f, -1.3f, -0.4f),
                    rgb(0xFFFFFF, 0.7f - i * 0.2f));
    // A little helper drone hovering on the right.
    const Point drone{860, 600};
    canvas.fill(Path::segment(drone + Point{0, -40}, drone + Point{0, -70}, 6), rgb(0x6A7A8A));
    canvas.fill(Path::ellipse(drone + Point{0, -72}, 70, 8), rgb(0x3A4A5A, 0.8f));
    canvas.fill(Path::circle(drone, 50), shiny(drone - Point{50, 0}, drone + Point{50, 0}, rgb(0xF2C83A)));
    canvas.fill(Path::circle(drone + Point{0, -4}, 22), rgb(0x1E2A44));
    canvas.fill(Path::circle(drone + Point{0, -4}, 10), rgb(0x5AF0FF));
    for (float side : {-1.0f, 1.0f})
        canvas.fill(Path::segment(drone + Point{side * 24, 40}, drone + Point{side * 36, 70}, 6), rgb(0x6A7A8A));
}

// Three ice-cream cones with different scoops and toppings against a sunny pastel sky.
void paintIceCream(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0xFFE0EC), rgb(0xFFF2D8), rgb(0xD8F0FF)}));
    for (int i = 0; i < 16; ++i) {
        const float angle = i * kPi / 8;
        // Rays are 1500 long because the farthest corner is about 1276 from the sun; shorter ones
        // would show their ends. Each covers 0.18 of the 0.39 radians between rays.
        canvas.fill(
            Path::polygon({{900, 120}, polar({900, 120}, 1500, angle - 0.09f), polar({900, 120}, 1500, angle + 0.09f)}),
            rgb(0xFFFFFF, 0.35f));
    }
    paintSun(canvas, {900, 120}, 70, rgb(0xFFE45A), rgb(0xFFF2A0, 0.6f));
    Dice dice(149);
    static constexpr std::uint32_t kSprinkles[] = {0xF2463A, 0xFFC83A, 0x3AB86A, 0x3A8AE8, 0xF27AB8, 0xFFFFFF};
    const auto scoop = [&](Point centre, float radius, Color flavour) {
        Path ball = Path::circle(centre, radius);
        // Seven bumps from one side to the other make the ruffled skirt of the scoop. They are
        // added to the ball's path so that one gradient shades both together.
        for (int k = 0; k < 7; ++k)
            ball.add(Path::circle(centre + Point{-radius + k * radius / 3, radius * 0.7f}, radius * 0.3f));
        canvas.fill(ball, RadialGradient(centre + Point{-0.35f * radius, -0.4f * radius}, 1.6f * radius,
                                         Ramp{lighter(flavour, 0.35f), flavour, darker(flavour, 0.2f)}));
    };
    const auto cone = [&](Point top, float width, float height) {
        const Path shape =
            Path::polygon({top + Point{-width / 2, 0}, top + Point{width / 2, 0}, top + Point{0, height}});
        canvas.fill(shape, LinearGradient(top + Point{-width / 2, 0}, top + Point{width / 2, 0},
                                          Ramp{rgb(0xF2C07A), rgb(0xD8944A)}));
        // Hatches the wafer with two sets of parallel lines, each 400 across and 400 down, so they
        // cross at right angles. Most run past the cone's sides, hence the clipping.
        for (int i = -6; i <= 6; ++i) {
            canvas.fillInside(shape,
                              Path::segment(top + Point{i * 40.0f - 200, 0}, top + Point{i * 40.0f + 200, 400}, 5),
                              rgb(0xB87A3A));
            canvas.fillInside(shape,
                              Path::segment(top + Point{i * 40.0f + 200, 0}, top + Point{i * 40.0f - 200, 400}, 5),
                              rgb(0xB87A3A));
        }
    };
    // Each ice cream is built upwards: the lowest scoop reaches 60 units or so below the cone's
    // top edge and hides it, and every higher scoop overlaps the one beneath.
    cone({230, 560}, 220, 420);
    scoop({230, 500}, 120, rgb(0xF8A8C8));
    scoop({230, 330}, 100, rgb(0xFFF2D8));
    // Angles from -kPi to 0 lie above the centre, so the sprinkles fall on the upper half of the
    // scoop, and a distance of at most 90 keeps their centres within its 100-unit radius.
    for (int i = 0; i < 24; ++i)
        canvas.fill(Path::roundedRect(-9, -3, 18, 6, 3)
                        .transformed(Affine::place(polar({230, 330}, dice.between(20, 90), dice.between(-kPi, 0)),
                                                   dice.between(0, kPi))),
                    rgb(kSprinkles[i % 6]));
    canvas.fill(Path::circle({240, 215}, 34), RadialGradient({228, 202}, 40, Ramp{rgb(0xFF6A6A), rgb(0xC8182A)}));
    canvas.fill(Path::stroke(curvePoints({244, 184}, {250, 140}, {290, 120}, 10), 5), rgb(0x5A3A22));
    cone({540, 640}, 200, 360);
    scoop({540, 580}, 110, rgb(0x8A5A3A));
    canvas.fill(Path::ribbon(curvePoints({440, 540}, {540, 620}, {640, 540}, 20), 26, 26), rgb(0x5A3020));
    scoop({540, 430}, 95, rgb(0xA8E8B8));
    for (int i = 0; i < 10; ++i)
        canvas.fill(Path::circle(polar({540, 430}, dice.between(10, 80), dice.between(-kPi, kPi)), 7), rgb(0x3A2A22));
    cone({830, 520}, 210, 420);
    scoop({830, 460}, 115, rgb(0xFFE27A));
    scoop({830, 300}, 100, rgb(0xB8A8F0));
    scoop({830, 160}, 85, rgb(0xF27A6A));
    canvas.fill(Path::roundedRect(870, 10, 20, 120, 8).transformed(Affine::rotateAbout({880, 70}, 0.4f)),
                rgb(0x6A3A22));
    // A swirly lollipop and a pair of cherries in the lower corners.
    canvas.fill(Path::segment({120, 1040}, {150, 840}, 12), rgb(0xFFFFFF));
    // An inner radius of 0 turns each sector into a pie slice. An even number of slices keeps the
    // two colours alternating where the circle closes.
    for (int i = 0; i < 8; ++i)
        canvas.fill(Path::ringSector({150, 790}, 0, 80, i * kPi / 4, (i + 1) * kPi / 4),
                    rgb(i % 2 == 0 ? 0xF2467A : 0xFFF2F6));
    canvas.fill(Path::circle({130, 770}, 18), rgb(0xFFFFFF, 0.5f));
    for (const Point cherry : {Point{900, 960}, Point{970, 940}}) {
        // Both stalks end at (960, 820), which joins the cherries as a pair; each stalk starts at
        // the cherry's centre and is then covered by it.
        canvas.fill(Path::stroke(curvePoints(cherry, {950, 860}, {960, 820}, 10), 5), rgb(0x5A3A22));
        canvas.fill(Path::circle(cherry, 36),
                    RadialGradient(cherry + Point{-12, -12}, 44, Ramp{rgb(0xFF6A6A), rgb(0xC8182A)}));
    }
    for (int i = 0; i < 40; ++i) {
        const Point at{dice.between(0, 1024), dice.between(700, 1024)};
        canvas.fill(Path::roundedRect(-8, -3, 16, 6, 3).transformed(Affine::place(at, dice.between(0, kPi))),
                    rgb(kSprinkles[i % 6], 0.9f));
    }
}

// A sunny window sill lined with potted plants: a cactus, a big-leaved plant, succulents and a trailing vine.
void paintWindowPlants(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0xF8EEDC), rgb(0xF2D8B8)}));
    paintWindow(canvas, 120, 70, 784, 560, rgb(0xFFFFFF));
    // The light streak is painted after the window and so crosses its bars as well, as a
    // reflection on the glass would not stop at one pane.
    canvas.fill(Path::polygon({{120, 70}, {400, 70}, {904, 630}, {600, 630}}), rgb(0xFFFFFF, 0.15f));
    canvas.fill(Path::rect(40, 660, 944, 50), LinearGradient({0, 660}, {0, 710}, Ramp{rgb(0xFFFFFF), rgb(0xD8D0C8)}));
    canvas.fill(Path::rect(0, 710, 1024, 314), LinearGradient({0, 710}, {0, 1024}, Ramp{rgb(0xE8C8A0), rgb(0xC8A078)}));
    canvas.fill(Path::rect(0, 710, 1024, 20), rgb(0xB8906A, 0.6f));
    // Pots stand with their base at y 665, 5 units onto the sill, and grow upwards by `height`.
    // Each is drawn after its plant so that the pot and its rim hide the cut ends of the stems.
    const auto pot = [&](float x, float width, float height, Color color) {
        canvas.fill(Path::polygon({{x - width / 2, 665 - height},
                                   {x + width / 2, 665 - height},
                                   {x + width * 0.38f, 665},
                                   {x - width * 0.38f, 665}}),
                    LinearGradient({x - width / 2, 0}, {x + width / 2, 0},
                                   Ramp{lighter(color, 0.2f), color, darker(color, 0.2f)}));
        canvas.fill(Path::rect(x - width * 0.54f, 665 - height - 10, width * 1.08f, 26), darker(color, 0.1f));
    };
    // A tall cactus.
    canvas.fill(Path::stroke({{190, 560}, {190, 300}}, 80), rgb(0x4E9A5A));
    canvas.fill(Path::stroke({{190, 430}, {130, 430}, {130, 350}}, 44), rgb(0x4E9A5A));
    canvas.fill(Path::stroke({{190, 400}, {250, 400}, {250, 330}}, 40), rgb(0x4E9A5A));
    for (float y = 310; y < 560; y += 40) canvas.fill(Path::rect(185, y, 10, 3), rgb(0xFFFFFF, 0.7f));
    canvas.fill(Path::circle({190, 268}, 20), rgb(0xF27AB8));
    pot(190, 170, 120, rgb(0xE8703A));
    // A big-leaved plant.
    for (int i = 0; i < 7; ++i) {
        // Fans the leaves around straight up: i = 3 is vertical and the outer ones lean 1.14
        // radians, about 65 degrees, to either side.
        const float angle = -kPi / 2 + (i - 3) * 0.38f;
        const Point base{470, 540};
        const Point tip = polar(base, 250 + 40 * std::sin(i * 1.7f), angle);
        canvas.fill(Path::stroke({base, lerp(base, tip, 0.6f)}, 6), rgb(0x3A7A3A));
        // The leaf begins at 0.45 of the way while the stem runs to 0.6, so they overlap. The bend
        // changes sign at the middle leaf, which makes the two sides of the plant curve in
        // opposite ways.
        canvas.fill(leaf(lerp(base, tip, 0.45f), tip, 70, i < 3 ? 0.15f : -0.15f),
                    LinearGradient(base, tip, Ramp{rgb(0x2E7A3A), rgb(0x5AB85A)}));
        canvas.fill(Path::segment(lerp(base, tip, 0.5f), lerp(base, tip, 0.95f), 3), rgb(0x8AD87A, 0.7f));
    }
    pot(470, 200, 130, rgb(0xF2F2F2));
    canvas.fill(Path::rect(380, 590, 180, 16), rgb(0x3A8AC8));
    // Succulents in a low bowl.
    const Point succulent{700, 530};
    // Works from the outer ring inwards, with leaf lengths of 80, 58 and 36, so the shorter and
    // paler leaves lie on top. Turning each ring by 0.4 radians keeps its leaves from hiding the
    // ones below.
    for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < 8; ++i) {
            const float angle = i * kPi / 4 + ring * 0.4f;
            canvas.fill(leaf(succulent, polar(succulent, 80 - ring * 22.0f, angle), 22 - ring * 5.0f),
                        mix(rgb(0x7AC8A8), rgb(0xB8E8C8), ring / 2.0f));
        }
    pot(700, 200, 90, rgb(0xF2C83A));
    // A trailing vine spilling over its pot to the sill.
    const Point vine{880, 540};
    std::vector<Point> trail;
    for (int k = 0; k <= 24; ++k) trail.push_back({vine.x + 40 + 25 * std::sin(k * 0.5f), vine.y + k * 18.0f});
    canvas.fill(Path::stroke(trail, 5), rgb(0x3A7A3A));
    // Takes every second point of the trail and alternates sides. The bound of 24 must not exceed
    // the last index of the 25 points built above.
    for (int k = 0; k <= 24; k += 2)
        canvas.fill(leaf(trail[k], trail[k] + Point{k % 4 == 0 ? 36.0f : -36.0f, 10}, 14), rgb(0x5AB85A));
    for (int i = 0; i < 9; ++i) canvas.fill(leaf(vine, polar(vine, 90, -kPi / 2 + (i - 4) * 0.35f), 20), rgb(0x4EA84E));
    pot(880, 150, 110, rgb(0x9A6AD0));
    // Below the sill: a panelled cupboard, a watering can and a stack of books.
    for (int i = 0; i < 3; ++i) {
        // Doors are 280 wide at a step of 310, which leaves 30 units between them.
        const float x = 60 + i * 310.0f;
        canvas.fill(Path::roundedRect(x, 760, 280, 220, 12),
                    LinearGradient({x, 760}, {x + 280, 980}, Ramp{rgb(0xF2DCC0), rgb(0xDCB890)}));
        canvas.fill(Path::circle({x + 140, 800}, 10), rgb(0xA8784A));
    }
    // This point is the middle of the can's base; the body, spout and handle are placed from it,
    // so the can moves as one.
    const Point can{250, 960};
    canvas.fill(Path::roundedRect(can.x - 80, can.y - 130, 160, 130, 30),
                LinearGradient({can.x - 80, 0}, {can.x + 80, 0}, Ramp{rgb(0x6AD0C8), rgb(0x2E9A9A)}));
    canvas.fill(Path::ribbon({can + Point{70, -60}, can + Point{170, -150}}, 28, 14), rgb(0x2E9A9A));
    canvas.fill(Path::ellipse(can + Point{175, -156}, 22, 12, -0.7f), rgb(0x2A8A8A));
    canvas.fill(Path::ring(can + Point{-40, -130}, 40, 54), rgb(0x2A8A8A));
    static constexpr std::uint32_t kBooks[] = {0xE8463A, 0x3A6AC8, 0xFFC83A, 0x3AA86A};
    // Stacks the books upwards, each 38 high at a step of 40, and makes each one 12 narrower and 8
    // further left. The top one, i = 3, starts at x 676 and is 184 wide.
    for (int i = 0; i < 4; ++i)
        canvas.fill(Path::roundedRect(700 - i * 8.0f, 960 - (i + 1) * 40.0f, 220 - i * 12.0f, 38, 6), rgb(kBooks[i]));
}

}  // namespace tessaly::pictures
