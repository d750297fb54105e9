#pragma once
// The player's own pictures: photos cut to a board's shape and kept in the
// data folder's "pictures" folder, each as a PNG at the size the board draws
// it beside a small preview. The game names them ("my-1", "my-2", ...); no
// name or path from outside ever reaches the disk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Pixels.h"
#include "engine/Signal.h"

namespace tessaly {

// One kept picture and its files.
struct MyPicture {
    std::string name;  // "my-3"
    std::filesystem::path file;
    std::filesystem::path preview;
    int width = 0;
    int height = 0;
};

class MyPictures {
public:
    // The longest side a kept picture has (the board is drawn at most this wide), the
    // least it is enlarged to (so a 14-wide board still gets pieces worth seeing), and a preview's.
    static constexpr int kLargestSide = 1024;
    static constexpr int kLeastSide = 256;
    static constexpr int kPreviewSide = 192;

    // Pictures kept in `folder`; an empty folder means there is nowhere to keep them
    // (a game that only reads its data folder), and Add refuses.
    MyPictures(std::filesystem::path folder, engine::Log& log);

    // The kept pictures, oldest first. Read from the folder on first use: a damaged
    // picture is skipped with one log line, and what a kill left half written is cleared away.
    const std::vector<MyPicture>& All();
    const MyPicture* Find(std::string_view name);

    // The result of keeping a picture: its name, or why nothing was kept.
    struct Added {
        std::string name;
        std::string refusal;
        bool Ok() const { return refusal.empty(); }
    };
    // Keeps the `crop` of an upright picture, scaled to the kept size.
    Added Add(const engine::Pixels& picture, engine::PixelRect crop);
    // Deletes a kept picture; false when there is none of that name.
    bool Remove(std::string_view name);

    // Whether a picture name is one of ours ("my-" and a number), as records and boards name them.
    static bool IsMyPictureName(std::string_view name);
    // The size a crop of this size is kept at: its shape, the longest side within the limits.
    static std::pair<int, int> KeptSize(int width, int height, int longestSide);

    // After every Add and Remove, for the screens that list them.
    engine::Signal<> changed;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    void Load();
    std::optional<MyPicture> Read(const std::filesystem::path& file, const std::string& name);

    std::filesystem::path folder_;
    engine::Log& log_;
    std::vector<MyPicture> pictures_;
    int highestNumber_ = 0;  // of every name seen, damaged pictures too, so no name is used twice
    bool loaded_ = false;
};

}  // namespace tessaly
