/*
 * Turns the program's arguments into an Options value or a single error message, and writes the
 * help text. One table drives both: each row pairs an option's name and help line with a small
 * setter that checks the text and stores the result. The parser finds the row, works out where the
 * value is, and calls the setter, whose returned text is empty on success. Parsing stops at the
 * first error, and checks that involve several options wait until all have been read.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/CalendarDate.h"
#include "core/FreePlaySetup.h"
#include "engine/NumberText.h"
#include "engine/Platform.h"
#include "services/ServiceAddresses.h"

namespace tessaly {

namespace {

// Chooses the default data folder, so another name here would make the game look for its progress
// elsewhere.
constexpr const char* kAppName = "Tessaly";
// Four times the canvas height is enough for any screen; more only costs seconds a frame.
constexpr int kLargestWindowSide = 4096;
constexpr float kLongestFixedFrame = 1.0f;
// Shorter frames would take the scripted game clock years of frames to reach a few seconds.
constexpr float kShortestFixedFrame = 0.001f;
constexpr float kLongestAdSeconds = 120.0f;
// Free play's boards, as its chooser offers them.
constexpr int kSmallestFreeSide = FreePlaySetup::kSmallestSide;
constexpr int kLargestFreeSide = FreePlaySetup::kLargestSide;

// One option: how it is written, what it does, and how its value is stored.
struct OptionSpec {
    std::string_view name;         // "--seed"
    std::string_view valueName;    // "N"; empty for a switch
    std::string_view description;  // one line for --help
    // Stores the value (empty for a switch); returns why it is unusable, or "".
    std::string (*apply)(Options& options, std::string_view value);
};

// A whole decimal number that fits T, and nothing else.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" are refused.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T comes back as an error. Text such as "12x" parses as 12 but ends
    // before the last character, which the comparison of end catches.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string SetDataDir(Options& options, std::string_view value) {
    // An empty folder has to be refused, because an empty dataDir means "not given" to the parser,
    // which would then quietly use the default one.
    if (value.empty()) return "needs a folder";
    options.dataDir = std::filesystem::path(value);
    return {};
}

// Switches ignore their value, as the parser has already refused one written with an equals sign.
std::string SetHeadless(Options& options, std::string_view) {
    options.headless = true;
    return {};
}

std::string SetWindow(Options& options, std::string_view value) {
    // The split is at the first cross, so in "540x960x2" the height would be "960x2", which is not
    // a whole number and is refused.
    const auto cross = value.find_first_of("xX");
    if (cross == std::string_view::npos) return "must be WIDTHxHEIGHT, like 540x960";
    const auto width = WholeNumber<int>(value.substr(0, cross));
    const auto height = WholeNumber<int>(value.substr(cross + 1));
    if (!width || !height) return "must be WIDTHxHEIGHT, like 540x960";
    if (*width < 1 || *height < 1 || *width > kLargestWindowSide || *height > kLargestWindowSide) {
        return "sides must be between 1 and " + std::to_string(kLargestWindowSide) + " pixels";
    }
    options.window = PixelSize{*width, *height};
    return {};
}

std::string SetSeed(Options& options, std::string_view value) {
    const auto seed = WholeNumber<std::uint32_t>(value);
    // The limit is the largest 32-bit unsigned value. A minus sign is not accepted for an unsigned
    // type, so "-1" fails instead of wrapping round.
    if (!seed) return "must be a whole number from 0 to 4294967295";
    options.seed = *seed;
    return {};
}

std::string SetFixedDelta(Options& options, std::string_view value) {
    float seconds = 0;
    const auto [end, error] = engine::FloatFromChars(value.data(), value.data() + value.size(), seconds);
    // Infinity and NaN can be parsed as floats, so they are ruled out here, before the range
    // checks.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds)) {
        return "must be a number of seconds, like 0.0166667";
    }
    // Zero and negatives are answered first, so the message about 0.001 is left for small positive
    // values such as 0.0005.
    if (seconds <= 0 || seconds > kLongestFixedFrame) return "must be above 0 and at most 1 second";
    if (seconds < kShortestFixedFrame) return "must be at least 0.001 seconds (1 ms)";
    options.fixedDelta = seconds;
    return {};
}

std::string SetScript(Options& options, std::string_view value) {
    if (value.empty()) return "needs a file";
    options.script = std::filesystem::path(value);
    return {};
}

std::string SetPicture(Options& options, std::string_view value) {
    if (value.empty()) return "needs a file";
    options.picture = std::filesystem::path(value);
    return {};
}

std::string SetOffline(Options& options, std::string_view) {
    options.offline = true;
    return {};
}

std::string SetReadOnlyData(Options& options, std::string_view) {
    options.readOnlyData = true;
    return {};
}

std::string SetRemoteConfig(Options& options, std::string_view value) {
    // An empty reason means the address is usable; otherwise the reason becomes the setter's own
    // error.
    if (std::string why = WhyNotRemoteConfigAddress(value); !why.empty()) return why;
    options.remoteConfigUrl = std::string(value);
    return {};
}

std::string SetCollector(Options& options, std::string_view value) {
    if (std::string why = WhyNotCollectorAddress(value); !why.empty()) return why;
    options.collectorUrl = std::string(value);
    return {};
}

std::string SetAds(Options& options, std::string_view value) {
    if (value != "house" && value != "none") return "must be house or none";
    options.adsEnabled = value == "house";
    return {};
}

std::string SetAdSeconds(Options& options, std::string_view value) {
    float seconds = 0;
    const auto [end, error] = engine::FloatFromChars(value.data(), value.data() + value.size(), seconds);
    // The finite test is needed as well as the range: comparisons with NaN are false, so NaN would
    // pass both limits. Zero is allowed here, unlike for the fixed frame.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > kLongestAdSeconds) {
        // Cast to a whole number so that the message says 120 and not 120.000000.
        return "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestAdSeconds));
    }
    options.adSeconds = seconds;
    return {};
}

std::string SetLevel(Options& options, std::string_view value) {
    const auto colon = value.find(':');
    // A missing colon is handled apart because npos + 1 wraps to 0: without the test, "2" would
    // give "2" for both halves and be read as 2:2.
    const auto mode = colon == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(0, colon));
    const auto id = colon == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(colon + 1));
    if (!mode || !id) return "must be MODE:ID, like 2:0";
    if (*mode < 1 || *mode > 3) return "the mode must be 1, 2 or 3";
    // Only the lower bound is checked, as the parser does not know how many levels a mode has.
    if (*id < 0) return "the level id counts from 0";
    options.level = LevelChoice{*mode, *id};
    return {};
}

std::string SetFreePlay(Options& options, std::string_view value) {
    const auto cross = value.find_first_of("xX");
    // The same guard as for the level: without it a plain "4" would be read as 4x4.
    const auto columns = cross == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(0, cross));
    const auto rows = cross == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(cross + 1));
    if (!columns || !rows) return "must be WIDTHxHEIGHT, like 4x4";
    if (*columns < kSmallestFreeSide || *columns > kLargestFreeSide || *rows < kSmallestFreeSide ||
        *rows > kLargestFreeSide) {
        return "sides must be between " + std::to_string(kSmallestFreeSide) + " and " +
               std::to_string(kLargestFreeSide) + " tiles";
    }
    options.freePlay = FreePlaySize{*columns, *rows};
    return {};
}

std::string SetTheme(Options& options, std::string_view value) {
    if (value != "light" && value != "dark") return "must be light or dark";
    options.darkTheme = value == "dark";
    return {};
}

std::string SetRenderer(Options& options, std::string_view value) {
    // Names are matched exactly, capitals included, and an unknown one leaves the earlier choice
    // untouched.
    if (value == "auto") {
        options.renderer = engine::RendererChoice::Auto;
    } else if (value == "software") {
        options.renderer = engine::RendererChoice::Software;
    } else if (value == "accelerated") {
        options.renderer = engine::RendererChoice::Accelerated;
    } else {
        return "must be auto, software or accelerated";
    }
    return {};
}

std::string SetDaily(Options& options, std::string_view) {
    options.daily = true;
    return {};
}

std::string SetDate(Options& options, std::string_view value) {
    // DateFromText gives nothing for text it cannot accept as a date, so the option is stored only
    // when there is a real value.
    const auto date = DateFromText(value);
    if (!date) return "must be a day of the calendar written YYYY-MM-DD, like 2027-01-03";
    options.date = *date;
    return {};
}

std::string SetDemo(Options& options, std::string_view) {
    options.demo = true;
    return {};
}

std::string SetHelp(Options& options, std::string_view) {
    options.help = true;
    return {};
}

// Every option the game understands, in the order --help lists them.
const OptionSpec kOptions[] = {
    {"--data-dir", "DIR", "keep progress and settings in DIR (default: the user's data folder)", SetDataDir},
    {"--headless", "", "draw off-screen without a window or sound, as fast as possible", SetHeadless},
    {"--window", "WxH", "window size in pixels (default 540x960; headless 1080x1920)", SetWindow},
    {"--seed", "N", "seed the random numbers with N, for repeatable boards", SetSeed},
    {"--fixed-dt", "S", "advance game and real time by S seconds every frame", SetFixedDelta},
    {"--script", "FILE", "play the automation script FILE, then quit", SetScript},
    {"--offline", "", "run as if there were no network", SetOffline},
    {"--read-only-data", "", "only read the data folder, as when another game has it: show the progress, keep nothing",
     SetReadOnlyData},
    {"--remote-config", "URL", "fetch the remote configuration from URL (http, https or file)", SetRemoteConfig},
    {"--collector", "URL", "send analytics events to URL (http or https)", SetCollector},
    {"--ads", "house|none", "rewarded videos from the house network (default), or none at all", SetAds},
    {"--ad-seconds", "S", "a rewarded video's countdown, in seconds (default 5)", SetAdSeconds},
    {"--level", "MODE:ID", "start the level whose id is ID (from 0) in mode 1, 2 or 3 at once", SetLevel},
    {"--free", "WxH", "start free play on a board W tiles wide and H high (3 to 14 each) at once", SetFreePlay},
    {"--picture", "FILE", "start by choosing how to cut the photo FILE (PNG or JPEG) for the player's own pictures",
     SetPicture},
    {"--theme", "light|dark", "play in the light or the dark theme (kept, as the settings switch keeps it)", SetTheme},
    {"--renderer", "auto|software|accelerated",
     "how a window draws (default auto: the graphics card, or software where OpenGL is drawn by the CPU)", SetRenderer},
    {"--daily", "", "start the board of the day at once", SetDaily},
    {"--date", "YYYY-MM-DD", "run as if today were that day (UTC), for repeatable boards of the day", SetDate},
    {"--demo", "", "show the small engine demo scene instead of the game", SetDemo},
    {"--help", "", "show this help and quit", SetHelp},
};

// The options that start a board, when more than one was given ("--level and --daily"); else "".
std::string BoardsStarted(const Options& options) {
    // Collected in this fixed order whatever the order on the command line, so the message is the
    // same for the same options.
    std::vector<std::string_view> given;
    if (options.level) given.push_back("--level");
    if (options.freePlay) given.push_back("--free");
    if (options.daily) given.push_back("--daily");
    if (given.size() < 2) return {};
    std::string names;
    for (std::size_t index = 0; index < given.size(); ++index) {
        // The last name is joined by "and", the ones before it by commas: three options give
        // "--level, --free and --daily", two give "--level and --daily".
        if (index > 0) names += index + 1 == given.size() ? " and " : ", ";
        names += given[index];
    }
    return names;
}

// Names must match in full, so abbreviations are not found. The result points into the constant
// table and stays valid for the whole run, or is null.
const OptionSpec* FindOption(std::string_view name) {
    const auto* found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const OptionSpec& option) { return option.name == name; });
    return found == std::end(kOptions) ? nullptr : found;
}

}  // namespace

// A size given by the player wins even when headless; the two defaults share the same 9:16 shape.
PixelSize Options::DisplaySize() const {
    if (window) return *window;
    return headless ? PixelSize{1080, 1920} : PixelSize{540, 960};
}

// The arguments must not include the program's own name, since the first one is already read as an
// option. An error returns at once with the options half filled, so callers check the error before
// using them. An option given twice keeps its last value: "--seed 1 --seed 2" leaves 2.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    // Nothing after --help is read, so later mistakes do not hide the help, though an error before
    // it is still reported.
    for (std::size_t i = 0; i < arguments.size() && !result.options.help; ++i) {
        const std::string_view argument = arguments[i];
        const auto equals = argument.find('=');
        // Without an equals sign the position is npos and substr returns the whole argument;
        // "--seed=5" gives "--seed".
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* option = argument.starts_with("--") ? FindOption(name) : nullptr;
        if (!option) {
            result.error = argument.starts_with("-") ? "unknown option " + std::string(name)
                                                     : "unexpected argument \"" + std::string(argument) + "\"";
            return result;
        }
        const bool takesValue = !option->valueName.empty();
        std::string_view value;
        if (equals != std::string_view::npos) {
            // The test is for the sign and not for a value, so "--offline=" is refused too.
            if (!takesValue) {
                result.error = std::string(option->name) + " takes no value";
                return result;
            }
            // Only the first equals sign divides, so a value may contain others, as the query of a
            // URL does.
            value = argument.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 == arguments.size()) {
                result.error = std::string(option->name) + " needs a value " + std::string(option->valueName);
                return result;
            }
            // The next argument is taken as the value even if it starts with dashes, and the
            // increment keeps the loop from reading it again as an option.
            value = arguments[++i];
        }
        // The value is a view into the caller's arguments, so setters copy whatever they keep.
        if (std::string why = option->apply(result.options, value); !why.empty()) {
            // The refused text is repeated in the message, as in "--level 4:0: the mode must be 1,
            // 2 or 3", and left out when it is empty.
            const std::string shown = value.empty() ? "" : " " + std::string(value);
            result.error = std::string(option->name) + shown + ": " + why;
            return result;
        }
    }
    // Checked after the loop because the options may come in any order, and skipped for --help so
    // that the help is still shown when two boards were asked for.
    if (std::string starts = BoardsStarted(result.options); !starts.empty() && !result.options.help) {
        result.error = starts + " each start a board at once: give one of them";
        return result;
    }
    // Filled in last, so past this point a result without an error has a folder even if none was
    // given.
    if (result.options.dataDir.empty()) result.options.dataDir = engine::DefaultDataFolder(kAppName);
    return result;
}

// Builds the list in two passes over the table: the first finds the widest left column, the second
// pads every row to it.
std::string HelpText(std::string_view programName) {
    std::string text = "Usage: " + std::string(programName) + " [options]\n\n";
    text += "Tessaly, a sliding-tile puzzle game.\n\nOptions:\n";
    std::size_t widest = 0;
    for (const OptionSpec& option : kOptions) {
        // The extra 1 is the space between name and value. The longest row is --renderer with 10 +
        // 1 + 25 = 36 characters, so descriptions start after 2 + 36 + 2 = 40. A longer option
        // moves the whole column by itself.
        widest = std::max(widest, option.name.size() + (option.valueName.empty() ? 0 : 1 + option.valueName.size()));
    }
    for (const OptionSpec& option : kOptions) {
        std::string left = std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        left.resize(widest, ' ');
        text += "  " + left + "  " + std::string(option.description) + "\n";
    }
    // The folder is worked out on the spot by the same call the parser uses, so the help names the
    // real default on this machine.
    text += "\nProgress is kept in " + (engine::DefaultDataFolder(kAppName) / "prefs.sqlite").string() +
            " unless --data-dir says otherwise.\n";
    return text;
}

}  // namespace tessaly
