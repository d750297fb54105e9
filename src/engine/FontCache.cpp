/*
 * Opens a font once per style and size, keeps it, and uses it both to measure text and to render
 * it into textures. The constructor settles which file serves each style and starts SDL_ttf; if
 * that start fails, Font returns nullptr and both text methods give their empty results.
 * RenderText and MeasureText get their font through the same lookup, so a size measured for layout
 * comes from the very font that draws it.
 */
#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Where Debian keeps the faces, for runs without the copied resources.
const std::filesystem::path kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

const char* FontFileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

}  // namespace

void FontCache::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

// log_ has to be declared ahead of the two paths, because FindFontFile already logs through it
// while they are initialised.
FontCache::FontCache(std::filesystem::path fontFolder, Log& log)
    : log_(log),
      regularFile_(FindFontFile(fontFolder, FontStyle::Regular)),
      boldFile_(FindFontFile(fontFolder, FontStyle::Bold)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) log_.Error(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // The fonts must close while SDL_ttf is still running; left to the member's own destruction,
    // they would close after TTF_Quit.
    fonts_.clear();
    if (ready_) TTF_Quit();
}

std::filesystem::path FontCache::FindFontFile(const std::filesystem::path& fontFolder, FontStyle style) const {
    const std::filesystem::path bundled = fontFolder / FontFileName(style);
    std::error_code error;
    // With the error code this check does not throw: a folder that cannot be examined counts as a
    // missing file.
    if (std::filesystem::exists(bundled, error)) return bundled;
    log_.Warning("Fonts: " + bundled.string() + " is missing; using the system's copy");
    return kSystemFontFolder / FontFileName(style);
}

TTF_Font* FontCache::Font(FontStyle style, int pixelSize) {
    if (!ready_) return nullptr;
    if (pixelSize < 1) {
        log_.Warning("Fonts: text size " + std::to_string(pixelSize) + " is too small; using 1");
        pixelSize = 1;
    }
    // Built after the clamp, so sizes 0 and -3 share the entry of size 1.
    const auto key = std::make_pair(style, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();

    const std::filesystem::path& file = style == FontStyle::Bold ? boldFile_ : regularFile_;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (font == nullptr) {
        log_.Error("Fonts: cannot open " + file.string() + ": " + TTF_GetError());
    }
    // A failure is remembered too, so a missing font is reported once, not every frame.
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    // The map owns the font from here on; callers borrow the pointer and must not close it.
    return font;
}

std::shared_ptr<Texture> FontCache::RenderText(Renderer& renderer, std::string_view text, FontStyle style,
                                               int pixelSize, int wrapWidth) {
    if (text.empty()) return nullptr;
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return nullptr;

    // A string_view need not end in a null character, which SDL_ttf expects, hence the copy.
    const std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    // The one-line call does not break at "\n", so text containing one takes the wrapping call
    // even without a width. Width 0 then breaks at newlines only.
    const bool wrapped = wrapWidth > 0 || line.find('\n') != std::string::npos;
    SDL_Surface* surface = wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), white, std::max(0, wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (surface == nullptr) {
        log_.Error("Fonts: cannot render \"" + line + "\": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = renderer.CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

Vector2 FontCache::MeasureText(std::string_view text, FontStyle style, int pixelSize) {
    if (text.empty()) return {};
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return {};

    // Line by line, as the renderer stacks lines broken by "\n".
    int widest = 0;
    int lines = 0;
    std::string_view rest = text;
    // A trailing "\n" counts as one more, empty line: "Ab\n" gives two lines, the second of width
    // 0.
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        int width = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &width, nullptr);
        widest = std::max(widest, width);
        ++lines;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // The first line takes the full font height, each further one a line skip: height 20, skip 22
    // and three lines make 20 + 2 * 22 = 64.
    const int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace engine
