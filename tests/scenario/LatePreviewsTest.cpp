// The level lists' previews may come after the game has started (the page
// brings them once the first board is up): a list shown before then has
// placeholders, and the previews show from the first ask after they are in.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Texture.h"
#include "levels/LevelManager.h"
#include "support/GameFixture.h"

namespace test_support {
namespace {

class LatePreviewsTest : public GameFixture {};

TEST_F(LatePreviewsTest, PreviewsThatArriveLateShowFromTheNextAskAndAreLoadedOnce) {
    StartEngine({.display = true});
    tessaly::LevelManager* levels = tessaly::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    const std::shared_ptr<const engine::SpriteAtlas> shipped = levels->levelPreviewImgs;
    ASSERT_NE(shipped, nullptr);

    // As on a first visit to the page: nothing at the start, the files in after two asks.
    levels->levelPreviewImgs = nullptr;
    int loads = 0;
    levels->loadPreviews = [&loads, shipped] { return ++loads <= 2 ? nullptr : shipped; };
    EXPECT_EQ(levels->GetSpritePreview("1a"), nullptr);
    EXPECT_EQ(levels->GetSpritePreview("2a"), nullptr);
    EXPECT_EQ(levels->GetSpritePreview("1a"), shipped->Find("1a"));
    EXPECT_NE(levels->GetSpritePreview("2a"), nullptr);
    EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace test_support
