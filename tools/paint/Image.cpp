/*
 * Keeps pixels in one flat byte array and shrinks pictures by averaging areas. Both constructors
 * size the array to width and height, which the row copies and scaling loops rely on when they
 * index it. For scaling, footprints() works out for one axis which source pixels each target pixel
 * covers and with what weight; scaledDown() then applies those weights across and afterwards down.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tessaly::paint {

namespace {

// How much of each source pixel falls under one target pixel along one axis.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

// Cuts the source axis into equal spans, one per target pixel, and weights each source pixel by
// the share of the span it fills, so a span's weights add up to 1. Shrinking 5 pixels to 2 gives
// spans of 2.5: the first takes pixels 0 to 2 at 0.4, 0.4, 0.2, the second pixels 2 to 4 at 0.2,
// 0.4, 0.4.
std::vector<Footprint> footprints(int sourceSize, int targetSize) {
    const double scale = static_cast<double>(sourceSize) / targetSize;
    std::vector<Footprint> result(static_cast<std::size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Footprint& footprint = result[static_cast<std::size_t>(i)];
        footprint.first = static_cast<int>(std::floor(start));
        // A span ending exactly on a pixel border leaves out the next pixel; the minimum stops a
        // rounded-up `end` from reaching past the source.
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = footprint.first; s <= last; ++s) {
            const double overlap = std::min<double>(end, s + 1) - std::max<double>(start, s);
            footprint.weights.push_back(static_cast<float>(overlap / scale));
        }
    }
    return result;
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width * height * 4), 0) {}

Image::Image(int width, int height, std::vector<std::uint8_t> bytes)
    : width_(width), height_(height), bytes_(std::move(bytes)) {
    // Pads a short buffer with zeros and cuts a long one, so offset() fits the array.
    bytes_.resize(static_cast<std::size_t>(width * height * 4), 0);
}

void Image::paste(const Image& source, int x, int y) {
    for (int row = 0; row < source.height_; ++row)
        std::memcpy(&bytes_[offset(x, y + row)], &source.bytes_[source.offset(0, row)],
                    static_cast<std::size_t>(source.width_ * 4));
}

Image Image::scaledDown(int width, int height) const {
    const std::vector<Footprint> columns = footprints(width_, width);
    const std::vector<Footprint> rows = footprints(height_, height);

    // First narrow every row, then shorten every column; both passes average by area.
    std::vector<float> narrowed(static_cast<std::size_t>(width * height_ * 4), 0.0f);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* sourceRow = &bytes_[offset(0, y)];
        float* out = &narrowed[static_cast<std::size_t>(y * width * 4)];
        for (const Footprint& footprint : columns) {
            const std::uint8_t* in = sourceRow + footprint.first * 4;
            for (const float weight : footprint.weights) {
                for (int c = 0; c < 4; ++c) out[c] += weight * static_cast<float>(in[c]);
                in += 4;
            }
            out += 4;
        }
    }
    std::vector<std::uint8_t> shrunk(static_cast<std::size_t>(width * height * 4));
    std::vector<float> sum(static_cast<std::size_t>(width * 4));
    for (int y = 0; y < height; ++y) {
        const Footprint& footprint = rows[static_cast<std::size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t k = 0; k < footprint.weights.size(); ++k) {
            const float* in = &narrowed[static_cast<std::size_t>((footprint.first + static_cast<int>(k)) * width * 4)];
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += footprint.weights[k] * in[i];
        }
        std::uint8_t* out = &shrunk[static_cast<std::size_t>(y * width * 4)];
        // Rounding waits until both passes are done, so the error of the first is not carried into
        // the second.
        for (std::size_t i = 0; i < sum.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
    }
    return Image(width, height, std::move(shrunk));
}

}  // namespace tessaly::paint
