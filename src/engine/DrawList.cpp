#include "engine/DrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

// How many commands after a translucent fill are searched for opaque fills over it.
constexpr std::size_t kCoverLookAhead = 4;
// Beyond this many separate areas, one box around them all is cheaper to redraw.
constexpr std::size_t kMostAreas = 12;

// Joins overlapping boxes until none overlap; too many become one.
void MergeOverlapping(std::vector<PixelBox>& boxes) {
    std::erase_if(boxes, [](const PixelBox& box) { return box.IsEmpty(); });
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (!boxes[i].Intersects(boxes[j])) continue;
                boxes[i] = boxes[i].Union(boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    if (boxes.size() > kMostAreas) {
        PixelBox all;
        for (const PixelBox& box : boxes) all = all.Union(box);
        boxes = {all};
    }
}

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// The bits of a 32-bit value (std::bit_cast is missing from the browser build's library).
template <typename T>
std::uint32_t BitsOf(const T& value) {
    static_assert(sizeof(T) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void MixFloat(std::size_t& seed, float value) { Mix(seed, BitsOf(value)); }

void MixBox(std::size_t& seed, const PixelBox& box) {
    Mix(seed, static_cast<std::size_t>(box.x0) * 73856093u ^ static_cast<std::size_t>(box.y0) * 19349663u);
    Mix(seed, static_cast<std::size_t>(box.x1) * 83492791u ^ static_cast<std::size_t>(box.y1));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

PixelBox PixelBox::Union(const PixelBox& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

bool DrawCommand::SameCall(const DrawCommand& other) const {
    return kind == other.kind && color == other.color && SameRect(area, other.area) && radius == other.radius &&
           angle == other.angle && texture == other.texture && source == other.source && clipped == other.clipped &&
           (!clipped || clip == other.clip);
}

std::size_t DrawCommand::Hash() const {
    std::size_t seed = static_cast<std::size_t>(kind);
    Mix(seed, BitsOf(color));
    MixFloat(seed, area.x);
    MixFloat(seed, area.y);
    MixFloat(seed, area.width);
    MixFloat(seed, area.height);
    MixFloat(seed, radius);
    MixFloat(seed, angle);
    Mix(seed, std::hash<const void*>{}(texture));
    MixBox(seed, source);
    if (clipped) MixBox(seed, clip);
    return seed;
}

void DrawList::Reset() {
    commands_.clear();
    textures_.clear();
}

void DrawList::Add(const DrawCommand& command, std::shared_ptr<const Texture> texture) {
    commands_.push_back(command);
    if (texture) textures_.push_back(std::move(texture));
}

std::vector<PixelBox> DrawList::ChangedSince(const DrawList& previous) const {
    const auto& before = previous.commands_;
    // Most frames repeat the last one call for call, or up to a point.
    std::size_t same = 0;
    while (same < before.size() && same < commands_.size() && before[same].SameCall(commands_[same])) ++same;
    if (same == before.size() && same == commands_.size()) return {};

    // Where each of the remaining earlier calls stood, by its hash.
    std::unordered_map<std::size_t, std::vector<std::size_t>> places;
    places.reserve(before.size() - same);
    for (std::size_t i = same; i < before.size(); ++i) places[before[i].Hash()].push_back(i);

    // Pair the calls of both frames in drawing order, greedily; a pixel under
    // paired calls only is drawn by the same calls in the same order both times.
    std::vector<bool> paired(before.size(), false);
    std::fill(paired.begin(), paired.begin() + static_cast<std::ptrdiff_t>(same), true);
    std::vector<PixelBox> changed;
    std::size_t next = same;
    for (std::size_t j = same; j < commands_.size(); ++j) {
        const DrawCommand& command = commands_[j];
        bool found = false;
        if (auto place = places.find(command.Hash()); place != places.end()) {
            const auto& indices = place->second;
            for (auto at = std::lower_bound(indices.begin(), indices.end(), next); at != indices.end(); ++at) {
                if (before[*at].SameCall(command)) {
                    paired[*at] = true;
                    next = *at + 1;
                    found = true;
                    break;
                }
            }
        }
        if (!found) changed.push_back(command.bounds);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!paired[i]) changed.push_back(before[i].bounds);
    }
    return changed;
}

std::vector<PixelBox> DrawList::RedrawAreas(std::vector<PixelBox> changed, const PixelBox& output) const {
    for (PixelBox& box : changed) box = box.Intersect(output);
    MergeOverlapping(changed);
    bool grew = true;
    while (grew) {
        grew = false;
        for (PixelBox& area : changed) {
            for (const DrawCommand& command : commands_) {
                if (command.cuttable || !command.bounds.Intersects(area) || area.Contains(command.bounds)) continue;
                const PixelBox wider = area.Union(command.bounds).Intersect(output);
                if (wider == area) continue;
                area = wider;
                grew = true;
            }
        }
        // Growing may have made areas overlap.
        if (grew) MergeOverlapping(changed);
    }
    return changed;
}

std::size_t DrawList::FirstVisible(const PixelBox& area) const {
    for (std::size_t i = commands_.size(); i-- > 0;) {
        if (!commands_[i].cover.IsEmpty() && commands_[i].cover.Contains(area)) return i;
    }
    return 0;
}

std::vector<PixelBox> DrawList::CoveredSoonAfter(std::size_t index) const {
    std::vector<PixelBox> covered;
    const std::size_t end = std::min(commands_.size(), index + 1 + kCoverLookAhead);
    const PixelBox& bounds = commands_[index].bounds;
    for (std::size_t i = index + 1; i < end; ++i) {
        const DrawCommand& later = commands_[i];
        if (later.cover.Intersects(bounds)) covered.push_back(later.cover);
        // A rounded fill surely covers its middle band and its middle column.
        if (later.kind == DrawCommand::Kind::RoundedFill && later.color.a == 255) {
            const int radius = static_cast<int>(later.radius);
            const PixelBox whole{static_cast<int>(later.area.x), static_cast<int>(later.area.y),
                                 static_cast<int>(later.area.xMax()), static_cast<int>(later.area.yMax())};
            PixelBox band{whole.x0, whole.y0 + radius, whole.x1, whole.y1 - radius};
            PixelBox column{whole.x0 + radius, whole.y0, whole.x1 - radius, whole.y1};
            if (later.clipped) {
                band = band.Intersect(later.clip);
                column = column.Intersect(later.clip);
            }
            if (band.Intersects(bounds)) covered.push_back(band);
            if (column.Intersects(bounds)) covered.push_back(column);
        }
    }
    return covered;
}

}  // namespace engine
