#pragma once
// Keeping a damaged file instead of deleting it: the game starts a new one,
// and the player (or a support engineer) can still recover the old.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` to "<file>.damaged" (or "<file>.damaged-2", "-3", ... when
// that name is taken), with the journal files SQLite keeps beside it, so the
// kept copy is whole. Gives the new name, or nothing with `error` saying why.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
