// Paints the level pictures and their preview atlas into the folder given on the command line.
// The pictures are painted side by side on a few threads: each scene has its own
// canvas and its own seeded dice, so the files are the same bytes however they share out.

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PreviewAtlas.h"
#include "Scenes.h"
#include "paint/Canvas.h"
#include "paint/PngFile.h"

namespace {

// A build runs several jobs at once; a few painters are enough to keep this off its critical path.
constexpr unsigned kMostPainters = 3;

std::string PictureName(std::size_t index) { return std::to_string(index + 1) + "a"; }

}  // namespace

int main(int argc, char** argv) {
    using namespace tessaly::pictures;
    if (argc != 2) {
        std::cerr << "usage: tessaly_make_pictures OUTDIR\n";
        return 1;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const auto& scenes = levelPictures();
        std::vector<std::optional<Image>> thumbnails(scenes.size());
        std::atomic<std::size_t> next{0};
        std::mutex failureLock;
        std::string failure;
        auto paint = [&] {
            for (std::size_t i = next++; i < scenes.size(); i = next++) {
                try {
                    Canvas canvas(kPictureSize, kPictureSize);
                    scenes[i](canvas);
                    const Image picture = canvas.toImage();
                    savePng(picture, folder / (PictureName(i) + ".png"));
                    thumbnails[i] = PreviewAtlas::thumbnailOf(picture);
                } catch (const std::exception& error) {
                    const std::lock_guard lock(failureLock);
                    if (failure.empty()) failure = PictureName(i) + ": " + error.what();
                }
            }
        };
        const unsigned painters = std::clamp(std::thread::hardware_concurrency(), 1u, kMostPainters);
        std::vector<std::thread> threads;
        for (unsigned t = 1; t < painters; ++t) threads.emplace_back(paint);
        paint();
        for (std::thread& thread : threads) thread.join();
        if (!failure.empty()) throw std::runtime_error(failure);

        // In scene order, so the atlas is laid out the same every build.
        PreviewAtlas previews;
        for (std::size_t i = 0; i < scenes.size(); ++i)
            previews.addThumbnail(PictureName(i), std::move(*thumbnails[i]));
        previews.save(folder, "previews.png", "previews.json");
    } catch (const std::exception& error) {
        std::cerr << "tessaly_make_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
