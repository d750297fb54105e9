/*
 * Holds pictures and raw bytes in two maps under one mutex until a loader takes them. Each entry
 * is handed over once: taking removes it, and a taken picture must then be freed by the taker.
 * What is left is freed by Clear or the destructor.
 */
#include "engine/DecodedFiles.h"

#include <SDL.h>

namespace engine {

DecodedFiles::~DecodedFiles() {
    for (auto& [file, picture] : pictures_) SDL_FreeSurface(picture);
}

// Normalised by text alone, so "a/./b.png" and "a/c/../b.png" share the entry "a/b.png", while a
// relative and an absolute path stay apart.
std::string DecodedFiles::Key(const std::filesystem::path& file) { return file.lexically_normal().string(); }

void DecodedFiles::PutPicture(const std::filesystem::path& file, SDL_Surface* picture) {
    if (!picture) return;
    std::lock_guard lock(mutex_);
    SDL_Surface*& slot = pictures_[Key(file)];
    // The map holds raw pointers, so a replaced picture would leak here.
    if (slot) SDL_FreeSurface(slot);
    slot = picture;
}

SDL_Surface* DecodedFiles::TakePicture(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(Key(file));
    if (found == pictures_.end()) return nullptr;
    SDL_Surface* picture = found->second;
    pictures_.erase(found);
    return picture;
}

void DecodedFiles::PutBytes(const std::filesystem::path& file, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    bytes_[Key(file)] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> DecodedFiles::TakeBytes(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto found = bytes_.find(Key(file));
    if (found == bytes_.end()) return std::nullopt;
    std::vector<std::uint8_t> bytes = std::move(found->second);
    bytes_.erase(found);
    return bytes;
}

void DecodedFiles::Clear() {
    std::lock_guard lock(mutex_);
    for (auto& [file, picture] : pictures_) SDL_FreeSurface(picture);
    pictures_.clear();
    bytes_.clear();
}

std::size_t DecodedFiles::Waiting() const {
    std::lock_guard lock(mutex_);
    return pictures_.size() + bytes_.size();
}

}  // namespace engine
