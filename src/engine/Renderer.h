#pragma once
// Drawing for the whole engine, over one SDL renderer (a window's or a headless
// one). Everything is in output pixels, origin top-left, y down; everything
// alpha-blends; angles are degrees clockwise on screen.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class DecodedFiles;
}

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Log;

// The engine's drawing calls: fills, sprites (plain, 9-sliced, partly filled),
// clipping, texture loading and reading the frame back.
class Renderer {
public:
    // Draws through `renderer` without owning it; destroy this Renderer first.
    explicit Renderer(SDL_Renderer* renderer, Log& log);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vector2 OutputSize() const;

    // Fills the whole output, whatever the clip.
    void Clear(Color color);
    void FillRect(const Rect& dst, Color color);
    // The radius is cut down to half the shorter side.
    void FillRoundedRect(const Rect& dst, float radius, Color color);
    // A rectangle of `size` turned about its centre (confetti pieces).
    void FillQuad(Vector2 center, Vector2 size, float angleDegrees, Color color);

    // The tint multiplies the sprite's colour and alpha; rotation is about dst's centre.
    void DrawSprite(const Sprite& sprite, const Rect& dst, Color tint, float angleDegrees = 0);
    // 9-slice: corners keep their size (times borderScale), edges and centre
    // stretch. Borders too big for dst shrink to fit; no border draws plainly.
    void DrawSpriteSliced(const Sprite& sprite, const Rect& dst, Color tint, float borderScale = 1);
    // Horizontal fill from the left: only the left `fillAmount` (0..1) of the
    // sprite, into the same share of dst, so the picture is cut, not squeezed.
    void DrawSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, float fillAmount);

    // Nested clip rectangles: each new one is intersected with the current one.
    void PushClip(const Rect& clip);
    void PopClip();

    // A PNG (or any SDL_image format) as a texture; nullptr and a logged error on failure.
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& png);
    // The surface's pixels as a texture; the caller keeps and frees the surface.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);

    // The frame drawn so far (call before presenting) as an RGBA32 surface that
    // the caller frees with SDL_FreeSurface, scaled smoothly to width x height
    // (0 or less keeps the output size). nullptr, logged, on failure.
    SDL_Surface* ReadPixels(int width = 0, int height = 0);
    // Saves ReadPixels(width, height) as a PNG, making the folder if needed.
    bool SavePng(const std::filesystem::path& file, int width = 0, int height = 0);

    SDL_Renderer* Handle() const { return renderer_; }

    // Pictures decoded ahead of use are taken from here before the disk is read.
    void UsePreloaded(DecodedFiles* preloaded) { preloaded_ = preloaded; }

private:
    void SetDrawColor(Color color);
    // Prepares the sprite's texture for one draw with the tint; nullptr if it cannot be drawn.
    SDL_Texture* PrepareTexture(const Sprite& sprite, Color tint);
    void ApplyClip();

    SDL_Renderer* renderer_;
    Log& log_;
    std::vector<Rect> clips_;
    // Textures watch this to know whether SDL has already freed them with the renderer.
    std::shared_ptr<const void> alive_;
    DecodedFiles* preloaded_ = nullptr;
};

}  // namespace engine
