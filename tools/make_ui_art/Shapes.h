#pragma once

#include <vector>

#include "paint/Path.h"

// Shapes that several pieces of UI art share.
namespace tessaly::uiart {

using paint::Path;
using paint::Point;

// Corner points of a five-pointed star with its top point straight up, points first.
std::vector<Point> starCorners(Point centre, float outer, float inner);

// Rounding radii for starCorners(): `tip` at the points, `valley` between them.
std::vector<float> starRounding(float tip, float valley);

// The polygon shrunk by `distance`: every corner moves inwards so that each edge stays
// parallel to where it was, `distance` further in.
std::vector<Point> insetCorners(const std::vector<Point>& corners, float distance);

// A four-pointed glint: points `reach` from the centre, the first at angle `rotation`,
// their sides curving in to pass `waist` from the centre.
Path glint(Point centre, float reach, float waist, float rotation);

}  // namespace tessaly::uiart
