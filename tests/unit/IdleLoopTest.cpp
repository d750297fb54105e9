// How long an idle frame loop may sleep (until the soonest change that time
// alone makes), and what frames do while the app is away.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::DrawProbe;
using test_support::EngineFixture;
using test_support::Journal;
using test_support::LifecycleProbe;

// One frame in seconds. It is also the shortest sleep the loop may report.
constexpr double kFrame = 1.0 / 60.0;

// Runs one routine, made when the component starts.
class RoutineRunner : public Component {
public:
    // Takes a maker and not a finished routine, so the coroutine is created in Start. Keeping the
    // maker as a member matters as well: a coroutine made from a lambda reads its captures through
    // the lambda object, which must live as long as the coroutine.
    explicit RoutineRunner(std::function<Routine()> make) : make_(std::move(make)) {}
    void Start() override { StartRoutine(make_()); }

private:
    std::function<Routine()> make_;
};

class IdleLoopTest : public EngineFixture {
protected:
    IdleLoopTest() : EngineFixture(Options{.displayWidth = 108, .displayHeight = 192}) {}
};

TEST_F(IdleLoopTest, AnIdleLoopSleepsUntilTheSoonestFrameAskedForAndNoLongerThanItsLook) {
    RunFrames(2);
    EXPECT_DOUBLE_EQ(TheEngine().IdleSeconds(), Engine::kIdleLookSeconds) << "nothing asked for";

    // Requests are in game seconds and the sleep is in real ones, so the result is the soonest
    // request divided by the time scale: 0.4 / 0.5 = 0.8. The look has to be longer than 0.8 s for
    // that line to show the scaling.
    TheEngine().RequestFrameIn(0.4);
    TheEngine().RequestFrameIn(0.6);
    EXPECT_NEAR(TheEngine().IdleSeconds(), 0.4, 1e-9) << "the soonest request counts";
    TheEngine().Time().timeScale = 0.5f;
    EXPECT_NEAR(TheEngine().IdleSeconds(), 0.8, 1e-9) << "game seconds at half speed are twice the real ones";
    TheEngine().Time().timeScale = 0.0f;
    EXPECT_DOUBLE_EQ(TheEngine().IdleSeconds(), Engine::kIdleLookSeconds) << "frozen game time never comes";
    TheEngine().Time().timeScale = 1.0f;
    TheEngine().RequestFrameIn(0.0);
    EXPECT_NEAR(TheEngine().IdleSeconds(), kFrame, 1e-9) << "never less than a frame";

    // One frame drops all requests made before it, the 0.4 and 0.6 second ones included, so
    // whoever still needs a frame has to ask again.
    RunFrames(1);
    EXPECT_DOUBLE_EQ(TheEngine().IdleSeconds(), Engine::kIdleLookSeconds) << "a request holds for its own frame";
    TheEngine().RequestFrameIn(5.0);
    EXPECT_DOUBLE_EQ(TheEngine().IdleSeconds(), Engine::kIdleLookSeconds) << "the look comes first";
    TheEngine().Tweens().DelayedCall(
        0.3f, [] {}, nullptr);
    // The tolerance is wider than above because the delay is a float: 0.3f is about 1.2e-8 away
    // from 0.3, more than 1e-9.
    EXPECT_NEAR(TheEngine().IdleSeconds(), 0.3, 1e-6) << "a delayed call";
}

struct RoutineWaitCase {
    const char* name;
    std::function<Routine()> routine;
    double sleeps;  // after 0.1 s of frames
};

class IdleRoutineTest : public IdleLoopTest, public ::testing::WithParamInterface<RoutineWaitCase> {};

TEST_P(IdleRoutineTest, TimedRoutineWaitsAreKnownAndOtherWaitsAreLookedInOn) {
    GameObject& canvas = MakeCanvasRoot();
    canvas.AddComponent<RoutineRunner>(GetParam().routine);
    // The 0.1 s of frames after the start are taken off a timed wait: 0.5 leaves 0.4 and 0.3
    // leaves 0.2. A condition has no known time, so the loop falls back to polling.
    RunFrames(FramesFor(0.1f) + 1);  // the first frame only starts the routine
    EXPECT_NEAR(TheEngine().IdleSeconds(), GetParam().sleeps, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, IdleRoutineTest,
    ::testing::Values(RoutineWaitCase{"GameSeconds", []() -> Routine { co_await WaitForSeconds{0.5f}; }, 0.4},
                      RoutineWaitCase{"RealSeconds", []() -> Routine { co_await WaitForRealSeconds{0.3f}; }, 0.2},
                      RoutineWaitCase{"Condition", []() -> Routine { co_await WaitUntil{[] { return false; }}; },
                                      Engine::kIdlePollSeconds},
                      RoutineWaitCase{"NextFrame",
                                      []() -> Routine {
                                          // Endless on purpose: a single wait would be over before
                                          // the check, and the loop would then have nothing left
                                          // to poll for.
                                          for (;;) co_await NextFrame{};
                                      },
                                      Engine::kIdlePollSeconds},
                      RoutineWaitCase{"LongerThanTheLook", []() -> Routine { co_await WaitForSeconds{5.0f}; },
                                      Engine::kIdleLookSeconds}),
    [](const ::testing::TestParamInfo<RoutineWaitCase>& info) { return std::string(info.param.name); });

TEST_F(IdleLoopTest, WhileAwayFramesUpdateAndDrawNothingAndGameTimeStandsStill) {
    GameObject& canvas = MakeCanvasRoot();
    canvas.AddComponent<LifecycleProbe>(journal);
    canvas.AddComponent<DrawProbe>(journal);
    bool called = false;
    TheEngine().Tweens().DelayedCall(
        0.5f, [&called] { called = true; }, nullptr);
    RunFrames(3);
    // A copy, since Time() gives a reference to values that go on changing; the checks below need
    // the state from before the pause.
    const FrameTime before = TheEngine().Time();

    TheEngine().SetApplicationPaused(true);
    journal.clear();
    // A full second away is longer than the 0.5 s of the delayed call, which would fire here if
    // its time ran on.
    RunFrames(FramesFor(1.0f));
    // The message is built only when the check fails, so front() is not reached on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(called);
    const FrameTime& time = TheEngine().Time();
    EXPECT_EQ(time.time, before.time);
    EXPECT_EQ(time.deltaTime, 0.0f);
    EXPECT_NEAR(time.realtime, before.realtime + 1.0, 1e-4) << "real time goes on";
    EXPECT_EQ(time.frameCount, before.frameCount + FramesFor(1.0f));

    TheEngine().RequestRedraw();  // the window was uncovered: the still picture again, nothing updated
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"draw"}));

    TheEngine().SetApplicationPaused(false);
    journal.clear();
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"Canvas.Update", "draw"}));
    // Game time goes on by a single frame; the second spent away is not made up.
    EXPECT_NEAR(time.time, before.time + kFrame, 1e-6);
    RunFrames(FramesFor(0.5f));
    EXPECT_TRUE(called) << "the delayed call went on where it stood";
}

TEST(RealFrameClockTest, ASleepTheLoopChoseCountsInFullAndTimeAwayNotAtAll) {
    using namespace std::chrono_literals;
    RealFrameClock clock;
    // Sets the starting point for the next measurement; its own result is of no interest.
    clock.NextDelta(60);
    clock.ExpectWait(0.45);
    std::this_thread::sleep_for(450ms);
    // A sleep may last longer than asked but not shorter, hence a lower bound and no exact value.
    EXPECT_GE(clock.NextDelta(60), 0.45f) << "not cut to the longest stall";

    // The same sleep, this time not announced: an expected wait covers one delta only, so this one
    // is cut.
    std::this_thread::sleep_for(450ms);
    EXPECT_FLOAT_EQ(clock.NextDelta(60), RealFrameClock::kLongestStall) << "a stall is cut";

    std::this_thread::sleep_for(100ms);
    clock.Restart();
    EXPECT_FLOAT_EQ(clock.NextDelta(60), 1.0f / 60.0f) << "the time away does not count";
}

}  // namespace
}  // namespace engine
