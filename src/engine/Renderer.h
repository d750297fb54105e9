#pragma once
// Drawing for the whole engine, over one SDL renderer (a window's or a headless
// one). Everything is in output pixels, origin top-left, y down; everything
// alpha-blends (what is fully opaque is simply copied); angles are degrees clockwise on screen.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Pixels.h"
#include "engine/SpriteCopyCache.h"
#include "engine/Texture.h"

namespace engine {
class DecodedFiles;
}

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_FRect;

namespace engine {

class Log;

// The engine's drawing calls: fills, sprites (plain, 9-sliced, partly filled),
// clipping, texture loading and reading the frame back.
//
// Calls draw at once, except between BeginFrame and EndFrame: there they are
// recorded, and EndFrame draws only the pixels that differ from the frame
// before, each once where an opaque fill covers what lies below it.
class Renderer {
public:
    // Draws through `renderer` without owning it; destroy this Renderer first.
    // `target` is the picture a software renderer draws into, where the caller
    // owns it (translucent fills are then blended straight into its pixels).
    // `windowKeepsFrames`: the window's own picture keeps its pixels from one
    // frame to the next (a page's canvas asked to), so frames are drawn
    // straight into it rather than into a kept canvas copied over each time.
    explicit Renderer(SDL_Renderer* renderer, Log& log, SDL_Surface* target = nullptr, bool windowKeepsFrames = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vector2 OutputSize() const;

    // Starts recording a frame.
    void BeginFrame();
    // Draws the recorded frame where it differs from the last one, or all of
    // it when `everything` (or when the target does not keep its pixels between
    // frames). Returns whether any pixel may have changed.
    bool EndFrame(bool everything);
    // How many output pixels the drawing calls of the last EndFrame were clipped
    // to; 0 when nothing changed.
    long long LastRedrawnPixels() const { return lastRedrawn_; }
    // How many recorded frames have ended, whether or not they changed anything.
    long long FramesEnded() const { return framesEnded_; }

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
    // A `scale` below 1 keeps it that much smaller (smoothly shrunk; see Texture::PixelScale),
    // for pictures drawn smaller than they were made.
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& png, float scale = 1.0f);
    // The surface's pixels as a texture; the caller keeps and frees the surface.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface, Vector2 pixelScale = {1.0f, 1.0f});
    // A texture of pixels made in memory (a player's photo); null (logged) when it cannot be made.
    std::shared_ptr<Texture> CreateTexture(const Pixels& pixels);

    // The frame drawn so far (call before presenting) as an RGBA32 surface that
    // the caller frees with SDL_FreeSurface, scaled smoothly to width x height
    // (0 or less keeps the output size). nullptr, logged, on failure.
    SDL_Surface* ReadPixels(int width = 0, int height = 0);
    // Saves ReadPixels(width, height) as a PNG, making the folder if needed.
    bool SavePng(const std::filesystem::path& file, int width = 0, int height = 0);

    SDL_Renderer* Handle() const { return renderer_; }

    // Whether pictures are drawn from kept copies where drawing is done in
    // software: flattened where they lie on one opaque colour, stretched where
    // they are drawn at another size (the same pixels, sooner; on by default).
    void FlattenPictures(bool on) { flattens_ = on; }
    // How many pixels the flattened copies kept take.
    long long FlattenedPixels() const { return flatSprites_.KeptPixels(); }
    // How many pixels the stretched copies kept take.
    long long StretchedPixels() const { return stretchedSprites_.KeptPixels(); }

    // Hands the finished frame to the window's back buffer, just before it is
    // shown (frames are drawn into a kept canvas where the back buffer forgets).
    void PrepareToPresent();

    // Pictures decoded ahead of use are taken from here before the disk is read.
    void UsePreloaded(DecodedFiles* preloaded) { preloaded_ = preloaded; }

private:
    // Records the call, or draws it at once outside a frame.
    void Submit(DrawCommand command, const std::shared_ptr<Texture>& texture);
    void AddSprite(const Sprite& sprite, const PixelBox& source, const Rect& dst, ColorBytes tint, float angle);
    // Draws one call, clipped to `area` (and its own clip); `covered` are boxes
    // that later opaque fills paint over, which a translucent fill may skip.
    // `texture` owns a picture call's texture in a recorded frame; outside one
    // (null) pictures are drawn plainly.
    void Execute(const DrawCommand& command, const PixelBox& area, const std::vector<PixelBox>& covered,
                 const std::shared_ptr<const Texture>& texture);
    // The boxes that opaque fills drawn after fill call `index` paint over (a
    // shadow's tile, a popup's card over the board): the fill need not draw there.
    std::vector<PixelBox> PaintedOverLater(std::size_t index, const std::vector<DrawList::Painted>& hiding) const;
    // Draws a picture call into `target`, tinted, blended unless it covers what lies below.
    void CopySprite(const DrawCommand& command, const SDL_FRect& target);
    // Draws picture call `index` of this frame from a flattened copy where it lies
    // on one opaque colour (software only); false when it must be drawn plainly.
    bool DrawFlattened(std::size_t index, const PixelBox& redrawn, std::size_t first);
    // The picture call over `under` as an opaque texture of the pixel box it may touch.
    std::shared_ptr<Texture> Flatten(const DrawCommand& command, ColorBytes under, const PixelBox& box);
    // Draws a picture call drawn at another size than its picture from a copy
    // stretched to that size (software only), where the call lies wholly inside
    // `clip`; false when it must be drawn plainly.
    bool DrawStretched(const DrawCommand& command, const std::shared_ptr<const Texture>& texture, const PixelBox& clip);
    // The picture call's part of its texture stretched to width x height, as SDL
    // stretches it before tinting and blending it.
    std::shared_ptr<Texture> Stretch(const DrawCommand& command, int width, int height);
    // Fills whole-pixel spans in `color` (also the draw colour set), blended or
    // copied as the blend mode set says.
    void FillSpans(const std::vector<SDL_FRect>& spans, bool blended, ColorBytes color);
    // The picture in memory that drawing lands in now, where translucent fills
    // may be blended into it directly; null where SDL must draw them.
    SDL_Surface* DirectTarget() const;
    void SetClip(const PixelBox& clip);
    PixelBox OutputBox() const;
    // Points drawing at the kept canvas (made or resized as needed), where there is one.
    void UseCanvas();

    SDL_Renderer* renderer_;
    Log& log_;
    SDL_Surface* target_;
    std::vector<Rect> clips_;
    // SDL's software renderer, drawing into a picture in memory.
    bool software_ = false;
    bool flattens_ = true;
    // The target keeps its pixels from one frame to the next (software drawing
    // into a picture, or a window that keeps them), so a frame may redraw only what changed.
    bool keepsFrame_ = false;
    // Otherwise frames go to this texture of the output's size, kept between frames.
    SDL_Texture* canvas_ = nullptr;
    PixelBox canvasBox_;
    bool recording_ = false;
    DrawList frame_;
    DrawList lastFrame_;
    PixelBox lastOutput_;
    PixelBox activeClip_{-1, -1, -1, -1};
    long long lastRedrawn_ = 0;
    long long framesEnded_ = 0;
    // Textures watch this to know whether SDL has already freed them with the renderer.
    std::shared_ptr<const void> alive_;
    SpriteCopyCache flatSprites_;
    SpriteCopyCache stretchedSprites_;
    DecodedFiles* preloaded_ = nullptr;
};

}  // namespace engine
