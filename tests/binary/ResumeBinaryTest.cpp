// The real game killed mid-level (SIGKILL, no chance to save on the way out)
// and started again: the level goes on at once with the exact board and moves
// it had, and its clock from the last whole second saved.

#include <cmath>

#include "binary/BinaryRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

class ResumeBinaryTest : public ::testing::Test {
protected:
    fs::path DataDir() const { return folder_ / "data"; }

    // The dump the game has finished writing there, or null while it has not.
    static json FinishedDump(const fs::path& file) {
        const json parsed = json::parse(TemporaryFolder::Read(file), nullptr, false);
        return parsed.is_discarded() ? json() : parsed;
    }

    // Runs the script in a game that is then left playing, and kills it once the dump is written.
    // The dump, or null when the game ended first (its loading outlasted `ready`).
    json PlayThenKill(const std::string& script, const fs::path& dump) {
        const pid_t pid =
            Spawn(TESSALY_BINARY,
                  {"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--level", "1:4", "--seed",
                   "5", "--fixed-dt", "0.0166667", "--script", folder_.Write("play.txt", script).string()},
                  {}, folder_ / "play-out.txt", folder_ / "play-err.txt");
        EXPECT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
        json shown;
        int status = 0;
        while (shown.is_null() && waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            shown = FinishedDump(dump);
        }
        // Some more frames of play (the clock is saved each whole second), then the kill.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (!shown.is_null()) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed while it played";
        }
        return shown;
    }

    TemporaryFolder folder_;
};

TEST_F(ResumeBinaryTest, AfterAKillTheLevelGoesOnWithTheExactBoardAndMoves) {
    const fs::path played = folder_ / "played.json";
    // Each arrow slides a tile into the gap when one stands on that side of it.
    const std::string script =
        "ready\nwait 1\nkey Left\nwait 0.3\nkey Up\nwait 0.3\nkey Right\nwait 0.3\n"
        "key Left\nwait 0.3\nkey Down\nwait 1.2\ndump " +
        played.string() + "\nwait 3600\n";
    json before;
    for (int attempt = 0; attempt < 3 && before.is_null(); ++attempt) before = PlayThenKill(script, played);
    ASSERT_FALSE(before.is_null()) << TemporaryFolder::Read(folder_ / "play-err.txt");
    ASSERT_EQ(before.at("state"), "Play");
    ASSERT_GE(before.at("board").at("moves").get<int>(), 2);
    const json saved = before.at("resume");
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved.at("moves"), before.at("board").at("moves"));
    EXPECT_EQ(saved.at("level"), json({{"mode", 1}, {"id", 4}}));

    // Started again without a level: the killed one goes on at once.
    const fs::path after = folder_ / "after.json";
    const Outcome restart = RunGameWhenReady(
        {"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--fixed-dt", "0.0166667", "--script",
         folder_.Write("restart.txt", "ready\nframes 2\ndump " + after.string() + "\n").string()},
        folder_.Path());
    ASSERT_EQ(restart.exitCode, 0) << restart.err;
    const json resumed = json::parse(TemporaryFolder::Read(after));
    EXPECT_EQ(resumed.at("level").at("mode"), 1);
    EXPECT_EQ(resumed.at("level").at("id"), 4);
    EXPECT_EQ(resumed.at("screens").at("gamePanel"), true);
    EXPECT_EQ(resumed.at("board").at("cells"), before.at("board").at("cells")) << "the exact board";
    EXPECT_EQ(resumed.at("board").at("moves"), before.at("board").at("moves"));
    EXPECT_EQ(resumed.at("resume").at("board"), saved.at("board"));
    // The clock goes on from the last second saved, at least as far as the dump before the kill had seen.
    EXPECT_GE(resumed.at("board").at("currentTime").get<double>(),
              std::floor(before.at("board").at("currentTime").get<double>()));
    // Before play goes on (half a second after the launch), exactly the saved clock.
    if (resumed.at("state") == "Shuffle") {
        EXPECT_EQ(resumed.at("board").at("currentTime"), resumed.at("resume").at("currentTime"));
    }
    bool newStart = false;
    for (const json& event : resumed.at("events")) newStart = newStart || event.at("name") == "mode1_game_scene_play";
    EXPECT_FALSE(newStart) << "going on is not a new play";
}

}  // namespace
