// The history sorted into groups for the statistics screen, and each group's figures.

#include <gtest/gtest.h>

#include "core/SolveStatistics.h"

namespace tessaly {
namespace {

SolveRecord Solve(std::string_view kind, int columns, int rows, std::int64_t timeMs, std::string level = "") {
    SolveRecord solve;
    solve.kind = std::string(kind);
    solve.columns = columns;
    solve.rows = rows;
    solve.timeMs = timeMs;
    solve.finishedAtMs = 1798934400000 + timeMs;
    solve.level = std::move(level);
    return solve;
}

TEST(SolveStatisticsTest, GroupsByKindModeAndSizeInTheScreensOrder) {
    SolveRecord pictureLevel = Solve(kSolveKindLevel, 3, 3, 5000);
    pictureLevel.tileMode = 2;  // no "mode:index": the tiles tell the mode
    const SolveStatistics statistics({
        Solve(kSolveKindLevel, 4, 4, 9000, "1:7"),
        Solve(kSolveKindFree, 5, 3, 8000),
        Solve(kSolveKindDaily, 4, 4, 7000),
        Solve(kSolveKindFree, 4, 4, 6000),
        Solve(kSolveKindLevel, 3, 3, 5000, "2:0"),
        Solve(kSolveKindFree, 3, 5, 4000),
        Solve(kSolveKindFree, 4, 4, 3000),
        Solve(kSolveKindLevel, 3, 3, 2000, "1:0"),
        pictureLevel,
    });
    const std::vector<SolveGroup> expected = {
        {"free", 0, 3, 5},  {"free", 0, 5, 3},  {"free", 0, 4, 4},  {"daily", 0, 4, 4},
        {"level", 1, 3, 3}, {"level", 1, 4, 4}, {"level", 2, 3, 3}, {"level", 3, 3, 3},
    };
    EXPECT_EQ(statistics.Groups(), expected);
    const std::vector<SolveRecord> fourByFour = statistics.SolvesOf({"free", 0, 4, 4});
    ASSERT_EQ(fourByFour.size(), 2u);
    EXPECT_EQ(fourByFour[0].timeMs, 6000);  // oldest first
    EXPECT_EQ(fourByFour[1].timeMs, 3000);
    EXPECT_TRUE(statistics.SolvesOf({"free", 0, 6, 6}).empty());
}

TEST(SolveStatisticsTest, FiguresCountTimeAndKeepEachNewBest) {
    std::vector<SolveRecord> solves;
    // A tie with the best (9 s again) is no new best; 8 s and 6 s are.
    for (std::int64_t time : {10000, 9000, 12000, 9000, 8000, 11000, 6000}) {
        solves.push_back(Solve(kSolveKindFree, 3, 3, time));
    }
    solves.push_back(Solve(kSolveKindFree, 4, 4, 1000));  // another size does not count
    const GroupFigures figures = SolveStatistics(solves).FiguresOf({"free", 0, 3, 3});
    EXPECT_EQ(figures.solves, 7);
    EXPECT_EQ(figures.totalTimeMs, 65000);
    EXPECT_EQ(figures.averages.best, 6000);
    // The last five: 12, 9, 8, 11, 6 s; without 6 and 12: 9.333 s.
    EXPECT_EQ(figures.averages.averageOf5, 9333);
    EXPECT_FALSE(figures.averages.averageOf12);
    const std::vector<PersonalBest> bests = {
        {0, 10000, 1798934410000}, {1, 9000, 1798934409000}, {4, 8000, 1798934408000}, {6, 6000, 1798934406000}};
    EXPECT_EQ(figures.personalBests, bests);
    EXPECT_EQ(SolveStatistics({}).FiguresOf({"free", 0, 3, 3}), GroupFigures{});
}

}  // namespace
}  // namespace tessaly
