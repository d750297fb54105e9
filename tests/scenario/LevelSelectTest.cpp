// The level select list end to end, headless: cells and the trimmed end, the
// open, next and locked buttons of the three modes, unlocking by video,
// starting a level by touch, recycling while scrolling, and the dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/LevelSelectView.h"
#include "app/UiArt.h"
#include "audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/EventLog.h"
#include "services/RewardedVideos.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UILevelSelect.h"
#include "ui/UILevelSelectPage.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupLevels.h"

using tessaly::GameState;
using tessaly::LevelButtonState;
using tessaly::LevelData;
using tessaly::LevelManager;
using tessaly::PlayerData;
using tessaly::State;
using tessaly::UILevelSelectItemBase;
using tessaly::UILevelSelectPictureItem;
using tessaly::UIPopupLevels;
using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::GameFixture;

namespace {

// An advert manager whose videos end only when the test says so.
class HeldVideos : public tessaly::RewardedVideos {
public:
    // Readiness is fixed at true, so a test that registers this object never has the game hold
    // back a video for lack of one.
    bool IsVideoReady() const override { return true; }
    // Both callbacks are stored instead of run, which leaves the game waiting and lets a test look
    // at the state between the press and the reward. A second call replaces the callbacks of the
    // first, while the event names add up.
    void ShowVideo(const std::string& eventName, std::function<void()> onReward,
                   std::function<void()> onSkip) override {
        shown.push_back(eventName);
        reward = std::move(onReward);
        skip = std::move(onSkip);
    }
    // Stands for the video's end by running the stored reward. Before any video was asked for the
    // function is empty and nothing happens. The reward is not cleared, so a second call would run
    // it again.
    void WatchToTheEnd() {
        if (reward) reward();
    }

    std::vector<std::string> shown;
    std::function<void()> reward;
    // Kept so that a test can see whether the caller passed a skip handler at all; nothing here
    // runs it.
    std::function<void()> skip;
};

// Only the name is filled in. Sprites are compared by pointer in these tests, so two sprites made
// with the same name still count as different.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr, {}, {}});
}

// Asks for activity in the whole hierarchy, so an object under a hidden parent counts as hidden. A
// null pointer counts as hidden too.
bool Shows(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

class LevelSelectTest : public GameFixture {
protected:
    // The HeldVideos objects are locals of the test bodies and are gone by now, so the registered
    // pointer has to be dropped before the next test could reach it.
    void TearDown() override { tessaly::RewardedVideos::Register(nullptr); }

    // The game scene with the level list in it, the main menu showing.
    void Start() {
        // The engine comes first, since the popup controller, the canvas and the art are all taken
        // from the running scene.
        StartEngine();
        tessaly::UIPopupController& popups = *tessaly::UIPopupController::Instance();
        // The popup is built by hand only if the scene did not bring one, so there are never two
        // lists registered for the same popup kind.
        if (!popups.GetPopup(Popup::Levels)) {
            tessaly::BuildLevelSelectPopup(*Engine().Find("PopupCanvas"), popups, tessaly::UiArt::Load(Engine()));
        }
        // ASSERT macros need a function that returns void, which is why Start hands nothing back.
        // The helpers below dereference this popup without checking, so each test calls Start
        // before using them.
        ASSERT_NE(popups.GetPopup<UIPopupLevels>(Popup::Levels), nullptr);
    }

    UIPopupLevels& Levels() { return *tessaly::UIPopupController::Instance()->GetPopup<UIPopupLevels>(Popup::Levels); }
    engine::ScrollList& List() { return *Levels().scroller; }
    tessaly::UIGameplayManager& Screens() { return *tessaly::UIGameplayManager::Instance(); }
    PlayerData& Store() { return *PlayerData::Instance(); }

    // Any mode other than 2 or 3 falls through to mode 1. The result is the catalogue's own list,
    // so edits through it change what the next opening shows.
    std::vector<LevelData>& ListOf(int mode) {
        LevelManager& catalogue = *LevelManager::Instance();
        if (mode == 2) return catalogue.levelMode2Wrapper.LevelDataList;
        if (mode == 3) return catalogue.levelMode3Wrapper.LevelDataList;
        return catalogue.levelMode1Wrapper.LevelDataList;
    }

    // Gives a mode as many levels as asked (made-up ones past the data's end). Only while the list is closed.
    void SetLevelCount(int mode, int count) {
        // Shrinking just cuts the tail and the loop does not run; growing fills the new places,
        // with ids that equal their index. A resize can move the whole list in memory, which would
        // leave dangling any pointer to a level taken earlier.
        std::vector<LevelData>& list = ListOf(mode);
        const int old = static_cast<int>(list.size());
        list.resize(static_cast<std::size_t>(count));
        for (int id = old; id < count; ++id) {
            list[id] = LevelData{id, mode, 3 + id % 5, 3 + id % 4, 0, mode == 1 ? "" : "1a", 0};
        }
    }

    // Opens a mode's list from the main menu, as its button does.
    void Open(int mode) {
        // Goes through the screen manager and then runs a frame, so that the helpers reading cells
        // and screen rectangles see the list after an engine update.
        Screens().OpenSelectLevelPopup(mode);
        RunFrames(1);
    }
    void Close() {
        // Calls the handler directly instead of tapping the button; the tap itself has its own
        // test further down.
        Levels().OnBackButtonClick();
        RunFrames(1);
    }

    // Scrolls so the cell holding the level starts at the top of the list (or the list ends).
    void ScrollToCellOf(int id) {
        // The division is done on whole numbers before the cast, so every level of a cell gives
        // the same position: with seven to a cell, level 11 gives 11 / 7 = 1, the top of the
        // second cell.
        const float cellTop = static_cast<float>(id / Levels().numberOfCellsPerRow) * UIPopupLevels::kCellViewSize;
        List().SetScrollPosition(cellTop);
        RunFrames(1);
    }

    // Walks the active cells only, and inactive items inside them are left out, so the empty
    // places of a partly filled last cell do not appear.
    std::vector<UILevelSelectItemBase*> ItemsInView() {
        std::vector<UILevelSelectItemBase*> items;
        for (engine::ScrollListCell* cell : List().ActiveCells()) {
            for (auto* item : cell->gameObject().GetComponentsInChildren<UILevelSelectItemBase>())
                items.push_back(item);
        }
        return items;
    }

    // Finds the item by level id among the cells in view, so a level further down needs
    // ScrollToCellOf first. Cell views are reused, so a reference kept across a scroll or a new
    // opening may come to show another level; fetch it again. A missing level throws, because a
    // function returning a reference cannot use ASSERT.
    UILevelSelectItemBase& Item(int id) {
        for (UILevelSelectItemBase* item : ItemsInView()) {
            if (item->GetLevelData() && item->GetLevelData()->id == id) return *item;
        }
        throw std::runtime_error("level " + std::to_string(id) + " has no item in view");
    }

    // A touch on the object's centre: press and release in one frame.
    void Tap(const engine::GameObject& object) {
        // The touch is sent as a screen position, not to the object, so whatever the engine finds
        // at that point receives it. The object's centre must therefore be on screen and inside
        // the visible part of the list.
        const engine::Vector2 centre = Engine().ScreenRectOf(object).Center();
        Press(centre);
        Release(centre);
        RunFrames(1);
    }
    void TapLevel(int id) { Tap(Item(id).levelButton->gameObject()); }

    // Every level button of a mode's cells gets its own sprite per state, to tell the faces apart.
    void MarkStateSprites(int mode) {
        // Picks the factory of the mode by reference, since the assignment below has to replace
        // the popup's own one.
        engine::ScrollList::CellTemplate& cellTemplate = mode == 1   ? Levels().levelItemCellViewMode1
                                                         : mode == 2 ? Levels().levelItemCellViewMode2
                                                                     : Levels().levelItemCellViewMode3;
        // The old factory is copied into the lambda before the assignment, so the wrapper calls
        // the original and not itself. Cells get their sprites as they are made, so this must run
        // before the mode's list is opened. The array is copied but the sprites are shared, which
        // keeps the pointer comparison with FaceOf valid.
        cellTemplate = [made = cellTemplate, sprites = stateSprites] {
            std::unique_ptr<engine::GameObject> cell = made();
            // The argument true includes inactive items, so buttons that start out hidden are
            // marked as well.
            for (auto* item : cell->GetComponentsInChildren<UILevelSelectItemBase>(true)) item->buttonSrps = sprites;
            return cell;
        };
    }
    const std::shared_ptr<engine::Sprite>& FaceOf(LevelButtonState state) {
        return stateSprites[static_cast<std::size_t>(state)];
    }

    // Started means three things at once: the menu state is left, the controller holds this very
    // level, and the list is closed. The level is compared by address, so one with the same id
    // from another mode does not pass.
    bool IsStarted(const LevelData& level) {
        const tessaly::GameController* controller = tessaly::GameController::Instance();
        return GameState::Get() != State::Menu && controller->GetCurrentLevelData() == &level &&
               !Levels().gameObject().ActiveSelf();
    }

    // Counts over all sounds played so far, so a test takes the number just before a tap and
    // compares it with the number after.
    int ButtonSounds() {
        const auto& sounds = tessaly::SoundManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const tessaly::PlayedSound& sound) {
            return sound.type == tessaly::TypeAudio::Eff_Button;
        }));
    }

    // The same event name sent to another sink is not counted. The result holds pointers, not
    // copies, so read it before anything more is logged.
    std::vector<const tessaly::SentEvent*> AnalyticsEvents(const std::string& name) {
        std::vector<const tessaly::SentEvent*> found;
        for (const tessaly::SentEvent& event : tessaly::EventLog::All()) {
            if (event.sink == "analytics" && event.name == name) found.push_back(&event);
        }
        return found;
    }

    // FaceOf indexes this array with the numeric value of LevelButtonState, so the order here must
    // follow the order of that enum.
    std::array<std::shared_ptr<engine::Sprite>, 3> stateSprites{NamedSprite("locked"), NamedSprite("open"),
                                                                NamedSprite("next")};
};

// The modes, for the cases that hold in each.
class LevelSelectModeTest : public LevelSelectTest, public ::testing::WithParamInterface<int> {};
// The lambda turns the parameter into the suffix Mode1, Mode2 or Mode3, so a failing run names its
// mode and can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Modes, LevelSelectModeTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Modes 1 and 2 open a locked level for a video.
class LevelSelectVideoModeTest : public LevelSelectTest, public ::testing::WithParamInterface<int> {};
// Mode 3 is left out because its locked levels cannot be pressed; ALockedDailyLevelCannotBeChosen
// covers it.
INSTANTIATE_TEST_SUITE_P(VideoModes, LevelSelectVideoModeTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Checks the count of cells, the content height and the last cell for several list lengths. With
// 60 levels there are nine cells, the last one starts at level 56 and shows 4 buttons (56 to 59),
// and the content ends 350 units early.
TEST_F(LevelSelectTest, CellsOfSevenAndTheEndTrimmedByTheEmptyPlacesOfTheLastCell) {
    struct Case {
        int levels;
        int cells;
        float trim;
        int shownInLastCell;
    };
    // The trim goes in steps, not evenly: one or three buttons in the last cell both cut 650, four
    // cut 350, six cut 150, and even a full cell cuts 100.
    const Case cases[] = {{60, 9, 350.0f, 4}, {63, 9, 100.0f, 7}, {62, 9, 150.0f, 6},
                          {59, 9, 650.0f, 3}, {57, 9, 650.0f, 1}, {56, 8, 100.0f, 7}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels");
        SetLevelCount(1, c.levels);
        Open(1);
        EXPECT_EQ(List().NumberOfCells(), c.cells);
        EXPECT_FLOAT_EQ(List().Content()->Rect().Size().y, c.cells * UIPopupLevels::kCellViewSize - c.trim);
        ASSERT_FALSE(List().ActiveCells().empty());
        EXPECT_EQ(List().ActiveCells().front()->gameObject().Name(), "LevelItem_0 to 6");

        // The last cell becomes active only when scrolled into view, so the list is moved to its
        // end before that cell is read.
        List().SetScrollPosition(List().ScrollableLength());
        RunFrames(1);
        const engine::ScrollListCell* last = List().ActiveCells().back();
        // The name covers all seven places even when some are empty: nine cells give (9 - 1) * 7 =
        // 56 and the name "LevelItem_56 to 62", also for 57 levels.
        const int start = (c.cells - 1) * 7;
        EXPECT_EQ(last->gameObject().Name(), "LevelItem_" + std::to_string(start) + " to " + std::to_string(start + 6));
        EXPECT_EQ(last->gameObject().GetComponentsInChildren<UILevelSelectItemBase>().size(),
                  static_cast<std::size_t>(c.shownInLastCell));
        // No button of the last cell lies past the shortened end.
        const float contentBottom = Engine().ScreenRectOf(*List().Content()).yMax();
        // Screen y grows downwards, so yMax is the lower edge and a button inside the content has
        // the smaller value.
        for (auto* item : last->gameObject().GetComponentsInChildren<UILevelSelectItemBase>()) {
            EXPECT_LT(Engine().ScreenRectOf(item->levelButton->gameObject()).yMax(), contentBottom)
                << item->GetLevelData()->id;
        }
        // The next case resizes the level list, which is allowed only while the popup is closed.
        Close();
    }
}

TEST_P(LevelSelectModeTest, AFreshStoreShowsLevelZeroAsNextAndEveryOtherLevelLocked) {
    const int mode = GetParam();
    const std::string titles[] = {"Level Classic", "Level Pic", "Level Daily"};
    Start();
    MarkStateSprites(mode);
    Open(mode);
    EXPECT_EQ(Levels().titleText->Text(), titles[mode - 1]);
    EXPECT_EQ(Levels().levelCount, static_cast<int>(ListOf(mode).size()));

    UILevelSelectItemBase& first = Item(0);
    EXPECT_EQ(first.levelImg->sprite, FaceOf(LevelButtonState::Next));
    EXPECT_TRUE(first.levelButton->interactable);
    EXPECT_FALSE(Shows(first.watchAdsIcon));
    EXPECT_TRUE(Shows(first.highlight));
    // The cast gives null for items that are not picture items, and these checks are then skipped.
    if (auto* picture = dynamic_cast<UILevelSelectPictureItem*>(&first)) {
        EXPECT_EQ(picture->levelID->Text(), "0") << "the id label counts from 0";
        EXPECT_FALSE(Shows(picture->lockIcon));
        EXPECT_TRUE(Shows(&picture->levelPreviewImg->gameObject()));
    }

    // Levels 1 to 6 fill the rest of the first cell, so they are in view without scrolling.
    for (int id = 1; id < 7; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        UILevelSelectItemBase& item = Item(id);
        EXPECT_EQ(item.levelImg->sprite, FaceOf(LevelButtonState::Locked));
        EXPECT_FALSE(Shows(item.highlight));
        EXPECT_FALSE(Shows(item.timeModeIcon)) << "a locked level hides its clock";
        EXPECT_FALSE(Shows(item.scoreObjs.front()));
        // Modes 1 and 2 offer the video and keep the button pressable; mode 3 has neither and
        // shows a lock instead, as the picture checks below confirm.
        EXPECT_EQ(Shows(item.watchAdsIcon), mode != 3) << "only a video opens a locked level";
        EXPECT_EQ(item.levelButton->interactable, mode != 3);
        if (auto* picture = dynamic_cast<UILevelSelectPictureItem*>(&item)) {
            EXPECT_EQ(Shows(picture->lockIcon), mode == 3);
            EXPECT_FALSE(Shows(&picture->levelPreviewImg->gameObject())) << "a locked picture stays hidden";
        }
    }
}

TEST_P(LevelSelectVideoModeTest, ALockedLevelAsksForAVideoAndStartsOnlyWhenItIsWatched) {
    const int mode = GetParam();
    Start();
    HeldVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    Open(mode);
    // Level 11 sits in the second cell, so this also proves the press works after a scroll.
    ScrollToCellOf(11);
    TapLevel(11);

    EXPECT_EQ(videos.shown, std::vector<std::string>{"WatchAds_UnlockLevel"});
    EXPECT_FALSE(videos.skip) << "a skipped video opens nothing";
    const auto events = AnalyticsEvents("mode" + std::to_string(mode) + "_game_scene_watch_ads_unlock_level");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0]->params.size(), 1u);
    EXPECT_EQ(events[0]->params[0].name, "level_name");
    // The event counts levels from 1 and pads to three digits, so id 11 is sent as level_012.
    EXPECT_EQ(std::get<std::string>(events[0]->params[0].value), "level_012");
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Levels().gameObject().ActiveSelf());
    // Asking for the video must leave no trace in the store: a null record means the level was
    // never opened. The same lookup gives a record once the reward has run.
    EXPECT_EQ(Store().GetLevelSaveData(mode, 11), nullptr);

    videos.WatchToTheEnd();
    RunFrames(1);
    EXPECT_TRUE(IsStarted(ListOf(mode)[11]));
    ASSERT_NE(Store().GetLevelSaveData(mode, 11), nullptr);
    EXPECT_TRUE(Store().GetLevelSaveData(mode, 11)->isUnlocked);
}

TEST_P(LevelSelectVideoModeTest, TheUnlockPillUnderALockedLevelIsPartOfItsButton) {
    const int mode = GetParam();
    Start();
    HeldVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    Open(mode);
    UILevelSelectItemBase& locked = Item(3);
    ASSERT_EQ(locked.ButtonState(), tessaly::LevelButtonState::Locked);
    ASSERT_TRUE(Shows(locked.watchAdsIcon));
    const engine::Rect pill = Engine().ScreenRectOf(*locked.watchAdsIcon);
    const engine::Rect face = Engine().ScreenRectOf(locked.levelButton->gameObject());
    // The pill's centre lies below the face's lower edge, so the tap that follows cannot hit the
    // face by accident and has to reach the button through the pill.
    ASSERT_GT(pill.Center().y, face.yMax()) << "the pill hangs below the button's face";
    Tap(*locked.watchAdsIcon);
    EXPECT_EQ(videos.shown, std::vector<std::string>{"WatchAds_UnlockLevel"});
    videos.WatchToTheEnd();
    RunFrames(1);
    EXPECT_TRUE(IsStarted(ListOf(mode)[3]));
}

TEST_P(LevelSelectVideoModeTest, WithoutAnAdvertManagerALockedLevelIgnoresThePress) {
    const int mode = GetParam();
    Start();
    tessaly::RewardedVideos::Register(nullptr);  // the scene's advert manager is gone
    Open(mode);
    // Taken after the list is open and just before the tap, so only a sound caused by the ignored
    // press could change the count.
    const int soundsBefore = ButtonSounds();
    TapLevel(3);
    EXPECT_TRUE(AnalyticsEvents("mode" + std::to_string(mode) + "_game_scene_watch_ads_unlock_level").empty());
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Levels().gameObject().ActiveSelf());
    EXPECT_EQ(Store().GetLevelSaveData(mode, 3), nullptr);
    EXPECT_EQ(ButtonSounds(), soundsBefore);
}

TEST_F(LevelSelectTest, ALockedDailyLevelCannotBeChosen) {
    Start();
    // A manager is registered although no video is expected; without one, an empty list of shown
    // videos would prove nothing.
    HeldVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    Open(3);
    const int soundsBefore = ButtonSounds();
    // Level 1 is used because level 0 is the next level in a fresh store and could be started.
    TapLevel(1);
    EXPECT_TRUE(videos.shown.empty());
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Levels().gameObject().ActiveSelf());
    EXPECT_EQ(Store().GetLevelSaveData(3, 1), nullptr);
    EXPECT_EQ(ButtonSounds(), soundsBefore);
}

TEST_F(LevelSelectTest, TheClockShowsOnOpenTimedLevelsButNeverOnFreeOnes) {
    struct Case {
        int vipLevel;
        bool opened;
        LevelButtonState face;
        bool clock;
        bool video;
    };
    // Once opened, a level stays opened: the rows without a record come first.
    const Case cases[] = {{0, false, LevelButtonState::Locked, false, true},
                          {1, false, LevelButtonState::Open, false, false},
                          {2, false, LevelButtonState::Open, false, false},
                          {0, true, LevelButtonState::Open, true, false},
                          {2, true, LevelButtonState::Open, false, false}};
    Start();
    MarkStateSprites(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("vipLevel " + std::to_string(c.vipLevel) + (c.opened ? ", opened" : ""));
        // The level is edited in place while the list is closed, and the new values show at the
        // next opening. Level 5 is never the next one here, as level 0 stays unsolved.
        LevelData& level = ListOf(1)[5];
        level.vipLevel = c.vipLevel;
        level.time = 90;
        // Nothing takes this record away again, so a row without one placed after this would no
        // longer test an unopened level.
        if (c.opened) Store().UnlockLevel(1, 5);
        Open(1);
        UILevelSelectItemBase& item = Item(5);
        EXPECT_EQ(item.levelImg->sprite, FaceOf(c.face));
        EXPECT_EQ(Shows(item.timeModeIcon), c.clock);
        EXPECT_EQ(Shows(item.watchAdsIcon), c.video);
        Close();
    }
}

TEST_F(LevelSelectTest, AFreeLevelStartsAtOnceAndIsRemembered) {
    Start();
    HeldVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    // This alone makes level 5 free: the store has no record of it before the tap, and starting it
    // creates one.
    ListOf(1)[5].vipLevel = 2;
    Open(1);
    TapLevel(5);
    EXPECT_TRUE(videos.shown.empty()) << "no video for a free level";
    EXPECT_TRUE(IsStarted(ListOf(1)[5]));
    ASSERT_NE(Store().GetLevelSaveData(1, 5), nullptr);
}

TEST_P(LevelSelectModeTest, ASolvedLevelShowsItsBestTimeAndPictureLevelsHideTheirSize) {
    const int mode = GetParam();
    Start();
    MarkStateSprites(mode);
    // The best time of 83.4 seconds is one minute and 23.4 seconds; the label drops the fraction
    // and reads 01:23.
    Store().UpdateUserData(mode, 0, 83.4f, 50);
    // Level 1 is skipped on purpose, which gives three cases side by side: 0 solved, 1 untouched,
    // 2 opened but not solved.
    Store().UnlockLevel(mode, 2);
    Open(mode);

    UILevelSelectItemBase& solved = Item(0);
    EXPECT_EQ(solved.levelImg->sprite, FaceOf(LevelButtonState::Open));
    EXPECT_TRUE(Shows(solved.scoreObjs.front()));
    EXPECT_EQ(solved.levelScore->Text(), "01:23");
    // Once solved, only mode 1 keeps the size label. Level 2 below shows that an opened but
    // unsolved level keeps it in every mode.
    EXPECT_EQ(Shows(&solved.levelName->gameObject()), mode == 1);
    if (auto* classic = dynamic_cast<tessaly::UILevelSelectItemMode1*>(&solved)) {
        EXPECT_TRUE(classic->scoreBG->Enabled());
    }

    EXPECT_EQ(Item(1).levelImg->sprite, FaceOf(LevelButtonState::Next)) << "the run of solved levels moved on";
    UILevelSelectItemBase& opened = Item(2);
    EXPECT_EQ(opened.levelImg->sprite, FaceOf(LevelButtonState::Open));
    EXPECT_FALSE(Shows(opened.scoreObjs.front())) << "opened is not solved";
    EXPECT_TRUE(Shows(&opened.levelName->gameObject()));
}

TEST_P(LevelSelectModeTest, PressingTheNextLevelStartsItAndClosesTheList) {
    const int mode = GetParam();
    Start();
    Open(mode);
    const int soundsBefore = ButtonSounds();
    TapLevel(0);
    EXPECT_TRUE(IsStarted(ListOf(mode)[0]));
    EXPECT_NE(Store().GetLevelSaveData(mode, 0), nullptr);
    EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
    // Right after the tap IsStarted asks only that the menu state is left; Play itself is expected
    // once 0.6 seconds have run.
    RunSeconds(0.6f);
    EXPECT_EQ(GameState::Get(), State::Play);
}

TEST_F(LevelSelectTest, TheBackButtonReturnsToTheMainMenu) {
    Start();
    Open(2);
    const int soundsBefore = ButtonSounds();
    // The button is found by its path in the hierarchy, so renaming or moving it makes this null.
    // It is tapped for real, unlike in Close, to cover the wiring and the sound.
    engine::GameObject* back = Levels().gameObject().Find("TopBar/OnBackButtonClick");
    ASSERT_NE(back, nullptr);
    Tap(*back);
    EXPECT_FALSE(Levels().gameObject().ActiveSelf());
    EXPECT_TRUE(Screens().mainmenuPanel->ActiveSelf());
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
}

TEST_F(LevelSelectTest, EachOpeningRebuildsTheListForItsModeFromTheTop) {
    Start();
    Open(1);
    // Level 40 is in the sixth cell (40 / 7 = 5), far enough down for a position carried over to
    // the next opening to be noticed.
    ScrollToCellOf(40);
    ASSERT_GT(List().ScrollPosition(), 0.0f);
    Close();
    Store().UpdateUserData(3, 0, 12.0f, 9);
    Open(3);
    EXPECT_EQ(Levels().titleText->Text(), "Level Daily");
    EXPECT_EQ(List().ScrollPosition(), 0.0f);
    // No item left from the mode 1 list may appear: both the item's type and its level must belong
    // to mode 3.
    for (UILevelSelectItemBase* item : ItemsInView()) {
        EXPECT_NE(dynamic_cast<tessaly::UILevelSelectItemMode3*>(item), nullptr);
        EXPECT_EQ(item->GetLevelData()->mode, 3);
    }
    EXPECT_TRUE(Shows(Item(0).scoreObjs.front())) << "progress made since the last opening shows";
}

TEST_F(LevelSelectTest, ScrollingFiveHundredLevelsMakesNoMoreCellViewsThanSixty) {
    Start();
    // Flings a mode's list with the finger until it rests at the end; returns the cell views made for it.
    auto viewsMadeScrollingThrough = [this](int mode, int levels) {
        // The list counts every cell view it has ever made, so the views of this run are the
        // difference from here.
        const int before = List().CreatedCellCount();
        SetLevelCount(mode, levels);
        Open(mode);
        const engine::Rect viewport = Engine().ScreenRectOf(List().gameObject());
        // The finger starts 100 pixels above the lower edge of the list, which leaves room for a
        // long upward drag.
        const engine::Vector2 from{viewport.Center().x, viewport.yMax() - 100.0f};
        // Stops only when the list is at its end and also at rest. The limit of 400 flings keeps a
        // list that never gets there from looping forever; the name check below then fails.
        for (int fling = 0; fling < 400 && !(List().NormalizedScrollPosition() >= 1.0f && List().Velocity() == 0.0f);
             ++fling) {
            Press(from);
            RunFrames(1);
            // Six moves of 200 pixels, one per frame, give a drag of 1200 pixels; the finger lifts
            // at the last point and the list glides for 40 frames.
            for (int step = 1; step <= 6; ++step) {
                MoveTo(from + engine::Vector2{0.0f, -200.0f * static_cast<float>(step)});
                RunFrames(1);
            }
            Release(from + engine::Vector2{0.0f, -1200.0f});
            RunFrames(40);
        }
        // Rounds up to whole cells and steps back one: 60 levels give 66 / 7 * 7 - 7 = 56, and 500
        // give 506 / 7 * 7 - 7 = 497.
        const int lastStart = (levels + 6) / 7 * 7 - 7;
        EXPECT_EQ(List().ActiveCells().back()->gameObject().Name(),
                  "LevelItem_" + std::to_string(lastStart) + " to " + std::to_string(lastStart + 6))
            << "the flings reached the end of " << levels << " levels";
        const int made = List().CreatedCellCount() - before;
        Close();
        return made;
    };
    // Each mode pools its own views, so the two counts do not share any.
    const int viewsFor60 = viewsMadeScrollingThrough(1, 60);
    // 500 levels fill 72 cells, yet scrolling through them may make no more views than the nine
    // cells of 60 levels did, and fewer than 500 / 7 = 71.
    const int viewsFor500 = viewsMadeScrollingThrough(2, 500);
    EXPECT_LE(viewsFor500, viewsFor60);
    EXPECT_LT(viewsFor500, 500 / 7) << "views are reused, not made per cell";
}

TEST_F(LevelSelectTest, EveryCellViewPicksEachDecorationFromItsOwnChoices) {
    Start();
    // All names and sprites differ between the four lists, so a decoration taken from the wrong
    // list is caught. The lists are set before Open, as the cells make their picks from them.
    const std::vector<std::vector<std::shared_ptr<engine::Sprite>>> choices = {
        {NamedSprite("big1a"), NamedSprite("big1b"), NamedSprite("big1c")},
        {NamedSprite("big2a"), NamedSprite("big2b")},
        {NamedSprite("small1a"), NamedSprite("small1b"), NamedSprite("small1c")},
        {NamedSprite("small2a"), NamedSprite("small2b"), NamedSprite("small2c")}};
    Levels().bigBgs_1 = choices[0];
    Levels().bigBgs_2 = choices[1];
    Levels().smallBgs_1 = choices[2];
    Levels().smallBgs_2 = choices[3];
    auto isOneOf = [](const std::shared_ptr<engine::Sprite>& sprite, const auto& options) {
        return std::find(options.begin(), options.end(), sprite) != options.end();
    };

    Open(1);
    std::set<std::string> firstPicks;
    // Steps by seven to visit the first level of each cell, from 0 to 56, so all nine cells come
    // into view at least once.
    for (int id = 0; id < 60; id += 7) {
        ScrollToCellOf(id);
        for (engine::ScrollListCell* view : List().ActiveCells()) {
            auto* cell = dynamic_cast<tessaly::UILevelSelectCellMode1*>(view);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(isOneOf(cell->bigImgs[0]->sprite, choices[0]));
            EXPECT_TRUE(isOneOf(cell->bigImgs[1]->sprite, choices[1]));
            EXPECT_TRUE(isOneOf(cell->smallImgs[0]->sprite, choices[2]));
            EXPECT_TRUE(isOneOf(cell->smallImgs[1]->sprite, choices[3]));
            // The set drops repeated names, so more than one entry at the end means that different
            // choices were made along the way.
            if (cell->bigImgs[0]->sprite) firstPicks.insert(cell->bigImgs[0]->sprite->name);
        }
    }
    EXPECT_GT(firstPicks.size(), 1u) << "cells are not all decorated alike";
}

TEST_F(LevelSelectTest, TheDumpListsTheButtonsInViewWhereATouchFindsThem) {
    Start();
    EXPECT_TRUE(tessaly::DumpLevelSelect().is_null()) << "nothing while the list is closed";
    // One solved level gives the first three items three different states: 0 open and solved, 1
    // next, 2 locked with a video.
    Store().UpdateUserData(1, 0, 83.4f, 50);
    Open(1);
    const nlohmann::ordered_json dump = tessaly::DumpLevelSelect();
    EXPECT_EQ(dump["mode"], 1);
    EXPECT_EQ(dump["title"], "Level Classic");
    const auto& items = dump["items"];
    // The count is asserted first because the lines below index into the items.
    ASSERT_EQ(items.size(), 7u) << "the first cell fills the view";
    EXPECT_EQ(items[0]["id"], 0);
    EXPECT_EQ(items[0]["state"], "open");
    EXPECT_EQ(items[0]["marks"], nlohmann::ordered_json::array({"solved"}));
    EXPECT_EQ(items[0]["best"], "01:23");
    EXPECT_EQ(items[0]["size"], "3 x 3");
    EXPECT_EQ(items[1]["state"], "next");
    EXPECT_EQ(items[1]["marks"], nlohmann::ordered_json::array()) << "its clock shows once it is opened";
    EXPECT_EQ(items[2]["state"], "locked");
    EXPECT_EQ(items[2]["marks"], nlohmann::ordered_json::array({"video"}));
    EXPECT_EQ(items[2]["pressable"], true);

    // The headless screen is 1080 x 1920, so canvas units are pixels here.
    const auto& rect = items[1]["rect"];
    // The dumped rectangle is x, y, width and height, so half the size is added to the corner. The
    // touch uses these numbers and not the Tap helper, which proves that a reader of the dump
    // alone can press the button.
    const engine::Vector2 centre{rect[0].get<float>() + rect[2].get<float>() / 2,
                                 rect[1].get<float>() + rect[3].get<float>() / 2};
    Press(centre);
    Release(centre);
    RunFrames(1);
    EXPECT_TRUE(IsStarted(ListOf(1)[1]));
    EXPECT_TRUE(tessaly::DumpLevelSelect().is_null());
}

TEST_F(LevelSelectTest, APageShowsTheFirstLevelsAndStartsTheOnePressed) {
    Start();
    engine::GameObject& root = Engine().Find("PopupCanvas")->CreateChild("Page");
    // Kept inactive while it is put together, so the page and its items first become active with
    // their fields already set.
    root.SetActive(false);
    auto& page = root.AddComponent<tessaly::UILevelSelectPage>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& object = root.CreateChild("Item" + std::to_string(i));
        object.Rect().sizeDelta = {200.0f, 200.0f};
        // The centres lie at -300, 0 and 300 and each item is 200 wide, so there are gaps of 100
        // and a tap hits one item only.
        object.Rect().anchoredPosition = {static_cast<float>(i - 1) * 300.0f, 0.0f};
        object.AddComponent<engine::Image>();
        auto& item = object.AddComponent<tessaly::UILevelSelectItem>();
        item.levelButton = &object.AddComponent<engine::Button>();
        item.levelName = &object.CreateChild("levelName").AddComponent<engine::Label>();
        // The order in this list decides who shows what: the item at index i gets the level at
        // index i.
        page.uILevelSelectItems.push_back(&item);
    }
    root.SetActive(true);
    std::vector<const LevelData*> levels;
    // These are pointers into the catalogue's own list, so it must not be resized while the page
    // uses them.
    for (const LevelData& level : ListOf(1)) levels.push_back(&level);

    page.Init(levels);
    EXPECT_EQ(page.uILevelSelectItems[2]->GetLevelData(), &ListOf(1)[2]);
    EXPECT_EQ(page.uILevelSelectItems[2]->levelName->Text(), "3 x 4") << "columns first";

    // A second Init with fewer levels than items must hide the item left over and log an error,
    // not leave it showing its old level.
    page.Init({levels[0], levels[1]});
    EXPECT_FALSE(page.uILevelSelectItems[2]->gameObject().ActiveSelf());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "only 2 levels"));

    RunFrames(1);
    Tap(page.uILevelSelectItems[1]->gameObject());
    // IsStarted is not used here because the page stands on its own and the level list was never
    // opened; the controller and the game state are checked directly.
    EXPECT_EQ(tessaly::GameController::Instance()->GetCurrentLevelData(), &ListOf(1)[1]);
    EXPECT_NE(GameState::Get(), State::Menu);
}
