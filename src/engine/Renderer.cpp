#include "engine/Renderer.h"

#include "engine/DecodedFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

// An SDL stream that appends whatever is written to `bytes`; it frees itself when closed.
SDL_RWops* StringSink(std::string& bytes) {
    SDL_RWops* sink = SDL_AllocRW();
    if (sink == nullptr) return nullptr;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    sink->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return sink;
}

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdlColor(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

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

SDL_Surface* CreateRgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), log_(log), alive_(std::make_shared<const int>(0)) {}

Vector2 Renderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::SetDrawColor(Color color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::Clear(Color color) {
    SetDrawColor(color);
    SDL_RenderClear(renderer_);
}

void Renderer::FillRect(const Rect& dst, Color color) {
    if (dst.width <= 0 || dst.height <= 0) return;
    SetDrawColor(color);
    const SDL_FRect rect = ToSdlRect(dst);
    SDL_RenderFillRectF(renderer_, &rect);
}

void Renderer::FillRoundedRect(const Rect& unsnapped, float radius, Color color) {
    if (unsnapped.width <= 0 || unsnapped.height <= 0) return;
    // Whole pixels everywhere, so the straight parts and the corner fans meet without seams.
    const float left = std::round(unsnapped.x);
    const float top = std::round(unsnapped.y);
    const Rect dst{left, top, std::round(unsnapped.xMax()) - left, std::round(unsnapped.yMax()) - top};
    if (dst.width <= 0 || dst.height <= 0) return;
    radius = std::round(std::min({radius, dst.width / 2, dst.height / 2}));
    if (radius <= 0) {
        FillRect(dst, color);
        return;
    }
    // Everything as whole-pixel rectangles (the fast path of every renderer):
    // the straight parts, then each corner row by row, so no pixel is drawn
    // twice (translucent shapes stay even) and none is missed.
    std::vector<SDL_FRect> spans;
    spans.reserve(3 + 4 * static_cast<std::size_t>(radius));
    spans.push_back({dst.x + radius, dst.y, dst.width - 2 * radius, dst.height});
    spans.push_back({dst.x, dst.y + radius, radius, dst.height - 2 * radius});
    spans.push_back({dst.xMax() - radius, dst.y + radius, radius, dst.height - 2 * radius});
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
    SetDrawColor(color);
    SDL_RenderFillRectsF(renderer_, spans.data(), static_cast<int>(spans.size()));
}

void Renderer::FillQuad(Vector2 center, Vector2 size, float angleDegrees, Color color) {
    if (size.x <= 0 || size.y <= 0) return;
    SetDrawColor(color);
    const SDL_Color vertexColor = ToSdlColor(color);
    const float angle = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // With y pointing down, this standard rotation turns clockwise on screen.
    auto corner = [&](float x, float y) {
        const Vector2 p{center.x + x * cosine - y * sine, center.y + x * sine + y * cosine};
        return SDL_Vertex{{p.x, p.y}, vertexColor, {0, 0}};
    };
    const Vector2 half = size / 2;
    const std::array<SDL_Vertex, 4> vertices = {corner(-half.x, -half.y), corner(half.x, -half.y),
                                                corner(half.x, half.y), corner(-half.x, half.y)};
    const std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* Renderer::PrepareTexture(const Sprite& sprite, Color tint) {
    if (sprite.texture == nullptr || sprite.source.width <= 0 || sprite.source.height <= 0) return nullptr;
    SDL_Texture* texture = sprite.texture->Handle();
    if (texture == nullptr) return nullptr;
    const SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    return texture;
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dst, Color tint, float angleDegrees) {
    if (dst.width <= 0 || dst.height <= 0) return;
    SDL_Texture* texture = PrepareTexture(sprite, tint);
    if (texture == nullptr) return;
    const SDL_Rect source = ToPixelRect(sprite.source);
    const SDL_FRect target = ToSdlRect(dst);
    if (angleDegrees == 0) {
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &source, &target, angleDegrees, nullptr, SDL_FLIP_NONE);
    }
}

void Renderer::DrawSpriteSliced(const Sprite& sprite, const Rect& dst, Color tint, float borderScale) {
    if (sprite.border.IsEmpty()) {
        DrawSprite(sprite, dst, tint);
        return;
    }
    if (dst.width <= 0 || dst.height <= 0) return;
    SDL_Texture* texture = PrepareTexture(sprite, tint);
    if (texture == nullptr) return;

    const Rect& src = sprite.source;
    const SpriteBorder& border = sprite.border;
    const float scale = std::max(0.0f, borderScale);
    const auto sourceColumns = SliceSpan(src.x, src.xMax(), border.left, border.right);
    const auto sourceRows = SliceSpan(src.y, src.yMax(), border.top, border.bottom);
    auto targetColumns = SliceSpan(dst.x, dst.xMax(), border.left * scale, border.right * scale);
    auto targetRows = SliceSpan(dst.y, dst.yMax(), border.top * scale, border.bottom * scale);
    // Whole-pixel seams, so neighbouring pieces neither overlap nor leave gaps.
    for (float& edge : targetColumns) edge = std::round(edge);
    for (float& edge : targetRows) edge = std::round(edge);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect pieceSource{sourceColumns[column], sourceRows[row],
                                   sourceColumns[column + 1] - sourceColumns[column],
                                   sourceRows[row + 1] - sourceRows[row]};
            const SDL_Rect source = ToPixelRect(pieceSource);
            const SDL_FRect target{targetColumns[column], targetRows[row],
                                   targetColumns[column + 1] - targetColumns[column],
                                   targetRows[row + 1] - targetRows[row]};
            if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture, &source, &target);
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

void Renderer::PushClip(const Rect& clip) {
    clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip));
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        log_.Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ToPixelRect(clips_.back());
    SDL_RenderSetClipRect(renderer_, &clip);
}

std::shared_ptr<Texture> Renderer::LoadTexture(const std::filesystem::path& png) {
    SDL_Surface* surface = preloaded_ ? preloaded_->TakePicture(png) : nullptr;
    if (surface == nullptr) surface = IMG_Load(png.string().c_str());
    if (surface == nullptr) {
        log_.Error("Cannot load the picture " + png.string() + ": " + IMG_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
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
    return std::make_shared<Texture>(texture, alive_);
}

SDL_Surface* Renderer::ReadPixels(int width, int height) {
    const Vector2 size = OutputSize();
    const int outputWidth = static_cast<int>(size.x);
    const int outputHeight = static_cast<int>(size.y);
    SDL_Surface* frame = CreateRgbaSurface(outputWidth, outputHeight);
    if (frame == nullptr || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                                 frame->pitch) != 0) {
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
