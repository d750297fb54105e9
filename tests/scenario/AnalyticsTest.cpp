// Analytics logging: the start-up gate, the retention events counted in days
// of an injected clock, the play counters at quit, the typed parameters, and
// the player's consent stopping every sink.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/WallClock.h"
#include "levels/PlayerData.h"
#include "services/DesktopServices.h"
#include "services/EventLog.h"
#include "services/RemoteServicesController.h"
#include "services/UsageConsent.h"
#include "support/GameFixture.h"

using tessaly::EventLog;
using tessaly::RemoteServicesController;
using tessaly::SentEvent;

namespace {

// A tick is 100 nanoseconds, so 3,600 seconds times 10,000,000 ticks gives this number. The stored
// stamps use the same unit, so the tests subtract hours and days from them directly.
constexpr std::int64_t kHour = 36'000'000'000;  // ticks
constexpr std::int64_t kDay = 24 * kHour;

// 2026-12-23 12:00 UTC.
const engine::WallClock::TimePoint kLaunch =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours(12);

// Runs the game with desktop services on a clock that moves only when a test moves it, so a stamp
// written during launch can be compared exactly with Now() afterwards. Tests that launch
// repeatedly reset the services at the end of each pass, because those were built on that pass's
// engine.
class AnalyticsTest : public test_support::GameFixture {
protected:
    // Starts the game at the clock's time, with these stored entries.
    void Launch(std::function<void(engine::PreferenceStore&)> stored = nullptr) {
        Options options;
        options.keepStartEvents = true;
        options.wallClock = &clock;
        // The order inside this hook matters: the entries are stored first, so the services
        // already find them in the preferences when they are built.
        options.beforeScene = [this, stored](engine::Engine& engine) {
            if (stored) stored(engine.Preferences());
            services = std::make_unique<tessaly::DesktopServices>(engine, tessaly::DesktopServiceOptions{});
        };
        StartEngine(options);
    }
    void TearDown() override { services.reset(); }

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Keeping to one sink leaves out the social copy of the same event, which would double the
    // counts. The pointers lead into the log itself, so use them before it is cleared or the game
    // is launched again.
    std::vector<const SentEvent*> Analytics(const std::string& prefix) {
        std::vector<const SentEvent*> found;
        for (const SentEvent& event : EventLog::All()) {
            if (event.sink == "analytics" && event.name.rfind(prefix, 0) == 0) found.push_back(&event);
        }
        return found;
    }
    std::int64_t Now() { return engine::LocalTicks(clock); }
    std::string Stored(const char* key) { return Engine().Preferences().GetString(key); }

    // The offset is 3,600 seconds east of UTC, so the launch at 12:00 UTC is 13:00 in local time.
    engine::ManualWallClock clock{kLaunch, 3600};
    std::unique_ptr<tessaly::DesktopServices> services;
};

TEST(LocalTicksTest, CountsHundredNanosecondsSinceTheYearOneInLocalTime) {
    // 1970-01-01 00:00 UTC seen one hour east of Greenwich.
    engine::ManualWallClock clock{engine::WallClock::TimePoint{}, 3600};
    // The large constant is the 719,162 days from 0001-01-01 to 1970-01-01 at 864,000,000,000
    // ticks each; the offset then adds one hour.
    EXPECT_EQ(engine::LocalTicks(clock), 621'355'968'000'000'000 + 3600 * engine::kTicksPerSecond);
    clock.Set(kLaunch);
    // 2026-12-23 13:00 local: 739 972 days after 0001-01-01 plus 13 hours.
    EXPECT_EQ(engine::LocalTicks(clock), 739'972 * kDay + 13 * kHour);
}

TEST_F(AnalyticsTest, TheVeryFirstLaunchSetsBothStampsAndLogsNoRetentionDay) {
    Launch();
    EXPECT_EQ(Analytics("app_loading").size(), 2u) << "once at start-up, once for the processed fetch";
    EXPECT_EQ(Stored(RemoteServicesController::FIRST_TIME_STAMP), std::to_string(Now()));
    EXPECT_EQ(Stored(RemoteServicesController::LAST_TIME_STAMP), std::to_string(Now()));
    EXPECT_TRUE(Analytics("users_retention_day_").empty());
}

TEST_F(AnalyticsTest, TheDailyGateCountsTwentyFourHoursFromTheLastLoggedDay) {
    // Both ages are counted back from the current time. A null event means that no retention day
    // may be logged.
    struct Case {
        std::int64_t firstAgo, lastAgo;
        const char* event;
    };
    // The last stamp alone opens the gate, and the first stamp alone names the day. At 23 hours
    // the gate stays shut; at 25 hours one whole day has passed, giving day 01; 10 days and an
    // hour round down to day 10. At 31 days the gate opens, yet no event exists for that day.
    for (const Case c :
         {Case{23 * kHour, 23 * kHour, nullptr}, Case{25 * kHour, 25 * kHour, "users_retention_day_01"},
          Case{10 * kDay + kHour, 2 * kDay, "users_retention_day_10"}, Case{31 * kDay, 2 * kDay, nullptr}}) {
        const std::int64_t now = engine::LocalTicks(clock);
        Launch([&](engine::PreferenceStore& store) {
            store.SetString(RemoteServicesController::FIRST_TIME_STAMP, std::to_string(now - c.firstAgo));
            store.SetString(RemoteServicesController::LAST_TIME_STAMP, std::to_string(now - c.lastAgo));
            store.SetInt(RemoteServicesController::LAST_LEVEL_PLAY, 0);
        });
        const auto days = Analytics("users_retention_day_");
        const bool passes = c.lastAgo >= kDay;
        if (c.event) {
            // One retention day is logged as two events of the same name, each with its own
            // parameter, so two entries are expected here, not one.
            ASSERT_EQ(days.size(), 2u) << c.event;
            EXPECT_EQ(days[0]->name, c.event);
            EXPECT_EQ(days[0]->params.at(0).name, "current_level");
            EXPECT_EQ(days[1]->params.at(0).name, "number_level_in_day");
        } else {
            EXPECT_TRUE(days.empty()) << "first " << c.firstAgo / kHour << " h ago";
        }
        // An open gate moves the stamp to now even when no event was logged, as in the 31-day
        // case; a shut gate leaves it untouched.
        EXPECT_EQ(Stored(RemoteServicesController::LAST_TIME_STAMP), std::to_string(passes ? now : now - c.lastAgo));
        services.reset();
    }
}

TEST_F(AnalyticsTest, LevelsPlayedBetweenTwoDaysAreCountedAndNeverNegative) {
    // Three levels are played in each pass. From a stored count of 0 the day's figure is 3 - 0 =
    // 3; from 5 it would be -2 and must be reported as 0.
    for (const auto& [lastCount, expected] : {std::pair{0, 3}, std::pair{5, 0}}) {
        const std::int64_t now = engine::LocalTicks(clock);
        Launch([&, lastCount = lastCount](engine::PreferenceStore& store) {
            store.SetString(RemoteServicesController::FIRST_TIME_STAMP, std::to_string(now - 3 * kDay));
            // One hour is too recent for the gate, so the launch itself logs no day. The 25 hours
            // added below make it 26, and bring the first stamp to 4 days and an hour, hence day
            // 04.
            store.SetString(RemoteServicesController::LAST_TIME_STAMP, std::to_string(now - kHour));
            store.SetInt(RemoteServicesController::LAST_LEVEL_PLAY, lastCount);
        });
        tessaly::PlayerData* player = tessaly::PlayerData::Instance();
        for (int id = 0; id < 3; ++id) player->UpdateUserData(1, id, 12.0f, 30);
        clock.Advance(std::chrono::hours(25));
        Engine().SetApplicationPaused(true);   // only starts
        Engine().SetApplicationPaused(false);  // the daily check
        const auto days = Analytics("users_retention_day_04");
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(std::get<std::int64_t>(days[0]->params.at(0).value), 3);
        EXPECT_EQ(std::get<std::int64_t>(days[1]->params.at(0).value), expected);
        // The stored count becomes the current total in both passes, even where it was 5 before,
        // so the next day is measured from 3.
        EXPECT_EQ(Engine().Preferences().GetInt(RemoteServicesController::LAST_LEVEL_PLAY), 3);
        services.reset();
    }
}

TEST_F(AnalyticsTest, AStampThatIsNotANumberCountsAsMissingWithOneWarning) {
    Launch([](engine::PreferenceStore& store) {
        store.SetString(RemoteServicesController::FIRST_TIME_STAMP, "yesterday");
        // The text begins with digits on purpose: a reader that stopped at the first letter would
        // take it for 12 and give no warning.
        store.SetString(RemoteServicesController::LAST_TIME_STAMP, "12x");
    });
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "FIRST_TIME_STAMP_KEY"), 1);
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "LAST_TIME_STAMP_KEY"), 1);
    EXPECT_TRUE(Analytics("users_retention_day_").empty());
}

// The current time is about 6.4e17 ticks, so subtracting the least 64-bit value from it would give
// about 9.9e18, past the largest value of about 9.2e18. The difference must therefore be limited,
// not simply computed.
TEST_F(AnalyticsTest, StampsAtTheEndsOfTheRangeCountAsFarAwayWithoutOverflowing) {
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t first, last;  // absolute, or 0 for 3 days before now
        const char* event;
        bool gatePasses;
    };
    // A first stamp at either end matches no retention day, whether far past or far future. A last
    // stamp in the far past opens the gate, and one in the far future keeps it shut.
    for (const Case c : {Case{kLeast, kLeast, nullptr, true}, Case{0, kLeast, "users_retention_day_03", true},
                         Case{kMost, kLeast, nullptr, true}, Case{kLeast, kMost, nullptr, false}}) {
        const std::int64_t now = engine::LocalTicks(clock);
        const std::int64_t first = c.first == 0 ? now - 3 * kDay : c.first;
        Launch([&](engine::PreferenceStore& store) {
            store.SetString(RemoteServicesController::FIRST_TIME_STAMP, std::to_string(first));
            store.SetString(RemoteServicesController::LAST_TIME_STAMP, std::to_string(c.last));
        });
        const auto days = Analytics("users_retention_day_");
        if (c.event) {
            ASSERT_EQ(days.size(), 2u) << first << " " << c.last;
            EXPECT_EQ(days[0]->name, c.event);
        } else {
            // The message is built only when the check fails, which means the list has an entry,
            // so front() is not reached on an empty list.
            EXPECT_TRUE(days.empty()) << first << " " << c.last << ": " << days.front()->name;
        }
        EXPECT_EQ(Stored(RemoteServicesController::LAST_TIME_STAMP), std::to_string(c.gatePasses ? now : c.last));
        EXPECT_EQ(Stored(RemoteServicesController::FIRST_TIME_STAMP), std::to_string(first));
        services.reset();
    }
}

TEST_F(AnalyticsTest, QuittingLogsTheThreePlayCountersInOrder) {
    Launch();
    // The accessors return references, so the test can assign the counters directly. Three
    // different values make a swapped pair show up.
    RemoteServicesController::countPlay() = 4;
    RemoteServicesController::countPlayWin() = 2;
    RemoteServicesController::countPlayLose() = 1;
    Engine().NotifyQuit();
    const auto session = Analytics("play_each_session");
    ASSERT_EQ(session.size(), 3u);
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"play_number", 4}, {"play_win_number", 2}, {"play_lose_number", 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(session[i]->params.at(0).name, expected[i].first);
        EXPECT_EQ(std::get<std::int64_t>(session[i]->params.at(0).value), expected[i].second);
    }
}

TEST_F(AnalyticsTest, EachFormOfLogEventReachesBothLoggersInItsOwnType) {
    Launch();
    EventLog::Clear();
    RemoteServicesController::LogEvent("typed", "f", 0.1f);
    RemoteServicesController::LogEvent("typed", "i", -7);
    RemoteServicesController::LogEvent("typed", "t", "text");
    // Three calls reach two loggers each, analytics first, so even positions hold analytics
    // entries and odd ones social entries.
    ASSERT_EQ(EventLog::All().size(), 6u);
    const auto& all = EventLog::All();
    EXPECT_EQ(all[0].sink, "analytics");
    // Widening 0.1f to double gives about 0.100000001, not 0.1, so the expected value takes the
    // same conversion. std::get throws when the variant holds another type, so these lines check
    // the type as well as the value.
    EXPECT_EQ(std::get<double>(all[0].params[0].value), static_cast<double>(0.1f));
    EXPECT_EQ(all[1].sink, "social");
    EXPECT_EQ(std::get<float>(all[1].params[0].value), 0.1f);
    EXPECT_EQ(std::get<std::int64_t>(all[2].params[0].value), -7);
    EXPECT_EQ(std::get<std::int32_t>(all[3].params[0].value), -7);
    EXPECT_EQ(std::get<std::string>(all[5].params[0].value), "text");
}

TEST_F(AnalyticsTest, NothingIsLoggedBeforeAnalyticsHasStarted) {
    Launch();
    EventLog::Clear();
    // The launch has already opened this gate, so the test shuts it by hand to put the game back
    // in its state before start-up finished.
    RemoteServicesController::finishInitService() = false;
    RemoteServicesController::LogEvent("too_early");
    tessaly::AttributionController::LogEventPassLevel(2);  // attribution is never held back
    ASSERT_EQ(EventLog::All().size(), 1u);
    EXPECT_EQ(EventLog::All()[0].sink, "attribution");
    EXPECT_EQ(EventLog::All()[0].name, "level_2");
}

TEST_F(AnalyticsTest, WithoutConsentNoSinkWritesAnything) {
    Launch();
    const std::size_t waiting = services->Outbox().Waiting();
    EventLog::Clear();
    tessaly::UsageConsent::Set(false);
    RemoteServicesController::LogEvent("mode1_game_scene_use_hint");
    tessaly::AttributionController::LogEventPassTutorial(1);
    // Quitting would normally log the three play counters, so this covers events the game sends by
    // itself as well as those called for directly.
    Engine().NotifyQuit();
    EXPECT_TRUE(EventLog::All().empty());
    EXPECT_EQ(services->Outbox().Waiting(), waiting);
    tessaly::UsageConsent::Set(true);
    tessaly::AttributionController::LogEventPassTutorial(1);
    // Exactly one more entry shows that the events dropped without consent were not held back and
    // queued once consent returned.
    EXPECT_EQ(services->Outbox().Waiting(), waiting + 1);
}

TEST_F(AnalyticsTest, OutboxEntriesCarryTheRunSequenceLocalTimeAndTypedParameters) {
    Launch();
    auto* memory = dynamic_cast<tessaly::MemoryOutbox*>(&services->Outbox());
    ASSERT_NE(memory, nullptr);
    RemoteServicesController::LogEvent("mode2_game_scene_win", "level_name", "level_007");
    const auto events = memory->Events();
    // The launch queues events too, so the pair under test is read from the end. This check also
    // keeps size() - 2 from wrapping around below zero.
    ASSERT_GE(events.size(), 2u);
    const auto analytics = nlohmann::json::parse(events[events.size() - 2]);
    const auto social = nlohmann::json::parse(events.back());
    EXPECT_EQ(analytics["sink"], "analytics");
    EXPECT_EQ(social["sink"], "social");
    EXPECT_EQ(analytics["run"], social["run"]);
    EXPECT_EQ(social["seq"].get<int>(), analytics["seq"].get<int>() + 1);
    EXPECT_EQ(analytics["time"], "2026-12-23T13:00:00.000+01:00");
    EXPECT_EQ(analytics["params"][0],
              (nlohmann::json{{"name", "level_name"}, {"type", "text"}, {"value", "level_007"}}));
}

}  // namespace
