/*
 * Remembers which pictures were asked for and hands back ready-made copies of them. Find records
 * each request and tells the caller when a copy is worth making; the caller then passes it to
 * Keep, which fills the entry Find created. EndFrame advances the frame counter that Find compares
 * against, and trims old entries once the kept pixels or the entry count pass their bounds.
 */
#include "engine/SpriteCopyCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/HashMix.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// How much each cache keeps at most: a 14 x 14 board's numbers take about half a million pixels.
constexpr long long kMostKeptPixels = 2'000'000;
constexpr std::size_t kMostEntries = 2048;

long long PixelsOf(const Texture& texture) { return static_cast<long long>(texture.Width()) * texture.Height(); }

}  // namespace

std::size_t SpriteCopyKeyHash::operator()(const SpriteCopyKey& key) const {
    std::size_t seed = std::hash<const void*>{}(key.texture);
    HashMix(seed, static_cast<std::size_t>(key.source.x0) * 73856093u ^ static_cast<std::size_t>(key.source.y0));
    HashMix(seed, static_cast<std::size_t>(key.source.x1) * 19349663u ^ static_cast<std::size_t>(key.source.y1));
    HashMix(seed, BitsOf(key.tint));
    HashMix(seed, BitsOf(key.under));
    HashMix(seed, BitsOf(key.width));
    HashMix(seed, BitsOf(key.height));
    return seed;
}

std::shared_ptr<Texture> SpriteCopyCache::Find(const SpriteCopyKey& key, const std::shared_ptr<const Texture>& source,
                                               bool& worthMaking) {
    worthMaking = false;
    auto at = entries_.find(key);
    // An expired source locks to null, so it never matches a live picture at the same address.
    if (at != entries_.end() && at->second.source.lock() != source) {
        // A new picture where an old, freed one was.
        Forget(at);
        at = entries_.end();
    }
    if (at == entries_.end()) {
        entries_.emplace(key, Entry{source, nullptr, frame_});
        return nullptr;
    }
    Entry& entry = at->second;
    // Asked in frame 6 and again in frame 7, 6 + 1 >= 7 holds; last asked in frame 5, it does not.
    worthMaking = entry.copy == nullptr && entry.lastAsked + 1 >= frame_;
    entry.lastAsked = frame_;
    return entry.copy;
}

void SpriteCopyCache::Keep(const SpriteCopyKey& key, std::shared_ptr<Texture> copy) {
    auto at = entries_.find(key);
    // Without an entry from Find the copy is dropped, as there is no source to check it against.
    if (at == entries_.end() || copy == nullptr) return;
    if (at->second.copy) keptPixels_ -= PixelsOf(*at->second.copy);
    keptPixels_ += PixelsOf(*copy);
    at->second.copy = std::move(copy);
}

void SpriteCopyCache::EndFrame() {
    ++frame_;
    if (keptPixels_ <= kMostKeptPixels && entries_.size() <= kMostEntries) return;
    // Forget the longest unused until well under the bounds, so that this runs seldom.
    std::vector<std::uint64_t> ages;
    ages.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) ages.push_back(entry.lastAsked);
    std::sort(ages.begin(), ages.end());
    // The median age: for 3, 5, 5, 9 the cutoff is 5, and three entries go.
    const std::uint64_t cutoff = ages[ages.size() / 2];
    for (auto at = entries_.begin(); at != entries_.end();) {
        // Taken first, because Forget invalidates the iterator it erases.
        auto next = std::next(at);
        if (at->second.lastAsked <= cutoff) Forget(at);
        at = next;
    }
}

void SpriteCopyCache::Forget(std::unordered_map<SpriteCopyKey, Entry, SpriteCopyKeyHash>::iterator at) {
    // Uncounted before the erase, which destroys the entry.
    if (at->second.copy) keptPixels_ -= PixelsOf(*at->second.copy);
    entries_.erase(at);
}

}  // namespace engine
