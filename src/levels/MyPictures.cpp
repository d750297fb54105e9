/*
 * Keeps a numbered set of PNG pictures, each with a small preview, in one folder, and mirrors that
 * folder in a list in memory. The list is read on the first call to All, and Find, Add and Remove
 * go through All, so the numbers already taken are known before a new name is chosen. Add crops,
 * scales and encodes, writes two files, and only then extends the list; Remove deletes the
 * picture's file before its entry. Both emit `changed` last, when the folder and the list agree.
 */
#include "levels/MyPictures.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/PictureImport.h"

namespace tessaly {

namespace {

constexpr std::string_view kPrefix = "my-";
constexpr std::string_view kPictureEnd = ".png";
constexpr std::string_view kPreviewEnd = ".preview.png";

// The number in "my-N", or nothing for any other name.
std::optional<int> NumberOf(std::string_view name) {
    if (!name.starts_with(kPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Each number has one accepted spelling, so NameOf gives back the very name that was read.
    // "my-3x" stops before its end, "my-" and a number too large for an int set the error, and
    // "my-07" falls to the leading zero. The front() test comes last because by then at least one
    // digit is known to exist.
    if (error != std::errc{} || end != digits.data() + digits.size() || number <= 0 || digits.front() == '0') {
        return std::nullopt;
    }
    return number;
}

std::string NameOf(int number) { return std::string(kPrefix) + std::to_string(number); }

}  // namespace

MyPictures::MyPictures(std::filesystem::path folder, engine::Log& log) : folder_(std::move(folder)), log_(log) {}

bool MyPictures::IsMyPictureName(std::string_view name) { return NumberOf(name).has_value(); }

std::pair<int, int> MyPictures::KeptSize(int width, int height, int longestSide) {
    if (width <= 0 || height <= 0) return {0, 0};
    // Rounds to the nearest pixel: 4000 by 3000 with a longest side of 1024 has scale 0.256 and
    // gives 1024 by 768. The floor of 1 keeps a very thin picture from losing its short side
    // altogether.
    const double scale = static_cast<double>(longestSide) / std::max(width, height);
    return {std::max(1, static_cast<int>(width * scale + 0.5)), std::max(1, static_cast<int>(height * scale + 0.5))};
}

const std::vector<MyPicture>& MyPictures::All() {
    if (!loaded_) Load();
    return pictures_;
}

// The pointer leads into the list itself, so it must not be held across an Add or a Remove.
const MyPicture* MyPictures::Find(std::string_view name) {
    for (const MyPicture& picture : All()) {
        if (picture.name == name) return &picture;
    }
    return nullptr;
}

std::optional<MyPicture> MyPictures::Read(const std::filesystem::path& file, const std::string& name) {
    const engine::ImportedPicture read = engine::ImportPictureFile(file);
    if (!read.Ok() || read.pixels->width > kLargestSide || read.pixels->height > kLargestSide) {
        log_.Error("My pictures: " + file.filename().string() + " is damaged and is skipped (" +
                   (read.Ok() ? std::string("larger than a kept picture") : read.refusal) + ")");
        return std::nullopt;
    }
    std::filesystem::path preview = folder_ / (name + std::string(kPreviewEnd));
    return MyPicture{name, file, std::move(preview), read.pixels->width, read.pixels->height};
}

void MyPictures::Load() {
    // Set before anything is read, so a missing or unreadable folder counts as an empty list and
    // is not tried again on each ask.
    loaded_ = true;
    pictures_.clear();
    std::error_code error;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, error)) return;
    std::vector<std::pair<int, std::filesystem::path>> found;
    // Gathered first and removed after the loop, because deleting files while the iterator walks
    // the folder could disturb the walk.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".tmp")) {
            leftovers.push_back(entry.path());  // a save a kill interrupted
            continue;
        }
        if (!file.ends_with(kPictureEnd) || file.ends_with(kPreviewEnd)) continue;
        const auto number = NumberOf(std::string_view(file).substr(0, file.size() - kPictureEnd.size()));
        if (!number) continue;
        highestNumber_ = std::max(highestNumber_, *number);
        found.emplace_back(*number, entry.path());
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, error);
    // Sorts by number, not by name, which would put "my-10" ahead of "my-2".
    std::sort(found.begin(), found.end());
    for (const auto& [number, file] : found) {
        if (auto picture = Read(file, NameOf(number))) pictures_.push_back(std::move(*picture));
    }
}

MyPictures::Added MyPictures::Add(const engine::Pixels& picture, engine::PixelRect crop) {
    // Called for its effect: loading sets highestNumber_. Without it a first Add would choose
    // "my-1" and overwrite a picture already kept.
    All();
    if (folder_.empty()) return {{}, "Pictures cannot be kept: another game is using the data folder."};
    crop.x = std::clamp(crop.x, 0, picture.width);
    crop.y = std::clamp(crop.y, 0, picture.height);
    // Cuts off what reaches past the edge: x 900 and width 200 in a picture 1000 wide leave 100. A
    // crop that starts at the edge is left with 0 and is refused below.
    crop.width = std::min(crop.width, picture.width - crop.x);
    crop.height = std::min(crop.height, picture.height - crop.y);
    if (crop.width <= 0 || crop.height <= 0) return {{}, "There is nothing of the picture to keep."};
    // A 14 by 10 crop is enlarged to 256 by 183 and gets a 192 by 137 preview; a 3000 by 2000 one
    // shrinks to 1024 by 683.
    const int longest = std::clamp(std::max(crop.width, crop.height), kLeastSide, kLargestSide);
    const auto [width, height] = KeptSize(crop.width, crop.height, longest);
    const engine::Pixels kept = engine::CropScaled(picture, crop, width, height);
    const auto [previewWidth, previewHeight] = KeptSize(width, height, kPreviewSide);
    const auto png = engine::EncodePng(kept);
    const auto previewPng =
        engine::EncodePng(engine::CropScaled(kept, {0, 0, width, height}, previewWidth, previewHeight));
    // Both encodings are finished before the disk is touched, so a failure here leaves the folder
    // as it was.
    if (!png || !previewPng) return {{}, "The picture could not be prepared for keeping."};

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::string name = NameOf(highestNumber_ + 1);
    const std::filesystem::path file = folder_ / (name + std::string(kPictureEnd));
    const std::filesystem::path preview = folder_ / (name + std::string(kPreviewEnd));
    std::string why;
    // The preview first: the picture's own file is what makes it kept, so a kill
    // in between leaves no half-kept picture, only a preview the next one replaces.
    if (!engine::WriteFileAtomically(preview, *previewPng, why) || !engine::WriteFileAtomically(file, *png, why)) {
        log_.Error("My pictures: cannot write " + name + ": " + why);
        // The preview may already be written when the picture's own file fails. highestNumber_ is
        // not raised yet, so the next Add tries the same number.
        std::filesystem::remove(preview, error);
        return {{}, "The picture could not be kept: " + why + "."};
    }
    highestNumber_ += 1;
    pictures_.push_back({name, file, preview, width, height});
    changed.Emit();
    return {name, {}};
}

bool MyPictures::Remove(std::string_view name) {
    // Both calls return the same list, so the iterators belong together and can be compared with
    // pictures_.end() below.
    const auto found =
        std::find_if(All().begin(), All().end(), [name](const MyPicture& picture) { return picture.name == name; });
    if (found == pictures_.end()) return false;
    std::error_code error;
    // The picture's file first: without it the preview alone is never listed.
    std::filesystem::remove(found->file, error);
    // A file that is already gone sets no error, so its entry is still dropped. On a real error
    // the entry stays, as the picture is still on disk.
    if (error) {
        log_.Error("My pictures: cannot delete " + found->name + ": " + error.message());
        return false;
    }
    std::filesystem::remove(found->preview, error);
    // highestNumber_ is not lowered, so the number is not handed out again during this run.
    pictures_.erase(found);
    changed.Emit();
    return true;
}

}  // namespace tessaly
