// Frames drawn only where they changed must look exactly like frames drawn
// whole, while a slide redraws little of the screen and a still board nothing.

#include <gtest/gtest.h>

#include "core/Extensions.h"
#include "core/GameController.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/ui/ParticleEffect.h"
#include "support/FramePixels.h"
#include "support/GameFixture.h"

namespace {

using test_support::DrawingGameFixture;

class RedrawTest : public DrawingGameFixture {
protected:
    int DifferenceFromWholeRedraw() { return test_support::DifferenceFromWholeRedraw(Engine()); }

    // The tile left of the gap (or right of it at the left edge).
    int NeighbourOfGap() {
        const auto numbers = Numbers();
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            for (std::size_t column = 0; column < numbers[row].size(); ++column) {
                if (numbers[row][column] != 0) continue;
                return column > 0 ? numbers[row][column - 1] : numbers[row][column + 1];
            }
        }
        return 0;
    }
};

TEST_F(RedrawTest, SlidesOnAFourteenByFourteenBoardRedrawLittleAndMatchWholeFrames) {
    BuildBoard(14, 14, {{12, 13}, {11, 13}});
    // Past the panel's entrance, so only the slides change the screen.
    RunSeconds(2.5f);
    for (int slide = 0; slide < 3; ++slide) {
        TapTile(NeighbourOfGap());
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames(1);
            EXPECT_LT(Renderer().LastRedrawnPixels(), kScreenPixels / 20) << "slide " << slide << " frame " << frame;
            ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "slide " << slide << " frame " << frame;
        }
    }
    // Past the slides and the music's fade-in.
    RunSeconds(2.5f);
    EXPECT_EQ(Renderer().LastRedrawnPixels(), 0);
    EXPECT_TRUE(Engine().IsIdle());
    // Only the clock changes by time alone: a window's loop may sleep until it shows its next second.
    const float played = Controller().attempt.currentTime;
    ASSERT_GT(played, 1.0f);
    EXPECT_NEAR(Engine().IdleSeconds(), tessaly::Extensions::SecondsUntilTimeStringChanges(played), 1e-4);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0);
}

TEST_F(RedrawTest, WinConfettiOverTheBoardMatchesWholeFrames) {
    BuildBoard(3, 3, {{2, 1}, {1, 1}});
    for (engine::ParticleEffect* effect : Controller().winConfettis) {
        effect->gameObject().SetActive(true);
        effect->Play();
    }
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        EXPECT_FALSE(Engine().IsIdle());
        if (frame % 4 == 0) ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "frame " << frame;
    }
}

TEST_F(RedrawTest, AStillMainMenuDrawsNothingAndTheEngineKnowsItIsIdle) {
    RunSeconds(2.0f);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0);
    RunFrames(2);
    EXPECT_EQ(Renderer().LastRedrawnPixels(), 0);
    EXPECT_TRUE(Engine().IsIdle());
    // A press is a change under way: not idle until it has been handled and drawn.
    Press({540.0f, 960.0f});
    EXPECT_FALSE(Engine().IsIdle());
}

}  // namespace
