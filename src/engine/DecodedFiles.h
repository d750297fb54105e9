#pragma once
// Files read and decoded ahead of use, while a loading screen draws, waiting
// for whoever loads them to take them (once). Filled from worker threads,
// taken on the frame thread; a file nobody preloaded is simply not here and
// its loader reads it as before.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class DecodedFiles {
public:
    DecodedFiles() = default;
    ~DecodedFiles();
    DecodedFiles(const DecodedFiles&) = delete;
    DecodedFiles& operator=(const DecodedFiles&) = delete;

    // Keeps a decoded picture; the store owns it until it is taken.
    void PutPicture(const std::filesystem::path& file, SDL_Surface* picture);
    // The decoded picture, now owned by the caller, or null.
    SDL_Surface* TakePicture(const std::filesystem::path& file);
    void PutBytes(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> TakeBytes(const std::filesystem::path& file);
    // Frees whatever nobody took.
    void Clear();
    // How many files wait to be taken.
    std::size_t Waiting() const;

private:
    static std::string Key(const std::filesystem::path& file);

    mutable std::mutex mutex_;
    std::map<std::string, SDL_Surface*> pictures_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
};

}  // namespace engine
