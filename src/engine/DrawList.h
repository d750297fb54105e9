#pragma once
// One frame's drawing kept as plain commands, so that the next frame can be
// compared with it: only the pixels under commands that changed need drawing
// again, and what a later opaque fill covers need not be drawn at all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture;

// Whole output pixels [x0, x1) x [y0, y1); empty when either span is.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBox& other) const {
        return other.IsEmpty() || (x0 <= other.x0 && y0 <= other.y0 && x1 >= other.x1 && y1 >= other.y1);
    }
    bool Intersects(const PixelBox& other) const {
        return !IsEmpty() && !other.IsEmpty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    PixelBox Intersect(const PixelBox& other) const;
    // The smallest box holding both.
    PixelBox Union(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

// A colour as the renderer's bytes.
struct ColorBytes {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const ColorBytes&) const = default;
};

// One drawing call, with the clip it was made under.
struct DrawCommand {
    enum class Kind : std::uint8_t { Clear, Fill, RoundedFill, Quad, Sprite };

    Kind kind = Kind::Fill;
    ColorBytes color;  // the fill colour, or the sprite's tint
    Rect area;         // the target; a quad's centre (x, y) and size (width, height)
    float radius = 0;  // RoundedFill: whole pixels; area is whole pixels too
    float angle = 0;   // Sprite and Quad: degrees clockwise
    const Texture* texture = nullptr;
    PixelBox source;  // Sprite: the texture's pixels
    bool clipped = false;
    PixelBox clip;
    // Derived: every pixel it may touch; the pixels it surely covers when opaque;
    // whether drawing only a part of it gives exactly that part of the whole.
    PixelBox bounds;
    PixelBox cover;
    bool cuttable = true;

    // The same drawing call (derived fields follow from the rest).
    bool SameCall(const DrawCommand& other) const;
    std::size_t Hash() const;
};

// The commands of one frame, in drawing order.
class DrawList {
public:
    void Reset();
    void Add(const DrawCommand& command, std::shared_ptr<const Texture> texture);
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    bool IsEmpty() const { return commands_.empty(); }

    // The pixels that may differ between drawing `previous` and this list:
    // under every command of either that the other lacks, in order.
    std::vector<PixelBox> ChangedSince(const DrawList& previous) const;
    // The areas to redraw for those pixels: boxes that do not overlap (a pixel
    // drawn twice would blend twice), grown until no command that cannot be
    // cut lies partly inside one, all inside `output`.
    std::vector<PixelBox> RedrawAreas(std::vector<PixelBox> changed, const PixelBox& output) const;
    // The first command that shows in `area`: everything before the last
    // opaque fill that covers the whole area is painted over anyway.
    std::size_t FirstVisible(const PixelBox& area) const;
    // The boxes that opaque fills drawn soon after command `index` surely cover
    // (a tile's face over its shadow): those pixels need not be drawn by it.
    std::vector<PixelBox> CoveredSoonAfter(std::size_t index) const;
    // The one opaque colour of every pixel in `box` just before command `index`
    // draws, when an opaque fill shortly before it (from `first` on) painted the
    // whole box and nothing drawn since touched it; nullopt when not sure.
    std::optional<ColorBytes> SolidColorUnder(std::size_t index, const PixelBox& box, std::size_t first) const;
    // The big boxes that opaque fills surely paint, with the index of each fill
    // (a popup's card): what lies wholly under one and is drawn before it is hidden.
    struct Painted {
        std::size_t index = 0;
        PixelBox box;
    };
    std::vector<Painted> LargePaintedBoxes(long long minimumPixels) const;
    // The texture command `index` draws (null for fills).
    const std::shared_ptr<const Texture>& TextureOf(std::size_t index) const { return textures_[index]; }

private:
    // The boxes an opaque fill surely paints in its colour; none for anything else.
    static std::vector<PixelBox> SurelyPainted(const DrawCommand& command);

    std::vector<DrawCommand> commands_;
    // The texture of each command, kept alive while the list may be compared,
    // so that no new texture can take an old one's address.
    std::vector<std::shared_ptr<const Texture>> textures_;
};

}  // namespace engine
