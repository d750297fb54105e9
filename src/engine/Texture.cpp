/*
 * Wraps SDL textures and cuts named sprites from them as a JSON atlas describes. Loading parses
 * the JSON, has the renderer load the picture, then turns each entry into a sprite whose rectangle
 * and borders are converted from picture pixels to texture pixels. A fault in the document as a
 * whole gives no atlas, while a bad entry costs only that sprite. The sprites share ownership of
 * the one texture, which watches its renderer through a weak pointer.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

Texture::Texture(SDL_Texture* handle, std::weak_ptr<const void> rendererAlive, bool opaque, Vector2 pixelScale)
    : handle_(handle), rendererAlive_(std::move(rendererAlive)), opaque_(opaque), pixelScale_(pixelScale) {
    // A null handle is allowed and leaves the size at 0 by 0.
    if (handle_ != nullptr) {
        SDL_QueryTexture(handle_, nullptr, nullptr, &width_, &height_);
    }
}

Texture::~Texture() {
    // SDL frees a renderer's textures along with it, so destroying the handle after that would
    // free it twice.
    if (handle_ != nullptr && !rendererAlive_.expired()) {
        SDL_DestroyTexture(handle_);
    }
}

SDL_Texture* Texture::Handle() const { return rendererAlive_.expired() ? nullptr : handle_; }

Sprite Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    if (texture != nullptr) {
        // The size has to be read before the texture is moved into the sprite below. With no
        // texture the source keeps its default.
        sprite.source = {0, 0, texture->Size().x, texture->Size().y};
    }
    sprite.texture = std::move(texture);
    return sprite;
}

namespace {

using nlohmann::json;

// Reading a missing key of a const json object is undefined, so the contains test must come first.
bool IsNumberField(const json& entry, const char* key) { return entry.contains(key) && entry[key].is_number(); }

// Reads "border": [left, right, top, bottom]; anything else is reported and ignored.
SpriteBorder ReadBorder(const json& entry, const std::string& where, Log& log) {
    if (!entry.contains("border")) return {};
    const json& border = entry["border"];
    if (!border.is_array() || border.size() != 4 ||
        !std::all_of(border.begin(), border.end(), [](const json& v) { return v.is_number(); })) {
        log.Warning(where + ": \"border\" must be [left, right, top, bottom]; drawing it unsliced");
        return {};
    }
    // A negative inset counts as 0.
    auto inset = [](const json& v) { return std::max(0.0f, v.get<float>()); };
    return {inset(border[0]), inset(border[1]), inset(border[2]), inset(border[3])};
}

// One sprite entry, kept inside the texture; nullopt (logged) when unusable.
std::optional<Sprite> ReadSprite(const json& entry, const std::shared_ptr<Texture>& texture, const std::string& where,
                                 Log& log) {
    // Each test guards the next: the name is looked up only in an object that has one, and read as
    // text only when it is a string.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        log.Error(where + ": a sprite needs a non-empty \"name\"; skipped");
        return std::nullopt;
    }
    Sprite sprite;
    sprite.name = entry["name"].get<std::string>();
    const std::string named = where + " sprite \"" + sprite.name + "\"";
    for (const char* key : {"x", "y", "w", "h"}) {
        if (!IsNumberField(entry, key)) {
            log.Error(named + ": \"" + key + "\" must be a number; skipped");
            return std::nullopt;
        }
    }
    // The entry counts pixels of the picture as made; the texture may be kept smaller. Each edge is
    // moved from the picture's whole size to the texture's, so that a sprite on the picture's edge
    // ends on the texture's edge, not a rounding of the float scale past it.
    const Vector2 scale = texture->PixelScale();
    // Recovers the picture's own size from the texture's. A texture 333 wide with a scale of 0.333
    // gives 1000, and the rounding removes the float error of the division.
    const double madeWidth = std::round(texture->Width() / static_cast<double>(scale.x));
    const double madeHeight = std::round(texture->Height() / static_cast<double>(scale.y));
    auto across = [&](double x) { return static_cast<float>(x * texture->Width() / madeWidth); };
    auto down = [&](double y) { return static_cast<float>(y * texture->Height() / madeHeight); };
    const double x = entry["x"].get<double>();
    const double y = entry["y"].get<double>();
    const float wantedLeft = across(x);
    const float wantedTop = down(y);
    // The far edge is moved by itself and the size is the difference. In a picture 1000 wide kept
    // at 333, x 500 and w 500 give a left edge of 166.5 and a right edge of 333, so the width is
    // 166.5.
    const Rect wanted{wantedLeft, wantedTop, across(x + entry["w"].get<double>()) - wantedLeft,
                      down(y + entry["h"].get<double>()) - wantedTop};
    // Cuts the rectangle to the texture. At full scale on a texture 128 wide, x 100 with w 40
    // keeps 100 to 128, a width of 28; x 128 leaves nothing and the sprite is skipped.
    const float left = std::max(0.0f, wanted.x);
    const float top = std::max(0.0f, wanted.y);
    const float right = std::min(texture->Size().x, wanted.xMax());
    const float bottom = std::min(texture->Size().y, wanted.yMax());
    if (right <= left || bottom <= top) {
        log.Error(named + ": its rectangle is empty or outside the texture; skipped");
        return std::nullopt;
    }
    sprite.source = {left, top, right - left, bottom - top};
    if (sprite.source != wanted) log.Warning(named + ": its rectangle reaches outside the texture; cut to fit");
    const SpriteBorder border = ReadBorder(entry, named, log);
    // Borders are given in picture pixels too, so they shrink with the texture: an inset of 16 at
    // scale 0.5 becomes 8.
    sprite.border = {border.left * scale.x, border.right * scale.x, border.top * scale.y, border.bottom * scale.y};
    sprite.texture = texture;
    return sprite;
}

std::optional<json> ReadJson(const std::filesystem::path& file, Log& log) {
    std::ifstream stream(file);
    if (!stream) {
        log.Error("Sprite atlas " + file.string() + " cannot be opened");
        return std::nullopt;
    }
    // The parser throws on malformed text; caught here, that becomes an ordinary empty result for
    // Load.
    try {
        return json::parse(stream);
    } catch (const json::exception& error) {
        log.Error("Sprite atlas " + file.string() + " is not valid JSON: " + error.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::Load(Renderer& renderer, const std::filesystem::path& jsonFile, Log& log,
                                             float scale) {
    const std::optional<json> document = ReadJson(jsonFile, log);
    if (!document) return std::nullopt;
    const std::string where = "Sprite atlas " + jsonFile.string();
    if (!document->is_object() || !document->contains("texture") || !(*document)["texture"].is_string()) {
        log.Error(where + " names no \"texture\"");
        return std::nullopt;
    }
    // The path is joined to the JSON file's folder, not to the working directory.
    std::shared_ptr<Texture> texture =
        renderer.LoadTexture(jsonFile.parent_path() / (*document)["texture"].get<std::string>(), scale);
    if (texture == nullptr) return std::nullopt;

    // A named empty array lets the reference below bind to either choice without copying; an atlas
    // without "sprites" then loads with none.
    const json noSprites = json::array();
    const json& entries = document->contains("sprites") ? (*document)["sprites"] : noSprites;
    if (!entries.is_array()) {
        log.Error(where + ": \"sprites\" must be an array");
        return std::nullopt;
    }
    SpriteAtlas atlas;
    for (const json& entry : entries) {
        std::optional<Sprite> sprite = ReadSprite(entry, texture, where, log);
        if (!sprite) continue;
        if (atlas.sprites_.contains(sprite->name)) {
            log.Warning(where + ": sprite \"" + sprite->name + "\" appears twice; keeping the first");
            continue;
        }
        // The name is copied out first because the sprite it belongs to is moved from in the next
        // statement.
        std::string name = sprite->name;
        atlas.sprites_.emplace(std::move(name), std::make_shared<Sprite>(std::move(*sprite)));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    // The map's transparent comparison takes the string_view as it is, without building a string
    // for the lookup.
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    // The map is ordered by name, so the list comes out sorted.
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

}  // namespace engine
