#include "engine/SoftwareBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Sixteen channels (four pixels) as bytes, and widened to do the arithmetic in.
using ChannelBytes = std::uint8_t __attribute__((vector_size(16)));
using WideChannels = std::uint16_t __attribute__((vector_size(32)));

// A channel blended the plain way: what SDL computes for one.
std::uint32_t BlendChannel(std::uint32_t below, std::uint32_t keep, std::uint32_t added) {
    return keep * below / 255 + added;
}

void BlendRow(std::uint32_t* row, int count, const WideChannels& keep, const WideChannels& added,
              const ColorBytes& premultiplied, std::uint32_t inverse) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        ChannelBytes bytes;
        std::memcpy(&bytes, row + x, sizeof bytes);
        const WideChannels scaled = __builtin_convertvector(bytes, WideChannels) * keep;
        // scaled / 255 exactly, for every product of two bytes.
        const WideChannels blended = ((scaled + (scaled >> 8) + 1) >> 8) + added;
        bytes = __builtin_convertvector(blended, ChannelBytes);
        std::memcpy(row + x, &bytes, sizeof bytes);
    }
    for (; x < count; ++x) {
        const std::uint32_t below = row[x];
        row[x] = BlendChannel(below >> 24, inverse, premultiplied.a) << 24 |
                 BlendChannel((below >> 16) & 0xFF, inverse, premultiplied.r) << 16 |
                 BlendChannel((below >> 8) & 0xFF, inverse, premultiplied.g) << 8 |
                 BlendChannel(below & 0xFF, inverse, premultiplied.b);
    }
}

}  // namespace

bool CanBlendFillInto(const SDL_Surface* surface) {
    return surface != nullptr && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           SDL_BYTEORDER == SDL_LIL_ENDIAN;
}

void BlendFill(SDL_Surface* surface, const PixelBox& box, ColorBytes color) {
    const PixelBox cut = box.Intersect({0, 0, surface->w, surface->h});
    if (cut.IsEmpty() || !CanBlendFillInto(surface)) return;
    const std::uint32_t alpha = color.a;
    const std::uint32_t inverse = 255 - alpha;
    // The colour is weighted by its alpha once; alpha itself is added whole.
    const ColorBytes premultiplied{static_cast<std::uint8_t>(color.r * alpha / 255),
                                   static_cast<std::uint8_t>(color.g * alpha / 255),
                                   static_cast<std::uint8_t>(color.b * alpha / 255), color.a};
    // ARGB8888 in memory, lowest byte first: blue, green, red, alpha.
    WideChannels keep{};
    WideChannels added{};
    for (int channel = 0; channel < 16; channel += 4) {
        added[channel] = premultiplied.b;
        added[channel + 1] = premultiplied.g;
        added[channel + 2] = premultiplied.r;
        added[channel + 3] = premultiplied.a;
    }
    keep += static_cast<std::uint16_t>(inverse);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = cut.y0; y < cut.y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + cut.x0;
        BlendRow(row, cut.x1 - cut.x0, keep, added, premultiplied, inverse);
    }
}

}  // namespace engine
