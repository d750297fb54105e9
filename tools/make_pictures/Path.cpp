/*
 * Builds outlines as lists of contours, each a run of points plus a flag that marks it as a hole.
 * Curves and circles are cut into short straight pieces as soon as they are added, so whatever
 * reads a finished path deals with points alone. The chained calls extend the last contour or
 * append new ones, while the static shapes work out their corners and mostly hand them to polygon.
 * Rings and strokes are then put together from those simpler shapes through hole and add.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace tessaly::pictures {

namespace {

// Enough straight pieces that a curve spanning `extent` pixels looks smooth.
int piecesFor(float extent) { return std::clamp(static_cast<int>(extent / 3.0f), 2, 256); }

// Enough corners that a circle of this radius looks round.
int cornersFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 720); }

}  // namespace

// Drawing without a prior moveTo still works, because an empty path gets its first contour here.
// After add or hole the last contour is one of the copied ones, so a lineTo would extend that
// copy; call moveTo first to begin a separate outline.
Path::Contour& Path::current() {
    if (contours_.empty()) contours_.emplace_back();
    return contours_.back();
}

Path& Path::moveTo(Point p) {
    contours_.push_back({{p}, false});
    return *this;
}

Path& Path::lineTo(Point p) {
    current().points.push_back(p);
    return *this;
}

// The control polygon is never shorter than the curve, so its length gives a safe piece count: 150
// pixels make 50 pieces. On an empty contour the control point stands in for the missing start and
// is not stored itself.
Path& Path::quadTo(Point control, Point end) {
    std::vector<Point>& points = current().points;
    const Point start = points.empty() ? control : points.back();
    const int pieces = piecesFor(length(control - start) + length(end - control));
    // Starts at 1 because the start point is already in the contour. The last step has t = 1 and
    // so lands on the end point.
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        points.push_back(lerp(lerp(start, control, t), lerp(control, end, t), t));
    }
    return *this;
}

// Works like quadTo with one more level of interpolation. The piece count is capped at 256, so
// beyond 768 pixels of control polygon the pieces grow longer instead of more numerous.
Path& Path::cubicTo(Point control1, Point control2, Point end) {
    std::vector<Point>& points = current().points;
    const Point start = points.empty() ? control1 : points.back();
    const int pieces = piecesFor(length(control1 - start) + length(control2 - control1) + length(end - control2));
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const Point a = lerp(start, control1, t), b = lerp(control1, control2, t), c = lerp(control2, end, t);
        points.push_back(lerp(lerp(a, b, t), lerp(b, c, t), t));
    }
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

// Flips the flag instead of setting it, so a hole inside the other path becomes solid again when
// that path is cut out. The loop takes each contour by value, which leaves the other path
// unchanged.
Path& Path::hole(const Path& other) {
    for (Contour contour : other.contours_) {
        contour.hole = !contour.hole;
        contours_.push_back(std::move(contour));
    }
    return *this;
}

Path Path::polygon(const std::vector<Point>& corners) {
    Path path;
    path.contours_.push_back({corners, false});
    return path;
}

Path Path::rect(float x, float y, float width, float height) {
    return polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

Path Path::roundedRect(float x, float y, float width, float height, float radius) {
    // Limits the radius to half the shorter side, so neighbouring corner arcs can meet but not
    // overlap. A 100 by 12 bar asked for radius 20 gets 6 and ends in half circles.
    radius = std::min({radius, width / 2, height / 2});
    // The centres run clockwise on screen from the top right, matching the start angle, which
    // advances a quarter turn per corner. The straight sides need no code: they are the lines from
    // the end of one arc to the start of the next.
    const Point centres[4] = {{x + width - radius, y + radius},
                              {x + width - radius, y + height - radius},
                              {x + radius, y + height - radius},
                              {x + radius, y + radius}};
    const int cornerPieces = std::max(3, cornersFor(radius) / 4);
    Path path;
    path.moveTo(polar(centres[0], radius, -kPi / 2));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        for (int i = 0; i <= cornerPieces; ++i)
            path.lineTo(polar(centres[corner], radius,
                              start + kPi / 2 * static_cast<float>(i) / static_cast<float>(cornerPieces)));
    }
    return path;
}

Path Path::circle(Point centre, float radius) { return ellipse(centre, radius, radius); }

Path Path::ellipse(Point centre, float rx, float ry, float angle) {
    const int corners = cornersFor(std::max(rx, ry));
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(corners));
    // Stops one step short of the full turn, so the first point is not repeated at the end. The
    // offset is scaled by both radii before it is rotated, which tilts the ellipse about its own
    // centre.
    for (int i = 0; i < corners; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        const float x = rx * std::cos(t), y = ry * std::sin(t);
        points.push_back({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs});
    }
    return polygon(points);
}

Path Path::ringSector(Point centre, float innerRadius, float outerRadius, float from, float to) {
    // Takes the sector's share of a full circle's corners. An outer radius of 460 gives 368
    // corners, and a sweep of 0.353 radians, about 5.6 percent of a turn, keeps 20 pieces. The
    // absolute value lets the sweep run either way.
    const int pieces =
        std::max(2, static_cast<int>(static_cast<float>(cornersFor(outerRadius)) * std::abs(to - from) / (2 * kPi)));
    std::vector<Point> points;
    for (int i = 0; i <= pieces; ++i)
        points.push_back(
            polar(centre, outerRadius, from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces)));
    // The inner arc is walked backwards so that the outline goes round the sector instead of
    // crossing itself.
    for (int i = pieces; i >= 0; --i)
        points.push_back(
            polar(centre, innerRadius, from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces)));
    return polygon(points);
}

Path Path::ring(Point centre, float innerRadius, float outerRadius) {
    Path path = circle(centre, outerRadius);
    return path.hole(circle(centre, innerRadius));
}

Path Path::regularPolygon(Point centre, float radius, int sides, float rotation) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i)
        points.push_back(polar(centre, radius, rotation + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides)));
    return polygon(points);
}

// Alternates between the radii in steps of half the angle between tips. Even steps take the outer
// radius, so the first tip points along the rotation angle.
Path Path::star(Point centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(polar(centre, i % 2 == 0 ? outerRadius : innerRadius,
                                rotation + kPi * static_cast<float>(i) / static_cast<float>(points)));
    return polygon(corners);
}

// Lays a circle on each point for round ends and joints, and a rectangle along each stretch
// between points. None of these contours is a hole, so the overlaps stay solid. One point gives a
// dot, and an empty line gives an empty path.
Path Path::stroke(const std::vector<Point>& line, float width) {
    const float half = width / 2;
    Path path;
    for (std::size_t i = 0; i < line.size(); ++i) {
        path.add(circle(line[i], half));
        if (i == 0) continue;
        const Point along = line[i] - line[i - 1];
        const float len = length(along);
        // Repeated points have no direction, and dividing by their zero length would spoil the
        // corners. The circle already added covers the spot.
        if (len <= 0) continue;
        const Point side = Point{-along.y, along.x} * (half / len);
        path.add(polygon({line[i - 1] + side, line[i] + side, line[i] - side, line[i - 1] - side}));
    }
    return path;
}

Path Path::ribbon(const std::vector<Point>& line, float startWidth, float endWidth) {
    std::vector<Point> leftSide, rightSide;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point comes from its two neighbours, which smooths the bends; at
        // either end the point itself replaces the missing neighbour.
        const Point before = line[i > 0 ? i - 1 : i], after = line[i + 1 < line.size() ? i + 1 : i];
        const Point along = after - before;
        // The lower bound avoids a division by zero when the neighbours coincide. The side offset
        // is then zero and both edges meet on the line. The width follows the point's index, not
        // the distance covered, so unevenly spaced points taper unevenly.
        const float len = std::max(1e-4f, length(along));
        const float t = line.size() > 1 ? static_cast<float>(i) / static_cast<float>(line.size() - 1) : 0.0f;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Point side = Point{-along.y, along.x} * (half / len);
        leftSide.push_back(line[i] + side);
        rightSide.push_back(line[i] - side);
    }
    leftSide.insert(leftSide.end(), rightSide.rbegin(), rightSide.rend());
    return polygon(leftSide);
}

// Moves points that are already flattened and adds none, so a strong enlargement makes the
// straight pieces of a curve visible. Hole flags carry over with the copy.
Path Path::transformed(const Affine& map) const {
    Path copy = *this;
    for (Contour& contour : copy.contours_)
        for (Point& p : contour.points) p = map.apply(p);
    return copy;
}

}  // namespace tessaly::pictures
