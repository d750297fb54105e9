/*
 * Turns arcs and cubic curves into runs of short straight pieces, appended to one growing list of
 * points. The building methods return the line itself so that calls can be chained, while
 * transformed() leaves the original alone.
 */
#include "Polyline.h"

#include <algorithm>
#include <cmath>

namespace tessaly::uiart {

namespace {

// Enough pieces that the curve looks smooth even in a 128-pixel icon.
int piecesFor(float extent) { return std::clamp(static_cast<int>(std::ceil(extent / 1.5f)), 4, 400); }

}  // namespace

Polyline Polyline::arc(Point centre, float rx, float ry, float from, float to) {
    Polyline line;
    line.arcTo(centre, rx, ry, from, to);
    return line;
}

Polyline& Polyline::to(Point p) {
    points_.push_back(p);
    return *this;
}

Polyline& Polyline::arcTo(Point centre, float rx, float ry, float from, float to) {
    // The larger radius times the sweep is at least the arc's length: radius 22 over half a turn
    // is about 69.1, giving 47 pieces.
    const int pieces = piecesFor(std::max(rx, ry) * std::abs(to - from));
    // Starts at 0 so that the arc's first point is added too, which makes the straight run from
    // the previous end.
    for (int i = 0; i <= pieces; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        points_.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return *this;
}

Polyline& Polyline::curveTo(Point control1, Point control2, Point end) {
    // Needs an existing point to start from; the loop below begins at 1 so as not to repeat it.
    const Point start = points_.back();
    const int pieces =
        piecesFor(paint::length(control1 - start) + paint::length(control2 - control1) + paint::length(end - control2));
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const Point a = paint::lerp(start, control1, t), b = paint::lerp(control1, control2, t),
                    c = paint::lerp(control2, end, t);
        points_.push_back(paint::lerp(paint::lerp(a, b, t), paint::lerp(b, c, t), t));
    }
    return *this;
}

Polyline Polyline::transformed(const paint::Affine& map) const {
    Polyline copy = *this;
    for (Point& p : copy.points_) p = map.apply(p);
    return copy;
}

}  // namespace tessaly::uiart
