/*
 * Paints four scenes onto a canvas the caller supplies, laid out for a picture 1024 units on a
 * side with y growing downwards. Each scene works from back to front, sky first, so the order of
 * the fills decides what hides what. Three of them draw their random numbers from one seeded Dice
 * passed from step to step, so adding, dropping or moving a draw changes everything drawn from it
 * afterwards. The helpers at the top build the balloons, banded planets and ring halves, and more
 * than one scene shares the ring.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A hot-air balloon: an envelope of coloured gores, lit from the upper left, with its basket.
void paintBalloon(Canvas& canvas, Point centre, float radius, const std::vector<Color>& gores) {
    // The envelope is a circle down to its centre line and then narrows to the throat, 1.3 radii
    // below the centre.
    const float r = radius, throat = centre.y + 1.3f * r;
    // Gives half the envelope's width at height y. Both formulas give exactly r at the centre
    // line, so the outline has no step there; below it a smoothstep eases the width down to 0.26 r
    // at the throat. The max with zero keeps rounding at the very top from putting a negative
    // number under the root.
    const auto halfWidth = [&](float y) {
        if (y <= centre.y) return std::sqrt(std::max(0.0f, r * r - (y - centre.y) * (y - centre.y)));
        const float t = std::clamp((y - centre.y) / (throat - centre.y), 0.0f, 1.0f);
        return r * (0.26f + 0.74f * (1 - t * t * (3 - 2 * t)));
    };
    // Each colour appears twice across the visible front: two colours make four gores, three make
    // six. An empty list makes none, so the modulo below is not reached with a zero divisor.
    const int count = static_cast<int>(gores.size()) * 2;
    const int steps = 48;
    Path envelope;
    for (int k = 0; k < count; ++k) {
        // Gore edges are evenly spaced in longitude over the half turn that faces the viewer, and
        // the sine flattens them onto the picture. With four gores the edges fall at -1, -0.71, 0,
        // 0.71 and 1 times the half width, so the outer gores look narrower, as on a round
        // balloon.
        const float from = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(count);
        const float to = -kPi / 2 + kPi * static_cast<float>(k + 1) / static_cast<float>(count);
        std::vector<Point> gore;
        // The outline runs down the left edge and back up the right, giving a closed polygon that
        // does not cross itself. Neighbouring gores compute their common edge from the same angle,
        // so they meet without a gap.
        for (int i = 0; i <= steps; ++i) {
            const float y = centre.y - r + (throat - centre.y + r) * static_cast<float>(i) / steps;
            gore.push_back({centre.x + halfWidth(y) * std::sin(from), y});
        }
        for (int i = steps; i >= 0; --i) {
            const float y = centre.y - r + (throat - centre.y + r) * static_cast<float>(i) / steps;
            gore.push_back({centre.x + halfWidth(y) * std::sin(to), y});
        }
        const Path piece = Path::polygon(gore);
        canvas.fill(piece, gores[static_cast<std::size_t>(k) % gores.size()]);
        envelope.add(piece);
    }
    // The shading goes over the joined envelope in one fill, so light and shadow run smoothly
    // across the gores instead of restarting in each one.
    canvas.fill(envelope, RadialGradient(centre + Point{-0.4f * r, -0.45f * r}, 1.9f * r,
                                         Ramp{{0.0f, rgb(0xFFFFFF, 0.35f)},
                                              {0.35f, rgb(0xFFFFFF, 0)},
                                              {0.75f, rgb(0x000000, 0.05f)},
                                              {1.0f, rgb(0x000000, 0.35f)}}));
    const float basketTop = throat + 0.3f * r;
    // The ropes start at 0.25 r, just inside the throat's 0.26 r, and draw in towards the basket.
    // The floor of 1.5 keeps them visible on small balloons: at radius 34 the scaled value would
    // be only 0.68.
    for (float side : {-1.0f, 1.0f})
        canvas.fill(Path::segment({centre.x + side * 0.25f * r, throat}, {centre.x + side * 0.15f * r, basketTop},
                                  std::max(1.5f, r * 0.02f)),
                    rgb(0x5A3A2A));
    canvas.fill(
        Path::roundedRect(centre.x - 0.17f * r, basketTop, 0.34f * r, 0.24f * r, 0.04f * r),
        LinearGradient({centre.x - 0.17f * r, 0}, {centre.x + 0.17f * r, 0}, Ramp{rgb(0xC88A4A), rgb(0x8A5A2E)}));
    // The rim is a little wider than the basket and is painted after it, so it overlaps the top
    // edge on both sides.
    canvas.fill(Path::rect(centre.x - 0.19f * r, basketTop, 0.38f * r, 0.05f * r), rgb(0x6A4226));
}

// A planet disc with bands tilted by `tilt`, lit from the upper left.
void paintBandedPlanet(Canvas& canvas, Point centre, float radius, float tilt, const std::vector<Color>& bands) {
    const Path disc = Path::circle(centre, radius);
    // The list must hold at least one colour: its size divides the disc here, and its first entry
    // is read without a check.
    const float bandHeight = 2 * radius / static_cast<float>(bands.size());
    canvas.fill(disc, bands.front());
    // Each band is a rectangle reaching from its own top edge past the bottom of the disc, and the
    // next one paints over its lower part. Only the top edges matter, so no gaps can open between
    // bands.
    for (std::size_t i = 1; i < bands.size(); ++i) {
        // Uneven edges keep the bands from looking ruled. With radius 220 and seven bands the
        // nominal height is about 62.9, but band 1 comes out about 75.4 high and band 2 about
        // 50.3.
        const float wobble = (i % 2 == 0 ? 0.12f : -0.08f) * bandHeight;
        const Path band = Path::rect(-radius * 1.2f, -radius + bandHeight * static_cast<float>(i) + wobble,
                                     radius * 2.4f, radius * 2.4f)
                              .transformed(Affine::place(centre, tilt));
        canvas.fillInside(disc, band, bands[i]);
    }
    canvas.fill(disc, RadialGradient(centre + Point{-0.45f * radius, -0.45f * radius}, 1.7f * radius,
                                     Ramp{{0.0f, rgb(0xFFFFFF, 0.3f)},
                                          {0.4f, rgb(0xFFFFFF, 0)},
                                          {0.7f, rgb(0x0A0A2A, 0.2f)},
                                          {1.0f, rgb(0x0A0A2A, 0.75f)}}));
}

// Half of a tilted planetary ring: the far half (behind the planet) or the near half.
Path ringHalf(Point centre, float outer, float inner, float flatten, float tilt, bool nearHalf) {
    std::vector<Point> points;
    const int steps = 90;
    // With y growing downwards, angles from 0 to pi trace the lower half of the ellipse, which
    // passes in front of the planet, and pi to 2 pi the upper half, which passes behind.
    const float start = nearHalf ? 0.0f : kPi;
    for (int i = 0; i <= steps; ++i) {
        const float a = start + kPi * static_cast<float>(i) / steps;
        points.push_back({outer * std::cos(a), outer * flatten * std::sin(a)});
    }
    // The inner edge is walked backwards, so the two arcs join at their ends into one curved
    // strip.
    for (int i = steps; i >= 0; --i) {
        const float a = start + kPi * static_cast<float>(i) / steps;
        points.push_back({inner * std::cos(a), inner * flatten * std::sin(a)});
    }
    return Path::polygon(points).transformed(Affine::place(centre, tilt));
}

}  // namespace

// Hot-air balloons drifting over a patchwork of fields at sunrise.
void paintHotAirBalloons(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x5AAEE8)}, {0.5f, rgb(0xFFE2C4)}, {0.62f, rgb(0xFFD0A8)}}, {820, 560}, 500,
             rgb(0xFFF0C0, 0.8f));
    paintSun(canvas, {820, 600}, 70, rgb(0xFFF0B0), rgb(0xFFE0A0, 0.5f));
    paintCloud(canvas, {170, 330}, 220, rgb(0xFFFFFF), rgb(0xF2DCD4));
    paintCloud(canvas, {640, 420}, 160, rgb(0xFFFFFF), rgb(0xF4E0D8));
    paintCloud(canvas, {330, 110}, 130, rgb(0xFFFFFF), rgb(0xE8EEF8));
    paintBirds(canvas, {900, 110}, 15, 3, rgb(0x4A5A7A));
    canvas.fill(rollingHill(640, {{30, 900, 1.0f}, {12, 330, 0.2f}}, 1024), rgb(0xB8C8B0));
    static constexpr std::uint32_t kFields[] = {0x8CC84A, 0xC8D84A, 0x5AAA4A, 0xE8C85A, 0x7AB86A, 0xA8D05A};
    // Paints one rolling field: a hill filled with a single colour, slanted strips clipped to it,
    // then hedge lines across. The offset shifts the palette so that two fields do not start on
    // the same colour.
    const auto paintFarmland = [&](float base, std::vector<Swell> swells, float slant, int offset) {
        const Path hill = rollingHill(base, swells, 1024);
        canvas.fill(hill, rgb(kFields[offset % 6]));
        for (int i = 0; i < 12; ++i) {
            // Strips are 110 wide but start every 120, so the hill's own colour shows as a border
            // of 10 between them. It also fills the corners the slant leaves bare: with a slant of
            // 220 the first strip, from x = -200, reaches the bottom near x = 20.
            const float x = -200 + i * 120.0f;
            const Path strip =
                Path::polygon({{x, base - 200}, {x + 110, base - 200}, {x + 110 + slant, 1030}, {x + slant, 1030}});
            canvas.fillInside(hill, strip, rgb(kFields[static_cast<std::size_t>(i + offset) % 6]));
        }
        // The lines start 40 below the base and are 70 apart. Those past the bottom of the
        // picture, such as y = 1040, simply do not show.
        for (int i = 0; i < 5; ++i) {
            const float y = base + 40 + i * 70.0f;
            canvas.fillInside(hill, Path::rect(-4, y, 1032, 6), rgb(0x4A8A3A, 0.6f));
        }
    };
    // The far field comes first so the near one can overlap it. Opposite slants make the two
    // patchworks read as separate slopes.
    paintFarmland(720, {{30, 1000, 2.0f}, {10, 400, 1.0f}}, 220, 0);
    paintFarmland(860, {{40, 1200, 0.6f}, {15, 500, 2.4f}}, -260, 3);
    // The remainder staggers the trees without a second list: x = 60 and 900 give y = 940, while
    // 140 and 980 give 1000.
    for (float x : {60.0f, 140.0f, 900.0f, 980.0f})
        paintRoundTree(canvas, {x, 1000 - std::fmod(x, 70.0f)}, 130, rgb(0x3E8A3E), rgb(0x2A6A30), rgb(0x5A3E2A));
    // The balloons come after the land, so a low one hangs in front of it: this one's basket ends
    // at y = 836, over the far field.
    paintBalloon(canvas, {300, 560}, 150, {rgb(0xE8463A), rgb(0xFFD23A)});
    paintBalloon(canvas, {720, 250}, 120, {rgb(0x3A7AE0), rgb(0xFFFFFF), rgb(0x3AC8E0)});
    paintBalloon(canvas, {560, 610}, 55, {rgb(0x8A4AD0), rgb(0xF27AB8)});
    paintBalloon(canvas, {130, 160}, 60, {rgb(0x3AB86A), rgb(0xF2F2F2)});
    paintBalloon(canvas, {540, 70}, 34, {rgb(0xF2C83A), rgb(0x3AA8E8)});
    paintBalloon(canvas, {930, 420}, 75, {rgb(0xFF8A3A), rgb(0xE8463A), rgb(0xFFE04A)});
}

// A ringed planet in a violet nebula, with a rocky moon, a small blue world and a comet.
void paintPlanets(Canvas& canvas) {
    canvas.fillAll(RadialGradient({520, 480}, 900, Ramp{rgb(0x3A2070), rgb(0x1A1246), rgb(0x06061A)}));
    paintGlow(canvas, {180, 300}, 420, rgb(0xE04AB8, 0.35f));
    paintGlow(canvas, {860, 820}, 460, rgb(0x3A8AE8, 0.35f));
    paintGlow(canvas, {760, 200}, 260, rgb(0x8A5AE8, 0.25f));
    // The stars, both cratered worlds and the drifting rocks all draw from these dice in turn.
    Dice dice(83);
    paintStars(canvas, dice, 220, 0, 1024, rgb(0xFFFFFF, 0.95f));
    const Point saturn{540, 560};
    const float tilt = -0.32f;
    // The far halves go down before the planet and the near halves after it, which makes the ring
    // pass behind and then in front. Both sets need the same radii, flattening and tilt, or the
    // halves will not meet at the sides. The inner radius of 270 clears the planet's 220.
    canvas.fill(ringHalf(saturn, 430, 300, 0.24f, tilt, false), rgb(0xE8C89A, 0.85f));
    canvas.fill(ringHalf(saturn, 300, 270, 0.24f, tilt, false), rgb(0xB89A7A, 0.7f));
    paintBandedPlanet(
        canvas, saturn, 220, tilt,
        {rgb(0xF2D8A8), rgb(0xE8B87A), rgb(0xF8E4C0), rgb(0xD89A6A), rgb(0xF2D0A0), rgb(0xC8845A), rgb(0xF0C890)});
    canvas.fill(ringHalf(saturn, 430, 300, 0.24f, tilt, true), rgb(0xF2D8AA, 0.9f));
    canvas.fill(ringHalf(saturn, 300, 270, 0.24f, tilt, true), rgb(0xC8A882, 0.75f));
    // A darker stripe laid over the broad ring suggests a gap in it.
    canvas.fill(ringHalf(saturn, 380, 360, 0.24f, tilt, true), rgb(0x8A6A5A, 0.5f));
    paintCrateredWorld(canvas, {170, 180}, 90, rgb(0xE8785A), rgb(0xB8503A), dice);
    paintBandedPlanet(canvas, {880, 160}, 62, 0.4f, {rgb(0x4AC8E8), rgb(0x3A9AD8), rgb(0x6AE0F0), rgb(0x2A7AC8)});
    paintCrateredWorld(canvas, {960, 260}, 20, rgb(0xC8C8D8), rgb(0x9A9AB0), dice);
    paintBandedPlanet(canvas, {170, 850}, 110, 0.1f,
                      {rgb(0x5AD88A), rgb(0x3A9AE0), rgb(0x8AE8A0), rgb(0x2A7AC8), rgb(0x6AC87A)});
    // A little flying saucer, and rocks drifting past near the bottom.
    const Point saucer{560, 130};
    // The glass dome is painted before the hull, which then covers its lower part.
    canvas.fill(Path::ellipse(saucer + Point{0, -14}, 44, 36), rgb(0xA8F0FF, 0.8f));
    canvas.fill(Path::ellipse(saucer, 110, 28),
                LinearGradient(saucer + Point{0, -28}, saucer + Point{0, 28}, Ramp{rgb(0xE8E8F8), rgb(0x8A8AA8)}));
    for (int i = 0; i < 5; ++i)
        canvas.fill(Path::circle(saucer + Point{-72 + i * 36.0f, 6}, 7), rgb(i % 2 == 0 ? 0xFFE04A : 0x5AF0A0));
    // The beam's gradient fades to nothing at the polygon's lower edge, so the light has no hard
    // end.
    canvas.fill(Path::polygon({saucer + Point{-30, 26}, saucer + Point{30, 26}, saucer + Point{80, 140},
                               saucer + Point{-80, 140}}),
                LinearGradient(saucer, saucer + Point{0, 140}, Ramp{rgb(0xC8FFD8, 0.4f), rgb(0xC8FFD8, 0)}));
    for (int i = 0; i < 6; ++i) {
        // Values in braces are evaluated from left to right, so the sideways nudge is drawn before
        // the vertical one.
        const Point rock{420 + i * 70.0f + dice.between(-20, 20), 940 + dice.between(-40, 40)};
        const float size = dice.between(10, 26);
        canvas.fill(Path::regularPolygon(rock, size, 7, dice.between(0, 1)), rgb(0x8A7A8A));
        canvas.fill(Path::circle(rock + Point{-size * 0.3f, -size * 0.3f}, size * 0.3f), rgb(0xA89AA8));
    }
    // A comet streaking down to the right.
    const Point head{860, 880};
    // The tail narrows to a point up and to the left, fading as it goes. The glow and head follow,
    // covering its blunt end.
    canvas.fill(Path::polygon({head + Point{-6, -20}, head + Point{-330, -250}, head + Point{20, 6}}),
                LinearGradient(head, head + Point{-330, -250}, Ramp{rgb(0xBFF4FF, 0.8f), rgb(0xBFF4FF, 0)}));
    paintGlow(canvas, head, 40, rgb(0xE0FAFF, 0.9f));
    canvas.fill(Path::circle(head, 12), rgb(0xFFFFFF));
}

// A rocket climbing away from the blue curve of the Earth towards the moon.
void paintRocket(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x0A0A2E)}, {0.6f, rgb(0x2A2A78)}, {1.0f, rgb(0x5A4AA8)}}, {200, 900}, 600,
             rgb(0x4AC8FF, 0.35f));
    Dice dice(89);
    paintStars(canvas, dice, 160, 0, 800, rgb(0xFFFFFF, 0.95f));
    paintCrateredWorld(canvas, {850, 170}, 105, rgb(0xE8E4D8), rgb(0xB8B4A8), dice);
    paintCrateredWorld(canvas, {140, 360}, 46, rgb(0xE8905A), rgb(0xC0603A), dice);
    // Only the near half of this ring is drawn, so it shows as a band across the front of the
    // small world.
    canvas.fill(ringHalf({140, 360}, 80, 62, 0.3f, 0.3f, true), rgb(0xF2C89A, 0.8f));
    // A shooting star, and a satellite with its solar wings.
    canvas.fill(Path::polygon({{260, 110}, {60, 40}, {262, 118}}),
                LinearGradient({260, 110}, {60, 40}, Ramp{rgb(0xFFFFFF, 0.9f), rgb(0xFFFFFF, 0)}));
    paintGlow(canvas, {262, 114}, 20, rgb(0xFFFFFF, 0.9f));
    // The satellite is modelled upright around its own origin, and every part goes through this
    // one transform, so it can be moved or turned as a whole here.
    const Affine orbit = Affine::place({860, 560}, -0.4f);
    canvas.fill(Path::rect(-110, -22, 80, 44).transformed(orbit), rgb(0x2A5AC8));
    canvas.fill(Path::rect(30, -22, 80, 44).transformed(orbit), rgb(0x2A5AC8));
    for (float x : {-90.0f, -70.0f, -50.0f, 50.0f, 70.0f, 90.0f})
        canvas.fill(Path::rect(x, -22, 2, 44).transformed(orbit), rgb(0x9AC8FF));
    // The strut spans the gap between the panels; the body painted over it leaves 4 units showing
    // at each side.
    canvas.fill(Path::rect(-30, -6, 60, 12).transformed(orbit), rgb(0xB8B8C8));
    canvas.fill(Path::roundedRect(-26, -32, 52, 64, 10).transformed(orbit), rgb(0xE8C84A));
    canvas.fill(Path::segment(orbit.apply({0, -32}), orbit.apply({0, -60}), 3), rgb(0xE8E8F0));
    canvas.fill(Path::circle(orbit.apply({0, -62}), 6), rgb(0xF2463A));
    // The Earth's limb with continents and an atmosphere glow.
    const Point earthCentre{300, 1700};
    const float earthRadius = 1000;
    // The glow goes behind the disc, leaving only the outer 90 units to show as air.
    paintGlow(canvas, earthCentre, earthRadius + 90, rgb(0x6AD8FF, 0.6f));
    const Path earth = Path::circle(earthCentre, earthRadius);
    canvas.fill(earth, LinearGradient({0, 700}, {0, 1024}, Ramp{rgb(0x3A9AE8), rgb(0x1A5AB8)}));
    canvas.fillInside(earth, Path::ellipse({120, 800}, 200, 90, -0.2f), rgb(0x5AB85A));
    canvas.fillInside(earth, Path::ellipse({480, 900}, 160, 60, 0.3f), rgb(0x6AC86A));
    canvas.fillInside(earth, Path::ellipse({760, 1000}, 180, 70, -0.4f), rgb(0x4AA84A));
    canvas.fillInside(earth, cloud({300, 880}, 180), rgb(0xFFFFFF, 0.8f));
    canvas.fillInside(earth, cloud({640, 800}, 140), rgb(0xFFFFFF, 0.7f));
    // The bright rim comes last so that it also crosses land and clouds reaching the edge.
    canvas.fill(Path::ring(earthCentre, earthRadius - 12, earthRadius), rgb(0xBFF0FF, 0.8f));
    // Exhaust trail curving up from the Earth.
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13 makes the fourteen puffs run from exactly 0 to exactly 1.
        const float t = static_cast<float>(i) / 13;
        // Two nested blends trace a quadratic curve from (250, 760), bending towards (330, 650),
        // to (440, 560). The puffs shrink from radius 50 to 20 and grow denser on the way up to
        // the rocket.
        const Point at = lerp(lerp(Point{250, 760}, Point{330, 650}, t), lerp(Point{330, 650}, Point{440, 560}, t), t);
        canvas.fill(Path::circle(at, 50 - 30 * t), rgb(0xE8E8F8, 0.25f + 0.3f * t));
    }
    // The rocket, drawn upright around the origin and turned to its heading.
    const Affine place = Affine::place({560, 400}, 0.62f);
    // Only the shape is transformed here. Gradients are given in canvas coordinates, so their end
    // points must go through place.apply themselves, or the shading would stay behind when the
    // rocket is moved or turned.
    const auto draw = [&](const Path& shape, auto paint) { canvas.fill(shape.transformed(place), paint); };
    Path flame;
    flame.moveTo({-40, 150}).quadTo({-40, 260}, {0, 340}).quadTo({40, 260}, {40, 150});
    paintGlow(canvas, place.apply({0, 220}), 140, rgb(0xFFB04A, 0.6f));
    draw(flame, LinearGradient(place.apply({0, 150}), place.apply({0, 340}),
                               Ramp{rgb(0xFFF6B0), rgb(0xFFA03A), rgb(0xE8463A, 0.2f)}));
    Path body;
    body.moveTo({0, -230})
        .cubicTo({80, -160}, {80, 40}, {55, 150})
        .lineTo({-55, 150})
        .cubicTo({-80, 40}, {-80, -160}, {0, -230});
    draw(body, LinearGradient(place.apply({-70, 0}), place.apply({70, 0}),
                              Ramp{rgb(0xFFFFFF), rgb(0xE8E8F0), rgb(0xA8A8C0)}));
    Path nose;
    nose.moveTo({0, -230})
        .cubicTo({45, -190}, {62, -150}, {68, -120})
        .lineTo({-68, -120})
        .cubicTo({-62, -150}, {-45, -190}, {0, -230});
    draw(nose, rgb(0xE8463A));
    // Multiplying x by the side mirrors one outline into both fins.
    for (float side : {-1.0f, 1.0f}) {
        Path fin;
        fin.moveTo({side * 60, 40}).quadTo({side * 130, 100}, {side * 120, 190}).lineTo({side * 50, 140});
        draw(fin, rgb(0xE8463A));
    }
    draw(Path::rect(-14, 60, 28, 130), rgb(0xC8303A));
    draw(Path::circle({0, -40}, 40), rgb(0x5A5A7A));
    draw(Path::circle({0, -40}, 30),
         LinearGradient(place.apply({-30, -70}), place.apply({30, -10}), Ramp{rgb(0x9AE8FF), rgb(0x2A7AC8)}));
    draw(Path::circle({-10, -52}, 8), rgb(0xFFFFFF, 0.8f));
    // Painted last, this collar hides the joint where the flame meets the body and crosses the
    // middle fin.
    draw(Path::rect(-58, 150, 116, 16), rgb(0x6A6A8A));
}

// A night skyline under a big moon, its lit windows mirrored in the river.
void paintCitySkyline(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x0E1440)}, {0.35f, rgb(0x3A2A78)}, {0.66f, rgb(0xD0608A)}}, {720, 240}, 380,
             rgb(0xFFF2D0, 0.35f));
    // Stars, moon craters, far towers, windows and water glints share these dice, so changing the
    // number of towers also alters the glints.
    Dice dice(97);
    paintStars(canvas, dice, 90, 0, 420, rgb(0xFFFFFF, 0.9f));
    paintGlow(canvas, {720, 230}, 260, rgb(0xFFF4D8, 0.4f));
    paintCrateredWorld(canvas, {720, 230}, 105, rgb(0xFFF6DC), rgb(0xE8DCC0), dice);
    // Thin clouds drifting across the moon, and a plane blinking past.
    for (const auto& [at, width] :
         {std::pair{Point{560, 300}, 320.0f}, std::pair{Point{820, 340}, 260.0f}, std::pair{Point{260, 250}, 220.0f}})
        canvas.fill(Path::roundedRect(at.x - width / 2, at.y, width, 18, 9), rgb(0x8A6AB0, 0.55f));
    const Point plane{200, 110};
    canvas.fill(Path::ribbon({plane + Point{-180, 30}, plane}, 1, 5), rgb(0xFFFFFF, 0.35f));
    canvas.fill(Path::ellipse(plane, 34, 7, -0.15f), rgb(0x2A2A44));
    canvas.fill(Path::polygon({plane + Point{-6, 0}, plane + Point{-22, 22}, plane + Point{8, 2}}), rgb(0x2A2A44));
    paintGlow(canvas, plane + Point{-20, 22}, 14, rgb(0xFF4A4A, 0.9f));
    paintGlow(canvas, plane + Point{32, -5}, 12, rgb(0xFFFFFF, 0.9f));
    // Every building stands on this line, and the reflection mirrors about it.
    const float waterline = 720;
    // Far towers, pale with distance.
    for (int i = 0; i < 14; ++i) {
        const float x = i * 76.0f - 20, w = dice.between(50, 80), h = dice.between(120, 300);
        canvas.fill(Path::rect(x, waterline - h, w, h), rgb(0x6A4A92));
    }
    // Near towers with lit windows and a few landmark tops.
    struct Tower {
        float x, width, height;
        std::uint32_t color;
        int top;  // 0 flat, 1 spire, 2 dome, 3 steps
    };
    // Towers are painted in list order, so a later one covers an overlap: the second starts at 95,
    // before the first ends at 100.
    static constexpr Tower kTowers[] = {{-10, 110, 280, 0x2A2056, 0}, {95, 80, 420, 0x241A4E, 1},
                                        {180, 130, 240, 0x30245E, 2}, {320, 90, 360, 0x261C50, 3},
                                        {420, 120, 200, 0x2E2258, 0}, {545, 70, 470, 0x221846, 1},
                                        {620, 140, 300, 0x2C2056, 3}, {770, 100, 220, 0x30245E, 2},
                                        {875, 80, 380, 0x261C50, 0},  {960, 80, 260, 0x2A2056, 3}};
    for (const Tower& tower : kTowers) {
        const float top = waterline - tower.height;
        const Color body = rgb(tower.color);
        canvas.fill(Path::rect(tower.x, top, tower.width, tower.height),
                    LinearGradient({tower.x, 0}, {tower.x + tower.width, 0}, Ramp{lighter(body, 0.12f), body}));
        // The roof rises 90 and the mast another 60. For the tower of height 470 the wall ends at
        // y = 250, the roof at 160 and the red light sits at 100.
        if (tower.top == 1) {
            canvas.fill(
                Path::polygon({{tower.x, top}, {tower.x + tower.width / 2, top - 90}, {tower.x + tower.width, top}}),
                body);
            canvas.fill(Path::segment({tower.x + tower.width / 2, top - 90}, {tower.x + tower.width / 2, top - 150}, 4),
                        body);
            canvas.fill(Path::circle({tower.x + tower.width / 2, top - 150}, 5), rgb(0xFF5A5A));
        } else if (tower.top == 2) {
            // From pi to 2 pi is the upper half circle, as y grows downwards; an inner radius of
            // zero makes it solid.
            canvas.fill(Path::ringSector({tower.x + tower.width / 2, top}, 0, tower.width / 2, kPi, 2 * kPi), body);
        } else if (tower.top == 3) {
            canvas.fill(Path::rect(tower.x + tower.width * 0.15f, top - 30, tower.width * 0.7f, 30), body);
            canvas.fill(Path::rect(tower.x + tower.width * 0.3f, top - 60, tower.width * 0.4f, 30), body);
        }
        // The limits keep whole windows on the wall: a 10 by 14 pane ends more than 6 short of the
        // right edge and above the dark strip along the bank. A tower 80 wide gets three columns.
        for (float y = top + 16; y < waterline - 20; y += 26) {
            for (float x = tower.x + 10; x < tower.x + tower.width - 16; x += 20) {
                // About 45 in 100 windows stay dark. Lit ones take a second draw for their colour,
                // so changing this chance shifts all later draws.
                if (dice.between(0, 1) < 0.45f) continue;
                canvas.fill(Path::rect(x, y, 10, 14), dice.between(0, 1) < 0.8f ? rgb(0xFFD86A) : rgb(0xFFF2C0));
            }
        }
    }
    canvas.fill(Path::rect(0, waterline - 6, 1024, 8), rgb(0x1A1238));
    // The mirroring follows the whole skyline, so that the towers are there to reflect, and
    // precedes the glints, which lie on the water itself.
    canvas.reflect(waterline, 1024, rgb(0x1A1448), 0.35f, 0.75f);
    for (int i = 0; i < 40; ++i)
        canvas.fill(Path::roundedRect(dice.between(0, 990), dice.between(740, 1010), dice.between(20, 90), 3, 1.5f),
                    rgb(0xFFE8B0, dice.between(0.15f, 0.4f)));
    // The moon's path on the water.
    for (int i = 0; i < 24; ++i) {
        const float y = 740 + i * 12.0f;
        // Each streak starts 2 further left and is 4 wider than the last, so the path stays
        // centred under the moon at x = 720 while widening from 80 to 172, before the random
        // sideways nudge.
        canvas.fill(Path::roundedRect(720 - 40 - i * 2.0f + dice.between(-20, 20), y, 80 + i * 4.0f, 4, 2),
                    rgb(0xFFF2D0, 0.5f));
    }
}

}  // namespace tessaly::pictures
