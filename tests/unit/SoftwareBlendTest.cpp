// The direct blend must give exactly SDL's bytes, so that a frame drawn with it
// looks the same as one SDL drew, and must stay inside the box it is given.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/SoftwareBlend.h"

namespace engine {
namespace {

constexpr int kSide = 256;

// A picture whose pixels take every byte value in every channel.
SDL_Surface* EveryByteSurface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels[y * surface->pitch / 4 + x] =
                static_cast<std::uint32_t>(((x + 7 * y) & 0xFF) << 24 | x << 16 | y << 8 | ((x * y) & 0xFF));
        }
    }
    return surface;
}

std::vector<std::uint32_t> PixelsOf(const SDL_Surface* surface) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    std::memcpy(pixels.data(), surface->pixels, pixels.size() * sizeof(std::uint32_t));
    return pixels;
}

// The same box blended by SDL's software renderer.
std::vector<std::uint32_t> BlendedBySdl(const PixelBox& box, ColorBytes color) {
    SDL_Surface* surface = EveryByteSurface();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> pixels = PixelsOf(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

std::vector<std::uint32_t> BlendedDirectly(const PixelBox& box, ColorBytes color) {
    SDL_Surface* surface = EveryByteSurface();
    BlendFill(surface, box, color);
    std::vector<std::uint32_t> pixels = PixelsOf(surface);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(SoftwareBlendTest, GivesSdlsBytesForEveryChannelValueAndAlpha) {
    // Rows of odd widths leave pixels over after the groups of four.
    const PixelBox boxes[] = {{0, 0, kSide, kSide}, {3, 5, 250, 201}, {10, 10, 11, 12}};
    const ColorBytes colors[] = {{0, 0, 0, 204},    {17, 34, 51, 20},    {255, 255, 255, 89},
                                 {200, 100, 50, 1}, {10, 250, 128, 254}, {30, 40, 50, 128}};
    for (const PixelBox& box : boxes) {
        for (const ColorBytes& color : colors) {
            const auto bySdl = BlendedBySdl(box, color);
            const auto direct = BlendedDirectly(box, color);
            int differences = 0;
            for (std::size_t i = 0; i < bySdl.size(); ++i) differences += bySdl[i] != direct[i];
            EXPECT_EQ(differences, 0) << "alpha " << int{color.a} << " in box " << box.x0 << "," << box.y0;
        }
    }
}

TEST(SoftwareBlendTest, ABoxPartlyOffThePictureBlendsOnlyItsPartOnIt) {
    const ColorBytes red{255, 0, 0, 128};
    const auto direct = BlendedDirectly({-20, 200, 40, 400}, red);
    EXPECT_EQ(direct, BlendedBySdl({0, 200, 40, kSide}, red));
    SDL_Surface* untouched = EveryByteSurface();
    EXPECT_EQ(BlendedDirectly({kSide, 0, kSide + 10, 10}, red), PixelsOf(untouched));
    SDL_FreeSurface(untouched);
    EXPECT_FALSE(CanBlendFillInto(nullptr));
}

}  // namespace
}  // namespace engine
