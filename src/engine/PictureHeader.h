#pragma once
// What a picture file says about itself before it is decoded: its format, its
// size in pixels, which way up the camera held it, and whether the file runs
// to its end marker. Read from untrusted bytes: every offset is checked, so
// a damaged or hostile file gives an answer, never a read past its end.

#include <cstdint>
#include <span>

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0;
    int height = 0;
    // The EXIF orientation, 1 to 8 (1: stored upright); 1 when the file says nothing usable.
    int orientation = 1;
    // The file reaches its end marker (a PNG's IEND chunk, a JPEG's end of image after its scan).
    bool complete = false;
};

// Reads the header of a PNG or JPEG file; format Unknown for anything else.
PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes);

// The orientation tag of IFD0 in the TIFF block of an Exif segment (the bytes
// after "Exif\0\0"); 1 when it has none or it is out of range.
int ExifOrientation(std::span<const std::uint8_t> tiff);

}  // namespace engine
