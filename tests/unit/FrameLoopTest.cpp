// The frame loop: what runs in which order within a frame, Start before the
// first Update, who gets a per-frame step, and how frame time advances.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::DrawProbe;
using test_support::EngineFixture;
using test_support::Journal;
using test_support::LifecycleProbe;
using ::testing::ElementsAre;

// Takes part in every phase of the frame and notes each step it is given.
class FrameStepProbe : public Component, public PointerClickHandler {
public:
    // Only a reference is kept, so the journal must outlive the component.
    explicit FrameStepProbe(Journal& journal) : journal_(journal) {}

    void Start() override {
        journal_.push_back("start");
        // The routine runs up to its first co_await inside this call. That is why its first entry
        // follows "start" directly and comes before the first "update".
        StartRoutine(Steps());
    }
    void Update() override { journal_.push_back("update"); }
    void OnPointerClick(const PointerEvent&) override { journal_.push_back("tap"); }

private:
    // Each co_await moves the rest of the routine to another point of the loop: NextFrame to the
    // routine step of the following frame, WaitForEndOfFrame to the point after drawing in the
    // same frame.
    Routine Steps() {
        journal_.push_back("routine first step");
        co_await NextFrame{};
        journal_.push_back("routine step");
        co_await WaitForEndOfFrame{};
        journal_.push_back("end-of-frame wait");
    }

    Journal& journal_;
};

// Drawing needs a display; a small one keeps the frames cheap.
class FrameOrderTest : public EngineFixture {
protected:
    FrameOrderTest() : EngineFixture(Options{.displayWidth = 108, .displayHeight = 192}) {}
};

TEST_F(FrameOrderTest, EachFrameRunsInputThenUpdatesThenRoutinesThenTweensThenDrawingThenEndOfFrame) {
    GameObject& canvas = MakeCanvasRoot();
    GameObject& probe = canvas.CreateChild("Probe");
    // The probe fills the canvas so that the tap at its centre has an area to hit.
    probe.Rect().StretchToParent();
    probe.AddComponent<DrawProbe>(journal);
    probe.AddComponent<FrameStepProbe>(journal);

    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("start", "routine first step", "update", "draw"));

    journal.clear();
    // Queued between frames with no delay, the call is due at once, yet it has to wait for the
    // tween step of the next frame, after the routines.
    TheEngine().Tweens().DelayedCall(0.0f, [&] { journal.push_back("delayed call"); });
    // No RunFrames follows: the tap brings its own frame, and the single "update" in the journal
    // shows that it is just one.
    Tap(ScreenCenterOf(probe));
    EXPECT_THAT(journal, ElementsAre("tap", "update", "routine step", "delayed call", "draw", "end-of-frame wait"));
}

class FrameLoopTest : public EngineFixture {
protected:
    // A live object carrying a probe.
    LifecycleProbe& AddProbe(const std::string& name) {
        GameObject& object = TheEngine().AddRoot(std::make_unique<GameObject>(name));
        // The root is added to the engine before the component, so Awake and OnEnable are noted
        // during this call and not in the next frame.
        return object.AddComponent<LifecycleProbe>(journal);
    }
};

TEST_F(FrameLoopTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenReEnabled) {
    LifecycleProbe& probe = AddProbe("Probe");
    RunFrames(2);
    // Switching off and on between two frames calls OnDisable and OnEnable at once. Only Start is
    // remembered as done, so the third frame goes straight to Update.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    RunFrames(1);

    EXPECT_THAT(journal, ElementsAre("Probe.Awake", "Probe.OnEnable", "Probe.Start", "Probe.Update", "Probe.Update",
                                     "Probe.OnDisable", "Probe.OnEnable", "Probe.Update"));
}

TEST_F(FrameLoopTest, ComponentAddedDuringAnUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
    // Adds a second probe to its object in its first Update.
    class Spawner : public Component {
    public:
        explicit Spawner(Journal& journal) : journal_(journal) {}
        void Update() override {
            // Without this guard each frame would add another probe, and the second frame's
            // journal would hold more than one start and one update.
            if (spawned_) return;
            spawned_ = true;
            journal_.push_back("spawn");
            gameObject().AddComponent<LifecycleProbe>(journal_);
        }

    private:
        Journal& journal_;
        bool spawned_ = false;
    };
    GameObject& object = TheEngine().AddRoot(std::make_unique<GameObject>("Late"));
    object.AddComponent<Spawner>(journal);

    RunFrames(1);
    // Awake and OnEnable run inside AddComponent, so they follow "spawn" in the same frame. Start
    // and Update wait, even though the frame was still updating when the probe arrived.
    EXPECT_THAT(journal, ElementsAre("spawn", "Late.Awake", "Late.OnEnable"));
    journal.clear();
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Late.Start", "Late.Update"));
}

// Ways of taking a component out of the per-frame step, and of putting it back.
struct SwitchOff {
    const char* name;
    // Works in both directions, so that one test body can switch the probe off and on again
    // whatever the means.
    std::function<void(LifecycleProbe&, bool on)> apply;
};

class PerFrameStepTest : public FrameLoopTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(PerFrameStepTest, OnlyActiveAndEnabledComponentsAreUpdated) {
    GameObject& parent = TheEngine().AddRoot(std::make_unique<GameObject>("Parent"));
    LifecycleProbe& probe = parent.CreateChild("Probe").AddComponent<LifecycleProbe>(journal);
    // Switched off before any frame has run, so Start is still owed; it shows up after the probe
    // is switched on again. Awake and OnEnable are already in the journal, which is why the check
    // below looks for a missing Update and not for an empty journal.
    GetParam().apply(probe, false);
    RunFrames(3);
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("Probe.Update")));
    // Holds for the inactive parent too, where neither the component nor its own object was
    // switched off: the state of the ancestors counts.
    EXPECT_FALSE(probe.IsActiveAndEnabled());

    journal.clear();
    GetParam().apply(probe, true);
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("Probe.OnEnable", "Probe.Start", "Probe.Update", "Probe.Update"));
}

// The last argument turns each name into part of the test's name, so the names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Switches, PerFrameStepTest,
    ::testing::Values(SwitchOff{"ComponentDisabled", [](LifecycleProbe& probe, bool on) { probe.SetEnabled(on); }},
                      SwitchOff{"ObjectInactive",
                                [](LifecycleProbe& probe, bool on) { probe.gameObject().SetActive(on); }},
                      SwitchOff{"ParentInactive",
                                [](LifecycleProbe& probe, bool on) { probe.gameObject().Parent()->SetActive(on); }}),
    [](const ::testing::TestParamInfo<SwitchOff>& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, FrameTimeAdvancesByTheClockAndGameTimeFollowsTheTimeScale) {
    FrameTime& time = TheEngine().Time();
    RunFrames(30);
    time.timeScale = 0.5f;
    RunFrames(60);

    // 90 frames of 1/60 s make 1.5 s of real time. Game time gets 30/60 = 0.5 s at full speed and
    // 60/60 * 0.5 = 0.5 s at half speed.
    EXPECT_EQ(time.frameCount, 90);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, kFrameStep);
    EXPECT_FLOAT_EQ(time.deltaTime, kFrameStep * 0.5f);
    EXPECT_NEAR(time.realtime, 1.5, 1e-5);
    EXPECT_NEAR(time.time, 0.5 + 0.5, 1e-5);

    // Step and scale change together: the real delta follows the new step, while a scale of 0
    // gives a game delta of exactly 0 and leaves game time at 1.0.
    Clock().SetStep(0.1f);
    time.timeScale = 0.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 0.1f);
    EXPECT_EQ(time.deltaTime, 0.0f);
    EXPECT_NEAR(time.time, 1.0, 1e-5);
}

}  // namespace
}  // namespace engine
