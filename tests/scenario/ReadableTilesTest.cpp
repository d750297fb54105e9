// Numbers on picture tiles read on any picture: a dark plate behind them keeps
// 4.5:1 contrast (above the hint's highlight too), three digits fit a 14 x 14
// tile with a margin, and the completed picture shows no number on the piece
// that was the gap.

#include <gtest/gtest.h>

#include "app/Theme.h"
#include "engine/ui/Label.h"
#include "levels/LevelManager.h"
#include "support/Contrast.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

using tessaly::GameState;
using tessaly::State;
using test_support::Contrast;
using test_support::GameFixture;
using test_support::Over;

TEST(ReadableNumbersTest, BothNumberColoursKeepFourAndAHalfToOneOnThePlateOverAnyPicture) {
    namespace theme = tessaly::theme;
    for (const theme::Scheme scheme : {theme::Scheme::Light, theme::Scheme::Dark}) {
        const engine::Color pictures[] = {engine::Color::Hex(0xFFFFFF), engine::Color::Hex(0x000000),
                                          engine::Color::Hex(0xFFFF00), engine::Color::Hex(0x00FFFF),
                                          Over(theme::kHint.In(scheme), engine::Color::Hex(0xFFFFFF))};
        for (engine::Color picture : pictures) {
            const engine::Color plate = Over(theme::kNumberPlate.In(scheme), picture);
            EXPECT_GE(Contrast(theme::kPictureNumber.In(scheme), plate), 4.5);
            EXPECT_GE(Contrast(theme::kPictureNumberHome.In(scheme), plate), 4.5);
        }
    }
}

class ReadableTilesTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(Options{true}); }
};

TEST_F(ReadableTilesTest, ThreeDigitsFitAFourteenByFourteenTileOnTheirPlateAboveTheHint) {
    tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(2).at(59));
    for (int frame = 0; frame < 600 && GameState::Get() != State::Play; ++frame) RunFrames(1);
    ASSERT_EQ(Controller().board.Columns(), 14);
    ASSERT_TRUE(Controller().useImage);
    RunFrames(2);
    tessaly::TileController& tile = Tile(195);
    ASSERT_EQ(tile.numberTextImage->Text(), "195");
    const engine::Rect cell = Engine().ScreenRectOf(tile.gameObject());
    const engine::Rect label = Engine().ScreenRectOf(tile.numberTextImage->gameObject());
    const engine::GameObject* plate = Engine().Find(tile.gameObject().Path() + "/PictureNumber/NumberPlate");
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->ActiveInHierarchy());
    const engine::Rect back = Engine().ScreenRectOf(*plate);
    // The number's box keeps a margin inside the tile, and the plate stays inside the tile.
    EXPECT_GT(label.x, cell.x);
    EXPECT_LT(label.x + label.width, cell.x + cell.width);
    EXPECT_GE(back.x, cell.x);
    EXPECT_LE(back.x + back.width, cell.x + cell.width + 0.5f);
    EXPECT_GT(back.width, back.height) << "three digits are wider than high";
    // Drawn after the hint's highlight, so the highlight never covers the number.
    const auto& children = tile.gameObject().Children();
    std::size_t hint = 0;
    std::size_t number = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Name() == "HintMode2") hint = i;
        if (children[i]->Name() == "PictureNumber") number = i;
    }
    EXPECT_GT(number, hint);
}

TEST_F(ReadableTilesTest, TheCompletedPictureShowsNoNumberOnThePieceThatWasTheGap) {
    tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(2).at(1));
    RunSeconds(0.6f);
    ASSERT_TRUE(Controller().useImage);
    Controller().Reset();
    Controller().CreatePuzzle();
    Arrange({{1, 2}});
    RunFrames(1);
    TapTile(8);
    RunSeconds(0.5f);
    ASSERT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Tile(9).gameObject().ActiveInHierarchy()) << "the last piece completes the picture";
    EXPECT_FALSE(Tile(9).numberTextImage->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Tile(1).numberTextImage->gameObject().ActiveInHierarchy());
}
