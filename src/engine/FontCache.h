#pragma once
// Text for the UI: the game's two DejaVu faces, opened once per size and kept,
// rendering white anti-aliased text that labels tint when they draw it.

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;
class Renderer;
class Texture;

enum class FontStyle { Regular, Bold };

// Opens fonts on first use and turns text into textures or sizes.
class FontCache {
public:
    // `fontFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; fonts missing
    // there are taken from the system's DejaVu folder instead.
    FontCache(std::filesystem::path fontFolder, Log& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // White text on transparent, one line, or wrapped at wrapWidth pixels when
    // that is above 0 ("\n" always breaks). nullptr for empty text or no font.
    std::shared_ptr<Texture> RenderText(Renderer& renderer, std::string_view text, FontStyle style, int pixelSize,
                                        int wrapWidth = 0);
    // The size RenderText would give without wrapping, for layout and shrink-to-fit; 0 x 0 for empty text.
    Vector2 MeasureText(std::string_view text, FontStyle style, int pixelSize);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };

    // The open font, or nullptr (logged once) when it cannot be opened.
    TTF_Font* Font(FontStyle style, int pixelSize);
    // The bundled face, or the system's when the bundle lacks it.
    std::filesystem::path FindFontFile(const std::filesystem::path& fontFolder, FontStyle style) const;

    Log& log_;
    std::filesystem::path regularFile_;
    std::filesystem::path boldFile_;
    bool ready_ = false;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace engine
