// The real game binary, headless: ten free-play 3 x 3 boards solved by taps,
// then the statistics screen's dump checked against the same figures worked
// out afresh from the CSV that its "Export CSV" wrote into the data folder.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "binary/BinaryRunner.h"
#include "binary/ThreeByThree.h"
#include "support/CsvReader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

constexpr int kSolves = 10;

// The mean of the last `count` times without the `trimmed` fastest and slowest, to the nearest
// millisecond; null with fewer times than that.
json TrimmedMean(std::vector<long long> times, std::size_t count, std::size_t trimmed) {
    if (times.size() < count) return nullptr;
    std::vector<long long> last(times.end() - static_cast<std::ptrdiff_t>(count), times.end());
    std::sort(last.begin(), last.end());
    const double sum = std::accumulate(last.begin() + static_cast<std::ptrdiff_t>(trimmed),
                                       last.end() - static_cast<std::ptrdiff_t>(trimmed), 0.0);
    return std::llround(sum / static_cast<double>(count - 2 * trimmed));
}

TEST(StatisticsBinaryTest, TenFreePlaySolvesShowTheFiguresTheExportedCsvGivesAgain) {
    TemporaryFolder folder;
    int runs = 0;
    // Each run on a data folder of its own, so that nothing an earlier run kept counts twice.
    auto run = [&](const std::string& text) {
        const std::string name = std::to_string(++runs);
        // Drawn small: the same layout in script units, and eleven runs stay quick.
        const std::vector<std::string> arguments = {"--headless",
                                                    "--window",
                                                    "270x480",
                                                    "--free",
                                                    "3x3",
                                                    "--data-dir",
                                                    (folder / ("data" + name)).string(),
                                                    "--seed",
                                                    "5",
                                                    "--fixed-dt",
                                                    "0.0166667",
                                                    "--script",
                                                    folder.Write("play" + name + ".txt", text).string()};
        return RunGame(arguments, folder.Path());
    };

    // Each board, seen after the ones before it are solved, is solved in turn.
    std::string played = "ready\nwait 0.5\n";
    for (int solve = 0; solve < kSolves; ++solve) {
        const fs::path look = folder / ("look" + std::to_string(solve) + ".json");
        const Outcome seen = run(played + "dump " + look.string() + "\n");
        ASSERT_EQ(seen.exitCode, 0) << seen.err;
        const json dump = json::parse(TemporaryFolder::Read(look));
        ASSERT_EQ(dump.at("freePlay").at("started"), false) << "board " << solve << " is untouched";
        const Board board = DumpedBoard(dump);
        const std::vector<int> taps = Solve(board);
        ASSERT_FALSE(taps.empty()) << "board " << solve << " came solved";
        const json grid = DumpedObject(dump, "/PuzzleGrid");
        ASSERT_FALSE(grid.is_null());
        played += TapScript(board, taps, grid.at("rect")) + "wait 1.5\n";
        // The result popup slides away before the next board is dealt.
        if (solve + 1 < kSolves) played += "press OnAgainButtonClick\nwait 1.5\n";
    }
    const fs::path shown = folder / "statistics.json";
    played += "press OnMenuButtonClick\nwait 1.5\npress OpenStatistics\nwait 0.5\npress ExportCsv\nwait 0.2\n";
    const Outcome last = run(played + "dump " + shown.string() + "\n");
    ASSERT_EQ(last.exitCode, 0) << last.err;

    const json dump = json::parse(TemporaryFolder::Read(shown));
    const json statistics = dump.at("statistics");
    const fs::path exported = statistics.at("screen").at("exported").get<std::string>();
    EXPECT_EQ(exported.parent_path(), folder / ("data" + std::to_string(runs)));
    const auto rows = ReadCsv(TemporaryFolder::Read(exported));
    ASSERT_TRUE(rows) << "not RFC 4180 CSV";
    ASSERT_EQ(rows->size(), 1u + kSolves);
    const std::vector<std::string>& header = rows->front();
    auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    std::vector<long long> times;
    for (std::size_t i = 1; i < rows->size(); ++i) {
        const std::vector<std::string>& row = (*rows)[i];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[column("mode")], "free");
        EXPECT_EQ(row[column("size")], "3x3");
        const long long time = std::stoll(row[column("time_ms")]);
        const int slides = std::stoi(row[column("tile_slides")]);
        EXPECT_GT(time, 0);
        EXPECT_NEAR(std::stod(row[column("moves_per_second")]), slides * 1000.0 / static_cast<double>(time), 0.0005);
        times.push_back(time);
    }

    ASSERT_EQ(statistics.at("groups").size(), 1u);
    const json& group = statistics.at("groups")[0];
    EXPECT_EQ(group.at("kind"), "free");
    EXPECT_EQ(group.at("size"), "3x3");
    EXPECT_EQ(group.at("count"), kSolves);
    EXPECT_EQ(group.at("best"), *std::min_element(times.begin(), times.end()));
    EXPECT_EQ(group.at("ao5"), TrimmedMean(times, 5, 1));
    EXPECT_EQ(group.at("ao12"), TrimmedMean(times, 12, 1));
    EXPECT_EQ(group.at("ao100"), TrimmedMean(times, 100, 5));
    EXPECT_EQ(group.at("totalMs"), std::accumulate(times.begin(), times.end(), 0LL));
    EXPECT_FALSE(group.at("ao5").is_null());

    // And the screen itself shows those figures, to the millisecond.
    auto seconds = [](const json& ms) {
        if (ms.is_null()) return std::string("\u2013");
        char text[32];
        std::snprintf(text, sizeof text, "%lld.%03lld", ms.get<long long>() / 1000, ms.get<long long>() % 1000);
        return std::string(text);
    };
    const std::string figures = "PopupCanvas/UIPopupStatistics/Column/Figures/Figure";
    const json& texts = dump.at("texts");
    EXPECT_EQ(statistics.at("screen").at("mode"), "Free play");
    EXPECT_EQ(texts.at(figures + "Solves/Value"), std::to_string(kSolves));
    EXPECT_EQ(texts.at(figures + "Best/Value"), seconds(group.at("best")));
    EXPECT_EQ(texts.at(figures + "ao5/Value"), seconds(TrimmedMean(times, 5, 1)));
    EXPECT_EQ(texts.at(figures + "ao12/Value"), seconds(nullptr));
}

}  // namespace
