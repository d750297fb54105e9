#pragma once

#include <vector>

#include "Geometry.h"

namespace tessaly::paint {

// An outline to fill: closed contours of straight edges, curves already flattened into them.
// Overlapping contours merge, whichever way round they were drawn; contours added with `hole`
// cut holes instead.
class Path {
public:
    struct Contour {
        std::vector<Point> points;
        bool hole = false;
    };

    // Builders, in the manner of a pen: each contour starts with moveTo and is closed implicitly.
    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& quadTo(Point control, Point end);
    Path& cubicTo(Point control1, Point control2, Point end);
    // Adds the contours of `other`, unchanged.
    Path& add(const Path& other);
    // Adds the contours of `other` as holes cut out of this path.
    Path& hole(const Path& other);

    static Path polygon(const std::vector<Point>& corners);
    static Path rect(float x, float y, float width, float height);
    static Path roundedRect(float x, float y, float width, float height, float radius);
    static Path circle(Point centre, float radius);
    static Path ellipse(Point centre, float rx, float ry, float angle = 0);
    // An arc band between two radii, from angle `from` to angle `to` (radians, clockwise on screen).
    static Path ringSector(Point centre, float innerRadius, float outerRadius, float from, float to);
    static Path ring(Point centre, float innerRadius, float outerRadius);
    static Path regularPolygon(Point centre, float radius, int sides, float rotation = 0);
    static Path star(Point centre, float outerRadius, float innerRadius, int points, float rotation = 0);
    // A band of the given width along a polyline, with round ends and joints.
    static Path stroke(const std::vector<Point>& line, float width);
    static Path segment(Point from, Point to, float width) { return stroke({from, to}, width); }
    // The same band as stroke(), traced as a single outline. Its edges are anti-aliased
    // exactly, where the overlapping pieces of stroke() harden them: the one for small art.
    static Path smoothStroke(const std::vector<Point>& line, float width);
    // Shapes traced finely enough for small art, where the coarser ones above would show
    // their corners: no edge strays more than a twentieth of a pixel from the true curve.
    static Path smoothEllipse(Point centre, float rx, float ry, float angle = 0);
    static Path smoothCircle(Point centre, float radius) { return smoothEllipse(centre, radius, radius); }
    static Path smoothRing(Point centre, float innerRadius, float outerRadius);
    static Path smoothRoundedRect(float x, float y, float width, float height, float radius);
    // A polygon whose corners are rounded off with arcs of `radius`, or of radii[i] at
    // corner i; radii shrink where an edge is too short for them.
    static Path roundedPolygon(const std::vector<Point>& corners, float radius);
    static Path roundedPolygon(const std::vector<Point>& corners, const std::vector<float>& radii);
    // A band along a polyline whose width changes steadily from `startWidth` to `endWidth`.
    static Path ribbon(const std::vector<Point>& line, float startWidth, float endWidth);
    // The region from the curve y = height(x) down to y = bottom, for x from x0 to x1,
    // with the curve sampled every `step` pixels.
    template <typename HeightOfX>
    static Path below(float x0, float x1, float bottom, HeightOfX height, float step = 4);
    // The region between the curves y = top(x) and y = bottom(x), for x from x0 to x1.
    template <typename TopOfX, typename BottomOfX>
    static Path between(float x0, float x1, TopOfX top, BottomOfX bottom, float step = 4);

    // A copy moved, turned and scaled by `map`.
    Path transformed(const Affine& map) const;

    const std::vector<Contour>& contours() const { return contours_; }

private:
    // An ellipse as a polygon of `corners` points, turned by `angle`.
    static Path ellipseOf(Point centre, float rx, float ry, float angle, int corners);

    Contour& current();

    std::vector<Contour> contours_;
};

template <typename HeightOfX>
Path Path::below(float x0, float x1, float bottom, HeightOfX height, float step) {
    return between(
        x0, x1, height, [bottom](float) { return bottom; }, step);
}

template <typename TopOfX, typename BottomOfX>
Path Path::between(float x0, float x1, TopOfX top, BottomOfX bottom, float step) {
    const int pieces = x1 > x0 ? static_cast<int>((x1 - x0) / step) + 1 : 1;
    const auto xAt = [&](int i) { return x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(pieces); };
    Path path;
    path.moveTo({x0, static_cast<float>(top(x0))});
    for (int i = 1; i <= pieces; ++i) path.lineTo({xAt(i), static_cast<float>(top(xAt(i)))});
    for (int i = pieces; i >= 0; --i) path.lineTo({xAt(i), static_cast<float>(bottom(xAt(i)))});
    return path;
}

}  // namespace tessaly::paint
