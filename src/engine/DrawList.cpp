/*
 * Compares two frames' command lists to find which pixels need drawing again and which drawing can
 * be left out. ChangedSince gives the boxes under calls that differ, and RedrawAreas turns them
 * into separate areas that cut through no uncuttable command. FirstVisible then tells where
 * drawing can begin for an area, while CoveredSoonAfter, SolidColorUnder and LargePaintedBoxes
 * look for hidden pixels or a known colour, all three through SurelyPainted. commands_ and
 * textures_ are matched by index, so Add and Reset must change both together.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/HashMix.h"

namespace engine {

namespace {

// How many commands after a translucent fill (or before a picture) are searched
// for opaque fills over (or under) it.
constexpr std::size_t kCoverLookAhead = 4;
// Beyond this many separate areas, one box around them all is cheaper to redraw.
constexpr std::size_t kMostAreas = 12;

// Joins overlapping boxes until none overlap; too many become one.
void MergeOverlapping(std::vector<PixelBox>& boxes) {
    // Empty boxes intersect nothing, so they would never be joined and would still count towards
    // kMostAreas.
    std::erase_if(boxes, [](const PixelBox& box) { return box.IsEmpty(); });
    bool merged = true;
    while (merged) {
        merged = false;
        // The scan starts over after each join, because the larger box may reach one already
        // passed. With spans 0-2, 5-7 and 1-6, the first joins the third into 0-6, which now
        // overlaps 5-7. Each join removes a box, so the loop ends.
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

void MixFloat(std::size_t& seed, float value) { HashMix(seed, BitsOf(value)); }

void MixBox(std::size_t& seed, const PixelBox& box) {
    HashMix(seed, static_cast<std::size_t>(box.x0) * 73856093u ^ static_cast<std::size_t>(box.y0) * 19349663u);
    HashMix(seed, static_cast<std::size_t>(box.x1) * 83492791u ^ static_cast<std::size_t>(box.y1));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// Boxes that do not meet give reversed edges, which IsEmpty counts as empty: spans 0-5 and 8-10
// give x0 = 8 and x1 = 5.
PixelBox PixelBox::Intersect(const PixelBox& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

PixelBox PixelBox::Union(const PixelBox& other) const {
    // An empty box must not take part in the min and max: a default one at 0, 0 would stretch the
    // result to the output's corner.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

bool DrawCommand::SameCall(const DrawCommand& other) const {
    return kind == other.kind && color == other.color && SameRect(area, other.area) && radius == other.radius &&
           angle == other.angle && texture == other.texture && source == other.source && clipped == other.clipped &&
           (!clipped || clip == other.clip);
}

// Calls equal under SameCall have to hash alike to be paired, so the clip is left out when
// unclipped, just as SameCall ignores it. Different calls may share a hash; ChangedSince confirms
// each match with SameCall.
std::size_t DrawCommand::Hash() const {
    std::size_t seed = static_cast<std::size_t>(kind);
    HashMix(seed, BitsOf(color));
    MixFloat(seed, area.x);
    MixFloat(seed, area.y);
    MixFloat(seed, area.width);
    MixFloat(seed, area.height);
    MixFloat(seed, radius);
    MixFloat(seed, angle);
    HashMix(seed, std::hash<const void*>{}(texture));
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
    textures_.push_back(std::move(texture));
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
    // Indices go in ascending, which the lower_bound below depends on.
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
            // Only places from `next` on may match, which keeps the pairs in drawing order. With A
            // B C before and A C B now, A is the common start, C takes place 2 and `next` becomes
            // 3, so B finds no partner and its box is reported.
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
    // Calls that are gone or have moved leave old pixels behind, so their former bounds need
    // redrawing too.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!paired[i]) changed.push_back(before[i].bounds);
    }
    return changed;
}

std::vector<PixelBox> DrawList::RedrawAreas(std::vector<PixelBox> changed, const PixelBox& output) const {
    for (PixelBox& box : changed) box = box.Intersect(output);
    MergeOverlapping(changed);
    // Only the calls that must be drawn whole can make an area grow (confetti: hundreds).
    std::vector<PixelBox> uncuttable;
    for (const DrawCommand& command : commands_) {
        // Cut to the output, so that joining these bounds to an area cannot push it past the edge.
        if (!command.cuttable) uncuttable.push_back(command.bounds.Intersect(output));
    }
    bool grew = true;
    // Growth can chain, so rounds repeat until one changes nothing. An area 0-10 tested against
    // uncuttable spans 18-30 and 8-20, in that order, becomes 0-20 in the first round and meets
    // 18-30 only in the second, ending as 0-30. A merge may also take in new commands, which the
    // next round checks.
    while (grew) {
        grew = false;
        for (PixelBox& area : changed) {
            for (const PixelBox& bounds : uncuttable) {
                if (!bounds.Intersects(area) || area.Contains(bounds)) continue;
                area = area.Union(bounds);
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
        // Contains is true for an empty area whatever the box, so a command without a cover has to
        // be ruled out separately. When nothing covers the area, the result is 0 and drawing
        // starts from the first command.
        if (!commands_[i].cover.IsEmpty() && commands_[i].cover.Contains(area)) return i;
    }
    return 0;
}

std::vector<PixelBox> DrawList::CoveredSoonAfter(std::size_t index) const {
    std::vector<PixelBox> covered;
    // For index 10 this looks at commands 11 to 14, or fewer at the end of the list. The index
    // itself must be valid, since it is not checked.
    const std::size_t end = std::min(commands_.size(), index + 1 + kCoverLookAhead);
    const PixelBox& bounds = commands_[index].bounds;
    for (std::size_t i = index + 1; i < end; ++i) {
        for (const PixelBox& painted : SurelyPainted(commands_[i])) {
            if (painted.Intersects(bounds)) covered.push_back(painted);
        }
    }
    return covered;
}

std::optional<ColorBytes> DrawList::SolidColorUnder(std::size_t index, const PixelBox& box, std::size_t first) const {
    // Adding on the left keeps the unsigned subtraction from wrapping. Index 10 with first 2 stops
    // at 6, so 9 down to 6 are searched; index 3 with first 0 stops at 0.
    const std::size_t stop = index > first + kCoverLookAhead ? index - kCoverLookAhead : first;
    for (std::size_t i = index; i-- > stop;) {
        const DrawCommand& earlier = commands_[i];
        // A command that misses the box is passed over but still uses up one step of the
        // look-ahead.
        if (!earlier.bounds.Intersects(box)) continue;
        // The nearest call under the box must be an opaque fill over all of it.
        const bool solid = earlier.color.a == 255 &&
                           (earlier.kind == DrawCommand::Kind::Clear || earlier.kind == DrawCommand::Kind::Fill ||
                            earlier.kind == DrawCommand::Kind::RoundedFill);
        if (!solid) return std::nullopt;
        for (const PixelBox& painted : SurelyPainted(earlier)) {
            if (painted.Contains(box)) return earlier.color;
        }
        // The fill touches the box without one painted box holding all of it, for instance at a
        // rounded corner, so the colour is not certain and older commands cannot settle it.
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<DrawList::Painted> DrawList::LargePaintedBoxes(long long minimumPixels) const {
    std::vector<Painted> large;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        // A cheap look at the bounds first: most commands are small.
        const PixelBox& bounds = commands_[i].bounds;
        if (commands_[i].color.a != 255 ||
            (commands_[i].kind != DrawCommand::Kind::Fill && commands_[i].kind != DrawCommand::Kind::RoundedFill)) {
            continue;
        }
        // The width is widened before the multiplication, so a large area is not limited to int's
        // range.
        if (static_cast<long long>(bounds.x1 - bounds.x0) * (bounds.y1 - bounds.y0) < minimumPixels) continue;
        for (const PixelBox& box : SurelyPainted(commands_[i])) {
            if (static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0) >= minimumPixels) large.push_back({i, box});
        }
    }
    return large;
}

std::vector<PixelBox> DrawList::SurelyPainted(const DrawCommand& command) {
    if (command.color.a != 255) return {};
    if (command.kind != DrawCommand::Kind::RoundedFill) {
        if (command.cover.IsEmpty()) return {};
        return {command.cover};
    }
    // A rounded fill surely covers its middle band and its middle column.
    const int radius = static_cast<int>(command.radius);
    const PixelBox whole{static_cast<int>(command.area.x), static_cast<int>(command.area.y),
                         static_cast<int>(command.area.xMax()), static_cast<int>(command.area.yMax())};
    // For a 100 x 40 fill at 0, 0 with radius 10, the band is rows 10 to 30 at full width and the
    // column is x 10 to 90 at full height. Only the four 10 x 10 corner squares are left out,
    // where the curve may leave pixels unpainted.
    PixelBox band{whole.x0, whole.y0 + radius, whole.x1, whole.y1 - radius};
    PixelBox column{whole.x0 + radius, whole.y0, whole.x1 - radius, whole.y1};
    // Both boxes come from the unclipped area, so the clip has to be applied here, or pixels the
    // fill never reached would count as painted.
    if (command.clipped) {
        band = band.Intersect(command.clip);
        column = column.Intersect(command.clip);
    }
    return {band, column};
}

}  // namespace engine
