// The real game binary started with --free 3x3: a fair board in play at once, solved
// by a script's taps; the dump's free-play figures and the result popup, and the
// same board again for the same seed.

#include <cstdio>

#include "binary/BinaryRunner.h"
#include "binary/ThreeByThree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

class FreePlayBinaryTest : public ::testing::Test {
protected:
    fs::path Script(const std::string& name, const std::string& text) const { return folder_.Write(name, text); }
    json ReadDump(const fs::path& file) const { return json::parse(TemporaryFolder::Read(file)); }
    Outcome Run(const std::string& script, const std::vector<std::string>& start = {"--free", "3x3"}) const {
        std::vector<std::string> arguments = {"--headless", "--data-dir", (folder_ / "data").string(),
                                              "--seed",     "21",         "--fixed-dt",
                                              "0.0166667",  "--script",   Script("play.txt", script).string()};
        arguments.insert(arguments.end(), start.begin(), start.end());
        return RunGame(arguments, folder_.Path());
    }

    TemporaryFolder folder_;
};

TEST_F(FreePlayBinaryTest, AScriptSolvesTheBoardAndTheDumpShowsTheClockAndTheCounts) {
    const fs::path look = folder_ / "look.json";
    const Outcome lookRun = Run("ready\nwait 1\ndump " + look.string() + "\n");
    ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
    const json before = ReadDump(look);
    ASSERT_EQ(before.at("state"), "Play");
    const json& freePlay = before.at("freePlay");
    ASSERT_TRUE(freePlay.is_object()) << before.dump(2);
    EXPECT_EQ(freePlay.at("size"), "3x3");
    EXPECT_EQ(freePlay.at("started"), false) << "a second in, no move yet";
    EXPECT_EQ(freePlay.at("clockMs"), 0);
    EXPECT_EQ(before.at("level"), nullptr);
    const Board board = DumpedBoard(before);
    const std::vector<int> taps = Solve(board);
    ASSERT_GE(taps.size(), 2u);
    const json grid = DumpedObject(before, "/PuzzleGrid");
    ASSERT_FALSE(grid.is_null());

    const fs::path won = folder_ / "won.json";
    const Outcome playRun =
        Run("ready\nwait 1\n" + TapScript(board, taps, grid.at("rect")) + "wait 1\ndump " + won.string() + "\n");
    ASSERT_EQ(playRun.exitCode, 0) << playRun.err;
    const json after = ReadDump(won);
    EXPECT_EQ(after.at("popup"), "FreePlayResult");
    EXPECT_EQ(after.at("board").at("cells"), json::parse("[[1,2,3],[4,5,6],[7,8,0]]"));
    const json& result = after.at("freePlay");
    EXPECT_EQ(result.at("started"), true);
    EXPECT_EQ(result.at("stopped"), true);
    // One tap each quarter second (a frame either way), the first at 0 on the clock.
    const double expectedMs = 250.0 * static_cast<double>(taps.size() - 1);
    const auto clockMs = result.at("clockMs").get<std::int64_t>();
    EXPECT_NEAR(static_cast<double>(clockMs), expectedMs, 17.0 * static_cast<double>(taps.size()));
    // Each tap moved the one tile next to the gap.
    EXPECT_EQ(result.at("tileSlides"), static_cast<int>(taps.size()));
    EXPECT_EQ(result.at("lineMoves"), static_cast<int>(taps.size()));
    EXPECT_NEAR(result.at("movesPerSecond").get<double>(), static_cast<double>(taps.size()) * 1000.0 / clockMs, 1e-9);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%lld.%03lld", static_cast<long long>(clockMs / 1000),
                  static_cast<long long>(clockMs % 1000));
    EXPECT_EQ(DumpedText(after, "UIPopupFreeResult/Content/TimeRow/timeText"), shown);
    EXPECT_EQ(result.at("startBoard"), before.at("freePlay").at("startBoard")) << "the same seed, the same board";
}

// A level left mid-way by the last run goes on at the next launch, however much free play
// (--free, "Again", back to the chooser) came between.
TEST_F(FreePlayBinaryTest, FreePlayAtLaunchLeavesTheLevelInProgressForTheNextRun) {
    const fs::path saved = folder_ / "saved.json";
    ASSERT_EQ(
        Run("ready\nwait 1\nkey Left\nkey Up\nwait 0.5\ndump " + saved.string() + "\n", {"--level", "1:4"}).exitCode,
        0);
    const json level = ReadDump(saved).at("resume");
    ASSERT_TRUE(level.is_object()) << "the level is kept as it goes";

    const fs::path free = folder_ / "free.json";
    const Outcome freeRun =
        Run("ready\nwait 1\npress OnInGameRestartButtonClick\nwait 0.5\npress "
            "OnInGameBackButtonClick\nwait 1\ndump " +
            free.string() + "\n");
    ASSERT_EQ(freeRun.exitCode, 0) << freeRun.err;
    const json afterFree = ReadDump(free);
    EXPECT_EQ(afterFree.at("popup"), "FreePlay") << "back from free play opens its chooser";
    // The level as the last run kept it (its clock saved once more as that run quit).
    ASSERT_TRUE(afterFree.at("resume").is_object());
    EXPECT_EQ(afterFree.at("resume").at("level"), level.at("level"));
    EXPECT_EQ(afterFree.at("resume").at("board"), level.at("board"));

    const fs::path resumed = folder_ / "resumed.json";
    ASSERT_EQ(Run("ready\nwait 1\ndump " + resumed.string() + "\n", {}).exitCode, 0);
    const json again = ReadDump(resumed);
    EXPECT_EQ(again.at("level").at("mode"), 1);
    EXPECT_EQ(again.at("level").at("id"), 4);
    EXPECT_EQ(again.at("board").at("cells"), ReadDump(saved).at("board").at("cells"));
}

}  // namespace
