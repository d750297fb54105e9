// One attempt on its own: the clock and the countdown, the move count, the
// time-out, a revive and the records it keeps.

#include <gtest/gtest.h>

#include <vector>

#include "core/Attempt.h"

using tessaly::Attempt;

TEST(Attempt, TheClockRunsByTheFrameTimeAndAnnouncesEveryFrame) {
    Attempt attempt;
    attempt.Begin(0.0f);
    int ticks = 0;
    attempt.ticked.Connect([&] { ++ticks; });
    for (int frame = 0; frame < 120; ++frame) EXPECT_FALSE(attempt.Tick(0.5f)) << "an untimed level never runs out";
    EXPECT_EQ(ticks, 120);
    EXPECT_FLOAT_EQ(attempt.currentTime, 60.0f);
    EXPECT_FALSE(attempt.IsTimed());
}

TEST(Attempt, ATimedLevelIsLostInTheFrameTheTimeRunsOut) {
    Attempt attempt;
    attempt.Begin(1.0f);
    int lost = 0;
    attempt.lost.Connect([&] { ++lost; });
    EXPECT_FALSE(attempt.Tick(0.5f));
    EXPECT_FLOAT_EQ(attempt.Remaining(), 0.5f);
    EXPECT_FALSE(attempt.Tick(0.25f));
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(attempt.Tick(0.25f)) << "no time left is out of time";
    EXPECT_EQ(lost, 1);
}

TEST(Attempt, AFrameThatRunsPastTheLimitStopsTheClocksAtIt) {
    Attempt attempt;
    attempt.Begin(90.0f);
    EXPECT_FALSE(attempt.Tick(89.7f));
    EXPECT_TRUE(attempt.Tick(1.3f));
    EXPECT_EQ(attempt.currentTime, 90.0f);
    EXPECT_EQ(attempt.Remaining(), 0.0f);
    attempt.Revive(30.0f);
    EXPECT_TRUE(attempt.Tick(31.0f));
    EXPECT_EQ(attempt.currentTime, 120.0f) << "the revive's limit stops it too";
}

TEST(Attempt, AReviveStartsTheCountdownAgainButKeepsThePlayedTime) {
    Attempt attempt;
    attempt.Begin(1.0f);
    std::vector<float> shown;
    attempt.countdownSet.Connect([&](float left) { shown.push_back(left); });
    EXPECT_TRUE(attempt.Tick(1.0f));
    attempt.Revive(30.0f);
    EXPECT_EQ(shown, (std::vector<float>{30.0f}));
    EXPECT_FLOAT_EQ(attempt.Remaining(), 30.0f);
    EXPECT_FALSE(attempt.Tick(29.0f));
    EXPECT_TRUE(attempt.Tick(1.0f));
    EXPECT_FLOAT_EQ(attempt.currentTime, 31.0f);
}

TEST(Attempt, MovesAreCountedAndAnnouncedAndANewAttemptStartsFromNothing) {
    Attempt attempt;
    attempt.Begin(90.0f);
    std::vector<int> counts;
    attempt.moved.Connect([&](int moves) { counts.push_back(moves); });
    attempt.CountMove();
    attempt.CountMove();
    attempt.Tick(3.0f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    attempt.Begin(120.0f);
    EXPECT_EQ(attempt.currentMoves, 0);
    EXPECT_FLOAT_EQ(attempt.currentTime, 0.0f);
    EXPECT_FLOAT_EQ(attempt.timeCounter, 0.0f);
    EXPECT_FLOAT_EQ(attempt.startLevelTime, 120.0f);
}
