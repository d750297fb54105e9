// The level catalogue over the shipped level files and the progress store.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "levels/LevelManager.h"

using tessaly::LevelData;
using tessaly::LevelManager;
using tessaly::PlayerData;

namespace {

// Runs a whole engine over the test resources, with the manager and the level catalogue on one
// root object, so the tests see the lists as they are after a real start.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineParts parts;
        parts.resourceRoot = TESSALY_TEST_RESOURCES;
        parts.echoLog = false;
        engine_ = std::make_unique<engine::Engine>(std::move(parts));
        auto root = std::make_unique<engine::GameObject>("Managers");
        root->AddComponent<tessaly::Manager>();
        root->AddComponent<LevelManager>();
        // The components are added before the root joins the engine, and the instance is fetched
        // after that. The assertion stops a test that would otherwise go through a null pointer.
        engine_->AddRoot(std::move(root));
        levels_ = LevelManager::Instance();
        ASSERT_NE(levels_, nullptr);
    }

    // Sets the mode and the id and leaves the other fields at their defaults, which is enough for
    // lookups that go by these two.
    LevelData Level(int mode, int id) {
        LevelData level;
        level.mode = mode;
        level.id = id;
        return level;
    }

    std::unique_ptr<engine::Engine> engine_;
    // Points to a component inside engine_ and is valid as long as the engine lives.
    LevelManager* levels_ = nullptr;
};

TEST_F(LevelManagerTest, TheManagerLoadsProgressAndEveryListAtStart) {
    EXPECT_EQ(engine_->Time().targetFrameRate, 60);
    EXPECT_EQ(levels_->levelMode1Wrapper.LevelDataList.size(), 60u);
    EXPECT_EQ(levels_->levelMode2Wrapper.LevelDataList.size(), 60u);
    EXPECT_GE(levels_->levelMode3Wrapper.LevelDataList.size(), 30u);
    EXPECT_FALSE(levels_->levelTimeWrapper.LevelTimeList.empty());
    EXPECT_TRUE(engine_->Preferences().HasKey("prefKeyUserData"));
    EXPECT_TRUE(engine_->GetLog().Entries().empty());
}

TEST_F(LevelManagerTest, TheNextLevelFollowsInItsOwnModeAndTheLastOneComesAgain) {
    EXPECT_EQ(levels_->GetNextLevel(levels_->levelMode1Wrapper.LevelDataList[0]).id, 1);
    EXPECT_EQ(levels_->GetNextLevel(levels_->levelMode2Wrapper.LevelDataList[0]).mode, 2);
    const LevelData& last = levels_->levelMode3Wrapper.LevelDataList.back();
    // Addresses are compared, not values: at the end of a list the caller gets back the very level
    // it passed in.
    EXPECT_EQ(&levels_->GetNextLevel(last), &last);
    const LevelData stray = Level(5, 0);
    EXPECT_EQ(&levels_->GetNextLevel(stray), &stray) << "a mode without a list has no next level";
}

TEST_F(LevelManagerTest, TheLevelToPlayNextFollowsTheRunOfSolvedLevels) {
    ASSERT_NE(levels_->GetHighestLevel(1), nullptr);
    EXPECT_EQ(levels_->GetHighestLevel(1)->id, 0);
    PlayerData* data = PlayerData::Instance();
    // Ids 0 and 1 are solved with a time above zero, so the level to play next is id 2.
    data->UpdateUserData(1, 0, 12.0f, 20);
    data->UpdateUserData(1, 1, 12.0f, 20);
    EXPECT_EQ(levels_->GetHighestLevel(1)->id, 2);
    // With ids 0 to 59 solved, the next id would be 60, which the list lacks, so its last entry is
    // returned instead.
    for (int id = 0; id < 60; ++id) data->UpdateUserData(1, id, 12.0f, 20);
    EXPECT_EQ(levels_->GetHighestLevel(1), &levels_->levelMode1Wrapper.LevelDataList.back());
    EXPECT_EQ(levels_->GetHighestLevel(9), nullptr);
}

TEST_F(LevelManagerTest, AListWithoutTheWantedIdHasNoLevelToPlayNext) {
    // The list jumps from id 0 to id 2. Once level 0 is solved the wanted id is 1, and neither the
    // entry after the gap nor the last one stands in for it.
    levels_->levelMode3Wrapper.LevelDataList = {Level(3, 0), Level(3, 2)};
    PlayerData::Instance()->UpdateUserData(3, 0, 5.0f, 5);
    EXPECT_EQ(levels_->GetHighestLevel(3), nullptr);
}

TEST_F(LevelManagerTest, TheFirstLevelIsTheFirstOfModeTwo) {
    ASSERT_NE(levels_->GetFirstLevel(), nullptr);
    EXPECT_EQ(levels_->GetFirstLevel()->mode, 2);
    EXPECT_EQ(levels_->GetFirstLevel(), &levels_->levelMode2Wrapper.LevelDataList.front());
}

TEST_F(LevelManagerTest, TheGeneratorsReproduceTheShippedLists) {
    // These are copies, as the create calls below rebuild the wrappers in place. A reference would
    // compare the new list with itself.
    const auto shipped1 = levels_->levelMode1Wrapper.LevelDataList;
    const auto shipped2 = levels_->levelMode2Wrapper.LevelDataList;
    levels_->CreateDataMode1();
    levels_->CreateDataMode2();
    EXPECT_EQ(levels_->levelMode1Wrapper.LevelDataList, shipped1);
    EXPECT_EQ(levels_->levelMode2Wrapper.LevelDataList, shipped2);
}

}  // namespace
