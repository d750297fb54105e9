#include "engine/MoveAside.h"

#include <system_error>

namespace engine {

namespace {

// The files SQLite may keep next to a database, which belong to it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Past this many kept copies something else is wrong; the last name is reused.
constexpr int kMostKeptCopies = 100;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

// The first "<file>.damaged[-N]" that no file has yet.
std::filesystem::path FreeName(const std::filesystem::path& file) {
    std::filesystem::path candidate = WithSuffix(file, ".damaged");
    std::error_code ignored;
    for (int copy = 2; copy <= kMostKeptCopies && std::filesystem::exists(candidate, ignored); ++copy) {
        candidate = WithSuffix(file, ".damaged-" + std::to_string(copy));
    }
    return candidate;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path kept = FreeName(file);
    std::error_code failed;
    std::filesystem::rename(file, kept, failed);
    if (failed) {
        error = failed.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        std::error_code missing;
        if (!std::filesystem::exists(companion, missing)) continue;
        // A journal left beside the new file would be replayed into it: when it cannot go along, it goes.
        std::error_code stuck;
        std::filesystem::rename(companion, WithSuffix(kept, suffix), stuck);
        if (stuck) std::filesystem::remove(companion, stuck);
    }
    return kept;
}

}  // namespace engine
