#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string_view>
#include <system_error>

#include "engine/DecodedFiles.h"
#include "engine/Log.h"
#include "engine/SoftwareBlend.h"
#include "engine/StringSink.h"

namespace engine {

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Whole pixels covering the rectangle's edges, rounded to the nearest pixel.
SDL_Rect ToPixelRect(const Rect& rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.xMax()));
    const int bottom = static_cast<int>(std::lround(rect.yMax()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_FRect ToSdlRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.xMax(), b.xMax());
    const float bottom = std::min(a.yMax(), b.yMax());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Whether every pixel of the surface is fully opaque (no alpha channel counts as opaque).
bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (SDL_HasColorKey(surface)) return false;
    if (format->palette != nullptr) return false;
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

SDL_Surface* CreateRgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// The picture smoothly shrunk by `scale` (at least a pixel a side), or null when it
// cannot be (then the caller keeps the whole picture).
SDL_Surface* Shrunk(SDL_Surface* picture, float scale) {
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->w) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->h) * scale)));
    if (width >= picture->w && height >= picture->h) return nullptr;
    // Smooth shrinking wants 32-bit pixels of one layout; a decoded PNG mostly has them
    // already, and copying a whole picture just to shrink it would double what it costs.
    const bool usable = picture->format->BytesPerPixel == 4 && picture->format->palette == nullptr;
    SDL_Surface* source = usable ? picture : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* smaller =
        source ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format) : nullptr;
    if (smaller != nullptr && SDL_SoftStretchLinear(source, nullptr, smaller, nullptr) != 0) {
        SDL_FreeSurface(smaller);
        smaller = nullptr;
    }
    if (source != picture) SDL_FreeSurface(source);
    return smaller;
}

// Cuts the span [start, end] into [start, start + first], middle, [end - last, end],
// shrinking first and last together when they would overlap.
std::array<float, 4> SliceSpan(float start, float end, float first, float last) {
    const float length = end - start;
    if (first + last > length && first + last > 0) {
        const float shrink = length / (first + last);
        first *= shrink;
        last *= shrink;
    }
    return {start, start + first, end - last, end};
}

// An opaque, unturned picture drawn at full alpha covers what lies below:
// copying is enough. A turned one leaves see-through corners, so it still blends.
bool CopiesOver(const DrawCommand& command) {
    return command.texture->IsOpaque() && command.color.a == 255 && command.angle == 0;
}

// Tints a picture call's texture (or a copy of it) and blends it unless it covers what lies below.
void PrepareToCopy(SDL_Texture* texture, const DrawCommand& command) {
    const ColorBytes c = command.color;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, CopiesOver(command) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Stands for "the whole output" in boxes that are cut to the output later.
constexpr PixelBox kEverywhere{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

ColorBytes ToBytes(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

PixelBox ToPixelBox(const Rect& rect) {
    const SDL_Rect r = ToPixelRect(rect);
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Every pixel a rectangle could touch, with a pixel to spare for any renderer's rounding.
PixelBox OuterBox(const Rect& rect) {
    return {static_cast<int>(std::floor(rect.x)) - 1, static_cast<int>(std::floor(rect.y)) - 1,
            static_cast<int>(std::ceil(rect.xMax())) + 2, static_cast<int>(std::ceil(rect.yMax())) + 2};
}

// The box around a rectangle of `size` turned about `center`.
PixelBox TurnedBox(Vector2 center, Vector2 size, float angleDegrees) {
    const float angle = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float halfWidth = (std::abs(std::cos(angle)) * size.x + std::abs(std::sin(angle)) * size.y) / 2;
    const float halfHeight = (std::abs(std::sin(angle)) * size.x + std::abs(std::cos(angle)) * size.y) / 2;
    return OuterBox({center.x - halfWidth, center.y - halfHeight, 2 * halfWidth, 2 * halfHeight});
}

// The pixels a filled rectangle surely paints: those whose centres lie inside
// it, and that the software renderer (which truncates position and size) fills too.
PixelBox FilledBox(const Rect& rect) {
    const int left = static_cast<int>(rect.x);
    const int top = static_cast<int>(rect.y);
    const PixelBox truncated{left, top, left + std::max(static_cast<int>(rect.width), 1),
                             top + std::max(static_cast<int>(rect.height), 1)};
    const PixelBox inside{static_cast<int>(std::ceil(rect.x)), static_cast<int>(std::ceil(rect.y)),
                          static_cast<int>(std::floor(rect.xMax())), static_cast<int>(std::floor(rect.yMax()))};
    return truncated.Intersect(inside);
}

// A rounded rectangle of whole pixels as whole-pixel rectangles (the fast path
// of every renderer): the straight parts, then each corner row by row, so no
// pixel is drawn twice (translucent shapes stay even) and none is missed.
std::vector<SDL_FRect> RoundedSpans(const Rect& dst, float radius) {
    std::vector<SDL_FRect> spans;
    spans.reserve(3 + 4 * static_cast<std::size_t>(radius));
    // A pill or a circle has no straight part left between its ends: an empty span
    // must not be queued, as the software renderer widens it to a line of one pixel.
    if (dst.width > 2 * radius) spans.push_back({dst.x + radius, dst.y, dst.width - 2 * radius, dst.height});
    if (dst.height > 2 * radius) {
        spans.push_back({dst.x, dst.y + radius, radius, dst.height - 2 * radius});
        spans.push_back({dst.xMax() - radius, dst.y + radius, radius, dst.height - 2 * radius});
    }
    for (int row = 0; row < static_cast<int>(radius); ++row) {
        // Distance from the arc centre to this pixel row's middle.
        const float dy = radius - (static_cast<float>(row) + 0.5f);
        const float reach = std::round(std::sqrt(std::max(0.0f, radius * radius - dy * dy)));
        if (reach <= 0) continue;
        const float topRow = dst.y + static_cast<float>(row);
        const float bottomRow = dst.yMax() - 1.0f - static_cast<float>(row);
        spans.push_back({dst.x + radius - reach, topRow, reach, 1.0f});
        spans.push_back({dst.xMax() - radius, topRow, reach, 1.0f});
        spans.push_back({dst.x + radius - reach, bottomRow, reach, 1.0f});
        spans.push_back({dst.xMax() - radius, bottomRow, reach, 1.0f});
    }
    return spans;
}

// Adds the parts of `box` that `cover` leaves: up to four boxes (above, below,
// left and right of it) that share no pixel.
void AddUncovered(const PixelBox& box, const PixelBox& cover, std::vector<PixelBox>& parts) {
    if (!cover.Intersects(box)) {
        parts.push_back(box);
        return;
    }
    if (cover.y0 > box.y0) parts.push_back({box.x0, box.y0, box.x1, cover.y0});
    if (cover.y1 < box.y1) parts.push_back({box.x0, cover.y1, box.x1, box.y1});
    const int top = std::max(box.y0, cover.y0);
    const int bottom = std::min(box.y1, cover.y1);
    if (cover.x0 > box.x0) parts.push_back({box.x0, top, cover.x0, bottom});
    if (cover.x1 < box.x1) parts.push_back({cover.x1, top, box.x1, bottom});
}

// Cuts away from whole-pixel spans what the covering boxes paint over later
// (a tile's face over most of its shadow), so each pixel left is drawn once.
void TrimCovered(std::vector<SDL_FRect>& spans, const std::vector<PixelBox>& covered) {
    std::vector<PixelBox> parts;
    parts.reserve(spans.size());
    for (const SDL_FRect& span : spans) {
        parts.push_back({static_cast<int>(span.x), static_cast<int>(span.y), static_cast<int>(span.x + span.w),
                         static_cast<int>(span.y + span.h)});
    }
    std::vector<PixelBox> left;
    for (const PixelBox& cover : covered) {
        left.clear();
        for (const PixelBox& part : parts) AddUncovered(part, cover, left);
        std::swap(parts, left);
    }
    spans.clear();
    for (const PixelBox& part : parts) {
        spans.push_back({static_cast<float>(part.x0), static_cast<float>(part.y0),
                         static_cast<float>(part.x1 - part.x0), static_cast<float>(part.y1 - part.y0)});
    }
}

// SDL's software fill writes rows of 16 pixels or more with stores that pass
// the cache by; for short rows that costs several times what it saves, and the
// pixels blended over the fill straight after (a label on a tile) must come back
// from memory. Rows this much narrower than a screen are filled as columns narrow
// enough for SDL's plain stores (a fill is a fill: the same bytes either way).
constexpr int kNarrowestStreamedFill = 256;
constexpr int kWidestPlainFill = 15;

// Whole-pixel spans, the middling-wide ones cut into narrow columns.
std::vector<SDL_Rect> CutForPlainStores(const std::vector<SDL_FRect>& spans) {
    std::vector<SDL_Rect> columns;
    columns.reserve(spans.size());
    for (const SDL_FRect& span : spans) {
        const SDL_Rect whole{static_cast<int>(span.x), static_cast<int>(span.y), static_cast<int>(span.w),
                             static_cast<int>(span.h)};
        if (whole.w <= kWidestPlainFill || whole.w >= kNarrowestStreamedFill) {
            columns.push_back(whole);
            continue;
        }
        for (int x = whole.x; x < whole.x + whole.w; x += kWidestPlainFill) {
            columns.push_back({x, whole.y, std::min(kWidestPlainFill, whole.x + whole.w - x), whole.h});
        }
    }
    return columns;
}

bool IsWholePixels(const Rect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
           r.height == std::floor(r.height);
}

// Opaque fills at least this big are looked at for what they hide (a popup's
// card over the board); smaller ones hide too little to be worth the look.
constexpr long long kSmallestHidingFill = 256 * 256;

// Whether a later opaque fill paints over every pixel that command `index` may touch.
bool IsHidden(std::size_t index, const PixelBox& touched, const std::vector<DrawList::Painted>& hiding) {
    return std::any_of(hiding.begin(), hiding.end(), [&](const DrawList::Painted& painted) {
        return painted.index > index && painted.box.Contains(touched);
    });
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Log& log, SDL_Surface* target, bool windowKeepsFrames)
    : renderer_(renderer), log_(log), target_(target), alive_(std::make_shared<const int>(0)) {
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr && std::string_view(info.name) == "software";
    keepsFrame_ = software_ || windowKeepsFrames;
    if (!keepsFrame_ && SDL_RenderTargetSupported(renderer_)) UseCanvas();
}

Renderer::~Renderer() {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
}

void Renderer::UseCanvas() {
    if (keepsFrame_ || !SDL_RenderTargetSupported(renderer_)) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    const PixelBox output = OutputBox();
    if (canvas_ == nullptr || canvasBox_ != output) {
        if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
        canvas_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, output.x1, output.y1);
        canvasBox_ = output;
        lastOutput_ = {};
        if (canvas_ == nullptr) {
            log_.Warning(std::string("Renderer: no canvas to keep frames in (") + SDL_GetError() +
                         "); every changed frame is drawn whole");
            canvasBox_ = {};
            activeClip_ = {-1, -1, -1, -1};
            return;
        }
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    // A new target comes without a clip.
    activeClip_ = {-1, -1, -1, -1};
}

void Renderer::PrepareToPresent() {
    if (canvas_ == nullptr) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    UseCanvas();
}

Vector2 Renderer::OutputSize() const {
    int width = 0;
    int height = 0;
    // While drawing into the canvas, SDL reports the canvas's size; the window's is wanted.
    SDL_Window* window = canvas_ != nullptr ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window != nullptr) {
        SDL_GetWindowSizeInPixels(window, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

PixelBox Renderer::OutputBox() const {
    const Vector2 size = OutputSize();
    return {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
}

void Renderer::Clear(Color color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.color = ToBytes(color);
    // A clear ignores the clip and leaves nothing of what was below.
    command.bounds = kEverywhere;
    command.cover = kEverywhere;
    Submit(command, nullptr);
}

void Renderer::FillRect(const Rect& dst, Color color) {
    if (dst.width <= 0 || dst.height <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.color = ToBytes(color);
    command.area = dst;
    command.bounds = OuterBox(dst);
    if (command.color.a == 255) command.cover = FilledBox(dst);
    Submit(command, nullptr);
}

void Renderer::FillRoundedRect(const Rect& unsnapped, float radius, Color color) {
    if (unsnapped.width <= 0 || unsnapped.height <= 0) return;
    // Whole pixels everywhere, so the straight parts and the corner fans meet without seams.
    const float left = std::round(unsnapped.x);
    const float top = std::round(unsnapped.y);
    const Rect dst{left, top, std::round(unsnapped.xMax()) - left, std::round(unsnapped.yMax()) - top};
    if (dst.width <= 0 || dst.height <= 0) return;
    // At most half the shorter side, rounded down: the top and bottom corner rows of
    // an odd-sized pill would otherwise share the middle row and paint it twice.
    radius = std::floor(std::min({std::round(radius), dst.width / 2, dst.height / 2}));
    if (radius <= 0) {
        FillRect(dst, color);
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::RoundedFill;
    command.color = ToBytes(color);
    command.area = dst;
    command.radius = radius;
    command.bounds = OuterBox(dst);
    Submit(command, nullptr);
}

void Renderer::FillQuad(Vector2 center, Vector2 size, float angleDegrees, Color color) {
    if (size.x <= 0 || size.y <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.color = ToBytes(color);
    command.area = {center.x, center.y, size.x, size.y};
    command.angle = angleDegrees;
    command.bounds = TurnedBox(center, size, angleDegrees);
    command.cuttable = false;
    Submit(command, nullptr);
}

void Renderer::AddSprite(const Sprite& sprite, const PixelBox& source, const Rect& dst, ColorBytes tint, float angle) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.color = tint;
    command.area = dst;
    command.angle = angle;
    command.texture = sprite.texture.get();
    command.source = source;
    if (angle == 0) {
        command.bounds = OuterBox(dst);
        // Drawn at its own size, a part of the picture is exactly that part of the whole.
        command.cuttable = static_cast<int>(dst.width) == source.x1 - source.x0 &&
                           static_cast<int>(dst.height) == source.y1 - source.y0;
    } else {
        command.bounds = TurnedBox(dst.Center(), {dst.width, dst.height}, angle);
        command.cuttable = false;
    }
    Submit(command, sprite.texture);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dst, Color tint, float angleDegrees) {
    if (dst.width <= 0 || dst.height <= 0) return;
    if (sprite.texture == nullptr || sprite.source.width <= 0 || sprite.source.height <= 0) return;
    if (angleDegrees != 0) {
        AddSprite(sprite, ToPixelBox(sprite.source), dst, ToBytes(tint), angleDegrees);
        return;
    }
    // Whole-pixel edges: pictures laid side by side (the pieces of a completed
    // picture) meet without a seam, as a renderer that cuts fractions off the
    // place and the size separately would leave.
    const float left = std::round(dst.x);
    const float top = std::round(dst.y);
    const Rect snapped{left, top, std::round(dst.xMax()) - left, std::round(dst.yMax()) - top};
    if (snapped.width <= 0 || snapped.height <= 0) return;
    AddSprite(sprite, ToPixelBox(sprite.source), snapped, ToBytes(tint), 0);
}

void Renderer::DrawSpriteSliced(const Sprite& sprite, const Rect& dst, Color tint, float borderScale) {
    if (sprite.border.IsEmpty()) {
        DrawSprite(sprite, dst, tint);
        return;
    }
    if (dst.width <= 0 || dst.height <= 0) return;
    if (sprite.texture == nullptr || sprite.source.width <= 0 || sprite.source.height <= 0) return;

    const Rect& src = sprite.source;
    const SpriteBorder& border = sprite.border;
    // Corners keep the size of the picture as made, also where its texture is kept smaller.
    const Vector2 pixels = sprite.texture->PixelScale();
    const float scaleX = std::max(0.0f, borderScale) / pixels.x;
    const float scaleY = std::max(0.0f, borderScale) / pixels.y;
    const auto sourceColumns = SliceSpan(src.x, src.xMax(), border.left, border.right);
    const auto sourceRows = SliceSpan(src.y, src.yMax(), border.top, border.bottom);
    auto targetColumns = SliceSpan(dst.x, dst.xMax(), border.left * scaleX, border.right * scaleX);
    auto targetRows = SliceSpan(dst.y, dst.yMax(), border.top * scaleY, border.bottom * scaleY);
    // Whole-pixel seams, so neighbouring pieces neither overlap nor leave gaps.
    for (float& edge : targetColumns) edge = std::round(edge);
    for (float& edge : targetRows) edge = std::round(edge);

    const ColorBytes bytes = ToBytes(tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect pieceSource{sourceColumns[column], sourceRows[row],
                                   sourceColumns[column + 1] - sourceColumns[column],
                                   sourceRows[row + 1] - sourceRows[row]};
            const PixelBox source = ToPixelBox(pieceSource);
            const Rect target{targetColumns[column], targetRows[row], targetColumns[column + 1] - targetColumns[column],
                              targetRows[row + 1] - targetRows[row]};
            if (source.IsEmpty() || target.width <= 0 || target.height <= 0) continue;
            AddSprite(sprite, source, target, bytes, 0);
        }
    }
}

void Renderer::DrawSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, float fillAmount) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // Clipping the whole picture keeps it unsqueezed and the cut exact to the output pixel.
    PushClip({dst.x, dst.y, dst.width * fill, dst.height});
    DrawSprite(sprite, dst, tint);
    PopClip();
}

void Renderer::PushClip(const Rect& clip) { clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip)); }

void Renderer::PopClip() {
    if (clips_.empty()) {
        log_.Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
}

void Renderer::Submit(DrawCommand command, const std::shared_ptr<Texture>& texture) {
    if (!clips_.empty() && command.kind != DrawCommand::Kind::Clear) {
        command.clipped = true;
        command.clip = ToPixelBox(clips_.back());
        command.bounds = command.bounds.Intersect(command.clip);
        command.cover = command.cover.Intersect(command.clip);
    }
    if (recording_) {
        frame_.Add(command, texture);
    } else {
        Execute(command, OutputBox(), {}, nullptr);
    }
}

void Renderer::BeginFrame() {
    frame_.Reset();
    recording_ = true;
    // The window changed size: a canvas of the new size.
    if (canvas_ != nullptr && canvasBox_ != OutputBox()) UseCanvas();
}

bool Renderer::EndFrame(bool everything) {
    recording_ = false;
    ++framesEnded_;
    const PixelBox output = OutputBox();
    std::vector<PixelBox> changed;
    if (everything || output != lastOutput_) {
        changed = {output};
    } else {
        changed = frame_.ChangedSince(lastFrame_);
        // A target that loses its pixels once shown is drawn whole whenever anything changed.
        if (!keepsFrame_ && canvas_ == nullptr && !changed.empty()) changed = {output};
    }
    const std::vector<PixelBox> areas = frame_.RedrawAreas(std::move(changed), output);
    lastRedrawn_ = 0;
    const auto& commands = frame_.Commands();
    const std::vector<DrawList::Painted> hiding = frame_.LargePaintedBoxes(kSmallestHidingFill);
    for (const PixelBox& area : areas) {
        const std::size_t first = frame_.FirstVisible(area);
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& command = commands[i];
            if (!command.bounds.Intersects(area) || IsHidden(i, command.bounds.Intersect(area), hiding)) continue;
            if (DrawFlattened(i, area, first)) continue;
            Execute(command, area, PaintedOverLater(i, hiding), frame_.TextureOf(i));
        }
        lastRedrawn_ += static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
    }
    SetClip(output);
    if (flattens_ && !areas.empty()) {
        flatSprites_.EndFrame();
        stretchedSprites_.EndFrame();
    }
    std::swap(frame_, lastFrame_);
    frame_.Reset();
    lastOutput_ = output;
    return !areas.empty();
}

std::vector<PixelBox> Renderer::PaintedOverLater(std::size_t index,
                                                 const std::vector<DrawList::Painted>& hiding) const {
    const DrawCommand& command = frame_.Commands()[index];
    if (command.kind != DrawCommand::Kind::Fill && command.kind != DrawCommand::Kind::RoundedFill) return {};
    // A translucent fill's own face is often painted straight after it (a shadow under a tile).
    std::vector<PixelBox> covered = command.color.a < 255 ? frame_.CoveredSoonAfter(index) : std::vector<PixelBox>{};
    for (const DrawList::Painted& painted : hiding) {
        if (painted.index > index && painted.box.Intersects(command.bounds)) covered.push_back(painted.box);
    }
    return covered;
}

void Renderer::SetClip(const PixelBox& clip) {
    if (clip == activeClip_) return;
    activeClip_ = clip;
    if (clip == OutputBox()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Renderer::Execute(const DrawCommand& command, const PixelBox& area, const std::vector<PixelBox>& covered,
                       const std::shared_ptr<const Texture>& texture) {
    const PixelBox clip = command.clipped ? command.clip.Intersect(area) : area;
    if (clip.IsEmpty()) return;
    const ColorBytes c = command.color;
    if (command.kind == DrawCommand::Kind::Sprite) {
        SetClip(clip);
        if (texture == nullptr || !DrawStretched(command, texture, clip)) CopySprite(command, ToSdlRect(command.area));
        return;
    }

    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Blending a fully opaque colour gives the same pixels, only slower.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    switch (command.kind) {
        case DrawCommand::Kind::Clear: {
            if (clip == OutputBox()) {
                SetClip(clip);
                SDL_RenderClear(renderer_);
                return;
            }
            // Only a part: the same pixels as a clear, as a copied fill.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SetClip(OutputBox());
            FillSpans({{static_cast<float>(clip.x0), static_cast<float>(clip.y0), static_cast<float>(clip.x1 - clip.x0),
                        static_cast<float>(clip.y1 - clip.y0)}},
                      false, c);
            return;
        }
        case DrawCommand::Kind::Fill: {
            SetClip(clip);
            const Rect& r = command.area;
            if (IsWholePixels(r)) {
                std::vector<SDL_FRect> spans{ToSdlRect(r)};
                if (!covered.empty()) TrimCovered(spans, covered);
                FillSpans(spans, c.a < 255, c);
                return;
            }
            const SDL_FRect rect = ToSdlRect(r);
            SDL_RenderFillRectF(renderer_, &rect);
            return;
        }
        case DrawCommand::Kind::RoundedFill: {
            SetClip(clip);
            std::vector<SDL_FRect> spans = RoundedSpans(command.area, command.radius);
            if (!covered.empty()) TrimCovered(spans, covered);
            FillSpans(spans, c.a < 255, c);
            return;
        }
        case DrawCommand::Kind::Quad: {
            SetClip(clip);
            const SDL_Color vertexColor{c.r, c.g, c.b, c.a};
            const float angle = command.angle * std::numbers::pi_v<float> / 180.0f;
            const float cosine = std::cos(angle);
            const float sine = std::sin(angle);
            const Vector2 center{command.area.x, command.area.y};
            // With y pointing down, this standard rotation turns clockwise on screen.
            auto corner = [&](float x, float y) {
                const Vector2 p{center.x + x * cosine - y * sine, center.y + x * sine + y * cosine};
                return SDL_Vertex{{p.x, p.y}, vertexColor, {0, 0}};
            };
            const Vector2 half = Vector2{command.area.width, command.area.height} / 2;
            const std::array<SDL_Vertex, 4> vertices = {corner(-half.x, -half.y), corner(half.x, -half.y),
                                                        corner(half.x, half.y), corner(-half.x, half.y)};
            const std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            return;
        }
        case DrawCommand::Kind::Sprite: return;
    }
}

void Renderer::CopySprite(const DrawCommand& command, const SDL_FRect& target) {
    SDL_Texture* texture = command.texture->Handle();
    if (texture == nullptr) return;
    PrepareToCopy(texture, command);
    const SDL_Rect source{command.source.x0, command.source.y0, command.source.x1 - command.source.x0,
                          command.source.y1 - command.source.y0};
    if (command.angle == 0) {
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &source, &target, command.angle, nullptr, SDL_FLIP_NONE);
    }
}

bool Renderer::DrawStretched(const DrawCommand& command, const std::shared_ptr<const Texture>& texture,
                             const PixelBox& clip) {
    if (!flattens_ || !software_ || command.angle != 0 || command.texture->Handle() == nullptr) return false;
    // Where the software renderer puts it: the fractions cut off its place and size.
    const Rect& area = command.area;
    const SDL_Rect target{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                          static_cast<int>(area.height)};
    const PixelBox box{target.x, target.y, target.x + target.w, target.y + target.h};
    const PixelBox& source = command.source;
    const bool stretched = target.w != source.x1 - source.x0 || target.h != source.y1 - source.y0;
    // Cut by a clip, SDL would stretch only the part that shows, from a rounded part of the picture.
    if (!stretched || box.IsEmpty() || !clip.Contains(box)) return false;
    const PixelBox picture{0, 0, command.texture->Width(), command.texture->Height()};
    if (!picture.Contains(source)) return false;

    const SpriteCopyKey key{
        command.texture, source, {}, {}, static_cast<float>(target.w), static_cast<float>(target.h)};
    bool worthMaking = false;
    std::shared_ptr<Texture> copy = stretchedSprites_.Find(key, texture, worthMaking);
    if (copy == nullptr && worthMaking) {
        copy = Stretch(command, target.w, target.h);
        stretchedSprites_.Keep(key, copy);
    }
    if (copy == nullptr || copy->Handle() == nullptr) return false;
    PrepareToCopy(copy->Handle(), command);
    SDL_RenderCopy(renderer_, copy->Handle(), nullptr, &target);
    return true;
}

std::shared_ptr<Texture> Renderer::Stretch(const DrawCommand& command, int width, int height) {
    SDL_Texture* picture = command.texture->Handle();
    Uint32 format = 0;
    // SDL stretches 32-bit pictures as they are, others after a conversion of its choosing.
    if (SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr) != 0 || SDL_BYTESPERPIXEL(format) != 4 ||
        format == SDL_PIXELFORMAT_ARGB2101010) {
        return nullptr;
    }
    SDL_Texture* stretched = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (stretched == nullptr) return nullptr;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, stretched) != 0) {
        SDL_DestroyTexture(stretched);
        return nullptr;
    }
    // Untinted and unblended into a picture of the same layout, SDL stretches
    // it exactly as it does before tinting and blending it onto the screen.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const SDL_Rect source{command.source.x0, command.source.y0, command.source.x1 - command.source.x0,
                          command.source.y1 - command.source.y0};
    SDL_RenderCopy(renderer_, picture, &source, nullptr);
    SDL_SetRenderTarget(renderer_, screen);
    // Each target has its own clip.
    activeClip_ = {-1, -1, -1, -1};
    return std::make_shared<Texture>(stretched, alive_, command.texture->IsOpaque());
}

bool Renderer::DrawFlattened(std::size_t index, const PixelBox& redrawn, std::size_t first) {
    const DrawCommand& command = frame_.Commands()[index];
    // Only pictures drawn at their own size: a scaled one is sampled by where it lands.
    if (!flattens_ || !software_ || command.kind != DrawCommand::Kind::Sprite || !command.cuttable ||
        CopiesOver(command)) {
        return false;
    }
    // The pixels it lands on: the software renderer cuts the fractions off a
    // picture's place and size, so the box has the same size wherever it lands.
    const Rect& area = command.area;
    if (area.x < 0 || area.y < 0) return false;
    const PixelBox box{static_cast<int>(area.x), static_cast<int>(area.y),
                       static_cast<int>(area.x) + static_cast<int>(area.width),
                       static_cast<int>(area.y) + static_cast<int>(area.height)};
    if (box.IsEmpty() || !OutputBox().Contains(box) || (command.clipped && !command.clip.Contains(box))) return false;
    const std::optional<ColorBytes> under = frame_.SolidColorUnder(index, box, first);
    if (!under) return false;

    const SpriteCopyKey key{command.texture, command.source,     command.color,
                            *under,          command.area.width, command.area.height};
    bool worthMaking = false;
    std::shared_ptr<Texture> flat = flatSprites_.Find(key, frame_.TextureOf(index), worthMaking);
    if (flat == nullptr && worthMaking) {
        flat = Flatten(command, *under, box);
        flatSprites_.Keep(key, flat);
    }
    if (flat == nullptr || flat->Handle() == nullptr) return false;
    SetClip(redrawn);
    const SDL_Rect target{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderCopy(renderer_, flat->Handle(), nullptr, &target);
    return true;
}

std::shared_ptr<Texture> Renderer::Flatten(const DrawCommand& command, ColorBytes under, const PixelBox& box) {
    SDL_Texture* flat = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          box.x1 - box.x0, box.y1 - box.y0);
    if (flat == nullptr) return nullptr;
    SDL_SetTextureBlendMode(flat, SDL_BLENDMODE_NONE);
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, flat) != 0) {
        SDL_DestroyTexture(flat);
        return nullptr;
    }
    // The picture as it lands on the screen, moved by whole pixels: the same
    // arithmetic on the same colour below gives the same bytes.
    SDL_SetRenderDrawColor(renderer_, under.r, under.g, under.b, under.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    const Rect& area = command.area;
    CopySprite(command,
               {area.x - static_cast<float>(box.x0), area.y - static_cast<float>(box.y0), area.width, area.height});
    SDL_SetRenderTarget(renderer_, screen);
    // Each target has its own clip.
    activeClip_ = {-1, -1, -1, -1};
    return std::make_shared<Texture>(flat, alive_, true);
}

void Renderer::FillSpans(const std::vector<SDL_FRect>& spans, bool blended, ColorBytes color) {
    if (spans.empty()) return;
    if (SDL_Surface* direct = blended ? DirectTarget() : nullptr) {
        // Whatever SDL still holds back must land first.
        SDL_RenderFlush(renderer_);
        for (const SDL_FRect& span : spans) {
            const PixelBox box{static_cast<int>(span.x), static_cast<int>(span.y), static_cast<int>(span.x + span.w),
                               static_cast<int>(span.y + span.h)};
            BlendFill(direct, box.Intersect(activeClip_), color);
        }
        return;
    }
    if (software_ && !blended) {
        const std::vector<SDL_Rect> columns = CutForPlainStores(spans);
        SDL_RenderFillRects(renderer_, columns.data(), static_cast<int>(columns.size()));
        return;
    }
    SDL_RenderFillRectsF(renderer_, spans.data(), static_cast<int>(spans.size()));
}

SDL_Surface* Renderer::DirectTarget() const {
    if (!software_ || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
    SDL_Surface* target = target_;
    if (target == nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        target = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    return CanBlendFillInto(target) ? target : nullptr;
}

std::shared_ptr<Texture> Renderer::LoadTexture(const std::filesystem::path& png, float scale) {
    SDL_Surface* surface = preloaded_ ? preloaded_->TakePicture(png) : nullptr;
    if (surface == nullptr) surface = IMG_Load(png.string().c_str());
    if (surface == nullptr) {
        log_.Error("Cannot load the picture " + png.string() + ": " + IMG_GetError());
        return nullptr;
    }
    Vector2 pixelScale{1.0f, 1.0f};
    if (SDL_Surface* smaller = scale < 1 ? Shrunk(surface, scale) : nullptr) {
        pixelScale = {static_cast<float>(smaller->w) / static_cast<float>(surface->w),
                      static_cast<float>(smaller->h) / static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
        surface = smaller;
    }
    std::shared_ptr<Texture> texture = CreateTexture(surface, pixelScale);
    // The texture holds its own copy of the pixels.
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface, Vector2 pixelScale) {
    if (surface == nullptr) {
        log_.Error("Renderer: cannot make a texture from no surface");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture == nullptr) {
        log_.Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(texture, alive_, IsOpaque(surface), pixelScale);
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    // SDL copies the pixels into the texture; the surface only borrows them meanwhile.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data.data()), pixels.width, pixels.height,
                                           32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::shared_ptr<Texture> texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Surface* Renderer::ReadPixels(int width, int height) {
    const Vector2 size = OutputSize();
    const int outputWidth = static_cast<int>(size.x);
    const int outputHeight = static_cast<int>(size.y);
    SDL_Surface* frame = CreateRgbaSurface(outputWidth, outputHeight);
    if (frame == nullptr ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        log_.Error(std::string("Renderer: cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(frame);
        return nullptr;
    }
    width = width > 0 ? width : outputWidth;
    height = height > 0 ? height : outputHeight;
    if (width == outputWidth && height == outputHeight) return frame;

    SDL_Surface* scaled = CreateRgbaSurface(width, height);
    if (scaled == nullptr || SDL_SoftStretchLinear(frame, nullptr, scaled, nullptr) != 0) {
        log_.Error(std::string("Renderer: cannot scale the frame: ") + SDL_GetError());
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(frame);
    return scaled;
}

bool Renderer::SavePng(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* frame = ReadPixels(width, height);
    if (frame == nullptr) return false;
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::string png;
    const bool encoded = IMG_SavePNG_RW(frame, StringSink(png), 1) == 0;
    SDL_FreeSurface(frame);
    if (!encoded) {
        log_.Error("Cannot save the picture " + file.string() + ": " + IMG_GetError());
        return false;
    }
    // Written here rather than by SDL, so that a full disk is noticed when the file is closed.
    std::ofstream out(file, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) log_.Error("Cannot save the picture " + file.string() + ": " + std::strerror(errno));
    return static_cast<bool>(out);
}

}  // namespace engine
