// The real game binary played as a player would: the first and the second
// run, and a 3 x 3 level solved by taps in a window until the win popup shows.

#include <tuple>
#include <utility>

#include "binary/BinaryRunner.h"
#include "binary/ThreeByThree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

// Holds the helpers for scripts and dumps, and is also the base of the keyboard tests further
// down. The data folder lasts for the whole test, so a second run sees what the first one saved.
class GamePlayBinaryTest : public ::testing::Test {
protected:
    fs::path Script(const std::string& name, const std::string& text) const { return folder_.Write(name, text); }
    fs::path DataDir() const { return folder_ / "data"; }
    json ReadDump(const fs::path& file) const { return json::parse(TemporaryFolder::Read(file)); }

    TemporaryFolder folder_;
};

TEST_F(GamePlayBinaryTest, TheFirstRunStartsTheFirstPictureLevelAndTheNextShowsTheMenu) {
    const fs::path first = folder_ / "first.json";
    const fs::path second = folder_ / "second.json";
    // Both runs use the same arguments and the same data folder, so what differs between their
    // dumps comes from the data the first run left behind.
    const std::vector<std::string> common = {"--headless", "--data-dir", DataDir().string(), "--seed", "3", "--script"};
    // The player leaves the first level for the menu (a level closed mid-way would come back instead).
    auto run = [&](const fs::path& dump) {
        // The dump comes before Escape, so it shows what the launch itself opened. On the second
        // run Escape meets the main menu, where it only brings up the question about quitting, so
        // the script still runs to its end.
        std::vector<std::string> arguments = common;
        arguments.push_back(
            Script("run.txt", "ready\nwait 1\ndump " + dump.string() + "\nkey Escape\nwait 1\n").string());
        return RunGame(arguments, folder_.Path());
    };

    ASSERT_EQ(run(first).exitCode, 0);
    const json firstDump = ReadDump(first);
    EXPECT_EQ(firstDump.at("state"), "Play");
    // No --level was given, so on an empty data folder the game itself must choose mode 2, id 0.
    EXPECT_EQ(firstDump.at("level").at("mode"), 2);
    EXPECT_EQ(firstDump.at("level").at("id"), 0);
    EXPECT_EQ(firstDump.at("screens").at("gamePanel"), true);
    EXPECT_EQ(firstDump.at("screens").at("mainmenuPanel"), false);
    EXPECT_EQ(firstDump.at("prefs").at("prefFirstTimeOpenApp"), 1);

    ASSERT_EQ(run(second).exitCode, 0);
    const json secondDump = ReadDump(second);
    EXPECT_EQ(secondDump.at("state"), "Menu");
    EXPECT_EQ(secondDump.at("screens").at("mainmenuPanel"), true);
    EXPECT_EQ(secondDump.at("screens").at("gamePanel"), false);
    // Level numbers on screen start at 1 while ids start at 0, so id 0 reads "Level 1".
    EXPECT_EQ(DumpedText(secondDump, "mode2HighLevelText"), "Level 1");
}

TEST_F(GamePlayBinaryTest, InAWindowTapsSolveAThreeByThreeLevelAndTheWinPopupShows) {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server(*xvfb, folder_.Path());
    ASSERT_TRUE(server.IsRunning()) << TemporaryFolder::Read(folder_ / "xvfb-err.txt");
    const auto environment = WindowEnvironment(server);
    // The same seed and fixed frames give the same shuffled board on both runs.
    const std::vector<std::string> common = {"--level", "1:1", "--data-dir", DataDir().string(), "--window", "540x960",
                                             "--seed",  "11",  "--fixed-dt", "0.0166667",        "--script"};
    auto run = [&](const std::string& text) {
        std::vector<std::string> arguments = common;
        arguments.push_back(Script("play.txt", text).string());
        return RunGame(arguments, folder_.Path(), environment);
    };

    const fs::path look = folder_ / "look.json";
    // The playing run starts with the same "ready" and "wait 1", so the board seen here is the one
    // its taps meet.
    const Outcome lookRun = run("ready\nwait 1\ndump " + look.string() + "\n");
    ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
    const json before = ReadDump(look);
    ASSERT_EQ(before.at("state"), "Play");
    const Board board = DumpedBoard(before);
    const std::vector<int> taps = Solve(board);
    // An empty solution would mean a board that is already solved, or none found, and the run
    // below would then prove nothing.
    ASSERT_FALSE(taps.empty());
    // The rect from this first run places the taps of the second, which holds because both use the
    // same window size.
    const json grid = DumpedObject(before, "/PuzzleGrid");
    ASSERT_FALSE(grid.is_null());

    // Tap each tile of the solution where it stands, waiting for its slide.
    std::string script = "ready\nwait 1\n" + TapScript(board, taps, grid.at("rect"));
    const fs::path won = folder_ / "won.json";
    const fs::path picture = OutputFolder() / "window-win.png";
    // The extra wait lets the last slide finish and the win popup open before the picture and the
    // dump are taken.
    script += "wait 1.5\nscreenshot " + picture.string() + "\ndump " + won.string() + "\n";
    const Outcome playRun = run(script);
    ASSERT_EQ(playRun.exitCode, 0) << playRun.err;

    const json after = ReadDump(won);
    EXPECT_EQ(after.at("popup"), "Win");
    EXPECT_EQ(after.at("state"), "Menu");
    // Each tap must count as exactly one move, so a tap that missed its tile or was counted twice
    // shows up here.
    EXPECT_EQ(after.at("board").at("moves"), static_cast<int>(taps.size()));
    // The gap is written as 0 and belongs in the last cell of a solved board.
    EXPECT_EQ(after.at("board").at("cells"), json::parse("[[1,2,3],[4,5,6],[7,8,0]]"));
    EXPECT_EQ(DumpedText(after, "UIPopupWin/Content/textLevel"), "Level 2");
    // The taps were a shortest solution, so they match the best possible one.
    const std::string moves = std::to_string(taps.size());
    EXPECT_EQ(DumpedText(after, "UIPopupWin/Content/movesSummary"),
              "Solved in " + moves + " moves \u00B7 best possible " + moves);
    bool winEvent = false;
    // The win event may stand anywhere among the logged events, so one match is enough and later
    // entries cannot undo it.
    for (const json& event : after.at("events")) winEvent = winEvent || event.at("name") == "mode1_game_scene_win";
    EXPECT_TRUE(winEvent);
    EXPECT_EQ(PngSize(picture), std::make_pair(1080u, 1920u));
}

}  // namespace

namespace {

// Adds nothing to the fixture, and only gives the keyboard tests a suite name of their own.
class KeysBinaryTest : public GamePlayBinaryTest {};

TEST_F(KeysBinaryTest, ArrowsPlayEscapeGoesBackAndTheMainMenuAsksBeforeQuitting) {
    const fs::path start = folder_ / "start.json";
    const fs::path slid = folder_ / "slid.json";
    const fs::path left = folder_ / "left.json";
    const fs::path asked = folder_ / "asked.json";
    const fs::path never = folder_ / "never.json";
    // The three Escapes each leave one layer, and the last is pressed on the main menu, where it
    // must ask. The waits let each screen settle before the next key. The final dump is a trap: it
    // is reached only if Quit did not end the game.
    const std::string script = "ready\nwait 1\ndump " + start.string() + "\nkey Left\nwait 0.3\ndump " + slid.string() +
                               // Back out of the level, then out of the level list, then the question.
                               "\nkey Escape\nwait 1\ndump " + left.string() +
                               "\nkey Escape\nwait 0.8\nkey Escape\nwait 0.8\ndump " + asked.string() +
                               // Tab to Quit (Stay comes first) and press it: the game ends here.
                               "\nkey Tab\nkey Tab\nkey Return\nwait 0.5\ndump " + never.string() + "\n";
    // The exit code is not checked, because a game that quits with script lines left over is what
    // this test wants. The message and the missing last dump show it instead.
    const Outcome outcome =
        RunGameWhenReady({"--headless", "--data-dir", DataDir().string(), "--seed", "5", "--level", "1:4", "--fixed-dt",
                          "0.0166667", "--script", Script("keys.txt", script).string()},
                         folder_.Path());
    EXPECT_NE(outcome.err.find("the game quit before the script was over"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(never));

    const json before = ReadDump(start);
    ASSERT_EQ(before.at("state"), "Play");
    // A copy, not a reference, because it is changed below into the board expected after the key.
    json cells = before.at("board").at("cells");
    int gapRow = 0;
    int gapColumn = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (cells[row][column] == 0) std::tie(gapRow, gapColumn) = std::make_pair(row, column);
        }
    }
    // Left: the tile right of the gap moves into it, if there is one.
    const bool canMove = gapColumn < 3;
    // With the gap at column 1, the tile from column 2 moves into it and the gap ends up at column
    // 2. With the gap at column 3 there is no tile to its right, so the board must stay as it was.
    if (canMove) std::swap(cells[gapRow][gapColumn], cells[gapRow][gapColumn + 1]);
    const json after = ReadDump(slid);
    EXPECT_EQ(after.at("board").at("cells"), cells);
    // A key press that moves nothing must not count as a move.
    EXPECT_EQ(after.at("board").at("moves"), canMove ? 1 : 0);

    const json menu = ReadDump(left);
    EXPECT_EQ(menu.at("state"), "Menu");
    EXPECT_EQ(menu.at("screens").at("gamePanel"), false);
    EXPECT_EQ(DumpedText(ReadDump(asked), "UIPopupQuit/Content/Title"), "Quit Tessaly?");
}

}  // namespace
