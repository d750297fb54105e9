#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PaintKit.h"

namespace tessaly::pictures {

// The level select's sprite sheet: every level picture shrunk to a thumbnail and packed in
// rows, with a JSON index naming each thumbnail's rectangle.
class PreviewAtlas {
public:
    static constexpr int kThumbnailSize = 192;
    static constexpr int kThumbnailsPerRow = 10;

    // Shrinks `picture` and adds it as the next thumbnail, under `name`.
    void add(const std::string& name, const Image& picture) { addThumbnail(name, thumbnailOf(picture)); }
    // The thumbnail of a picture, for adding later.
    static Image thumbnailOf(const Image& picture);
    // Adds a thumbnail made by thumbnailOf as the next one, under `name`.
    void addThumbnail(const std::string& name, Image thumbnail);

    // Writes the sheet as `textureName` and its index as `indexName`, both in `folder`.
    void save(const std::filesystem::path& folder, const std::string& textureName, const std::string& indexName) const;

private:
    struct Entry {
        std::string name;
        Image thumbnail;
    };

    std::vector<Entry> entries_;
};

}  // namespace tessaly::pictures
