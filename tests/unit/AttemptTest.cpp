// One attempt on its own, in the play model: the clock and the countdown, the
// move count, the time-out, a revive, and a new attempt starting from nothing.

#include <gtest/gtest.h>

#include <vector>

#include "core/Play.h"

using tessaly::Attempt;
using tessaly::Phase;
using tessaly::Play;
using tessaly::Vec2;

namespace {
// A 3 x 3 board in play, with the time limit.
Play Playing(float limit) {
    // Tick moves the clock in the playing phase, so the helper ends with StartPlaying; the tests
    // can tick the returned copy at once.
    Play play;
    play.Reset(limit);
    play.Scramble();
    play.Build(3, 3);
    play.Shift(Vec2(1, 2), true);
    play.StartPlaying();
    return play;
}
}  // namespace

TEST(Attempt, TheClockRunsByTheFrameTimeInEveryFrameOfPlay) {
    // A limit of 0 means no limit: 120 frames of 0.5 s add up to 60 s and no time-out comes.
    Play play = Playing(0.0f);
    int ran = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const tessaly::TickResult tick = play.Tick(0.5f);
        ran += tick.ran ? 1 : 0;
        EXPECT_FALSE(tick.timedOut) << "an untimed level never runs out";
    }
    EXPECT_EQ(ran, 120);
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 60.0f);
    EXPECT_FALSE(play.GetAttempt().IsTimed());
    play.Leave();
    // Leaving play stops the clock but does not clear it, so the 60 s stay readable.
    EXPECT_FALSE(play.Tick(0.5f).ran) << "no clock without play";
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 60.0f);
}

TEST(Attempt, ATimedLevelIsLostInTheFrameTheTimeRunsOut) {
    Play play = Playing(1.0f);
    // The steps 0.5, 0.25 and 0.25 are exact in binary, so they sum to exactly 1.0 and test the
    // boundary itself: zero seconds remaining already loses.
    EXPECT_FALSE(play.Tick(0.5f).timedOut);
    EXPECT_FLOAT_EQ(play.GetAttempt().Remaining(), 0.5f);
    EXPECT_FALSE(play.Tick(0.25f).timedOut);
    EXPECT_EQ(play.GetPhase(), Phase::Playing);
    EXPECT_TRUE(play.Tick(0.25f).timedOut) << "no time left is out of time";
    EXPECT_EQ(play.GetPhase(), Phase::Lost);
    EXPECT_FALSE(play.Tick(0.25f).ran) << "lost only once";
}

TEST(Attempt, AFrameThatRunsPastTheLimitStopsTheClocksAtIt) {
    Attempt attempt;
    attempt.Begin(90.0f);
    // 89.7 + 1.3 would be 91, so the clock has to be cut back to 90. The checks below use exact
    // equality, not a float tolerance.
    EXPECT_FALSE(attempt.Tick(89.7f));
    EXPECT_TRUE(attempt.Tick(1.3f));
    EXPECT_EQ(attempt.currentTime, 90.0f);
    EXPECT_EQ(attempt.Remaining(), 0.0f);
    // The revive adds 30 s to the 90 played, so the next stop is at 120 although 31 s are ticked.
    attempt.Revive(30.0f);
    EXPECT_TRUE(attempt.Tick(31.0f));
    EXPECT_EQ(attempt.currentTime, 120.0f) << "the revive's limit stops it too";
}

TEST(Attempt, AReviveStartsTheCountdownAgainButKeepsThePlayedTime) {
    Play play = Playing(1.0f);
    EXPECT_FALSE(play.Revive(30.0f)) << "only a lost attempt is revived";
    EXPECT_TRUE(play.Tick(1.0f).timedOut);
    EXPECT_TRUE(play.Revive(30.0f));
    EXPECT_FLOAT_EQ(play.GetAttempt().Remaining(), 30.0f);
    EXPECT_EQ(play.GetPhase(), Phase::Lost) << "it plays again after the pause";
    // Revive refills the countdown but leaves the phase at Lost, so StartPlaying is needed before
    // time runs again. The played time goes on from 1 s: 1 + 29 + 1 = 31.
    play.StartPlaying();
    EXPECT_FALSE(play.Tick(29.0f).timedOut);
    EXPECT_TRUE(play.Tick(1.0f).timedOut);
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 31.0f);
}

TEST(Attempt, MovesAreCountedAndANewAttemptStartsFromNothing) {
    Play play = Playing(90.0f);
    std::vector<int> counts;
    for (Vec2 cell : {Vec2(0, 2), Vec2(0, 1)}) {
        // A tap that moves nothing would make the counts meaningless, hence the assertion.
        ASSERT_TRUE(play.Tap(cell, false).Moved());
        counts.push_back(play.GetAttempt().currentMoves);
    }
    play.Tick(3.0f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    play.Reset(120.0f);
    EXPECT_EQ(play.GetAttempt().currentMoves, 0);
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 0.0f);
    EXPECT_FLOAT_EQ(play.GetAttempt().timeCounter, 0.0f);
    EXPECT_FLOAT_EQ(play.GetAttempt().startLevelTime, 120.0f);
    EXPECT_TRUE(play.GetAttempt().history.empty());
}
