#pragma once

#include <vector>

#include "paint/Geometry.h"

namespace tessaly::uiart {

using paint::Point;

// A line for a pen to trace, built up the way a pen moves without lifting: straight runs,
// arcs and curves, each starting where the last one ended.
class Polyline {
public:
    explicit Polyline(Point start) : points_{start} {}
    // A line that starts as an arc of the ellipse round `centre` (see arc()).
    static Polyline arc(Point centre, float rx, float ry, float from, float to);
    static Polyline arc(Point centre, float radius, float from, float to) {
        return arc(centre, radius, radius, from, to);
    }

    Polyline& to(Point p);
    // Runs straight to the ellipse's point at angle `from`, then round it to angle `to`
    // (radians, clockwise on screen from +x; the sign of `to - from` gives the direction).
    Polyline& arcTo(Point centre, float rx, float ry, float from, float to);
    Polyline& arcTo(Point centre, float radius, float from, float to) {
        return arcTo(centre, radius, radius, from, to);
    }
    // A cubic curve from the current end to `end`.
    Polyline& curveTo(Point control1, Point control2, Point end);

    // A copy moved, turned and scaled by `map`.
    Polyline transformed(const paint::Affine& map) const;
    const std::vector<Point>& points() const { return points_; }

private:
    Polyline() = default;

    std::vector<Point> points_;
};

}  // namespace tessaly::uiart
