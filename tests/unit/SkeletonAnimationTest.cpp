/*
 * Plays a star on a canvas inside the engine's frame loop and checks its track time, completion
 * reports, pose and drawn pixels. The fixture registers two animations whose scale equals their
 * progress and notes each finished play in a list. A test starts a play, runs a counted number of
 * frames at 60 a second and reads back the time, the pose or the list, so the counts carry the
 * meaning: half a second is 30 frames. The drawing test uses the same star on a larger display and
 * reads pixels after a frame. The ready-made poses are sampled directly, without an engine.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SkeletonAnimation.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// A pose that reports its progress through its scale, to see which moment is shown.
SkeletonPose ProgressAsScale(float progress) {
    // The other fields keep their resting values, so the scale alone tells the moment: 12 frames
    // into a one-second play give 0.2.
    SkeletonPose pose;
    pose.scale = progress;
    return pose;
}

// A 200 x 200 star in the middle of a canvas of one unit per screen pixel,
// keeping a list of the plays it finishes.
class SkeletonAnimationTest : public test_support::EngineFixture {
protected:
    explicit SkeletonAnimationTest(Options options = {}) : EngineFixture(options) {}

    void SetUp() override {
        GameObject& root = MakeCanvasRoot();
        // A reference resolution equal to the screen's own size is what makes the canvas scale 1.
        // Without it the pixel positions in the drawing test would no longer match the units.
        root.GetComponent<CanvasScaler>()->referenceResolution = TheEngine().ScreenSize();
        GameObject& starObject = root.CreateChild("Star");
        starObject.Rect().sizeDelta = {200.0f, 200.0f};
        star = &starObject.AddComponent<SkeletonAnimation>();
        star->AddAnimation("half", 0.5f, ProgressAsScale);
        star->AddAnimation("second", 1.0f, ProgressAsScale);
        star->onComplete = [this](const std::string& name) { completed.push_back(name); };
        // One frame settles the new objects before the test body starts. Nothing plays yet, so it
        // adds no track time.
        RunFrames(1);
    }

    // Belongs to the object in the engine's scene; null until SetUp has run.
    SkeletonAnimation* star = nullptr;
    // Names in the order the plays ended. A loop adds its name once for each play.
    std::vector<std::string> completed;
};

// The same, drawn into a 400 x 400 picture.
class SkeletonDrawingTest : public SkeletonAnimationTest {
protected:
    // At this size the star's centre falls on pixel (200, 200) and its rectangle spans 100 to 300
    // both ways.
    SkeletonDrawingTest() : SkeletonAnimationTest(Options{.displayWidth = 400, .displayHeight = 400}) {}
};

// ---- Playing ----------------------------------------------------------------------------

TEST_F(SkeletonAnimationTest, SetAnimationStartsItAndTellsWhatPlays) {
    EXPECT_EQ(star->CurrentAnimation(0), "");
    // The result is empty when the request is refused, so it is checked before its fields are
    // read.
    const auto entry = star->SetAnimation(0, "second", true);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->animationName, "second");
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->duration, 1.0f);
    EXPECT_EQ(star->CurrentAnimation(0), "second");
    EXPECT_FLOAT_EQ(star->TrackTime(0), 0.0f);
    EXPECT_FLOAT_EQ(star->CurrentPose().scale, 0.0f) << "the first pose shows at once";

    // 12 frames are 12 / 60 = 0.2 seconds, and on a one-second animation that is also a progress
    // of 0.2.
    RunFrames(12);
    EXPECT_NEAR(star->TrackTime(0), 12.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(star->CurrentPose().scale, 0.2f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationsAndTracksAreLoggedAndChangeNothing) {
    star->SetAnimation(0, "half", false);
    RunFrames(3);
    struct Case {
        int track;
        const char* name;
        const char* logged;
    };
    // One refusal for each reason: an unknown name on the valid track, then a known name on a
    // track that does not exist. No frame runs inside the loop, so the track must still stand at 3
    // / 60 after both.
    for (const Case& c : {Case{0, "dance", "There is no animation 'dance'"}, Case{1, "half", "only track 0"}}) {
        EXPECT_FALSE(star->SetAnimation(c.track, c.name, true).has_value());
        EXPECT_TRUE(EngineLog().Contains(LogLevel::Error, c.logged)) << c.name;
        EXPECT_EQ(star->CurrentAnimation(0), "half");
        EXPECT_NEAR(star->TrackTime(0), 3.0f / 60.0f, 1e-5f) << "still playing on";
    }
}

TEST_F(SkeletonAnimationTest, AnimationsWithoutLengthAreRefused) {
    // Progress is time over length, which a length of zero cannot give. The animation is not
    // registered at all, so looking it up finds null.
    star->AddAnimation("instant", 0.0f, ProgressAsScale);
    EXPECT_EQ(star->FindAnimation("instant"), nullptr);
    EXPECT_TRUE(EngineLog().Contains(LogLevel::Error, "instant"));
}

// ---- Completion ----------------------------------------------------------------------------

TEST_F(SkeletonAnimationTest, ASinglePlayCompletesOnceAndHoldsItsLastPose) {
    star->SetAnimation(0, "half", false);
    // 29 / 60 = 0.483 seconds, one frame short of the end.
    RunFrames(29);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(star->IsComplete(0));
    RunFrames(1);  // half a second at 60 frames a second
    EXPECT_EQ(completed, std::vector<std::string>{"half"});
    EXPECT_TRUE(star->IsComplete(0));
    // Three more lengths of the animation pass. A single play neither reports again nor moves
    // beyond progress 1.
    RunFrames(90);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FLOAT_EQ(star->CurrentPose().scale, 1.0f);
    EXPECT_EQ(star->CurrentAnimation(0), "half") << "a finished single play stays current";
}

TEST_F(SkeletonAnimationTest, ALoopCompletesAtTheEndOfEveryPlayAndStartsOver) {
    star->SetAnimation(0, "half", true);
    std::vector<int> completionFrames;
    for (int frame = 1; frame <= 100; ++frame) {
        // Comparing the count around a single frame pins each completion to the frame that caused
        // it.
        const std::size_t before = completed.size();
        RunFrames(1);
        if (completed.size() > before) completionFrames.push_back(frame);
    }
    EXPECT_EQ(completionFrames, (std::vector<int>{30, 60, 90}));
    // 100 frames into half-second loops: a third of the way through the fourth.
    EXPECT_NEAR(star->CurrentPose().scale, 1.0f / 3.0f, 1e-3f);
    // For a loop this means that at least one play has ended, even though the track is still
    // running.
    EXPECT_TRUE(star->IsComplete(0));
}

TEST_F(SkeletonAnimationTest, ALongFrameReportsEveryLoopItEnds) {
    star->SetAnimation(0, "half", true);
    star->timeScale = 40.0f;  // one frame is two-thirds of a second of animation
    // The track passes 0.67, 1.33 and 2.0 seconds. The ends at 0.5, 1.0, 1.5 and 2.0 fall one in
    // the first frame, one in the second and two in the third, so the last frame has to report
    // twice.
    RunFrames(3);
    EXPECT_EQ(completed.size(), 4u);
}

TEST_F(SkeletonAnimationTest, ACompletionHandlerCanChainTheNextAnimation) {
    // What the win popup does: a one-shot appear, then a looping idle.
    star->onComplete = [this](const std::string& name) {
        // This handler replaces the fixture's, so it has to note the name itself. It then starts
        // an animation from inside the callback, which means the track is replaced while its
        // completion is being reported.
        completed.push_back(name);
        if (name == "half") star->SetAnimation(0, "second", true);
    };
    star->SetAnimation(0, "half", false);
    // Frame 30 ends the first play and starts the second, so the time and the completion state
    // read below belong to the new play.
    RunFrames(30);
    EXPECT_EQ(star->CurrentAnimation(0), "second");
    EXPECT_FLOAT_EQ(star->TrackTime(0), 0.0f);
    EXPECT_FALSE(star->IsComplete(0));
    RunFrames(60);
    EXPECT_EQ(completed, (std::vector<std::string>{"half", "second"}));
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsTheTrackUp) {
    star->SetAnimation(0, "second", false);
    // Set after the play has started, so the scale must act on a running track: 29 frames give
    // 0.967 seconds and the 30th gives 1.0.
    star->timeScale = 2.0f;
    RunFrames(29);
    EXPECT_TRUE(completed.empty());
    RunFrames(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(SkeletonAnimationTest, ClearingATrackStopsItWhereItIs) {
    star->SetAnimation(0, "second", true);
    RunFrames(30);
    // Half way through, so the pose held is at scale 0.5. Clearing empties the name and the time
    // but leaves the pose, and it does not count as a completion.
    star->ClearTrack(0);
    const SkeletonPose held = star->CurrentPose();
    RunFrames(120);
    EXPECT_EQ(star->CurrentAnimation(0), "");
    EXPECT_FLOAT_EQ(star->TrackTime(0), 0.0f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(star->CurrentPose(), held);

    star->Initialize();
    EXPECT_EQ(star->CurrentPose(), SkeletonPose{}) << "initialising puts the picture back at rest";
    EXPECT_NE(star->FindAnimation("second"), nullptr) << "and keeps the animations";
}

TEST_F(SkeletonAnimationTest, AHiddenStarDoesNotPlayOn) {
    star->SetAnimation(0, "half", false);
    // Hidden before any frame has run, so the track stands at 0. The 60 frames would be enough for
    // two plays, yet the full 30 are still needed once the star is shown again.
    star->gameObject().SetActive(false);
    RunFrames(60);
    EXPECT_TRUE(completed.empty());
    star->gameObject().SetActive(true);
    RunFrames(30);
    EXPECT_EQ(completed.size(), 1u);
}

// ---- Ready-made poses -------------------------------------------------------------------------

TEST(SkeletonPosesTest, AppearPopsInWithAnOvershootAndASpin) {
    const SkeletonPose start = SkeletonAnimation::AppearPose(0.0f);
    const SkeletonPose end = SkeletonAnimation::AppearPose(1.0f);
    EXPECT_FLOAT_EQ(start.scale, 0.0f);
    EXPECT_NE(start.rotation, 0.0f);
    EXPECT_NEAR(end.scale, 1.0f, 1e-5f);
    EXPECT_NEAR(end.rotation, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(end.alpha, 1.0f);
    // The largest of 101 evenly spaced samples stands in for the peak, which must lie between 1.05
    // and 1.3.
    float largest = 0.0f;
    for (int step = 0; step <= 100; ++step)
        largest = std::max(largest, SkeletonAnimation::AppearPose(step / 100.0f).scale);
    EXPECT_GT(largest, 1.05f) << "it overshoots before it settles";
    EXPECT_LT(largest, 1.3f);
}

TEST(SkeletonPosesTest, IdleBreathesGentlyAndLoopsWithoutAJump) {
    const SkeletonPose start = SkeletonAnimation::IdlePose(0.0f);
    const SkeletonPose end = SkeletonAnimation::IdlePose(1.0f);
    EXPECT_NEAR(start.scale, end.scale, 1e-5f);
    EXPECT_NEAR(start.rotation, end.rotation, 1e-4f);
    // It starts where the appear animation ends, so the chain shows no jump either.
    EXPECT_NEAR(start.scale, SkeletonAnimation::AppearPose(1.0f).scale, 1e-5f);
    // The starting values lie outside the range expected of the samples, so the first sample
    // replaces the two scale limits.
    float smallest = 2.0f, largest = 0.0f, sway = 0.0f;
    for (int step = 0; step <= 100; ++step) {
        const SkeletonPose pose = SkeletonAnimation::IdlePose(step / 100.0f);
        smallest = std::min(smallest, pose.scale);
        largest = std::max(largest, pose.scale);
        // The absolute value lets a turn to either side count.
        sway = std::max(sway, std::abs(pose.rotation));
    }
    EXPECT_GT(largest - smallest, 0.02f) << "it visibly breathes";
    EXPECT_LT(largest - smallest, 0.15f) << "gently";
    EXPECT_GT(sway, 1.0f);
    EXPECT_LT(sway, 10.0f);
}

// ---- Drawing -------------------------------------------------------------------------

// Whether the pixel of the frame just drawn is mostly the given channel's colour.
bool IsGreen(Renderer& renderer, int x, int y) {
    SDL_Surface* surface = renderer.ReadPixels();
    // Rows lie pitch bytes apart, which may be more than the width times four, and each pixel
    // takes four bytes with green second. Pixel x = 290 starts 1160 bytes into its row.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    const bool green = p[1] > 200 && p[0] < 60 && p[2] < 60;
    // The surface belongs to the caller. It is freed after the colour has been judged, because p
    // points into its memory.
    SDL_FreeSurface(surface);
    return green;
}

TEST_F(SkeletonDrawingTest, DrawsThePoseAroundItsRectangleCentre) {
    star->color = Color::Hex(0x00FF00);
    // Moves the star 120 to the right at half size. Neither this pose nor the next depends on
    // progress, so any frame of the play shows the same picture.
    star->AddAnimation("aside", 1.0f, [](float) { return SkeletonPose{{120.0f, 0.0f}, 0.5f, 0.0f, 1.0f}; });
    star->AddAnimation("hidden", 1.0f, [](float) { return SkeletonPose{{}, 1.0f, 0.0f, 0.0f}; });
    // IsGreen reads the latest frame, so each change of animation below needs a frame before its
    // pixels are checked.
    Renderer& renderer = TheEngine().GetDisplay()->GetRenderer();

    RunFrames(1);
    EXPECT_TRUE(IsGreen(renderer, 200, 200)) << "at rest: the whole rectangle's disc";
    // The disc has a radius of 100, so a point 90 from the centre is still inside.
    EXPECT_TRUE(IsGreen(renderer, 200 + 90, 200));

    star->SetAnimation(0, "aside", true);
    RunFrames(1);
    EXPECT_FALSE(IsGreen(renderer, 200, 200)) << "moved away from the centre";
    EXPECT_TRUE(IsGreen(renderer, 200 + 120, 200));
    // The centre is now at 320 and the radius is 50: 40 away is inside, 60 away is outside.
    EXPECT_TRUE(IsGreen(renderer, 200 + 120 + 40, 200));
    EXPECT_FALSE(IsGreen(renderer, 200 + 120 + 60, 200)) << "at half size";

    // This pose sits in the centre at full size, so its zero alpha is the one thing that can leave
    // the pixel blank.
    star->SetAnimation(0, "hidden", true);
    RunFrames(1);
    EXPECT_FALSE(IsGreen(renderer, 200, 200)) << "fully transparent";
}

}  // namespace
}  // namespace engine
