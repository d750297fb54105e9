#pragma once
// Resource files that may arrive after the start. The desktop has them on disk
// from the first frame; the page leaves large ones out of its first download
// (the solver's tables) and fetches each the first time the game asks for it,
// so a player who never needs one never waits for it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Resources.h"

namespace engine {

class DeferredFiles {
public:
    enum class State { Arriving, Ready, Missing };

    // Where a file the resource folder lacks comes from (the page's fetch).
    class Source {
    public:
        virtual ~Source() = default;
        // Starts bringing the file at `path` (under the resource root) to `destination`.
        virtual void Start(const std::string& path, const std::filesystem::path& destination) = 0;
        // Arriving while it is on its way, then Ready (the file is there) or Missing.
        virtual State Poll(const std::filesystem::path& destination) = 0;
    };

    // The browser's fetch on the page; null on the desktop, where files are on disk or not at all.
    static std::unique_ptr<Source> PlatformSource();

    DeferredFiles(const Resources& resources, std::unique_ptr<Source> source);

    // The file at `path` under the resource root ("Solver/fifteen.pdb"): Ready when it is there, else
    // its fetch is started (once, and again after one that failed) and Arriving until it ends.
    State Request(const std::string& path);
    // Whether a file asked for is still on its way.
    bool AnyArriving();
    void UseSource(std::unique_ptr<Source> source) { source_ = std::move(source); }

private:
    const Resources& resources_;
    std::unique_ptr<Source> source_;
    std::map<std::string, State> asked_;  // by path, while arriving or once missing
};

}  // namespace engine
