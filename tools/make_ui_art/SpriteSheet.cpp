/*
 * Collects named images and turns them into one texture plus a JSON index. Sprites gather in
 * entries_ through add(); save() then runs everything else in one pass. pack() sorts indices by
 * size and asks a Skyline for a spot for each box, storing places by entry number, so the index
 * keeps the order of adding while the packing does not. After pasting, colour is spread into the
 * clear pixels, and only then are the two files written.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>

#include "paint/AtlasIndex.h"
#include "paint/PngFile.h"

namespace tessaly::uiart {

namespace {

// The top edge of the packed area across the sheet, as runs of equal height from left to right.
class Skyline {
public:
    // The runs stay sorted, touch without gaps and together span the full width; findSpot() and
    // raise() both rely on that.
    explicit Skyline(int width) : runs_{{0, width, 0}} {}

    // The lowest spot where a box of this size fits, leftmost among equals; false if none.
    bool findSpot(int width, int sheetWidth, int& x, int& y) const {
        bool found = false;
        for (const Run& start : runs_) {
            // Runs go left to right, so once one start is too far right, all later ones are too.
            if (start.x + width > sheetWidth) break;
            const int top = topOver(start.x, width);
            // Strictly lower, so the leftmost of equally low spots wins.
            if (!found || top < y) {
                found = true;
                x = start.x;
                y = top;
            }
        }
        return found;
    }

    // Raises the skyline over [x, x + width) to `top`.
    void raise(int x, int width, int top) {
        // Rebuilds the list in order: untouched runs are copied, overlapped ones are cut at x and
        // x + width. Raising [0, 4) to 5 on a single run of width 10 at height 0 gives {0, 4, 5}
        // and {4, 6, 0}.
        std::vector<Run> raised;
        for (const Run& run : runs_) {
            const int end = run.x + run.width;
            if (end <= x || run.x >= x + width) {
                raised.push_back(run);
                continue;
            }
            if (run.x < x) raised.push_back({run.x, x - run.x, run.top});
            // Adds the new run once, however many old runs it overlaps: after that the last run
            // ends beyond x and the test fails.
            if (raised.empty() || raised.back().x + raised.back().width <= x) raised.push_back({x, width, top});
            if (end > x + width) raised.push_back({x + width, end - x - width, run.top});
        }
        runs_.clear();
        // Neighbours of equal height become one run, so findSpot() tries fewer starts.
        for (const Run& run : raised) {
            if (!runs_.empty() && runs_.back().top == run.top)
                runs_.back().width += run.width;
            else
                runs_.push_back(run);
        }
    }

private:
    struct Run {
        int x, width, top;
    };

    // A box rests on the highest run beneath any part of it; space under it over lower runs is
    // lost.
    int topOver(int x, int width) const {
        int top = 0;
        for (const Run& run : runs_)
            if (run.x < x + width && run.x + run.width > x) top = std::max(top, run.top);
        return top;
    }

    std::vector<Run> runs_;
};

// Gives every clear pixel next to a visible one the average colour of its visible
// neighbours, `reach` times over. The texture is drawn with linear filtering and straight
// alpha, so edges then fade into their own colour instead of into black.
void spreadColourIntoClearPixels(paint::Image& sheet, int reach) {
    const int width = sheet.width(), height = sheet.height();
    std::uint8_t* bytes = sheet.bytes();
    std::vector<bool> known(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = bytes[i * 4 + 3] > 0;
    for (int round = 0; round < reach; ++round) {
        // Pixels filled in this round are marked in a copy, so they don't feed their neighbours
        // until the next round and colour moves exactly one pixel per round.
        std::vector<bool> nowKnown = known;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t index = static_cast<std::size_t>(y * width + x);
                if (known[index]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t neighbour = static_cast<std::size_t>(ny * width + nx);
                        if (!known[neighbour]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += bytes[neighbour * 4 + static_cast<std::size_t>(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Only the colour changes; alpha stays 0, so the pixel remains invisible. Adding
                // count / 2 rounds to nearest: a sum of 201 over 2 neighbours gives 101.
                for (int c = 0; c < 3; ++c)
                    bytes[index * 4 + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((sum[c] + count / 2) / count);
                nowKnown[index] = true;
            }
        }
        known = std::move(nowKnown);
    }
}

}  // namespace

void SpriteSheet::add(const std::string& name, paint::Image image, SliceBorder border) {
    entries_.push_back({name, std::move(image), border});
}

// Skyline packing, tallest sprites first, each sprite with its gutter on every side.
SpriteSheet::Packing SpriteSheet::pack() const {
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not entries, and stably, so sprites of equal size keep their order and the
    // same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const paint::Image &first = entries_[a].image, &second = entries_[b].image;
        if (first.height() != second.height()) return first.height() > second.height();
        return first.width() > second.width();
    });

    // Each box carries its gutter on the left and top only, so the right-hand gutter is held back
    // here. On a 1280 sheet 1278 remain, and the widest sprite that fits is 1276: it covers
    // columns 2 to 1277.
    const int usable = width_ - kGutter;
    Skyline skyline(usable);
    Packing packing;
    packing.places.resize(entries_.size());
    for (const std::size_t index : order) {
        const Entry& entry = entries_[index];
        const int boxWidth = entry.image.width() + kGutter, boxHeight = entry.image.height() + kGutter;
        int x = 0, y = 0;
        if (!skyline.findSpot(boxWidth, usable, x, y))
            throw std::runtime_error("sprite " + entry.name + " is wider than the sheet");
        skyline.raise(x, boxWidth, y + boxHeight);
        packing.places[index] = {x + kGutter, y + kGutter};
        // The extra gutter keeps clear rows below the lowest sprite.
        packing.height = std::max(packing.height, y + boxHeight + kGutter);
    }
    return packing;
}

void SpriteSheet::save(const std::filesystem::path& folder, const std::string& textureName,
                       const std::string& indexName) const {
    // Packing comes first because it sets the sheet's height; if it throws, no file has been
    // touched.
    const Packing packing = pack();
    paint::Image sheet(width_, packing.height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const Placement& at = packing.places[i];
        sheet.paste(entry.image, at.x, at.y);
        nlohmann::ordered_json sprite = {
            {"name", entry.name}, {"x", at.x}, {"y", at.y}, {"w", entry.image.width()}, {"h", entry.image.height()}};
        // The index lists the border as left, right, top, bottom, and leaves the key out when all
        // four are zero.
        if (!entry.border.empty())
            sprite["border"] = {entry.border.left, entry.border.right, entry.border.top, entry.border.bottom};
        sprites.push_back(std::move(sprite));
    }
    spreadColourIntoClearPixels(sheet, kGutter);
    paint::savePng(sheet, folder / textureName);

    paint::writeAtlasIndex(folder / indexName, textureName, sprites);
}

}  // namespace tessaly::uiart
