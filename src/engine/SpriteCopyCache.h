#pragma once
// Copies of pictures kept ready to draw in software, where remaking them each
// frame costs several times more than drawing the copy:
// - flattened: a translucent, tinted picture (a tile's number) blended over one
//   opaque colour (its face) gives the same pixels every time, copied at once;
// - stretched: a picture drawn larger or smaller than it is (a 9-sliced
//   button's pieces) is scaled into a picture of its own first, every time,
//   and that picture only needs blending.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/DrawList.h"

namespace engine {

class Texture;

// What a copy depends on. The position does not count: the software renderer
// places a picture at whole pixels, so a picture looks the same wherever it
// lands, relative to the box of pixels it may touch.
struct SpriteCopyKey {
    const Texture* texture = nullptr;
    PixelBox source;
    ColorBytes tint;   // flattened: the tint it was drawn in; stretched: none (tinted when drawn)
    ColorBytes under;  // flattened: the opaque colour below; stretched: none
    float width = 0;   // the size it is drawn at
    float height = 0;

    bool operator==(const SpriteCopyKey&) const = default;
};

struct SpriteCopyKeyHash {
    std::size_t operator()(const SpriteCopyKey& key) const;
};

// The copies of the last frames, of one kind, made by the renderer.
class SpriteCopyCache {
public:
    // The copy for `key` made from `source`, or nullptr. Only a picture asked
    // for in two frames running is worth a copy (a shape that changes every
    // frame, such as a growing popup, never is): then
    // `worthMaking` is set and the caller makes it and hands it to Keep.
    std::shared_ptr<Texture> Find(const SpriteCopyKey& key, const std::shared_ptr<const Texture>& source,
                                  bool& worthMaking);
    void Keep(const SpriteCopyKey& key, std::shared_ptr<Texture> copy);
    // Ends a drawn frame: beyond a bound, forgets what went unused longest.
    void EndFrame();
    long long KeptPixels() const { return keptPixels_; }

private:
    struct Entry {
        // The picture it was made from; a new texture may take the address of an expired one.
        std::weak_ptr<const Texture> source;
        std::shared_ptr<Texture> copy;
        std::uint64_t lastAsked = 0;
    };
    void Forget(std::unordered_map<SpriteCopyKey, Entry, SpriteCopyKeyHash>::iterator at);

    std::unordered_map<SpriteCopyKey, Entry, SpriteCopyKeyHash> entries_;
    std::uint64_t frame_ = 1;
    long long keptPixels_ = 0;
};

}  // namespace engine
