// The analytics side of RemoteServicesController: event logging to the
// analytics service and the social-platform logger, the retention events and
// the play counters logged at quit; and the install-attribution events.

#include <charconv>
#include <cstdio>
#include <limits>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "levels/PlayerData.h"
#include "services/RemoteServicesController.h"
#include "services/ServicePlatforms.h"

namespace tessaly {

namespace {

// Looks the back-end up at each call, so platforms registered later in the run take effect at
// once. Without an analytics service the event is dropped.
void ToAnalytics(const std::string& eventName, std::vector<EventParameter> params) {
    if (AnalyticsService* analytics = ServicePlatforms::Current().analytics) analytics->LogEvent(eventName, params);
}

void ToSocial(const std::string& eventName, std::vector<EventParameter> params) {
    if (SocialLogger* social = ServicePlatforms::Current().social) social->LogAppEvent(eventName, params);
}

// later - earlier, held at the ends of the 64-bit range: a stored stamp may hold any number at all.
std::int64_t TicksBetween(std::int64_t later, std::int64_t earlier) {
    // The overflow check matters because signed overflow is undefined in C++, and a damaged stamp
    // near either end of the range could cause it.
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(later, earlier, &difference)) return difference;
    // A subtraction overflows only when the two signs differ, so the sign of `earlier` tells which
    // end was passed. With `later` 0 and `earlier` the smallest 64-bit number, the true result is
    // one above the largest, and the largest is returned.
    return earlier < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Without player data the count is 0, so the retention events can still be logged.
int PlayedLevelCount() {
    const PlayerData* player = PlayerData::Instance();
    return player ? player->GetLevelPlayedCount() : 0;
}

}  // namespace

engine::RunScoped<int>& RemoteServicesController::CountPlay() {
    static engine::RunScoped<int> count{0};
    return count;
}
engine::RunScoped<int>& RemoteServicesController::CountPlayWin() {
    static engine::RunScoped<int> count{0};
    return count;
}
engine::RunScoped<int>& RemoteServicesController::CountPlayLose() {
    static engine::RunScoped<int> count{0};
    return count;
}

void RemoteServicesController::LogEvent(const std::string& eventName) {
    // Events logged before InitServiceAnalytics has set this flag are dropped, not queued. The
    // social logger is held back with them, since it is reached from here; a direct SocialLogEvent
    // call does not pass this check.
    if (!finishInitService()) return;
    ToAnalytics(eventName, {});
    SocialLogEvent(eventName);
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName,
                                        const std::string& paramValue) {
    if (!finishInitService()) return;
    ToAnalytics(eventName, {{paramName, paramValue}});
    SocialLogEvent(eventName, paramName, paramValue);
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
    if (!finishInitService()) return;
    // The analytics service receives whole numbers as 64-bit values, while the social logger gets
    // the same number as a 32-bit one.
    ToAnalytics(eventName, {{paramName, static_cast<std::int64_t>(paramValue)}});
    SocialLogEvent(eventName, paramName, paramValue);
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    if (!finishInitService()) return;
    // Widened to double for analytics only; the social logger receives the float itself.
    ToAnalytics(eventName, {{paramName, static_cast<double>(paramValue)}});
    SocialLogEvent(eventName, paramName, paramValue);
}

void RemoteServicesController::SocialLogEvent(const std::string& eventName) { ToSocial(eventName, {}); }

void RemoteServicesController::SocialLogEvent(const std::string& eventName, const std::string& paramName,
                                              const std::string& paramValue) {
    ToSocial(eventName, {{paramName, paramValue}});
}

void RemoteServicesController::SocialLogEvent(const std::string& eventName, const std::string& paramName,
                                              int paramValue) {
    ToSocial(eventName, {{paramName, static_cast<std::int32_t>(paramValue)}});
}

void RemoteServicesController::SocialLogEvent(const std::string& eventName, const std::string& paramName,
                                              float paramValue) {
    ToSocial(eventName, {{paramName, paramValue}});
}

void RemoteServicesController::InitServiceAnalytics() {
    if (AnalyticsService* analytics = ServicePlatforms::Current().analytics) {
        analytics->SetAnalyticsCollectionEnabled(true);
    }
    // Must be set before the calls below: LogEvent returns early while it is false, so
    // "app_loading" and the retention events would be lost.
    finishInitService() = true;
    LogEvent("app_loading");
    // Runs before LogLevelEachDay, which reads the first stamp to number the day.
    LogFirstTime();
    LogLevelEachDay();
}

void RemoteServicesController::LogFirstTime() {
    engine::PreferenceStore& store = engine().Preferences();
    // Written only while no stamp is stored, so later runs leave it alone and days keep being
    // counted from the first launch.
    if (!store.GetString(FIRST_TIME_STAMP).empty()) return;
    store.SetString(FIRST_TIME_STAMP, std::to_string(engine::LocalTicks(engine().Clock())));
}

std::int64_t RemoteServicesController::ReadStamp(const char* key, std::int64_t fallback) {
    const std::string text = engine().Preferences().GetString(key);
    if (text.empty()) return fallback;
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // from_chars stops at the first character that does not fit, so "12ab" would give 12 without
    // an error. Requiring the end of the text refuses that, and the error code refuses numbers
    // beyond 64 bits.
    if (error == std::errc() && end == text.data() + text.size()) return stamp;
    engine().GetLog().Warning(std::string("The time stamp \"") + key + "\" (\"" + text +
                              "\") is not a number; it counts as missing");
    return fallback;
}

void RemoteServicesController::LogLevelEachDay() {
    engine::PreferenceStore& store = engine().Preferences();
    const std::int64_t now = engine::LocalTicks(engine().Clock());
    // On the first run the last stamp becomes `now`, the difference below is 0 and the method
    // returns, so the first report comes at least a full day later.
    if (store.GetString(LAST_TIME_STAMP).empty()) store.SetString(LAST_TIME_STAMP, std::to_string(now));
    const std::int64_t first = ReadStamp(FIRST_TIME_STAMP, now);
    const std::int64_t last = ReadStamp(LAST_TIME_STAMP, now);
    // Measures elapsed time, not calendar dates: 23 hours across midnight is still too early. A
    // clock set back gives a negative difference and also returns, leaving the stored stamp and
    // level count as they were.
    if (TicksBetween(now, last) < TICK_IN_DAY) return;
    store.SetString(LAST_TIME_STAMP, std::to_string(now));
    const int played = PlayedLevelCount();
    // Has to be read before the new count is stored at the end. With nothing stored the current
    // count stands in, so the first report gives 0 levels in the day.
    const int lastLevels = store.GetInt(LAST_LEVEL_PLAY, played);
    // Division drops the part day: two and a half days after the first stamp gives 2, and the
    // event is named "users_retention_day_02".
    const std::int64_t day = TicksBetween(now, first) / TICK_IN_DAY;
    // Held at 0 when the count is below the stored one, as after lost progress. With 12 played and
    // 9 stored it is 3.
    const int inDay = played - lastLevels > 0 ? played - lastLevels : 0;
    // A first stamp after now (a clock set back) names no day since the first launch.
    if (day >= 0 && day <= 30) {
        // The prefix takes 20 characters and the day, limited to 0 to 30 above, takes two, so the
        // name fits with room for the closing null.
        char name[40];
        std::snprintf(name, sizeof name, "users_retention_day_%02lld", static_cast<long long>(day));
        LogEvent(name, "current_level", played);
        LogEvent(name, "number_level_in_day", inDay);
    }
    // Stored even when the day is outside the reported range, so the count always belongs to the
    // same moment as the last stamp.
    store.SetInt(LAST_LEVEL_PLAY, played);
}

void RemoteServicesController::OnApplicationQuit() { OnQuit(); }

void RemoteServicesController::OnQuit() {
    // LogEvent carries one parameter, so the counters go out as three events sharing a name. They
    // pass its flag check too: if analytics never started, nothing is logged at quit.
    LogEvent("play_each_session", "play_number", countPlay());
    LogEvent("play_each_session", "play_win_number", countPlayWin());
    LogEvent("play_each_session", "play_lose_number", countPlayLose());
}

void AttributionController::LogEventPassLevel(int level) {
    // Attribution events do not depend on the analytics flag; they need only a registered logger.
    // The number is sent as text.
    if (AttributionLogger* attribution = ServicePlatforms::Current().attribution) {
        attribution->TrackEvent("level_" + std::to_string(level), {{"level_value", std::to_string(level)}});
    }
}

void AttributionController::LogEventPassTutorial(int step) {
    if (AttributionLogger* attribution = ServicePlatforms::Current().attribution) {
        attribution->TrackEvent("tutorial_step_" + std::to_string(step),
                                {{"tutorial_step_value", std::to_string(step)}});
    }
}

}  // namespace tessaly
