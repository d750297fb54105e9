/*
 * Turns the news of a level attempt into analytics events and running counts. ReportAttempt
 * connects the handlers once; after that each start, win, loss or hint builds an event name from
 * the mode and logs it. Starts and wins carry their level in the news, while a loss looks it up in
 * the game controller, which must still hold that level.
 */
#include "services/AttemptAnalytics.h"

#include <cstdio>

#include "core/AttemptNews.h"
#include "core/GameController.h"
#include "levels/LevelData.h"
#include "levels/PlayerData.h"
#include "services/RemoteServicesController.h"
#include "services/RewardedVideos.h"

namespace tessaly {

namespace {
// Mode 2 with "win" gives "mode2_game_scene_win".
std::string ModeEvent(int mode, const std::string& what) {
    return "mode" + std::to_string(mode) + "_game_scene_" + what;
}

int LevelsPlayed() {
    const PlayerData* playerData = PlayerData::Instance();
    return playerData ? playerData->GetLevelPlayedCount() : 0;
}

void LogStart(const LevelData& level) {
    const std::string name = LevelName(level.id);
    // Players below the configured count of played levels also send an event per level. Dropping
    // the six characters of "level_" turns id 4 into "play_005".
    if (LevelsPlayed() < RemoteServicesController::game_play_level_logevent_name_value()) {
        RemoteServicesController::LogEvent(ModeEvent(level.mode, "play_" + name.substr(6)));
    }
    RemoteServicesController::LogEvent(ModeEvent(level.mode, "play"), "level", level.id + 1);
    RemoteServicesController::LogEvent(ModeEvent(level.mode, "level"), "level_name", name);
    ++RemoteServicesController::countPlay();
}

// A win counts, whether or not its result shows.
void LogWin(const WinNews& win) {
    // Without a level there is no event to name, but the win is still counted below.
    if (win.level) {
        RemoteServicesController::LogEvent(ModeEvent(win.level->mode, "win"), "level_name", LevelName(win.level->id));
    }
    ++RemoteServicesController::countPlayWin();
    const int played = LevelsPlayed();
    if (played == 2 || played == 4 || played == 8 || played == 10) AttributionController::LogEventPassLevel(played);
}

void LogLoss() {
    LogCurrentLevelEvent("lose");
    ++RemoteServicesController::countPlayLose();
}
}  // namespace

// Id 0 gives "level_001"; id 999 gives "level_1000", since the padding is a minimum width.
std::string LevelName(int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", id + 1);
    return std::string("level_") + digits;
}

void LogCurrentLevelEvent(const std::string& what) {
    const GameController* controller = GameController::Instance();
    if (const LevelData* level = controller ? controller->GetCurrentLevelData() : nullptr) {
        RemoteServicesController::LogEvent(ModeEvent(level->mode, what), "level_name", LevelName(level->id));
    }
}

void ShowVideoThenLog(RewardedVideos& ads, const std::string& eventName, std::function<void()> onReward,
                      const std::string& what) {
    const GameController* controller = GameController::Instance();
    const LevelData* level = controller ? controller->GetCurrentLevelData() : nullptr;
    // Both names are copied into strings before the video is asked for, because the reward may
    // change the current level. An empty event name marks that no level was in play, and nothing
    // is logged.
    const std::string event = level ? ModeEvent(level->mode, what) : std::string();
    const std::string name = level ? LevelName(level->id) : std::string();
    ads.ShowVideo(eventName, std::move(onReward), nullptr);
    if (!event.empty()) RemoteServicesController::LogEvent(event, "level_name", name);
}

void ReportAttempt(AttemptNews& news) {
    news.started.Connect(LogStart);
    news.won.Connect(LogWin);
    news.lost.Connect(LogLoss);
    // The hint news carries only the mode, so this event names no level.
    news.hintShown.Connect([](int mode) { RemoteServicesController::LogEvent(ModeEvent(mode, "use_hint")); });
}

}  // namespace tessaly
