/*
 * Paints reusable landscape motifs by building paths and filling them with flat colours or
 * gradients. y grows downwards, so heights are subtracted from a base line and the higher of two
 * points has the smaller y. What covers what is decided by the order of the fills, so halos, fins
 * and trunks go down before the shapes that hide their edges. Randomness comes in through the
 * caller's Dice. MountainRange is the one class with data, and its heightAt feeds outline, snow
 * and shading so that they share a skyline. Trees and animals are laid out in fractions of the
 * size passed in, so they scale as a whole.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "paint/Paint.h"

namespace tessaly::pictures::scenery {

// Interpolates twice between the three points for each t, which traces the quadratic curve through
// `from` and `to` and only pulls it towards `control`. The result has pieces + 1 points, both ends
// included. `pieces` must be at least 1, because t divides by it.
std::vector<Point> curvePoints(Point from, Point control, Point to, int pieces) {
    std::vector<Point> points;
    for (int i = 0; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        points.push_back(lerp(lerp(from, control, t), lerp(control, to, t), t));
    }
    return points;
}

void paintSky(Canvas& canvas, const Ramp& topToBottom, Point glowAt, float glowRadius, Color glow) {
    // The ramp is looked up once per row here instead of once per pixel in the callback below.
    // Each row samples its middle: with 4 rows the positions are 0.125, 0.375, 0.625 and 0.875.
    std::vector<Color> rows(static_cast<std::size_t>(canvas.height()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = topToBottom.at((static_cast<float>(y) + 0.5f) / static_cast<float>(rows.size()));
    const float width = static_cast<float>(canvas.width());
    canvas.fillAll([&](Point p) {
        // A touch lighter towards the left, so that patches of sky differ across the frame too.
        const Color base = mix(rows[static_cast<std::size_t>(p.y)], rgb(0xFFFFFF), 0.1f * (1 - p.x / width));
        const Point offset = p - glowAt;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y) / glowRadius;
        // The glow falls off with the square of the remaining distance: halfway out it has 0.5 *
        // 0.5 = a quarter of its strength, and from glowRadius outwards it adds nothing, so no
        // edge shows.
        const float strength = distance < 1 ? (1 - distance) * (1 - distance) * glow.a : 0.0f;
        // The glow's alpha is already part of `strength`, so its colour goes in opaque rather than
        // having the alpha counted a second time.
        return mix(base, withAlpha(glow, 1), strength);
    });
}

// The alpha drops to 45% by about a third of the radius and reaches zero at the rim, which gives a
// bright core and hides the edge of the circle that is filled.
void paintGlow(Canvas& canvas, Point centre, float radius, Color color) {
    canvas.fill(
        Path::circle(centre, radius),
        RadialGradient(centre, radius,
                       Ramp{{0.0f, color}, {0.35f, withAlpha(color, color.a * 0.45f)}, {1.0f, withAlpha(color, 0)}}));
}

// The halo goes first so the disc covers its bright middle. The disc's gradient is centred a
// quarter radius up and to the left, which puts the lightest spot off centre.
void paintSun(Canvas& canvas, Point centre, float radius, Color disc, Color halo) {
    paintGlow(canvas, centre, radius * 3.2f, halo);
    canvas.fill(Path::circle(centre, radius), RadialGradient(centre - Point{radius, radius} * 0.25f, radius * 1.2f,
                                                             Ramp{lighter(disc, 0.55f), disc}));
}

void paintMoon(Canvas& canvas, Point centre, float radius, Color light, Color halo) {
    paintGlow(canvas, centre, radius * 2.8f, halo);
    Path crescent = Path::circle(centre, radius);
    // The cut-out is a slightly smaller circle shifted right and a little up, so what is left of
    // the disc is thickest on its left side.
    crescent.hole(Path::circle(centre + Point{radius * 0.45f, -radius * 0.2f}, radius * 0.85f));
    canvas.fill(crescent, LinearGradient(centre - Point{radius, 0}, centre + Point{radius, 0},
                                         Ramp{lighter(light, 0.4f), light}));
}

void paintCrateredWorld(Canvas& canvas, Point centre, float radius, Color surface, Color craters, Dice& dice) {
    const Path disc = Path::circle(centre, radius);
    canvas.fill(disc, surface);
    for (int i = 0; i < 7; ++i) {
        const Point at = polar(centre, dice.between(0, radius * 0.8f), dice.between(0, 2 * kPi));
        const float size = dice.between(0.08f, 0.22f) * radius;
        // A crater centre can lie 0.8 radii out and its size can reach 0.22 radii, together 1.02,
        // so craters are clipped to the disc to keep them from spilling over the rim.
        canvas.fillInside(disc, Path::circle(at, size), craters);
        canvas.fillInside(disc, Path::circle(at + Point{size * 0.2f, size * 0.2f}, size * 0.8f),
                          lighter(craters, 0.15f));
    }
    // Light and shadow go on last so they fall across the craters too. The gradient centre is 0.57
    // radii from the middle, which puts the farthest rim point at 1.57 radii, just inside the 1.6
    // the ramp covers.
    canvas.fill(disc, RadialGradient(
                          centre + Point{-0.4f * radius, -0.4f * radius}, 1.6f * radius,
                          Ramp{{0.0f, rgb(0xFFFFFF, 0.25f)}, {0.45f, rgb(0xFFFFFF, 0)}, {1.0f, rgb(0x0A0A2A, 0.7f)}}));
}

// Joins a low rounded slab and four circles into one path, with every measure a fraction of
// `width`.
Path cloud(Point baseCentre, float width) {
    struct Bubble {
        float dx, dy, r;
    };
    // In each bubble dy is minus r, so the circles rest exactly on the base line and the underside
    // stays flat. Keep the two equal when changing a bubble.
    static constexpr Bubble kBubbles[] = {
        {-0.30f, -0.14f, 0.14f}, {-0.08f, -0.22f, 0.22f}, {0.15f, -0.18f, 0.18f}, {0.33f, -0.11f, 0.11f}};
    Path shape = Path::roundedRect(baseCentre.x - 0.45f * width, baseCentre.y - 0.13f * width, 0.9f * width,
                                   0.13f * width, 0.065f * width);
    for (const Bubble& b : kBubbles) shape.add(Path::circle(baseCentre + Point{b.dx, b.dy} * width, b.r * width));
    return shape;
}

void paintCloud(Canvas& canvas, Point baseCentre, float width, Color lit, Color shaded) {
    // 0.44 is the top of the tallest bubble (0.22 up plus its radius of 0.22), so the gradient
    // runs from the cloud's very top to its base. It has to follow if that bubble changes.
    canvas.fill(cloud(baseCentre, width),
                LinearGradient(baseCentre - Point{0, 0.44f * width}, baseCentre, Ramp{lit, shaded}));
}

// Each star takes its four random values before its look is chosen, so changing how large stars
// are drawn does not shift the draws of the stars after it.
void paintStars(Canvas& canvas, Dice& dice, int count, float top, float bottom, Color color) {
    for (int i = 0; i < count; ++i) {
        const Point at{dice.between(0, static_cast<float>(canvas.width())), dice.between(top, bottom)};
        const float size = dice.between(0.8f, 2.6f);
        const float brightness = dice.between(0.45f, 1.0f);
        // Sizes run from 0.8 to 2.6, and those above 2.3 become four-pointed sparkles with a glow.
        // The rest are plain dots.
        if (size > 2.3f) {
            paintGlow(canvas, at, size * 5, withAlpha(color, 0.35f * brightness));
            canvas.fill(Path::star(at, size * 3.2f, size * 0.8f, 4, -kPi / 2), withAlpha(color, brightness));
        } else {
            canvas.fill(Path::circle(at, size), withAlpha(color, brightness));
        }
    }
}

void paintBirds(Canvas& canvas, Point centre, float size, int count, Color color) {
    for (int i = 0; i < count; ++i) {
        // Places birds alternately on both sides of a leader: i = 0, 1, 2, 3, 4 gives side 0, -1,
        // 1, -2, 2.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((i + 1) / 2);
        // Birds further out sit lower, which forms the V with the leader at its tip. The i % 3
        // term staggers them so the arms are not straight.
        const Point at = centre + Point{side * size * 2.2f, std::abs(side) * size * 1.1f + (i % 3) * size * 0.3f};
        // Each step outwards shrinks the bird by 8% of `size`. At side 12 the factor is still 0.04
        // but at 13 it is negative, so flocks should stay within 25 birds.
        const float s = size * (1.0f - 0.08f * std::abs(side));
        Path bird =
            Path::stroke(curvePoints(at + Point{-s, -0.25f * s}, at + Point{-0.45f * s, -0.55f * s}, at), 0.16f * s);
        bird.add(
            Path::stroke(curvePoints(at, at + Point{0.45f * s, -0.55f * s}, at + Point{s, -0.25f * s}), 0.16f * s));
        canvas.fill(bird, color);
    }
}

MountainRange::MountainRange(float base, std::vector<Peak> peaks, float ripple, float phase)
    : base_(base), peaks_(std::move(peaks)), ripple_(ripple), phase_(phase) {}

// Each peak is a tent that falls in a straight line to zero at its half width, and the tallest
// tent at x wins. A summit of 200 with half width 100 rises 100 at 50 pixels from its middle.
// Starting from 0 keeps the ground between peaks on the base line. halfWidth must not be zero.
float MountainRange::heightAt(float x) const {
    float rise = 0;
    for (const Peak& peak : peaks_) rise = std::max(rise, peak.summit * (1 - std::abs(x - peak.x) / peak.halfWidth));
    // The weights 0.6 and 0.4 add up to 1, so the skyline moves by at most `ripple_` pixels either
    // way, on flat stretches below the base line as well.
    const float wobble = std::sin(x * 0.031f + phase_) * 0.6f + std::sin(x * 0.077f + phase_ * 1.7f) * 0.4f;
    return base_ - rise + ripple_ * wobble;
}

Path MountainRange::outline(float bottom) const {
    // The shape runs 4 pixels past the picture on both sides so that its upright edges stay out of
    // view. The span comes from kPictureSize, not from a canvas.
    return Path::below(
        -4, kPictureSize + 4, bottom, [this](float x) { return heightAt(x); }, 3);
}

// Works in three layers: the body, then the snow caps, then the shaded flanks. Shading comes after
// the snow so it darkens the caps too, which calls for a translucent `shade` if snow is to show
// through.
void MountainRange::paint(Canvas& canvas, float bottom, Color top, Color foot, Color shade, float snowAbove,
                          Color snow) const {
    // Finds the smallest y of the summits, ripples left out, so the gradient starts at the tallest
    // peak.
    float highest = base_;
    for (const Peak& peak : peaks_) highest = std::min(highest, base_ - peak.summit);
    canvas.fill(outline(bottom), LinearGradient({0, highest}, {0, base_}, Ramp{top, foot}));

    const auto ridge = [this](float x) { return heightAt(x); };
    for (const Peak& peak : peaks_) {
        // The default snowAbove of -1 turns snow off, and this test also keeps the division below
        // away from a summit of zero.
        if (snowAbove <= 0 || peak.summit <= snowAbove) continue;
        // Distance from the summit at which the tent sinks to the snow line: summit 300, snowAbove
        // 200 and half width 150 give 150 * (1 - 2/3) = 50 pixels.
        const float reach = peak.halfWidth * (1 - snowAbove / peak.summit);
        const float lineY = base_ - snowAbove;
        const auto snowLine = [&, lineY](float x) {
            // A triangle wave between -9 and 9 that repeats every 36 pixels and mirrors itself
            // about the peak.
            const float zigzag = std::abs(std::fmod(std::abs(x - peak.x) + 1000.0f, 36.0f) - 18.0f) - 9.0f;
            // The teeth end between 2.6 pixels above and 22.6 below the snow line. Taking the
            // larger y keeps the snow's lower edge from climbing above the skyline, where the cap
            // would float in the sky.
            return std::max(ridge(x), lineY + zigzag * 1.4f + 10);
        };
        // The extra 12 pixels on each side carry the cap past the point where the slope meets the
        // snow line, since the teeth hang below that line.
        canvas.fill(Path::between(peak.x - reach - 12, peak.x + reach + 12, ridge, snowLine, 2), snow);
    }
    for (const Peak& peak : peaks_) {
        // The height comes from the whole range, not from this peak alone, so the facet of a peak
        // hidden behind a taller one still starts on the visible skyline.
        const Point apex{peak.x, heightAt(peak.x)};
        Path facet;
        facet.moveTo(apex);
        // Follows the rippled skyline in steps of 3 pixels down the right slope, then cuts back to
        // a point near the foot, so the shadow's upper edge matches the outline.
        for (float x = peak.x; x <= peak.x + peak.halfWidth * 0.6f; x += 3) facet.lineTo({x, heightAt(x)});
        facet.lineTo({peak.x + peak.halfWidth * 0.18f, std::min(bottom, base_ + 2)});
        canvas.fill(facet, shade);
    }
}

// Adds the sines to a y that grows downwards, so a positive sine lowers the ground: amplitude 10
// and wavelength 400 at x = 100 with phase 0 give base + 10. No swells give a flat line, and a
// wavelength must not be zero.
float swellHeight(float x, float base, const std::vector<Swell>& swells) {
    float y = base;
    for (const Swell& swell : swells) y += swell.amplitude * std::sin(2 * kPi * x / swell.wavelength + swell.phase);
    return y;
}

// Takes its edge from swellHeight, so a caller can stand things on the hill by calling that with
// the same base and swells.
Path rollingHill(float base, const std::vector<Swell>& swells, float bottom) {
    return Path::below(
        -4, kPictureSize + 4, bottom, [&](float x) { return swellHeight(x, base, swells); }, 4);
}

void paintMist(Canvas& canvas, float top, float bottom, Color color) {
    // The outer stops keep the mist's own hue at zero alpha, so the band fades without showing the
    // rectangle's edges.
    canvas.fill(Path::rect(0, top, static_cast<float>(canvas.width()), bottom - top),
                LinearGradient({0, top}, {0, bottom}, Ramp{withAlpha(color, 0), color, withAlpha(color, 0)}));
}

Path leaf(Point base, Point tip, float width, float bend) {
    const Point along = tip - base;
    // Unit vector to the left of the way from base to tip. The lower limit on the length avoids
    // dividing by zero when both points coincide.
    const Point normal = Point{along.y, -along.x} * (1.0f / std::max(1e-3f, length(along)));
    const Point middle = lerp(base, tip, 0.5f) + normal * (bend * length(along));
    Path shape;
    shape.moveTo(base);
    // A quadratic curve gets only halfway to its control point, so controls `width` out on each
    // side make a leaf `width` across in total. The bow is halved likewise: bend 0.2 on a length
    // of 100 moves the midrib's middle by 10.
    shape.quadTo(middle + normal * width, tip);
    shape.quadTo(middle - normal * width, base);
    return shape;
}

void paintPalm(Canvas& canvas, Point base, float height, float lean, Color trunk, Color fronds) {
    const Point crown = base + Point{lean, -height};
    // The control point has only a fifth of the lean at half height, so the trunk starts out
    // nearly upright and leans more towards the crown.
    const Point bow = base + Point{lean * 0.2f, -height * 0.5f};
    const int rings = 9;
    for (int i = 0; i < rings; ++i) {
        const float t0 = static_cast<float>(i) / rings, t1 = static_cast<float>(i + 1) / rings;
        const auto along = [&](float t) { return lerp(lerp(base, bow, t), lerp(bow, crown, t), t); };
        // Half widths at the ring's foot and top. The right side is narrowed again to 0.8 below,
        // so the first ring ends about 0.038 heights out while the next starts at 0.053, which
        // gives the trunk its notches.
        const float w0 = height * (0.055f - 0.02f * t0), w1 = height * (0.05f - 0.02f * t1);
        const Point a = along(t0), b = along(t1);
        canvas.fill(
            Path::polygon({a + Point{-w0, 0}, a + Point{w0, 0}, b + Point{w1 * 0.8f, 0}, b + Point{-w1 * 1.1f, 0}}),
            i % 2 == 0 ? trunk : darker(trunk, 0.12f));
    }
    // Angles are in radians with y downwards, so -1.57 points straight up and the fan runs from
    // far left to just below level on the right.
    static constexpr float kFrondAngles[] = {-2.9f, -2.3f, -1.75f, -1.2f, -0.75f, -0.2f, 0.35f};
    for (float angle : kFrondAngles) {
        const Point tip = polar(crown, height * 0.55f, angle) + Point{0, height * 0.22f};
        // The leaf's left side faces down on fronds pointing left and up on those pointing right,
        // so the sign flips at the vertical to make both sides arch upwards.
        const float bend = angle < -1.57f ? -0.18f : 0.18f;
        canvas.fill(leaf(crown, tip, height * 0.09f, bend),
                    LinearGradient(crown, tip, Ramp{lighter(fronds, 0.2f), darker(fronds, 0.25f)}));
    }
    // These two go on after the fronds so that they cover the spot where the fronds meet.
    canvas.fill(Path::circle(crown + Point{-height * 0.03f, height * 0.05f}, height * 0.035f), rgb(0x6B4226));
    canvas.fill(Path::circle(crown + Point{height * 0.035f, height * 0.06f}, height * 0.032f), rgb(0x5A3620));
}

void paintPine(Canvas& canvas, Point base, float height, Color needles, Color shade) {
    const float h = height;
    canvas.fill(Path::rect(base.x - 0.04f * h, base.y - 0.16f * h, 0.08f * h, 0.16f * h), darker(shade, 0.3f));
    struct Tier {
        float bottom, top, halfWidth;
    };
    // Heights are measured up from the foot. Each tier starts below the top of the one before
    // (0.36 against 0.58), and painting upwards lets each hem cover the tip beneath it.
    static constexpr Tier kTiers[] = {{0.12f, 0.58f, 0.30f}, {0.36f, 0.80f, 0.23f}, {0.58f, 1.0f, 0.16f}};
    for (const Tier& tier : kTiers) {
        const Point apex{base.x, base.y - tier.top * h};
        const Point left{base.x - tier.halfWidth * h, base.y - tier.bottom * h};
        const Point right{base.x + tier.halfWidth * h, base.y - tier.bottom * h};
        const Point dip{base.x, base.y - (tier.bottom + 0.05f) * h};
        Path body;
        body.moveTo(apex).lineTo(right).quadTo(dip, left);
        canvas.fill(body, needles);
        Path shaded;
        // Shades the right half. This edge runs just above the line from the right corner to
        // `dip`, which the hem curve only touches at that corner, so the shade does not hang out
        // below the needles.
        shaded.moveTo(apex).lineTo(right).quadTo(lerp(dip, right, 0.5f) + Point{0, -0.01f * h}, dip);
        canvas.fill(shaded, shade);
    }
}

void paintRoundTree(Canvas& canvas, Point base, float height, Color leaves, Color shade, Color trunk) {
    const float h = height;
    canvas.fill(Path::polygon({{base.x - 0.05f * h, base.y},
                               {base.x + 0.05f * h, base.y},
                               {base.x + 0.03f * h, base.y - 0.5f * h},
                               {base.x - 0.03f * h, base.y - 0.5f * h}}),
                trunk);
    // The main circle reaches from 0.34 to 0.94 of the height, so it hides the trunk's top at 0.5.
    const Point crown = base + Point{0, -0.64f * h};
    Path foliage = Path::circle(crown, 0.3f * h);
    foliage.add(Path::circle(crown + Point{-0.2f * h, 0.1f * h}, 0.2f * h));
    foliage.add(Path::circle(crown + Point{0.21f * h, 0.08f * h}, 0.21f * h));
    canvas.fill(foliage, RadialGradient(crown + Point{-0.12f * h, -0.16f * h}, 0.55f * h,
                                        Ramp{lighter(leaves, 0.25f), leaves, shade}));
}

void paintCottage(Canvas& canvas, const Cottage& house) {
    const float left = house.left, width = house.width, ground = house.ground;
    const float eaves = ground - house.wallHeight, ridge = eaves - width * 0.42f;
    const Point top{left + width * 0.5f, ridge};
    // The chimney comes before the roof, which then hides its lower end and leaves the part above
    // the slope standing.
    canvas.fill(Path::rect(left + width * 0.68f, ridge + width * 0.05f, width * 0.12f, width * 0.3f),
                darker(house.wall, 0.35f));
    canvas.fill(Path::rect(left, eaves, width, house.wallHeight),
                LinearGradient({left, eaves}, {left + width, ground}, Ramp{house.wall, darker(house.wall, 0.18f)}));
    // The roof overhangs by a tenth of the width on each side and drops 3 pixels below the eaves
    // to cover the join with the wall.
    const Path roof = Path::polygon({{left - width * 0.1f, eaves + 3}, top, {left + width * 1.1f, eaves + 3}});
    canvas.fill(roof, house.roof);
    canvas.fill(Path::polygon({top, {left + width * 1.1f, eaves + 3}, {left + width * 0.5f, eaves + 3}}),
                darker(house.roof, 0.15f));
    if (house.snowy) {
        Path snow;
        snow.moveTo({left - width * 0.14f, eaves + 2})
            .lineTo(top + Point{0, -width * 0.06f})
            .lineTo({left + width * 1.14f, eaves + 2});
        // Three curves lead back from right to left along the lower edge, so the snow ends in soft
        // waves part way up the roof.
        snow.quadTo({left + width * 0.9f, eaves - width * 0.02f}, {left + width * 0.72f, eaves - width * 0.12f});
        snow.quadTo({left + width * 0.5f, eaves - width * 0.2f}, {left + width * 0.26f, eaves - width * 0.1f});
        snow.quadTo({left + width * 0.05f, eaves}, {left - width * 0.14f, eaves + 2});
        canvas.fill(snow, LinearGradient(top, {left + width, eaves}, Ramp{rgb(0xFFFFFF), rgb(0xD8E2F2)}));
    }
    const float pane = width * 0.2f;
    // The panes cover 0.14 to 0.34 and 0.66 to 0.86 of the width, which leaves the middle free for
    // the door at 0.4 to 0.6.
    for (float x : {0.14f, 0.66f}) {
        const Path window = Path::rect(left + width * x, eaves + house.wallHeight * 0.22f, pane, pane * 1.1f);
        paintGlow(canvas, {left + width * x + pane / 2, eaves + house.wallHeight * 0.22f + pane / 2}, pane * 1.4f,
                  withAlpha(house.window, 0.35f));
        canvas.fill(window, house.window);
        canvas.fill(
            Path::rect(left + width * x + pane * 0.45f, eaves + house.wallHeight * 0.22f, pane * 0.1f, pane * 1.1f),
            darker(house.wall, 0.3f));
    }
    // Painted after the windows, because the left one's glow reaches to 0.52 of the width and
    // would otherwise tint the door.
    canvas.fill(Path::roundedRect(left + width * 0.4f, ground - house.wallHeight * 0.52f, width * 0.2f,
                                  house.wallHeight * 0.52f, width * 0.05f),
                darker(house.roof, 0.35f));
}

void paintSmoke(Canvas& canvas, Point source, float rise, float drift, float startRadius, float endRadius, Color near,
                Color far) {
    const int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        // Dividing by puffs - 1 makes the last puff land on t = 1, with the full rise, end radius
        // and `far` colour.
        const float t = static_cast<float>(i) / (puffs - 1);
        // Drift grows with the square of t, so smoke climbs steeply at first: halfway up it has
        // drifted a quarter of the way, apart from the small sway.
        const Point at = source + Point{drift * t * t + std::sin(t * 7) * startRadius * 0.6f, -rise * t};
        const float radius = startRadius + (endRadius - startRadius) * t;
        canvas.fill(Path::circle(at, radius), mix(near, far, t));
    }
}

void paintFish(Canvas& canvas, Point centre, float length, float facing, Color body, Color fins, Color stripes) {
    // Only the sign of `facing` counts, and zero faces right. The flip is applied to x alone
    // inside `at`, so radii can use the plain length and stay positive.
    const float l = length, f = facing < 0 ? -1.0f : 1.0f;
    const auto at = [&](float x, float y) { return centre + Point{f * x * l, y * l}; };
    // Tail and fins come before the body so that it covers their roots.
    canvas.fill(Path::polygon({at(-0.32f, 0), at(-0.52f, -0.2f), at(-0.47f, 0), at(-0.52f, 0.2f)}), fins);
    Path dorsal;
    dorsal.moveTo(at(0.16f, -0.2f)).quadTo(at(0.0f, -0.38f), at(-0.22f, -0.3f)).lineTo(at(-0.2f, -0.1f));
    canvas.fill(dorsal, fins);
    canvas.fill(Path::polygon({at(0.05f, 0.18f), at(-0.08f, 0.32f), at(-0.14f, 0.14f)}), fins);
    Path outline;
    outline.moveTo(at(0.5f, 0)).quadTo(at(0.2f, -0.34f), at(-0.36f, 0)).quadTo(at(0.2f, 0.3f), at(0.5f, 0));
    canvas.fill(outline,
                LinearGradient(at(0, -0.2f), at(0, 0.2f), Ramp{lighter(body, 0.25f), body, darker(body, 0.15f)}));
    for (float x : {0.18f, -0.08f}) {
        Path stripe;
        stripe.moveTo(at(x + 0.04f, -0.2f))
            .quadTo(at(x - 0.04f, 0), at(x + 0.04f, 0.19f))
            .lineTo(at(x - 0.04f, 0.19f))
            .quadTo(at(x - 0.12f, 0), at(x - 0.04f, -0.2f));
        canvas.fill(stripe, stripes);
    }
    canvas.fill(Path::circle(at(0.32f, -0.05f), 0.045f * l), rgb(0xFFFFFF));
    canvas.fill(Path::circle(at(0.33f, -0.05f), 0.026f * l), rgb(0x1A1A2A));
}

void paintTurtle(Canvas& canvas, Point centre, float length, Color shell, Color skin) {
    const float l = length;
    const auto at = [&](float x, float y) { return centre + Point{x * l, y * l}; };
    // Flippers go first so the shell hides where they join. Those above and below bend with
    // opposite signs.
    canvas.fill(leaf(at(0.1f, -0.1f), at(0.05f, -0.5f), 0.1f * l, 0.2f), skin);
    canvas.fill(leaf(at(0.1f, 0.1f), at(0.15f, 0.42f), 0.08f * l, -0.2f), skin);
    canvas.fill(leaf(at(-0.25f, -0.08f), at(-0.38f, -0.3f), 0.06f * l, 0.1f), skin);
    canvas.fill(leaf(at(-0.25f, 0.08f), at(-0.36f, 0.28f), 0.06f * l, -0.1f), skin);
    canvas.fill(Path::ellipse(at(0.45f, 0), 0.12f * l, 0.09f * l), skin);
    canvas.fill(Path::circle(at(0.5f, -0.03f), 0.02f * l), rgb(0x141414));
    const Path carapace = Path::ellipse(centre, 0.36f * l, 0.26f * l);
    canvas.fill(carapace,
                RadialGradient(at(-0.1f, -0.1f), 0.45f * l, Ramp{lighter(shell, 0.25f), shell, darker(shell, 0.25f)}));
    canvas.fillInside(carapace, Path::regularPolygon(centre, 0.11f * l, 6, 0), darker(shell, 0.2f));
    // The outer plates reach 0.22 + 0.09 = 0.31 lengths from the centre, beyond the shell's 0.26
    // half height, hence the clipping to the carapace.
    for (int i = 0; i < 6; ++i)
        canvas.fillInside(carapace,
                          Path::regularPolygon(polar(centre, 0.22f * l, i * kPi / 3 + kPi / 6), 0.09f * l, 6, 0),
                          darker(shell, 0.12f));
}

void paintDolphin(Canvas& canvas, Point centre, float length, Color body, Color belly) {
    const float l = length;
    const auto at = [&](float x, float y) { return centre + Point{x * l, y * l}; };
    Path shape;
    // Runs along the back from beak to tail, crosses the narrow tail end and returns along the
    // belly. Both curves arch upwards, which gives the leaping pose.
    shape.moveTo(at(0.5f, 0.15f))
        .cubicTo(at(0.3f, -0.25f), at(-0.2f, -0.25f), at(-0.45f, 0.1f))
        .lineTo(at(-0.42f, 0.16f));
    shape.cubicTo(at(-0.2f, -0.08f), at(0.25f, -0.05f), at(0.46f, 0.2f));
    canvas.fill(shape, LinearGradient(at(0, -0.2f), at(0, 0.15f), Ramp{lighter(body, 0.15f), body}));
    Path underside;
    underside.moveTo(at(0.46f, 0.19f))
        .cubicTo(at(0.25f, -0.02f), at(-0.1f, -0.04f), at(-0.3f, 0.06f))
        .cubicTo(at(-0.1f, -0.09f), at(0.25f, -0.1f), at(0.46f, 0.19f));
    canvas.fill(underside, belly);
    canvas.fill(Path::polygon({at(0.02f, -0.2f), at(-0.12f, -0.36f), at(-0.1f, -0.19f)}), body);
    canvas.fill(Path::polygon({at(-0.43f, 0.13f), at(-0.58f, 0.0f), at(-0.52f, 0.14f), at(-0.56f, 0.3f)}), body);
    canvas.fill(Path::circle(at(0.33f, -0.03f), 0.018f * l), rgb(0x141420));
}

void paintLittleButterfly(Canvas& canvas, Point centre, float size, float angle, Color forewings, Color hindwings) {
    // The parts are drawn around the origin at unit scale, and this transform sizes, turns and
    // moves them together.
    const Affine place = Affine::place(centre, angle, size);
    for (float side : {-1.0f, 1.0f}) {
        // `side` flips both the x offset and the tilt. Flipping just one would leave the wings
        // unlike mirror images.
        canvas.fill(Path::ellipse({side * 0.55f, -0.3f}, 0.55f, 0.42f, side * 0.5f).transformed(place), forewings);
        canvas.fill(Path::ellipse({side * 0.42f, 0.35f}, 0.36f, 0.3f, -side * 0.5f).transformed(place), hindwings);
        canvas.fill(Path::circle({side * 0.62f, -0.38f}, 0.12f).transformed(place), rgb(0xFFFFFF, 0.8f));
    }
    canvas.fill(Path::ellipse({0, 0}, 0.09f, 0.5f).transformed(place), rgb(0x2A1E24));
}

void paintBubble(Canvas& canvas, Point centre, float radius) {
    // The ring's inner radius equals the radius of the faint disc below, so the two meet without
    // overlapping.
    canvas.fill(Path::ring(centre, radius * 0.82f, radius), rgb(0xFFFFFF, 0.6f));
    canvas.fill(Path::circle(centre, radius * 0.82f), rgb(0xFFFFFF, 0.12f));
    canvas.fill(Path::circle(centre + Point{-radius * 0.35f, -radius * 0.35f}, radius * 0.22f), rgb(0xFFFFFF, 0.8f));
}

void paintWater(Canvas& canvas, float top, const Ramp& topToBottom, Color glint, Dice& dice, int glints) {
    const float width = static_cast<float>(canvas.width()), bottom = static_cast<float>(canvas.height());
    canvas.fill(Path::rect(0, top, width, bottom - top), LinearGradient({0, top}, {0, bottom}, topToBottom));
    for (int i = 0; i < glints; ++i) {
        const float y = dice.between(top + 6, bottom);
        // Runs from 0 at the waterline to 1 at the picture's foot, so `top` must lie above the
        // canvas bottom. Lower glints look nearer: a drawn length of 50 at depth 0.5 becomes 55
        // pixels long and 4 thick.
        const float depth = (y - top) / (bottom - top);
        const float length = dice.between(20, 70) * (0.6f + depth);
        // Starting up to 20 pixels left of the frame lets some glints be cut by the left edge as
        // others are by the right.
        const float x = dice.between(-20, width);
        canvas.fill(Path::roundedRect(x, y, length, 2 + 4 * depth, 3),
                    withAlpha(glint, glint.a * dice.between(0.4f, 1.0f)));
    }
}

}  // namespace tessaly::pictures::scenery
