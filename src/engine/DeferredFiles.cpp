/*
 * Tells whether a resource file can be opened yet and, through an optional Source, sets a fetch
 * going when it cannot. Request starts the fetch and records the path in asked_; later calls to
 * Request or AnyArriving poll the Source and move that record on. Nothing here waits or calls
 * back, so the caller has to keep asking.
 */
#include "engine/DeferredFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// The page (web/page.js) fetches the file into the page's file system and keeps its state.
class PageFetch final : public DeferredFiles::Source {
public:
    void Start(const std::string& path, const std::filesystem::path& destination) override {
        EM_ASM(
            {
                if (Module.fetchDeferredFile) Module.fetchDeferredFile(UTF8ToString($0), UTF8ToString($1));
            },
            path.c_str(), destination.c_str());
    }

    DeferredFiles::State Poll(const std::filesystem::path& destination) override {
        // A page without the hook gives 2, which turns into Missing below, so the wait ends at the
        // first poll.
        const int state = EM_ASM_INT(
            { return Module.deferredFileState ? Module.deferredFileState(UTF8ToString($0)) : 2; }, destination.c_str());
        if (state == 0) return DeferredFiles::State::Arriving;
        return state == 1 ? DeferredFiles::State::Ready : DeferredFiles::State::Missing;
    }
};
#endif

}  // namespace

std::unique_ptr<DeferredFiles::Source> DeferredFiles::PlatformSource() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<PageFetch>();
#else
    return nullptr;
#endif
}

DeferredFiles::DeferredFiles(const Resources& resources, std::unique_ptr<Source> source)
    : resources_(resources), source_(std::move(source)) {}

DeferredFiles::State DeferredFiles::Request(const std::string& path) {
    if (!resources_.IsSafe(path)) return State::Missing;  // the refusal is logged
    auto asked = asked_.find(path);
    if (asked != asked_.end() && asked->second == State::Arriving) {
        asked->second = source_ ? source_->Poll(resources_.Root() / path) : State::Missing;
        // A failure found by this poll is returned before any retry; the next Request finds
        // Missing stored, skips the poll and starts the fetch again.
        if (asked->second != State::Ready) return asked->second;
    }
    if (resources_.FindFile(path, {""})) {
        if (asked != asked_.end()) asked_.erase(asked);
        return State::Ready;
    }
    // Not there: a first ask, or a retry after a fetch that failed (the network may be back).
    if (!source_) return asked_[path] = State::Missing;
    source_->Start(path, resources_.Root() / path);
    return asked_[path] = State::Arriving;
}

bool DeferredFiles::AnyArriving() {
    // Each arriving entry is polled before the answer is given, so one slow file does not hold
    // back the state of the others.
    for (auto& [path, state] : asked_) {
        if (state == State::Arriving && source_) state = source_->Poll(resources_.Root() / path);
    }
    for (const auto& [path, state] : asked_) {
        if (state == State::Arriving) return true;
    }
    return false;
}

}  // namespace engine
