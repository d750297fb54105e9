/*
 * Checks the generated level lists and the time lookup behind them against a hand-written table of
 * board sizes. The parameterized tests run the same expectations over both modes: they build a
 * time table, pass it to the generator of the mode and compare the levels by index. Separate tests
 * cover the pictures, where the two modes differ, and the lookup itself with repeated and missing
 * sizes. No state is shared, as each test generates its own lists.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "levels/LevelListGenerator.h"

namespace tessaly {
namespace {

struct BoardSize {
    int row;
    int col;
};

// The thirty board sizes of the generated lists, one per pair of levels.
constexpr std::array<BoardSize, 30> GENERATED_SIZES = {{
    {3, 3},   {4, 3},   {4, 4},   {5, 4},   {5, 5},   {6, 5},   {6, 6},   {7, 6},   {7, 7},   {8, 7},
    {8, 8},   {9, 8},   {10, 8},  {9, 9},   {10, 9},  {11, 9},  {10, 10}, {11, 10}, {12, 10}, {13, 10},
    {11, 11}, {12, 11}, {13, 11}, {14, 11}, {12, 12}, {13, 12}, {14, 12}, {13, 13}, {14, 13}, {14, 14},
}};

// A table whose limit tells the size it was looked up for.
LevelTimeWrapper TellingTimeTable() {
    LevelTimeWrapper times;
    for (const BoardSize& size : GENERATED_SIZES) {
        // The column count stays below 100, so no two sizes share a limit: 10 x 9 gets 1009 and 9
        // x 9 gets 909. A level timed from the wrong entry therefore shows up.
        times.LevelTimeList.push_back({size.row, size.col, size.row * 100 + size.col});
    }
    return times;
}

class GeneratedLevels : public ::testing::TestWithParam<int> {
protected:
    // The parameter is the mode number, and the suite is instantiated with 1 and 2, so anything
    // other than 1 means mode 2 here.
    std::vector<LevelData> Generate() const {
        return GetParam() == 1 ? GenerateLevelsMode1(TellingTimeTable()) : GenerateLevelsMode2(TellingTimeTable());
    }
};

TEST_P(GeneratedLevels, GrowTwoLevelsPerSizeWithTheSecondTimed) {
    const std::vector<LevelData> levels = Generate();
    // Fatal on purpose: a longer list would make id / 2 run past the end of GENERATED_SIZES in the
    // loop.
    ASSERT_EQ(levels.size(), 2 * GENERATED_SIZES.size());
    for (int id = 0; id < static_cast<int>(levels.size()); ++id) {
        const LevelData& level = levels[id];
        // Integer division pairs the levels: ids 0 and 1 are 3 x 3, and ids 58 and 59 are 14 x 14.
        const BoardSize size = GENERATED_SIZES[id / 2];
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_EQ(level.id, id);
        EXPECT_EQ(level.mode, GetParam());
        EXPECT_EQ(level.row, size.row);
        EXPECT_EQ(level.col, size.col);
        // Even ids have no limit, stored as 0. Id 3 is the second 4 x 3 level, so it expects 403.
        EXPECT_EQ(level.time, id % 2 == 0 ? 0 : size.row * 100 + size.col);
        EXPECT_EQ(level.vipLevel, 0);
    }
}

TEST_P(GeneratedLevels, TimeSizesMissingFromTheTableWithTheDefault) {
    const std::vector<LevelData> levels =
        GetParam() == 1 ? GenerateLevelsMode1(LevelTimeWrapper{}) : GenerateLevelsMode2(LevelTimeWrapper{});
    for (const LevelData& level : levels) {
        // With an empty table the odd levels get the default of 600, while the even ones stay at
        // 0.
        EXPECT_EQ(level.time, level.id % 2 == 0 ? 0 : 600) << "level " << level.id;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, GeneratedLevels, ::testing::Values(1, 2),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

TEST(GeneratedLevelsMode1, HaveNoPictures) {
    for (const LevelData& level : GenerateLevelsMode1(TellingTimeTable())) {
        EXPECT_EQ(level.image, "") << "level " << level.id;
    }
}

TEST(GeneratedLevelsMode2, ShowTheFiftyPicturesInTurn) {
    const std::vector<LevelData> levels = GenerateLevelsMode2(TellingTimeTable());
    ASSERT_EQ(levels.size(), 60u);
    const struct {
        int id;
        const char* image;
    } cases[] = {{0, "1a"}, {1, "2a"}, {9, "10a"}, {48, "49a"}, {49, "50a"}, {50, "1a"}, {59, "10a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(levels[c.id].image, c.image) << "level " << c.id;
    }
    std::set<std::string> firstFifty;
    for (int id = 0; id < 50; ++id) {
        firstFifty.insert(levels[id].image);
    }
    // A set drops duplicates, so a size of 50 proves that no picture repeats within the first
    // fifty levels.
    EXPECT_EQ(firstFifty.size(), 50u);
}

TEST(GetLevelTime, TakesTheLastEntryOfTheSizeOrTheDefault) {
    const LevelTimeWrapper times{{{3, 3, 90}, {4, 3, 120}, {3, 4, 130}, {5, 5, 280}, {4, 3, 150}, {5, 5, 0}}};
    const struct {
        int row;
        int col;
        int time;
    } cases[] = {
        {3, 3, 90},   // the only entry
        {4, 3, 150},  // the later of two entries wins
        {3, 4, 130},  // rows and columns are not interchangeable
        {5, 5, 0},    // a later 0 wins as well
        {6, 6, 600},  // missing
        {0, 0, 600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLevelTime(times, c.row, c.col), c.time) << c.row << " x " << c.col;
    }
    EXPECT_EQ(GetLevelTime(LevelTimeWrapper{}, 3, 3), 600);
}

}  // namespace
}  // namespace tessaly
