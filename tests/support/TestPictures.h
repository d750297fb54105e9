#pragma once
// Photos made by the tests themselves: PNG and JPEG files of a drawn pattern,
// a JPEG optionally carrying an Exif orientation as a camera writes it.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test_support {

// The colour of each pixel, as red, green and blue bytes.
struct PhotoColor {
    std::uint8_t r = 0, g = 0, b = 0;
};
using PhotoPattern = std::function<PhotoColor(int x, int y)>;

namespace detail {

inline std::string SavedBy(int width, int height, const PhotoPattern& pattern,
                           const std::function<int(SDL_Surface*, const char*)>& save) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error("cannot make a surface");
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const PhotoColor color = pattern(x, y);
            row[4 * x] = color.r, row[4 * x + 1] = color.g, row[4 * x + 2] = color.b, row[4 * x + 3] = 255;
        }
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tessaly-photo-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(surface)));
    const int failed = save(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (failed != 0) throw std::runtime_error(std::string("cannot save a test photo: ") + IMG_GetError());
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

inline void PutU16(std::string& out, unsigned value, bool bigEndian) {
    const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

inline void PutU32(std::string& out, std::uint32_t value, bool bigEndian) {
    PutU16(out, bigEndian ? value >> 16 : value & 0xFFFF, bigEndian);
    PutU16(out, bigEndian ? value & 0xFFFF : value >> 16, bigEndian);
}

}  // namespace detail

inline std::string PngPhoto(int width, int height, const PhotoPattern& pattern) {
    return detail::SavedBy(width, height, pattern, [](SDL_Surface* s, const char* f) { return IMG_SavePNG(s, f); });
}

inline std::string JpegPhoto(int width, int height, const PhotoPattern& pattern, int quality = 95) {
    return detail::SavedBy(width, height, pattern,
                           [quality](SDL_Surface* s, const char* f) { return IMG_SaveJPG(s, f, quality); });
}

// The Exif segment a camera writes: APP1 with "Exif", a TIFF header and IFD0
// holding a second tag (the picture's width) before the orientation, in either byte order.
inline std::string ExifSegment(int orientation, bool bigEndian) {
    std::string tiff = bigEndian ? "MM" : "II";
    detail::PutU16(tiff, 42, bigEndian);
    detail::PutU32(tiff, 8, bigEndian);  // IFD0 right after the header
    detail::PutU16(tiff, 2, bigEndian);  // two entries
    detail::PutU16(tiff, 0x0100, bigEndian), detail::PutU16(tiff, 3, bigEndian), detail::PutU32(tiff, 1, bigEndian);
    detail::PutU16(tiff, 64, bigEndian), detail::PutU16(tiff, 0, bigEndian);
    detail::PutU16(tiff, 0x0112, bigEndian), detail::PutU16(tiff, 3, bigEndian), detail::PutU32(tiff, 1, bigEndian);
    detail::PutU16(tiff, static_cast<unsigned>(orientation), bigEndian), detail::PutU16(tiff, 0, bigEndian);
    detail::PutU32(tiff, 0, bigEndian);  // no next directory
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    detail::PutU16(segment, static_cast<unsigned>(payload.size() + 2), true);
    return segment + payload;
}

// A JPEG with an Exif orientation spliced in after its start-of-image marker.
inline std::string WithOrientation(const std::string& jpeg, int orientation, bool bigEndian = true) {
    return jpeg.substr(0, 2) + ExifSegment(orientation, bigEndian) + jpeg.substr(2);
}

inline std::filesystem::path WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

}  // namespace test_support
