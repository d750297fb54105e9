#pragma once
// The game's link to its analytics and remote-configuration service: event
// logging and the current remote values. Until the online services exist,
// events are recorded locally and every remote value keeps its built-in default.

#include <cstdint>
#include <string>

#include "engine/RunScoped.h"

namespace tessaly {

class RemoteServicesController {
public:
    // Remote value: the start of each level is logged while fewer levels than this have been played.
    static std::int64_t game_play_level_logevent_name_value() { return PlayLevelEventLimit().Get(); }
    static void set_game_play_level_logevent_name_value(std::int64_t value) { PlayLevelEventLimit().Set(value); }

    // Play counters of this run.
    static int& countPlay() { return CountPlay().Get(); }
    static int& countPlayWin() { return CountPlayWin().Get(); }
    static int& countPlayLose() { return CountPlayLose().Get(); }

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);

private:
    static engine::RunScoped<std::int64_t>& PlayLevelEventLimit() {
        static engine::RunScoped<std::int64_t> value{256};
        return value;
    }
    static engine::RunScoped<int>& CountPlay() {
        static engine::RunScoped<int> count{0};
        return count;
    }
    static engine::RunScoped<int>& CountPlayWin() {
        static engine::RunScoped<int> count{0};
        return count;
    }
    static engine::RunScoped<int>& CountPlayLose() {
        static engine::RunScoped<int> count{0};
        return count;
    }
};

// Sends the install-attribution events.
class AttributionController {
public:
    // "level_N" with the value "level_value" = N, when the N-th level is passed.
    static void LogEventPassLevel(int level);
};

}  // namespace tessaly
