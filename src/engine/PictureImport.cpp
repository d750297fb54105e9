/*
 * Turns the bytes of a picture file into upright, opaque pixels, or into a sentence telling the
 * player why not. Checks run from cheap to costly: byte count, format, sides, pixel count and end
 * marker are settled from the header before the decoder allocates anything. The decoded size must
 * then match the header's before the orientation is applied. The file entry point only loads the
 * bytes and hands them to the in-memory one, so both give the same verdicts.
 */
#include "engine/PictureImport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/PictureHeader.h"

namespace engine {

namespace {

ImportedPicture Refused(std::string why) { return {std::nullopt, std::move(why)}; }

std::string Megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

std::string Megapixels(std::int64_t pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f megapixels", static_cast<double>(pixels) / 1e6);
    return text;
}

std::string TooLargeFile(std::uintmax_t bytes) {
    return "This file is too large to use (" + Megabytes(bytes) + "; at most " + Megabytes(kLargestPictureFileBytes) +
           ").";
}

const char* kNotAPicture = "This file is not a picture the game can read: choose a PNG or JPEG photo.";
const char* kDamaged = "This picture is damaged or cut short and cannot be used.";

// Each pixel laid over white, so tiles never show what is behind them.
std::uint32_t OverWhite(std::uint32_t pixel) {
    const Rgba c = Rgba::Of(pixel);
    auto blend = [a = c.a](std::uint8_t channel) {
        // Adding 127 makes the division round to nearest. Black at alpha 128 gives (0 + 32385 +
        // 127) / 255 = 127; alpha 255 returns the channel unchanged and alpha 0 gives 255.
        return static_cast<std::uint8_t>((channel * a + 255 * (255 - a) + 127) / 255);
    };
    return Rgba{blend(c.r), blend(c.g), blend(c.b), 255}.Packed();
}

// SDL_image's decoder, into four bytes a pixel; nullopt when it cannot read the file.
std::optional<Pixels> Decode(std::span<const std::uint8_t> bytes) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The stream borrows the bytes, and the cast to int fits because the caller has already capped
    // the size at 50,000,000.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (decoded == nullptr) return std::nullopt;
    // RGBA32 means red, green, blue, alpha in memory order on either endianness, which is what
    // Rgba::Of expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return std::nullopt;
    Pixels pixels(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad each row beyond width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                                 static_cast<std::size_t>(y) * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) pixels.At(x, y) = OverWhite(row[x]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

ImportedPicture ImportPicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kLargestPictureFileBytes) return Refused(TooLargeFile(bytes.size()));
    const PictureHeader header = ReadPictureHeader(bytes);
    if (header.format == PictureFormat::Unknown) return Refused(kNotAPicture);
    if (header.width == 0 || header.height == 0) {
        return Refused("This picture is empty (" + std::to_string(header.width) + " x " +
                       std::to_string(header.height) + " pixels).");
    }
    // Widened before multiplying: 65,535 x 65,535 is already 4,294,836,225, too much for a 32-bit
    // int.
    const std::int64_t pixelCount = static_cast<std::int64_t>(header.width) * header.height;
    if (pixelCount > kMostPicturePixels) {
        return Refused("This picture is too large to use (" + Megapixels(pixelCount) + "; at most " +
                       Megapixels(kMostPicturePixels) + ").");
    }
    // Checked here because a JPEG decoder may fill in the lost part of a cut file and still report
    // success.
    if (!header.complete) return Refused(kDamaged);
    std::optional<Pixels> decoded = Decode(bytes);
    // A decoder that disagrees with the header about the size has not read this file as it is.
    if (!decoded || decoded->width != header.width || decoded->height != header.height) return Refused(kDamaged);
    return {Upright(*decoded, header.orientation), {}};
}

ImportedPicture ImportPictureFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return Refused("The file " + file.filename().string() + " cannot be read.");
    if (size > kLargestPictureFileBytes) return Refused(TooLargeFile(size));
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the fail state too, so this covers both a file that would not open and one
    // that shrank after it was measured.
    if (!stream) return Refused("The file " + file.filename().string() + " cannot be read.");
    return ImportPicture(bytes);
}

}  // namespace engine
