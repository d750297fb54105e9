#pragma once
// Pictures drawn over one opaque colour, kept flattened. A translucent, tinted
// picture (a tile's number) blended over a solid face gives the same pixels
// every time; in software, copying those is several times cheaper than
// blending the tinted picture again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/DrawList.h"

namespace engine {

class Texture;

// What a flattened picture depends on. The position does not count: the
// software renderer places a picture at whole pixels, so a picture looks the
// same wherever it lands, relative to the box of pixels it may touch.
struct FlatSpriteKey {
    const Texture* texture = nullptr;
    PixelBox source;
    ColorBytes tint;
    ColorBytes under;  // the opaque colour below
    float width = 0;   // the size it is drawn at
    float height = 0;

    bool operator==(const FlatSpriteKey&) const = default;
};

struct FlatSpriteKeyHash {
    std::size_t operator()(const FlatSpriteKey& key) const;
};

// The flattened pictures of the last frames, made by the renderer.
class FlatSpriteCache {
public:
    // The flattened picture for `key` drawn from `source`, or nullptr. Only a
    // picture asked for in two frames running is worth flattening (a shape
    // that changes every frame, such as a growing popup, never is): then
    // `worthMaking` is set and the caller makes it and hands it to Keep.
    std::shared_ptr<Texture> Find(const FlatSpriteKey& key, const std::shared_ptr<const Texture>& source,
                                  bool& worthMaking);
    void Keep(const FlatSpriteKey& key, std::shared_ptr<Texture> flat);
    // Ends a drawn frame: beyond a bound, forgets what went unused longest.
    void EndFrame();
    long long KeptPixels() const { return keptPixels_; }

private:
    struct Entry {
        // The picture it was made from; a new texture may take the address of an expired one.
        std::weak_ptr<const Texture> source;
        std::shared_ptr<Texture> flat;
        std::uint64_t lastAsked = 0;
    };
    void Forget(std::unordered_map<FlatSpriteKey, Entry, FlatSpriteKeyHash>::iterator at);

    std::unordered_map<FlatSpriteKey, Entry, FlatSpriteKeyHash> entries_;
    std::uint64_t frame_ = 1;
    long long keptPixels_ = 0;
};

}  // namespace engine
