#pragma once
// Reads and decodes a scene's files ahead of its activation: pictures are
// decoded to pixels, sounds and fonts read into memory. The work runs on
// worker threads; where threads are unavailable (a build without them, or a
// platform that refuses to start one) the same jobs run one per frame on the
// frame thread instead, through Step().

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

class DecodedFiles;

struct PreloadJob {
    enum class Kind { Picture, Bytes };
    std::filesystem::path file;
    Kind kind = Kind::Bytes;
};

class FilePreloader {
public:
    // How the jobs run: on `workers` threads, or stepped on the frame thread.
    struct Options {
        bool threaded = true;
        int workers = 2;
    };

    FilePreloader(DecodedFiles& into, std::vector<PreloadJob> jobs, Options options);
    // Stops the workers after their current file.
    ~FilePreloader();
    FilePreloader(const FilePreloader&) = delete;
    FilePreloader& operator=(const FilePreloader&) = delete;

    // Stepped: does the next job. Threaded: nothing.
    void Step();
    // The share of jobs finished, 0 to 1 (1 without jobs).
    float Progress() const;
    bool Done() const;
    bool IsThreaded() const { return !workers_.empty(); }

    // The build's default: threads unless it was made without them.
    static Options DefaultOptions();

private:
    void Work();
    void Run(const PreloadJob& job);

    DecodedFiles& into_;
    std::vector<PreloadJob> jobs_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> finished_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
