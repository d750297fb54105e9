#pragma once
// Writing a file so that a crash or a kill at any moment leaves either the
// old file or the whole new one, never half of it: the bytes go to a
// temporary file beside it, reach the disk, and only then take its name.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` as `file`; false with `error` set when it could not (the old file, if any, is untouched).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// The temporary name WriteFileAtomically writes first; one left behind by a kill is never a finished file.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

}  // namespace engine
