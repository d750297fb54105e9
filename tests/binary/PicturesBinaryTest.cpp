// The player's own pictures in the real game: a photo dropped on a window is
// cut and kept, the next launch lists it, and a kill at any moment of keeping
// one leaves the pictures as they were or with the new one whole, never half.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "binary/BinaryRunner.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

class PicturesBinaryTest : public ::testing::Test {
protected:
    fs::path DataDir() const { return folder_ / "data"; }
    fs::path Script(const std::string& name, const std::string& text) const { return folder_.Write(name, text); }
    json ReadDump(const fs::path& file) const { return json::parse(TemporaryFolder::Read(file)); }

    // A 1600 x 1200 photo stored as a portrait, with the camera's quarter turn in its Exif block.
    fs::path Photo() const {
        const std::string stored = JpegPhoto(1200, 1600, [](int x, int y) {
            return PhotoColor{static_cast<std::uint8_t>(y / 7), static_cast<std::uint8_t>(x / 5), 90};
        });
        return WriteBytes(folder_ / "photo.jpg", WithOrientation(stored, 6));
    }

    // The pictures a launch lists, and what it logged about them.
    json Listed(const std::string& name) {
        const fs::path dump = folder_ / (name + ".json");
        const Outcome listed =
            RunGameWhenReady({"--headless", "--data-dir", DataDir().string(), "--script",
                              Script(name + ".txt", "ready\nframes 2\ndump " + dump.string() + "\n").string()},
                             folder_.Path());
        EXPECT_EQ(listed.exitCode, 0) << listed.err;
        return ReadDump(dump);
    }

    TemporaryFolder folder_;
};

TEST_F(PicturesBinaryTest, APhotoDroppedOnAWindowIsCutKeptAndListedByTheNextLaunch) {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server(*xvfb, folder_.Path());
    ASSERT_TRUE(server.IsRunning());
    const fs::path dump = folder_ / "kept.json";
    const fs::path chooser = OutputFolder() / "pictures-crop-chooser.png";
    // The frame is zoomed in by the wheel and dragged to the left before it is used.
    const std::string script = "ready\ndrop " + Photo().string() +
                               "\nframes 3\n"
                               "dump " +
                               (folder_ / "chooser.json").string() +
                               "\n"
                               "screenshot " +
                               chooser.string() +
                               "\n"
                               "drag 700 900 300 900 8\nframes 2\n"
                               "press UsePicture\nframes 3\ndump " +
                               dump.string() + "\n";
    const Outcome run = RunGame({"--data-dir", DataDir().string(), "--window", "540x960", "--fixed-dt", "0.0166667",
                                 "--script", Script("drop.txt", script).string()},
                                folder_.Path(), WindowEnvironment(server));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const json open = ReadDump(folder_ / "chooser.json").at("myPictures");
    EXPECT_EQ(open.at("shown"), "crop");
    EXPECT_EQ(open.at("crop").at("photo"), json::array({1600, 1200}));  // turned upright
    EXPECT_EQ(open.at("crop").at("rect"), json::array({200, 0, 1200, 1200}));
    const json kept = ReadDump(dump).at("myPictures");
    EXPECT_EQ(kept.at("shown"), "list");
    ASSERT_EQ(kept.at("pictures").size(), 1u);
    EXPECT_EQ(kept.at("pictures")[0].at("name"), "my-1");
    EXPECT_EQ(kept.at("pictures")[0].at("width"), 1024);
    EXPECT_EQ(PngSize(DataDir() / "pictures" / "my-1.png"), std::make_pair(1024u, 1024u));

    // Cut where the frame was dragged: the photo's left edge (red 228 upright) is the picture's.
    SDL_Surface* picture = IMG_Load((DataDir() / "pictures" / "my-1.png").c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + 512 * rgba->pitch;
    EXPECT_GT(row[4 * 1], 215);
    EXPECT_LT(row[4 * 1022], 80);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);

    const json again = Listed("relaunch").at("myPictures");
    ASSERT_EQ(again.at("pictures").size(), 1u);
    EXPECT_EQ(again.at("pictures")[0].at("name"), "my-1");
}

TEST_F(PicturesBinaryTest, AKillWhileAPictureIsKeptLeavesTheOldPicturesOrTheNewOneWhole) {
    const fs::path photo = Photo();
    const std::vector<std::string> keep = {
        "--headless",   "--data-dir", DataDir().string(),
        "--fixed-dt",   "0.0166667",  "--picture",
        photo.string(), "--script",   Script("keep.txt", "ready\nframes 2\npress UsePicture\nframes 2\n").string()};
    // How long a whole run takes, so the kills fall across it, the save included.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunGame(keep, folder_.Path()).exitCode, 0);
    const auto whole = std::chrono::steady_clock::now() - started;
    std::size_t kept = Listed("first").at("myPictures").at("pictures").size();
    ASSERT_EQ(kept, 1u);

    constexpr int kKills = 16;
    int interrupted = 0;  // kills that fell inside a save, leaving its temporary file
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = Spawn(TESSALY_BINARY, keep, {}, folder_ / "killed-out.txt", folder_ / "killed-err.txt");
        ASSERT_GT(pid, 0);
        // From half-way through the run (after the start-up) to its very end.
        std::this_thread::sleep_for(whole * (0.5 + 0.5 * kill / kKills));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (fs::exists(DataDir() / "pictures")) {
            for (const auto& entry : fs::directory_iterator(DataDir() / "pictures")) {
                interrupted += entry.path().extension() == ".tmp" ? 1 : 0;
            }
        }

        const json listed = Listed("after-kill").at("myPictures");
        const std::size_t now = listed.at("pictures").size();
        EXPECT_TRUE(now == kept || now == kept + 1) << now << " after " << kept;
        kept = now;
        const std::string log =
            TemporaryFolder::Read(folder_ / "stderr.txt") + TemporaryFolder::Read(folder_ / "stdout.txt");
        EXPECT_EQ(log.find("is damaged"), std::string::npos) << log;
        for (const auto& entry : fs::directory_iterator(DataDir() / "pictures")) {
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            if (entry.path().string().ends_with(".png")) EXPECT_NE(PngSize(entry.path()).first, 0u) << entry.path();
        }
    }
    RecordProperty("killsInsideASave", interrupted);
    std::cout << "kills inside a save: " << interrupted << " of " << kKills << ", pictures kept: " << kept << "\n";
}

}  // namespace
