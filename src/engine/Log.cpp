/*
 * Keeps log entries in the order written, echoes them to standard error when asked, and counts
 * them by level and text.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
    if (echo_) {
        std::cerr << "[" << LevelName(level) << "] " << text << '\n';
    }
}

bool Log::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int Log::Count(LogLevel level, std::string_view text) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        // The match is a case-sensitive substring search, so an empty text counts every entry of
        // the level.
        if (entry.level == level && entry.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

}  // namespace engine
