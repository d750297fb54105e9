#include "CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace tessaly::paint {

namespace {

// Twice the signed area of a contour; its sign tells which way round the contour runs.
float signedArea(const std::vector<Point>& points) {
    float area = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    return area;
}

// The integral from 0 to s of clamp(v, 0, 1): how much of a unit cell lies right of an
// edge, summed over edge positions spread evenly up to s.
float rampIntegral(float s) {
    if (s <= 0) return 0;
    if (s <= 1) return 0.5f * s * s;
    return s - 0.5f;
}

}  // namespace

void CoverageMask::render(const Path& path, int pictureWidth, int pictureHeight) {
    float minX = static_cast<float>(pictureWidth), minY = static_cast<float>(pictureHeight);
    float maxX = 0, maxY = 0;
    bool anyHoles = false;
    for (const Path::Contour& contour : path.contours()) {
        anyHoles = anyHoles || contour.hole;
        for (const Point& p : contour.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    left_ = std::max(0, static_cast<int>(std::floor(minX)));
    top_ = std::max(0, static_cast<int>(std::floor(minY)));
    width_ = std::min(pictureWidth, static_cast<int>(std::ceil(maxX))) - left_;
    height_ = std::min(pictureHeight, static_cast<int>(std::ceil(maxY))) - top_;
    if (empty()) return;

    const std::size_t size = static_cast<std::size_t>(stride() * height_);
    cells_.assign(size, 0.0f);
    accumulate(path, false, cells_);
    integrate(cells_);
    if (!anyHoles) return;
    holeCells_.assign(size, 0.0f);
    accumulate(path, true, holeCells_);
    integrate(holeCells_);
    for (std::size_t i = 0; i < size; ++i) cells_[i] *= 1.0f - holeCells_[i];
}

void CoverageMask::accumulate(const Path& path, bool holes, std::vector<float>& cells) const {
    const Point origin{static_cast<float>(left_), static_cast<float>(top_)};
    for (const Path::Contour& contour : path.contours()) {
        if (contour.hole != holes || contour.points.size() < 3) continue;
        // Every contour adds coverage inside itself, whichever way round it was drawn.
        const float sign = signedArea(contour.points) > 0 ? -1.0f : 1.0f;
        const std::vector<Point>& points = contour.points;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            addEdge(points[j] - origin, points[i] - origin, sign, cells);
    }
}

// Splits an edge where it leaves the mask sideways: parts right of the mask cover none of
// it, and parts left of it cover whole rows, just as an edge along the left border would.
void CoverageMask::addEdge(Point from, Point to, float sign, std::vector<float>& cells) const {
    const float right = static_cast<float>(width_);
    float cuts[4] = {0, 1, 1, 1};
    int cutCount = 1;
    if (from.x != to.x) {
        for (float border : {0.0f, right}) {
            const float t = (border - from.x) / (to.x - from.x);
            if (t > 0 && t < 1) cuts[cutCount++] = t;
        }
    }
    if (cutCount == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    cuts[cutCount] = 1;
    for (int i = 0; i < cutCount; ++i) {
        Point a = lerp(from, to, cuts[i]);
        Point b = lerp(from, to, cuts[i + 1]);
        const float middle = 0.5f * (a.x + b.x);
        if (middle >= right) continue;
        if (middle <= 0) a.x = b.x = 0;
        a.x = std::clamp(a.x, 0.0f, right);
        b.x = std::clamp(b.x, 0.0f, right);
        addEdgeInside(a, b, sign, cells);
    }
}

// Adds one edge lying within the mask's columns. Row by row, each cell gains the change in
// "area right of the edge" from the cell before, so a running sum along the row later gives
// the covered area of every cell.
void CoverageMask::addEdgeInside(Point from, Point to, float sign, std::vector<float>& cells) const {
    if (from.y == to.y) return;
    if (from.y > to.y) {
        std::swap(from, to);
        sign = -sign;
    }
    const float slope = (to.x - from.x) / (to.y - from.y);
    const int firstRow = std::max(0, static_cast<int>(std::floor(from.y)));
    const int endRow = std::min(height_, static_cast<int>(std::ceil(to.y)));
    for (int row = firstRow; row < endRow; ++row) {
        const float y0 = std::max(static_cast<float>(row), from.y);
        const float y1 = std::min(static_cast<float>(row + 1), to.y);
        if (y1 <= y0) continue;
        const float xa = from.x + (y0 - from.y) * slope;
        const float xb = from.x + (y1 - from.y) * slope;
        const float xl = std::min(xa, xb), xr = std::max(xa, xb);
        const float weight = sign * (y1 - y0);
        const float span = xr - xl;
        float* line = &cells[static_cast<std::size_t>(row * stride())];
        const int firstCell = static_cast<int>(std::floor(xl));
        const int lastCell = std::min(width_, static_cast<int>(std::ceil(xr)));
        float previous = 0;
        for (int cell = firstCell; cell <= lastCell; ++cell) {
            const float edgeOfCell = static_cast<float>(cell + 1);
            const float fraction = span > 1e-6f ? (rampIntegral(edgeOfCell - xl) - rampIntegral(edgeOfCell - xr)) / span
                                                : std::clamp(edgeOfCell - 0.5f * (xl + xr), 0.0f, 1.0f);
            const float covered = weight * fraction;
            line[cell] += covered - previous;
            previous = covered;
        }
    }
}

void CoverageMask::integrate(std::vector<float>& cells) const {
    for (int row = 0; row < height_; ++row) {
        float* line = &cells[static_cast<std::size_t>(row * stride())];
        float sum = 0;
        for (int x = 0; x < width_; ++x) {
            sum += line[x];
            line[x] = std::min(1.0f, std::abs(sum));
        }
    }
}

}  // namespace tessaly::paint
