// Free play's rules in the play model: in play at once on its start board, a
// clock that waits for the first move and stops on the solving move, every move
// kept with its time, line pushes counted tile by tile, and no undo; the stopwatch
// text and the averages line that the screens show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Play.h"
#include "core/SolveAverages.h"
#include "core/SpeedClock.h"

using tessaly::Board;
using tessaly::Phase;
using tessaly::Play;
using tessaly::Refusal;
using tessaly::TimedMove;
using tessaly::Vec2;

namespace {
// Two line pushes from solved: the gap went to the bottom left, then to the top left.
//   _ 2 3 / 1 5 6 / 4 7 8
Board TwoPushesFromSolved() { return *Board::FromText("3x3:0,2,3/1,5,6/4,7,8"); }
}  // namespace

TEST(FreePlayRules, TheClockWaitsForTheFirstMoveAndStopsOnTheSolvingOne) {
    Play play;
    play.BeginFree(TwoPushesFromSolved());
    EXPECT_EQ(play.GetPhase(), Phase::Playing);
    EXPECT_TRUE(play.IsFree());
    EXPECT_EQ(play.GetAttempt().startBoard, TwoPushesFromSolved());

    // Seconds go by before the first move: the clock does not count them.
    EXPECT_TRUE(play.Tick(1.0f / 60.0f, 100.0).ran);
    EXPECT_EQ(play.GetAttempt().speedClock.Milliseconds(103.5), 0);
    EXPECT_FALSE(play.GetAttempt().speedClock.Started());

    ASSERT_TRUE(play.Tap(Vec2(0, 2), false, 104.0).Moved());  // pushes 1 and 4 up
    play.Tick(1.0f / 60.0f, 105.25);
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 1.25f);
    EXPECT_FALSE(play.CheckSolved(false));
    ASSERT_TRUE(play.Tap(Vec2(2, 2), false, 106.5).Moved());  // pushes 7 and 8 left: solved
    const tessaly::SpeedClock& clock = play.GetAttempt().speedClock;
    EXPECT_TRUE(clock.Stopped());
    EXPECT_EQ(clock.Milliseconds(200.0), 2500) << "stopped on the solving move, however late the win is looked at";
    EXPECT_EQ(play.GetAttempt().timedMoves, (std::vector<TimedMove>{{Vec2(0, 2), 0}, {Vec2(2, 2), 2500}}));
    EXPECT_EQ(play.GetAttempt().tileSlides, 4) << "each push moved two tiles";
    EXPECT_EQ(play.GetAttempt().currentMoves, 2) << "two line moves";
    EXPECT_TRUE(play.CheckSolved(false));
}

TEST(FreePlayRules, ARefusedTapIsNoMoveAndNothingIsUndone) {
    Play play;
    play.BeginFree(TwoPushesFromSolved());
    EXPECT_EQ(play.Tap(Vec2(1, 1), false, 1.0).refusal, Refusal::CannotMove);
    EXPECT_FALSE(play.GetAttempt().speedClock.Started()) << "a tap that moves nothing does not start the clock";
    // Asked for while the last slide is still on its way, a move is made at once: every move counts.
    ASSERT_TRUE(play.Tap(Vec2(0, 2), true, 2.0).Moved());
    EXPECT_FALSE(play.Undo(false)) << "free play's counts stay honest: no undo";
    EXPECT_EQ(play.GetAttempt().currentMoves, 1);
    EXPECT_EQ(play.GetAttempt().timedMoves.size(), 1u);
}

TEST(FreePlayRules, ALevelAfterFreePlayPlaysByTheLevelRulesAgain) {
    Play play;
    play.BeginFree(TwoPushesFromSolved());
    ASSERT_TRUE(play.Tap(Vec2(0, 2), false, 5.0).Moved());
    play.Reset(30.0f);
    play.Scramble();
    play.Build(3, 3);
    ASSERT_TRUE(play.Shift(Vec2(1, 2), true));
    play.StartPlaying();
    EXPECT_FALSE(play.IsFree());
    EXPECT_TRUE(play.GetAttempt().timedMoves.empty());
    play.Tick(0.5f, 50.0);
    EXPECT_FLOAT_EQ(play.GetAttempt().currentTime, 0.5f) << "a level's clock runs from the start of play";
    ASSERT_TRUE(play.Tap(Vec2(2, 2), false, 51.0).Moved());
    EXPECT_EQ(play.GetAttempt().timedMoves, (std::vector<tessaly::TimedMove>{{Vec2(2, 2), 500}}))
        << "a level's move is timed by the level's own clock, not the game's time";
    ASSERT_TRUE(play.Undo(false));
}

TEST(SpeedClock, CoveredTimeDoesNotCountAndAStoppedClockKeepsItsReading) {
    tessaly::SpeedClock clock;
    clock.Hold(5.0);  // before the start: nothing to hold
    clock.Start(10.0);
    clock.Hold(2.0);
    EXPECT_EQ(clock.Milliseconds(13.0), 1000);
    clock.Stop(14.0);
    clock.Hold(3.0);
    EXPECT_EQ(clock.Milliseconds(99.0), 2000);
    clock.Stop(20.0);  // a second stop changes nothing
    EXPECT_EQ(clock.Milliseconds(99.0), 2000);
}

TEST(SolveTimeText, SecondsWithMillisecondsAndMinutesFromOneMinuteOn) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0.000"},        {7, "0.007"},        {12345, "12.345"},      {59999, "59.999"},
        {60000, "1:00.000"}, {65004, "1:05.004"}, {3723456, "62:03.456"}, {-5, "0.000"},
    };
    for (const auto& [milliseconds, text] : cases) EXPECT_EQ(tessaly::SolveTimeText(milliseconds), text);
}

TEST(AveragesLine, ShowsOnlyTheFiguresThereAreSolvesFor) {
    std::vector<std::int64_t> times;
    EXPECT_EQ(tessaly::AveragesLine(4, 4, tessaly::AveragesOf(times)), "4\u00d74");
    times = {12345};
    EXPECT_EQ(tessaly::AveragesLine(4, 4, tessaly::AveragesOf(times)), "4\u00d74 \u2014 best 12.345");
    times = {20000, 12345, 15000, 16000, 14630};
    EXPECT_EQ(tessaly::AveragesLine(5, 3, tessaly::AveragesOf(times)), "5\u00d73 \u2014 best 12.345 \u00b7 ao5 15.210");
    times.insert(times.end(), {16000, 16000, 16000, 16000, 16000, 16000, 16048});
    EXPECT_EQ(tessaly::AveragesLine(4, 4, tessaly::AveragesOf(times)),
              "4\u00d74 \u2014 best 12.345 \u00b7 ao5 16.000 \u00b7 ao12 15.768");
}
