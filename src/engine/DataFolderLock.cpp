/*
 * Holds the folder by keeping an exclusively flocked file open from constructor to destructor; a
 * failed open or lock leaves the descriptor at -1 and a reason instead.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    // A folder that cannot be made shows up as a failed open below.
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        whyNot_ = "cannot open \"" + file.string() + "\": " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another open of the file has the lock, even one in this same process.
        heldByAnother_ = errno == EWOULDBLOCK;
        whyNot_ = heldByAnother_ ? "another game is running on it"
                                 : "cannot lock \"" + file.string() + "\": " + std::strerror(errno);
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

DataFolderLock::~DataFolderLock() {
    // Closing the file lets go of the lock.
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine
