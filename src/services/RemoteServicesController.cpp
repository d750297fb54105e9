/*
 * Takes the remote configuration from start-up to usable values. OnEnable leads through the
 * dependency check to analytics, then to the defaults and the first fetch. Fetch results pass
 * through FetchComplete, which copies the service's values into the shared map and the preference
 * store, schedules a rewarded video and raises the ready flag, even after a failed fetch. A return
 * to the foreground can start the fetch part again through a delayed routine.
 */
#include "services/RemoteServicesController.h"

#include <chrono>
#include <ctime>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "levels/PlayerData.h"
#include "services/RemoteKeys.h"
#include "services/ServicePlatforms.h"
#include "services/Tavo_AdManager.h"

namespace tessaly {

namespace {

// Gives every key in the table an entry, so Value can look up a table key before any fetch without
// throwing.
std::map<std::string, RemoteValue> InitialValues() {
    std::map<std::string, RemoteValue> values;
    for (const RemoteKey& key : RemoteKeys()) values.emplace(key.key, key.initial);
    return values;
}

// Formats in the device's local time zone. A four-digit year gives 19 characters and a terminator,
// well within the buffer.
std::string TimeText(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

// Building the map inside the function, on first use, avoids depending on the initialization order
// of statics in different source files.
engine::RunScoped<std::map<std::string, RemoteValue>>& RemoteServicesController::CurrentValues() {
    static engine::RunScoped<std::map<std::string, RemoteValue>> values{InitialValues()};
    return values;
}
// While this is false, the LogEvent overloads drop their events. Begin clears it and
// InitServiceAnalytics sets it.
engine::RunScoped<bool>& RemoteServicesController::FinishInitService() {
    static engine::RunScoped<bool> flag{false};
    return flag;
}
// Raised last in FetchComplete, so true means the values have been copied at least once, not that
// a fetch succeeded.
engine::RunScoped<bool>& RemoteServicesController::ServiceRemoteReady() {
    static engine::RunScoped<bool> flag{false};
    return flag;
}
engine::RunScoped<bool>& RemoteServicesController::IsStarted() {
    static engine::RunScoped<bool> flag{false};
    return flag;
}
engine::RunScoped<int>& RemoteServicesController::VideoRequestsScheduled() {
    static engine::RunScoped<int> count{0};
    return count;
}

// Throws std::out_of_range for a key that is not in the map. The reference points into the map, so
// a later SetValue on the same key changes what it shows.
const RemoteValue& RemoteServicesController::Value(const std::string& key) { return CurrentValues().Get().at(key); }

// Adds the key if it is new. The type is not checked here: storing another alternative than the
// key's own makes the typed accessors throw std::bad_variant_access.
void RemoteServicesController::SetValue(const std::string& key, RemoteValue value) {
    CurrentValues().Get()[key] = std::move(value);
}

void RemoteServicesController::OnEnable() {
    // Enabling the component again must not repeat the dependency check and the analytics start,
    // so this flag is never cleared.
    if (begun_) return;
    begun_ = true;
    Begin();
}

void RemoteServicesController::Begin() {
    finishInitService() = false;
    RemoteConfigService* service = ServicePlatforms::Current().remoteConfig;
    // With no service, app and remoteConfig stay null, and later calls to FetchData return at
    // once.
    if (!service) {
        engine().GetLog().Error("Could not resolve all analytics dependencies: no remote configuration service");
        return;
    }
    service->CheckAndFixDependencies([this, service](DependencyStatus status) {
        dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            engine().GetLog().Error(std::string("Could not resolve all analytics dependencies: ") +
                                    DependencyStatusName(status));
            return;
        }
        // Both pointers must be set before InitRemoteConfig, which uses remoteConfig without a
        // null test. Analytics comes first so that the "app_loading" event logged after the fetch
        // passes the gate in LogEvent.
        app = service;
        remoteConfig = service;
        InitServiceAnalytics();
        InitRemoteConfig();
    });
}

void RemoteServicesController::Update() {
    // The test matters because calling an empty std::function throws.
    if (const auto& everyFrame = ServicePlatforms::Current().everyFrame) everyFrame();
}

// Each default is the value kept in the preference store, or the built-in one when nothing is
// kept. The map is rebuilt from scratch on each call.
void RemoteServicesController::InitRemoteConfig() {
    engine().GetLog().Info("InitRemoteConfig");
    const engine::PreferenceStore& store = engine().Preferences();
    defaultConfig.clear();
    for (const RemoteKey& key : RemoteKeys()) {
        // This covers the list keys, which are not kept between runs: "list_big_ads" gets its
        // current text, which is empty until something sets it.
        if (!key.builtInDefault) {
            defaultConfig[key.key] = Value(key.key);
            continue;
        }
        switch (key.type) {
            case RemoteKeyType::Bool: {
                // The built-in switch is put into the same text form the store uses, so one
                // comparison serves both. Stored text other than "true" counts as false.
                const std::string builtIn = std::get<bool>(*key.builtInDefault) ? "true" : "false";
                defaultConfig[key.key] = store.GetString(key.key, builtIn) == "true";
                break;
            }
            case RemoteKeyType::Number:
                // Every built-in number fits the store's 32 bits.
                defaultConfig[key.key] = static_cast<std::int64_t>(
                    store.GetInt(key.key, static_cast<int>(std::get<std::int64_t>(*key.builtInDefault))));
                break;
            case RemoteKeyType::Text:
                defaultConfig[key.key] = store.GetString(key.key, std::get<std::string>(*key.builtInDefault));
                break;
        }
    }
    // Defaults go in before the fetch because a failed fetch also ends in reading every key from
    // the service.
    remoteConfig->SetDefaults(defaultConfig);
    FetchData();
}

void RemoteServicesController::FetchData() {
    // Null until the dependency check has reported the service as available.
    if (!remoteConfig) return;
    remoteConfig->Fetch(std::chrono::seconds(0), [this](FetchTaskStatus task) { FetchComplete(task); });
}

// The task status is only logged; the service's own last fetch status decides what happens.
// Success activates the new values before reading them, while failure and pending read whatever
// the service holds now.
void RemoteServicesController::FetchComplete(FetchTaskStatus fetchTask) {
    engine::Log& log = engine().GetLog();
    switch (fetchTask) {
        case FetchTaskStatus::Canceled: log.Info("Fetch canceled."); break;
        case FetchTaskStatus::Faulted: log.Info("Fetch encountered an error."); break;
        case FetchTaskStatus::Completed: log.Info("Fetch completed successfully!"); break;
    }
    const FetchInfo info = remoteConfig->Info();
    // The order matters: values are copied before the ready flag tells others to rely on them. The
    // activation callback takes its own copy of this lambda, since FetchComplete may have returned
    // by then.
    auto finish = [this] {
        GetRemoteConfigFromService();
        LoadRemoteConfigFromService();
        LogEvent("app_loading");
        serviceRemoteReady() = true;
    };
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            remoteConfig->Activate([this, finish, fetchTime = info.fetchTime] {
                engine().GetLog().Info("Remote data loaded and ready (last fetch time " + TimeText(fetchTime) + ").");
                finish();
            });
            // Leaving here keeps finish from running a second time below.
            return;
        case LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case FetchFailureReason::Throttled:
                    log.Info("Fetch throttled until " + TimeText(info.throttledEndTime));
                    break;
                case FetchFailureReason::Error: log.Info("Fetch failed for unknown reason"); break;
                case FetchFailureReason::Invalid: break;
            }
            break;
        case LastFetchStatus::Pending: log.Info("Latest Fetch call still pending."); break;
    }
    finish();
}

// Reads each key with the getter of its type, writes it to the store in the form its persist
// setting names, then replaces the current value. InitRemoteConfig reads the same forms back in a
// later run, so the two switches must stay in step.
void RemoteServicesController::GetRemoteConfigFromService() {
    engine::PreferenceStore& store = engine().Preferences();
    for (const RemoteKey& key : RemoteKeys()) {
        RemoteValue value;
        switch (key.type) {
            case RemoteKeyType::Bool: value = remoteConfig->GetBool(key.key); break;
            case RemoteKeyType::Number: value = remoteConfig->GetLong(key.key); break;
            case RemoteKeyType::Text: value = remoteConfig->GetString(key.key); break;
        }
        switch (key.persist) {
            case RemotePersist::BoolText: store.SetString(key.key, std::get<bool>(value) ? "true" : "false"); break;
            // The store holds 32-bit integers: the low 32 bits are kept.
            case RemotePersist::Int:
                // For example, 4294967301 is 2^32 + 5 and is stored as 5, while the current value
                // below keeps the full number for this run.
                store.SetInt(key.key, static_cast<int>(static_cast<std::uint32_t>(std::get<std::int64_t>(value))));
                break;
            case RemotePersist::Text: store.SetString(key.key, std::get<std::string>(value)); break;
            case RemotePersist::No: break;
        }
        // This comes after the store is written because the move empties a text value.
        SetValue(key.key, std::move(value));
    }
}

void RemoteServicesController::LoadRemoteConfigFromService() {
    engine().GetLog().Info("Remote configuration loaded; the rewarded video is requested in 3 seconds");
    LoadRequestAds();
}

// Counts a request when it is scheduled, not when it runs. Each processed fetch adds one, so the
// start fetch and two refetches make 3.
void RemoteServicesController::LoadRequestAds() {
    ++videoRequestsScheduled();
    engine()
        .Tweens()
        .DelayedCall(
            kVideoRequestDelay, [] { Tavo_AdManager::RequestVideo(); }, this)
        .SetRealTime();
}

void RemoteServicesController::OnApplicationPause(bool paused) {
    // The first notice only marks the run as started, without a refetch or a daily check.
    // InitServiceAnalytics makes its own daily check at start.
    if (!isStarted()) {
        isStarted() = true;
        return;
    }
    if (!paused && !Tavo_AdManager::justShowInters() && Tavo_AdManager::IsInternetConnection()) {
        StartRoutine(ReFetchDataOnResume());
    }
    // Reached on going to the background as well as on coming back; LogLevelEachDay itself limits
    // how often it reports.
    LogLevelEachDay();
}

engine::Routine RemoteServicesController::ReFetchDataOnResume() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{kRefetchDelay};
    // Tested after the waits, so a service that became available in the meantime is used.
    if (app) FetchData();
}

// Without player data the answer is no. The limit is inclusive: at the built-in 5, a player with 4
// levels played gets false and one with 5 gets true, provided the list display is switched on.
bool RemoteServicesController::CanShowCrossAds() {
    const PlayerData* player = PlayerData::Instance();
    if (!player) return false;
    if (!display_list_view_ads_value()) return false;
    return static_cast<std::int64_t>(player->GetLevelPlayedCount()) >= level_show_cross_app_value();
}

}  // namespace tessaly
