// Files decoded ahead of use: on worker threads or stepped on the frame
// thread, and taken once by the renderer and the audio device in place of
// reading the disk.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/AudioDevice.h"
#include "engine/DecodedFiles.h"
#include "engine/Display.h"
#include "engine/FilePreloader.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace fs = std::filesystem;
using engine::PreloadJob;

namespace {

const fs::path kResources = TESSALY_TEST_RESOURCES;

// Three jobs name files the tests need on disk; two, one of each kind, name absent ones, so that
// both ways of failing take part in the counts below.
std::vector<PreloadJob> SomeJobs() {
    return {{kResources / "UI/ui.png", PreloadJob::Kind::Picture},
            {kResources / "Audio/eff_button.wav", PreloadJob::Kind::Bytes},
            {kResources / "Audio/bg_win.wav", PreloadJob::Kind::Bytes},
            {kResources / "Audio/not_there.wav", PreloadJob::Kind::Bytes},
            {kResources / "UI/not_there.png", PreloadJob::Kind::Picture}};
}

}  // namespace

TEST(FilePreloaderTest, WorkersDecodeEveryFileAndSkipTheMissingOnes) {
    engine::DecodedFiles decoded;
    engine::FilePreloader preloader(decoded, SomeJobs(), {true, 2});
    ASSERT_TRUE(preloader.IsThreaded());
    // Nothing here calls Step, so only the workers can finish the jobs. The deadline turns a hang
    // into a failed assertion instead of a stuck run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!preloader.Done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(preloader.Done());
    EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f);
    // The store counts what was decoded and not yet taken: five jobs less two missing files leaves
    // 3.
    EXPECT_EQ(decoded.Waiting(), 3u) << "the missing files are left to their loaders";
    SDL_Surface* picture = decoded.TakePicture(kResources / "UI/./ui.png");
    ASSERT_NE(picture, nullptr) << "paths are compared in normal form";
    EXPECT_GT(picture->w, 0);
    // Taking a picture hands the surface to the caller, who must free it.
    SDL_FreeSurface(picture);
    EXPECT_EQ(decoded.TakePicture(kResources / "UI/ui.png"), nullptr) << "a file is taken once";
    const auto bytes = decoded.TakeBytes(kResources / "Audio/eff_button.wav");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), fs::file_size(kResources / "Audio/eff_button.wav"));
}

TEST(FilePreloaderTest, WithoutThreadsEachStepDoesOneFile) {
    engine::DecodedFiles decoded;
    engine::FilePreloader preloader(decoded, SomeJobs(), {false, 0});
    EXPECT_FALSE(preloader.IsThreaded());
    // A missing file uses up a step like the others: progress reaches 5/5 although two of the five
    // jobs store nothing.
    for (int step = 1; step <= 5; ++step) {
        EXPECT_FALSE(preloader.Done());
        preloader.Step();
        EXPECT_FLOAT_EQ(preloader.Progress(), static_cast<float>(step) / 5.0f);
    }
    EXPECT_TRUE(preloader.Done());
    // A step after the last job must change nothing; progress stays at 1 rather than becoming 6/5.
    preloader.Step();
    EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f);

    engine::DecodedFiles none;
    // With no jobs the share done would be 0/0, so the expected value is fixed at 1.
    engine::FilePreloader empty(none, {}, {true, 2});
    EXPECT_TRUE(empty.Done()) << "a scene without files is ready at once";
    EXPECT_FLOAT_EQ(empty.Progress(), 1.0f);
}

TEST(FilePreloaderTest, LoadersTakeTheDecodedFilesInsteadOfReadingTheDisk) {
    engine::Log log;
    log.SetEcho(false);
    engine::DecodedFiles decoded;
    // Both loaders get paths that do not exist, so a load can succeed only from the store.
    const fs::path elsewhere = "/nowhere/at/all";
    std::ifstream wav(kResources / "Audio/eff_button.wav", std::ios::binary);
    // Real WAV bytes are needed, because the audio device still has to make a clip with a length
    // out of them. The default-made second iterator marks the end of the stream.
    decoded.PutBytes(elsewhere / "click.wav", std::vector<std::uint8_t>(std::istreambuf_iterator<char>(wav), {}));
    decoded.PutPicture(elsewhere / "art.png", SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32));

    engine::SilentAudioDevice audio(log);
    audio.UsePreloaded(&decoded);
    const auto clip = audio.LoadClip(elsewhere / "click.wav");
    ASSERT_NE(clip, nullptr) << "read from memory, though no such file exists";
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_EQ(audio.LoadClip(elsewhere / "click.wav"), nullptr) << "taken once; then the missing file is reported";

    engine::HeadlessDisplay display(64, 64, log);
    display.GetRenderer().UsePreloaded(&decoded);
    const auto texture = display.GetRenderer().LoadTexture(elsewhere / "art.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 12);
    // One file of each kind was put in and each was taken by its loader, so nothing may be left
    // over.
    EXPECT_EQ(decoded.Waiting(), 0u);
}
