// The speed-solvers' averages against cases worked out by hand.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/SolveAverages.h"

namespace tessaly {
namespace {

TEST(SolveAveragesTest, MatchHandWorkedCases) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> times;
        SolveAverages expected;
    };
    const Case cases[] = {
        {"no solves", {}, {}},
        {"one solve: a best, no average", {12345}, {12345, {}, {}, {}}},
        {"four solves: still no average of 5", {9000, 8000, 7000, 6000}, {6000, {}, {}, {}}},
        // 10, 20, 30 kept of 5, 10, 20, 30, 40: 20.
        {"five solves, the fastest and slowest left out", {10000, 5000, 40000, 20000, 30000}, {5000, 20000, {}, {}}},
        // The last five are 20, 30, 11, 12, 13 s: 11 and 30 go, 12, 13 and 20 make 15 s.
        {"only the last five count", {1000, 20000, 30000, 11000, 12000, 13000}, {1000, 15000, {}, {}}},
        // Ties: one of the two equal fastest goes, the other stays. Kept 7, 7, 9: 7.667 -> 7667.
        {"ties at the fast end", {7000, 7000, 7000, 9000, 9500}, {7000, 7667, {}, {}}},
        // Kept 1, 2, 2 ms: 1.667 -> 2; kept 1, 1, 2 ms: 1.333 -> 1.
        {"rounded to the nearest millisecond", {1, 2, 2, 3, 0}, {0, 2, {}, {}}},
        {"rounded down too", {1, 1, 1, 2, 3}, {1, 1, {}, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(AveragesOf(c.times), c.expected) << c.what;
}

TEST(SolveAveragesTest, LongerAveragesWaitForTheirSolvesAndTrimTies) {
    // Seconds 1 to n as milliseconds, for lists of any length.
    auto seconds = [](std::size_t count) {
        std::vector<std::int64_t> times(count);
        std::iota(times.begin(), times.end(), 1);
        for (auto& time : times) time *= 1000;
        return times;
    };
    struct Case {
        const char* what;
        std::vector<std::int64_t> times;
        SolveAverages expected;
    };
    // Eleven solves, every one counted (no solve was given up): ao5 of 7..11 s without 7 and 11 is 9 s.
    const Case cases[] = {
        {"eleven solves: no average of 12 yet", seconds(11), {1000, 9000, {}, {}}},
        // 1..99 s: no ao100; ao12 of 88..99 without 88 and 99: 93.5 s; ao5 96, 97, 98: 97 s.
        {"ninety-nine solves: no average of 100 yet", seconds(99), {1000, 97000, 93500, {}}},
        // 1..100 s: 6..95 kept, 50.5 s.
        {"a hundred solves, five of each end left out", seconds(100), {1000, 98000, 94500, 50500}},
        // One of the two equal slowest goes: kept 5, 6, 9 s: 6.667 -> 6667.
        {"ties at the slow end", {5000, 5000, 6000, 9000, 9000}, {5000, 6667, {}, {}}},
        {"every time the same", std::vector<std::int64_t>(12, 4321), {4321, 4321, 4321, {}}},
        // Twelve with three equal at either end: only one of each goes (57 s over ten solves: 5.7 s).
        {"twelve with ties at both ends",
         {2000, 2000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 10000, 10000, 10000},
         {2000, 9333, 5700, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(AveragesOf(c.times), c.expected) << c.what;
}

TEST(SolveAveragesTest, TwelveAndAHundredLeaveOutTheirExtremes) {
    // 1 to 12 seconds: without 1 and 12 the mean is 6.5 s.
    std::vector<std::int64_t> twelve(12);
    std::iota(twelve.begin(), twelve.end(), 1);
    for (auto& time : twelve) time *= 1000;
    const SolveAverages ofTwelve = AveragesOf(twelve);
    EXPECT_EQ(ofTwelve.averageOf12, 6500);
    EXPECT_EQ(ofTwelve.averageOf5, 10000);  // 8 to 12, without 8 and 12
    EXPECT_FALSE(ofTwelve.averageOf100);
    // 1 to 12 ms: 2 to 11 kept, 6.5 ms, and a half rounds up.
    std::vector<std::int64_t> milliseconds(12);
    std::iota(milliseconds.begin(), milliseconds.end(), 1);
    EXPECT_EQ(AveragesOf(milliseconds).averageOf12, 7);

    // 100 solves of 10 s, with five disasters of 600 s and five flukes of 1 ms: none of them counts.
    std::vector<std::int64_t> hundred(100, 10000);
    for (std::size_t i = 0; i < 5; ++i) {
        hundred[i * 7] = 600000;  // solves 0, 7, 14, 21, 28
        hundred[i * 11 + 4] = 1;  // solves 4, 15, 26, 37, 48
    }
    EXPECT_EQ(AveragesOf(hundred).averageOf100, 10000);
    EXPECT_EQ(AveragesOf(hundred).best, 1);
    // A sixth disaster is kept: (89 x 10 s + 600 s) / 90 = 16.5556 s.
    hundred[50] = 600000;
    EXPECT_EQ(AveragesOf(hundred).averageOf100, 16556);
    // The 101st solve pushes the first, a disaster, out of the hundred.
    hundred.push_back(10000);
    EXPECT_EQ(AveragesOf(hundred).averageOf100, 10000);
}

}  // namespace
}  // namespace tessaly
