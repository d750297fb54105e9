// The replay's clock: which move shows when at each speed, pausing, stepping
// a move either way, and starting again after the end.

#include <gtest/gtest.h>

#include "core/ReplayTimeline.h"

namespace tessaly {
namespace {

// Runs the timeline in frames of `frame` seconds for `seconds`, as the game's frames would.
void RunFor(ReplayTimeline& timeline, double seconds, double frame = 1.0 / 60.0) {
    for (double gone = 0.0; gone + 1e-9 < seconds; gone += frame) timeline.Advance(frame);
}

TEST(ReplayTimelineTest, MovesShowAtTheirOwnTimesScaledByTheSpeed) {
    // Moves at 0, 250, 1000 and 1010 ms of the solve's clock, after the lead-in.
    const std::vector<std::int64_t> times = {0, 250, 1000, 1010};
    struct Case {
        double speed;
        double seconds;  // real time gone since the replay began
        int shown;
    };
    const double lead = ReplayTimeline::kLeadInMs / 1000.0;
    const Case cases[] = {
        {1.0, lead - 0.05, 0},
        {1.0, lead + 0.01, 1},
        {1.0, lead + 0.24, 1},
        {1.0, lead + 0.26, 2},
        {1.0, lead + 1.005, 3},
        {1.0, lead + 1.02, 4},
        // Twice as fast: the lead-in too, and 1000 ms of moves in 500 ms.
        {2.0, lead / 2 + 0.13, 2},
        {2.0, lead / 2 + 0.49, 2},
        {2.0, lead / 2 + 0.51, 4},
        {4.0, lead / 4 + 0.06, 1},
        {4.0, lead / 4 + 0.07, 2},
        {4.0, lead / 4 + 0.26, 4},
        {0.5, lead * 2 + 0.49, 1},
        {0.5, lead * 2 + 0.51, 2},
        {0.5, lead * 2 + 1.99, 2},
        {0.5, lead * 2 + 2.03, 4},
    };
    for (const Case& c : cases) {
        ReplayTimeline timeline(times);
        ASSERT_TRUE(timeline.SetSpeed(c.speed));
        RunFor(timeline, c.seconds, 0.001);
        EXPECT_EQ(timeline.Shown(), c.shown) << "at x" << c.speed << " after " << c.seconds << " s";
    }
    ReplayTimeline timeline(times);
    RunFor(timeline, 60.0);
    EXPECT_TRUE(timeline.Finished());
    EXPECT_EQ(timeline.Shown(), 4);
}

TEST(ReplayTimelineTest, PausedTimeStandsStillAndSpeedsGoRoundOnlyThroughTheOffered) {
    ReplayTimeline timeline({100, 200, 300});
    RunFor(timeline, 0.65);
    EXPECT_EQ(timeline.Shown(), 0);
    timeline.TogglePause();
    EXPECT_TRUE(timeline.Paused());
    RunFor(timeline, 10.0);
    EXPECT_EQ(timeline.Shown(), 0);
    timeline.TogglePause();
    RunFor(timeline, 0.1);
    EXPECT_EQ(timeline.Shown(), 1);

    std::vector<double> seen;
    for (int press = 0; press < 5; ++press) {
        timeline.NextSpeed();
        seen.push_back(timeline.Speed());
    }
    EXPECT_EQ(seen, (std::vector<double>{2.0, 4.0, 0.5, 1.0, 2.0}));
    EXPECT_FALSE(timeline.SetSpeed(3.0));
    EXPECT_FALSE(timeline.SetSpeed(0.0));
    EXPECT_EQ(timeline.Speed(), 2.0);
}

TEST(ReplayTimelineTest, StepsGoOneMoveEitherWayPausedAndPlayGoesOnFromThere) {
    ReplayTimeline timeline({0, 1000, 2000});
    EXPECT_FALSE(timeline.StepBack());
    EXPECT_TRUE(timeline.Paused());
    EXPECT_TRUE(timeline.StepForward());
    EXPECT_TRUE(timeline.StepForward());
    EXPECT_EQ(timeline.Shown(), 2);
    EXPECT_EQ(timeline.PlayheadMs(), 1000.0);
    RunFor(timeline, 5.0);
    EXPECT_EQ(timeline.Shown(), 2) << "a step leaves the replay paused";
    EXPECT_TRUE(timeline.StepBack());
    EXPECT_EQ(timeline.Shown(), 1);
    timeline.TogglePause();
    // From the first move's time, the second comes a second later and not before.
    RunFor(timeline, 0.9);
    EXPECT_EQ(timeline.Shown(), 1);
    RunFor(timeline, 0.2);
    EXPECT_EQ(timeline.Shown(), 2);
    EXPECT_TRUE(timeline.StepForward());
    EXPECT_FALSE(timeline.StepForward());
    EXPECT_TRUE(timeline.Finished());
    // Play on a finished replay starts it again from the start board.
    timeline.TogglePause();
    EXPECT_EQ(timeline.Shown(), 0);
    EXPECT_FALSE(timeline.Paused());
    RunFor(timeline, ReplayTimeline::kLeadInMs / 1000.0 + 0.01);
    EXPECT_EQ(timeline.Shown(), 1);
}

TEST(ReplayTimelineTest, AnEvenlyPacedSolutionAndAnEmptySolveEndWhereTheyShould) {
    ReplayTimeline paced = ReplayTimeline::Evenly(5, 400);
    EXPECT_EQ(paced.MoveCount(), 5);
    RunFor(paced, ReplayTimeline::kLeadInMs / 1000.0 + 0.41);
    EXPECT_EQ(paced.Shown(), 1);
    RunFor(paced, 1.6);
    EXPECT_EQ(paced.Shown(), 5);

    ReplayTimeline empty;
    EXPECT_TRUE(empty.Finished());
    empty.TogglePause();
    EXPECT_TRUE(empty.Paused());
    EXPECT_FALSE(empty.StepForward());

    // Times stored out of order play as the clock would have had them.
    ReplayTimeline jumbled({500, 100, 600});
    RunFor(jumbled, ReplayTimeline::kLeadInMs / 1000.0 + 0.3);
    EXPECT_EQ(jumbled.Shown(), 0);
}

}  // namespace
}  // namespace tessaly
