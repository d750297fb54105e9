// Where the HUD meets the board: the moves row clear of the board's frame on
// every board shape, and the picture-number plates only on picture tiles.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/LevelData.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

namespace {

using test_support::GameFixture;

// Checks the HUD against the board in the running scene by comparing screen rectangles and
// counting active number plates. RectOf turns a scene path into a rectangle and Overlap compares
// two of them, for several board shapes built in turn in one engine session. The plate test
// instead inspects the tiles before a frame has run.
class HudLayoutTest : public GameFixture {
protected:
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* object = Engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object has already failed the test above; the empty rectangle only lets the
        // remaining checks go on without a null dereference.
        return object ? Engine().ScreenRectOf(*object) : engine::Rect{};
    }
    // Strict comparisons let edges touch: spans 0 to 10 and 10 to 20 do not overlap, since 10 < 10
    // is false.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
};

TEST_F(HudLayoutTest, TheMovesRowStaysClearOfTheBoardAndTheButtonsOnEveryBoardShape) {
    StartEngine();
    const struct { int columns, rows; } shapes[] = {{3, 3}, {3, 4}, {11, 13}, {14, 14}, {4, 3}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.columns) + "x" + std::to_string(shape.rows));
        BuildBoard(shape.columns, shape.rows, {});
        RunFrames(2);
        const engine::Rect board = RectOf("GameCanvas/GameRoot/BoardArea/GameBoard");
        // A board of no height could pass the overlap checks without proving anything, so the test
        // stops here.
        ASSERT_GT(board.height, 0.0f);
        for (const char* row : {"GameCanvas/GamePanel/MovesPill", "GameCanvas/GamePanel/OnUndoButtonClick"}) {
            const engine::Rect rect = RectOf(row);
            EXPECT_FALSE(Overlap(rect, board)) << row << " overlaps the board's frame";
            for (const char* button :
                 {"GameCanvas/GamePanel/OnInGameRestartButtonClick", "GameCanvas/GamePanel/OnHintButtonClick",
                  "GameCanvas/GamePanel/OnSkipLevelButtonClick"}) {
                EXPECT_FALSE(Overlap(rect, RectOf(button))) << row << " overlaps " << button;
            }
        }
    }
}

TEST_F(HudLayoutTest, APlainNumberedBoardNeverShowsThePictureNumberPlates) {
    StartEngine();
    tessaly::LevelData numbered;
    numbered.mode = 1;
    numbered.id = 0;
    numbered.col = 4;
    numbered.row = 4;
    // Just built, before any frame has run: what the first frame would draw.
    tessaly::UIGameplayManager::Instance()->StartGame(numbered);
    ASSERT_FALSE(Controller().useImage);
    int plates = 0;
    for (tessaly::TileController* tile : Controller().tileCtrs) {
        const engine::GameObject* plate = tile->gameObject().Find("PictureNumber/NumberPlate");
        ASSERT_NE(plate, nullptr);
        // Adds 1 for a plate that is active along with all its parents, so one hidden through its
        // parent counts 0.
        plates += plate->ActiveInHierarchy();
    }
    EXPECT_EQ(plates, 0);
}

}  // namespace
