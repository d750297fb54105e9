#pragma once
// The game's bundled files (level data, pictures, sounds, fonts), found by
// resource path.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// Looks up resources under one root folder. A resource path is relative to the
// root and has no extension ("Data/DataMode1", "LevelImages/1a"); the lookup
// adds the extension. Paths that could leave the root (absolute, or with ".."
// parts) are refused with a logged error, so outside input cannot read
// arbitrary files.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log);

    const std::filesystem::path& Root() const { return root_; }

    // The contents of a text resource, byte for byte: path.json, else
    // path.txt. Nullopt when there is neither (nothing is logged: the caller
    // decides whether that is an error).
    std::optional<std::string> LoadText(std::string_view path) const;

    // The first existing file among path.ext for the extensions in order
    // ("png" and ".png" both work; "" means the path as given). Nullopt when
    // none exists.
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) const;

    // The root to use when none is given: $TESSALY_RESOURCES if set, else the
    // folder "resources" next to the running executable.
    static std::filesystem::path DefaultRoot();

    // Whether a resource path stays inside the root; logs the refusal when not.
    bool IsSafe(std::string_view path) const;

private:
    std::filesystem::path root_;
    Log& log_;
};

}  // namespace engine
