#pragma once
// A picture file from outside the game (a dropped file, a phone's photo, a
// stored picture read back), checked before and after decoding: anything
// that is not a whole PNG or JPEG of a sane size is refused with a message a
// player can read, and nothing is decoded that could fill the memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/Pixels.h"

namespace engine {

// The largest file and the most pixels a picture may have.
inline constexpr std::uintmax_t kLargestPictureFileBytes = 50'000'000;
inline constexpr std::int64_t kMostPicturePixels = 40'000'000;

// The decoded picture, upright and opaque, or why it was refused.
struct ImportedPicture {
    std::optional<Pixels> pixels;
    std::string refusal;

    bool Ok() const { return pixels.has_value(); }
};

// Decodes a PNG or JPEG file's bytes, turned upright by its EXIF orientation,
// any transparency laid over white.
ImportedPicture ImportPicture(std::span<const std::uint8_t> bytes);
// The same for a file; a file over the size limit is refused without being read.
ImportedPicture ImportPictureFile(const std::filesystem::path& file);

}  // namespace engine
