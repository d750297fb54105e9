// While the app is away (in the background, its window minimised) the game
// stands still: no game time passes and nothing is drawn. Coming back, play
// goes on from where it stood, and the first frame is drawn whole.

#include <gtest/gtest.h>

#include <string>

#include "core/Attempt.h"
#include "core/GameController.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

namespace {

using tessaly::UIGameplayManager;
using test_support::DrawingGameFixture;

class AwayTest : public DrawingGameFixture {
protected:
    UIGameplayManager& Screens() { return *UIGameplayManager::Instance(); }
    std::string Clock() { return Screens().textTime->Text() + " " + Screens().textTimeCounter->Text(); }
};

TEST_F(AwayTest, ATimedLevelStandsStillWhileAwayAndGoesOnWithoutAJump) {
    StartLevel(1, 1);  // 3 x 3 with 90 seconds
    RunSeconds(2.7f);
    const tessaly::Attempt& attempt = Controller().attempt;
    ASSERT_TRUE(attempt.IsTimed());
    ASSERT_GT(attempt.currentTime, 1.5f) << "the clock runs";
    const float played = attempt.currentTime;
    const float left = attempt.Remaining();
    const std::string shown = Clock();
    const double gameTime = Engine().Time().time;
    const long long framesDrawn = Renderer().FramesEnded();

    Engine().SetApplicationPaused(true);
    RunSeconds(5.0f);
    EXPECT_EQ(attempt.currentTime, played);
    EXPECT_EQ(attempt.Remaining(), left);
    EXPECT_EQ(Clock(), shown);
    EXPECT_EQ(Engine().Time().time, gameTime);
    EXPECT_EQ(Renderer().FramesEnded(), framesDrawn) << "nothing is drawn while away";

    Engine().SetApplicationPaused(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(attempt.currentTime, played + Engine().Time().deltaTime) << "one frame on, not five seconds";
    EXPECT_EQ(Renderer().LastRedrawnPixels(), kScreenPixels) << "the first frame back is drawn whole";
    RunSeconds(1.0f);
    EXPECT_NEAR(attempt.currentTime, played + 1.0f, 0.05f);
    EXPECT_NE(Clock(), shown);
}

}  // namespace
