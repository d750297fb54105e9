/*
 * Paints whole landscapes on a canvas from back to front, so each fill covers what was painted
 * before it and the order of statements decides what stands in front. Coordinates run over a
 * picture 1024 units wide, with y growing downwards: subtracting from y moves a thing up. The
 * scenes share no state and need no order among themselves. Where a scene creates a Dice, its
 * fixed seed makes the scatter repeatable, but inserting or removing a draw shifts every later
 * number in that scene. Ground shapes are often small height functions, used both to fill the land
 * and to root trees and buildings on it.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

namespace tessaly::pictures {

using namespace scenery;

namespace {

// A single dune: a hump between `left` and `right` on a floor of sand that runs the full
// width, its sunny face on the left and a curved shadow on its lee side.
void paintDune(Canvas& canvas, float left, float right, float peakX, float base, float height, Color lit,
               Color shadow) {
    // Gives the y of the sand surface. Outside the hump it is flat at `base`; inside, t climbs
    // from 0 at the foot to 1 at the peak, and the smoothing t*t*(3-2t) levels the slope at both.
    // With left -200, peak 260, base 600 and height 90, x = 30 gives t = 0.5 and y = 555. `peakX`
    // has to lie strictly between `left` and `right`, or the surface jumps at an edge.
    const auto crest = [=](float x) {
        if (x <= left || x >= right) return base;
        const float t = x < peakX ? (x - left) / (peakX - left) : (right - x) / (right - peakX);
        return base - height * t * t * (3 - 2 * t);
    };
    // The floor reaches 400 below `base` and a little past both sides of the picture, so a dune
    // buries the lower part of whatever was painted earlier. Callers must therefore paint dunes
    // from the farthest to the nearest.
    canvas.fill(Path::below(-4, kPictureSize + 4, base + 400, crest, 3),
                LinearGradient({left, base - height}, {right, base}, Ramp{lighter(lit, 0.2f), lit}));
    Path lee;
    lee.moveTo({peakX, base - height});
    // Follows the same crest function as the sand, so the shadow's outer edge matches the dune
    // exactly. Steps of 3 may stop just short of `right`, which is why the corner at the base is
    // added afterwards.
    for (float x = peakX; x <= right; x += 3) lee.lineTo({x, crest(x)});
    lee.lineTo({right, base});
    // Returns to the peak along a curve whose control point sits close under it, 12% across and
    // 20% up. For a dune from peak 260 to right 620, base 600 and height 90, that is (303.2, 582),
    // which makes the shadow's inner edge drop steeply and then sweep outwards.
    lee.quadTo({peakX + (right - peakX) * 0.12f, base - height * 0.2f}, {peakX, base - height});
    canvas.fill(lee, LinearGradient({peakX, base - height}, {right, base}, Ramp{shadow, lighter(shadow, 0.15f)}));
    // Wind ripples on the sunny face, following the crest.
    for (int k = 1; k <= 3; ++k) {
        // The ripples lie 22%, 44% and 66% of the height below the crest: 19.8, 39.6 and 59.4 for
        // a dune 90 high.
        const float drop = height * 0.22f * static_cast<float>(k);
        std::vector<Point> ripple;
        for (float x = left + (peakX - left) * 0.35f; x < peakX - 10; x += 6)
            ripple.push_back({x, crest(x) + drop + 4 * std::sin(x * 0.05f)});
        // The loop starts 35% of the way along the sunny face and stops 10 short of the peak, so a
        // very narrow face yields no points or a single one, which gives a ribbon no direction to
        // run in.
        if (ripple.size() > 1) canvas.fill(Path::ribbon(ripple, 2, 4), withAlpha(shadow, 0.35f));
    }
}

// A camel walking to the right, its feet on `feet`.
void paintCamel(Canvas& canvas, Point feet, float size, Color color) {
    const float s = size;
    // All offsets are multiples of `size` measured from the feet, with negative y going up, so the
    // figure scales as a whole. The parts gather in one path and are filled together in one
    // colour, as a silhouette about 1.15 sizes tall.
    Path camel = Path::ellipse(feet + Point{0, -0.62f * s}, 0.42f * s, 0.2f * s);
    camel.add(Path::circle(feet + Point{-0.05f * s, -0.78f * s}, 0.2f * s));
    camel.add(Path::stroke(
        {feet + Point{0.36f * s, -0.66f * s}, feet + Point{0.55f * s, -0.9f * s}, feet + Point{0.62f * s, -1.08f * s}},
        0.13f * s));
    camel.add(Path::ellipse(feet + Point{0.7f * s, -1.08f * s}, 0.14f * s, 0.07f * s, 0.2f));
    // The feet stand 10% farther out than the tops of the legs, so the legs splay slightly: a leg
    // starting at 0.32 sizes ends at 0.352.
    for (float x : {-0.3f, -0.18f, 0.2f, 0.32f})
        camel.add(Path::segment(feet + Point{x * s, -0.55f * s}, feet + Point{x * s * 1.1f, 0}, 0.07f * s));
    camel.add(Path::stroke({feet + Point{-0.4f * s, -0.62f * s}, feet + Point{-0.5f * s, -0.4f * s}}, 0.04f * s));
    canvas.fill(camel, color);
}

// A saguaro cactus, arms raised, lit from the left.
void paintCactus(Canvas& canvas, Point base, float height, Color skin) {
    const float h = height, w = 0.16f * h;
    // The trunk has two points and the arms three, and the loop below tells them apart by that
    // count alone. Adding a point to the trunk would give it the thinner width of an arm.
    const std::vector<std::vector<Point>> limbs = {
        {base, base + Point{0, -h}},
        {base + Point{0, -0.45f * h}, base + Point{-0.28f * h, -0.45f * h}, base + Point{-0.28f * h, -0.78f * h}},
        {base + Point{0, -0.6f * h}, base + Point{0.25f * h, -0.6f * h}, base + Point{0.25f * h, -0.85f * h}},
    };
    for (const auto& limb : limbs) {
        const float width = limb.size() == 2 ? w : w * 0.7f;
        canvas.fill(Path::stroke(limb, width), skin);
        std::vector<Point> highlight;
        // The highlight is the same limb moved left by 18% of its width and drawn a quarter as
        // wide, so it stays inside the skin. At height 260 the trunk is 41.6 wide, its highlight
        // 10.4 wide and shifted about 7.5. Each limb gets its highlight before the next is
        // painted, so an arm covers the trunk's highlight where they join.
        for (const Point& p : limb) highlight.push_back(p + Point{-width * 0.18f, 0});
        canvas.fill(Path::stroke(highlight, width * 0.25f), lighter(skin, 0.25f));
    }
}

}  // namespace

// Ranges fading from pale violet far away to deep indigo close by, a sun rising on the right.
void paintMountainsAtDawn(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x27306B)}, {0.32f, rgb(0x7B4D93)}, {0.5f, rgb(0xE2739A)}, {0.62f, rgb(0xFFB27A)}},
             {720, 560}, 520, rgb(0xFFE3A0, 0.85f));
    // The stars are the one use of these dice here; the pines further down vary by arithmetic on
    // their x instead.
    Dice dice(11);
    paintStars(canvas, dice, 40, 0, 260, rgb(0xFFFFFF, 0.8f));
    paintMoon(canvas, {560, 110}, 34, rgb(0xFFF2E0), rgb(0xFFF2E0, 0.3f));
    paintSun(canvas, {720, 540}, 62, rgb(0xFFE9A8), rgb(0xFFD27A, 0.6f));
    paintCloud(canvas, {230, 250}, 260, rgb(0xFBC6D6), rgb(0xB86B9C));
    paintCloud(canvas, {880, 180}, 180, rgb(0xFFD3C2), rgb(0xC57A9C));

    MountainRange(600, {{120, 240, 260}, {420, 200, 220}, {960, 260, 240}}, 5, 0.4f)
        .paint(canvas, 1024, rgb(0xC887B5), rgb(0xE9A3B5), rgb(0xA86A9F, 0.45f));
    // Mist goes on after the range it veils and before the next one, so it softens what lies
    // behind and leaves the nearer range crisp. Moving it past the next range would haze that one
    // too.
    paintMist(canvas, 520, 640, rgb(0xFFD0C0, 0.55f));
    MountainRange(700, {{300, 380, 300}, {640, 230, 220}, {1000, 200, 200}}, 7, 1.3f)
        .paint(canvas, 1024, rgb(0x8C5C9E), rgb(0xA86F9E), rgb(0x5E3C7E, 0.5f), 250, rgb(0xFCE6EE));
    paintMist(canvas, 640, 760, rgb(0xF4A9B0, 0.45f));
    MountainRange(830, {{80, 220, 260}, {560, 160, 240}, {860, 260, 260}}, 9, 2.1f)
        .paint(canvas, 1024, rgb(0x50407E), rgb(0x3D3368), rgb(0x2A2250, 0.5f));
    canvas.fill(rollingHill(930, {{18, 520, 0.5f}, {8, 230, 2.0f}}, 1024),
                LinearGradient({0, 900}, {1024, 1024}, Ramp{rgb(0x2E3D63), rgb(0x1E2747)}));
    // A small lake catching the dawn, and a cabin on its shore.
    canvas.fill(Path::ellipse({600, 985}, 230, 38),
                LinearGradient({0, 950}, {0, 1024}, Ramp{rgb(0xF2A8B8), rgb(0x8A5A9A)}));
    // Two thin streaks of light, both inside the lake's ellipse, which spans x from 370 to 830 and
    // y from 947 to 1023. Moving the lake means moving them as well.
    canvas.fill(Path::roundedRect(560, 965, 90, 5, 2.5f), rgb(0xFFE0B0, 0.8f));
    canvas.fill(Path::roundedRect(610, 990, 60, 4, 2), rgb(0xFFE0B0, 0.6f));
    // Painted after the lake because the right end of the cottage overlaps the lake's left tip,
    // and the water would otherwise run across the wall.
    paintCottage(canvas, {300, 975, 110, 70, rgb(0x6A4A5A), rgb(0x3A2A44), rgb(0xFFD27A)});
    // Remainders of x vary the pines without drawing random numbers. The pine at x = 90 stands at
    // y = 1000 - 40 = 960 and is 140 + 30 = 170 tall, since 630 leaves 30 when divided by 60.
    for (float x : {40.0f, 90.0f, 150.0f, 880.0f, 940.0f, 1000.0f})
        paintPine(canvas, {x, 1000 - std::fmod(x, 50.0f)}, 140 + std::fmod(x * 7, 60.0f), rgb(0x1D3A4A), rgb(0x142A38));
    paintBirds(canvas, {470, 330}, 16, 5, rgb(0x3C2C5C));
}

// Rolling orange dunes under a white-hot sun, a camel train on the skyline and a cactus close by.
void paintDesertDunes(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x2A7FB8)}, {0.35f, rgb(0x7FC4D8)}, {0.55f, rgb(0xFDE6B0)}}, {300, 300}, 420,
             rgb(0xFFF6D8, 0.8f));
    paintSun(canvas, {300, 270}, 85, rgb(0xFFF3C4), rgb(0xFFF0B0, 0.7f));
    paintCloud(canvas, {790, 190}, 220, rgb(0xFFFFFF), rgb(0xCFE6EE));
    paintCloud(canvas, {600, 120}, 120, rgb(0xFFFFFF, 0.9f), rgb(0xD5E9F0, 0.9f));
    paintCloud(canvas, {930, 330}, 130, rgb(0xFFFFFF, 0.9f), rgb(0xD5E9F0, 0.9f));
    // Flat-topped mesas on the horizon.
    canvas.fill(Path::polygon({{560, 560}, {600, 470}, {700, 465}, {730, 520}, {790, 515}, {820, 560}}), rgb(0xE3A27C));
    canvas.fill(Path::polygon({{-10, 560}, {-10, 480}, {90, 478}, {120, 560}}), rgb(0xE8AE86));
    // The dunes go from far to near, with bases at 600, 620, 760, 820 and 1024, because the sand
    // of each one covers the full width below its crest.
    paintDune(canvas, -200, 620, 260, 600, 90, rgb(0xF7C98B), rgb(0xE09A62));
    paintDune(canvas, 380, 1250, 900, 620, 130, rgb(0xF5B971), rgb(0xD9844E));
    // The camels follow the dune they walk on, since its sand would otherwise cover the feet of
    // those near its peak. Each is 48 farther right, 4 lower and 4 smaller than the one before:
    // sizes 52, 48, 44 and 40.
    for (int i = 0; i < 4; ++i) paintCamel(canvas, {700 + i * 48.0f, 505 + i * 4.0f}, 52 - i * 4.0f, rgb(0x6E3B2A));
    paintDune(canvas, -300, 700, 120, 760, 170, rgb(0xF2A65A), rgb(0xC7683A));
    paintDune(canvas, 350, 1400, 760, 820, 190, rgb(0xEE9845), rgb(0xB95A2E));
    paintDune(canvas, -200, 1300, 420, 1024, 170, rgb(0xE8893A), rgb(0xA84B24));
    // An oasis: a pool with palms in the dip between the near dunes.
    canvas.fill(Path::ellipse({660, 940}, 150, 30),
                LinearGradient({0, 910}, {0, 970}, Ramp{rgb(0x5AC8D8), rgb(0x2A8AB0)}));
    // The hole repeats the pool's ellipse to keep the green rim off the water, so a change to the
    // pool has to be made in both places. The pool itself must come after the last dune: that
    // dune's crest is near y = 885 at x = 660, above the pool's top at 910, and its sand would
    // bury the oasis.
    canvas.fill(Path::ellipse({660, 952}, 170, 22).hole(Path::ellipse({660, 940}, 150, 30)), rgb(0x7AA84A));
    paintPalm(canvas, {560, 945}, 170, -30, rgb(0x8A6A44), rgb(0x3E9A4A));
    paintPalm(canvas, {760, 945}, 140, 35, rgb(0x8A6A44), rgb(0x2E8A40));
    paintBirds(canvas, {860, 340}, 20, 2, rgb(0x3A2A2A));
    paintCactus(canvas, {130, 1000}, 260, rgb(0x4E8F4A));
    paintCactus(canvas, {930, 940}, 150, rgb(0x5A9A52));
}

// A palm island in a turquoise lagoon, a sailing boat on the horizon.
void paintTropicalIsland(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x3A9BDC)}, {0.45f, rgb(0xA8E0F0)}}, {820, 160}, 380, rgb(0xFFFBE0, 0.9f));
    paintSun(canvas, {820, 160}, 70, rgb(0xFFF7C8), rgb(0xFFFBD8, 0.7f));
    paintCloud(canvas, {220, 200}, 240, rgb(0xFFFFFF), rgb(0xD8EEF8));
    paintCloud(canvas, {560, 300}, 150, rgb(0xFFFFFF), rgb(0xDDF0F8));
    Dice dice(3);
    paintWater(canvas, 460, Ramp{rgb(0x1572A8), rgb(0x1FA5C4), rgb(0x5FD8D0)}, rgb(0xFFFFFF, 0.45f), dice, 70);
    // The distant land sits right at the waterline, y = 460, and is painted after the water so
    // that its lower half is not washed over.
    canvas.fill(Path::ellipse({880, 462}, 150, 26), rgb(0x3F8A78));
    canvas.fill(Path::ellipse({870, 470}, 170, 12), rgb(0x57A88E));
    // The island: a sand bank, a green knoll and two palms.
    canvas.fill(Path::ellipse({400, 720}, 360, 110),
                RadialGradient({400, 720}, 380, 130, Ramp{rgb(0x7FE3D6, 0.9f), rgb(0x7FE3D6, 0)}));
    // The sand bank is smaller than the pale ellipse beneath it, 300 by 70 against 360 by 110, so
    // a rim of shallow water stays visible all round and fades outwards as its colour turns
    // transparent.
    canvas.fill(Path::ellipse({400, 700}, 300, 70),
                LinearGradient({100, 650}, {700, 760}, Ramp{rgb(0xFBE7B5), rgb(0xEFC985)}));
    canvas.fill(Path::ellipse({470, 660}, 150, 70),
                LinearGradient({330, 600}, {620, 700}, Ramp{rgb(0x6CC25A), rgb(0x2F8A46)}));
    paintRoundTree(canvas, {560, 660}, 120, rgb(0x4DAE4F), rgb(0x2A7A3E), rgb(0x7A5230));
    paintPalm(canvas, {300, 700}, 330, -70, rgb(0xA4764A), rgb(0x3FA34D));
    paintPalm(canvas, {420, 690}, 260, 60, rgb(0x94683F), rgb(0x2E8F45));
    // A sailing boat far off.
    canvas.fill(Path::polygon({{620, 430}, {700, 430}, {690, 445}, {630, 445}}), rgb(0x8A4B2F));
    canvas.fill(Path::polygon({{662, 340}, {662, 425}, {710, 425}}), rgb(0xFFFFFF));
    canvas.fill(Path::polygon({{656, 350}, {656, 425}, {620, 425}}), rgb(0xF26B5B));
    paintDolphin(canvas, {830, 600}, 190, rgb(0x5A7A9A), rgb(0xD8E4EE));
    // Cutting the inner ellipse out of the outer one leaves a flat ring of foam, 20 wide at its
    // ends and 4 at its top and bottom, on the water below the dolphin.
    canvas.fill(Path::ellipse({830, 668}, 90, 10).hole(Path::ellipse({830, 668}, 70, 6)), rgb(0xFFFFFF, 0.6f));
    // A swim ring bobbing in the shallows.
    const Point ring{180, 850};
    // Each of the eight sectors spans an eighth of a turn, and the even count lets red and white
    // keep alternating where the ring closes. The sectors are built round the origin, flattened to
    // 45% of their height and then moved into place. Scaling after the move would also scale the
    // position, taking y from 850 to 382.5.
    for (int i = 0; i < 8; ++i)
        canvas.fill(Path::ringSector({0, 0}, 30, 60, i * kPi / 4, (i + 1) * kPi / 4)
                        .transformed(Affine::translate(ring).after(Affine::scale(1, 0.45f))),
                    rgb(i % 2 == 0 ? 0xF2463A : 0xFFFFFF));
    // Shallows and a starfish at the front.
    canvas.fill(Path::below(-4, 1028, 1030, [](float x) { return 930 + 30 * std::sin(x * 0.006f + 1.0f); }),
                rgb(0xF6DDA4));
    // Both edges use the same sine phase, at heights 930 and 960 with swings of 30 and 25. The gap
    // between them stays between 25 and 35, so this darker sand never crosses the edge of the
    // paler strip above it.
    canvas.fill(Path::below(-4, 1028, 1030, [](float x) { return 960 + 25 * std::sin(x * 0.006f + 1.0f); }),
                rgb(0xEFCB88));
    canvas.fill(Path::star({820, 975}, 36, 15, 5, -kPi / 2), rgb(0xF7774F));
    // A smaller, paler star moved 2 up and 2 left leaves a darker margin that is widest at the
    // lower right, which makes the starfish look raised. The start angle of minus a quarter turn
    // points one arm upwards.
    canvas.fill(Path::star({818, 973}, 24, 9, 5, -kPi / 2), rgb(0xFF9E74));
    canvas.fill(Path::ellipse({150, 985}, 30, 18, -0.3f), rgb(0xF8C7D2));
}

// A still lake held between pine forests, the far shore and its mountains mirrored in it.
void paintForestLake(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x6FB7E8)}, {0.42f, rgb(0xF9E3C6)}}, {600, 440}, 420, rgb(0xFFF1D0, 0.8f));
    paintSun(canvas, {900, 130}, 46, rgb(0xFFF4D0), rgb(0xFFF0C8, 0.6f));
    paintCloud(canvas, {250, 170}, 260, rgb(0xFFFFFF), rgb(0xE6D6E8));
    paintCloud(canvas, {660, 110}, 190, rgb(0xFFFFFF), rgb(0xE8DCEA));
    paintBirds(canvas, {470, 250}, 15, 3, rgb(0x5A6A8A));
    MountainRange(470, {{150, 220, 260}, {520, 170, 200}, {820, 260, 260}}, 5, 0.8f)
        .paint(canvas, 520, rgb(0x8AA4C8), rgb(0xA9BCD6), rgb(0x6D86AE, 0.5f), 190, rgb(0xF4F7FC));
    paintMist(canvas, 420, 520, rgb(0xFDF1E4, 0.6f));
    Dice dice(7);
    // Far shore of small pines, denser on the left.
    for (int i = 0; i < 46; ++i) {
        // The 46 pines stand 23 apart with a jitter of 6 either way, from about x = -10 to 1025,
        // so the far shore is covered from edge to edge.
        const float x = static_cast<float>(i) * 23 - 10 + dice.between(-6, 6);
        // Pines left of x = 500 are 110 to 160 tall and the rest 70 to 120, except between 600 and
        // 760, where 30 is taken off to leave a dip of 40 to 90. The position is drawn before the
        // height, and swapping these two statements would change the whole forest.
        const float h = (x < 500 ? 110 : 70) + dice.between(0, 50) - (x > 600 && x < 760 ? 30 : 0);
        paintPine(canvas, {x, 522}, h, mix(rgb(0x2F6B55), rgb(0x4B8A6A), x / 1024), rgb(0x24584A));
    }
    // This strip hides the feet of the pines at y = 522 and straddles the mirror line, so the
    // shore and its reflection join without a seam.
    canvas.fill(Path::rect(0, 518, 1024, 6), rgb(0x3E6E4C));
    // The mirror works on what the canvas holds at this moment. Sky, mountains and far shore must
    // be finished before it, while the glints, the near bank, the jetty and the canoe come later
    // so that they are not mirrored.
    canvas.reflect(522, 1024, rgb(0x3F88A8), 0.25f, 0.7f);
    for (int i = 0; i < 40; ++i)
        canvas.fill(Path::roundedRect(dice.between(0, 980), dice.between(540, 980), dice.between(30, 110), 3, 2),
                    rgb(0xFFFFFF, dice.between(0.2f, 0.45f)));
    // Near shore: a grassy bank with big pines on the right and a jetty with a red canoe.
    const auto bank = [](float x) {
        // The bank climbs from y = 1030 at x = 450 to about 700 at x = 870 along a quarter of a
        // sine wave; halfway, at x = 660, it is near 797 before the small ripple. The clamp holds
        // it level beyond 870, where the sine would otherwise turn and the bank would sink again.
        const float t = std::clamp((x - 450) / 420, 0.0f, 1.0f);
        return 1030 - 330 * std::sin(t * kPi / 2) + 5 * std::sin(x * 0.05f);
    };
    canvas.fill(Path::below(450, 1030, 1030, bank),
                LinearGradient({560, 640}, {1024, 1024}, Ramp{rgb(0x7DBB5A), rgb(0x3F7E3C)}));
    // The trunks start 25 below the bank's surface so that none hovers over its ripples. Heights
    // grow to the right, from 170 at x = 690 to 362 at x = 1010.
    for (float x : {690.0f, 780.0f, 870.0f, 950.0f, 1010.0f})
        paintPine(canvas, {x, bank(x) + 25}, 170 + (x - 690) * 0.6f, rgb(0x1F5A44), rgb(0x174535));
    // The jetty comes after the bank because its right end, at x = 630, lies over the grass, whose
    // surface there is near y = 824.
    canvas.fill(Path::rect(330, 850, 300, 16), rgb(0x9A6B45));
    for (float x : {345.0f, 430.0f, 515.0f, 600.0f}) canvas.fill(Path::rect(x, 860, 10, 60), rgb(0x6E4A2E));
    // The canoe is painted after the jetty's posts and hides the lower ends of those at 345 and
    // 430, so it floats in front of them.
    canvas.fill(Path::polygon({{250, 900}, {470, 900}, {440, 925}, {280, 925}}), rgb(0xD9453A));
    canvas.fill(Path::rect(275, 898, 170, 6), rgb(0xF08A5A));
    canvas.fill(Path::below(-4, 320, 1030,
                            [](float x) {
                                // The ground is level up to x = 200, apart from the gentle wave,
                                // and then falls away quadratically, reaching about 1030 at x =
                                // 320. The max matters because squaring drops the sign: without it
                                // the ground would also fall by 80 at x = 80.
                                return 950 + 80 * std::pow(std::max(0.0f, x - 200) / 120, 2.0f) +
                                       10 * std::sin(x * 0.03f);
                            }),
                rgb(0x5C9A48));
    for (float x : {40.0f, 120.0f, 200.0f})
        paintRoundTree(canvas, {x, 985}, 140 - x * 0.2f, rgb(0x5FA84B), rgb(0x2F6E36), rgb(0x6A4A2E));
    // Rocks at the water's edge, a bush and wild flowers on the bank.
    for (const auto& [at, size] :
         {std::pair{Point{500, 1000}, 40.0f}, std::pair{Point{560, 960}, 28.0f}, std::pair{Point{630, 900}, 34.0f}})
        canvas.fill(Path::ellipse(at, size, size * 0.6f),
                    LinearGradient(at - Point{0, size}, at + Point{0, size}, Ramp{rgb(0xB8B8C0), rgb(0x6A6A78)}));
    paintRoundTree(canvas, {760, 1010}, 120, rgb(0x6AB84E), rgb(0x3A7A3A), rgb(0x5A3E2A));
    for (int i = 0; i < 18; ++i) {
        // Draws x first, because the height of the bank beneath the flower depends on it.
        const Point at{dice.between(640, 1010), 0};
        const Point flower{at.x, bank(at.x) + dice.between(60, 300)};
        // On the low part of the bank some flowers land below the picture and are dropped, so
        // fewer than 18 may show. Both numbers are already drawn by then, so a dropped flower does
        // not disturb the ones after it. Colours go by the loop index, not by how many were
        // painted.
        if (flower.y > 1015) continue;
        canvas.fill(Path::circle(flower, 7), i % 3 == 0 ? rgb(0xFFFFFF) : i % 3 == 1 ? rgb(0xFFD23A) : rgb(0xF27AB8));
    }
}

// Golden and red autumn hills, a road winding up to a farm, leaves drifting down.
void paintAutumnHills(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x7DB9E6)}, {0.45f, rgb(0xFCE6C4)}}, {190, 330}, 380, rgb(0xFFF0C0, 0.9f));
    paintSun(canvas, {190, 320}, 56, rgb(0xFFF2C0), rgb(0xFFE7A8, 0.5f));
    paintCloud(canvas, {560, 170}, 260, rgb(0xFFFFFF), rgb(0xF2DCCB));
    paintCloud(canvas, {900, 260}, 160, rgb(0xFFFFFF), rgb(0xF0D8CA));
    paintBirds(canvas, {780, 120}, 14, 3, rgb(0x6A4A5A));
    paintCloud(canvas, {640, 330}, 140, rgb(0xFFFFFF), rgb(0xF2DCCB));
    // A kite tugging at its string, tail streaming.
    const Point kite{300, 150};
    static constexpr std::uint32_t kKite[] = {0xE8463A, 0xFFC83A, 0x3A8AE8, 0x3AB86A};
    const Point corners[4] = {kite + Point{0, -70}, kite + Point{50, 0}, kite + Point{0, 100}, kite + Point{-50, 0}};
    // Four triangles meet at the kite's middle, and the remainder joins the last corner to the
    // first. The bottom corner is 100 away and the top one 70, which gives the kite its long lower
    // half.
    for (int i = 0; i < 4; ++i) canvas.fill(Path::polygon({kite, corners[i], corners[(i + 1) % 4]}), rgb(kKite[i]));
    std::vector<Point> tail;
    // The tail begins exactly at the bottom corner, since the sine is zero at k = 0. Each step
    // goes 12 left and 14 down with a sway of up to 12, ending near (156, 406) at k = 12.
    for (int k = 0; k <= 12; ++k) tail.push_back(kite + Point{-k * 12.0f, 100 + k * 14.0f + 12 * std::sin(k * 0.9f)});
    canvas.fill(Path::stroke(tail, 3), rgb(0x5A4A5A));
    // Bows sit on every third tail point after the start. Their indices 3, 6, 9 and 12 leave
    // remainders 3, 2, 1 and 0, so each kite colour appears once.
    for (int k = 3; k <= 12; k += 3)
        canvas.fill(Path::star(tail[static_cast<std::size_t>(k)], 12, 5, 2, 0.3f), rgb(kKite[k % 4]));
    // The string runs down to y = 700 and is painted before the hills, so that their fills can
    // cover its lower part.
    canvas.fill(Path::stroke(curvePoints(kite + Point{0, 100}, {420, 500}, {470, 700}, 20), 1.5f), rgb(0x5A4A5A, 0.6f));
    canvas.fill(rollingHill(470, {{40, 900, 0.3f}, {15, 370, 2.0f}}, 1024), rgb(0xC9A9B8));
    canvas.fill(rollingHill(560, {{45, 1100, 2.6f}, {14, 420, 0.4f}}, 1024),
                LinearGradient({0, 500}, {1024, 640}, Ramp{rgb(0xE9C25A), rgb(0xD89A3C)}));
    // The far trees use this same function for their roots, so reshaping the hill moves them with
    // it. The cottage and the barn have fixed positions and would have to be moved by hand.
    const auto hill2 = [](float x) { return swellHeight(x, 680, {{55, 1200, 0.9f}, {18, 500, 2.2f}}); };
    canvas.fill(Path::below(-4, 1028, 1024, hill2),
                LinearGradient({0, 620}, {1024, 760}, Ramp{rgb(0xE58A34), rgb(0xC9602A)}));
    paintCottage(canvas, {560, 650, 90, 60, rgb(0xFFF1DC), rgb(0xB8362F), rgb(0xFFD86B)});
    // The barn's walls reach y = 652. The roof overhangs them by 8 on each side and overlaps their
    // top by 4, so no sky shows between, and the door is centred under the ridge at x = 715.
    canvas.fill(Path::rect(680, 590, 70, 62), rgb(0xA8352A));
    canvas.fill(Path::polygon({{672, 594}, {715, 560}, {758, 594}}), rgb(0x6E2620));
    canvas.fill(Path::rect(700, 616, 30, 36), rgb(0xF2E2C8));
    const auto hill3 = [](float x) { return swellHeight(x, 850, {{60, 1300, 2.3f}, {20, 600, 0.2f}}); };
    Path nearHill = Path::below(-4, 1028, 1024, hill3);
    canvas.fill(nearHill, LinearGradient({0, 780}, {1024, 1024}, Ramp{rgb(0xB4442A), rgb(0x7E2C22)}));
    // A road winding from the front of the picture up to the farm.
    std::vector<Point> road = curvePoints({300, 1040}, {320, 870}, {500, 800}, 30);
    const std::vector<Point> upper = curvePoints({500, 800}, {780, 720}, {612, 652}, 30);
    // The second curve starts at the point where the first ends, (500, 800), so its first point is
    // skipped; keeping it would put a step of zero length in the road. The two curves meet in
    // nearly the same direction, which hides the join.
    road.insert(road.end(), upper.begin() + 1, upper.end());
    // The road narrows from 200 to 14 as it recedes, so its points have to run from the front to
    // the farm. It starts at y = 1040, below the picture, which keeps its blunt end out of sight.
    canvas.fill(Path::ribbon(road, 200, 14), LinearGradient({0, 650}, {0, 1024}, Ramp{rgb(0xE3C59A), rgb(0xC29566)}));
    struct Tree {
        float x, height;
        std::uint32_t leaves;
    };
    static constexpr Tree kFarTrees[] = {{90, 120, 0xF0B43C},  {170, 100, 0xE2762E}, {260, 130, 0xD8462F},
                                         {860, 110, 0xF2C447}, {930, 140, 0xE5862F}, {1000, 100, 0xC9432C},
                                         {470, 90, 0x9DB04A}};
    for (const Tree& tree : kFarTrees)
        paintRoundTree(canvas, {tree.x, hill2(tree.x) + 10}, tree.height, rgb(tree.leaves),
                       darker(rgb(tree.leaves), 0.3f), rgb(0x6B4530));
    static constexpr Tree kNearTrees[] = {
        {70, 300, 0xF29A2E}, {200, 230, 0xE8C23E}, {880, 280, 0xD9402B}, {990, 220, 0xF0B03A}};
    // The near trees are rooted 60 below the hill's edge rather than 10 like the far ones, which
    // sets them on the slope facing the viewer.
    for (const Tree& tree : kNearTrees)
        paintRoundTree(canvas, {tree.x, hill3(tree.x) + 60}, tree.height, rgb(tree.leaves),
                       darker(rgb(tree.leaves), 0.3f), rgb(0x5A3A28));
    Dice dice(5);
    for (int i = 0; i < 14; ++i) {
        const Point at{dice.between(280, 820), dice.between(760, 1000)};
        const float angle = dice.between(0, 2 * kPi);
        const Color color = i % 3 == 0 ? rgb(0xF7C948) : i % 3 == 1 ? rgb(0xE8672E) : rgb(0xC73A2A);
        // The leaf runs from `at` to a point 26 away in a random direction anywhere in the full
        // turn, so its length stays fixed and its heading varies.
        canvas.fill(leaf(at, polar(at, 26, angle), 8, 0.1f), color);
    }
}

// A smoking volcano over a night sea, lava glowing down its flanks.
void paintVolcano(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x241537)}, {0.3f, rgb(0x5A1E45)}, {0.55f, rgb(0xC23B3B)}, {0.72f, rgb(0xF58A3C)}},
             {520, 330}, 420, rgb(0xFF9A4A, 0.55f));
    Dice dice(17);
    paintStars(canvas, dice, 50, 0, 250, rgb(0xFFE8D8, 0.8f));
    canvas.fill(rollingHill(700, {{50, 700, 0.2f}, {20, 300, 1.0f}}, 1024), rgb(0x5B2A3E));
    paintMoon(canvas, {150, 300}, 40, rgb(0xFFE8D0), rgb(0xFFD0B0, 0.3f));
    // Both plumes and the glow start within 10 of the rim's height and are painted before the
    // cone, so the mountain covers whatever of them falls below its edge.
    paintSmoke(canvas, {520, 320}, 290, 330, 60, 150, rgb(0x6A4658), rgb(0x4A3550));
    paintSmoke(canvas, {500, 330}, 250, 250, 40, 110, rgb(0x8A5A66), rgb(0x5E4258));
    paintGlow(canvas, {520, 330}, 220, rgb(0xFFB35A, 0.75f));
    Path cone;
    // The cone is symmetrical about x = 520: feet at 40 and 1000, rim from 440 to 600. Its control
    // points pull the flanks inwards, so they are shallow at the foot and steep near the top. The
    // feet stand at y = 770, where the water later begins.
    cone.moveTo({40, 770}).quadTo({330, 700}, {440, 330}).lineTo({600, 330}).quadTo({710, 700}, {1000, 770});
    canvas.fill(cone, LinearGradient({300, 330}, {700, 770}, Ramp{rgb(0x5E3341), rgb(0x3A2030)}));
    Path shadowSide;
    // The first two points and the curve are the cone's own right flank, so the shade ends exactly
    // at its outline. A change to that flank has to be repeated here.
    shadowSide.moveTo({600, 330}).quadTo({710, 700}, {1000, 770}).lineTo({640, 770}).quadTo({600, 560}, {560, 332});
    canvas.fill(shadowSide, rgb(0x24131F, 0.55f));
    // At 82 the glowing ellipse is just wider than half the rim, which is 80, so it covers the
    // flat cut at the top. The lava streams start at y = 335, inside it.
    canvas.fill(Path::ellipse({520, 332}, 82, 14), rgb(0xFFE08A));
    const std::vector<std::vector<Point>> flows = {
        curvePoints({500, 335}, {420, 520}, {300, 700}, 30),
        curvePoints({560, 335}, {600, 500}, {700, 720}, 30),
        curvePoints({530, 335}, {510, 450}, {480, 560}, 20),
    };
    for (const auto& flow : flows) {
        canvas.fill(Path::ribbon(flow, 26, 8),
                    LinearGradient(flow.front(), flow.back(), Ramp{rgb(0xFFE07A), rgb(0xFF7A2A), rgb(0xD8342A)}));
        // A second ribbon along the same points, less than a third as wide, gives each stream a
        // hotter core inside its red and orange edges.
        canvas.fill(Path::ribbon(flow, 8, 2), rgb(0xFFF2B0, 0.8f));
    }
    for (int i = 0; i < 40; ++i) {
        // Sparks scatter up to 150 to either side of the crater and from 10 to 200 above it, so y
        // lies between 130 and 320.
        const Point at{520 + dice.between(-150, 150), 330 - dice.between(10, 200)};
        canvas.fill(Path::circle(at, dice.between(1.5f, 4.5f)), rgb(0xFFC04A, dice.between(0.5f, 1.0f)));
    }
    // The water takes the same dice after the stars and the sparks, so changing the number of
    // either also changes the details drawn here.
    paintWater(canvas, 770, Ramp{rgb(0x7A2E3A), rgb(0x3A1A32), rgb(0x1C1028)}, rgb(0xFFA04A, 0.7f), dice, 90);
    // The glow on the water fades sideways to nothing at both ends and is strongest, at 35%,
    // halfway at x = 510. All three stops share one colour and differ in opacity alone, so the
    // fade does not pass through another tint.
    canvas.fill(Path::rect(300, 772, 420, 60),
                LinearGradient({300, 0}, {720, 0}, Ramp{rgb(0xFF8A3A, 0), rgb(0xFF8A3A, 0.35f), rgb(0xFF8A3A, 0)}));
    // The dark shore starts at y = 900 on the left and falls quadratically to about 1016 at x =
    // 360, close to the bottom of the picture.
    canvas.fill(Path::below(-4, 360, 1030,
                            [](float x) { return 900 + std::pow(x / 360, 2.0f) * 140 - 30 * std::sin(x * 0.02f); }),
                rgb(0x1A0E18));
    paintPalm(canvas, {110, 920}, 300, 60, rgb(0x140A12), rgb(0x1A0E18));
    paintPalm(canvas, {230, 940}, 220, -40, rgb(0x140A12), rgb(0x1A0E18));
    canvas.fill(Path::polygon({{780, 880}, {880, 880}, {865, 900}, {795, 900}}), rgb(0x1A0E18));
    canvas.fill(Path::polygon({{828, 800}, {828, 876}, {870, 876}}), rgb(0x2A1620));
}

// A waterfall pouring between mossy cliffs into a green pool, a rainbow in its spray.
void paintWaterfall(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x5DB2E8)}, {0.35f, rgb(0xCDEBF5)}}, {760, 80}, 360, rgb(0xFFFBE0, 0.8f));
    paintCloud(canvas, {520, 130}, 200, rgb(0xFFFFFF), rgb(0xDDEEF6));
    MountainRange(330, {{180, 170, 220}, {520, 90, 200}, {840, 190, 220}}, 4, 0.5f)
        .paint(canvas, 420, rgb(0x8FB9C8), rgb(0xB5D4DC), rgb(0x6E9CB0, 0.45f));
    Dice dice(23);
    // The fall, widening a little as it drops.
    const float lipY = 260, poolY = 800;
    canvas.fill(Path::polygon({{400, lipY}, {630, lipY}, {660, poolY}, {370, poolY}}),
                LinearGradient({0, lipY}, {0, poolY}, Ramp{rgb(0xCFF3FA), rgb(0x8FD5EA), rgb(0xE8FAFF)}));
    for (int i = 0; i < 34; ++i) {
        const float t = dice.between(0.02f, 0.98f);
        const float top = lipY + dice.between(0, 120);
        // One fraction t places both ends of a strand, across 230 at the lip and 290 at the pool,
        // so the strands spread with the fall. At t = 0.1 a strand runs from x = 423 to 399, while
        // at t = 0.5 it stays at 515.
        const Point a{400 + 230 * t, top}, b{370 + 290 * t, poolY};
        canvas.fill(Path::segment(a, b, dice.between(3, 9)), i % 2 == 0 ? rgb(0xFFFFFF, 0.55f) : rgb(0x6BBFD8, 0.45f));
    }
    // Gives the x of the cliff's edge at height y, the reverse of the ground functions. Below y =
    // 700 the rock draws back by a further 0.2 for each unit, which makes 20 at the pool and
    // leaves room for the widening water.
    const auto leftCliff = [](float y) {
        return 400 - 30 * std::sin((y - 200) * 0.012f) - (y > 700 ? (y - 700) * 0.2f : 0);
    };
    const auto rightCliff = [](float y) {
        return 630 + 30 * std::sin((y - 200) * 0.011f + 1.0f) + (y > 700 ? (y - 700) * 0.2f : 0);
    };
    // Each cliff is a stack of rock layers in different tones, lit where the spray catches them.
    static constexpr std::uint32_t kRock[] = {0x9A8270, 0x7E6E62, 0xA68C6E, 0x6E6058, 0x8E7A66, 0x746456, 0x5E524C};
    // Layers start 88 apart and wave by 14 with a different phase for each k. Neighbouring edges
    // therefore stay at least 60 apart and never cross, and the bottom of the last layer, at 817
    // or lower, is hidden by the pool.
    const auto layerTop = [](int k, float x) {
        return 215 + static_cast<float>(k) * 88 + 14 * std::sin(x * 0.013f + static_cast<float>(k) * 1.9f);
    };
    for (int k = 0; k < 7; ++k) {
        const Color rock = rgb(kRock[k]);
        const auto top = [&, k](float x) { return layerTop(k, x); };
        // Reaches 2 below the next layer's top so that no background shows through the seam; the
        // next layer then paints over the overlap.
        const auto bottom = [&, k](float x) { return layerTop(k + 1, x) + 2; };
        // The cliff's edge is taken once, half a layer down, so each layer ends in a straight
        // vertical face and the cliff steps in and out from layer to layer.
        const float y = layerTop(k, 0) + 44;
        canvas.fill(Path::between(-4, leftCliff(y), top, bottom, 4),
                    LinearGradient({0, 0}, {leftCliff(y), 0}, Ramp{darker(rock, 0.15f), lighter(rock, 0.12f)}));
        canvas.fill(Path::between(rightCliff(y), 1028, top, bottom, 4),
                    LinearGradient({rightCliff(y), 0}, {1024, 0}, Ramp{lighter(rock, 0.05f), darker(rock, 0.3f)}));
        if (k == 0) continue;
        for (int i = 0; i < 6; ++i) {
            // Multiples and remainders spread the moss without using the dice, so changing it
            // leaves the pool's random details alone. For k = 1 the first patch is at x = 71 and
            // the last at 76, because 376 wraps round to 46.
            const float xLeft = 30 + static_cast<float>((i * 67 + k * 41) % 330);
            const float xRight = 660 + static_cast<float>((i * 73 + k * 37) % 340);
            const Color moss = mix(rgb(0x5FAF4A), rgb(0x3E8A3E), static_cast<float>(i % 3) / 2);
            // The centre of the patch must be more than 20 inside the rock, measured at the
            // patch's own height because the edge wanders. Otherwise the patch is left out, which
            // keeps moss from hanging over the water.
            if (xLeft < leftCliff(layerTop(k, xLeft)) - 20)
                canvas.fill(Path::ellipse({xLeft, layerTop(k, xLeft)}, 26 + i * 3.0f, 10), moss);
            if (xRight > rightCliff(layerTop(k, xRight)) + 20)
                canvas.fill(Path::ellipse({xRight, layerTop(k, xRight)}, 24 + i * 3.0f, 10), moss);
        }
    }
    // Cliff edges facing the fall, then vines hanging from the top.
    for (float y = 215; y < 830; y += 6) {
        // The slices are 6.5 high but 6 apart, so they overlap slightly and follow the curving
        // edge without gaps. The last ones pass y = 800, where the pool covers them.
        canvas.fill(Path::rect(leftCliff(y) - 8, y, 8, 6.5f), rgb(0x4A3E3A, 0.5f));
        canvas.fill(Path::rect(rightCliff(y), y, 8, 6.5f), rgb(0x3A302E, 0.5f));
    }
    for (float x : {120.0f, 300.0f, 700.0f, 900.0f}) {
        // The remainder gives each vine its own length without a random draw: 152 at x = 120 and
        // 230 at x = 300.
        const float drop = 140 + std::fmod(x * 3.1f, 120.0f);
        canvas.fill(Path::ribbon(curvePoints({x, 215}, {x + 20, 215 + drop * 0.5f}, {x - 6, 215 + drop}, 12), 8, 3),
                    rgb(0x3F8F3A));
        for (float t = 0.2f; t < 1; t += 0.2f)
            canvas.fill(leaf({x + 10 * t, 215 + drop * t}, {x + 26, 205 + drop * t}, 6), rgb(0x5DB04A));
    }
    // The turf hangs 8 over the cliff's edge. Its lower side, at 232, is below the deepest dip of
    // the first rock layer, 229, so no gap opens between grass and stone.
    canvas.fill(Path::below(-4, leftCliff(210) + 8, 232, [](float x) { return 205 + 8 * std::sin(x * 0.05f); }),
                rgb(0x5FAF4A));
    canvas.fill(Path::below(rightCliff(210) - 8, 1028, 232, [](float x) { return 212 + 8 * std::sin(x * 0.04f); }),
                rgb(0x4E9E42));
    for (float x : {60.0f, 170.0f, 290.0f})
        paintRoundTree(canvas, {x, 212}, 150 + x * 0.1f, rgb(0x5DB04A), rgb(0x2E7A36), rgb(0x5A3E2A));
    for (float x : {730.0f, 850.0f, 970.0f})
        paintRoundTree(canvas, {x, 222}, 170 - (x - 720) * 0.1f, rgb(0x4FA446), rgb(0x2A6E32), rgb(0x5A3E2A));
    // The pool, its spray and a rainbow.
    paintWater(canvas, 800, Ramp{rgb(0x5CC2C0), rgb(0x2E8C9A), rgb(0x1E5E78)}, rgb(0xFFFFFF, 0.5f), dice, 60);
    static constexpr std::uint32_t kRainbow[] = {0xFF5A5A, 0xFFA43A, 0xFFE44A, 0x6AD66A, 0x4AA8F0, 0x8A6AE0};
    // Each band is 14 wide and starts where the next larger one ends, from a radius of 314 down to
    // 230. With y pointing down, angles between a half and a full turn lie above the centre, which
    // makes an arch; it stops about 14 degrees short of level at either end.
    for (int i = 0; i < 6; ++i)
        canvas.fill(Path::ringSector({515, 880}, 300 - i * 14.0f, 314 - i * 14.0f, kPi * 1.08f, kPi * 1.92f),
                    rgb(kRainbow[i], 0.38f));
    // The puffs are 18 apart and at least 20 in radius, so they merge into one bank of spray along
    // the foot of the fall.
    for (int i = 0; i < 16; ++i)
        canvas.fill(Path::circle({380 + i * 18.0f, 800 + 14 * std::sin(i * 1.7f)}, 30 + 10 * std::sin(i * 2.3f)),
                    rgb(0xFFFFFF, 0.55f));
    canvas.fill(Path::ellipse({150, 990}, 200, 80), rgb(0x5E5450));
    canvas.fill(Path::ellipse({900, 1000}, 220, 90), rgb(0x4E4442));
    for (int i = 0; i < 5; ++i) {
        const Point root{70 + i * 12.0f, 1024};
        // Five blades fan out from neighbouring roots, leaning from 60 left to 120 right. The
        // middle one rises 230 and the outer ones 170, because the term with the absolute value
        // shortens them by 30 for each step from the centre.
        canvas.fill(leaf(root, root + Point{-60 + i * 45.0f, -230 + std::abs(i - 2) * 30.0f}, 38, 0.1f),
                    rgb(i % 2 == 0 ? 0x3E9A44 : 0x2F8040));
        const Point root2{960 - i * 12.0f, 1024};
        // The same fan mirrored for the right corner, with the sideways lean negated and the
        // blades 30 shorter.
        canvas.fill(leaf(root2, root2 + Point{60 - i * 45.0f, -200 + std::abs(i - 2) * 30.0f}, 34, -0.1f),
                    rgb(i % 2 == 0 ? 0x4AA84C : 0x357F3E));
    }
}

// Green rice terraces stepping down a hillside in curved bands, a thatched hut among them.
void paintRiceTerraces(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x9FD3EE)}, {0.4f, rgb(0xFFF3D6)}}, {220, 250}, 420, rgb(0xFFF4C8, 0.9f));
    paintSun(canvas, {220, 230}, 60, rgb(0xFFF4CC), rgb(0xFFEFB0, 0.5f));
    MountainRange(420, {{520, 230, 260}, {800, 300, 250}, {1020, 200, 200}}, 6, 2.0f)
        .paint(canvas, 520, rgb(0x7FA8A8), rgb(0xA9C8C0), rgb(0x5F8C90, 0.45f));
    paintCloud(canvas, {620, 260}, 260, rgb(0xFFFFFF, 0.95f), rgb(0xE8F0EE, 0.95f));
    paintMist(canvas, 360, 470, rgb(0xFFFFFF, 0.7f));
    // Terrace edges follow the contour lines of a hill whose top is near (720, 380).
    const auto edge = [](int k, float x) {
        const float depth = static_cast<float>(k);
        const float u = (x - 720) / 620;
        // Edges drop 46 per band, plus a bend that grows with the square of the distance from x =
        // 720: for k = 5 it adds nothing there and 130 at x = 100. The phase shift from one band
        // to the next is small enough that neighbouring edges never cross for the bands drawn;
        // raising the swing or the shift could let them.
        return 400 + depth * 46 + depth * 26 * u * u + (24 + depth * 3) * std::sin(x * 0.006f + depth * 0.45f);
    };
    const int bands = 16;
    // The 16 bands go from the top of the hill down. The last lower edge is at y = 1064 or below,
    // past the bottom of the picture, so no strip is left unpainted.
    for (int k = 0; k < bands; ++k) {
        const float t = static_cast<float>(k) / (bands - 1);
        // Every fourth terrace holds water: bands 2, 6, 10 and 14.
        const bool flooded = k % 4 == 2;
        const Color field = flooded ? mix(rgb(0xB8E0E8), rgb(0x7FC0C8), t) : mix(rgb(0xC6E06A), rgb(0x3E9A4A), t);
        const auto top = [&, k](float x) { return edge(k, x); };
        const auto bottom = [&, k](float x) { return edge(k + 1, x); };
        canvas.fill(Path::between(-4, 1028, top, bottom, 4),
                    LinearGradient({0, 0}, {1024, 0}, Ramp{lighter(field, 0.18f), field, darker(field, 0.12f)}));
        // The earth wall takes the lowest 7 to 9 units of its own band, thicker towards the viewer
        // as t grows. It is painted after the field, which would otherwise hide it.
        const auto wallTop = [&, k](float x) { return edge(k + 1, x) - 7 - 2 * t; };
        canvas.fill(Path::between(-4, 1028, wallTop, bottom, 4), mix(rgb(0x8A7A4A), rgb(0x5E5A34), t));
        const auto rimBottom = [&, k](float x) { return edge(k, x) + 3; };
        canvas.fill(Path::between(-4, 1028, top, rimBottom, 4), rgb(0xF4FFD8, 0.55f));
    }
    // A hut on stilts, two palms and a farmer's path.
    const float hutX = 300, hutGround = edge(6, hutX) + 4;
    // The floor of the hut is 20 above the ground. The stilts reach from 22 above to 2 below it,
    // so they overlap the wall and stand slightly in the earth.
    canvas.fill(Path::rect(hutX - 60, hutGround - 90, 120, 70), rgb(0xB98A58));
    for (float x : {-55.0f, 45.0f}) canvas.fill(Path::rect(hutX + x, hutGround - 22, 10, 24), rgb(0x6E4E30));
    canvas.fill(Path::polygon({{hutX - 95, hutGround - 82}, {hutX, hutGround - 165}, {hutX + 95, hutGround - 82}}),
                rgb(0xD9B45A));
    // Paints the right half of the thatch again in a darker tone, leaving the left half lit. It
    // shares the ridge and the right eave with the triangle before it, so both have to move
    // together.
    canvas.fill(Path::polygon({{hutX, hutGround - 165}, {hutX + 95, hutGround - 82}, {hutX, hutGround - 82}}),
                rgb(0xB8903E));
    canvas.fill(Path::rect(hutX - 18, hutGround - 70, 36, 48), rgb(0x5A3E26));
    paintPalm(canvas, {hutX + 140, edge(7, hutX + 140) + 10}, 240, 40, rgb(0x8E6A44), rgb(0x3E9A44));
    paintPalm(canvas, {880, edge(10, 880) + 10}, 300, -50, rgb(0x84603C), rgb(0x2F8A40));
    paintRoundTree(canvas, {70, edge(3, 70) + 20}, 170, rgb(0x4EA44A), rgb(0x2A7036), rgb(0x5A3E2A));
    paintBirds(canvas, {520, 170}, 15, 3, rgb(0x4A6A6A));
    // White egrets wading in the flooded terraces.
    struct Egret {
        float x;
        int band;
        float size;
    };
    for (const Egret& egret : {Egret{160, 12, 120}, Egret{640, 13, 150}, Egret{900, 7, 90}}) {
        // The feet are set 20 below the band's upper edge. Everything else is an offset in
        // multiples of the bird's size, so one drawing serves all three sizes.
        const Point foot{egret.x, edge(egret.band, egret.x) + 20};
        const float s = egret.size;
        canvas.fill(Path::segment(foot, foot + Point{0, -0.4f * s}, 0.03f * s), rgb(0x3A3A3A));
        canvas.fill(Path::segment(foot + Point{0.08f * s, 0}, foot + Point{0.02f * s, -0.4f * s}, 0.03f * s),
                    rgb(0x3A3A3A));
        canvas.fill(Path::ellipse(foot + Point{0, -0.5f * s}, 0.26f * s, 0.13f * s, -0.2f), rgb(0xFFFFFF));
        // The neck bends forwards and back again to the head, thinning from 7% to 5% of the size.
        // The head is painted next and covers its open end.
        canvas.fill(Path::ribbon(curvePoints(foot + Point{0.18f * s, -0.56f * s}, foot + Point{0.35f * s, -0.75f * s},
                                             foot + Point{0.22f * s, -0.9f * s}, 10),
                                 0.07f * s, 0.05f * s),
                    rgb(0xFFFFFF));
        canvas.fill(Path::circle(foot + Point{0.24f * s, -0.92f * s}, 0.05f * s), rgb(0xFFFFFF));
        canvas.fill(Path::polygon({foot + Point{0.27f * s, -0.94f * s}, foot + Point{0.45f * s, -0.9f * s},
                                   foot + Point{0.27f * s, -0.89f * s}}),
                    rgb(0xF2C83A));
    }
}

// Green and violet curtains of the northern lights over snowy peaks and a still lake.
void paintAurora(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x050B24)}, {0.35f, rgb(0x0B2848)}, {0.62f, rgb(0x1C5466)}}, {300, 560}, 500,
             rgb(0x2E8A7A, 0.4f));
    Dice dice(31);
    paintStars(canvas, dice, 150, 0, 600, rgb(0xFFFFFF, 0.9f));
    struct Curtain {
        float base, amplitude, frequency, phase, height;
        Color glow, fringe;
    };
    const Curtain curtains[] = {{360, 70, 0.007f, 0.5f, 260, rgb(0x4DFFB0), rgb(0x7A5CFF)},
                                {250, 50, 0.009f, 2.4f, 190, rgb(0x7AFFC8), rgb(0xD05CFF)},
                                {470, 40, 0.011f, 4.0f, 150, rgb(0x3ADFA0), rgb(0x4A8CFF)}};
    for (const Curtain& c : curtains) {
        const auto lower = [&c](float x) {
            // Two waves of different length keep the hem of a curtain from looking regular.
            return c.base + c.amplitude * std::sin(x * c.frequency + c.phase) + 18 * std::sin(x * 0.023f + c.phase);
        };
        const auto upper = [&](float x) {
            // The height of a curtain varies between half and the whole of `height`, so the first
            // one is 130 to 260 tall. The upper edge is measured from the lower one, and the two
            // can never cross.
            return lower(x) - c.height * (0.75f + 0.25f * std::sin(x * 0.017f + c.phase * 2));
        };
        canvas.fill(Path::between(-4, 1028, upper, lower, 3), [&](Point p) {
            const float lo = lower(p.x), hi = upper(p.x);
            // `up` is 0 at the lower hem and 1 at the top of the curtain. The divisor is kept at 1
            // or more, and the clamp holds points that fall just outside the edges within the
            // range.
            const float up = std::clamp((lo - p.y) / std::max(1.0f, lo - hi), 0.0f, 1.0f);
            // Brightness between 0.3 and 1 depends on x alone, so the rays stand upright. The
            // inner sine shifts the phase of the outer one, which bunches the rays in some places
            // and spreads them in others.
            const float rays = 0.65f + 0.35f * std::sin(p.x * 0.09f + std::sin(p.x * 0.013f) * 4);
            const Color hue = mix(c.glow, c.fringe, up);
            const float fadeIn = std::min(1.0f, up / 0.12f);
            // Opacity is zero at both edges: it rises over the lowest 12% and then falls with the
            // square of the distance from the top. For the brightest ray it is about 0.70 at 12%
            // and 0.225 halfway up, so the outline of the path never shows as a hard line.
            return withAlpha(hue, 0.9f * rays * fadeIn * (1 - up) * (1 - up));
        });
    }
    MountainRange(640, {{120, 230, 220}, {380, 170, 200}, {700, 270, 250}, {980, 190, 200}}, 5, 1.1f)
        .paint(canvas, 660, rgb(0x5A6E9A), rgb(0x2A3A5E), rgb(0x1A2646, 0.5f), 120, rgb(0xD8E6F6));
    canvas.fill(Path::rect(0, 638, 1024, 24), rgb(0x1A2A48));
    // Comes after the lights, the peaks and the dark strip along their foot, so that all of them
    // appear in the lake, and before the glints and the near shore, which must not be mirrored.
    canvas.reflect(660, 1024, rgb(0x0A1A34), 0.15f, 0.5f);
    for (int i = 0; i < 30; ++i)
        canvas.fill(Path::roundedRect(dice.between(0, 980), dice.between(670, 900), dice.between(30, 100), 2.5f, 1.5f),
                    rgb(0xA8FFE0, dice.between(0.15f, 0.35f)));
    // The near shore under snow, with pines and a cabin with a lit window.
    canvas.fill(Path::below(-4, 1028, 1030,
                            [](float x) { return 900 + 60 * std::sin(x * 0.004f + 2.4f) + 12 * std::sin(x * 0.02f); }),
                LinearGradient({0, 850}, {1024, 1024}, Ramp{rgb(0xE8F0FA), rgb(0xA8B8D8)}));
    paintCottage(canvas, {620, 900, 130, 80, rgb(0x7A4A3A), rgb(0x4A2E2A), rgb(0xFFC86A), true});
    // Remainders of x set the positions and heights: the pine at x = 130 stands at y = 940 and is
    // 180 tall.
    for (float x : {60.0f, 130.0f, 210.0f, 860.0f, 950.0f})
        paintPine(canvas, {x, 930 + std::fmod(x, 40.0f)}, 220 - std::fmod(x * 3, 70.0f), rgb(0x0E2A38), rgb(0x0A1E2A));
}

// A snowy village at dusk: warm windows, a chapel, smoke from chimneys and a snowman.
void paintSnowyVillage(Canvas& canvas) {
    paintSky(canvas, Ramp{{0.0f, rgb(0x223A78)}, {0.3f, rgb(0x5A5AA0)}, {0.52f, rgb(0xF2A8B8)}}, {700, 500}, 450,
             rgb(0xFFD0B8, 0.6f));
    Dice dice(41);
    paintStars(canvas, dice, 60, 0, 300, rgb(0xFFFFFF, 0.85f));
    paintCloud(canvas, {640, 150}, 200, rgb(0xB8B0E0), rgb(0x7A70B0));
    paintCloud(canvas, {930, 260}, 140, rgb(0xC8B8E0), rgb(0x8A78B8));
    paintMoon(canvas, {210, 170}, 60, rgb(0xFFF4D0), rgb(0xFFF2D0, 0.35f));
    canvas.fill(rollingHill(540, {{40, 900, 0.5f}, {15, 300, 1.2f}}, 1024),
                LinearGradient({0, 480}, {0, 640}, Ramp{rgb(0xD6D8F0), rgb(0xB6B8E0)}));
    for (int i = 0; i < 12; ++i)
        paintPine(canvas, {40 + i * 88.0f + dice.between(-20, 20), 560 + dice.between(-10, 20)},
                  90 + dice.between(0, 40), rgb(0x3A5A78), rgb(0x2E4A66));
    // The chapel and the houses stand on this curve too, so changing the ground carries them
    // along.
    const auto village = [](float x) { return swellHeight(x, 700, {{35, 1000, 2.0f}, {10, 260, 0.3f}}); };
    canvas.fill(Path::below(-4, 1028, 1030, village),
                LinearGradient({0, 640}, {0, 860}, Ramp{rgb(0xF4F4FF), rgb(0xC8CCEC)}));
    // The chapel: nave, tower, steeple and a round window.
    const float chapelX = 520, chapelGround = village(chapelX) + 10;
    // The chapel is measured upwards from `chapelGround`. The nave is 120 high and the tower
    // starts at 118, so they overlap by 2 and leave no seam.
    canvas.fill(Path::rect(chapelX - 70, chapelGround - 120, 140, 120), rgb(0xE8D8C8));
    canvas.fill(Path::rect(chapelX - 28, chapelGround - 230, 56, 112), rgb(0xF2E4D4));
    canvas.fill(
        Path::polygon(
            {{chapelX - 40, chapelGround - 228}, {chapelX, chapelGround - 330}, {chapelX + 40, chapelGround - 228}}),
        rgb(0x3E4A78));
    // The nave's roof is two triangles that stop at the sides of the tower, since it would
    // otherwise cross the tower's front. Each overhangs the wall by 20, and the right one is
    // darker to match light from the left.
    canvas.fill(Path::polygon({{chapelX - 90, chapelGround - 118},
                               {chapelX - 28, chapelGround - 170},
                               {chapelX - 28, chapelGround - 118}}),
                rgb(0x4A5688));
    canvas.fill(Path::polygon({{chapelX + 90, chapelGround - 118},
                               {chapelX + 28, chapelGround - 170},
                               {chapelX + 28, chapelGround - 118}}),
                rgb(0x3A4676));
    canvas.fill(Path::circle({chapelX, chapelGround - 190}, 14), rgb(0xFFD27A));
    canvas.fill(Path::roundedRect(chapelX - 16, chapelGround - 60, 32, 60, 14), rgb(0x7A4A3A));
    // The foot of the cross reaches 5 below the steeple's tip so that it does not hover above it.
    canvas.fill(Path::segment({chapelX, chapelGround - 350}, {chapelX, chapelGround - 325}, 5), rgb(0xF2D27A));
    canvas.fill(Path::segment({chapelX - 9, chapelGround - 342}, {chapelX + 9, chapelGround - 342}, 5), rgb(0xF2D27A));
    struct House {
        float left, width, height;
        std::uint32_t wall, roof;
    };
    static constexpr House kHouses[] = {{60, 150, 100, 0xC8463E, 0x5A2E3A},
                                        {250, 120, 90, 0x3E7AB8, 0x2A3A5E},
                                        {660, 130, 95, 0xF2B84A, 0x6A3E2E},
                                        {840, 150, 110, 0x5AA46A, 0x2E4A3A}};
    for (const House& house : kHouses) {
        // The ground is taken under the middle of the house and lowered by 20, which sinks the
        // base so that the slope opens no gap under a corner.
        const float ground = village(house.left + house.width / 2) + 20;
        // The smoke is painted before the house, so the roof covers its lower end. It starts above
        // the right part of the house: for the first one at x = 171, 160 above the ground.
        paintSmoke(canvas, {house.left + house.width * 0.74f, ground - house.height - house.width * 0.4f}, 120, 60, 8,
                   22, rgb(0xE8E8F8, 0.7f), rgb(0xE8E8F8, 0.1f));
        paintCottage(canvas, {house.left, ground, house.width, house.height, rgb(house.wall), rgb(house.roof),
                              rgb(0xFFD77A), true});
    }
    // The front slope, a snowman and falling snow.
    canvas.fill(Path::below(-4, 1028, 1030, [](float x) { return 900 + 50 * std::sin(x * 0.005f + 0.4f); }),
                LinearGradient({0, 850}, {1024, 1024}, Ramp{rgb(0xFFFFFF), rgb(0xD0D6F0)}));
    // A trail of footprints to a sled, a lamp post and snowy pines on the left.
    for (int i = 0; i < 14; ++i) {
        // The prints step 22 left and 15 down, and every other one is 10 farther right, like two
        // feet. They lead from (520, 800) to about (236, 995), where the sled is painted over the
        // end of the trail.
        const Point step{520 - i * 22.0f + 10 * std::sin(i * 0.8f) + (i % 2) * 10, 800 + i * 15.0f};
        canvas.fill(Path::ellipse(step, 7, 4, -0.3f), rgb(0xB8C0E0));
    }
    const Point sled{260, 990};
    canvas.fill(Path::stroke({sled + Point{-90, 0}, sled + Point{90, 0}, sled + Point{110, -20}}, 8), rgb(0xC8363A));
    for (float x : {-60.0f, 50.0f})
        canvas.fill(Path::segment(sled + Point{x, 0}, sled + Point{x, -30}, 7), rgb(0xC8363A));
    // The seat overlaps the tops of the struts by 4 and is painted after them, so their ends do
    // not show.
    canvas.fill(Path::roundedRect(sled.x - 100, sled.y - 46, 190, 20, 6), rgb(0x9A6A3E));
    const Point lamp{400, 900};
    canvas.fill(Path::rect(lamp.x - 5, lamp.y - 170, 10, 170), rgb(0x2A2A3A));
    // The glow comes before the lantern and its cap, so that they stay sharp in front of the
    // light.
    paintGlow(canvas, lamp + Point{0, -180}, 110, rgb(0xFFD27A, 0.6f));
    canvas.fill(Path::roundedRect(lamp.x - 18, lamp.y - 205, 36, 40, 6), rgb(0xFFE8A0));
    canvas.fill(Path::polygon({lamp + Point{-26, -205}, lamp + Point{0, -226}, lamp + Point{26, -205}}), rgb(0x2A2A3A));
    for (float x : {40.0f, 110.0f}) {
        paintPine(canvas, {x, 1000 - (x - 40) * 0.4f}, 200 - (x - 40) * 0.6f, rgb(0x2E5A5A), rgb(0x244A4A));
        // The snow must follow its own pine. Its tip is lowered with the smaller tree, from y =
        // 820 at x = 40 to 841 at x = 110.
        canvas.fill(Path::polygon({{x - 30, 900}, {x, 820 + (x - 40) * 0.3f}, {x + 30, 900}}), rgb(0xFFFFFF, 0.85f));
    }
    const Point snowman{830, 960};
    canvas.fill(Path::circle(snowman + Point{0, -50}, 62),
                RadialGradient(snowman + Point{-20, -80}, 90, Ramp{rgb(0xFFFFFF), rgb(0xCCD4EE)}));
    // The head overlaps the body by 6. Both gradients are centred up and to the left of their
    // ball, which shades the lower right and makes it look round.
    canvas.fill(Path::circle(snowman + Point{0, -150}, 44),
                RadialGradient(snowman + Point{-15, -170}, 64, Ramp{rgb(0xFFFFFF), rgb(0xCCD4EE)}));
    canvas.fill(Path::polygon({snowman + Point{0, -155}, snowman + Point{46, -145}, snowman + Point{0, -143}}),
                rgb(0xF27A2A));
    for (float x : {-14.0f, 14.0f}) canvas.fill(Path::circle(snowman + Point{x, -166}, 5), rgb(0x2A2A3A));
    canvas.fill(Path::rect(snowman.x - 36, snowman.y - 200, 72, 10), rgb(0x2A2A3A));
    canvas.fill(Path::rect(snowman.x - 24, snowman.y - 248, 48, 50), rgb(0x2A2A3A));
    canvas.fill(Path::rect(snowman.x - 24, snowman.y - 214, 48, 8), rgb(0xC8363A));
    // The scarf covers heights 102 to 118 above the snowman's foot and so hides the join between
    // head and body, between 106 and 112. It has to come after both balls.
    canvas.fill(Path::ribbon({snowman + Point{-40, -110}, snowman + Point{40, -110}}, 16, 16), rgb(0xC8363A));
    canvas.fill(Path::ribbon({snowman + Point{20, -108}, snowman + Point{36, -60}}, 16, 12), rgb(0xA82A30));
    canvas.fill(Path::stroke({snowman + Point{-55, -80}, snowman + Point{-110, -120}, snowman + Point{-125, -140}}, 6),
                rgb(0x5A3A2A));
    // Falling snow goes last so that it lies in front of the whole scene. It is also the last to
    // use the dice, so the number of flakes can change without moving anything else.
    for (int i = 0; i < 140; ++i)
        canvas.fill(Path::circle({dice.between(0, 1024), dice.between(0, 1024)}, dice.between(1.5f, 4.5f)),
                    rgb(0xFFFFFF, dice.between(0.5f, 0.9f)));
}

}  // namespace tessaly::pictures
