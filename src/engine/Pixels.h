#pragma once
// A picture as plain pixels in memory, and what the game does to a player's
// photo with it: turn it the right way up, cut and scale it, encode it as PNG.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Four bytes a pixel, red, green, blue and alpha in memory order, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    Pixels() = default;
    Pixels(int width, int height) : width(width), height(height), data(static_cast<std::size_t>(width) * height) {}
    std::uint32_t& At(int x, int y) { return data[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Pixels&) const = default;
};

// One pixel's four channels, and back.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    static Rgba Of(std::uint32_t pixel);
    std::uint32_t Packed() const;
    bool operator==(const Rgba&) const = default;
};

// A rectangle of whole pixels, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The picture as its EXIF orientation (1 to 8) says it should be seen:
// mirrored and turned by quarter turns; orientations 5 to 8 swap width and height.
Pixels Upright(const Pixels& stored, int orientation);

// The `source` rectangle of the picture (clipped to it) at width x height,
// each pixel the average of the pixels it covers, so a photo several times
// larger shrinks without the shimmer of sampling every few pixels.
Pixels CropScaled(const Pixels& picture, PixelRect source, int width, int height);

// The picture as a PNG file's bytes; nullopt when it cannot be encoded.
std::optional<std::string> EncodePng(const Pixels& picture);

}  // namespace engine
