#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "paint/Image.h"

namespace tessaly::uiart {

// How far in from each edge a 9-slice sprite's corners reach: those parts keep their size
// when the sprite is stretched. All zero for sprites that are only ever scaled.
struct SliceBorder {
    int left = 0, right = 0, top = 0, bottom = 0;

    bool empty() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

// The UI sprite sheet: sprites packed tightly into one texture with clear gutters between
// them, and a JSON index of their rectangles in the engine's atlas format.
class SpriteSheet {
public:
    // Clear pixels around every sprite, so linear filtering never picks up a neighbour.
    static constexpr int kGutter = 2;

    // `width` is the sheet's width; its height grows to fit.
    explicit SpriteSheet(int width) : width_(width) {}

    // Adds a sprite; sprites keep this order in the index.
    void add(const std::string& name, paint::Image image, SliceBorder border = {});

    // Packs the sprites and writes the sheet as `textureName` and its index as `indexName`,
    // both in `folder`. Throws std::runtime_error when a sprite does not fit or a file
    // cannot be written.
    void save(const std::filesystem::path& folder, const std::string& textureName, const std::string& indexName) const;

private:
    struct Entry {
        std::string name;
        paint::Image image;
        SliceBorder border;
    };
    struct Placement {
        int x = 0, y = 0;
    };
    struct Packing {
        std::vector<Placement> places;  // the top-left corner of each entry, in entry order
        int height = 0;                 // how tall the sheet must be
    };

    Packing pack() const;

    int width_;
    std::vector<Entry> entries_;
};

}  // namespace tessaly::uiart
