#pragma once
// The debug log: info, warnings and errors, printed to stderr and kept in
// memory so tests and the automation dump can read them back.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line of the debug log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// Collects debug lines; owned by the engine, handed by reference to whoever logs.
class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Whether lines are also printed to stderr (on by default).
    void SetEcho(bool echo) { echo_ = echo; }

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Whether any line of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    // How many lines of the level contain the text.
    int Count(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

    static const char* LevelName(LogLevel level);

private:
    std::vector<LogEntry> entries_;
    bool echo_ = true;
};

}  // namespace engine
