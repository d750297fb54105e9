// A photo from outside, as the game reads a dropped or chosen file: the header
// reader and the decoder must answer every input without reading past it, and
// what they accept must be a whole, sane picture the rest of the game can cut
// and keep.

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "engine/PictureHeader.h"
#include "engine/PictureImport.h"
#include "levels/MyPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const engine::PictureHeader header = engine::ReadPictureHeader(bytes);
    FUZZ_CHECK(header.orientation >= 1 && header.orientation <= 8, "the orientation is one of the eight");
    FUZZ_CHECK(header.width >= 0 && header.height >= 0, "sizes are never negative");

    const engine::ImportedPicture imported = engine::ImportPicture(bytes);
    FUZZ_CHECK(imported.Ok() != !imported.refusal.empty(), "a picture, or the reason there is none");
    if (!imported.Ok()) return 0;
    const engine::Pixels& pixels = *imported.pixels;
    FUZZ_CHECK(header.format != engine::PictureFormat::Unknown && header.complete, "only whole PNGs and JPEGs");
    FUZZ_CHECK(pixels.width > 0 && pixels.height > 0, "an accepted picture has pixels");
    FUZZ_CHECK(static_cast<std::int64_t>(pixels.width) * pixels.height <= engine::kMostPicturePixels, "within 40 MP");
    FUZZ_CHECK(pixels.data.size() == static_cast<std::size_t>(pixels.width) * pixels.height, "every pixel is there");
    const bool turned = header.orientation >= 5;
    FUZZ_CHECK(pixels.width == (turned ? header.height : header.width), "turned as the header says");
    for (std::uint32_t pixel : pixels.data) FUZZ_CHECK(engine::Rgba::Of(pixel).a == 255, "laid over white");

    // Cut and encoded as a kept picture is.
    const auto [width, height] = tessaly::MyPictures::KeptSize(pixels.width, pixels.height, 64);
    const engine::Pixels kept = engine::CropScaled(pixels, {0, 0, pixels.width, pixels.height}, width, height);
    FUZZ_CHECK(kept.width == width && kept.height == height, "the cut has the size asked for");
    FUZZ_CHECK(engine::EncodePng(kept).has_value(), "a cut picture can be encoded");
    return 0;
}
