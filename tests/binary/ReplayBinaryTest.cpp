// The real game binary, headless: a 3 x 3 level solved by taps, then the win
// popup's "Show the best possible" played out, paused, sped up and run to its
// end, every step seen through the dump as a script would.

#include "binary/BinaryRunner.h"
#include "binary/ThreeByThree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

TEST(ReplayBinaryTest, TheBestPossibleSolutionPlaysOutFromTheWinPopupAndEndsSolved) {
    TemporaryFolder folder;
    const std::vector<std::string> common = {
        "--headless", "--level", "1:1",        "--data-dir", (folder / "data").string(),
        "--seed",     "11",      "--fixed-dt", "0.0166667",  "--script"};
    auto run = [&](const std::string& text) {
        std::vector<std::string> arguments = common;
        arguments.push_back(folder.Write("play.txt", text).string());
        return RunGame(arguments, folder.Path());
    };
    const fs::path look = folder / "look.json";
    const Outcome lookRun = run("ready\nwait 1\ndump " + look.string() + "\n");
    ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
    const json before = json::parse(TemporaryFolder::Read(look));
    const Board board = DumpedBoard(before);
    const std::vector<int> taps = Solve(board);
    ASSERT_FALSE(taps.empty());
    const json grid = DumpedObject(before, "/PuzzleGrid");
    ASSERT_FALSE(grid.is_null());

    const fs::path started = folder / "started.json";
    const fs::path paused = folder / "paused.json";
    const fs::path ended = folder / "ended.json";
    const fs::path closed = folder / "closed.json";
    std::string script = "ready\nwait 1\n" + TapScript(board, taps, grid.at("rect"));
    script += "wait 2\npress OnShowBestButtonClick\nwait 1.5\ndump " + started.string() + "\n";
    script += "press OnReplayPauseButtonClick\npress OnReplaySpeedButtonClick\nwait 2\ndump " + paused.string() + "\n";
    // At x2 the moves come 225 ms apart: 31 moves (the most a 3 x 3 needs) in under 7 s.
    script += "press OnReplayPauseButtonClick\nwait 8\ndump " + ended.string() + "\n";
    script += "press OnReplayCloseButtonClick\nwait 1.5\ndump " + closed.string() + "\n";
    const Outcome playRun = run(script);
    ASSERT_EQ(playRun.exitCode, 0) << playRun.err;

    const json start = json::parse(TemporaryFolder::Read(started));
    const int best = static_cast<int>(taps.size());
    EXPECT_EQ(start.at("replay").at("shown"), true);
    EXPECT_EQ(start.at("replay").at("kind"), "bestPossible");
    EXPECT_EQ(start.at("replay").at("playing"), true);
    EXPECT_EQ(start.at("replay").at("moveCount"), best) << "the taps were a shortest solution";
    EXPECT_EQ(start.at("replay").at("speed"), 1.0);
    // 1.5 s after the press: the popup's 0.65 s, the 0.6 s lead-in, then a move every 0.45 s.
    EXPECT_LE(start.at("replay").at("moveIndex").get<int>(), 1);
    EXPECT_EQ(start.at("popup"), "None");
    EXPECT_EQ(DumpedText(start, "ReplayPanel/textReplayTitle"),
              "Best possible \u00B7 " + std::to_string(best) + " moves");

    const json pause = json::parse(TemporaryFolder::Read(paused));
    EXPECT_EQ(pause.at("replay").at("playing"), false);
    EXPECT_EQ(pause.at("replay").at("speed"), 2.0);
    EXPECT_EQ(pause.at("replay").at("moveIndex"), start.at("replay").at("moveIndex")) << "paused for two seconds";
    EXPECT_EQ(DumpedText(pause, "OnReplaySpeedButtonClick/Caption"), "\u00D72");

    const json end = json::parse(TemporaryFolder::Read(ended));
    EXPECT_EQ(end.at("replay").at("finished"), true);
    EXPECT_EQ(end.at("replay").at("moveIndex"), best);
    EXPECT_EQ(end.at("board").at("cells"), json::parse("[[1,2,3],[4,5,6],[7,8,0]]"));

    const json back = json::parse(TemporaryFolder::Read(closed));
    EXPECT_EQ(back.at("replay").at("shown"), false);
    EXPECT_EQ(back.at("popup"), "Win");
}

}  // namespace
