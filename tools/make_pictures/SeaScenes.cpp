/*
 * Paints six sea pictures by laying shapes over one another on the caller's canvas, far to near.
 * Later fills cover earlier ones, so statement order is depth order: moving a fill can bring a
 * hidden edge into view or bury a boat. The y axis runs downwards, so heights are subtracted. Each
 * scene places its parts by fixed pixel positions, and many of these repeat a number from
 * elsewhere in the same scene, such as a waterline or a mast top, so they have to be moved
 * together. Scattered details come from a Dice made inside the scene, and the canvas is the one
 * thing that passes from step to step.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A row of waves across the picture: rounded swells with peaked crests, foam on each crest.
// The swells grow and shrink along the row so that no two stretches of sea match.
void paintWaveRow(Canvas& canvas, float base, float amplitude, float wavelength, float phase, Color water, Color deep,
                  Color foam) {
    // Height of the swell at x as a share of `amplitude`, from 0 in a trough to at most 1.
    // Squaring the cosine narrows the crests and widens the troughs, and the slow sine scales each
    // swell by 0.2 to 1. `phase` counts in wavelengths: with wavelength 170 and phase 0.3 the
    // first crest on the canvas is at x = 0.7 * 170 = 119.
    const auto lift = [=](float x) {
        const float swell = 0.5f + 0.5f * std::cos(2 * kPi * (x / wavelength + phase));
        return swell * swell * (0.6f + 0.4f * std::sin(x * 0.0045f + phase * 5));
    };
    // `base` is the trough level and swells only rise from it, so a row never dips below `base`
    // nor climbs more than `amplitude` above it.
    const auto crest = [=](float x) { return base - amplitude * lift(x); };
    canvas.fill(Path::below(-4, kPictureSize + 4, kPictureSize + 4, crest, 3), [=](Point p) {
        // Depth under the surface in units of 90 pixels. The light tint at the crest fades to
        // `water` over the first unit, then `water` turns to `deep` over the next two, so from 270
        // pixels down the colour no longer changes.
        const float below = (p.y - crest(p.x)) / 90;
        // The cap holds the second blend at `deep`; the row is filled to the bottom of the
        // picture, far past the point where the blend is complete.
        const Color tone =
            below < 1 ? mix(lighter(water, 0.3f), water, below) : mix(water, deep, std::min(1.0f, (below - 1) / 2));
        return mix(tone, lighter(tone, 0.15f), p.x / kPictureSize);
    });
    // Foam is 3 pixels thick in the troughs and up to half the amplitude more on a full crest.
    // Cubing the lift keeps it thin until close to the top: at amplitude 60 and lift 0.5 it is 3 +
    // 30 * 0.125, about 7 pixels, against 33 at lift 1.
    const auto foamLine = [=](float x) { return crest(x) + 3 + 0.5f * amplitude * std::pow(lift(x), 3.0f); };
    canvas.fill(Path::between(-4, kPictureSize + 4, crest, foamLine, 3), foam);
}

// A sailing boat with its hull's waterline at `waterline`, facing right.
void paintSailboat(Canvas& canvas, Point waterline, float size, Color hull, Color mainSail, Color jib) {
    // Everything is a fraction of `size`, measured from the middle of the waterline, so the boat
    // scales as a whole. At size 330 the deck is about 380 pixels wide and the mast top is 412
    // above the water; leave that much room when placing one.
    const float s = size;
    const Point w = waterline;
    canvas.fill(Path::polygon({w + Point{-0.55f * s, -0.16f * s}, w + Point{0.6f * s, -0.16f * s},
                               w + Point{0.42f * s, 0}, w + Point{-0.42f * s, 0}}),
                hull);
    // The rail starts above the hull's top edge and ends just below it, so the two overlap and no
    // seam shows.
    canvas.fill(Path::rect(w.x - 0.55f * s, w.y - 0.19f * s, 1.15f * s, 0.04f * s), lighter(hull, 0.4f));
    canvas.fill(Path::rect(w.x - 0.015f * s, w.y - 1.25f * s, 0.03f * s, 1.1f * s), rgb(0x5A3A2A));
    Path main;
    // The straight edge along the mast is not drawn here; filling the path joins its last point
    // back to the first. The sail stops 0.03 of the size from the centre line, which leaves the
    // mast, half as wide on each side, in view.
    main.moveTo(w + Point{-0.03f * s, -1.2f * s})
        .quadTo(w + Point{-0.35f * s, -0.7f * s}, w + Point{-0.5f * s, -0.24f * s})
        .lineTo(w + Point{-0.03f * s, -0.24f * s});
    canvas.fill(main, LinearGradient(w + Point{-0.5f * s, 0}, w, Ramp{darker(mainSail, 0.12f), mainSail}));
    Path front;
    front.moveTo(w + Point{0.03f * s, -1.1f * s})
        .quadTo(w + Point{0.35f * s, -0.6f * s}, w + Point{0.52f * s, -0.24f * s})
        .lineTo(w + Point{0.03f * s, -0.24f * s});
    // This gradient runs from the mast outwards while the main sail's runs in towards it, so both
    // sails are lightest at the mast and darken towards their outer edges.
    canvas.fill(front, LinearGradient(w, w + Point{0.5f * s, 0}, Ramp{jib, darker(jib, 0.15f)}));
    canvas.fill(Path::polygon({w + Point{0, -1.25f * s}, w + Point{0.18f * s, -1.2f * s}, w + Point{0, -1.15f * s}}),
                rgb(0xE8463A));
}

}  // namespace

// A yacht sailing across a glittering path of light from the setting sun.
void paintSailboatSunset(Canvas& canvas) {
    paintSky(canvas,
             Ramp{{0.0f, rgb(0x3A2A6E)}, {0.25f, rgb(0x8A3E7E)}, {0.45f, rgb(0xF06A5A)}, {0.58f, rgb(0xFFC46A)}},
             {610, 590}, 520, rgb(0xFFE08A, 0.8f));
    // The sun and the two dark islands below are centred close to y = 600, where the water begins.
    // They go in before the water so that it hides their lower parts and they seem to stand on the
    // horizon.
    paintSun(canvas, {610, 560}, 95, rgb(0xFFE27A), rgb(0xFFC870, 0.5f));
    struct Streak {
        float x, y, width;
    };
    paintMoon(canvas, {110, 100}, 36, rgb(0xFFF2E0), rgb(0xFFF0E0, 0.3f));
    static constexpr Streak kStreaks[] = {{160, 240, 300}, {420, 160, 220}, {860, 300, 260},
                                          {900, 90, 200},  {250, 420, 200}, {960, 470, 140}};
    // Each streak is a pair: a wide bar and a paler one 20 pixels shorter at each end, laid over
    // its lower half like light caught from the sun beneath.
    for (const Streak& streak : kStreaks) {
        canvas.fill(Path::roundedRect(streak.x - streak.width / 2, streak.y, streak.width, 26, 13),
                    rgb(0xFF9A7A, 0.75f));
        canvas.fill(Path::roundedRect(streak.x - streak.width / 2 + 20, streak.y + 14, streak.width - 40, 12, 6),
                    rgb(0xFFD49A, 0.75f));
    }
    canvas.fill(Path::ellipse({110, 600}, 220, 40), rgb(0x5A2A5E));
    canvas.fill(Path::ellipse({950, 602}, 160, 26), rgb(0x6A3066));
    Dice dice(53);
    paintWater(canvas, 600, Ramp{rgb(0xC8506A), rgb(0x6A2E6A), rgb(0x2A1E52)}, rgb(0xFFB86A, 0.4f), dice, 60);
    // The sun's path of light on the water.
    for (int i = 0; i < 70; ++i) {
        // Nearness to the viewer is read from y. At the horizon glints scatter about 60 pixels
        // either side of the sun's x of 610 and shrink to half width; at y = 1020 they scatter 270
        // pixels and grow to one and a half times the width, so the path opens out in perspective.
        const float y = dice.between(605, 1020);
        const float spread = 60 + (y - 600) * 0.5f;
        const float width = dice.between(20, 70) * (0.5f + (y - 600) / 420);
        // The height grows with nearness too, from 3 pixels at the horizon to about 8 at the
        // bottom edge.
        canvas.fill(Path::roundedRect(610 + dice.between(-spread, spread) - width / 2, y, width, 3 + (y - 600) / 80, 3),
                    rgb(0xFFE08A, dice.between(0.5f, 0.95f)));
    }
    paintSailboat(canvas, {330, 760}, 330, rgb(0x2A1E3E), rgb(0xFFE6C8), rgb(0xFFB88A));
    paintDolphin(canvas, {860, 760}, 170, rgb(0x3A2252), rgb(0x6A3E72));
    paintDolphin(canvas, {960, 820}, 120, rgb(0x3A2252), rgb(0x6A3E72));
    // A jetty running out from the lower left corner, a lantern at its end.
    canvas.fill(Path::polygon({{-10, 1030}, {-10, 900}, {250, 860}, {270, 880}, {120, 1030}}), rgb(0x5A3A3A));
    // The lighter planks cover the upper strip of the dark jetty shape, and what stays visible
    // below reads as its side.
    canvas.fill(Path::polygon({{-10, 900}, {250, 860}, {270, 880}, {-10, 928}}), rgb(0x8A5A4A));
    for (float t : {0.15f, 0.45f, 0.75f, 0.98f}) {
        // Posts hang from a line along the middle of the planks and get shorter as the jetty runs
        // away: t = 0.45 gives a top near {111, 894} and a length of 56.5, while t = 0.98 gives
        // about 41.
        const Point top = lerp(Point{-10, 914}, Point{260, 870}, t);
        canvas.fill(Path::rect(top.x - 6, top.y, 12, 70 - 30 * t), rgb(0x3A2432));
    }
    // The lantern post stands on the far corner of the jetty at {250, 860}. The glow comes next
    // and the lantern last, so its bright body is not veiled by the glow.
    canvas.fill(Path::rect(243, 800, 8, 62), rgb(0x3A2432));
    paintGlow(canvas, {247, 795}, 60, rgb(0xFFD27A, 0.7f));
    canvas.fill(Path::roundedRect(236, 780, 22, 26, 5), rgb(0xFFE8A0));
    // Painted after the boat on purpose: the half-clear shadow spans y = 758 to 782 and so laps
    // over the hull's bottom edge at 760, settling it into the water.
    canvas.fill(Path::ellipse({330, 770}, 230, 12), rgb(0x1A1232, 0.4f));
    paintBirds(canvas, {820, 330}, 20, 4, rgb(0x3A1E4A));
}

// A striped lighthouse on a rocky point at dusk, its beam sweeping over rolling waves.
void paintLighthouse(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x1E2E62)}, {0.35f, rgb(0x4A6AA8)}, {0.58f, rgb(0xF2B48A)}}, {820, 560}, 480,
             rgb(0xFFC88A, 0.7f));
    Dice dice(61);
    paintStars(canvas, dice, 40, 0, 220, rgb(0xFFFFFF, 0.7f));
    paintMoon(canvas, {470, 100}, 32, rgb(0xFFF4E0), rgb(0xFFF4E0, 0.3f));
    paintCloud(canvas, {760, 210}, 300, rgb(0xF8E0E0), rgb(0x8A90C0));
    paintCloud(canvas, {500, 380}, 170, rgb(0xFFE0D0), rgb(0x9A98C0));
    // The beams, the glow and the tower's axis all hang on this point, but the tower's heights
    // come from `foot` and `top` below. Moving the lamp up or down means moving those too, or the
    // light leaves the lamp room.
    const Point lamp{300, 300};
    // Each beam is a wedge that runs off the canvas and fades to nothing at the edge. Both are
    // painted before the tower, so they seem to come from behind its glass.
    canvas.fill(Path::polygon({lamp, {1030, 90}, {1030, 400}}),
                LinearGradient(lamp, {1024, 260}, Ramp{rgb(0xFFF4B0, 0.75f), rgb(0xFFF4B0, 0)}));
    canvas.fill(Path::polygon({lamp, {-4, 250}, {-4, 330}}),
                LinearGradient(lamp, {0, 290}, Ramp{rgb(0xFFF4B0, 0.5f), rgb(0xFFF4B0, 0)}));
    paintGlow(canvas, lamp, 120, rgb(0xFFF0A0, 0.85f));
    // The sea, lit towards the sunset, then the headland in front of it.
    canvas.fill(Path::rect(0, 580, 1024, 444),
                LinearGradient({0, 580}, {1024, 700}, Ramp{rgb(0x2A4A86), rgb(0x5A6AA0), rgb(0xD89A8A)}));
    paintWaveRow(canvas, 640, 18, 170, 0.3f, rgb(0x3A5A96), rgb(0x2A4A86), rgb(0xF8E0D8, 0.8f));
    // The waterline matches the base of the distant wave row, and the boat is painted after that
    // row, so it sits on it.
    paintSailboat(canvas, {800, 640}, 110, rgb(0x2A2A4A), rgb(0xFFF2E8), rgb(0xF8D8C8));
    // `at` is the middle of the buoy's foot and the light is 108 pixels above it. Nothing is
    // painted here: the call comes later, between two wave rows, which decides what the buoy
    // stands in front of.
    const auto buoy = [&](Point at) {
        canvas.fill(Path::polygon({at + Point{-26, 0}, at + Point{26, 0}, at + Point{14, -80}, at + Point{-14, -80}}),
                    rgb(0xE8403A));
        canvas.fill(Path::rect(at.x - 22, at.y - 50, 44, 18), rgb(0xFFFFFF));
        canvas.fill(Path::segment(at + Point{0, -80}, at + Point{0, -104}, 5), rgb(0x3A3A4A));
        paintGlow(canvas, at + Point{0, -108}, 30, rgb(0xFFE08A, 0.9f));
    };
    // The outline runs on to the bottom edge, but the wave rows painted later cover it from y =
    // 730 down at the latest, so the sea appears to break against the rock. Pulling the lower
    // points up risks a gap between rock and water.
    Path rocks;
    rocks.moveTo({-4, 520})
        .lineTo({180, 495})
        .lineTo({390, 510})
        .quadTo({470, 580}, {500, 700})
        .lineTo({600, 800})
        .lineTo({600, 1030})
        .lineTo({-4, 1030});
    canvas.fill(rocks, LinearGradient({0, 500}, {560, 900}, Ramp{rgb(0x7A6A80), rgb(0x3E3450)}));
    // A half-clear dark facet that reuses the corner points of the rock's right side; change the
    // outline and these points must follow.
    canvas.fill(Path::polygon({{390, 510}, {470, 580}, {500, 700}, {600, 800}, {420, 820}, {330, 600}}),
                rgb(0x2E2640, 0.45f));
    // A turf strip from a wavy top near y = 500 down to 530. The tower's foot at 505 falls inside
    // it, so the tower has no bare gap under it.
    canvas.fill(Path::below(-4, 392, 530, [](float x) { return 500 + 8 * std::sin(x * 0.05f); }), rgb(0x4E8A5A));
    // The tower: tapering red and white bands, a gallery and the lamp room.
    const float foot = 505, top = 322;
    // Five bands of equal height whose half width shrinks from 54 to 40. Band 2 runs from y =
    // 431.8 up to 395.2 and from half width 48.4 to 45.6. A band's upper width is the next one's
    // lower width, so the sides stay straight, and an odd count puts red at both ends.
    for (int band = 0; band < 5; ++band) {
        const float y0 = foot - (foot - top) * static_cast<float>(band) / 5,
                    y1 = foot - (foot - top) * static_cast<float>(band + 1) / 5;
        const float w0 = 54 - 14 * static_cast<float>(band) / 5, w1 = 54 - 14 * static_cast<float>(band + 1) / 5;
        // The gradient spans the full foot width for every band, not the band's own width, so the
        // shading lines up from one band to the next.
        canvas.fill(
            Path::polygon({{lamp.x - w0, y0}, {lamp.x + w0, y0}, {lamp.x + w1, y1}, {lamp.x - w1, y1}}),
            LinearGradient({lamp.x - 54, 0}, {lamp.x + 54, 0},
                           band % 2 == 0 ? Ramp{rgb(0xF0524A), rgb(0xA82838)} : Ramp{rgb(0xFFFFFF), rgb(0xB8BCD0)}));
    }
    canvas.fill(Path::rect(lamp.x - 52, top - 8, 104, 12), rgb(0x2A2A3A));
    // The lamp room covers y = 272 to 314, around the lamp at 300. It rests on the gallery, and
    // the roof overlaps its top by 2 pixels.
    canvas.fill(Path::rect(lamp.x - 28, top - 50, 56, 42), rgb(0xFFF2A0));
    for (float x : {-14.0f, 14.0f}) canvas.fill(Path::rect(lamp.x + x - 2, top - 50, 4, 42), rgb(0x2A2A3A));
    canvas.fill(Path::polygon({{lamp.x - 36, top - 48}, {lamp.x, top - 90}, {lamp.x + 36, top - 48}}), rgb(0xC8303A));
    canvas.fill(Path::roundedRect(lamp.x - 14, foot - 50, 28, 50, 12), rgb(0x3A2E3A));
    paintCottage(canvas, {140, 505, 90, 60, rgb(0xF2EEE8), rgb(0x3A4A78), rgb(0xFFD27A)});
    // Waves rolling in, bigger and darker as they come closer.
    paintWaveRow(canvas, 730, 45, 260, 0.1f, rgb(0x3A68A8), rgb(0x2A4E8A), rgb(0xF2F4FF));
    paintWaveRow(canvas, 840, 60, 330, 0.55f, rgb(0x2E5E9E), rgb(0x1E4480), rgb(0xF6F8FF));
    // Painted between two rows so that the swell at 840 lies behind the buoy and the one at 960
    // can only pass in front.
    buoy({640, 800});
    paintWaveRow(canvas, 960, 75, 410, 0.85f, rgb(0x24528E), rgb(0x163870), rgb(0xFFFFFF));
    // A rowing boat riding the last swell.
    canvas.fill(Path::polygon({{620, 930}, {800, 930}, {770, 965}, {650, 965}}), rgb(0xC8783A));
    canvas.fill(Path::rect(620, 926, 180, 8), rgb(0xF2C88A));
    canvas.fill(Path::segment({660, 950}, {580, 985}, 6), rgb(0x8A5A3A));
    canvas.fill(Path::segment({760, 950}, {840, 985}, 6), rgb(0x8A5A3A));
    // The foreground rocks come after the last wave row, since that row would otherwise cover
    // them.
    canvas.fill(Path::polygon({{-4, 1030}, {-4, 880}, {60, 850}, {150, 870}, {220, 940}, {250, 1030}}), rgb(0x3A3048));
    canvas.fill(Path::polygon({{860, 1030}, {900, 960}, {960, 940}, {1028, 950}, {1028, 1030}}), rgb(0x3A3048));
    // Ten foam puffs along the top of the right-hand rock, with radii cycling through 10, 14 and
    // 18 so they do not look like a string of beads.
    for (int i = 0; i < 10; ++i)
        canvas.fill(Path::circle({880 + i * 14.0f, 935 - 20 * std::sin(i * 0.6f)}, 10 + (i % 3) * 4.0f),
                    rgb(0xFFFFFF, 0.7f));
    paintBirds(canvas, {600, 470}, 14, 3, rgb(0xFFFFFF));
}

// A coral reef in sunlit blue water: branching and round corals, waving weed and bright fish.
void paintCoralReef(Canvas& canvas) {
    // The sky painter serves as water here: light at the top, dark below, with the glow centred
    // above the canvas so that only its lower part shows as sunlight coming in.
    paintSky(canvas, Ramp{{0.0f, rgb(0x6AE0F0)}, {0.45f, rgb(0x1E9AC8)}, {1.0f, rgb(0x0A3E7A)}}, {600, -100}, 700,
             rgb(0xE8FFFF, 0.6f));
    for (int i = 0; i < 6; ++i) {
        const float x = 150 + i * 160.0f;
        // Shafts widen from 70 pixels at the surface to 120 at y = 900, where they have faded out.
        // The 40 * i term makes the left ones lean most: the middle of the first drifts 225 pixels
        // left on its way down, that of the last only 25, so they fan out from the upper right.
        canvas.fill(Path::polygon({{x - 30, -4}, {x + 40, -4}, {x - 160 + i * 40.0f, 900}, {x - 280 + i * 40.0f, 900}}),
                    LinearGradient({0, 0}, {0, 900}, Ramp{rgb(0xFFFFFF, 0.28f), rgb(0xFFFFFF, 0)}));
    }
    Dice dice(67);
    canvas.fill(Path::below(-4, 1028, 1030,
                            [](float x) { return 860 + 40 * std::sin(x * 0.006f + 0.5f) + 12 * std::sin(x * 0.03f); }),
                LinearGradient({0, 800}, {0, 1024}, Ramp{rgb(0xF2DDA0), rgb(0xC8A86A)}));
    // Seaweed swaying up from the sand.
    for (int i = 0; i < 9; ++i) {
        const float x = 40 + i * 118.0f + dice.between(-20, 20), h = dice.between(220, 420);
        std::vector<Point> stem;
        // A stem is 21 points rising from y = 900 on the sand to its full height. Adding `i` to
        // the sine's argument starts each stem at another point of its sway, so neighbours do not
        // bend in step.
        for (int k = 0; k <= 20; ++k) stem.push_back({x + 24 * std::sin(k * 0.5f + i), 900 - h * k / 20.0f});
        canvas.fill(Path::ribbon(stem, 26, 6), mix(rgb(0x2E9A5A), rgb(0x6AC84A), static_cast<float>(i % 3) / 2));
    }
    // Branching corals: a trunk forking twice.
    const auto branch = [&](Point base, float height, Color color) {
        // A lambda has no name for itself inside its own body, so the caller hands it in as
        // `self`. Each call draws one stroke, then two children turned 0.45 radians either way at
        // 0.72 of the length and width.
        const auto fork = [&](auto& self, Point from, float angle, float len, float width, int depth) -> void {
            const Point to = polar(from, len, angle);
            canvas.fill(Path::stroke({from, to}, width), color);
            if (depth == 0) return;
            self(self, to, angle - 0.45f, len * 0.72f, width * 0.72f, depth - 1);
            self(self, to, angle + 0.45f, len * 0.72f, width * 0.72f, depth - 1);
        };
        // Depth 3 gives 1 + 2 + 4 + 8 = 15 strokes; each further level doubles the newest ones.
        // The start angle points up because y runs downwards. With the trunk at 0.4 of `height`,
        // the tallest tips end almost exactly `height` above the base, so changing 0.72 or the
        // depth changes what `height` means.
        fork(fork, base, -kPi / 2, height * 0.4f, height * 0.12f, 3);
    };
    branch({180, 900}, 330, rgb(0xFF7A8A));
    branch({820, 920}, 280, rgb(0xFFA64A));
    branch({520, 960}, 200, rgb(0xC86AE0));
    // Round brain corals and a sea fan.
    canvas.fill(Path::ellipse({360, 930}, 110, 80),
                RadialGradient({330, 890}, 140, Ramp{rgb(0xF8D06A), rgb(0xD89A3A)}));
    for (int k = 0; k < 4; ++k)
        canvas.fill(Path::ring({360, 960}, 30 + k * 22.0f, 36 + k * 22.0f), rgb(0xB8782A, 0.35f));
    canvas.fill(Path::ellipse({680, 950}, 90, 60), RadialGradient({660, 920}, 110, Ramp{rgb(0x9AE0A0), rgb(0x4AA86A)}));
    // An inner radius of 0 turns the ring sector into a solid wedge. Its angles run from just
    // above due left, past straight up, to a little right of it.
    canvas.fill(Path::ringSector({960, 920}, 0, 170, kPi * 1.05f, kPi * 1.6f),
                RadialGradient({960, 920}, 170, Ramp{rgb(0xE04A8A), rgb(0xFF8AB8)}));
    // The sand's edge never lies lower than y = 912, so pebbles drawn from 940 down always land on
    // sand.
    for (int i = 0; i < 40; ++i) {
        const Point at{dice.between(60, 1000), dice.between(940, 1015)};
        canvas.fill(Path::ellipse(at, dice.between(6, 14), dice.between(3, 6)), rgb(0xFFFFFF, 0.35f));
    }
    canvas.fill(Path::star({90, 985}, 34, 14, 5, -kPi / 2), rgb(0xFF5A4A));
    paintTurtle(canvas, {170, 140}, 190, rgb(0x7AA84A), rgb(0xA8C87A));
    // Fish.
    paintFish(canvas, {300, 320}, 170, 1, rgb(0xFF8A2A), rgb(0xE85A1A), rgb(0xFFFFFF));
    paintFish(canvas, {740, 480}, 210, -1, rgb(0x2A6AE8), rgb(0x1A3A9A), rgb(0xFFD84A));
    paintFish(canvas, {560, 200}, 110, -1, rgb(0xFFE04A), rgb(0xF0B02A), rgb(0x2A9AE0));
    paintFish(canvas, {200, 620}, 120, 1, rgb(0xA86AE8), rgb(0x7A3AC8), rgb(0xFFE0FF));
    paintFish(canvas, {880, 700}, 100, -1, rgb(0x4AD8A0), rgb(0x2A9A70), rgb(0xFFFFFF));
    for (int i = 0; i < 7; ++i)
        paintFish(canvas, {820 + i * 28.0f, 150 + (i % 3) * 30.0f}, 50, -1, rgb(0xC8E8F8), rgb(0x8AB8D8),
                  rgb(0x5A8AB8));
    // One column of bubbles climbs from y = 560 to 66, weaving 24 pixels to either side.
    for (int i = 0; i < 14; ++i)
        paintBubble(canvas, {420 + 24 * std::sin(i * 1.3f), 560 - i * 38.0f}, 6 + (i % 4) * 3.0f);
}

// A blue whale gliding through sunlit deep water, a shoal of small fish swirling past.
void paintWhale(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x7FE0F0)}, {0.3f, rgb(0x2A9AD0)}, {1.0f, rgb(0x0A2458)}}, {300, -60}, 700,
             rgb(0xE8FFFF, 0.5f));
    for (int i = 0; i < 5; ++i) {
        const float x = 80 + i * 220.0f;
        // These shafts lean right and widen from 90 to 160 pixels, reaching the bottom edge just
        // as they fade out.
        canvas.fill(Path::polygon({{x - 40, -4}, {x + 50, -4}, {x + 200, 1024}, {x + 40, 1024}}),
                    LinearGradient({0, 0}, {0, 1024}, Ramp{rgb(0xFFFFFF, 0.25f), rgb(0xFFFFFF, 0)}));
    }
    // The surface seen from below, with a little boat's hull.
    canvas.fill(Path::below(-4, 1028, 0, [](float x) { return 40 + 10 * std::sin(x * 0.02f); }), rgb(0xB8F4FF, 0.6f));
    // The hull spans y = 26 to 62 while the surface ripples between 30 and 50, so its keel always
    // hangs below the water line.
    canvas.fill(Path::ellipse({760, 44}, 80, 18), rgb(0x2A3A4A, 0.8f));
    Dice dice(71);
    paintGlow(canvas, {420, 10}, 200, rgb(0xFFFFF0, 0.8f));
    paintTurtle(canvas, {560, 190}, 170, rgb(0x8A9A4A), rgb(0xB8C88A));
    // Sea floor: dark rocks and kelp.
    canvas.fill(Path::below(-4, 1028, 1030,
                            [](float x) { return 930 + 50 * std::sin(x * 0.007f + 2.0f) + 20 * std::sin(x * 0.03f); }),
                rgb(0x0A1A3A));
    // Kelp is rooted at y = 990, near the bottom edge, and painted over the dark floor but before
    // the whale, which therefore passes in front of any tall stem.
    for (int i = 0; i < 7; ++i) {
        const float x = 60 + i * 150.0f + dice.between(-30, 30), h = dice.between(180, 320);
        std::vector<Point> stem;
        for (int k = 0; k <= 16; ++k) stem.push_back({x + 20 * std::sin(k * 0.6f + i), 990 - h * k / 16.0f});
        canvas.fill(Path::ribbon(stem, 22, 6), rgb(0x1A5A5A, 0.9f));
    }
    // The whale, facing left: body, pale belly with grooves, flipper, fluke, eye.
    Path body;
    // The first line of the body traces the back from head to tail, the next returns along the
    // underside. The belly, grooves, fins and eye use their own fixed points on this outline, so
    // reshaping it means adjusting them as well.
    body.moveTo({110, 520}).cubicTo({170, 380}, {520, 340}, {760, 420}).cubicTo({820, 440}, {860, 460}, {900, 470});
    body.lineTo({905, 500}).cubicTo({720, 560}, {420, 680}, {110, 560}).cubicTo({90, 550}, {90, 530}, {110, 520});
    canvas.fill(body, LinearGradient({0, 380}, {0, 640}, Ramp{rgb(0x4A7AB8), rgb(0x2E5A98), rgb(0x1E3E78)}));
    Path belly;
    belly.moveTo({112, 545}).cubicTo({300, 560}, {520, 560}, {760, 500}).cubicTo({600, 600}, {380, 660}, {112, 560});
    canvas.fill(belly, LinearGradient({0, 520}, {0, 640}, Ramp{rgb(0xD8E8F4), rgb(0xA8C0DC)}));
    // Each groove starts 14 pixels further right and ends 40 further left than the one above: the
    // first runs from x = 150 to 600, the last from 220 to 400. This follows the belly as it
    // narrows downwards.
    for (int i = 0; i < 6; ++i) {
        const float y = 560 + i * 11.0f;
        canvas.fill(Path::ribbon(
                        curvePoints({150 + i * 14.0f, y - 10}, {360, y + 14}, {600 - i * 40.0f, y - 20 + i * 6.0f}, 16),
                        3, 1.5f),
                    rgb(0x7A98C0, 0.8f));
    }
    canvas.fill(leaf({400, 580}, {330, 720}, 26, 0.15f), rgb(0x2A5090));
    // Both tail blades grow from {900, 485}, the middle of the blunt end where the body's outline
    // stops, which hides that end.
    canvas.fill(leaf({900, 485}, {990, 360}, 36, -0.2f), rgb(0x3A68A8));
    canvas.fill(leaf({900, 485}, {1010, 560}, 32, 0.2f), rgb(0x2A5090));
    canvas.fill(Path::circle({215, 520}, 9), rgb(0x0A1A3A));
    canvas.fill(Path::circle({212, 517}, 3), rgb(0xFFFFFF));
    canvas.fill(Path::ribbon(curvePoints({112, 538}, {160, 545}, {230, 548}, 10), 4, 2), rgb(0x1A2E5A));
    for (int i = 0; i < 12; ++i)
        canvas.fill(Path::circle({300 + dice.between(0, 360), 420 + dice.between(0, 40)}, dice.between(3, 7)),
                    rgb(0x6A9AD0, 0.7f));
    // A shoal of fish curling round in front of the whale's nose, and bubbles rising.
    for (int i = 0; i < 18; ++i) {
        // The shoal is an opening spiral round {360, 800}: as t grows, the angle turns through
        // about 260 degrees and the radii grow, with the vertical one about half the horizontal so
        // the curl looks tilted. Without the jitter, i = 9 gives t = 0.5, angle 2.4 and a fish
        // near {220, 864}.
        const float t = static_cast<float>(i) / 18;
        const float angle = t * 4.8f + dice.between(-0.15f, 0.15f);
        const Point at = Point{360, 800} + Point{std::cos(angle) * (90 + 200 * t), std::sin(angle) * (50 + 90 * t)} +
                         Point{0, dice.between(-12, 12)};
        // Fish grow slightly outwards along the spiral, and their direction flips where it crosses
        // the height of its centre, so the two halves head opposite ways.
        paintFish(canvas, at, 38 + 12 * t, std::sin(angle) > 0 ? 1 : -1, rgb(0xFFD05A), rgb(0xF09A3A), rgb(0xFFF2C0));
    }
    for (int i = 0; i < 10; ++i)
        paintBubble(canvas, {120 + 14 * std::sin(i * 1.7f), 480 - i * 42.0f}, 5 + (i % 3) * 3.0f);
    for (int i = 0; i < 4; ++i) {
        const Point at{800 + i * 50.0f, 700 + (i % 2) * 60.0f};
        canvas.fill(Path::ellipse(at, 26, 20), rgb(0xF0A8E0, 0.55f));
        // Four tapering tendrils start 14 pixels below the bell's centre, still inside the bell,
        // so they join it without a gap.
        for (int k = 0; k < 4; ++k)
            canvas.fill(Path::ribbon(curvePoints(at + Point{-15 + k * 10.0f, 14}, at + Point{-20 + k * 10.0f, 50},
                                                 at + Point{-10 + k * 10.0f, 90}, 10),
                                     4, 1),
                        rgb(0xF0A8E0, 0.5f));
    }
}

// A summer beach: striped umbrella, towel, beach ball, bucket and sandcastle by a turquoise sea.
void paintBeachDay(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x2E9AE6)}, {0.35f, rgb(0x9ADCF4)}}, {180, 140}, 380, rgb(0xFFFBE0, 0.9f));
    paintSun(canvas, {180, 130}, 70, rgb(0xFFF4B8), rgb(0xFFF6C8, 0.7f));
    paintCloud(canvas, {560, 150}, 220, rgb(0xFFFFFF), rgb(0xDCEFF8));
    paintCloud(canvas, {880, 250}, 170, rgb(0xFFFFFF), rgb(0xDCEFF8));
    Dice dice(79);
    // The water goes in first and the sand is laid over it, so the shoreline is simply the upper
    // edge of the sand.
    paintWater(canvas, 380, Ramp{rgb(0x1E7AC0), rgb(0x2AB4D0), rgb(0x6AE0D8)}, rgb(0xFFFFFF, 0.5f), dice, 50);
    paintSailboat(canvas, {720, 420}, 90, rgb(0xE8463A), rgb(0xFFFFFF), rgb(0xFFE08A));
    // Sand, a wet band at the water's edge and foam.
    const auto shore = [](float x) { return 560 + 40 * std::sin(x * 0.005f + 0.8f) + 10 * std::sin(x * 0.02f); };
    canvas.fill(Path::below(-4, 1028, 1030, shore),
                LinearGradient({0, 520}, {1024, 1024}, Ramp{rgb(0xF2D8A0), rgb(0xF8E4B4), rgb(0xE8C68A)}));
    // The wet band and the foam are offsets of the same `shore` curve: 30 pixels inland for the
    // band, and from 6 pixels out to between 2 and 10 inland for the foam. Changing `shore` moves
    // all three together.
    canvas.fill(Path::between(-4, 1028, shore, [&](float x) { return shore(x) + 30; }), rgb(0xD8B47A, 0.6f));
    canvas.fill(Path::between(
                    -4, 1028, [&](float x) { return shore(x) - 6; },
                    [&](float x) { return shore(x) + 6 + 4 * std::sin(x * 0.08f); }),
                rgb(0xFFFFFF, 0.85f));
    // Towel in perspective, the umbrella's shadow, then the umbrella.
    const Point towel[4] = {{440, 760}, {720, 740}, {800, 900}, {470, 930}};
    for (int stripe = 0; stripe < 5; ++stripe) {
        const float a = stripe / 5.0f, b = (stripe + 1) / 5.0f;
        // Corners go round the towel from far left, so stripes are cut at equal shares of the far
        // edge (0 to 1) and the near edge (3 to 2). Stripe 1 runs from {496, 756} and {552, 752}
        // to {602, 918} and {536, 924}; the longer near edge gives the perspective.
        canvas.fill(Path::polygon({lerp(towel[0], towel[1], a), lerp(towel[0], towel[1], b),
                                   lerp(towel[3], towel[2], b), lerp(towel[3], towel[2], a)}),
                    rgb(stripe % 2 == 0 ? 0x3A6AE0 : 0xFFFFFF));
    }
    // The shadow is half clear and follows the towel, so it darkens the towel's near left part as
    // well as the sand.
    canvas.fill(Path::ellipse({360, 860}, 230, 60), rgb(0xB08A5A, 0.35f));
    // The canopy: panels from the apex to a scalloped rim, seams bowing outwards like a dome.
    const Point apex{330, 470};
    // The pole goes in before the canopy, which then hides its upper end.
    canvas.fill(Path::segment(apex, {360, 880}, 12), rgb(0xF2F2F2));
    static constexpr std::uint32_t kCanopy[] = {0xE8463A, 0xFFFFFF, 0xFFC83A, 0xFFFFFF,
                                                0xE8463A, 0xFFFFFF, 0xFFC83A, 0xFFFFFF};
    // Seam ends on the rim, from i = 0 at the far left to i = 8 at the far right, so eight panels
    // need nine. They lie on a shallow arc: {60, 620} at the left, {330, 660} in the middle, {600,
    // 620} at the right.
    const auto rim = [&](int i) {
        const float angle = kPi * static_cast<float>(i) / 8;
        return apex + Point{-270 * std::cos(angle), 150 + 40 * std::sin(angle)};
    };
    // The control point is nearly as far out as the rim but only a tenth of the way down, so a
    // seam leaves the apex almost flat and then drops steeply, which gives the dome its shape.
    const auto seamBow = [&](int i) {
        const Point end = rim(i);
        return Point{apex.x + (end.x - apex.x) * 0.95f, apex.y + (end.y - apex.y) * 0.1f};
    };
    // Neighbouring panels use the same curve for their common seam, one drawn down and one up, so
    // no sliver opens between them. Raising the rim's control point by 18 lifts the middle of each
    // scallop by 9 pixels.
    for (int i = 0; i < 8; ++i) {
        Path panel;
        panel.moveTo(apex)
            .quadTo(seamBow(i), rim(i))
            .quadTo(lerp(rim(i), rim(i + 1), 0.5f) + Point{0, -18}, rim(i + 1))
            .quadTo(seamBow(i + 1), apex);
        // 190 is the rim's greatest drop below the apex, 150 + 40, so the shading runs over the
        // full depth of the canopy.
        canvas.fill(panel, LinearGradient(apex, apex + Point{0, 190},
                                          Ramp{lighter(rgb(kCanopy[i]), 0.1f), darker(rgb(kCanopy[i]), 0.08f)}));
    }
    const Point crown = apex + Point{0, 42};
    // The two offsets of 42 cancel out, so the knob sits on the apex and covers the point where
    // the panels meet.
    canvas.fill(Path::circle(crown + Point{0, -42}, 10), rgb(0xE8463A));
    // Beach ball, bucket, spade, sandcastle, shells and a starfish.
    const Point ball{860, 700};
    static constexpr std::uint32_t kBall[] = {0xE8463A, 0xFFFFFF, 0x3A8AE0, 0xFFFFFF, 0xFFC83A, 0xFFFFFF};
    // Six wedges of 60 degrees make up the full ball, so the colour table needs one entry per
    // wedge.
    for (int i = 0; i < 6; ++i)
        canvas.fill(Path::ringSector(ball, 0, 60, i * kPi / 3, (i + 1) * kPi / 3), rgb(kBall[i]));
    canvas.fill(Path::circle(ball + Point{-20, -22}, 14), rgb(0xFFFFFF, 0.5f));
    canvas.fill(Path::polygon({{130, 820}, {230, 820}, {215, 920}, {145, 920}}), rgb(0x3AB86A));
    canvas.fill(Path::ring({180, 810}, 44, 50), rgb(0x2A8A4A));
    canvas.fill(Path::segment({250, 940}, {300, 780}, 8), rgb(0xE8A03A));
    canvas.fill(Path::ellipse({304, 770}, 18, 30, 0.3f), rgb(0xE8A03A));
    const float castleX = 640, castleY = 1000;
    canvas.fill(Path::rect(castleX - 110, castleY - 90, 220, 90), rgb(0xE0BE82));
    // Towers are 60 wide and start at -110 and 50, so their outer sides line up with the wall,
    // which spans -110 to 110.
    for (float x : {-110.0f, 50.0f}) {
        canvas.fill(Path::rect(castleX + x, castleY - 160, 60, 160), rgb(0xE8C68E));
        // Three battlements of 16 with gaps of 6 fill the tower's width of 60 exactly. They reach
        // 2 pixels into the tower so that no line shows between them.
        for (int k = 0; k < 3; ++k)
            canvas.fill(Path::rect(castleX + x + k * 22.0f, castleY - 176, 16, 18), rgb(0xE8C68E));
    }
    canvas.fill(Path::roundedRect(castleX - 22, castleY - 60, 44, 60, 20), rgb(0xB8965E));
    // The flagpole rises from the battlements in the middle of the left tower, 30 pixels in from
    // its left side.
    canvas.fill(Path::segment({castleX - 80, castleY - 176}, {castleX - 80, castleY - 236}, 4), rgb(0x8A6A4A));
    canvas.fill(
        Path::polygon({{castleX - 80, castleY - 236}, {castleX - 30, castleY - 222}, {castleX - 80, castleY - 208}}),
        rgb(0xE8463A));
    canvas.fill(Path::star({940, 960}, 40, 17, 5, -kPi / 2), rgb(0xF2784A));
    // The shoreline never comes lower than y = 610, so shells drawn from 640 down stay off the
    // water.
    for (int i = 0; i < 6; ++i)
        canvas.fill(Path::ellipse({dice.between(60, 1000), dice.between(640, 1000)}, 10, 7, dice.between(0, 3)),
                    rgb(i % 2 == 0 ? 0xF8C8D0 : 0xFFF2E0));
    paintBirds(canvas, {700, 260}, 16, 3, rgb(0x3A4A5A));
}

// A pirate galleon under full sail, riding the swell past a palm island.
void paintPirateShip(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x3AA6C8)}, {0.5f, rgb(0xC8ECE8)}}, {860, 140}, 360, rgb(0xFFF6D0, 0.8f));
    paintSun(canvas, {860, 130}, 56, rgb(0xFFF2B8), rgb(0xFFF0B0, 0.6f));
    paintCloud(canvas, {200, 170}, 260, rgb(0xFFFFFF), rgb(0xD0E6EE));
    paintCloud(canvas, {620, 90}, 170, rgb(0xFFFFFF), rgb(0xD0E6EE));
    canvas.fill(Path::rect(0, 560, 1024, 464), LinearGradient({0, 560}, {0, 1024}, Ramp{rgb(0x2A8AB0), rgb(0x145A88)}));
    canvas.fill(Path::ellipse({930, 562}, 150, 40), rgb(0xF2D89A));
    canvas.fill(Path::ellipse({930, 548}, 110, 30), rgb(0x5AA85A));
    // The trunk's foot is set inside the green mound painted just before, so the palm looks rooted
    // in it.
    paintPalm(canvas, {930, 545}, 150, -20, rgb(0x8A6A44), rgb(0x3A9A4A));
    paintWaveRow(canvas, 640, 20, 150, 0.2f, rgb(0x2E8EB4), rgb(0x1E6E9A), rgb(0xE8FAFF, 0.9f));
    // The galleon, facing left.
    const float keel = 760;
    // Clockwise from the bow at the left: along the deck at y = 610, up to the raised stern, then
    // round under the keel. Masts, ports, windows and rigging are placed by numbers read off this
    // outline.
    Path hull;
    hull.moveTo({160, 600})
        .lineTo({300, 610})
        .lineTo({720, 610})
        .lineTo({820, 560})
        .lineTo({840, 600})
        .quadTo({790, keel}, {620, keel})
        .lineTo({330, keel})
        .quadTo({220, keel - 20}, {160, 600});
    canvas.fill(hull, LinearGradient({0, 560}, {0, keel}, Ramp{rgb(0x9A5A32), rgb(0x5A3020)}));
    canvas.fill(Path::rect(230, 640, 560, 14), rgb(0xE8B04A));
    for (int i = 0; i < 7; ++i) canvas.fill(Path::circle({290 + i * 72.0f, 690}, 13), rgb(0x2A1A12));
    canvas.fill(Path::rect(700, 520, 130, 50), rgb(0x7A4228));
    for (float x : {715.0f, 755.0f, 795.0f}) canvas.fill(Path::rect(x, 532, 22, 22), rgb(0xFFD27A));
    // The two arrays run in parallel, one entry per mast. Heights are measured up from the deck
    // line at 610, so the mast tops are at y = 280, 180 and 270.
    const float masts[3] = {330, 520, 700};
    const float heights[3] = {330, 430, 340};
    for (int m = 0; m < 3; ++m) {
        const float x = masts[m], top = 610 - heights[m];
        canvas.fill(Path::rect(x - 7, top, 14, heights[m]), rgb(0x5A3A22));
        for (int sail = 0; sail < 2; ++sail) {
            // Sails scale with their mast: each is 0.34 of its height tall and they start 0.42
            // apart, leaving a gap of 0.08. On the middle mast the upper sail runs from y = 210 to
            // 356 and the lower from 391 to 537.
            const float y0 = top + 30 + sail * heights[m] * 0.42f, y1 = y0 + heights[m] * 0.34f;
            // Lower sails are wider than upper ones and the middle mast carries the widest. Sails
            // of neighbouring masts overlap, and since masts are painted from left to right, the
            // one further aft covers the one before it.
            const float half = 90 + (m == 1 ? 20 : 0) + sail * 14;
            Path canvasSail;
            // Both side edges curve to the right, so the cloth keeps most of its width and looks
            // filled by wind instead of pinched or bulging evenly.
            canvasSail.moveTo({x - half, y0})
                .lineTo({x + half, y0})
                .quadTo({x + half + 20, (y0 + y1) / 2}, {x + half, y1})
                .lineTo({x - half, y1})
                .quadTo({x - half + 30, (y0 + y1) / 2}, {x - half, y0});
            canvas.fill(canvasSail, LinearGradient({x - half, 0}, {x + half, 0}, Ramp{rgb(0xFFF8EC), rgb(0xE8DCC8)}));
        }
    }
    // Flag on the main mast: a white skull and crossed bones.
    const Point flag{520, 180};
    // The flag's corner at {520, 180} is the top of the middle mast as worked out in the loop
    // above; change that mast and the flag has to move too.
    canvas.fill(Path::polygon({flag, flag + Point{-110, 8}, flag + Point{-100, 60}, flag + Point{0, 70}}),
                rgb(0x1A1A22));
    canvas.fill(Path::circle(flag + Point{-52, 28}, 15), rgb(0xFFFFFF));
    canvas.fill(Path::segment(flag + Point{-72, 50}, flag + Point{-32, 38}, 6), rgb(0xFFFFFF));
    canvas.fill(Path::segment(flag + Point{-72, 38}, flag + Point{-32, 50}, 6), rgb(0xFFFFFF));
    canvas.fill(Path::stroke({{160, 600}, {60, 560}}, 8), rgb(0x5A3A22));
    // The two ropes end 10 pixels below the tops of the outer masts, so they follow any change to
    // `heights`.
    canvas.fill(Path::stroke({{60, 560}, {330, 290}}, 2.5f), rgb(0x3A2A1A));
    canvas.fill(Path::stroke({{840, 560}, {700, 280}}, 2.5f), rgb(0x3A2A1A));
    // The near rows come after the ship so that they lie in front of it, and the fin and barrel
    // come after them so that they are not covered.
    paintWaveRow(canvas, 790, 50, 300, 0.6f, rgb(0x2A82AE), rgb(0x145A88), rgb(0xFFFFFF));
    paintWaveRow(canvas, 930, 70, 380, 0.1f, rgb(0x1E74A4), rgb(0x0E4A78), rgb(0xFFFFFF));
    paintBirds(canvas, {160, 380}, 18, 3, rgb(0xFFFFFF));
    // A shark's fin circling, and a barrel adrift.
    canvas.fill(Path::polygon({{150, 900}, {210, 800}, {230, 900}}), rgb(0x4A5A6A));
    // The darker half shares the fin's tip and rear edge, which makes the flat triangle look
    // solid.
    canvas.fill(Path::polygon({{210, 800}, {230, 900}, {200, 900}}), rgb(0x3A4A5A));
    // Cutting the smaller ellipse out of the larger leaves a thin ring. It crosses the fin's base,
    // so the fin seems to cut the surface.
    canvas.fill(Path::ellipse({190, 902}, 70, 8).hole(Path::ellipse({190, 902}, 60, 5)), rgb(0xFFFFFF, 0.7f));
    const Point barrel{840, 960};
    canvas.fill(
        Path::roundedRect(barrel.x - 50, barrel.y - 60, 100, 90, 30).transformed(Affine::rotateAbout(barrel, 0.3f)),
        LinearGradient({790, 0}, {890, 0}, Ramp{rgb(0xC88A4A), rgb(0x8A5A2A)}));
    // The hoops turn about the same point and by the same angle as the body, so they stay in place
    // on it; a new tilt has to go into both calls. They stick out 2 pixels on each side.
    for (float y : {-35.0f, 5.0f})
        canvas.fill(Path::rect(barrel.x - 52, barrel.y + y, 104, 8).transformed(Affine::rotateAbout(barrel, 0.3f)),
                    rgb(0x4A3A2A));
}

}  // namespace tessaly::pictures
