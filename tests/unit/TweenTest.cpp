// Eases, tweens and delayed calls: their curves, when they arrive, loops,
// game time against real time, completion and killing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::EngineFixture;

// The eases are checked first as plain functions of progress from 0 to 1: their ends, their shape
// and how far they overshoot. The tween tests then run the engine frame by frame on a 60 Hz clock
// and look at a local variable that the tween reads and writes through two lambdas. The address of
// that variable is the tween's target, the key by which IsTweening and Kill find it. Most
// durations are a whole number of frames, so arrival can be pinned to one frame.
struct NamedEase {
    const char* name;
    Ease ease;
};

// An ease missing from this list is not covered by the test of the end points, so a new one has to
// be added here and to the shapes below.
constexpr NamedEase kEveryEase[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
};

// ---- Eases ---------------------------------------------------------------------

TEST(EaseTest, EveryEaseStartsExactlyAtZeroAndEndsExactlyAtOne) {
    for (const NamedEase& named : kEveryEase) {
        SCOPED_TRACE(named.name);
        // The comparison is exact on purpose: an ease that ended at 0.9999999 would leave a tween
        // beside its target.
        EXPECT_EQ(Evaluate(named.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(named.ease, 1.0f), 1.0f);
        // Progress outside the play is held at the ends.
        EXPECT_EQ(Evaluate(named.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(named.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, InEasesLagOutEasesLeadAndInOutEasesArePointSymmetric) {
    enum class Shape { Linear, In, Out, InOut };
    const struct {
        Ease ease;
        Shape shape;
    } shapes[] = {
        {Ease::Linear, Shape::Linear},    {Ease::InQuad, Shape::In},  {Ease::OutQuad, Shape::Out},
        {Ease::InOutQuad, Shape::InOut},  {Ease::InCubic, Shape::In}, {Ease::OutCubic, Shape::Out},
        {Ease::InOutCubic, Shape::InOut}, {Ease::InSine, Shape::In},  {Ease::OutSine, Shape::Out},
        {Ease::InOutSine, Shape::InOut},  {Ease::InBack, Shape::In},  {Ease::OutBack, Shape::Out},
        {Ease::InOutBack, Shape::InOut},
    };
    for (const auto& [ease, shape] : shapes) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Adding 0.1f repeatedly drifts a little, so the limit lies between 0.9 and 1.0. That
        // gives nine samples and keeps out the end, where an ease equals t and the strict
        // comparisons would fail.
        for (float t = 0.1f; t < 0.95f; t += 0.1f) {
            const float value = Evaluate(ease, t);
            switch (shape) {
                case Shape::Linear: EXPECT_FLOAT_EQ(value, t); break;
                case Shape::In: EXPECT_LT(value, t) << "at " << t; break;
                case Shape::Out: EXPECT_GT(value, t) << "at " << t; break;
                case Shape::InOut:
                    // Point symmetry means that the values at t and 1 - t add up to 1: InOutQuad
                    // gives 0.18 at 0.3 and 0.82 at 0.7.
                    EXPECT_NEAR(value + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f) << "at " << t;
                    // An in-out ease lags in its first half. The sample at 0.5 is left out because
                    // value and t meet there, and the second half follows from the symmetry.
                    if (t < 0.45f) {
                        EXPECT_LT(value, t) << "at " << t;
                    }
                    break;
            }
        }
        if (shape == Shape::InOut) {
            EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-6f);
        }
    }
}

// The highest (or lowest) point of an ease, sampled finely.
struct Extreme {
    float t;
    float value;
};

Extreme Sample(Ease ease, bool highest) {
    // The search starts from the value at 0, so an ease that never goes beyond it returns t = 0.
    // The strict comparison below keeps the first of equal points.
    Extreme best{0.0f, Evaluate(ease, 0.0f)};
    for (int i = 1; i <= 1000; ++i) {
        // Dividing the counter, rather than adding up steps, makes the last sample exactly 1.
        const float t = static_cast<float>(i) / 1000.0f;
        const float value = Evaluate(ease, t);
        if (highest ? value > best.value : value < best.value) best = {t, value};
    }
    return best;
}

TEST(EaseTest, OutBackOvershootsByTheClassicAmountNearSixTenths) {
    const Extreme peak = Sample(Ease::OutBack, true);
    EXPECT_GT(peak.value, 1.0f);
    EXPECT_NEAR(peak.value, 1.0998f, 5e-4f);
    EXPECT_NEAR(peak.t, 0.6f, 0.05f);
}

TEST(EaseTest, InBackDipsBelowZeroBeforeItRises) {
    const Extreme dip = Sample(Ease::InBack, false);
    EXPECT_LT(dip.value, 0.0f);
    // This is the overshoot of OutBack turned around: 1 - 1.0998 is -0.0998, and its place moves
    // from about 0.6 to about 0.4.
    EXPECT_NEAR(dip.value, -0.0998f, 5e-4f);
    EXPECT_NEAR(dip.t, 0.4f, 0.05f);

    // InOutBack has both halves, so it must dip below 0 and also rise above 1.
    EXPECT_LT(Sample(Ease::InOutBack, false).value, 0.0f);
    EXPECT_GT(Sample(Ease::InOutBack, true).value, 1.0f);
}

// ---- Tweens on the frame clock ---------------------------------------------------

class TweenTest : public EngineFixture {
protected:
    TweenManager& Tweens() { return TheEngine().Tweens(); }

    // The value is captured by reference and its address serves as the target, so it has to
    // outlive the tween. The returned reference is for chaining settings before the next frame
    // runs.
    Tween& FloatTween(float& value, float to, float duration) {
        return Tweens().To(
            &value, [&value] { return value; }, [&value](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, TweenArrivesExactlyAtItsTargetWhenItsDurationIsOver) {
    const struct {
        float from;
        float to;
        Ease ease;
    } cases[] = {
        {1.0f, 0.2f, Ease::Linear},  {0.7f, 0.1f, Ease::OutQuad}, {0.1f, 0.7f, Ease::InOutSine},
        {0.0f, 1.0f, Ease::OutBack}, {-3.3f, 7.7f, Ease::InBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        float value = c.from;
        FloatTween(value, c.to, 0.5f).SetEase(c.ease);

        // Half a second is 30 frames. After 29 the tween must still be running, and the 30th must
        // bring it home.
        RunFrames(FramesFor(0.5f) - 1);
        EXPECT_NE(value, c.to) << "arrived early";
        EXPECT_TRUE(Tweens().IsTweening(&value));

        RunFrames(1);
        // Exact equality rules out an end value computed from the start plus the difference: in
        // floats 1.0 + (0.2 - 1.0) lands beside 0.2.
        EXPECT_EQ(value, c.to);
        EXPECT_FALSE(Tweens().IsTweening(&value));
        RunFrames(3);
        EXPECT_EQ(value, c.to);
    }
}

TEST_F(TweenTest, VectorTweenArrivesExactlyAtItsTarget) {
    Vector2 position{1.0f, 0.7f};
    Tweens().To(
        &position, [&] { return position; }, [&](Vector2 v) { position = v; }, Vector2{0.2f, 0.1f}, 0.25f);
    // A quarter of a second is 15 frames, so this stops after 7, clearly between start and target.
    // The 15 frames that follow go past the end, and the value must not.
    RunFrames(FramesFor(0.25f) / 2);
    EXPECT_GT(position.x, 0.2f);
    EXPECT_LT(position.x, 1.0f);

    RunFrames(FramesFor(0.25f));
    EXPECT_EQ(position.x, 0.2f);
    EXPECT_EQ(position.y, 0.1f);
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenItBegins) {
    float value = 0.0f;
    FloatTween(value, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    RunFrames(5);
    value = 0.5f;  // something else moved it during the delay
    // Together with the 5 frames above this makes 14, one short of the 15 frames of delay.
    RunFrames(FramesFor(0.25f) - 6);
    EXPECT_EQ(value, 0.5f) << "the tween moved during its delay";

    // This reaches frame 30, a quarter of a second into the tween and half of its way. From 0.5 to
    // 1 that is 0.75; a start value taken at creation would give 0.5 instead.
    RunFrames(1 + FramesFor(0.25f));
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    RunFrames(FramesFor(0.25f));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, EachLoopRestartsFromTheStartValue) {
    float value = 0.0f;
    int completions = 0;
    FloatTween(value, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    std::vector<float> values;
    // The value is recorded after each of the 90 frames, so values[0] belongs to frame 1 and each
    // loop fills 30 entries.
    for (int frame = 1; frame <= 3 * FramesFor(0.5f); ++frame) {
        RunFrames(1);
        values.push_back(value);
        // The callback belongs to the whole run of three loops, so it may not fire at the end of
        // the first or second.
        if (frame < 3 * FramesFor(0.5f)) {
            ASSERT_EQ(completions, 0) << "completed early, in frame " << frame;
        }
    }
    for (int loop = 0; loop < 3; ++loop) {
        SCOPED_TRACE("loop " + std::to_string(loop + 1));
        // One frame into a loop the value is 10 / 30. A loop that went on from the previous end,
        // or lost a frame at the seam, would miss this.
        EXPECT_NEAR(values[loop * 30 + 0], 10.0f / 30.0f, 1e-3f);  // the loop's first frame
        EXPECT_NEAR(values[loop * 30 + 14], 5.0f, 1e-3f);          // half way
    }
    EXPECT_LE(*std::max_element(values.begin(), values.end()), 10.0f);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens().IsTweening(&value));
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float value = 0.0f;
    int completions = 0;
    FloatTween(value, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    // Twenty full loops and half of another, 615 frames in all, so the value should be near 5. The
    // tolerance is wider than elsewhere to allow for rounding over so many frames.
    RunFrames(20 * FramesFor(0.5f) + 15);

    EXPECT_TRUE(Tweens().IsTweening(&value));
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value, 5.0f, 1e-2f);
}

// A tween moved in steps (at 20 Hz here, on a 60 Hz clock) changes its value
// only every third frame, says when it will change next so that an idle loop
// may sleep until then, and still arrives exactly at its target.
TEST_F(TweenTest, ASteppedTweenMovesOnlyAtItsStepsAndSaysWhenTheNextIsDue) {
    float value = 0.0f;
    FloatTween(value, 12.0f, 0.5f).SetEase(Ease::Linear).SetStepSeconds(0.05f);
    int changes = 0;
    float before = value;
    for (int frame = 1; frame < FramesFor(0.5f); ++frame) {
        RunFrames(1);
        if (value != before) ++changes;
        before = value;
        // Between steps nothing moves until the next one is due.
        const float played = static_cast<float>(frame) / 60.0f;
        // The small addition keeps a step that falls on a frame from being rounded down to the one
        // before. In frame 4, 0.0667 s have been played, so one step is done, the next is due at
        // 0.1 s, 0.0333 s away, and the value is 12 * 0.05 / 0.5 = 1.2.
        const float nextStep = (std::floor(played / 0.05f + 1e-4f) + 1.0f) * 0.05f;
        EXPECT_NEAR(Tweens().SecondsUntilNextChange(), nextStep - played, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(value, 12.0f * std::floor(played / 0.05f + 1e-4f) * 0.05f / 0.5f, 1e-3f) << "frame " << frame;
    }
    // The steps fall on frames 3, 6 and so on to 27. The tenth comes in frame 30, after the loop,
    // and is the arrival.
    EXPECT_EQ(changes, 9);
    RunFrames(1);
    EXPECT_EQ(value, 12.0f);
    EXPECT_FALSE(Tweens().IsTweening(&value));
}

// A timer (a delayed call, or a tween's completion) on game or real time under a time scale.
struct TimerCase {
    const char* name;
    bool delayedCall;
    bool realTime;
    float timeScale;
    int expectedFrames;  // -1: never within ten seconds
};

// The fixture adds a TimerCase parameter to TweenTest, so the same body runs once for each row of
// the table below.
class TimerTest : public TweenTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresAfterItsTimeOnItsOwnClock) {
    const TimerCase& timer = GetParam();
    TheEngine().Time().timeScale = timer.timeScale;
    bool fired = false;
    float value = 0.0f;
    Tween& tween = timer.delayedCall ? Tweens().DelayedCall(0.5f, [&] { fired = true; })
                                     : FloatTween(value, 1.0f, 0.5f).OnComplete([&] { fired = true; });
    // The clock is chosen after creation but before any frame has run, so no time has yet been
    // counted on the other one.
    tween.SetRealTime(timer.realTime);

    // RunUntil gives the number of frames it took, or -1 when 600 frames pass without the timer
    // firing. Half a second of game time takes 60 frames at half speed and 15 at double speed; on
    // real time it stays 30 whatever the scale.
    EXPECT_EQ(RunUntil([&] { return fired; }, 600), timer.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerTest,
                         ::testing::Values(TimerCase{"DelayedCall", true, false, 1.0f, 30},
                                           TimerCase{"DelayedCallAtHalfSpeed", true, false, 0.5f, 60},
                                           TimerCase{"DelayedCallWhilePaused", true, false, 0.0f, -1},
                                           TimerCase{"RealTimeDelayedCallAtHalfSpeed", true, true, 0.5f, 30},
                                           TimerCase{"RealTimeDelayedCallWhilePaused", true, true, 0.0f, 30},
                                           TimerCase{"Tween", false, false, 1.0f, 30},
                                           TimerCase{"TweenAtDoubleSpeed", false, false, 2.0f, 15},
                                           TimerCase{"TweenWhilePaused", false, false, 0.0f, -1},
                                           TimerCase{"RealTimeTweenWhilePaused", false, true, 0.0f, 30}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

// ---- Completion and killing ------------------------------------------------------

TEST_F(TweenTest, OnCompleteIsCalledExactlyOnce) {
    float value = 0.0f;
    int completions = 0;
    int calls = 0;
    FloatTween(value, 1.0f, 0.25f).OnComplete([&] { ++completions; });
    // The third argument gives the delayed call a target, without which the Kill below could not
    // find it.
    Tweens().DelayedCall(
        0.25f, [&] { ++calls; }, &calls);
    RunFrames(60);
    // Both timers ended long ago, so killing them with completion must find nothing and not call
    // back a second time.
    Tweens().Kill(&value, true);
    Tweens().Kill(&calls, true);
    RunFrames(2);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillStopsTheTargetsTweensWhereTheyAreWithoutCompleting) {
    float value = 0.0f;
    float other = 0.0f;
    int completions = 0;
    bool called = false;
    FloatTween(value, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // The call shares its target with the tween above, so a single Kill has to stop both.
    Tweens().DelayedCall(
        0.5f, [&] { called = true; }, &value);
    FloatTween(other, 1.0f, 0.5f);
    RunFrames(FramesFor(0.25f));
    const float halfWay = value;
    ASSERT_NEAR(halfWay, 0.5f, 1e-3f);

    Tweens().Kill(&value);
    // The other tween has now had 45 frames for its 30, so it must have arrived undisturbed.
    RunFrames(FramesFor(0.5f));

    EXPECT_EQ(value, halfWay);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Tweens().IsTweening(&value));
    EXPECT_EQ(other, 1.0f) << "another target's tween was stopped too";
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    const struct {
        const char* name;
        float delay;
        int framesBeforeKill;
    } cases[] = {{"running", 0.0f, 10}, {"still in its delay", 1.0f, 10}, {"not begun", 0.0f, 0}};
    // Completion has to work in each phase, including during the delay and before the first frame,
    // when the tween has not yet moved the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.9f;
        int completions = 0;
        FloatTween(value, 0.2f, 0.5f).SetDelay(c.delay).OnComplete([&] { ++completions; });
        RunFrames(c.framesBeforeKill);

        Tweens().Kill(&value, true);
        EXPECT_EQ(value, 0.2f);
        EXPECT_EQ(completions, 1);

        // The value is moved away from the target so that any later write would show.
        value = 0.5f;
        // Two seconds outlast the longest case, a delay of 1 s and a play of 0.5 s.
        RunFrames(FramesFor(2.0f));
        EXPECT_EQ(value, 0.5f) << "the killed tween kept writing";
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, TweenMadeInACompletionCallbackRunsFromTheNextFrame) {
    float value = 0.0f;
    int frameBack = 0;
    FloatTween(value, 1.0f, 0.5f).OnComplete([&] {
        // The second tween is made while the manager is still handling the first, on the same
        // target. It must survive the first one's end and also make no progress in that frame.
        FloatTween(value, 0.0f, 0.5f).OnComplete([&] { frameBack = static_cast<int>(TheEngine().Time().frameCount); });
    });
    RunFrames(FramesFor(0.5f));
    EXPECT_EQ(value, 1.0f);
    RunFrames(FramesFor(0.5f));
    EXPECT_EQ(value, 0.0f);
    // Two runs of 30 frames end in frame 60. Had the second tween also counted the frame in which
    // it was made, it would have ended in frame 59.
    EXPECT_EQ(frameBack, 2 * FramesFor(0.5f));
}

TEST_F(TweenTest, DestroyingAnObjectKillsTheTweensOfItsComponentsAndRectangle) {
    GameObject& canvas = MakeCanvasRoot();
    Image& image = AddImage(canvas, "Fading", {0, 0, 100, 100});
    Tweens().To(
        &image, [&image] { return image.Alpha(); }, [&image](float a) { image.SetAlpha(a); }, 0.0f, 1.0f);
    // The rectangle is a target of its own, so destroying the object has to clear the tweens of
    // both addresses.
    RectTransform& rect = image.rectTransform();
    Tweens().To(
        &rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vector2 p) { rect.anchoredPosition = p; },
        Vector2{500, 0}, 1.0f);
    RunFrames(5);

    TheEngine().Destroy(image.gameObject());
    // The tweens must be gone as soon as Destroy returns. Their lambdas hold references into the
    // object, and a tween that ran on would touch freed memory in the frames below.
    EXPECT_FALSE(Tweens().IsTweening(&image));
    EXPECT_FALSE(Tweens().IsTweening(&rect));
    RunFrames(FramesFor(1.0f));  // the memory is gone after the first of these frames
    EXPECT_EQ(Tweens().Count(), 0u);
}

}  // namespace
}  // namespace engine
