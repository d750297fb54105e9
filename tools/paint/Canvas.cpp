/*
 * Holds the parts of the canvas that need no template. The plain-colour fills wrap their colour in
 * a callable and pass it to the templates, which do the masking and blending. reflect() rewrites
 * rows in place from what is already painted, so the scenery must be finished before it runs.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaly::paint {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), Rgb{1, 1, 1}) {}

// The lambda isn't a Color, so this call picks the template overload and does not recurse.
void Canvas::fill(const Path& path, Color color, float opacity) {
    fill(
        path, [color](Point) { return color; }, opacity);
}

void Canvas::fillAll(Color color) {
    fillAll([color](Point) { return color; });
}

void Canvas::fillInside(const Path& clip, const Path& path, Color color, float opacity) {
    fillInside(
        clip, path, [color](Point) { return color; }, opacity);
}

void Canvas::reflect(float waterline, float bottom, Color tint, float nearTint, float farTint) {
    const int firstRow = std::max(0, static_cast<int>(std::ceil(waterline)));
    const int endRow = std::min(height_, static_cast<int>(bottom));
    for (int y = firstRow; y < endRow; ++y) {
        const float depth = (static_cast<float>(y) - waterline) / std::max(1.0f, bottom - waterline);
        // With a waterline of 100, row 150 copies row 50. Rows that would mirror from above the
        // picture repeat its top row.
        const int sourceY = std::clamp(static_cast<int>(2 * waterline - static_cast<float>(y)), 0, height_ - 1);
        const int sway = static_cast<int>(std::lround(std::sin(static_cast<float>(y) * 0.16f) * (1 + 3 * depth)));
        const float amount = nearTint + (farTint - nearTint) * depth;
        for (int x = 0; x < width_; ++x) {
            const Rgb& source = pixel(std::clamp(x + sway, 0, width_ - 1), sourceY);
            Rgb& target = pixel(x, y);
            target = source;
            blend(target, tint, amount);
        }
    }
}

Image Canvas::toImage() const {
    const auto toByte = [](float channel) {
        // Clamping first keeps the conversion in range; adding 0.5 rounds, so 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    std::uint8_t* out = bytes.data();
    for (const Rgb& p : pixels_) {
        out[0] = toByte(p.r);
        out[1] = toByte(p.g);
        out[2] = toByte(p.b);
        out[3] = 255;
        out += 4;
    }
    return Image(width_, height_, std::move(bytes));
}

}  // namespace tessaly::paint
