// Rewarded videos: the advert manager, the network client and the house
// network's overlay in the real game scene, and a scripted network for the
// moments the house network cannot produce (rewards after the close, paid events).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/AdNetworkClient.h"
#include "services/AdNetworkManager.h"
#include "services/DesktopServices.h"
#include "services/EventLog.h"
#include "services/HouseAdOverlay.h"
#include "services/RemoteServicesController.h"
#include "services/Tavo_AdManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UILevelSelect.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupLevels.h"
#include "ui/UIPopupWin.h"
#include "ui/VideoButtonDim.h"

using tessaly::EventLog;
using tessaly::RemoteServicesController;
using tessaly::Tavo_AdManager;

namespace {

// Adds one for each event whose sink and name both match exactly, since the bool converts to 0 or
// 1. The log keeps growing until EventLog::Clear, so a count covers everything since then, and a
// test that repeats an action has to compare with an earlier count.
int CountEvents(const std::string& sink, const std::string& name) {
    int count = 0;
    for (const auto& event : EventLog::All()) count += event.sink == sink && event.name == name;
    return count;
}

// Each test calls Launch itself, because the advert settings and the network state have to be
// chosen before the scene exists. The usual order is Launch, WaitForFirstVideo, then an action
// that shows the overlay, then PressClose. How long the test waits between the last two decides
// whether the reward is earned. ScriptedVideoTest inherits the helpers but starts the engine in
// its own SetUp.
class RewardedVideoTest : public test_support::GameFixture {
protected:
    // The second value of ads is the countdown in seconds. With the default of 1.0, a test that
    // waits 1.1 s before the close earns the reward, and one that waits 0.5 s or less forfeits it.
    void Launch(tessaly::HouseAdSettings ads = {true, 1.0f}, bool network = true, bool keepStartEvents = false) {
        Options options;
        options.keepStartEvents = keepStartEvents;
        options.beforeScene = [this, ads, network](engine::Engine& engine) {
            // Reachability is set before the services are built, so they find the chosen network
            // state from their first moment.
            engine.GetPlatform().SetNetworkReachable(network);
            tessaly::DesktopServiceOptions services;
            services.ads = ads;
            services_ = std::make_unique<tessaly::DesktopServices>(engine, services);
        };
        StartEngine(options);
    }
    // The services were built on the engine, so they are destroyed here, while the fixture still
    // stands. googletest runs this after a failed fatal assertion too.
    void TearDown() override { services_.reset(); }

    // The first video is asked for 3 s after the first processed fetch and loads half a second later.
    void WaitForFirstVideo() {
        // The 3.5 s until the video is there, plus a margin of 0.1 s. A failed ASSERT in a helper
        // leaves only the helper, so the test itself would still run on.
        RunSeconds(3.6f);
        ASSERT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded());
    }
    // Searches by name on every call and keeps no pointer, since the overlay is gone soon after
    // its close. Null means that no advert is on screen.
    engine::GameObject* Overlay() { return Engine().Find("HouseAd"); }
    // Clicks the button component directly, so it works wherever the overlay is laid out. The
    // overlay leaves the scene only once a frame has run, so callers run frames before they look
    // for it again.
    void PressClose() {
        engine::GameObject* close = Engine().Find("HouseAd/Backdrop/Close");
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::Button>()->Click();
    }
    tessaly::UIGameplayManager& Screens() { return *tessaly::UIGameplayManager::Instance(); }
    // The id is handed to at(), which throws when it is out of range. Tests count on it being the
    // level's own id as well: LevelOf(1, 3) is played and then expected to report id 3.
    const tessaly::LevelData& LevelOf(int mode, int id) {
        return tessaly::LevelManager::Instance()->LevelsOfMode(mode).at(id);
    }
    // The level is passed on by reference and has to stay alive for as long as it is played, so
    // don't pass a temporary. The 0.6 s gives the game time to reach the Play state.
    void Play(const tessaly::LevelData& level) {
        Screens().StartGame(level);
        RunSeconds(0.6f);
        ASSERT_EQ(tessaly::GameState::Get(), tessaly::State::Play);
    }
    // A level of one second played until its time runs out, then the lose popup's revive pressed.
    void LoseATimedLevelAndPressRevive() {
        // Works on a copy, so the one-second limit does not leak into the level manager's own
        // data. The copy is a member because a local would be gone while the attempt still runs.
        timed_ = LevelOf(1, 1);
        timed_.time = 1;
        Play(timed_);
        // Together with the 0.6 s in Play this makes 1.8 s, past the one-second limit even if the
        // clock starts only when the Play state is reached.
        RunSeconds(1.2f);
        ASSERT_EQ(tessaly::GameState::Get(), tessaly::State::Pause);
        tessaly::UIPopupController::Instance()
            ->GetPopup<tessaly::UIPopupLose>(tessaly::UIPopupController::ShowPopup::Lose)
            ->OnWatchAdsButtonClick();
    }
    // The first item of mode 1's open level list that matches, or null.
    tessaly::UILevelSelectItemBase* ItemInView(const std::function<bool(tessaly::UILevelSelectItemBase&)>& matches) {
        // Searches only the cells the scroller has active, so a level scrolled out of view gives
        // null even though it exists. The predicate may be handed an item without level data and
        // has to check for that before reading it.
        auto* levels = tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupLevels>(
            tessaly::UIPopupController::ShowPopup::Levels);
        if (!levels) return nullptr;
        for (engine::ScrollListCell* cell : levels->scroller->ActiveCells()) {
            for (auto* item : cell->gameObject().GetComponentsInChildren<tessaly::UILevelSelectItemBase>()) {
                if (matches(*item)) return item;
            }
        }
        return nullptr;
    }

    std::unique_ptr<tessaly::DesktopServices> services_;
    tessaly::LevelData timed_;  // the level being played must outlive its attempt
};

// Keeps the start-up events because it counts activate_app, which is logged while the services
// start. The two waits bracket the load: about 3.2 s is after the request at 3 s but before the
// load ends at 3.5 s, and about 3.6 s is past it.
TEST_F(RewardedVideoTest, TheHouseNetworkStartsAfterAFrameAndLoadsAVideoAfterTheFirstFetch) {
    Launch({true, 1.0f}, true, /*keepStartEvents=*/true);
    RunFrames(2);
    EXPECT_TRUE(tessaly::AdNetworkClient::isInitialized());
    EXPECT_EQ(tessaly::AdNetworkClient::adapterState(), tessaly::AdapterState::Ready);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Adapter: house is initialized."));
    EXPECT_EQ(CountEvents("social", "activate_app"), 1);
    RunSeconds(3.2f);
    EXPECT_FALSE(Tavo_AdManager::IsRewardedVideoLoaded()) << "a load takes half a second";
    RunSeconds(0.4f);
    EXPECT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded());
}

TEST_F(RewardedVideoTest, ASkipEarnedThroughTheHouseAdvertMovesToTheNextLevel) {
    Launch();
    WaitForFirstVideo();
    Play(LevelOf(1, 3));
    Screens().OnSkipLevelButtonClick();
    ASSERT_NE(Overlay(), nullptr);
    // A time scale of zero stops everything that runs on game time, so the countdown has to use
    // real time or the advert could never be finished.
    EXPECT_EQ(Engine().Time().timeScale, 0.0f) << "the game waits beneath the advert";
    EXPECT_EQ(CountEvents("analytics", "ShowRewardedVideo"), 1);
    EXPECT_EQ(CountEvents("attribution", "af_ad_view"), 1);
    RunSeconds(1.1f);  // the countdown, on real time
    PressClose();
    RunFrames(1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Engine().Time().timeScale, 1.0f);
    EXPECT_EQ(CountEvents("analytics", "watch_video_complete"), 1);
    // The reward has been paid by now, but the change of level takes a little longer, so the new
    // id is read only after this wait.
    RunSeconds(0.7f);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 4);
}

// The level was given a limit of 1 s, so the 30 s read at the end can only come from the revive.
TEST_F(RewardedVideoTest, ARevivedLevelPlaysOnAfterTheHouseAdvert) {
    Launch();
    WaitForFirstVideo();
    LoseATimedLevelAndPressRevive();
    RunSeconds(1.1f);
    PressClose();
    RunSeconds(1.5f);
    EXPECT_EQ(Controller().GetLevelTime(), 30.0f);
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Play);
}

TEST_F(RewardedVideoTest, ALockedLevelOpensThroughTheHouseAdvert) {
    Launch();
    WaitForFirstVideo();
    Screens().OpenSelectLevelPopup(1);
    // One frame lets the list fill its cells; before that ItemInView may have nothing to search.
    RunFrames(1);
    tessaly::UILevelSelectItemBase* locked = ItemInView(
        [](tessaly::UILevelSelectItemBase& item) { return item.GetLevelData() && item.GetLevelData()->id == 3; });
    ASSERT_NE(locked, nullptr);
    ASSERT_EQ(locked->ButtonState(), tessaly::LevelButtonState::Locked);
    locked->levelButton->Click();
    ASSERT_NE(Overlay(), nullptr);
    RunSeconds(1.1f);
    PressClose();
    RunSeconds(1.0f);
    // Fatal on purpose: no level was played before this one, so the pointer could be null if the
    // unlock failed, and the next line reads through it.
    ASSERT_NE(Controller().GetCurrentLevelData(), nullptr);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 3);
    EXPECT_EQ(CountEvents("analytics", "watch_video_complete"), 1);
    EXPECT_TRUE(tessaly::PlayerData::Instance()->GetLevelSaveData(1, 3)->isUnlocked);
}

// Closes at 0.5 s of a 1 s countdown. No completion may be logged and the level must stay at 3,
// where an earned skip would have moved on to 4.
TEST_F(RewardedVideoTest, ClosingBeforeTheCountdownEndsForfeitsTheRewardAndLoadsTheNextVideo) {
    Launch();
    WaitForFirstVideo();
    Play(LevelOf(1, 3));
    Screens().OnSkipLevelButtonClick();
    RunSeconds(0.5f);
    PressClose();
    RunFrames(2);
    EXPECT_EQ(CountEvents("analytics", "watch_video_complete"), 0);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 3);
    EXPECT_FALSE(Tavo_AdManager::IsRewardedVideoLoaded());
    // Half a second and the two frames before it are just enough for a load that began at the
    // close. A request delayed by the 3 s of the first one would still be pending here.
    RunSeconds(0.5f);
    EXPECT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded()) << "the close asked for the next video at once";
}

// Asks right after the launch, well before the first video can be there. The null third argument
// shows that the skip callback may be left out. justShowInters turns true although nothing
// appeared, so it reports the request and not a video seen.
TEST_F(RewardedVideoTest, AVideoAskedForWhileNoneIsLoadedShowsNothingAndHoldsOffRefetches) {
    Launch();
    int rewards = 0;
    Tavo_AdManager::ads()->ShowVideo(
        "WatchAds_Skip", [&] { ++rewards; }, nullptr);
    RunFrames(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(CountEvents("analytics", "ShowRewardedVideo"), 0);
    EXPECT_TRUE(Tavo_AdManager::justShowInters());
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedVideoTest, WithAdsSwitchedOffTheAdapterIsNotReadyAndNoVideoLoads) {
    Launch({false, 1.0f});
    // Waits past the 3.5 s a working network needs, so a missing video means a refusal and not a
    // test that looked too early.
    RunSeconds(4.0f);
    EXPECT_EQ(tessaly::AdNetworkClient::adapterState(), tessaly::AdapterState::NotReady);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Adapter: house not ready."));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Rewarded video failed to load"));
    EXPECT_FALSE(Tavo_AdManager::IsRewardedVideoLoaded());
}

// The switch goes off after the launch but before the first request is due at 3 s. The log check
// tells the two cases apart: the request is never made, rather than made and failed.
TEST_F(RewardedVideoTest, NoVideoLoadsWhileTheRemoteSwitchIsOff) {
    Launch();
    RemoteServicesController::SetValue("display_video_ads", false);
    RunSeconds(4.0f);
    EXPECT_FALSE(Tavo_AdManager::IsRewardedVideoLoaded());
    EXPECT_FALSE(Log().Contains(engine::LogLevel::Info, "Requesting a rewarded video"));
}

// The duplicate gets its component before it joins the scene and has one frame to remove itself.
// Comparing the pointers proves that the first manager is still the registered one, not merely
// that some manager is.
TEST_F(RewardedVideoTest, ASecondAdvertManagerDestroysItselfAndTheFirstStaysInCharge) {
    Launch();
    Tavo_AdManager* first = Tavo_AdManager::ads();
    auto second = std::make_unique<engine::GameObject>("AdManager (again)");
    second->AddComponent<Tavo_AdManager>();
    engine::GameObject& placed = Engine().AddRoot(std::move(second));
    (void)placed;
    RunFrames(1);
    EXPECT_EQ(Engine().Find("AdManager (again)"), nullptr);
    EXPECT_EQ(Tavo_AdManager::ads(), first);
}

// The index of the first analytics event of this name, or -1.
int AnalyticsIndex(const std::string& name) {
    const auto& all = EventLog::All();
    int index = 0;
    for (const auto& event : all) {
        // Other sinks are passed over without being counted, so their events cannot shift the
        // result. With an analytics event, a social one and a second analytics one in the log, the
        // last has index 1.
        if (event.sink != "analytics") continue;
        if (event.name == name) return index;
        ++index;
    }
    return -1;
}

// Goes through skip, revive and unlock in one run. The videos are closed at once, so no reward
// interferes, and each 0.7 s wait covers the half second the next video needs to load. The log is
// cleared between the parts because AnalyticsIndex finds the first event of a name and would
// otherwise return the one from the part before.
TEST_F(RewardedVideoTest, EachCallerLogsItsWatchAdvertEventRightAfterTheVideoIsShown) {
    Launch();
    WaitForFirstVideo();
    Play(LevelOf(1, 3));
    Screens().OnSkipLevelButtonClick();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_LT(AnalyticsIndex("ShowRewardedVideo"), AnalyticsIndex("mode1_game_scene_watch_ads_skip"));
    // Needed beside the comparison: a missing ShowRewardedVideo gives -1, which is less than any
    // real index and would pass the check above.
    EXPECT_GE(AnalyticsIndex("ShowRewardedVideo"), 0);
    PressClose();
    RunSeconds(0.7f);  // the next video loads

    // Revive, on the lose popup of a timed level.
    EventLog::Clear();
    Screens().ToMainMenu();
    RunSeconds(0.5f);
    LoseATimedLevelAndPressRevive();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_GE(AnalyticsIndex("ShowRewardedVideo"), 0);
    EXPECT_LT(AnalyticsIndex("ShowRewardedVideo"), AnalyticsIndex("mode1_game_scene_watch_ads_revive"));
    PressClose();
    RunSeconds(0.7f);

    // Unlock, on a locked level of level select.
    EventLog::Clear();
    Screens().ToMainMenu();
    Screens().OpenSelectLevelPopup(1);
    RunFrames(1);
    tessaly::UILevelSelectItemBase* locked = ItemInView(
        [](tessaly::UILevelSelectItemBase& item) { return item.ButtonState() == tessaly::LevelButtonState::Locked; });
    ASSERT_NE(locked, nullptr);
    locked->levelButton->Click();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_GE(AnalyticsIndex("ShowRewardedVideo"), 0);
    EXPECT_LT(AnalyticsIndex("ShowRewardedVideo"), AnalyticsIndex("mode1_game_scene_watch_ads_unlock_level"));
}

TEST_F(RewardedVideoTest, WhileTheVideoShowsTheKeysAreItsAloneAndEscapeClosesIt) {
    Launch();
    WaitForFirstVideo();
    Play(LevelOf(1, 2));
    // A copy of the tile numbers from before the video, to compare with once the keys have been
    // pressed.
    const auto board = Numbers();
    Screens().OnSkipLevelButtonClick();
    ASSERT_NE(Overlay(), nullptr);
    for (const char* key : {"Left", "Up", "Right", "Down", "Backspace", "Tab", "Return", "Space"}) PressKey(key);
    EXPECT_EQ(Numbers(), board) << "no tile moved and nothing was undone beneath the video";
    EXPECT_EQ(Controller().CurrentMoves(), 0.0f);
    EXPECT_NE(Overlay(), nullptr);

    // The first Escape comes before the countdown ends, so the level stays at 2. It must also be
    // used up by the advert: had it reached the game beneath as well, the state or the open popup
    // would have changed.
    PressKey("Escape");
    RunFrames(1);
    EXPECT_EQ(Overlay(), nullptr) << "Escape is the video's close button";
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Play) << "the level beneath stays";
    EXPECT_EQ(tessaly::UIPopupController::Instance()->showPopup, tessaly::UIPopupController::ShowPopup::None);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 2);

    // Closed with its reward earned: the skip goes to the next level, with no level list over it.
    RunSeconds(0.7f);
    Screens().OnSkipLevelButtonClick();
    RunSeconds(1.1f);
    PressKey("Escape");
    RunSeconds(1.0f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 3);
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Play);
    EXPECT_EQ(tessaly::UIPopupController::Instance()->showPopup, tessaly::UIPopupController::ShowPopup::None);
}

TEST_F(RewardedVideoTest, TheCountdownSaysWhenTheRewardIsEarnedAndAnEarlyCloseSaysItIsForfeited) {
    Launch();
    WaitForFirstVideo();
    Play(LevelOf(1, 3));
    Screens().OnSkipLevelButtonClick();
    RunFrames(1);
    // The label belongs to the overlay, so both texts are read before the close and the pointer is
    // not used afterwards.
    auto* countdown = Engine().Find("HouseAd/Backdrop/Countdown")->GetComponent<engine::Label>();
    EXPECT_EQ(countdown->Text(), "Reward in 1");
    RunSeconds(1.1f);
    EXPECT_EQ(countdown->Text(), "Reward earned!");
    PressClose();
    RunFrames(1);
    EXPECT_EQ(Engine().Find("HouseAdNotice"), nullptr) << "an earned reward needs no notice";
    // Long enough for the earned skip to change the level and for the next video to load before
    // skip is pressed again.
    RunSeconds(1.0f);

    // Closed early: a short notice says the reward is lost, then goes.
    Screens().OnSkipLevelButtonClick();
    RunSeconds(0.3f);
    PressClose();
    RunFrames(1);
    engine::GameObject* notice = Engine().Find("HouseAdNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponentInChildren<engine::Label>()->Text(), "Closed early: reward forfeited");
    // Measured from the notice's own constant, so the test still holds if that duration is
    // changed.
    RunSeconds(tessaly::HouseAdNotice::kSeconds + 0.1f);
    EXPECT_EQ(Engine().Find("HouseAdNotice"), nullptr);
}

// Starts without waiting for a video: the 0.6 s in Play ends long before the first load at 3.5 s,
// so the button must be dimmed. The same component is read again later without reopening anything,
// which shows that it follows the loaded state by itself.
TEST_F(RewardedVideoTest, TheVideoButtonsLookUnavailableUntilAVideoIsLoadedAndStillWork) {
    Launch();
    Play(LevelOf(1, 3));
    auto* skip = Engine().Find("GameCanvas/GamePanel/OnSkipLevelButtonClick");
    ASSERT_NE(skip, nullptr);
    auto* dim = skip->GetComponent<tessaly::VideoButtonDim>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->Dimmed());
    EXPECT_LT(skip->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    TapOn("GameCanvas/GamePanel/OnSkipLevelButtonClick");
    EXPECT_EQ(CountEvents("analytics", "mode1_game_scene_watch_ads_skip"), 1) << "a dimmed button still logs its press";
    EXPECT_TRUE(Tavo_AdManager::justShowInters());

    RunSeconds(3.6f);
    ASSERT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded());
    EXPECT_FALSE(dim->Dimmed());
    EXPECT_EQ(skip->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);

    // The revive button follows the same video.
    auto* revive = Engine().Find("PopupCanvas/UIPopupLose/Content/OnWatchAdsButtonClick");
    ASSERT_NE(revive, nullptr);
    ASSERT_NE(revive->GetComponent<tessaly::VideoButtonDim>(), nullptr);
}

// A network whose advert does exactly what the test says, when it says.
class ScriptedAd : public tessaly::RewardedAd {
public:
    // Reports the load inside the call itself, so the handlers have to be attached before LoadAd
    // is called.
    void LoadAd() override { Fire(handlers.onAdLoaded); }
    // Only records the call. The advert stays open until the test calls Close, and it earns
    // nothing unless the test calls Reward.
    void Show() override { shown = true; }
    void Reward() { Fire(handlers.onUserEarnedReward); }
    void Close() { Fire(handlers.onAdClosed); }
    void Paid(tessaly::AdValue value) { Fire(handlers.onPaidEvent, value); }
    bool shown = false;
};

// Finishes its initialization inside the call and reports one ready adapter, so no waiting hides
// the order of events. Each advert is handed to the caller, who owns it, while a plain pointer to
// the newest is kept for the test to steer.
class ScriptedNetwork : public tessaly::AdvertisingService {
public:
    void SetRequestConfiguration(const tessaly::RequestConfiguration&) override {}
    void Initialize(std::function<void(const tessaly::AdapterStatusMap&)> done) override {
        done({{"scripted", tessaly::AdapterState::Ready}});
    }
    std::unique_ptr<tessaly::RewardedAd> CreateRewardedAd(const std::string&) override {
        auto ad = std::make_unique<ScriptedAd>();
        latest = ad.get();
        return ad;
    }
    // Not owned. It dangles once the client lets the advert go, so read it again after each new
    // load.
    ScriptedAd* latest = nullptr;
};

// Swaps in the scripted network and keeps the other desktop services, so events still reach the
// same log. SetUp ends with a video loaded, and a test then calls Show and drives the advert
// through ad.
class ScriptedVideoTest : public RewardedVideoTest {
protected:
    void SetUp() override {
        Options options;
        options.beforeScene = [this](engine::Engine& engine) {
            services_ = std::make_unique<tessaly::DesktopServices>(engine, tessaly::DesktopServiceOptions{});
            // The platforms are copied, the copy's network is replaced, and only then is it
            // registered, all before the scene is built. The copy and the network are members
            // because the game reaches them through pointers.
            platforms_ = services_->Platforms();
            platforms_.ads = &network;
            tessaly::ServicePlatforms::Register(&platforms_);
        };
        StartEngine(options);
        // Just past the request at 3 s. The half second of the house network is not needed, as a
        // scripted advert loads at once.
        RunSeconds(3.1f);
        ASSERT_NE(network.latest, nullptr);
        ASSERT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded());
    }
    // Shows the loaded video with a callback that counts.
    void Show(const char* placement = "WatchAds_Skip") {
        Tavo_AdManager::ads()->ShowVideo(
            placement, [this] { ++rewards; }, [this] { ++skips; });
        // Taken anew for every show, since the advert of the previous one is gone. The check that
        // follows proves that the newest advert is the one on screen.
        ad = network.latest;
        ASSERT_TRUE(ad->shown);
    }

    ScriptedNetwork network;
    tessaly::ServicePlatforms platforms_;
    ScriptedAd* ad = nullptr;
    int rewards = 0;
    int skips = 0;
};

// The first pass earns the reward two frames before the close, the second in the same frame. Both
// must pay exactly once, and neither may call the skip callback.
TEST_F(ScriptedVideoTest, ARewardBeforeOrInTheCloseFrameCallsBackOnceAtTheEndOfThatFrame) {
    for (const bool earlierFrame : {true, false}) {
        rewards = 0;
        RunSeconds(0.1f);
        ASSERT_TRUE(Tavo_AdManager::IsRewardedVideoLoaded());
        Show();
        // The log is not cleared between the passes, so the completion is measured as a
        // difference: from 0 to 1 in the first pass and from 1 to 2 in the second.
        const int completeBefore = CountEvents("analytics", "watch_video_complete");
        ad->Reward();
        if (earlierFrame) RunFrames(2);
        ad->Close();
        EXPECT_EQ(rewards, 0) << "not before the end of the close frame";
        // Runs only the end-of-frame routines, not a whole frame, which pins the callback to that
        // stage. The three frames afterwards would reveal a second payment.
        Engine().Routines().RunEndOfFrame();
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(CountEvents("analytics", "watch_video_complete"), completeBefore + 1);
        RunFrames(3);
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(skips, 0);
    }
}

TEST_F(ScriptedVideoTest, ARewardAfterTheCloseFrameCallsNothingAndTheNextShowClearsIt) {
    Show();
    ad->Close();
    RunFrames(1);
    // The closed advert is gone by now; the network reports its reward late.
    Tavo_AdManager::ads()->adNetworkManager->adNetworkClient->HandleRewardBasedVideoRewarded();
    RunFrames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(CountEvents("analytics", "watch_video_complete"), 0);
    Show();
    // Has to be false before the new advert has earned anything, or a reward left over from the
    // last one could count for this one.
    EXPECT_FALSE(Tavo_AdManager::ads()->isRewardedAdsFinished);
}

// The second call comes before the first has been closed or rewarded. Its callback replaces the
// earlier one, so a single reward pays the caller of Show and leaves first at 0.
TEST_F(ScriptedVideoTest, OnlyTheSecondOfTwoShowCallsCanBeRewarded) {
    int first = 0;
    Tavo_AdManager::ads()->ShowVideo(
        "WatchAds_Skip", [&] { ++first; }, nullptr);
    Show("WatchAds_Revive");
    ad->Reward();
    ad->Close();
    RunFrames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ScriptedVideoTest, JustShownHoldsForTwoRealSecondsAfterTheClose) {
    Show();
    ad->Close();
    // The two waits enclose the limit: still held at 1.9 s and released at 2.1 s.
    RunSeconds(1.9f);
    EXPECT_TRUE(Tavo_AdManager::justShowInters());
    RunSeconds(0.2f);
    EXPECT_FALSE(Tavo_AdManager::justShowInters());
}

TEST_F(ScriptedVideoTest, APaidEventGoesStraightToAnalyticsWithItsFourParameters) {
    // The accessor returns a reference, so this assignment changes the flag itself.
    RemoteServicesController::finishInitService() = false;  // not gated by the start-up
    // Taken without calling Show: the paid event is sent from an advert that is loaded but not yet
    // on screen.
    ad = network.latest;
    ad->Paid({1234567, "EUR", tessaly::AdValue::PrecisionType::Precise});
    ASSERT_EQ(CountEvents("analytics", "paid_ad_impression"), 1);
    EXPECT_EQ(CountEvents("social", "paid_ad_impression"), 0);
    // Reads the last event in the whole log, whatever its sink, so nothing may be logged after the
    // paid event.
    const auto& params = EventLog::All().back().params;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(std::get<std::int64_t>(params[0].value), 1234567);
    // The expected value is divided in float and widened afterwards, because the comparison is
    // exact. The double 1.234567 differs from the widened float and would fail.
    EXPECT_EQ(std::get<double>(params[1].value), static_cast<double>(1234567.0f / 1000000.0f));
    EXPECT_EQ(std::get<std::string>(params[2].value), "EUR");
    EXPECT_EQ(std::get<std::string>(params[3].value), "Precise");
}

}  // namespace
