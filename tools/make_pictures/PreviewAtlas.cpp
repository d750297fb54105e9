/*
 * Collects named thumbnails in the order they are added, then lays them out left to right and top
 * to bottom on one sheet. Saving writes the picture first and then an index whose rectangles come
 * from the same x and y used for pasting, so the two agree.
 */
#include "PreviewAtlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "paint/AtlasIndex.h"
#include "paint/PngFile.h"

namespace tessaly::pictures {

Image PreviewAtlas::thumbnailOf(const Image& picture) { return picture.scaledDown(kThumbnailSize, kThumbnailSize); }

void PreviewAtlas::addThumbnail(const std::string& name, Image thumbnail) {
    entries_.push_back({name, std::move(thumbnail)});
}

void PreviewAtlas::save(const std::filesystem::path& folder, const std::string& textureName,
                        const std::string& indexName) const {
    const int count = static_cast<int>(entries_.size());
    const int columns = std::min(count, kThumbnailsPerRow);
    // Rounds up so a part-filled last row still gets space: 23 thumbnails give (23 + 9) / 10 = 3
    // rows.
    const int rows = (count + kThumbnailsPerRow - 1) / kThumbnailsPerRow;
    // With no entries both counts are 0, and the max keeps the sheet one blank cell in size.
    Image sheet(std::max(1, columns) * kThumbnailSize, std::max(1, rows) * kThumbnailSize);

    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int x = (i % kThumbnailsPerRow) * kThumbnailSize;
        const int y = (i / kThumbnailsPerRow) * kThumbnailSize;
        const Entry& entry = entries_[static_cast<std::size_t>(i)];
        sheet.paste(entry.thumbnail, x, y);
        sprites.push_back({{"name", entry.name}, {"x", x}, {"y", y}, {"w", kThumbnailSize}, {"h", kThumbnailSize}});
    }
    savePng(sheet, folder / textureName);

    paint::writeAtlasIndex(folder / indexName, textureName, sprites);
}

}  // namespace tessaly::pictures
