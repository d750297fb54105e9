#pragma once

#include <vector>

#include "Color.h"
#include "CoverageMask.h"
#include "Image.h"
#include "Path.h"

namespace tessaly::paint {

// A transparent surface for art that is laid over other things: icons, buttons, stickers.
// Shapes composite over one another by their alpha, and what is left uncovered stays clear.
class Layer {
public:
    // A fully transparent layer.
    Layer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays `path` filled with `paint` (a Color or any callable giving a Color at a pixel centre)
    // over what is there.
    template <typename Paint>
    void fill(const Path& path, const Paint& paint, float opacity = 1);
    void fill(const Path& path, Color color, float opacity = 1);
    // The same, but only where `path` lies inside `clip`.
    template <typename Paint>
    void fillInside(const Path& clip, const Path& path, const Paint& paint, float opacity = 1);
    void fillInside(const Path& clip, const Path& path, Color color, float opacity = 1);

    // Lays `other` over this layer with its top-left corner at (x, y).
    void draw(const Layer& other, int x, int y, float opacity = 1);
    // Softens the whole layer: three box blurs of `radius` pixels, which together come close
    // to a Gaussian blur.
    void blur(int radius);
    // Lays a soft shadow of `path` in `color` under what comes next: the shape moved by
    // `offset` and blurred by `radius`.
    void shadow(const Path& path, Color color, int radius, Point offset);

    // The colour of pixel (x, y) with straight alpha; clear outside the layer.
    Color at(int x, int y) const;
    // The layer rounded to 8 bits per channel, with straight alpha.
    Image toImage() const;

private:
    // Colour already multiplied by its alpha, so that blending and blurring stay simple sums.
    struct Premultiplied {
        float r = 0, g = 0, b = 0, a = 0;
    };

    void blendOver(Premultiplied& pixel, Color color, float amount) {
        const float a = color.a * amount;
        pixel.r = color.r * a + pixel.r * (1 - a);
        pixel.g = color.g * a + pixel.g * (1 - a);
        pixel.b = color.b * a + pixel.b * (1 - a);
        pixel.a = a + pixel.a * (1 - a);
    }
    Premultiplied& pixel(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Premultiplied& pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    template <typename Paint>
    void blendThroughMask(const Paint& paint, float opacity, const CoverageMask* clip);
    // One box blur along rows (`alongRows`) or along columns.
    void boxBlur(int radius, bool alongRows);

    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
    CoverageMask mask_;
    CoverageMask clipMask_;
};

template <typename Paint>
void Layer::fill(const Path& path, const Paint& paint, float opacity) {
    mask_.render(path, width_, height_);
    blendThroughMask(paint, opacity, nullptr);
}

template <typename Paint>
void Layer::fillInside(const Path& clip, const Path& path, const Paint& paint, float opacity) {
    clipMask_.render(clip, width_, height_);
    mask_.render(path, width_, height_);
    blendThroughMask(paint, opacity, &clipMask_);
}

template <typename Paint>
void Layer::blendThroughMask(const Paint& paint, float opacity, const CoverageMask* clip) {
    mask_.forEachCovered(clip, [&](int x, int y, float coverage) {
        const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        blendOver(pixel(x, y), paint(centre), coverage * opacity);
    });
}

}  // namespace tessaly::paint
