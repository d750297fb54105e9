/*
 * Paints eight separate pictures, each laid out for a frame of 1024 by 1024 and drawn by one
 * function that leaves its result on the canvas. Every function works from back to front: the
 * ground first, then the large shapes, then glows and fine detail. Later fills cover earlier ones,
 * and several shapes rely on that to hide ragged inner ends or overlaps, so the order of the calls
 * is part of the picture. The round designs share one centre, and take hues from the angle about
 * it through turnOf and paintPetalRing.
 */
#include <algorithm>
#include <cmath>

#include "Scenery.h"
#include "Scenes.h"
#include "paint/Paint.h"

// Patterns repeat by nature, so every one here is coloured by position: the hue turns with
// the angle round the centre or drifts across the frame, and each tile of a cut picture
// still shows where it belongs.
namespace tessaly::pictures {

using namespace scenery;

namespace {

// The middle of the 1024 pixel frame. Its distance to a corner is about 724, a figure the swirl
// uses to scale its shading.
constexpr Point kCentre{512, 512};

// The fraction of a full turn at which `p` lies round `centre`, from 0 to 1.
float turnOf(Point p, Point centre) { return (std::atan2(p.y - centre.y, p.x - centre.x) + kPi) / (2 * kPi); }

// A ring of `count` petals between two radii around the centre, coloured by `colorAt(turn)`.
template <typename ColorOfTurn>
void paintPetalRing(Canvas& canvas, float inner, float outer, int count, float width, float offset,
                    ColorOfTurn colorAt) {
    // The colour is sampled once per petal, at the tip, and then shaded from dark at the base to
    // light at the tip. An offset of half a step, such as kPi / 24 for 24 petals, puts a ring's
    // petals in the gaps of another ring of the same count.
    for (int i = 0; i < count; ++i) {
        const float angle = offset + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const Point base = polar(kCentre, inner, angle), tip = polar(kCentre, outer, angle);
        const Color color = colorAt(turnOf(tip, kCentre));
        canvas.fill(leaf(base, tip, width),
                    LinearGradient(base, tip, Ramp{darker(color, 0.15f), color, lighter(color, 0.35f)}));
    }
}

}  // namespace

// A mandala of petal rings whose colours run once round the rainbow.
void paintMandala(Canvas& canvas) {
    // The hue drifts from 0.62 at the top left to 0.78 at the bottom right, while the brightness
    // doubles from 0.25 at the top to 0.5 at the bottom.
    canvas.fillAll([](Point p) { return hsv(0.62f + 0.16f * (p.x + p.y) / 2048, 0.65f, 0.25f + 0.25f * p.y / 1024); });
    for (const auto& [corner, hue] : {std::pair{Point{0, 0}, 0.9f}, std::pair{Point{1024, 0}, 0.12f},
                                      std::pair{Point{0, 1024}, 0.45f}, std::pair{Point{1024, 1024}, 0.62f}}) {
        // Three rings of 25 pixels with gaps of 25 between them, centred on the frame's corner so
        // that only a quarter of each shows.
        for (int k = 0; k < 3; ++k)
            canvas.fill(Path::ring(corner, 70 + k * 50.0f, 95 + k * 50.0f), hsv(hue + k * 0.05f, 0.55f, 0.8f, 0.7f));
    }
    paintGlow(canvas, kCentre, 520, rgb(0xFFFFFF, 0.18f));
    paintPetalRing(canvas, 300, 500, 24, 36, 0, [](float t) { return hsv(t, 0.6f, 0.95f); });
    // The turn runs from 0 to 1 and the shift carries some hues past 1, so this counts on hsv
    // treating hue as a circle. Otherwise the colours would break partway round.
    paintPetalRing(canvas, 220, 430, 24, 30, kPi / 24, [](float t) { return hsv(t + 0.08f, 0.75f, 0.85f); });
    // Covers the inner ends of the petals above, which start at radius 220, and so must come after
    // them. Its hue is half a turn away from theirs, which sets the two apart.
    canvas.fill(Path::circle(kCentre, 300), [](Point p) { return hsv(turnOf(p, kCentre) + 0.5f, 0.5f, 0.3f); });
    for (int i = 0; i < 36; ++i) {
        const Point at = polar(kCentre, 280, 2 * kPi * i / 36.0f);
        canvas.fill(Path::circle(at, 9), hsv(turnOf(at, kCentre) + 0.25f, 0.3f, 1));
    }
    paintPetalRing(canvas, 100, 265, 16, 34, 0, [](float t) { return hsv(t + 0.33f, 0.65f, 0.95f); });
    paintPetalRing(canvas, 70, 190, 16, 24, kPi / 16, [](float t) { return hsv(t + 0.6f, 0.7f, 0.8f); });
    // Hides the bases of the last two rings, which begin at radii 100 and 70, and makes a ground
    // for the small flower inside.
    canvas.fill(Path::circle(kCentre, 110), RadialGradient(kCentre, 110, Ramp{rgb(0xFFF4C8), rgb(0xF2A03A)}));
    paintPetalRing(canvas, 20, 100, 8, 26, 0, [](float t) { return hsv(t * 0.2f + 0.95f, 0.7f, 0.95f); });
    canvas.fill(Path::circle(kCentre, 28), rgb(0xFFF8E0));
    // These two pale rings straddle the edges of the discs of radius 110 and 300, and come last so
    // that no petal crosses them.
    canvas.fill(Path::ring(kCentre, 106, 114), rgb(0xFFFFFF, 0.8f));
    canvas.fill(Path::ring(kCentre, 296, 304), rgb(0xFFFFFF, 0.6f));
}

// A cathedral rose window: glass of many colours held in dark lead and pale stone tracery.
void paintRoseWindow(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0xC8B8A0), rgb(0x8A7A6A), rgb(0x5A4A48)}));
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows move half a block to the left, as in laid stone. They need the ninth
            // column: it starts at 960 and closes the gap that the shift leaves at the right edge.
            const float x = col * 128.0f - (row % 2) * 64.0f, y = row * 64.0f;
            canvas.fill(Path::rect(x, y, 128, 3), rgb(0x3A2A2A, 0.25f));
            canvas.fill(Path::rect(x, y, 3, 64), rgb(0x3A2A2A, 0.25f));
        }
    // Small trefoil windows in the corners, each in its own colour.
    for (const auto& [corner, hue] : {std::pair{Point{110, 110}, 0.6f}, std::pair{Point{914, 110}, 0.35f},
                                      std::pair{Point{110, 914}, 0.0f}, std::pair{Point{914, 914}, 0.12f}}) {
        // Each lobe draws its dark surround and then its glass. The lobe centres are about 59
        // pixels apart and 40 + 32 is 72, so a later surround cuts into earlier glass and leaves a
        // dark line between the lobes.
        for (int k = 0; k < 3; ++k) {
            const Point lobe = polar(corner, 34, -kPi / 2 + k * 2 * kPi / 3);
            canvas.fill(Path::circle(lobe, 40), rgb(0x2A2222));
            canvas.fill(Path::circle(lobe, 32), hsv(hue + k * 0.04f, 0.7f, 0.9f));
        }
    }
    const float outer = 470;
    canvas.fill(Path::circle(kCentre, outer + 20), rgb(0xE8DCC8));
    // This dark disc is the lead. The panes are laid on it with gaps, and wherever no glass or
    // stone follows it stays visible.
    canvas.fill(Path::circle(kCentre, outer), rgb(0x2A2226));
    // The glass: colour turns with the angle, brighter towards the upper left where the sun is.
    const auto glass = [](Point at, float hueShift, float saturation) {
        // The light falls from 1 at the top left corner to 0.825 at the centre and 0.65 at the
        // bottom right. Each pane passes a single point, so its colour is flat.
        const float light = 0.65f + 0.35f * (1 - (at.x + at.y) / 2048);
        return hsv(turnOf(at, kCentre) + hueShift, saturation, light);
    };
    const int panels = 16;
    for (int i = 0; i < panels; ++i) {
        const float from = 2 * kPi * i / panels, to = 2 * kPi * (i + 1) / panels, middle = (from + to) / 2;
        // Trimming 0.02 radians from both sides leaves 0.04 between neighbouring panes, about 12
        // pixels at radius 300 and 18 at 460.
        canvas.fill(Path::ringSector(kCentre, 300, outer - 10, from + 0.02f, to - 0.02f),
                    glass(polar(kCentre, 380, middle), 0, 0.75f));
        // The roundel spans radii 333 to 437, inside the pane's 300 to 460, and its stone rim
        // reaches 325 to 445. The hue shift of 0.5 gives it the colour opposite to the pane
        // behind.
        canvas.fill(Path::circle(polar(kCentre, 385, middle), 52), glass(polar(kCentre, 385, middle), 0.5f, 0.6f));
        canvas.fill(Path::ring(polar(kCentre, 385, middle), 52, 60), rgb(0xE8DCC8));
        canvas.fill(Path::ringSector(kCentre, 170, 290, from + 0.03f, to - 0.03f),
                    glass(polar(kCentre, 230, middle), 0.25f, 0.8f));
    }
    // The two stone rings fill the bands left free by the glass, between radii 290 and 300 and
    // between 160 and 170.
    canvas.fill(Path::ring(kCentre, 290, 300), rgb(0xE8DCC8));
    canvas.fill(Path::ring(kCentre, 160, 170), rgb(0xE8DCC8));
    canvas.fill(Path::circle(kCentre, 160), rgb(0x2A3A8A));
    paintPetalRing(canvas, 20, 150, 8, 40, 0, [](float t) { return hsv(t * 0.3f, 0.8f, 0.95f); });
    canvas.fill(Path::circle(kCentre, 40), rgb(0xF2C83A));
    // The bars sit on the angles where panes meet, over the gaps. They start inside the inner
    // stone ring at 165 and end at the outer rim, so both ends join stone.
    for (int i = 0; i < panels; ++i) {
        const float angle = 2 * kPi * i / panels;
        canvas.fill(Path::segment(polar(kCentre, 165, angle), polar(kCentre, outer, angle), 12), rgb(0xE8DCC8));
    }
    // Light falling in from the upper left.
    canvas.fill(Path::polygon({{-4, -4}, {380, -4}, {1028, 760}, {1028, 1028}, {800, 1028}}), rgb(0xFFF8E0, 0.12f));
}

// A kaleidoscope of triangles round a six-pointed star, the hues sweeping across the frame.
void paintKaleidoscope(Canvas& canvas) {
    canvas.fillAll(rgb(0x1A1A2E));
    // The factor is half the square root of three, the height of an equilateral triangle of side
    // 1, so a row is about 110.9 pixels high.
    const float side = 128, rowHeight = side * 0.8660254f;
    // Rows and columns start at -1 and run past the far edges, so that the slanted triangles leave
    // no bare wedges at the border.
    for (int row = -1; row < 11; ++row) {
        for (int col = -1; col < 18; ++col) {
            // Columns advance by half a side and alternate between pointing up and down, so
            // neighbours share an edge. Testing for zero also works for the negative indices,
            // where an odd sum gives a remainder of -1.
            const bool upward = (row + col) % 2 == 0;
            const float x = col * side / 2 - side / 2, y = row * rowHeight;
            const Point a = upward ? Point{x, y + rowHeight} : Point{x, y};
            const Point b = upward ? Point{x + side, y + rowHeight} : Point{x + side, y};
            const Point c = upward ? Point{x + side / 2, y} : Point{x + side / 2, y + rowHeight};
            const Point centre = (a + b + c) * (1.0f / 3);
            // Groups triangles into rings 110 pixels wide. A centroid 250 pixels out is in ring 2,
            // which adds 0.16 to the hue and lowers the brightness to 0.83.
            const float ring = std::floor(length(centre - kCentre) / 110);
            const Color tone =
                hsv(0.08f * ring + 0.5f * centre.x / 1024 + 0.2f * centre.y / 1024, 0.65f, 0.95f - 0.06f * ring);
            const Point inset = centre;
            // Pulling the corners 6 percent towards the centroid leaves thin seams through which
            // the dark ground shows.
            canvas.fill(Path::polygon({lerp(a, inset, 0.06f), lerp(b, inset, 0.06f), lerp(c, inset, 0.06f)}),
                        LinearGradient(a, c, Ramp{darker(tone, 0.1f), lighter(tone, 0.2f)}));
            // Marks every fifth triangle of a row, one column further along in each row below:
            // columns 0, 5 and 10 in row 0, then 1, 6 and 11 in row 1. The marks therefore form
            // slanting lines.
            if ((row * 7 + col * 3) % 5 == 0)
                canvas.fill(Path::polygon({lerp(a, inset, 0.5f), lerp(b, inset, 0.5f), lerp(c, inset, 0.5f)}),
                            lighter(tone, 0.5f));
        }
    }
    paintGlow(canvas, kCentre, 420, rgb(0xFFFFFF, 0.3f));
    canvas.fill(Path::star(kCentre, 330, 190, 6, -kPi / 2), [](Point p) { return hsv(turnOf(p, kCentre), 0.7f, 1); });
    // Turned by half the angle between tips, so its tips lie over the notches of the larger star.
    // They reach 230 against the notches' 190 and overlap the body by 40 pixels.
    canvas.fill(Path::star(kCentre, 230, 130, 6, -kPi / 2 + kPi / 6),
                [](Point p) { return hsv(turnOf(p, kCentre) + 0.5f, 0.6f, 0.95f); });
    canvas.fill(Path::regularPolygon(kCentre, 110, 6, 0),
                RadialGradient(kCentre, 110, Ramp{rgb(0xFFFFFF), rgb(0xFFE08A)}));
    canvas.fill(Path::star(kCentre, 70, 30, 6, -kPi / 2), rgb(0xE8467A));
}

// A retro sunset in bold stripes: banded sky, a striped sun sinking behind angular peaks,
// its light laid on the water in bars.
void paintRetroSunset(Canvas& canvas) {
    static constexpr std::uint32_t kSky[] = {0x1E1646, 0x2E1A5E, 0x4A1E72, 0x6E2280, 0x96287E,
                                             0xC0307A, 0xE24A6E, 0xF4705E, 0xFA9A52};
    const float horizon = 620;
    // Each band of sky warms towards the sun, so the stripes change along their length.
    const Point sunCentre{600, 520};
    // Nine bands of about 69 pixels fill the sky down to the horizon. The extra pixel of height
    // makes each band overlap the next, so no seam shows.
    for (int i = 0; i < 9; ++i) {
        const Color band = rgb(kSky[i]);
        canvas.fill(Path::rect(0, i * horizon / 9, 1024, horizon / 9 + 1),
                    RadialGradient(sunCentre + Point{220, 60}, 1000,
                                   Ramp{lighter(mix(band, rgb(0xFF9A5A), 0.3f), 0.1f), band, darker(band, 0.25f)}));
    }
    Dice dice(127);
    paintStars(canvas, dice, 50, 0, 200, rgb(0xFFFFFF, 0.9f));
    paintMoon(canvas, {840, 100}, 40, rgb(0xFFE8F8), rgb(0xFFC8F0, 0.3f));
    const Path sun = Path::circle(sunCentre, 260);
    canvas.fill(sun, LinearGradient({0, 260}, {0, 780}, Ramp{rgb(0xFFE85A), rgb(0xFF9A3A), rgb(0xF2467A)}));
    // The stripes get thicker and further apart going down, starting at 480, 506, 536, 570 and
    // 608. The last two start at 650 and beyond, below the horizon, where the water later covers
    // them along with the lower part of the sun. The minimum keeps the colour index within the
    // nine sky entries.
    for (int i = 0; i < 7; ++i) {
        const float y = 480 + i * 24.0f + i * i * 2.0f, gap = 3 + i * 2.5f;
        canvas.fillInside(sun, Path::rect(0, y, 1024, gap), rgb(kSky[std::min(8, 5 + i / 2)]));
    }
    // Angular peaks with a lit and a shaded face each.
    struct Peak {
        // The base runs from left to right along the horizon, and the vertical below the apex
        // divides the lit face from the shaded one.
        float left, apexX, apexY, right;
        std::uint32_t lit, shade;
    };
    // Drawn in this order, so later and lower peaks stand in front of earlier ones.
    static constexpr Peak kPeaks[] = {{-80, 180, 330, 480, 0x4A2A7A, 0x2E1A5A},
                                      {700, 900, 400, 1120, 0x3A2A72, 0x261A52},
                                      {180, 380, 470, 620, 0x5A2E80, 0x3A1E62},
                                      {520, 700, 500, 900, 0x2E2262, 0x1E1648}};
    for (const Peak& peak : kPeaks) {
        canvas.fill(Path::polygon({{peak.left, horizon}, {peak.apexX, peak.apexY}, {peak.apexX, horizon}}),
                    rgb(peak.lit));
        canvas.fill(Path::polygon({{peak.apexX, peak.apexY}, {peak.right, horizon}, {peak.apexX, horizon}}),
                    rgb(peak.shade));
    }
    // Water in bands, the sun's reflection in shrinking bars.
    static constexpr std::uint32_t kWater[] = {0x2E1A5E, 0x281654, 0x22124A, 0x1C0E40, 0x160A36};
    // Bands 82 pixels high at steps of 81 overlap by one pixel, and the fifth ends at 1026, just
    // past the frame.
    for (int i = 0; i < 5; ++i) canvas.fill(Path::rect(0, horizon + i * 81.0f, 1024, 82), rgb(kWater[i]));
    for (const Peak& peak : kPeaks) {
        // The reflection is as wide as the peak but has 70 percent of its height: an apex at 330
        // is 290 above the horizon and is mirrored to 203 below it, at 823.
        const float depth = horizon + (horizon - peak.apexY) * 0.7f;
        canvas.fill(Path::polygon({{peak.left, horizon}, {peak.apexX, depth}, {peak.right, horizon}}),
                    rgb(peak.shade, 0.6f));
    }
    for (int i = 0; i < 12; ++i) {
        // The bars shrink from 480 pixels wide to 106 as they near the viewer, while the mix runs
        // from pure yellow at 0 to pure pink at 11.
        const float y = horizon + 14 + i * 32.0f, half = 240 - i * 17.0f;
        canvas.fill(Path::roundedRect(sunCentre.x - half, y, 2 * half, 12, 6),
                    mix(rgb(0xFFD85A), rgb(0xF2467A), i / 11.0f));
    }
    // A sailing boat in silhouette on the right, and neon grid lines across the near water.
    canvas.fill(Path::polygon({{820, 760}, {960, 760}, {940, 780}, {840, 780}}), rgb(0x120A28));
    canvas.fill(Path::polygon({{885, 600}, {885, 752}, {960, 752}}), rgb(0x120A28));
    canvas.fill(Path::polygon({{878, 620}, {878, 752}, {830, 752}}), rgb(0x120A28));
    for (int i = 0; i < 9; ++i) {
        // The lines are 200 pixels apart at the bottom but only 30 apart at the top, because the
        // upper end keeps 15 percent of the distance from the sun's x. With the widening ribbon
        // this gives the look of perspective towards the sun.
        const float x = -300 + i * 200.0f;
        canvas.fill(Path::ribbon({{sunCentre.x + (x - sunCentre.x) * 0.15f, 880}, {x, 1030}}, 2, 5),
                    rgb(0xF2467A, 0.55f));
    }
    for (const float y : {900.0f, 935.0f, 985.0f})
        canvas.fill(Path::rect(0, y, 1024, 3 + (y - 880) / 30), rgb(0xF2467A, 0.55f));
    paintPalm(canvas, {90, 1030}, 560, 110, rgb(0x120A28), rgb(0x160C30));
    paintBirds(canvas, {300, 180}, 18, 3, rgb(0x0E0A24));
}

// A patchwork quilt whose squares shade across the colour wheel, a big stitched heart in the middle.
void paintHeartQuilt(Canvas& canvas) {
    const float cell = 128;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const float x = col * cell, y = row * cell;
            // The sum of column and row goes from 0 to 14, so the hue travels from 0.45 at the top
            // left to 1 at the bottom right and is equal along the rising diagonals.
            const float hue = 0.45f + 0.55f * (col + row) / 14.0f;
            const Color light = hsv(hue, 0.35f, 0.98f), deep = hsv(hue + 0.04f, 0.6f, 0.85f);
            canvas.fill(Path::rect(x, y, cell, cell), light);
            // The remainder goes up by one from each square to the next along a row, so neighbours
            // never share a pattern. The same pattern repeats along the diagonals that fall to the
            // right.
            switch ((row * 3 + col * 5) % 4) {
                case 0: canvas.fill(Path::polygon({{x, y}, {x + cell, y}, {x, y + cell}}), deep); break;
                case 1:
                    canvas.fill(Path::rect(x, y, cell / 2, cell / 2), deep);
                    canvas.fill(Path::rect(x + cell / 2, y + cell / 2, cell / 2, cell / 2), deep);
                    break;
                case 2:
                    canvas.fill(Path::regularPolygon({x + cell / 2, y + cell / 2}, cell * 0.42f, 4, 0), deep);
                    break;
                default: canvas.fill(Path::circle({x + cell / 2, y + cell / 2}, cell * 0.3f), deep); break;
            }
            // Six stitches along the top and left edges only. The squares to the right and below
            // supply the stitches for the other two sides.
            for (float t = 8; t < cell; t += 20) {
                canvas.fill(Path::rect(x + t, y + 5, 10, 3), rgb(0xFFFFFF, 0.7f));
                canvas.fill(Path::rect(x + 5, y + t, 3, 10), rgb(0xFFFFFF, 0.7f));
            }
        }
    }
    // The heart: two lobes and a point, stitched round its edge.
    const auto heartPath = [](float scale) {
        // Starts at the bottom point, goes up the left lobe to the notch, and comes down the right
        // lobe with mirrored control points. Offsets are scaled about the picture's centre, so a
        // smaller heart nests evenly inside a larger one.
        Path heart;
        const auto at = [scale](float x, float y) { return kCentre + Point{x * scale, y * scale}; };
        heart.moveTo(at(0, 330))
            .cubicTo(at(-120, 230), at(-390, 60), at(-360, -120))
            .cubicTo(at(-330, -300), at(-80, -320), at(0, -160));
        heart.cubicTo(at(80, -320), at(330, -300), at(360, -120)).cubicTo(at(390, 60), at(120, 230), at(0, 330));
        return heart;
    };
    // The shadow is the same outline moved right and down, painted before the heart so that only
    // its offset edge shows.
    canvas.fill(heartPath(1.0f).transformed(Affine::translate({10, 16})), rgb(0x5A1A2A, 0.35f));
    canvas.fill(heartPath(1.0f),
                RadialGradient(kCentre + Point{-140, -160}, 560, Ramp{rgb(0xFF7A8A), rgb(0xE8304A), rgb(0xA81A3A)}));
    const Path inner = heartPath(0.9f);
    // Every sixth point of the flattened curve carries a stitch, so the spacing depends on how
    // cubicTo divides it. The first curve has a control polygon of about 592 pixels and gets 197
    // pieces; changing that division would also change the stitching.
    for (const auto& contour : inner.contours())
        for (std::size_t i = 0; i < contour.points.size(); i += 6)
            canvas.fill(Path::circle(contour.points[i], 4), rgb(0xFFFFFF, 0.85f));
    canvas.fill(Path::ellipse(kCentre + Point{-190, -150}, 70, 40, -0.7f), rgb(0xFFFFFF, 0.35f));
}

// Rainbow arcs springing from two clouds over green hills, a smiling sun up on the right.
void paintRainbowArcs(Canvas& canvas) {
    canvas.fillAll(LinearGradient({0, 0}, {1024, 1024}, Ramp{rgb(0x7AC8F8), rgb(0xCFEAFA), rgb(0xFAD8E8)}));
    // Twelve rays, 30 degrees apart and 0.2 radians wide, spread from the point where the sun is
    // painted later and covers their meeting place.
    for (int i = 0; i < 12; ++i) {
        const float angle = -kPi / 2 + i * kPi / 6;
        canvas.fill(
            Path::polygon({{850, 170}, polar({850, 170}, 700, angle - 0.1f), polar({850, 170}, 700, angle + 0.1f)}),
            rgb(0xFFFFFF, 0.18f));
    }
    static constexpr std::uint32_t kBands[] = {0xF2463A, 0xFF9A2A, 0xFFD83A, 0x5AC85A, 0x3AA8E8, 0x5A6AD8, 0x9A5AD0};
    const Point foot{470, 820};
    // The bands run from the outside in, each 36 pixels thick at steps of 34, so every inner band
    // overlaps its outer neighbour by 2 and no sky shows between them. With y pointing down,
    // angles from kPi to 2 * kPi make the upper half of the circle.
    for (int i = 0; i < 7; ++i)
        canvas.fill(Path::ringSector(foot, 380 - i * 34.0f, 416 - i * 34.0f, kPi, 2 * kPi), rgb(kBands[i]));
    // A pale sheen over the left half of the arch only. It reaches from the outer edge at 416 down
    // to 162, which is 14 pixels inside the innermost band.
    canvas.fill(Path::ringSector(foot, 380 - 6 * 34.0f - 14, 416, kPi, 1.5f * kPi), rgb(0xFFFFFF, 0.12f));
    paintSun(canvas, {850, 170}, 90, rgb(0xFFE04A), rgb(0xFFF2A0, 0.6f));
    for (float x : {-30.0f, 30.0f}) canvas.fill(Path::circle({850 + x, 150}, 9), rgb(0x7A4A2A));
    // Angles between 0 and kPi point downwards on the canvas, so this arc curves like a smile.
    canvas.fill(Path::ringSector({850, 175}, 34, 44, 0.3f, kPi - 0.3f), rgb(0x7A4A2A));
    canvas.fill(rollingHill(860, {{40, 800, 0.3f}, {20, 350, 2.0f}}, 1024),
                LinearGradient({0, 800}, {1024, 1024}, Ramp{rgb(0x8AD86A), rgb(0x4AA84A)}));
    canvas.fill(rollingHill(940, {{30, 700, 2.4f}, {12, 260, 0.7f}}, 1024),
                LinearGradient({0, 900}, {1024, 1024}, Ramp{rgb(0x5ABA4E), rgb(0x3A8A3E)}));
    // The first two clouds come after the arches and hills so that they lie over the ends of the
    // rainbow, which stands at y 820.
    paintCloud(canvas, {90, 860}, 300, rgb(0xFFFFFF), rgb(0xE0E8F4));
    paintCloud(canvas, {850, 860}, 260, rgb(0xFFFFFF), rgb(0xE0E8F4));
    paintCloud(canvas, {300, 170}, 200, rgb(0xFFFFFF), rgb(0xE4ECF6));
    Dice dice(131);
    for (int i = 0; i < 16; ++i) {
        const Point at{dice.between(30, 990), dice.between(900, 1010)};
        canvas.fill(Path::circle(at, 10), i % 2 == 0 ? rgb(0xFFFFFF) : rgb(0xFFD83A));
        canvas.fill(Path::circle(at, 4), rgb(0xF29A2A));
    }
    paintBirds(canvas, {560, 120}, 15, 3, rgb(0x4A5A7A));
}

// A swirl of rainbow arms winding out from a bright centre.
void paintSwirl(Canvas& canvas) {
    canvas.fillAll(rgb(0x1A1436));
    const int arms = 12;
    // The radius grows exponentially with the angle and reaches about 5700 pixels at the end of
    // the sweep. The frame's corners are only 724 away, so the arms run well past every edge.
    const float growth = 0.42f, start = 6, turns = 5.2f * kPi;
    const auto spiral = [&](float phase, float theta) {
        return polar(kCentre, start * std::exp(growth * theta), theta + phase);
    };
    for (int k = 0; k < arms; ++k) {
        const float from = 2 * kPi * k / arms, to = 2 * kPi * (k + 1) / arms;
        // Goes out along one spiral and back along the next. An arm's second edge is the following
        // arm's first, so the twelve arms fill the plane without gaps.
        std::vector<Point> arm;
        for (int i = 0; i <= 300; ++i) arm.push_back(spiral(from, turns * i / 300));
        for (int i = 300; i >= 0; --i) arm.push_back(spiral(to, turns * i / 300));
        const float hue = static_cast<float>(k) / arms;
        canvas.fill(Path::polygon(arm), [hue](Point p) {
            // Here r is 0 at the centre and about 1 in the corners. Going outwards the hue shifts
            // by 0.15, the colour gets stronger and the brightness falls to 0.55.
            const float r = length(p - kCentre) / 724;
            return hsv(hue + 0.15f * r, 0.55f + 0.3f * r, 1.0f - 0.45f * r * r);
        });
    }
    paintGlow(canvas, kCentre, 300, rgb(0xFFFFFF, 0.6f));
    canvas.fill(Path::circle(kCentre, 60), RadialGradient(kCentre, 60, Ramp{rgb(0xFFFFFF), rgb(0xFFF2B0)}));
    for (int i = 0; i < 16; ++i) {
        // The extra 0.3 is a little over half an arm's width of 0.52 radians, which keeps each
        // star's centre inside its arm. The distance from the centre grows from about 60 pixels to
        // 548, and the stars grow with it.
        const Point at = spiral(2 * kPi * (i % arms) / arms + 0.3f, 5.5f + 0.35f * i);
        canvas.fill(Path::star(at, 22 + i * 1.5f, 9 + i * 0.6f, 5, -kPi / 2), rgb(0xFFFFFF, 0.85f));
    }
}

// A big flower laid in hexagonal tiles, on a ground of hexagons shading from teal to violet.
void paintHexFlower(Canvas& canvas) {
    canvas.fillAll(rgb(0x20203A));
    // The second factor is the square root of three, which gives the flat-to-flat width of a
    // hexagon whose corners lie at this radius.
    const float radius = 30, width = radius * 1.7320508f;
    const Point flower{500, 400};
    // Returns the index of the petal that holds the point, or -1 for none. The discs lie 190
    // pixels apart with radius 125, so they overlap, and the lowest index wins there.
    const auto petalAt = [&](Point p) {
        for (int k = 0; k < 6; ++k)
            if (length(p - polar(flower, 190, -kPi / 2 + k * kPi / 3)) < 125) return k;
        return -1;
    };
    const auto inLeaf = [](Point p, Point centre, float rx, float ry, float angle) {
        // Turns the offset into the ellipse's own axes, so that the plain ellipse test works for a
        // tilted leaf.
        const Point d = p - centre;
        const float u = d.x * std::cos(angle) + d.y * std::sin(angle),
                    v = -d.x * std::sin(angle) + d.y * std::cos(angle);
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) < 1;
    };
    static constexpr std::uint32_t kPetals[] = {0xF2467A, 0xFF7A4A, 0xFFB03A, 0xE8467A, 0xC84AB8, 0xFF5A6A};
    for (int row = -1; row < 25; ++row) {
        for (int col = -1; col < 22; ++col) {
            // Rows are 45 pixels apart and odd ones shift by half a tile, which makes the hexagons
            // interlock. Comparing with != 0 also catches row -1, whose remainder is -1.
            const Point centre{col * width + (row % 2 != 0 ? width / 2 : 0), row * radius * 1.5f};
            const float distance = length(centre - flower);
            const int petal = petalAt(centre);
            Color tone;
            // A tile takes its colour from its centre point alone, and the first matching test
            // wins. The flower's heart has to come before the petals, whose discs reach in to 65
            // pixels, and the petals before the stem that starts behind them.
            if (distance < 100) {
                tone = hsv(0.14f - distance / 1500, 0.85f, 1);
            } else if (petal >= 0) {
                // The white fades with distance and runs out at 315 pixels, exactly the far edge
                // of a petal: 190 + 125. The lower bound stops the share from going negative.
                tone = mix(rgb(kPetals[petal]), rgb(0xFFFFFF), std::max(0.0f, 0.35f - distance / 900));
            } else if (std::abs(centre.x - flower.x - 20 * std::sin(centre.y * 0.008f)) < 32 && centre.y > flower.y) {
                // The stem is 64 pixels wide, sways by up to 20 to either side with the sine of y,
                // and exists only below the flower's centre.
                tone = rgb(0x3E8A3E);
            } else if (inLeaf(centre, {650, 790}, 150, 60, -0.5f)) {
                tone = rgb(0x5AB84E);
            } else if (inLeaf(centre, {360, 880}, 140, 55, 0.55f)) {
                tone = rgb(0x4AA84A);
            } else {
                tone = hsv(0.45f + 0.3f * centre.x / 1024 + 0.1f * centre.y / 1024, 0.45f,
                           0.55f + 0.35f * (1 - centre.y / 1024));
            }
            // Drawing each tile 2.5 pixels smaller in radius leaves the dark ground as grout. The
            // turn of kPi / 6 puts a corner at the top, which the row and column spacing requires.
            canvas.fill(Path::regularPolygon(centre, radius - 2.5f, 6, kPi / 6),
                        LinearGradient(centre + Point{0, -radius}, centre + Point{0, radius},
                                       Ramp{lighter(tone, 0.15f), tone}));
        }
    }
    paintGlow(canvas, {900, 120}, 200, rgb(0xFFF4B0, 0.5f));
}

}  // namespace tessaly::pictures
