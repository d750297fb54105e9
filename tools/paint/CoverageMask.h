#pragma once

#include <vector>

#include "Path.h"

namespace tessaly::paint {

// How much of each pixel a path covers, computed exactly from the area under its edges,
// which gives smooth anti-aliased outlines without supersampling. The mask spans the
// path's bounding box, clipped to the picture.
class CoverageMask {
public:
    // Replaces the mask with the coverage of `path` on a picture of the given size.
    void render(const Path& path, int pictureWidth, int pictureHeight);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Coverage from 0 to 1 of the pixel at (left() + x, top() + y).
    float at(int x, int y) const { return cells_[static_cast<std::size_t>(y * stride() + x)]; }
    // Coverage of the picture's pixel (x, y), which is 0 outside the mask.
    float coverageAt(int x, int y) const {
        x -= left_;
        y -= top_;
        return x >= 0 && y >= 0 && x < width_ && y < height_ ? at(x, y) : 0.0f;
    }

    // Calls visit(x, y, coverage) for every picture pixel the mask touches, with the coverage
    // narrowed to `clip` when one is given.
    template <typename Visit>
    void forEachCovered(const CoverageMask* clip, Visit visit) const;

private:
    int stride() const { return width_ + 2; }
    void accumulate(const Path& path, bool holes, std::vector<float>& cells) const;
    void addEdge(Point from, Point to, float sign, std::vector<float>& cells) const;
    void addEdgeInside(Point from, Point to, float sign, std::vector<float>& cells) const;
    void integrate(std::vector<float>& cells) const;

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<float> cells_;
    std::vector<float> holeCells_;
};

template <typename Visit>
void CoverageMask::forEachCovered(const CoverageMask* clip, Visit visit) const {
    for (int y = 0; y < height_; ++y) {
        const int pictureY = top_ + y;
        for (int x = 0; x < width_; ++x) {
            const int pictureX = left_ + x;
            const float coverage = at(x, y) * (clip ? clip->coverageAt(pictureX, pictureY) : 1.0f);
            if (coverage <= 0) continue;
            visit(pictureX, pictureY, coverage);
        }
    }
}

}  // namespace tessaly::paint
