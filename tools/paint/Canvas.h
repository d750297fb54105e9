#pragma once

#include <vector>

#include "Color.h"
#include "CoverageMask.h"
#include "Image.h"
#include "Path.h"

namespace tessaly::paint {

// The picture being painted: an opaque surface of floating-point colour onto which filled
// paths are blended one over another, painter's style.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Fills `path` with `paint`, a Color or any callable giving a Color at a pixel centre.
    template <typename Paint>
    void fill(const Path& path, const Paint& paint, float opacity = 1);
    void fill(const Path& path, Color color, float opacity = 1);
    // Fills only the part of `path` that lies inside `clip`: stripes on a ball, bands on a planet.
    template <typename Paint>
    void fillInside(const Path& clip, const Path& path, const Paint& paint, float opacity = 1);
    void fillInside(const Path& clip, const Path& path, Color color, float opacity = 1);
    // Paints every pixel of the picture.
    template <typename Paint>
    void fillAll(const Paint& paint);
    void fillAll(Color color);

    // Mirrors the picture above `waterline` into the rows below it, down to `bottom`, as still
    // water would: rows sway a little sideways and fade towards `tint` with depth.
    void reflect(float waterline, float bottom, Color tint, float nearTint, float farTint);

    // The picture rounded to 8 bits per channel.
    Image toImage() const;

private:
    struct Rgb {
        float r, g, b;
    };

    void blend(Rgb& pixel, Color color, float amount) {
        const float a = color.a * amount;
        pixel.r += (color.r - pixel.r) * a;
        pixel.g += (color.g - pixel.g) * a;
        pixel.b += (color.b - pixel.b) * a;
    }
    Rgb& pixel(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // Blends `paint` wherever the current mask, and `clip` if given, cover the picture.
    template <typename Paint>
    void blendThroughMask(const Paint& paint, float opacity, const CoverageMask* clip);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    CoverageMask mask_;
    CoverageMask clipMask_;
};

template <typename Paint>
void Canvas::fill(const Path& path, const Paint& paint, float opacity) {
    mask_.render(path, width_, height_);
    blendThroughMask(paint, opacity, nullptr);
}

template <typename Paint>
void Canvas::fillInside(const Path& clip, const Path& path, const Paint& paint, float opacity) {
    clipMask_.render(clip, width_, height_);
    mask_.render(path, width_, height_);
    blendThroughMask(paint, opacity, &clipMask_);
}

template <typename Paint>
void Canvas::blendThroughMask(const Paint& paint, float opacity, const CoverageMask* clip) {
    mask_.forEachCovered(clip, [&](int x, int y, float coverage) {
        const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        blend(pixel(x, y), paint(centre), coverage * opacity);
    });
}

template <typename Paint>
void Canvas::fillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            blend(pixel(x, y), paint(Point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1);
}

}  // namespace tessaly::paint
