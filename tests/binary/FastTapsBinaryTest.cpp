// Taps at a speed solver's pace through the real binary: a 4 x 4 board (free
// play's, or a level's with the slide animation off) tapped 30 times a second
// (a tap every second frame at 60 frames a second), every tap a legal move,
// headless and in a window under Xvfb; the dump must count every one of them,
// and the board must be the one the taps make.

#include <random>
#include <utility>

#include "binary/BinaryRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

constexpr int kTaps = 60;

// A board as a dump shows it ("board" / "cells"), and the taps planned on it.
struct Cells {
    std::vector<std::vector<int>> rows;

    std::pair<int, int> Find(int number) const {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                if (rows[row][column] == number) return {static_cast<int>(column), static_cast<int>(row)};
            }
        }
        return {-1, -1};
    }
    bool Solved() const {
        int expected = 1;
        const int last = static_cast<int>(rows.size() * rows[0].size());
        for (const auto& row : rows) {
            for (int number : row) {
                if (number != (expected == last ? 0 : expected)) return false;
                ++expected;
            }
        }
        return true;
    }
};

// A seeded random walk of taps on tiles beside the gap: never straight back, never onto the solved board.
std::vector<std::pair<int, int>> PlanTaps(Cells& cells, int count) {
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> taps;
    std::pair<int, int> previousGap{-1, -1};
    const int columns = static_cast<int>(cells.rows[0].size());
    const int rows = static_cast<int>(cells.rows.size());
    while (static_cast<int>(taps.size()) < count) {
        const auto [gapX, gapY] = cells.Find(0);
        std::vector<std::pair<int, int>> choices;
        for (const auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::pair<int, int> cell{gapX + dx, gapY + dy};
            if (cell.first < 0 || cell.second < 0 || cell.first >= columns || cell.second >= rows) continue;
            if (cell != previousGap) choices.push_back(cell);
        }
        const std::pair<int, int> tap = choices[random() % choices.size()];
        std::swap(cells.rows[gapY][gapX], cells.rows[tap.second][tap.first]);
        if (cells.Solved()) {
            std::swap(cells.rows[gapY][gapX], cells.rows[tap.second][tap.first]);
            continue;
        }
        previousGap = {gapX, gapY};
        taps.push_back(tap);
    }
    return taps;
}

json FindObject(const json& dump, const std::string& suffix) {
    for (const json& object : dump.at("objects")) {
        if (object.at("path").get<std::string>().ends_with(suffix)) return object;
    }
    return nullptr;
}

// How the board is started, and what the player set before tapping.
struct Pace {
    const char* name;
    std::vector<std::string> start;  // options that start the board
    std::string setup;               // script lines run after `ready`
    bool window;                     // in a window under Xvfb, else headless
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.name; }

class FastTapsBinaryTest : public ::testing::TestWithParam<Pace> {
protected:
    TemporaryFolder folder_;
};

TEST_P(FastTapsBinaryTest, ThirtyLegalTapsASecondOnAFourByFourAreEveryOneCounted) {
    const Pace& pace = GetParam();
    std::optional<XvfbServer> server;
    std::map<std::string, std::optional<std::string>> environment;
    std::vector<std::string> display = {"--headless"};
    if (pace.window) {
        const std::optional<fs::path> xvfb = FindProgram("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        server.emplace(*xvfb, folder_.Path());
        ASSERT_TRUE(server->IsRunning()) << TemporaryFolder::Read(folder_ / "xvfb-err.txt");
        environment = WindowEnvironment(*server);
        display = {"--window", "540x960"};
    }
    // The same seed and fixed frames give the same board on both runs.
    auto run = [&](const std::string& name, const std::string& script) {
        std::vector<std::string> arguments = display;
        arguments.insert(arguments.end(), pace.start.begin(), pace.start.end());
        const std::string file = folder_.Write(name + ".txt", "ready\n" + pace.setup + script).string();
        // A data folder of its own for each run: the second must not take up the first one's board.
        for (const std::string& option :
             {std::string("--data-dir"), (folder_ / name).string(), std::string("--fixed-dt"),
              std::string("0.0166666667"), std::string("--seed"), std::string("5"), std::string("--script"), file}) {
            arguments.push_back(option);
        }
        return RunGameWhenReady(arguments, folder_.Path(), environment);
    };

    const fs::path look = folder_ / "look.json";
    const Outcome lookRun = run("look", "wait 1\ndump " + look.string() + "\n");
    ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
    const json before = json::parse(TemporaryFolder::Read(look));
    ASSERT_EQ(before.at("state"), "Play") << "the board is in play";
    ASSERT_EQ(before.at("board").at("moves"), 0);
    Cells cells{before.at("board").at("cells").get<std::vector<std::vector<int>>>()};
    ASSERT_EQ(cells.rows.size(), 4u);
    const json rect = FindObject(before, "/PuzzleGrid").at("rect");
    const std::vector<std::pair<int, int>> taps = PlanTaps(cells, kTaps);

    std::string script = "wait 1\n";
    for (const auto& [column, row] : taps) {
        const double x = rect[0].get<double>() + (column + 0.5) * rect[2].get<double>() / 4;
        const double y = rect[1].get<double>() + (row + 0.5) * rect[3].get<double>() / 4;
        // The tap's own frame and one more: two frames a tap.
        script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n";
    }
    const fs::path tapped = folder_ / "tapped.json";
    script += "wait 0.5\ndump " + tapped.string() + "\n";
    const Outcome tapRun = run("tap", script);
    ASSERT_EQ(tapRun.exitCode, 0) << tapRun.err;

    const json after = json::parse(TemporaryFolder::Read(tapped));
    EXPECT_EQ(after.at("board").at("moves"), kTaps) << "every tap is a move";
    EXPECT_EQ(after.at("board").at("cells"), json(cells.rows)) << "and the board is the one the taps make";
    EXPECT_EQ(after.at("board").at("sliding"), false);
    if (after.contains("freePlay") && !after.at("freePlay").is_null()) {
        EXPECT_EQ(after.at("freePlay").at("tileSlides"), kTaps) << "one tile a tap";
        EXPECT_EQ(after.at("freePlay").at("lineMoves"), kTaps);
    }
}

const Pace kPaces[] = {
    // Free play makes a move asked for mid-slide at once: the smooth slides of the settings' default.
    {"FreePlayHeadless", {"--free", "4x4"}, "wait 0.5\n", false},
    {"FreePlayInAWindow", {"--free", "4x4"}, "wait 0.5\n", true},
    // A level waits for each slide; with the animation off there is never one to wait for.
    {"LevelWithTheAnimationOffHeadless",
     {"--level", "1:4"},
     "wait 1\npress OnSettingButtonClick\nwait 1\npress SlideAnimationOff\npress OnCloseButtonClick\nwait 1\n",
     false},
    {"LevelWithTheAnimationOffInAWindow",
     {"--level", "1:4"},
     "wait 1\npress OnSettingButtonClick\nwait 1\npress SlideAnimationOff\npress OnCloseButtonClick\nwait 1\n",
     true},
};

INSTANTIATE_TEST_SUITE_P(Paces, FastTapsBinaryTest, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

}  // namespace
