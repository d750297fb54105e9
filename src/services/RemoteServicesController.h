#pragma once
// The game's link to its analytics and remote-configuration service. At start
// it starts analytics, registers a default for every remote key (the value kept
// from the last run, else the built-in one) and fetches the remote values; it
// fetches again on each return to the foreground. The current values live in
// static fields for the whole run. Every analytics event goes through its
// static LogEvent, to the analytics service and the social-platform logger.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/RunScoped.h"
#include "services/Platforms.h"
#include "services/RemoteValue.h"

namespace tessaly {

class RemoteServicesController : public engine::Component {
public:
    // Preference-store keys of the retention logging.
    static constexpr const char* FIRST_TIME_STAMP = "FIRST_TIME_STAMP_KEY";
    static constexpr const char* LAST_TIME_STAMP = "LAST_TIME_STAMP_KEY";
    static constexpr const char* LAST_LEVEL_PLAY = "LAST_LEVEL_PLAY_KEY";
    static constexpr std::int64_t TICK_IN_DAY = 864000000000;
    // How long after a processed fetch the rewarded video is asked for, in real seconds.
    static constexpr float kVideoRequestDelay = 3.0f;
    // How long after a return to the foreground the refetch starts, in game seconds.
    static constexpr float kRefetchDelay = 0.5f;

    // Instance state.
    std::map<std::string, RemoteValue> defaultConfig;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    RemoteConfigService* app = nullptr;           // set once the service is available
    RemoteConfigService* remoteConfig = nullptr;  // the remote configuration of `app`

    // Current remote values (every key of RemoteKeys()).
    static const RemoteValue& Value(const std::string& key);
    static void SetValue(const std::string& key, RemoteValue value);
    static const std::map<std::string, RemoteValue>& Values() { return CurrentValues().Get(); }
    // The values other parts of the game read.
    static bool display_video_ads_value() { return std::get<bool>(Value("display_video_ads")); }
    static std::string admob_rewarded_ad_id_value() { return std::get<std::string>(Value("admob_rewarded_ad_id")); }
    static std::int64_t game_play_level_logevent_name_value() {
        return std::get<std::int64_t>(Value("game_play_level_logevent_name"));
    }
    static void set_game_play_level_logevent_name_value(std::int64_t value) {
        SetValue("game_play_level_logevent_name", value);
    }
    static bool display_list_view_ads_value() { return std::get<bool>(Value("display_list_view_ads")); }
    static std::int64_t level_show_cross_app_value() { return std::get<std::int64_t>(Value("level_show_cross_app")); }

    // Run flags: analytics switched on; a fetch processed; the first foreground/background notice seen.
    static bool& finishInitService() { return FinishInitService().Get(); }
    static bool& serviceRemoteReady() { return ServiceRemoteReady().Get(); }
    static bool& isStarted() { return IsStarted().Get(); }
    // Rewarded-video requests scheduled after processed fetches in this run.
    static int& videoRequestsScheduled() { return VideoRequestsScheduled().Get(); }

    // Play counters of this run.
    static int& countPlay() { return CountPlay().Get(); }
    static int& countPlayWin() { return CountPlayWin().Get(); }
    static int& countPlayLose() { return CountPlayLose().Get(); }

    // Lifecycle.
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Remote configuration.
    void InitRemoteConfig();
    void FetchData();
    void FetchComplete(FetchTaskStatus fetchTask);
    void GetRemoteConfigFromService();
    void LoadRemoteConfigFromService();
    void LoadRequestAds();
    engine::Routine ReFetchDataOnResume();
    static bool CanShowCrossAds();

    // Analytics.
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const char* paramValue) {
        LogEvent(eventName, paramName, std::string(paramValue));
    }
    static void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    static void SocialLogEvent(const std::string& eventName);
    static void SocialLogEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue);
    static void SocialLogEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    static void SocialLogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    void InitServiceAnalytics();
    void LogFirstTime();
    void LogLevelEachDay();
    // Logs the three play counters of the run; runs when the app quits.
    void OnQuit();

private:
    void Begin();
    // A stamp from the preference store, or `fallback` when it is missing or does not parse (warned once).
    std::int64_t ReadStamp(const char* key, std::int64_t fallback);

    bool begun_ = false;

    static engine::RunScoped<std::map<std::string, RemoteValue>>& CurrentValues();
    static engine::RunScoped<bool>& FinishInitService();
    static engine::RunScoped<bool>& ServiceRemoteReady();
    static engine::RunScoped<bool>& IsStarted();
    static engine::RunScoped<int>& VideoRequestsScheduled();
    static engine::RunScoped<int>& CountPlay();
    static engine::RunScoped<int>& CountPlayWin();
    static engine::RunScoped<int>& CountPlayLose();
};

// Sends the install-attribution events.
class AttributionController {
public:
    // "level_N" with the value "level_value" = N, when the N-th level is passed.
    static void LogEventPassLevel(int level);
    // "tutorial_step_N" with the value "tutorial_step_value" = N.
    static void LogEventPassTutorial(int step);
};

}  // namespace tessaly
