#pragma once

#include <cmath>
#include <utility>

#include "Color.h"
#include "Geometry.h"

// Paints give the colour of a filled shape at each pixel centre; Canvas::fill and Layer::fill
// take any of them, or any callable Color(Point).
namespace tessaly::paint {

// A colour ramp laid along the line from `from` (ramp 0) to `to` (ramp 1), constant across it.
class LinearGradient {
public:
    LinearGradient(Point from, Point to, Ramp ramp) : from_(from), ramp_(std::move(ramp)) {
        const Point along = to - from;
        const float lengthSquared = along.x * along.x + along.y * along.y;
        step_ = lengthSquared > 0 ? along * (1.0f / lengthSquared) : Point{};
    }

    Color operator()(Point p) const {
        const Point offset = p - from_;
        return ramp_.at(offset.x * step_.x + offset.y * step_.y);
    }

private:
    Point from_;
    Point step_;
    Ramp ramp_;
};

// A colour ramp running outwards from `centre` (ramp 0) to the ellipse of radii rx, ry (ramp 1).
class RadialGradient {
public:
    RadialGradient(Point centre, float radius, Ramp ramp) : RadialGradient(centre, radius, radius, std::move(ramp)) {}
    RadialGradient(Point centre, float rx, float ry, Ramp ramp)
        : centre_(centre), inverseRx_(1.0f / rx), inverseRy_(1.0f / ry), ramp_(std::move(ramp)) {}

    Color operator()(Point p) const {
        const float dx = (p.x - centre_.x) * inverseRx_, dy = (p.y - centre_.y) * inverseRy_;
        return ramp_.at(std::sqrt(dx * dx + dy * dy));
    }

private:
    Point centre_;
    float inverseRx_;
    float inverseRy_;
    Ramp ramp_;
};

}  // namespace tessaly::paint
