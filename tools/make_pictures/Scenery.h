#pragma once

#include <vector>

#include "Dice.h"
#include "PaintKit.h"
#include "Scenes.h"

// Motifs that several scenes share: skies, suns, clouds, mountains, hills, trees and water.
namespace tessaly::pictures::scenery {

// A top-to-bottom sky with a glow around the sun, so that no two patches of sky match.
void paintSky(Canvas& canvas, const Ramp& topToBottom, Point glowAt, float glowRadius, Color glow);

// A soft halo fading out from `centre`.
void paintGlow(Canvas& canvas, Point centre, float radius, Color color);

// A sun disc with a bright core and a halo around it.
void paintSun(Canvas& canvas, Point centre, float radius, Color disc, Color halo);

// A crescent moon lit from the left, with a faint halo.
void paintMoon(Canvas& canvas, Point centre, float radius, Color light, Color halo);

// A full moon or rocky planet pocked with craters, lit from the upper left.
void paintCrateredWorld(Canvas& canvas, Point centre, float radius, Color surface, Color craters, Dice& dice);

// A puffy cloud with a flat base whose width is `width`, lit from above.
Path cloud(Point baseCentre, float width);
void paintCloud(Canvas& canvas, Point baseCentre, float width, Color lit, Color shaded);

// Stars of varied size and brightness scattered over a band of the sky.
void paintStars(Canvas& canvas, Dice& dice, int count, float top, float bottom, Color color);

// A flock of small birds, drawn as gull wings, in a loose V around `centre`.
void paintBirds(Canvas& canvas, Point centre, float size, int count, Color color);

// One mountain of a range: its summit and how wide its foot is on either side.
struct Peak {
    float x;
    float summit;  // height of the top above the range's base line, in pixels
    float halfWidth;
};

// A mountain range standing on the line y = base: the highest of its peaks at every x,
// with small ripples so the slopes are not ruler straight.
class MountainRange {
public:
    MountainRange(float base, std::vector<Peak> peaks, float ripple = 6, float phase = 0);

    float heightAt(float x) const;  // the y of the skyline at x
    // Fills the range, caps summits taller than `snowAbove` with snow and darkens each peak's right flank.
    void paint(Canvas& canvas, float bottom, Color top, Color foot, Color shade, float snowAbove = -1,
               Color snow = rgb(0xFFFFFF)) const;

private:
    Path outline(float bottom) const;

    float base_;
    std::vector<Peak> peaks_;
    float ripple_;
    float phase_;
};

// A smooth curve made of a few long sine swells, for hills, dunes and shores.
struct Swell {
    float amplitude;
    float wavelength;
    float phase;
};
float swellHeight(float x, float base, const std::vector<Swell>& swells);
Path rollingHill(float base, const std::vector<Swell>& swells, float bottom);

// A band of haze that fades in and out again between y = top and y = bottom.
void paintMist(Canvas& canvas, float top, float bottom, Color color);

// A leaf or petal from `base` to `tip`, `width` across at its widest, its midrib bowed
// sideways by `bend` (a fraction of its length; positive bows to the left of base-to-tip).
Path leaf(Point base, Point tip, float width, float bend = 0);

// A palm tree leaning by `lean` pixels at its crown, fronds drooping round the crown.
void paintPalm(Canvas& canvas, Point base, float height, float lean, Color trunk, Color fronds);

// Trees, drawn with their trunk foot at `base`.
void paintPine(Canvas& canvas, Point base, float height, Color needles, Color shade);
void paintRoundTree(Canvas& canvas, Point base, float height, Color leaves, Color shade, Color trunk);

// A small house: walls, a pitched roof (optionally under snow), two lit windows, a door
// and a chimney.
struct Cottage {
    float left, ground, width, wallHeight;
    Color wall, roof, window;
    bool snowy = false;
};
void paintCottage(Canvas& canvas, const Cottage& house);

// Points along a quadratic curve, for strokes and ribbons that bend.
std::vector<Point> curvePoints(Point from, Point control, Point to, int pieces = 16);

// Puffs of smoke rising from `source` and drifting sideways by `drift` over `rise` pixels.
void paintSmoke(Canvas& canvas, Point source, float rise, float drift, float startRadius, float endRadius, Color near,
                Color far);

// A fish facing right (or left when `facing` is negative), `length` from nose to tail.
void paintFish(Canvas& canvas, Point centre, float length, float facing, Color body, Color fins, Color stripes);

// A sea turtle swimming to the right, `length` from head to tail.
void paintTurtle(Canvas& canvas, Point centre, float length, Color shell, Color skin);

// A dolphin leaping to the right in an arc, `length` from beak to tail.
void paintDolphin(Canvas& canvas, Point centre, float length, Color body, Color belly);

// A small butterfly seen from above, its wings spread, turned by `angle`.
void paintLittleButterfly(Canvas& canvas, Point centre, float size, float angle, Color forewings, Color hindwings);

// A rising bubble: a thin ring with a glint.
void paintBubble(Canvas& canvas, Point centre, float radius);

// Water from `top` to the bottom of the picture, with a gradient and soft horizontal glints.
void paintWater(Canvas& canvas, float top, const Ramp& topToBottom, Color glint, Dice& dice, int glints);

}  // namespace tessaly::pictures::scenery
