#pragma once

#include <cstdint>
#include <vector>

namespace tessaly::paint {

// An 8-bit RGBA picture, rows from the top, ready to save or to scale down.
class Image {
public:
    // A transparent black picture.
    Image(int width, int height);
    // A picture made of `bytes`: four per pixel (red, green, blue, alpha), row after row.
    Image(int width, int height, std::vector<std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    // Copies `source` with its top-left corner at (x, y); it must fit inside.
    void paste(const Image& source, int x, int y);
    const std::uint8_t* bytes() const { return bytes_.data(); }
    std::uint8_t* bytes() { return bytes_.data(); }

    // A smaller copy in which each pixel is the area-weighted average of the source pixels
    // it covers, so fine detail blends instead of flickering.
    Image scaledDown(int width, int height) const;

private:
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>((y * width_ + x) * 4); }

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tessaly::paint
