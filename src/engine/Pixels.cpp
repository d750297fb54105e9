/*
 * Works on pictures held as packed 32-bit pixels: splits and joins channels, undoes a camera's
 * orientation, resamples a rectangle and writes PNG. Turning and scaling both walk the output and
 * look back into the source, so each output pixel is written exactly once. The results are new
 * pictures, and the input is left as it was.
 */
#include "engine/Pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/StringSink.h"

namespace engine {

Rgba Rgba::Of(std::uint32_t pixel) {
    // Copying bytes instead of shifting keeps red first in memory whatever the machine's
    // endianness.
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof bytes);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::uint32_t Rgba::Packed() const {
    const std::uint8_t bytes[4] = {r, g, b, a};
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, sizeof bytes);
    return pixel;
}

Pixels Upright(const Pixels& stored, int orientation) {
    // Orientation 1 and values out of range give a plain copy.
    if (orientation < 2 || orientation > 8) return stored;
    const int w = stored.width;
    const int h = stored.height;
    const bool turned = orientation >= 5;
    Pixels upright(turned ? h : w, turned ? w : h);
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            // Where the pixel seen at (x, y) is kept in the file.
            int sx = x;
            int sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;                  // mirrored left to right
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;  // half a turn
                case 4: sy = h - 1 - y; break;                  // mirrored top to bottom
                case 5: sx = y, sy = x; break;                  // mirrored along the main diagonal
                case 6: sx = y, sy = h - 1 - x; break;          // a quarter turn clockwise to see it
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;  // mirrored along the other diagonal
                case 8: sx = w - 1 - y, sy = x; break;          // a quarter turn anticlockwise to see it
                default: break;
            }
            // For orientation 6 and a stored 4 x 3 picture, the result is 3 x 4: its (0, 0) comes
            // from stored (0, 2), and stored (0, 0) lands at (2, 0), the top right.
            upright.At(x, y) = stored.At(sx, sy);
        }
    }
    return upright;
}

namespace {

// The source span [first, last) that output position `index` of `count` covers.
std::pair<int, int> SpanOf(int index, int count, int start, int length) {
    // Needs a positive count and length, which CropScaled checks first. Shrinking 10 pixels to 4
    // has step 2.5 and spans 0-2, 2-5, 5-7 and 7-10, each end excluded, so no pixel is skipped or
    // counted twice.
    const double step = static_cast<double>(length) / count;
    const int first = start + static_cast<int>(index * step);
    // When enlarging, a step below 1 could give an empty span; at least one pixel is taken, so
    // source pixels repeat.
    const int last = std::max(first + 1, start + static_cast<int>((index + 1) * step));
    return {first, std::min(last, start + length)};
}

}  // namespace

Pixels CropScaled(const Pixels& picture, PixelRect source, int width, int height) {
    const int left = std::clamp(source.x, 0, picture.width);
    const int top = std::clamp(source.y, 0, picture.height);
    // Measured from the clamped corner: x 90 and width 30 in a picture 100 wide leave 10 columns,
    // which are still stretched over the full output width.
    const int spanX = std::clamp(source.width, 0, picture.width - left);
    const int spanY = std::clamp(source.height, 0, picture.height - top);
    // An empty result also keeps SpanOf from dividing by zero, and EncodePng answers it with
    // nullopt.
    if (spanX == 0 || spanY == 0 || width <= 0 || height <= 0) return {};
    Pixels out(width, height);
    for (int y = 0; y < height; ++y) {
        const auto [y0, y1] = SpanOf(y, height, top, spanY);
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = SpanOf(x, width, left, spanX);
            // 64 bits, since one output pixel may cover a whole photo: 40,000,000 pixels at 255
            // add up to 10.2 billion.
            std::uint64_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba pixel = Rgba::Of(picture.At(sx, sy));
                    sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b, sum[3] += pixel.a;
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
            // Half of n is added to round to nearest: a total of 7 over 4 pixels gives 9 / 4 = 2.
            auto mean = [n](std::uint64_t total) { return static_cast<std::uint8_t>((total + n / 2) / n); };
            out.At(x, y) = Rgba{mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])}.Packed();
        }
    }
    return out;
}

std::optional<std::string> EncodePng(const Pixels& picture) {
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.data.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return std::nullopt;
    std::string png;
    const bool encoded = IMG_SavePNG_RW(surface, StringSink(png), 1) == 0;
    // Frees only the surface; the pixels still belong to the picture, which must stay alive until
    // the saving above is done.
    SDL_FreeSurface(surface);
    if (!encoded) return std::nullopt;
    return png;
}

}  // namespace engine
