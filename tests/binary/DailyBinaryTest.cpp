// The real game binary started with --daily on a fixed --date: the day's board in
// play at once, whatever the seed; a script solves it, and the dump shows the day's
// result and, once "Copy result" is pressed, the line on the clipboard.

#include <string>
#include <vector>

#include "binary/BinaryRunner.h"
#include "solver/LineByLineSolver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

// The day's board for 2027-01-03, as every platform must make it.
constexpr const char* kBoardOfTheDay = "4x4:0,8,11,7/12,13,15,4/6,5,2,14/3,1,9,10";

// The board a dump shows, row by row, as the solver takes it.
tessaly::solver::Position DumpedPosition(const json& dump) {
    tessaly::solver::Position position{4, 4, {}};
    for (const json& row : dump.at("board").at("cells")) {
        for (const json& cell : row) position.tiles.push_back(cell.get<int>());
    }
    return position;
}

// Script lines that tap the cells of a solution where they stand on the 4 x 4 grid
// (its rectangle in script units), a quarter second apart.
std::string TapScript(const tessaly::solver::Solution& cells, const json& gridRect) {
    const double cellWidth = gridRect[2].get<double>() / 4;
    const double cellHeight = gridRect[3].get<double>() / 4;
    std::string script;
    for (int cell : cells) {
        const double x = gridRect[0].get<double>() + (cell % 4 + 0.5) * cellWidth;
        const double y = gridRect[1].get<double>() + (cell / 4 + 0.5) * cellHeight;
        script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.25\n";
    }
    return script;
}

class DailyBinaryTest : public ::testing::Test {
protected:
    json ReadDump(const fs::path& file) const { return json::parse(TemporaryFolder::Read(file)); }
    Outcome Run(const std::string& seed, const std::string& script) const {
        return RunGame(
            {"--headless", "--daily", "--date", "2027-01-03", "--data-dir", (folder_ / "data").string(), "--seed", seed,
             "--fixed-dt", "0.0166667", "--script", folder_.Write("play.txt", script).string()},
            folder_.Path());
    }

    TemporaryFolder folder_;
};

TEST_F(DailyBinaryTest, AScriptSolvesTheDaysBoardAndTheDumpShowsTheResultAndTheCopiedLine) {
    const fs::path look = folder_ / "look.json";
    const Outcome lookRun = Run("2", "ready\nwait 1\ndump " + look.string() + "\n");
    ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
    const json before = ReadDump(look);
    ASSERT_EQ(before.at("state"), "Play");
    const json& daily = before.at("daily");
    ASSERT_TRUE(daily.is_object()) << before.dump(2);
    EXPECT_EQ(daily.at("date"), "2027-01-03");
    EXPECT_EQ(daily.at("board"), kBoardOfTheDay);
    EXPECT_EQ(daily.at("solvedToday"), false);
    EXPECT_EQ(daily.at("result"), nullptr);
    EXPECT_EQ(daily.at("line"), "");
    EXPECT_EQ(before.at("freePlay").at("startBoard"), kBoardOfTheDay) << "in play at once";
    const auto solution = tessaly::solver::SolveLineByLine(DumpedPosition(before));
    ASSERT_TRUE(solution);
    const json grid = DumpedObject(before, "/PuzzleGrid");
    ASSERT_FALSE(grid.is_null());

    // Another seed: the same board, since it comes from the date alone.
    const fs::path won = folder_ / "won.json";
    const fs::path copied = folder_ / "copied.json";
    const Outcome playRun = Run("1", "ready\nwait 1\n" + TapScript(*solution, grid.at("rect")) + "wait 2\ndump " +
                                         won.string() + "\npress OnCopyResultClick\ndump " + copied.string() + "\n");
    ASSERT_EQ(playRun.exitCode, 0) << playRun.err;
    const json after = ReadDump(won);
    EXPECT_EQ(after.at("popup"), "DailyResult");
    EXPECT_EQ(after.at("board").at("cells"), json::parse("[[1,2,3,4],[5,6,7,8],[9,10,11,12],[13,14,15,0]]"));
    const json& result = after.at("daily");
    EXPECT_EQ(result.at("board"), kBoardOfTheDay);
    EXPECT_EQ(result.at("solvedToday"), true);
    EXPECT_EQ(result.at("practiceSolves"), 0);
    EXPECT_EQ(result.at("result").at("tileSlides"), static_cast<int>(solution->size()));
    ASSERT_TRUE(result.at("best").is_object()) << result.dump(2);
    EXPECT_EQ(result.at("best").at("optimal"), true);
    const int best = result.at("best").at("moves");
    EXPECT_LE(best, static_cast<int>(solution->size()));
    EXPECT_EQ(result.at("clipboard").at("state"), "idle") << "nothing copied before the press";

    const auto timeMs = result.at("result").at("timeMs").get<std::int64_t>();
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%03lld s", static_cast<long long>(timeMs / 1000),
                  static_cast<long long>(timeMs % 1000));
    ASSERT_LT(timeMs, 60000) << "a quarter second a tap";
    const std::string line = "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 " + std::string(time) +
                             " \u00B7 " + std::to_string(solution->size()) + " moves \u00B7 best possible " +
                             std::to_string(best);
    EXPECT_EQ(result.at("line"), line);
    const json afterCopy = ReadDump(copied);
    EXPECT_EQ(afterCopy.at("daily").at("clipboard").at("text"), line);
    EXPECT_EQ(afterCopy.at("daily").at("clipboard").at("state"), "copied");
    EXPECT_EQ(DumpedText(afterCopy, "UIPopupDailyResult/Content/copyStatus"), "Copied");
}

}  // namespace
