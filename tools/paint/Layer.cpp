/*
 * Composites shapes and other layers in premultiplied colour, and converts back to straight alpha
 * only on the way out. Fills go through the templates in the header, which render a coverage mask
 * and blend each covered pixel; draw() blends layer on layer by the same "over" rule. A shadow is
 * a fill on a scratch layer, blurred and then drawn here, so it has to be laid before the shape
 * that casts it.
 */
#include "Layer.h"

#include <algorithm>
#include <utility>

namespace tessaly::paint {

Layer::Layer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

// Wrapping the colour in a callable selects the template overload; passing `color` itself would
// call this function again.
void Layer::fill(const Path& path, Color color, float opacity) {
    fill(
        path, [color](Point) { return color; }, opacity);
}

void Layer::fillInside(const Path& clip, const Path& path, Color color, float opacity) {
    fillInside(
        clip, path, [color](Point) { return color; }, opacity);
}

void Layer::draw(const Layer& other, int x, int y, float opacity) {
    // Clips to the part of `other` that lands on this layer. With x = -3 the first three columns
    // are skipped, and with no overlap the loops do not run.
    const int firstRow = std::max(0, -y), endRow = std::min(other.height_, height_ - y);
    const int firstColumn = std::max(0, -x), endColumn = std::min(other.width_, width_ - x);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const Premultiplied& source = other.pixel(column, row);
            Premultiplied& target = pixel(x + column, y + row);
            const float a = source.a * opacity;
            const float keep = 1 - a;
            target = {source.r * opacity + target.r * keep, source.g * opacity + target.g * keep,
                      source.b * opacity + target.b * keep, a + target.a * keep};
        }
    }
}

void Layer::blur(int radius) {
    if (radius <= 0) return;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(radius, true);
        boxBlur(radius, false);
    }
}

// A running sum over a window of 2 * radius + 1 pixels; beyond the edges the layer is clear.
void Layer::boxBlur(int radius, bool alongRows) {
    const int lines = alongRows ? height_ : width_;
    const int length = alongRows ? width_ : height_;
    const auto at = [&](int line, int i) -> Premultiplied& { return alongRows ? pixel(i, line) : pixel(line, i); };
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    // The line is overwritten in place, while the window still needs the old values behind it, so
    // it reads from a copy.
    std::vector<Premultiplied> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) source[static_cast<std::size_t>(i)] = at(line, i);
        const auto sample = [&](int i) {
            return i >= 0 && i < length ? source[static_cast<std::size_t>(i)] : Premultiplied{};
        };
        // Primed with one pixel less than a full window, because the first step below adds the
        // last one. With radius 1 and alphas 0, 0.9, 0 the sum becomes 0.9 at each pixel, giving
        // 0.3 three times.
        Premultiplied sum;
        for (int i = -radius; i < radius; ++i) {
            const Premultiplied p = sample(i);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
        }
        for (int i = 0; i < length; ++i) {
            const Premultiplied entering = sample(i + radius), leaving = sample(i - radius - 1);
            sum = {sum.r + entering.r - leaving.r, sum.g + entering.g - leaving.g, sum.b + entering.b - leaving.b,
                   sum.a + entering.a - leaving.a};
            // Repeated adding and subtracting leaves small rounding errors, which could otherwise
            // push a clear pixel slightly below zero.
            at(line, i) = {std::max(0.0f, sum.r * scale), std::max(0.0f, sum.g * scale), std::max(0.0f, sum.b * scale),
                           std::clamp(sum.a * scale, 0.0f, 1.0f)};
        }
    }
}

void Layer::shadow(const Path& path, Color color, int radius, Point offset) {
    Layer shade(width_, height_);
    shade.fill(path.transformed(Affine::translate(offset)), color);
    shade.blur(radius);
    draw(shade, 0, 0);
}

Color Layer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Premultiplied& p = pixel(x, y);
    // A clear pixel has no colour to recover, and dividing by its alpha would fail.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Image Layer::toImage() const {
    const auto toByte = [](float channel) {
        // Adding a half makes the truncating cast round to nearest: 0.5 gives 128.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = at(x, y);
            out[0] = toByte(c.r);
            out[1] = toByte(c.g);
            out[2] = toByte(c.b);
            out[3] = toByte(c.a);
            out += 4;
        }
    }
    return Image(width_, height_, std::move(bytes));
}

}  // namespace tessaly::paint
