// Frames drawn only where they changed, with the numbers on the tiles copied
// from flattened pictures, must look exactly like frames drawn whole and
// plainly, while a slide redraws little of the screen and a still board nothing.

#include <gtest/gtest.h>

#include <optional>

#include "core/Extensions.h"
#include "core/GameController.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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

TEST_F(RedrawTest, FlattenedNumbersFollowTheirTilesColoursSizesAndPlaces) {
    BuildBoard(6, 6, {{4, 5}, {4, 4}});
    RunSeconds(2.5f);
    // Drawn whole twice, the numbers are worth flattening, and then drawn from the copies.
    Engine().DrawWholeFrame();
    Engine().DrawWholeFrame();
    ASSERT_GT(Renderer().FlattenedPixels(), 0);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0);

    // New colours at run time (another theme): the faces, then the numbers, then both.
    struct Change {
        std::optional<engine::Color> face;
        std::optional<engine::Color> number;
    };
    const Change changes[] = {{engine::Color::Hex(0x22303C), std::nullopt},
                              {std::nullopt, engine::Color::Hex(0xE8E1D5)},
                              {engine::Color::Hex(0xF4E9D8), engine::Color::Hex(0x101010)}};
    for (std::size_t change = 0; change < std::size(changes); ++change) {
        for (tessaly::TileController* tile : Controller().tileCtrs) {
            if (changes[change].face) tile->normalPuzzle->GetComponent<engine::Image>()->color = *changes[change].face;
            if (changes[change].number) tile->numberText->color = *changes[change].number;
        }
        RunFrames(1);
        ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "change " << change;
        // Copies flattened anew.
        Engine().DrawWholeFrame();
        ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "change " << change << ", flattened again";
    }
    // New sizes: slimmer faces under the same numbers, then smaller numbers.
    for (int resize = 0; resize < 2; ++resize) {
        for (tessaly::TileController* tile : Controller().tileCtrs) {
            if (resize == 0) {
                tile->normalPuzzle->Rect().anchorMin = {0.08f, 0.12f};
                tile->normalPuzzle->Rect().anchorMax = {0.92f, 0.88f};
            } else {
                tile->numberText->heightFraction = 0.3f;
            }
        }
        RunFrames(1);
        ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "resize " << resize;
        Engine().DrawWholeFrame();
        ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "resize " << resize << ", flattened again";
    }
    // A tile on its way lands on fractions of pixels; its number goes with it.
    TapTile(NeighbourOfGap());
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "slide frame " << frame;
    }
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
        if (frame % 4 == 0) {
            ASSERT_EQ(DifferenceFromWholeRedraw(), 0) << "frame " << frame;
        }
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
