/*
 * Replaces a file's contents through POSIX calls: fill a sibling temporary, fsync it, rename it
 * over the target, then fsync the folder. The order matters, because a rename reaching the disk
 * before the bytes could leave the name on an incomplete file.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Writes everything, through interruptions and short writes.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        // A signal arrived before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The new name must reach the disk too, or a power cut could bring back the old one.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // Appends to the name, so "save.json" gives "save.json.tmp" in the same folder, where a rename
    // stays within one file system.
    temporary += ".tmp";
    return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::filesystem::path temporary = TemporaryFileFor(file);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool written = WriteAll(descriptor, bytes);
    if (!written) error = std::strerror(errno);
    if (written && ::fsync(descriptor) != 0) {
        error = std::strerror(errno);
        written = false;
    }
    // Closing can report a late write error; an earlier error keeps its own message.
    if (::close(descriptor) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    std::error_code renamed;
    if (written) std::filesystem::rename(temporary, file, renamed);
    if (!written || renamed) {
        if (renamed) error = renamed.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace engine
