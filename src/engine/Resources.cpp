/*
 * Turns resource paths without extension into files under one root folder and reads the text ones.
 * Every lookup passes through FindFile, which checks the path before touching the disk, so
 * LoadText needs no check of its own. A file that is merely absent gives nullopt quietly, while a
 * refused path or a failed read is logged.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

bool Resources::IsSafe(std::string_view path) const {
    const auto refuse = [&](std::string_view reason) {
        log_.Error("Refused resource path \"" + std::string(path) + "\": " + std::string(reason));
        return false;
    };
    if (path.empty()) return refuse("it is empty");
    // A zero byte would silently cut the name short when the file is opened.
    if (path.find('\0') != std::string_view::npos) return refuse("it contains a zero byte");
    const std::filesystem::path relative(path);
    // Joining a rooted path with `/` would drop root_ altogether: root_ / "/etc/x" is just
    // "/etc/x".
    if (relative.has_root_path()) return refuse("it is not relative to the resource folder");
    for (const std::filesystem::path& part : relative) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return refuse("it must not contain \"..\"");
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) const {
    if (!IsSafe(path)) return std::nullopt;
    for (std::string_view extension : extensions) {
        if (extension.starts_with('.')) extension.remove_prefix(1);
        std::string name(path);
        // Appended as text, not with replace_extension, so a dot in the name survives: "Level.1"
        // with "png" becomes "Level.1.png".
        if (!extension.empty()) name += "." + std::string(extension);
        std::filesystem::path candidate = root_ / name;
        std::error_code error;
        // With an error code this does not throw on file system errors; such a candidate, or a
        // folder of that name, is passed over for the next extension.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const std::optional<std::filesystem::path> file = FindFile(path, {"json", "txt"});
    if (!file) return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    if (stream.is_open()) {
        std::string text(std::istreambuf_iterator<char>(stream), {});
        if (!stream.bad()) return text;
    }
    log_.Error("Could not read resource \"" + std::string(path) + "\" from \"" + file->string() + "\"");
    return std::nullopt;
}

std::filesystem::path Resources::DefaultRoot() {
    if (const char* configured = std::getenv("TESSALY_RESOURCES"); configured && *configured) return configured;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without that link the folder is taken relative to the current directory.
    if (error) return "resources";
    return executable.parent_path() / "resources";
}

}  // namespace engine
