#include "engine/FilePreloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/DecodedFiles.h"

namespace engine {

FilePreloader::Options FilePreloader::DefaultOptions() {
#ifdef TESSALY_NO_THREADS
    return {false, 0};
#else
    return {true, 2};
#endif
}

FilePreloader::FilePreloader(DecodedFiles& into, std::vector<PreloadJob> jobs, Options options)
    : into_(into), jobs_(std::move(jobs)) {
    if (jobs_.empty()) return;
    // The PNG decoder starts up here, on the calling thread, not racing in the workers.
    IMG_Init(IMG_INIT_PNG);
    if (!options.threaded) return;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(1, options.workers)), jobs_.size());
    try {
        for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No threads here: the workers already started carry on, Step() does the rest.
    }
}

FilePreloader::~FilePreloader() {
    stopping_ = true;
    for (std::thread& worker : workers_) worker.join();
}

void FilePreloader::Work() {
    while (!stopping_) {
        const std::size_t index = next_.fetch_add(1);
        if (index >= jobs_.size()) break;
        Run(jobs_[index]);
    }
    // SDL keeps a failed decode's message per thread; a thread SDL did not start must free it itself.
    SDL_TLSCleanup();
}

void FilePreloader::Step() {
    if (IsThreaded()) return;
    const std::size_t index = next_.fetch_add(1);
    if (index < jobs_.size()) Run(jobs_[index]);
}

void FilePreloader::Run(const PreloadJob& job) {
    // A file that cannot be read is left to its loader, which reports it as usual.
    if (job.kind == PreloadJob::Kind::Picture) {
        into_.PutPicture(job.file, IMG_Load(job.file.string().c_str()));
    } else if (std::ifstream stream(job.file, std::ios::binary); stream) {
        into_.PutBytes(job.file, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), {}));
    }
    finished_.fetch_add(1);
}

float FilePreloader::Progress() const {
    if (jobs_.empty()) return 1.0f;
    return static_cast<float>(finished_.load()) / static_cast<float>(jobs_.size());
}

bool FilePreloader::Done() const { return finished_.load() >= jobs_.size(); }

}  // namespace engine
