// Pictures are kept at the size the screen shows them: a smaller screen keeps
// the level picture and the level list's previews smaller, cut the same way.

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/Texture.h"
#include "levels/LevelManager.h"
#include "support/GameFixture.h"

namespace test_support {
namespace {

class PictureSizeTest : public GameFixture {};

TEST_F(PictureSizeTest, ASmallerScreenKeepsTheLevelPictureAndThePreviewsSmallerAndCutsThemAlike) {
    struct Case {
        int width, height;
        int picture;   // the level picture's side as kept (made at 1024)
        int previews;  // the previews sheet's width as kept (made at 1920)
    };
    const Case cases[] = {
        {1080, 1920, 1024, 1920}, {540, 960, 512, 960}, {2160, 3840, 1024, 1920}, {810, 1440, 768, 1440}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        StartEngine({.display = true, .displayWidth = test.width, .displayHeight = test.height});
        StartLevel(2, 0);
        const tessaly::GameController& controller = Controller();
        ASSERT_NE(controller.completeImage, nullptr);
        const engine::Texture& picture = *controller.completeImage->texture;
        EXPECT_EQ(picture.Width(), test.picture);
        EXPECT_EQ(picture.Height(), test.picture);
        // Every tile shows its own square of the picture kept.
        const int columns = controller.puzzleSize.x;
        const float side = static_cast<float>(test.picture / columns);
        ASSERT_EQ(controller.slicedPuzzleImage.size(), static_cast<std::size_t>(columns * controller.puzzleSize.y));
        for (std::size_t index = 0; index < controller.slicedPuzzleImage.size(); ++index) {
            const engine::Sprite& piece = *controller.slicedPuzzleImage[index];
            EXPECT_EQ(piece.texture.get(), &picture);
            EXPECT_EQ(piece.source, (engine::Rect{static_cast<float>(index % columns) * side,
                                                  static_cast<float>(index / columns) * side, side, side}));
        }

        const tessaly::LevelManager* levels = tessaly::LevelManager::Instance();
        ASSERT_NE(levels, nullptr);
        ASSERT_NE(levels->levelPreviewImgs, nullptr);
        const auto preview = levels->levelPreviewImgs->Find("1a");
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->texture->Width(), test.previews);
        const float cell = 192.0f * static_cast<float>(test.previews) / 1920.0f;
        EXPECT_EQ(preview->source, (engine::Rect{0, 0, cell, cell}));
    }
}

}  // namespace
}  // namespace test_support
