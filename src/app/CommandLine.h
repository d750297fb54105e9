#pragma once
// The game's command line: what it may ask for, how it is read, and the help text.
//
//   tessaly [--data-dir DIR] [--headless] [--window WxH] [--seed N]
//           [--fixed-dt S] [--script FILE] [--offline] [--remote-config URL]
//           [--collector URL] [--ads house|none] [--ad-seconds S] [--level MODE:ID] [--free WxH]
//           [--daily] [--picture FILE] [--theme light|dark] [--renderer auto|software|accelerated]
//           [--date YYYY-MM-DD]
//           [--demo] [--help]

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RendererProbe.h"

namespace tessaly {

// A window or off-screen picture size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// A level named on the command line.
struct LevelChoice {
    int mode = 0;
    int id = 0;

    bool operator==(const LevelChoice&) const = default;
};

// A free-play board size named on the command line.
struct FreePlaySize {
    int columns = 0;
    int rows = 0;

    bool operator==(const FreePlaySize&) const = default;
};

// Everything the command line can set; what it leaves out keeps these defaults.
struct Options {
    std::filesystem::path dataDir;         // saved progress and settings; the user's data folder unless given
    bool headless = false;                 // an off-screen picture and no sound instead of a window
    std::optional<PixelSize> window;       // the window, or headless picture, size
    std::optional<std::uint32_t> seed;     // the random seed; a fresh one when absent
    std::optional<float> fixedDelta;       // seconds each frame advances game and real time
    std::filesystem::path script;          // an automation script to play; empty for none
    bool offline = false;                  // the network counts as unreachable
    bool readOnlyData = false;             // the data folder is only read (another game, or page, has it)
    std::string remoteConfigUrl;           // overrides resources/services.json when set
    std::string collectorUrl;              // overrides resources/services.json when set
    bool adsEnabled = true;                // --ads none: no advert ever loads
    float adSeconds = 5.0f;                // the countdown of a rewarded video
    std::optional<LevelChoice> level;      // a level to start at once
    std::optional<FreePlaySize> freePlay;  // free play on a board of this size at once
    std::filesystem::path picture;         // a photo to cut for the player's pictures at once; empty for none
    std::optional<bool> darkTheme;         // --theme: the player's choice of theme, stored; none keeps it
    engine::RendererChoice renderer = engine::RendererChoice::Auto;  // how a window draws
    bool daily = false;                                              // the board of the day at once
    std::optional<std::chrono::year_month_day> date;                 // the day the wall clock reads; today when absent
    bool demo = false;                                               // the engine demo scene instead of the game
    bool help = false;                                               // print the options and leave

    bool operator==(const Options&) const = default;

    // The given size, else 540 x 960 for a window and the full 1080 x 1920 canvas headless.
    PixelSize DisplaySize() const;
    std::filesystem::path PreferencesFile() const { return dataDir / "prefs.sqlite"; }
};

// Read options, or why the command line could not be read.
struct CommandLineResult {
    Options options;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// The exit code for a command line (or script) that cannot be used.
constexpr int kUsageExitCode = 2;

// Reads the arguments that follow the program name. Options take their value
// as the next argument or after '=' ("--seed 7", "--seed=7"); a later option
// overrides an earlier one; --help stops reading.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints: a usage line and every option with what it does.
std::string HelpText(std::string_view programName);

}  // namespace tessaly
