// Remote configuration through the real HTTP back-end, against a loopback
// server: defaults from the built-ins and the last run, fetched values, the
// failure outcomes, refetches on a return to the foreground.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "levels/PlayerData.h"
#include "services/DesktopServices.h"
#include "services/RemoteServicesController.h"
#include "services/Tavo_AdManager.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/TemporaryFolder.h"

using tessaly::RemoteServicesController;
using tessaly::RemoteValue;

namespace {

// Most tests here script the loopback server's answer, start the game through StartWith, and run
// frames until RemoteServicesController reports the fetch as processed. They then read the outcome
// in three places: the controller's current values, the preference store and the log. Where
// sources compete, a fetched value comes before one stored by an earlier run, and that before the
// built-in, so the tests pick values that differ to show which source answered. The engine must
// get its network state and stored preferences before the services are built. The last test needs
// no fetch and sets the controller's values directly.
class RemoteConfigTest : public test_support::GameFixture {
protected:
    // Starts the game with the HTTP back-end pointed at `url`; the network as given.
    void StartWith(std::string url, bool network = true,
                   std::function<void(engine::PreferenceStore&)> stored = nullptr) {
        Options options;
        options.keepStartEvents = true;
        // The order inside the hook matters: the network state and the seeded preferences are in
        // place before the services exist, so the first fetch and the defaults already see them.
        options.beforeScene = [this, url, network, stored](engine::Engine& engine) {
            engine.GetPlatform().SetNetworkReachable(network);
            // Calling an empty std::function throws, and most tests pass none, hence the check.
            if (stored) stored(engine.Preferences());
            tessaly::DesktopServiceOptions services;
            services.remoteConfigUrl = url;
            // Kept in the fixture because the services must outlive this hook and work for the
            // whole test.
            services_ = std::make_unique<tessaly::DesktopServices>(engine, services);
        };
        StartEngine(options);
    }
    // GoogleTest calls TearDown before it destroys the fixture, so the services go while the
    // server and the base fixture still stand.
    void TearDown() override { services_.reset(); }

    // Runs frames, letting real time pass for the worker thread, until the condition holds (at most 5 s).
    bool RunUntil(const std::function<bool()>& condition) {
        // The limit is wall-clock time, not game time. The condition is tested before the clock,
        // so one that already holds returns true without running a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool FetchProcessed() {
        // Ready means that an outcome was handled, not that the fetch succeeded: the offline and
        // failure tests wait on the same flag.
        return RunUntil([] { return RemoteServicesController::serviceRemoteReady(); });
    }
    engine::PreferenceStore& Store() { return Engine().Preferences(); }

    // Declared before services_ and therefore destroyed after it, so the server outlasts its
    // client even without TearDown.
    test_support::LoopbackServer server;
    std::unique_ptr<tessaly::DesktopServices> services_;
};

TEST_F(RemoteConfigTest, AFirstLaunchOfflineMakesTheBuiltInsCurrentPersistsThemAndStillAsksForAVideo) {
    StartWith(server.Url("/config"), /*network=*/false);
    ASSERT_TRUE(FetchProcessed());
    // The server is up and its address is set, so zero requests shows that an unreachable network
    // stops the fetch before anything is sent.
    EXPECT_EQ(server.ConfigRequests(), 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Fetch encountered an error."));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Fetch failed for unknown reason"));
    // The five keys whose built-in differs from their first value.
    EXPECT_EQ(RemoteServicesController::Value("network_video_ads"), RemoteValue(std::string("admob")));
    EXPECT_EQ(RemoteServicesController::Value("game_play_lose_number_to_bonus"), RemoteValue(std::int64_t{20}));
    EXPECT_EQ(RemoteServicesController::Value("game_play_move_plus"), RemoteValue(std::int64_t{5}));
    EXPECT_EQ(RemoteServicesController::Value("game_play_poup_rate"), RemoteValue(true));
    EXPECT_EQ(RemoteServicesController::Value("game_play_level_pass_to_rate"), RemoteValue(std::int64_t{10}));
    // The preferences hold numbers as ints but a switch as the text "true" or "false", which is
    // why a test below can seed switches with SetString.
    EXPECT_EQ(Store().GetString("network_video_ads"), "admob");
    EXPECT_EQ(Store().GetInt("game_play_lose_number_to_bonus"), 20);
    EXPECT_EQ(Store().GetString("game_play_poup_rate"), "true");
    EXPECT_FALSE(Store().HasKey("list_big_ads"));
    // A failed fetch still schedules the video request, once for each processed fetch; the refetch
    // test below sees the count reach 2.
    EXPECT_EQ(RemoteServicesController::videoRequestsScheduled(), 1);
    EXPECT_TRUE(RemoteServicesController::finishInitService());
}

TEST_F(RemoteConfigTest, FetchedValuesBecomeCurrentAndPersistedWithNumbersCutTo32Bits) {
    server.ServeConfig(200, R"({"display_video_ads": false, "game_play_move_plus": 4294967301,
                               "last_version_app": "2.5", "network_video_ads": 7})");
    StartWith(server.Url("/config"));
    ASSERT_TRUE(FetchProcessed());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Fetch completed successfully!"));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Remote data loaded and ready (last fetch time "));
    // The built-in is true, so false can only have come from the server.
    EXPECT_FALSE(RemoteServicesController::display_video_ads_value());
    EXPECT_EQ(Store().GetString("display_video_ads"), "false");
    // Held whole, persisted as its low 32 bits (4294967301 = 2^32 + 5).
    EXPECT_EQ(RemoteServicesController::Value("game_play_move_plus"), RemoteValue(std::int64_t{4294967301}));
    EXPECT_EQ(Store().GetInt("game_play_move_plus"), 5);
    EXPECT_EQ(RemoteServicesController::Value("last_version_app"), RemoteValue(std::string("2.5")));
    // A number where a text belongs: the default answers, with one warning naming the key.
    EXPECT_EQ(RemoteServicesController::Value("network_video_ads"), RemoteValue(std::string("admob")));
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "\"network_video_ads\""), 1);
}

TEST_F(RemoteConfigTest, AKeyTheServerLeavesOutKeepsTheValueStoredByTheLastRun) {
    server.ServeConfig(200, R"({"display_video_ads": true})");
    // Seeds what an earlier run would have left. Neither key is in the served document, and 77 and
    // "Back again" differ from the built-ins 5 and "Tessaly", so only the store can supply them.
    StartWith(server.Url("/config"), true, [](engine::PreferenceStore& store) {
        store.SetInt("game_play_move_plus", 77);
        store.SetString("notify_day_title", "Back again");
    });
    ASSERT_TRUE(FetchProcessed());
    EXPECT_EQ(RemoteServicesController::Value("game_play_move_plus"), RemoteValue(std::int64_t{77}));
    EXPECT_EQ(RemoteServicesController::Value("notify_day_title"), RemoteValue(std::string("Back again")));
}

TEST_F(RemoteConfigTest, OnlyTheExactTextTrueRegistersTrue) {
    StartWith("", true, [](engine::PreferenceStore& store) {
        store.SetString("display_video_ads", "True");
        store.SetString("enable_update_version", "true");
    });
    ASSERT_TRUE(FetchProcessed());
    // The built-in is true, so this false shows that the stored "True" counts as a readable false
    // and does not fall back to the built-in.
    EXPECT_FALSE(RemoteServicesController::display_video_ads_value());
    EXPECT_EQ(RemoteServicesController::Value("enable_update_version"), RemoteValue(true));
}

// One failing answer and the log lines it must cause. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct FailedFetch {
    const char* name;
    int status;
    const char* body;
    const char* retryAfter;
    const char* statusLine;  // the line for the fetch's outcome
    const char* reasonLine;  // the line for the failure reason
};

class RemoteConfigFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(RemoteConfigFailureTest, AFailedFetchLogsWhyAndStillAppliesTheDefaults) {
    const FailedFetch& fetch = GetParam();
    server.ServeConfig(fetch.status, fetch.body, fetch.retryAfter);
    // The stored 9 gives the test a recognisable value that must survive the failed fetch.
    StartWith(server.Url("/config"), true,
              [](engine::PreferenceStore& store) { store.SetInt("tile_move_interval", 9); });
    ASSERT_TRUE(FetchProcessed());
    // One request exactly: by the time the failure is processed, no retry has been sent.
    EXPECT_EQ(server.ConfigRequests(), 1);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, fetch.statusLine));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, fetch.reasonLine));
    EXPECT_EQ(RemoteServicesController::Value("tile_move_interval"), RemoteValue(std::int64_t{9}));
    EXPECT_EQ(RemoteServicesController::videoRequestsScheduled(), 1);
}

// Only status 429 has a reason of its own. Status 200 is not enough for success: a body that is an
// array, or no JSON at all, fails just as a 500 does.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigFailureTest,
    ::testing::Values(
        FailedFetch{"Throttled", 429, "{}", "", "Fetch encountered an error.", "Fetch throttled until "},
        FailedFetch{"ServerError", 500, "{}", "", "Fetch encountered an error.", "Fetch failed for unknown reason"},
        FailedFetch{"NotAnObject", 200, "[1, 2]", "", "Fetch encountered an error.", "Fetch failed for unknown reason"},
        FailedFetch{"NotJson", 200, "tile_move_interval=3", "", "Fetch encountered an error.",
                    "Fetch failed for unknown reason"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ThrottlingEndsAfterRetryAfterOrSixtySeconds) {
    // A wait beyond a day is held to one.
    for (const auto& [header, seconds] :
         {std::pair<const char*, long>{"", 60}, {"120", 120}, {"99999999999999999999", 86400}}) {
        // The last header, about 1e20, does not fit in 64 bits. It must still end up at the
        // one-day limit of 86400 seconds, not at the 60 used when no wait is given.
        server.ServeConfig(429, "{}", header);
        StartWith(server.Url("/config"));
        ASSERT_TRUE(FetchProcessed());
        const tessaly::FetchInfo info = services_->Platforms().remoteConfig->Info();
        EXPECT_EQ(info.lastFetchFailureReason, tessaly::FetchFailureReason::Throttled);
        // Measured on the engine's clock, the one the end time is compared with here. The cast
        // drops fractions and a little time has passed since the answer, so 59.9 seconds left
        // counts as 59; the tolerance of 2 allows for that.
        const auto throttle =
            std::chrono::duration_cast<std::chrono::seconds>(info.throttledEndTime - Engine().Clock().Now());
        EXPECT_NEAR(static_cast<double>(throttle.count()), static_cast<double>(seconds), 2.0)
            << "Retry-After " << header;
        // Without this, the assignment in StartWith would destroy the old services only after the
        // next round's had been built.
        services_.reset();
    }
}

TEST_F(RemoteConfigTest, AFileAddressServesTheDocumentToo) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("tessaly-remote-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the document is completely
    // written before the game starts reading it.
    std::ofstream(file) << R"({"level_show_cross_app": 2, "display_list_view_ads": true})";
    StartWith("file://" + file.string());
    ASSERT_TRUE(FetchProcessed());
    std::filesystem::remove(file);
    EXPECT_EQ(RemoteServicesController::level_show_cross_app_value(), 2);
    EXPECT_TRUE(RemoteServicesController::display_list_view_ads_value());
}

// A document whose text key "notify_day_title" nests `levels` arrays deep, after a switch that reads fine.
std::string DeepDocument(int levels) {
    // For levels = 2 the text key holds [[]], which with the enclosing object makes three levels.
    return R"({"display_video_ads": false, "notify_day_title": )" + std::string(levels, '[') +
           std::string(levels, ']') + "}";
}

TEST_F(RemoteConfigTest, ADocumentNestedAHundredThousandLevelsDeepIsRefusedOverHttpAndFromAFile) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder.Write("deep.json", DeepDocument(100'000));
    server.ServeConfig(200, DeepDocument(100'000));
    for (const std::string& url : {server.Url("/config"), "file://" + file.string()}) {
        StartWith(url);
        ASSERT_TRUE(FetchProcessed()) << url;
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "nested deeper than 64 levels")) << url;
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Fetch failed for unknown reason")) << url;
        // The switch stands before the deep value and says false, yet the built-in true remains:
        // nothing read ahead of the refusal is applied.
        EXPECT_TRUE(RemoteServicesController::display_video_ads_value()) << "the whole document is refused";
        EXPECT_EQ(RemoteServicesController::Value("notify_day_title"), RemoteValue(std::string("Tessaly")));
        services_.reset();
    }
}

TEST_F(RemoteConfigTest, AValueThatCannotBeReadCostsOnlyItsOwnKeyAndIsNamed) {
    // 1e400 is beyond the largest double, about 1.8e308. The byte e9 opens a three-byte UTF-8
    // sequence, but a quote follows it. The literal is not a raw string because \xe9 has to become
    // that single byte.
    server.ServeConfig(200,
                       "{\"display_video_ads\": false, \"tile_move_interval\": 1e400, "
                       "\"notify_day_title\": \"caf\xe9\", \"ingame_topbar_type\": 3}");
    StartWith(server.Url("/config"), true,
              [](engine::PreferenceStore& store) { store.SetInt("tile_move_interval", 9); });
    ASSERT_TRUE(FetchProcessed());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Info, "Fetch completed successfully!"));
    EXPECT_FALSE(RemoteServicesController::display_video_ads_value());
    // This key comes after both unreadable ones, so reading must go on past them.
    EXPECT_EQ(RemoteServicesController::Value("ingame_topbar_type"), RemoteValue(std::int64_t{3}));
    // Each unreadable key falls back by the usual order: this one to the stored 9, the title, with
    // nothing stored, to its built-in.
    EXPECT_EQ(RemoteServicesController::Value("tile_move_interval"), RemoteValue(std::int64_t{9}));
    EXPECT_EQ(RemoteServicesController::Value("notify_day_title"), RemoteValue(std::string("Tessaly")));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, R"("tile_move_interval" (1e400) is a number too large)"));
    EXPECT_TRUE(
        Log().Contains(engine::LogLevel::Warning, R"("notify_day_title" ("caf?") is text that is not valid UTF-8)"));
    EXPECT_FALSE(Log().Contains(engine::LogLevel::Warning, "not a JSON object"));
}

TEST_F(RemoteConfigTest, NoAddressIsHowTheGameShipsAndOnlyANote) {
    StartWith("");
    ASSERT_TRUE(FetchProcessed());
    EXPECT_EQ(Log().Count(engine::LogLevel::Info, "no remote configuration address is set"), 1);
    EXPECT_FALSE(Log().Contains(engine::LogLevel::Warning, "no remote configuration address is set"));
    EXPECT_EQ(server.ConfigRequests(), 0);
}

// Opens the pipe's writing end once, when the test ends, so that a reader left waiting for one is let go.
struct PipeRelease {
    std::filesystem::path pipe;
    // Opening for writing without blocking returns at once. If a reader is waiting, the open
    // succeeds and frees it, and the close then gives it end of file. If there is none, the open
    // fails and closing -1 does no harm.
    ~PipeRelease() { ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)); }
};

TEST_F(RemoteConfigTest, AFileAddressNamingAPipeFailsAtOnceAndLetsTheGameQuit) {
    test_support::TemporaryFolder folder;
    // Declared after the folder, so it is destroyed first, while the pipe's path still exists.
    // Both happen before TearDown destroys the services.
    const PipeRelease pipe{folder / "remote.json"};
    ASSERT_EQ(::mkfifo(pipe.pipe.c_str(), 0600), 0);
    StartWith("file://" + pipe.pipe.string());
    // Opening a pipe to read normally blocks until a writer comes, and none does here, so a fetch
    // that simply opened it would run into RunUntil's five seconds.
    ASSERT_TRUE(FetchProcessed()) << "the fetch waits for a writer";
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "is not a regular file"));
    EXPECT_TRUE(RemoteServicesController::display_video_ads_value());
}

TEST_F(RemoteConfigTest, TheFirstNoticeOnlyStartsAndLaterReturnsToTheForegroundFetchAgain) {
    StartWith(server.Url("/config"));
    ASSERT_TRUE(FetchProcessed());
    ASSERT_EQ(server.ConfigRequests(), 1);
    Engine().SetApplicationPaused(true);  // the first notice of the run
    EXPECT_TRUE(RemoteServicesController::isStarted());
    Engine().SetApplicationPaused(false);
    RunSeconds(0.3f);
    EXPECT_EQ(server.ConfigRequests(), 1) << "the refetch waits half a second";
    // Changed while the refetch is still pending, so a value of 3 can come only from the second
    // request.
    server.ServeConfig(200, R"({"ingame_topbar_type": 3})");
    // Waits for the value itself, because the ready flag is already true from the first fetch.
    EXPECT_TRUE(
        RunUntil([] { return RemoteServicesController::Value("ingame_topbar_type") == RemoteValue(std::int64_t{3}); }));
    EXPECT_EQ(server.ConfigRequests(), 2);
    EXPECT_EQ(RemoteServicesController::videoRequestsScheduled(), 2);
}

TEST_F(RemoteConfigTest, NoRefetchWithoutANetworkOrRightAfterAVideo) {
    StartWith(server.Url("/config"));
    ASSERT_TRUE(FetchProcessed());
    // Uses up the first notice, which only starts, so that the returns below would otherwise be
    // ones that refetch.
    Engine().SetApplicationPaused(true);
    Engine().GetPlatform().SetNetworkReachable(false);
    Engine().SetApplicationPaused(false);
    // The network is back well within the half second, yet no request may follow: a return made
    // offline is not caught up later.
    Engine().GetPlatform().SetNetworkReachable(true);
    // The accessor returns a reference, so the test can set the flag as if a video had just been
    // shown.
    tessaly::Tavo_AdManager::justShowInters() = true;
    Engine().SetApplicationPaused(true);
    Engine().SetApplicationPaused(false);
    // Twice the refetch's half-second wait, so a scheduled one would have come due.
    RunSeconds(1.0f);
    EXPECT_EQ(server.ConfigRequests(), 1);
}

TEST(CrossAdsTest, CrossAppPromotionNeedsTheSwitchAndEnoughPlayedLevels) {
    struct Case {
        bool display;
        std::int64_t threshold;
        bool expected;
    };
    // Five levels are played in each case. A threshold of 5 is met, so the comparison includes
    // equality; 6 is not; and with the switch off even 0 does not help.
    for (const Case c : {Case{true, 5, true}, Case{true, 6, false}, Case{false, 0, false}}) {
        engine::Engine engine({});
        tessaly::PlayerData* player = tessaly::PlayerData::Instance();
        ASSERT_NE(player, nullptr);
        // Five different ids, so they count as five played levels.
        for (int id = 0; id < 5; ++id) player->UpdateUserData(1, id, 10.0f, 20);
        RemoteServicesController::SetValue("display_list_view_ads", c.display);
        RemoteServicesController::SetValue("level_show_cross_app", c.threshold);
        EXPECT_EQ(RemoteServicesController::CanShowCrossAds(), c.expected) << c.display << " " << c.threshold;
    }
}

}  // namespace
