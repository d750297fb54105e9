/*
 * Geometry for stars and glints. The star helpers share one convention, ten entries alternating
 * tip and valley from a tip, so their results can be paired by index.
 */
#include "Shapes.h"

namespace tessaly::uiart {

using paint::kPi;
using paint::polar;

// Starts straight up and steps 36 degrees clockwise on screen.
std::vector<Point> starCorners(Point centre, float outer, float inner) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i)
        corners.push_back(polar(centre, i % 2 == 0 ? outer : inner, -kPi / 2 + kPi * static_cast<float>(i) / 5));
    return corners;
}

std::vector<float> starRounding(float tip, float valley) {
    std::vector<float> radii;
    for (int i = 0; i < 10; ++i) radii.push_back(i % 2 == 0 ? tip : valley);
    return radii;
}

std::vector<Point> insetCorners(const std::vector<Point>& corners, float distance) {
    float area = 0;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        area += corners[j].x * corners[i].y - corners[i].x * corners[j].y;
    // With y pointing down, a positive area means the corners run clockwise, and the normal below
    // then already points inside. The sign makes either winding work.
    const float inwards = area > 0 ? 1.0f : -1.0f;
    const auto normalInto = [inwards](Point from, Point to) {
        const Point along = (to - from) * (1 / paint::length(to - from));
        return Point{-along.y, along.x} * inwards;
    };
    std::vector<Point> inset;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point before = corners[(i + corners.size() - 1) % corners.size()];
        const Point after = corners[(i + 1) % corners.size()];
        // At a right angle the normals' dot product is 0, so a distance of 18 moves the corner 18
        // along each normal. Neighbouring corners must differ, since the edge length is a divisor.
        const Point n1 = normalInto(before, corners[i]), n2 = normalInto(corners[i], after);
        // Along the bisector, far enough that both edges end up `distance` away.
        inset.push_back(corners[i] + (n1 + n2) * (distance / (1 + n1.x * n2.x + n1.y * n2.y)));
    }
    return inset;
}

// `waist` places the control points, not the sides themselves: with reach 30 and waist 4.5 the
// curves come no nearer the centre than about 12.9. The fourth curve ends back at the start.
Path glint(Point centre, float reach, float waist, float rotation) {
    Path path;
    path.moveTo(polar(centre, reach, rotation));
    for (int i = 1; i <= 4; ++i) {
        const float angle = rotation + kPi / 2 * static_cast<float>(i);
        path.quadTo(polar(centre, waist, angle - kPi / 4), polar(centre, reach, angle));
    }
    return path;
}

}  // namespace tessaly::uiart
