/*
 * Turns pen moves and shape parameters into closed contours of plain points. Curves are flattened
 * as they are added, with the number of pieces chosen from their size in pixels, so later steps
 * handle straight edges only. Most shape builders compute a list of corners and hand it to
 * polygon(), while rings and stroke() combine several contours. The smooth variants choose their
 * pieces by a limit on the error through smoothPieces(), and the others by the simpler rules of
 * piecesFor() and cornersFor().
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace tessaly::paint {

namespace {

// Enough straight pieces that a curve spanning `extent` pixels looks smooth.
int piecesFor(float extent) { return std::clamp(static_cast<int>(extent / 3.0f), 2, 256); }

// Enough corners that a circle of this radius looks round.
int cornersFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 720); }

// How many chords trace `turn` radians of a circle of `radius` so closely that none strays
// more than a twentieth of a pixel from it.
int smoothPieces(float radius, float turn) {
    // A chord spanning the angle `step` strays radius * (1 - cos(step / 2)) from its circle;
    // setting that to 0.05 and solving gives this formula. For radius 10 the step is about 0.2
    // radians, so a full turn takes 32 chords. Tiny circles get a fixed quarter turn, which also
    // keeps a zero radius out of the division.
    const float step = radius > 0.1f ? 2 * std::acos(std::max(0.0f, 1 - 0.05f / radius)) : kPi / 2;
    return std::clamp(static_cast<int>(std::ceil(std::abs(turn) / step)), 1, 1440);
}

// The points of an arc of `radius` round `centre`, from angle `from` to angle `to`, both ends
// included, traced smoothly.
void appendArc(std::vector<Point>& points, Point centre, float radius, float from, float to) {
    // `to` may be smaller than `from`; the arc then runs the other way round, as the end caps of
    // strokes need.
    const int pieces = smoothPieces(radius, to - from);
    for (int i = 0; i <= pieces; ++i)
        points.push_back(
            polar(centre, radius, from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces)));
}

float angleOf(Point p) { return std::atan2(p.y, p.x); }

// The turn from angle `from` to angle `to` the short way round, in (-pi, pi].
float turnBetween(float from, float to) {
    // The remainder lies between -pi and pi, and the next line folds -pi onto pi so that a half
    // turn has one answer. From 3 to -3 the plain difference is -6, but the result is about 0.28.
    float turn = std::remainder(to - from, 2 * kPi);
    if (turn <= -kPi) turn += 2 * kPi;
    return turn;
}

// Positive when `b` turns clockwise from `a` on screen, which is towards the side that leftOf()
// offsets to; zero when the two are parallel.
float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// One side of a stroke, walking `line` forwards at `half` to its left, then round its end
// with a half circle. Joints on the outside of a bend are rounded. On the inside, the side
// cuts the corner where the two offset edges meet; where the edges are too short to meet,
// it passes through the joint itself, which keeps the outline's winding positive.
void appendStrokeSide(std::vector<Point>& outline, const std::vector<Point>& line, float half) {
    // Divides by the segment's length, so neighbouring points must differ, and the line needs at
    // least two of them. smoothStroke() ensures both before it calls.
    const auto leftOf = [half](Point along) { return Point{-along.y, along.x} * (half / length(along)); };
    outline.push_back(line[0] + leftOf(line[1] - line[0]));
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        const Point along = line[i + 1] - line[i], next = line[i + 2] - line[i + 1];
        const Point side = leftOf(along), nextSide = leftOf(next);
        const Point end = line[i + 1] + side, nextStart = line[i + 1] + nextSide;
        const float turn = cross(along, next);
        // The line bends away from this side, so the offset edges leave a gap, which an arc around
        // the joint fills.
        if (turn < 0) {
            outline.push_back(end);
            appendArc(outline, line[i + 1], half, angleOf(side),
                      angleOf(side) + turnBetween(angleOf(side), angleOf(nextSide)));
            continue;
        }
        // Where the two offset edges cross, as fractions of the way along each.
        const Point start = line[i] + side;
        // Solves start + along * onThis = nextStart + next * onNext. For the line (0,0), (10,0),
        // (10,10) with `half` 2, the edges start at (0,2) and (8,0); onThis is 0.8 and onNext 0.2,
        // so they meet at (8,2). Parallel segments would divide by zero, so they get -1, which
        // fails the range test.
        const float onThis = turn != 0 ? cross(nextStart - start, next) / turn : -1;
        const float onNext = turn != 0 ? cross(nextStart - start, along) / turn : -1;
        if (onThis >= 0 && onThis <= 1 && onNext >= 0 && onNext <= 1) {
            outline.push_back(start + along * onThis);
        } else {
            outline.push_back(end);
            outline.push_back(line[i + 1]);
            outline.push_back(nextStart);
        }
    }
    const Point side = leftOf(line.back() - line[line.size() - 2]);
    outline.push_back(line.back() + side);
    // Sweeping by minus pi passes through the forward direction, so the cap bulges beyond the end
    // and stops on the opposite side, where the pass over the reversed line begins.
    appendArc(outline, line.back(), half, angleOf(side), angleOf(side) - kPi);
}

}  // namespace

// Lets a path begin without moveTo: the first drawing call then opens a contour that is not a
// hole.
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

// The distance through the control point is never shorter than the curve, so it serves as the
// extent: 60 pixels give 20 pieces. On an empty contour the control point stands in as the start,
// and is not itself added.
Path& Path::quadTo(Point control, Point end) {
    std::vector<Point>& points = current().points;
    const Point start = points.empty() ? control : points.back();
    const int pieces = piecesFor(length(control - start) + length(end - control));
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        points.push_back(lerp(lerp(start, control, t), lerp(control, end, t), t));
    }
    return *this;
}

Path& Path::cubicTo(Point control1, Point control2, Point end) {
    std::vector<Point>& points = current().points;
    const Point start = points.empty() ? control1 : points.back();
    const int pieces = piecesFor(length(control1 - start) + length(control2 - control1) + length(end - control2));
    // Starts at 1 because the pen's position is already the last point of the contour. Each point
    // comes from repeated interpolation between the control points, which arrives at `end` when t
    // is 1.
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

Path& Path::hole(const Path& other) {
    for (Contour contour : other.contours_) {
        // Flips the flag rather than setting it, so a hole within `other` becomes filled again:
        // cutting out a ring leaves its middle standing.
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
    // Beyond half the shorter side the corner centres would pass each other. A 40 by 20 rectangle
    // asked for radius 15 gets 10.
    radius = std::min({radius, width / 2, height / 2});
    // Listed clockwise on screen from the top right, to match the start angles in the loop, which
    // begin at straight up and advance a quarter turn per corner. The straight sides arise between
    // the end of one arc and the start of the next.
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
    // The larger radius sets the corner count, so a long thin ellipse is not traced too coarsely:
    // radii 50 and 5 give 40 corners.
    return ellipseOf(centre, rx, ry, angle, cornersFor(std::max(rx, ry)));
}

Path Path::ellipseOf(Point centre, float rx, float ry, float angle, int corners) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        // Stops one step short of the full turn, since the contour closes itself and a last point
        // would repeat the first.
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        const float x = rx * std::cos(t), y = ry * std::sin(t);
        points.push_back({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs});
    }
    return polygon(points);
}

Path Path::ringSector(Point centre, float innerRadius, float outerRadius, float from, float to) {
    const int pieces =
        std::max(2, static_cast<int>(static_cast<float>(cornersFor(outerRadius)) * std::abs(to - from) / (2 * kPi)));
    std::vector<Point> points;
    for (int i = 0; i <= pieces; ++i)
        points.push_back(
            polar(centre, outerRadius, from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces)));
    // Comes back along the inner arc in reverse, so that the two arcs join at their near ends and
    // the outline does not cross itself.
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

Path Path::star(Point centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Point> corners;
    // Even corners are tips and odd ones notches, half a tip spacing apart. A five-pointed star
    // has ten corners, 36 degrees from one to the next.
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(polar(centre, i % 2 == 0 ? outerRadius : innerRadius,
                                rotation + kPi * static_cast<float>(i) / static_cast<float>(points)));
    return polygon(corners);
}

Path Path::stroke(const std::vector<Point>& line, float width) {
    const float half = width / 2;
    Path path;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A circle at each point supplies the round ends and joints, and a rectangle per segment
        // fills the stretch between them; the overlaps merge when filled. A single point gives a
        // dot, and a repeated point adds only its circle, as it has no direction to build a
        // rectangle from.
        path.add(circle(line[i], half));
        if (i == 0) continue;
        const Point along = line[i] - line[i - 1];
        const float len = length(along);
        if (len <= 0) continue;
        const Point side = Point{-along.y, along.x} * (half / len);
        path.add(polygon({line[i - 1] + side, line[i] + side, line[i] - side, line[i - 1] - side}));
    }
    return path;
}

Path Path::smoothStroke(const std::vector<Point>& line, float width) {
    std::vector<Point> points;
    // Drops points that almost coincide with the last one kept, because appendStrokeSide() needs a
    // direction for each segment. Measuring from the kept point rather than the previous input
    // means that many tiny steps still add up to movement.
    for (const Point& p : line)
        if (points.empty() || length(p - points.back()) > 1e-3f) points.push_back(p);
    if (points.empty()) return {};
    if (points.size() == 1) return circle(points.front(), width / 2);
    std::vector<Point> outline;
    appendStrokeSide(outline, points, width / 2);
    // Walking the line backwards turns its other side into the left one, so the second call traces
    // that side and the cap at the start, which completes the outline.
    std::reverse(points.begin(), points.end());
    appendStrokeSide(outline, points, width / 2);
    return polygon(outline);
}

Path Path::smoothEllipse(Point centre, float rx, float ry, float angle) {
    return ellipseOf(centre, rx, ry, angle, std::max(8, smoothPieces(std::max(rx, ry), 2 * kPi)));
}

Path Path::smoothRing(Point centre, float innerRadius, float outerRadius) {
    Path path = smoothCircle(centre, outerRadius);
    return path.hole(smoothCircle(centre, innerRadius));
}

Path Path::smoothRoundedRect(float x, float y, float width, float height, float radius) {
    return roundedPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, radius);
}

Path Path::roundedPolygon(const std::vector<Point>& corners, float radius) {
    return roundedPolygon(corners, std::vector<float>(corners.size(), radius));
}

Path Path::roundedPolygon(const std::vector<Point>& corners, const std::vector<float>& radii) {
    const std::size_t count = corners.size();
    std::vector<Point> outline;
    for (std::size_t i = 0; i < count; ++i) {
        const Point corner = corners[i];
        const Point before = corners[(i + count - 1) % count], after = corners[(i + 1) % count];
        const float toBefore = length(before - corner), toAfter = length(after - corner);
        // A list of radii shorter than the corners goes on using its last entry.
        const float radius = radii[std::min(i, radii.size() - 1)];
        if (radius <= 0 || toBefore <= 0 || toAfter <= 0) {
            outline.push_back(corner);
            continue;
        }
        const Point u = (before - corner) * (1 / toBefore), v = (after - corner) * (1 / toAfter);
        // Half the angle between the two edges. The clamp matters because rounding can take the
        // dot product just past 1, where acos has no result.
        const float halfAngle = 0.5f * std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f));
        // A fold or a straight run has no usable arc: the tangent nears zero or grows without
        // limit, and on a straight run `u` and `v` cancel, leaving no bisector. The corner stays
        // as it is.
        if (halfAngle <= 1e-4f || halfAngle >= kPi / 2 - 1e-4f) {
            outline.push_back(corner);
            continue;
        }
        // The arc touches both edges `reach` from the corner; it may use at most half of each.
        const float reach = std::min(radius / std::tan(halfAngle), 0.5f * std::min(toBefore, toAfter));
        const float fitted = reach * std::tan(halfAngle);
        const Point bisector = u + v;
        const Point centre = corner + bisector * (fitted / std::sin(halfAngle) / length(bisector));
        const float from = angleOf(corner + u * reach - centre), to = angleOf(corner + v * reach - centre);
        // The short way round is the right one at inward corners too, because the arc turns by pi
        // less the corner's angle, which is below pi.
        appendArc(outline, centre, fitted, from, from + turnBetween(from, to));
    }
    return polygon(outline);
}

Path Path::ribbon(const std::vector<Point>& line, float startWidth, float endWidth) {
    std::vector<Point> leftSide, rightSide;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inner points take their direction from both neighbours, which gives the two bands
        // meeting there a shared edge; the end points use the one neighbour they have.
        const Point before = line[i > 0 ? i - 1 : i], after = line[i + 1 < line.size() ? i + 1 : i];
        const Point along = after - before;
        const float len = std::max(1e-4f, length(along));
        // The width follows the point's index, not the distance covered. With three points and
        // widths from 10 to 2, the middle one is 6 wide however long the two segments are.
        const float t = line.size() > 1 ? static_cast<float>(i) / static_cast<float>(line.size() - 1) : 0.0f;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Point side = Point{-along.y, along.x} * (half / len);
        leftSide.push_back(line[i] + side);
        rightSide.push_back(line[i] - side);
    }
    // The right side is added backwards so that the outline runs up one side and down the other.
    leftSide.insert(leftSide.end(), rightSide.rbegin(), rightSide.rend());
    return polygon(leftSide);
}

// Moves the points already computed and keeps the hole flags. Curves are not traced again, so
// enlarging a small shape enlarges its straight pieces as well.
Path Path::transformed(const Affine& map) const {
    Path copy = *this;
    for (Contour& contour : copy.contours_)
        for (Point& p : contour.points) p = map.apply(p);
    return copy;
}

}  // namespace tessaly::paint
