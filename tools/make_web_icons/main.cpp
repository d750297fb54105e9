// Makes the web page's home-screen icons (icon-192.png, icon-512.png) from the
// picture-and-numbers mode art of the UI sprite sheet, centred on the page's
// dark background with room for the rounding a phone applies.
// Usage: tessaly_make_web_icons UI_FOLDER OUTDIR

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kSprite = "mode_picture_numbers";
constexpr Uint32 kBackground = 0xFF0D1521;  // ARGB: the page's background
constexpr float kArtShare = 0.78f;          // of the icon's side; the rest is margin
constexpr int kSizes[] = {192, 512};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Returns a 32-bit ARGB surface that frees itself, and never a null one, so callers can use the
// result unchecked.
Surface MakeSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    return surface;
}

// Takes the first sprite with the wanted name. A file that can't be opened or parsed, or an entry
// lacking a key, ends in an exception from the JSON library, which main() reports.
SDL_Rect SpriteRect(const std::filesystem::path& index) {
    std::ifstream in(index);
    const nlohmann::json sheet = nlohmann::json::parse(in);
    for (const auto& sprite : sheet.at("sprites")) {
        if (sprite.at("name") == kSprite) {
            return {sprite.at("x").get<int>(), sprite.at("y").get<int>(), sprite.at("w").get<int>(),
                    sprite.at("h").get<int>()};
        }
    }
    throw std::runtime_error(std::string("the sprite sheet has no ") + kSprite);
}

void WriteIcon(SDL_Surface* sheet, const SDL_Rect& sprite, int size, const std::filesystem::path& file) {
    // The fraction is dropped: 192 gives a side of 149 with an offset of 21, and 512 gives 399
    // with an offset of 56.
    const int side = static_cast<int>(size * kArtShare);
    Surface art = MakeSurface(side, side);
    SDL_Rect from = sprite;
    // Copies colour and alpha without blending, and needs both surfaces in the same 32-bit format.
    // The sprite is stretched to a square whatever its own proportions.
    if (SDL_SoftStretchLinear(sheet, &from, art.get(), nullptr) != 0) throw std::runtime_error(SDL_GetError());
    Surface icon = MakeSurface(size, size);
    // The background must be down before the art is blended over it; its full alpha keeps the icon
    // opaque.
    SDL_FillRect(icon.get(), nullptr, kBackground);
    SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect to{(size - side) / 2, (size - side) / 2, side, side};
    SDL_BlitSurface(art.get(), nullptr, icon.get(), &to);
    if (IMG_SavePNG(icon.get(), file.string().c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessaly_make_web_icons UI_FOLDER OUTDIR\n";
        return 1;
    }
    try {
        const std::filesystem::path ui = argv[1];
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        Surface loaded(IMG_Load((ui / "ui.png").string().c_str()), SDL_FreeSurface);
        if (!loaded) throw std::runtime_error(std::string("cannot read ui.png: ") + IMG_GetError());
        // Converted to the format MakeSurface() uses, as the stretch in WriteIcon() requires.
        Surface sheet(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        if (!sheet) throw std::runtime_error(SDL_GetError());
        // The rectangle is in pixels of ui.png, so the index and the picture must come from the
        // same run of the sheet's tool.
        const SDL_Rect sprite = SpriteRect(ui / "ui.json");
        for (int size : kSizes) WriteIcon(sheet.get(), sprite, size, out / ("icon-" + std::to_string(size) + ".png"));
    } catch (const std::exception& error) {
        std::cerr << "tessaly_make_web_icons: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
