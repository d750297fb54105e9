#pragma once
// Pictures on the graphics card, and sprites: named rectangles cut from them,
// optionally with 9-slice borders so panels can stretch without warping corners.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct SDL_Texture;

namespace engine {

class Log;
class Renderer;

// Owns one SDL texture. Made by a Renderer; safe to outlive it (the handle
// then reads as null, because SDL frees a renderer's textures with it).
class Texture {
public:
    // Takes ownership of `handle`; `rendererAlive` expires when its renderer goes away.
    // `opaque`: every pixel is fully opaque, so drawing it at full alpha needs no blending.
    // `pixelScale`: its pixels per pixel of the picture it was made from (below 1 when kept smaller).
    Texture(SDL_Texture* handle, std::weak_ptr<const void> rendererAlive, bool opaque = false,
            Vector2 pixelScale = {1.0f, 1.0f});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The SDL texture, or nullptr once its renderer is gone.
    SDL_Texture* Handle() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool IsOpaque() const { return opaque_; }
    Vector2 PixelScale() const { return pixelScale_; }

private:
    SDL_Texture* handle_;
    std::weak_ptr<const void> rendererAlive_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    Vector2 pixelScale_{1.0f, 1.0f};
};

// 9-slice insets in texture pixels: how far each edge's fixed band reaches in.
struct SpriteBorder {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr bool IsEmpty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture to draw: a rectangle of a texture, with optional slicing borders.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect source;          // pixel rectangle in the texture, origin top-left
    SpriteBorder border;  // for sliced drawing; all 0 = not sliceable

    // A sprite showing the whole texture (text labels, level pictures).
    static Sprite Whole(std::shared_ptr<Texture> texture, std::string name = {});
};

// A set of sprites cut from one texture, described by a JSON file:
// {"texture": "previews.png", "sprites": [{"name": "1a", "x": 0, "y": 0, "w": 128, "h": 128,
//  "border": [left, right, top, bottom]}, ...]}; "border" is optional and the
// texture path is relative to the JSON file's folder.
class SpriteAtlas {
public:
    // The atlas, or nullopt (with a logged error) when the file or its texture
    // cannot be read. Broken sprite entries are logged and skipped. With a
    // `scale` below 1 the texture is kept that much smaller (see
    // Renderer::LoadTexture) and the sprites' rectangles and borders follow.
    static std::optional<SpriteAtlas> Load(Renderer& renderer, const std::filesystem::path& jsonFile, Log& log,
                                           float scale = 1.0f);

    // The sprite of that name, or nullptr when the atlas has none.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    // All sprite names, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
