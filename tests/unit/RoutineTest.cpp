// Resumable routines: when each kind of wait resumes, stopping them from
// outside and from inside, and what happens to them when their owner goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::EngineFixture;
using test_support::Journal;
using ::testing::ElementsAre;

// A flag shared with a routine's frame, so it stays valid however long the routine lives.
using Flag = std::shared_ptr<bool>;
Flag NewFlag() { return std::make_shared<bool>(false); }

// Raises its flag when a routine's frame is torn down, finished or stopped.
class FrameGuard {
public:
    // Meant to be a local of a coroutine, so that it lives in the coroutine's frame and its
    // destructor runs when that frame is destroyed, even if the body never reached its end.
    explicit FrameGuard(Flag destroyed) : destroyed_(std::move(destroyed)) {}
    ~FrameGuard() { *destroyed_ = true; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Flag destroyed_;
};

// A component that owns the routines a test gives it.
class Host : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // The function is moved out before it is called, so it runs for one Update and may set a
        // new onUpdate while it runs.
        if (auto run = std::exchange(onUpdate, nullptr)) run();
    }
};

class RoutineTest : public EngineFixture {
protected:
    // One frame runs here, so the tests begin with a host that has already been through a frame
    // and count their own frames from there.
    RoutineTest() {
        host_ = &TheEngine().AddRoot(std::make_unique<GameObject>("Host")).AddComponent<Host>();
        RunFrames(1);
    }

    Host& host() { return *host_; }
    long long Frame() { return TheEngine().Time().frameCount; }

    // Runs frames until `done`, at most `limit`; how many ran, or -1.
    int FramesUntil(const bool& done, int limit = 600) {
        // The flag is taken by reference and read again after frames have run, so it must be the
        // same variable the routine writes to. The -1 of a wait that never ends matches no
        // expected count, so such a test fails instead of hanging.
        return RunUntil([&] { return done; }, limit);
    }

private:
    Host* host_ = nullptr;
};

// The wait follows the note, so with 3 steps "step 1" is written inside StartRoutine, "step 2" and
// "step 3" in the next two frames, and "done" in the third. The journal is held by reference and
// must outlive the routine.
Routine NoteSteps(Journal& journal, int steps) {
    for (int step = 1; step <= steps; ++step) {
        journal.push_back("step " + std::to_string(step));
        co_await NextFrame{};
    }
    journal.push_back("done");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachNextFrameWaitTakesOneFrame) {
    const RoutineId id = host().StartRoutine(NoteSteps(journal, 3));
    EXPECT_THAT(journal, ElementsAre("step 1"));
    EXPECT_TRUE(TheEngine().Routines().IsRunning(id));

    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("step 1", "step 2"));
    // The first of these frames writes "step 3" and waits once more; the second leaves the loop
    // and writes "done".
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("step 1", "step 2", "step 3", "done"));
    EXPECT_FALSE(TheEngine().Routines().IsRunning(id));
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);
}

Routine FinishAtOnce(bool& ran, Flag destroyed) {
    FrameGuard guard(destroyed);
    ran = true;
    // With no wait in the body, this statement is what makes the function a coroutine.
    co_return;
}

// Runs the same start from two places, since a routine that ends before StartRoutine returns must
// leave nothing behind in either. The start function captures locals by reference, which works
// because both ways of running it finish before the checks.
TEST_F(RoutineTest, RoutineThatNeverWaitsEndsWithinStart) {
    struct Case {
        const char* where;
        std::function<void(std::function<void()>)> run;
    };
    const Case cases[] = {
        {"between frames", [](const std::function<void()>& start) { start(); }},
        {"in an Update",
         [&](std::function<void()> start) {
             host().onUpdate = std::move(start);
             RunFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bool ran = false;
        Flag destroyed = NewFlag();
        RoutineId id = 0;
        c.run([&] { id = host().StartRoutine(FinishAtOnce(ran, destroyed)); });

        EXPECT_TRUE(ran);
        EXPECT_TRUE(*destroyed);
        // A routine that is already over still gets a real id; 0 is the value that stands for no
        // routine, as the variable's preset would show.
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(TheEngine().Routines().IsRunning(id));
        EXPECT_EQ(TheEngine().Routines().Count(), 0u);
    }
}

// ---- Timed waits ---------------------------------------------------------------

struct TimedWait {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters and digits.
    const char* name;
    bool realTime;
    float seconds;
    float timeScale;
    // Counted from the frame after the start. The expected numbers rest on a step of 1/60 s per
    // frame.
    int expectedFrames;
};

// The wait is taken by value so that the coroutine frame holds its own copy. One caller passes a
// temporary that is gone once the start statement ends, and a reference to it would dangle at the
// first resume. The done flag is a reference, so it must outlive the routine.
Routine WaitAndFlag(TimedWait wait, bool& done) {
    if (wait.realTime) {
        co_await WaitForRealSeconds{wait.seconds};
    } else {
        co_await WaitForSeconds{wait.seconds};
    }
    done = true;
}

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWait> {};

TEST_P(TimedWaitTest, ResumesInTheFirstFrameTheWaitIsOver) {
    const TimedWait& wait = GetParam();
    // Set before the routine starts, so that the whole wait runs at this speed.
    TheEngine().Time().timeScale = wait.timeScale;
    bool done = false;
    host().StartRoutine(WaitAndFlag(wait, done));
    EXPECT_EQ(FramesUntil(done), wait.expectedFrames);
}

// The extra frame run first is the one whose update starts the routine. It must not count towards
// the wait: the half second still takes 30 frames after it, and a wait of zero seconds ends in the
// next frame, not in the one it began in.
TEST_P(TimedWaitTest, StartedDuringAnUpdateTakesTheSameNumberOfFrames) {
    const TimedWait& wait = GetParam();
    TheEngine().Time().timeScale = wait.timeScale;
    bool done = false;
    host().onUpdate = [&] { host().StartRoutine(WaitAndFlag(wait, done)); };
    RunFrames(1);
    EXPECT_EQ(FramesUntil(done), wait.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedWait{"HalfSecond", false, 0.5f, 1.0f, 30},
                                           TimedWait{"HalfSecondAtHalfSpeed", false, 0.5f, 0.5f, 60},
                                           TimedWait{"OneSecondAtDoubleSpeed", false, 1.0f, 2.0f, 30},
                                           TimedWait{"ZeroSecondsIsTheNextFrame", false, 0.0f, 1.0f, 1},
                                           TimedWait{"RealHalfSecond", true, 0.5f, 1.0f, 30},
                                           TimedWait{"RealHalfSecondAtHalfSpeed", true, 0.5f, 0.5f, 30},
                                           TimedWait{"RealHalfSecondWhilePaused", true, 0.5f, 0.0f, 30},
                                           TimedWait{"RealTwoSeconds", true, 2.0f, 1.0f, 120}),
                         [](const ::testing::TestParamInfo<TimedWait>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, GameTimeWaitDoesNotEndWhileTheGameIsPaused) {
    TheEngine().Time().timeScale = 0.0f;
    bool done = false;
    // The braces build a temporary TimedWait; its name, scale and frame count are not read by the
    // routine.
    host().StartRoutine(WaitAndFlag({"", false, 0.1f, 0.0f, 0}, done));
    RunFrames(120);
    EXPECT_FALSE(done);

    TheEngine().Time().timeScale = 1.0f;
    // The 120 paused frames added nothing, so the full 0.1 s is still to come: 6 frames of 1/60 s.
    EXPECT_EQ(FramesUntil(done), 6);
}

// ---- End of frame, conditions, other routines --------------------------------

Routine WaitForFrameEnd(Journal& journal, Engine& engine) {
    co_await WaitForEndOfFrame{};
    // The count is read on resuming, not at the start, so the note shows which frame the wait
    // ended in.
    journal.push_back("end of frame " + std::to_string(engine.Time().frameCount));
}

// A delayed call of zero seconds marks the moment the tweens run. The order of the two notes then
// shows that the end-of-frame wait comes after them, and the number in both shows that it happens
// in the very next frame run, or in the current one when started during its update.
TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheTweensAtTheEndOfTheFrame) {
    const struct {
        const char* where;
        bool duringUpdate;
    } cases[] = {{"started during an update", true}, {"started between frames", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        journal.clear();
        auto start = [&] {
            TheEngine().Tweens().DelayedCall(0.0f,
                                             [&] { journal.push_back("delayed call " + std::to_string(Frame())); });
            host().StartRoutine(WaitForFrameEnd(journal, TheEngine()));
        };
        if (c.duringUpdate) {
            host().onUpdate = start;
        } else {
            start();
        }
        RunFrames(1);
        // Read after the frame has run, so it is the number of that frame, which both notes must
        // carry.
        const std::string frame = std::to_string(Frame());
        EXPECT_THAT(journal, ElementsAre("delayed call " + frame, "end of frame " + frame));
    }
}

Routine WaitForFlag(const bool& flag, bool& done) {
    // The condition looks through the reference at the caller's variable, so a later change to it
    // is seen the next time the condition is tested.
    co_await WaitUntil{[&] { return flag; }};
    done = true;
}

// The flag is raised by the host's update, and the routine ends in that same frame, which fixes
// the order: updates first, waiting routines after them.
TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameItsConditionHolds) {
    bool flag = false;
    bool done = false;
    host().StartRoutine(WaitForFlag(flag, done));
    RunFrames(5);
    EXPECT_FALSE(done);

    host().onUpdate = [&] { flag = true; };
    RunFrames(1);
    EXPECT_TRUE(done) << "a condition met during the updates is seen by the routines of the same frame";
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionOncePerFrame) {
    int tests = 0;
    auto never = [&] {
        ++tests;
        return false;
    };
    // Captures nothing and takes the condition as a parameter, because a coroutine frame keeps its
    // parameters but not a lambda's captures.
    auto routine = [](std::function<bool()> until) -> Routine { co_await WaitUntil{std::move(until)}; };
    host().StartRoutine(routine(never));
    RunFrames(10);
    // Ten frames, ten tests: starting the routine does not test the condition a further time.
    EXPECT_EQ(tests, 10);
}

Routine WaitSecondsThenNote(Journal& journal, float seconds, const char* name) {
    co_await WaitForSeconds{seconds};
    journal.push_back(name);
}

Routine WaitForOther(Journal& journal, RoutineId other) {
    co_await WaitForRoutine{other};
    journal.push_back("after the other");
}

TEST_F(RoutineTest, WaitForRoutineResumesOnceTheOtherEndsOrIsStopped) {
    // A quarter second is about 15 frames, so the limit of 60 below leaves ample room and only
    // matters if the wait never ends.
    const RoutineId inner = host().StartRoutine(WaitSecondsThenNote(journal, 0.25f, "inner done"));
    host().StartRoutine(WaitForOther(journal, inner));
    RunUntil([&] { return journal.size() >= 2; }, 60);
    EXPECT_THAT(journal, ElementsAre("inner done", "after the other"));

    journal.clear();
    const RoutineId stopped = host().StartRoutine(WaitSecondsThenNote(journal, 10.0f, "never"));
    host().StartRoutine(WaitForOther(journal, stopped));
    RunFrames(3);
    EXPECT_THAT(journal, ElementsAre());
    // The other routine is stopped long before its 10 seconds are over. The waiter must notice
    // that it is gone and go on in the next frame; "never" must not appear.
    host().StopRoutine(stopped);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("after the other"));
}

// ---- Stopping ------------------------------------------------------------------

Routine Forever(int& steps, Flag destroyed) {
    FrameGuard guard(destroyed);
    for (;;) {
        // Counted before the wait, so the start itself adds one: after n frames the counter stands
        // at n + 1.
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopRoutineEndsThatRoutineAndTearsItDown) {
    int stoppedSteps = 0;
    int keptSteps = 0;
    Flag stoppedDestroyed = NewFlag();
    Flag keptDestroyed = NewFlag();
    const RoutineId stopped = host().StartRoutine(Forever(stoppedSteps, stoppedDestroyed));
    host().StartRoutine(Forever(keptSteps, keptDestroyed));
    RunFrames(2);

    host().StopRoutine(stopped);
    // The routine is suspended at a wait when it is stopped, so its frame is destroyed inside the
    // call, with no further frame needed.
    EXPECT_TRUE(*stoppedDestroyed);
    RunFrames(3);

    // One step at the start and two in the frames before the stop. The kept routine also gets the
    // three frames after it: 1 + 2 + 3 = 6.
    EXPECT_EQ(stoppedSteps, 3);
    EXPECT_EQ(keptSteps, 6);
    EXPECT_FALSE(*keptDestroyed);
    EXPECT_FALSE(TheEngine().Routines().IsRunning(stopped));
    host().StopRoutine(stopped);  // stopping twice is harmless
    // No routine has the id 0, so this must leave the kept one running.
    host().StopRoutine(0);
    EXPECT_EQ(TheEngine().Routines().Count(), 1u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyTheComponentsOwnRoutines) {
    auto& other = TheEngine().AddRoot(std::make_unique<GameObject>("Other")).AddComponent<Host>();
    int ownSteps = 0;
    int otherSteps = 0;
    Flag ownDestroyed = NewFlag();
    Flag otherDestroyed = NewFlag();
    host().StartRoutine(Forever(ownSteps, ownDestroyed));
    // Both routines share one counter and one flag. The flag rises with the first teardown, so it
    // is the final count of 1 that shows both are gone.
    host().StartRoutine(Forever(ownSteps, ownDestroyed));
    other.StartRoutine(Forever(otherSteps, otherDestroyed));

    host().StopAllRoutines();
    RunFrames(2);

    // Just the first step of each of the two routines, as they are stopped before a frame runs.
    // The other host's routine makes one step at the start and two in the frames: 3.
    EXPECT_EQ(ownSteps, 2);
    EXPECT_TRUE(*ownDestroyed);
    EXPECT_EQ(otherSteps, 3);
    EXPECT_EQ(TheEngine().Routines().Count(), 1u);
}

// The id is a reference because it doesn't exist yet when the coroutine is created: StartRoutine
// returns it after the first step has run.
Routine StopsItself(Component& owner, const RoutineId& self, Journal& journal, Flag destroyed) {
    FrameGuard guard(destroyed);
    // Gives the caller time to store the id; without this wait the routine would try to stop the
    // id 0.
    co_await NextFrame{};
    journal.push_back("stopping");
    // The frame is still executing, so it can't be destroyed here. The step runs on to the next
    // wait, and the routine ends there.
    owner.StopRoutine(self);
    journal.push_back("rest of the step");
    co_await NextFrame{};
    journal.push_back("after the stop");
}

TEST_F(RoutineTest, RoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    RoutineId self = 0;
    Flag destroyed = NewFlag();
    self = host().StartRoutine(StopsItself(host(), self, journal, destroyed));
    RunFrames(3);

    EXPECT_THAT(journal, ElementsAre("stopping", "rest of the step"));
    EXPECT_TRUE(*destroyed);
    EXPECT_FALSE(TheEngine().Routines().IsRunning(self));
}

// The steps stay at 2, one from the start and one from the frame before the destruction, so the
// routine is not resumed once its owner is destroyed.
TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    GameObject& doomed = TheEngine().AddRoot(std::make_unique<GameObject>("Doomed"));
    auto& owner = doomed.AddComponent<Host>();
    int steps = 0;
    Flag destroyed = NewFlag();
    owner.StartRoutine(Forever(steps, destroyed));
    RunFrames(1);

    TheEngine().Destroy(doomed);
    RunFrames(3);

    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);
}

Routine Fails(Journal& journal) {
    // Puts the throw into a later resume, made by the engine during a frame, instead of into
    // StartRoutine.
    co_await NextFrame{};
    journal.push_back("before the failure");
    throw std::runtime_error("the board went missing");
}

// The exception must not leave RunFrames. Its text reaches the log as an error and the routine is
// removed like a finished one.
TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    host().StartRoutine(Fails(journal));
    RunFrames(3);

    EXPECT_THAT(journal, ElementsAre("before the failure"));
    EXPECT_TRUE(EngineLog().Contains(LogLevel::Error, "the board went missing"));
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
