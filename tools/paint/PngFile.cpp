/*
 * Wraps an image's pixels in a temporary SDL surface, which SDL_image encodes to a PNG on disk.
 */
#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tessaly::paint {

// Rows must be tightly packed, four bytes per pixel in R, G, B, A order, so a 10-pixel-wide image
// has a 40-byte pitch.
void savePng(const Image& image, const std::filesystem::path& file) {
    // The surface only borrows the image's bytes; SDL does not write through it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes()), image.width(), image.height(), 32,
                                           image.width() * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error("cannot wrap picture for " + file.string() + ": " + SDL_GetError());
    // Throwing here still frees the surface, but never the borrowed pixels.
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace tessaly::paint
