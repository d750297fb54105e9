#pragma once
// One game per data folder: a second game on the same saved progress would
// write its whole record over the first one's, and a win would be lost. The
// lock is the operating system's, on a small file in the folder, so it goes
// with the process however it ends (a kill included) and never goes stale.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    // Tries to take the lock of `folder` (creating the folder as needed); never waits.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether this game holds the folder; false when another game does (or the lock file cannot be made).
    bool Held() const { return descriptor_ >= 0; }
    // Whether another game holds it (rather than the lock file being out of reach).
    bool HeldByAnother() const { return heldByAnother_; }
    // Why the lock is not held, for the log; empty when it is.
    const std::string& WhyNot() const { return whyNot_; }

    static constexpr const char* kFileName = "tessaly.lock";

private:
    int descriptor_ = -1;
    bool heldByAnother_ = false;
    std::string whyNot_;
};

}  // namespace engine
