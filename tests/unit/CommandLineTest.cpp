/*
 * Checks how a list of arguments becomes either a filled Options or an error text. The tests hand
 * their arguments to ParseCommandLine and look at the options or the message in its result. The
 * fixture sets the user's data home first, because the default data folder is worked out from it
 * and would otherwise differ between machines. Tables of accepted and refused command lines carry
 * most of the rules, with the limits tried on both sides. The last test takes options from the
 * help text and feeds them back to the parser, so that the two stay in step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/ScopedEnvironmentVariable.h"

namespace tessaly {
namespace {

using test_support::ScopedEnvironmentVariable;

// Stands in XDG_DATA_HOME during the tests; the expected default folder below is built from the
// same constant, so the two cannot drift apart.
constexpr const char* kDataHome = "/data/home";
const std::filesystem::path kDefaultDataDir = std::filesystem::path(kDataHome) / "Tessaly";

// The options of an empty command line, changed as a case expects.
Options Expected(const std::function<void(Options&)>& change = {}) {
    Options options;
    options.dataDir = kDefaultDataDir;
    // An empty std::function throws when called, so the default argument has to be skipped;
    // Expected() is then the plain defaults.
    if (change) change(options);
    return options;
}

// The expected value is the whole Options, not just the field a case is about, so an option that
// also disturbs another field fails its case.
struct GoodCase {
    const char* title;
    std::vector<std::string> arguments;
    Options expected;
};

// Has no title, since the printed arguments already tell the cases apart.
struct BadCase {
    std::vector<std::string> arguments;
    const char* error;  // a part of the message
};

class CommandLineTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the variable is in place before
    // each body runs, and it stays until the body has ended.
    ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", kDataHome};
};

TEST_F(CommandLineTest, ReadsEveryOptionAndKeepsDefaultsForTheRest) {
    // Values are accepted both as the next argument and after an equals sign. A repeated option
    // takes its last value, which is why software followed by auto gives plain defaults: auto is
    // the default renderer. Reading ends at --help, so the unknown option behind it raises no
    // error. The largest seed, 4294967295, is the highest 32-bit unsigned number.
    const GoodCase cases[] = {
        {"nothing", {}, Expected()},
        {"data dir", {"--data-dir", "/tmp/play"}, Expected([](Options& o) { o.dataDir = "/tmp/play"; })},
        {"data dir after =", {"--data-dir=/tmp/play"}, Expected([](Options& o) { o.dataDir = "/tmp/play"; })},
        {"headless", {"--headless"}, Expected([](Options& o) { o.headless = true; })},
        {"window", {"--window", "800x600"}, Expected([](Options& o) {
             o.window = PixelSize{800, 600};
         })},
        {"window with capital X", {"--window=720X1280"}, Expected([](Options& o) {
             o.window = PixelSize{720, 1280};
         })},
        {"smallest seed", {"--seed", "0"}, Expected([](Options& o) { o.seed = 0u; })},
        {"largest seed", {"--seed", "4294967295"}, Expected([](Options& o) { o.seed = 4294967295u; })},
        {"fixed frame", {"--fixed-dt", "0.05"}, Expected([](Options& o) { o.fixedDelta = 0.05f; })},
        {"longest fixed frame", {"--fixed-dt", "1"}, Expected([](Options& o) { o.fixedDelta = 1.0f; })},
        {"shortest fixed frame", {"--fixed-dt", "0.001"}, Expected([](Options& o) { o.fixedDelta = 0.001f; })},
        {"script", {"--script", "play.txt"}, Expected([](Options& o) { o.script = "play.txt"; })},
        {"offline", {"--offline"}, Expected([](Options& o) { o.offline = true; })},
        {"read-only data", {"--read-only-data"}, Expected([](Options& o) { o.readOnlyData = true; })},
        {"level", {"--level", "2:0"}, Expected([](Options& o) {
             // The mode comes before the colon and counts from 1, the id comes after it and counts
             // from 0, so 2:0 is the first id of mode 2.
             o.level = tessaly::LevelChoice{2, 0};
         })},
        {"level after =", {"--level=3:29"}, Expected([](Options& o) {
             o.level = tessaly::LevelChoice{3, 29};
         })},
        {"free play", {"--free", "4x4"}, Expected([](Options& o) {
             o.freePlay = tessaly::FreePlaySize{4, 4};
         })},
        {"non-square free play at the limits", {"--free=14X3"}, Expected([](Options& o) {
             // Both limits are allowed values, and the width comes first: 14 wide and 3 high.
             o.freePlay = tessaly::FreePlaySize{14, 3};
         })},
        {"dark theme", {"--theme", "dark"}, Expected([](Options& o) { o.darkTheme = true; })},
        {"light theme", {"--theme=light"}, Expected([](Options& o) { o.darkTheme = false; })},
        {"software renderer", {"--renderer", "software"}, Expected([](Options& o) {
             o.renderer = engine::RendererChoice::Software;
         })},
        {"accelerated renderer", {"--renderer=accelerated"}, Expected([](Options& o) {
             o.renderer = engine::RendererChoice::Accelerated;
         })},
        {"renderer chosen at start", {"--renderer", "software", "--renderer", "auto"}, Expected()},
        {"date", {"--date", "2027-01-03"}, Expected([](Options& o) {
             o.date = std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::January, std::chrono::day{3}};
         })},
        {"leap day", {"--date=2028-02-29"}, Expected([](Options& o) {
             // 2028 is a leap year, so this day exists; the same day in 2027 is among the refused
             // cases.
             o.date = std::chrono::year_month_day{std::chrono::year{2028}, std::chrono::February, std::chrono::day{29}};
         })},
        {"board of the day", {"--daily"}, Expected([](Options& o) { o.daily = true; })},
        {"demo", {"--demo"}, Expected([](Options& o) { o.demo = true; })},
        {"help", {"--help"}, Expected([](Options& o) { o.help = true; })},
        {"help stops reading", {"--help", "--no-such-thing"}, Expected([](Options& o) { o.help = true; })},
        {"later wins", {"--seed", "1", "--seed", "2"}, Expected([](Options& o) { o.seed = 2u; })},
        {"everything",
         {"--headless", "--data-dir", "/d", "--window", "1x2", "--seed", "9", "--fixed-dt", "0.25", "--script", "s",
          "--offline"},
         Expected([](Options& o) {
             // Options of different kinds given together must each keep their own value, with the
             // window at 1 on its shortest side, the smallest allowed.
             o.headless = true;
             o.dataDir = "/d";
             o.window = PixelSize{1, 2};
             o.seed = 9u;
             o.fixedDelta = 0.25f;
             o.script = "s";
             o.offline = true;
         })},
    };
    for (const GoodCase& test : cases) {
        SCOPED_TRACE(test.title);
        const CommandLineResult result = ParseCommandLine(test.arguments);
        // A refused command line ends the test here with the parser's message, as comparing its
        // options would say nothing useful.
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.options, test.expected);
    }
}

// A value can fail by its form or by its range, and the message tells which. "540x" lacks a side
// and gets the form message, while "-5x10" reads as two numbers and gets the range message. When
// several options that start a board are given, the message names them in the fixed order level,
// free, daily, whatever order they were typed in.
TEST_F(CommandLineTest, RefusesUnknownOptionsAndBadValuesWithAReason) {
    // Many cases sit just past a limit: 4294967296 for the seed, 4097 for a window side, 0.0009
    // for the fixed frame, 2 and 15 for a free play side. 1e-45 is above 0, so only the lower
    // limit of 0.001 catches it. "nan" and "inf" are spellings that the standard number readers
    // accept, so they need refusing on their own.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-h"}, "unknown option -h"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--seed"}, "--seed needs a value N"},
        {{"--headless", "--script"}, "--script needs a value FILE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "-1"}, "--seed -1: must be a whole number"},
        {{"--seed", "4294967296"}, "--seed 4294967296: must be a whole number"},
        {{"--seed", "12abc"}, "--seed 12abc: must be a whole number"},
        {{"--window", "540"}, "--window 540: must be WIDTHxHEIGHT"},
        {{"--window", "540x"}, "must be WIDTHxHEIGHT"},
        {{"--window", "x960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "-5x10"}, "sides must be between 1 and 4096"},
        {{"--window", "0x960"}, "sides must be between 1 and 4096"},
        {{"--window", "20000x100"}, "sides must be between 1 and 4096"},
        {{"--window", "16384x16384"}, "sides must be between 1 and 4096"},
        {{"--window", "4097x100"}, "sides must be between 1 and 4096"},
        {{"--fixed-dt", "0"}, "--fixed-dt 0: must be above 0"},
        {{"--fixed-dt", "-0.1"}, "must be above 0"},
        {{"--fixed-dt", "2"}, "at most 1 second"},
        {{"--fixed-dt", "1e-45"}, "--fixed-dt 1e-45: must be at least 0.001 seconds"},
        {{"--fixed-dt", "0.0009"}, "must be at least 0.001 seconds"},
        {{"--fixed-dt", "soon"}, "must be a number of seconds"},
        {{"--fixed-dt", "nan"}, "must be a number of seconds"},
        {{"--fixed-dt", "inf"}, "must be a number of seconds"},
        {{"--data-dir="}, "--data-dir: needs a folder"},
        {{"--script", ""}, "--script: needs a file"},
        {{"--level", "2"}, "--level 2: must be MODE:ID"},
        {{"--level", "a:b"}, "must be MODE:ID"},
        {{"--level", "4:0"}, "the mode must be 1, 2 or 3"},
        {{"--level", "0:3"}, "the mode must be 1, 2 or 3"},
        {{"--level", "1:-1"}, "the level id counts from 0"},
        {{"--free", "4"}, "--free 4: must be WIDTHxHEIGHT, like 4x4"},
        {{"--free", "4x"}, "must be WIDTHxHEIGHT"},
        {{"--free", "2x4"}, "--free 2x4: sides must be between 3 and 14 tiles"},
        {{"--free", "4x15"}, "sides must be between 3 and 14 tiles"},
        {{"--free", "-4x4"}, "sides must be between 3 and 14 tiles"},
        {{"--free"}, "--free needs a value WxH"},
        {{"--level", "1:0", "--free", "3x3"}, "--level and --free each start a board at once"},
        {{"--daily", "--level", "1:0"}, "--level and --daily each start a board at once: give one of them"},
        {{"--free", "4x4", "--daily", "--level", "2:0"}, "--level, --free and --daily each start a board at once"},
        {{"--daily=yes"}, "--daily takes no value"},
        {{"--theme", "Dark"}, "--theme Dark: must be light or dark"},
        {{"--theme", "night"}, "must be light or dark"},
        {{"--theme"}, "--theme needs a value light|dark"},
        {{"--renderer", "opengl"}, "--renderer opengl: must be auto, software or accelerated"},
        {{"--renderer"}, "--renderer needs a value auto|software|accelerated"},
        {{"--date", "2027-1-3"}, "--date 2027-1-3: must be a day of the calendar written YYYY-MM-DD"},
        {{"--date", "2027-02-29"}, "must be a day of the calendar"},
        {{"--date", "2027-13-01"}, "must be a day of the calendar"},
        {{"--date", "2027-01-03T12:00"}, "must be a day of the calendar"},
        {{"--date", "today"}, "must be a day of the calendar"},
        {{"--date"}, "--date needs a value YYYY-MM-DD"},
    };
    for (const BadCase& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.arguments));
        const CommandLineResult result = ParseCommandLine(test.arguments);
        EXPECT_FALSE(result.Ok());
        // Only a part of the message is compared, so the text around it may change without
        // breaking the case; a miss prints the whole message.
        EXPECT_NE(result.error.find(test.error), std::string::npos) << result.error;
    }
}

TEST_F(CommandLineTest, DefaultDataFolderFollowsTheUsersDataHome) {
    // Takes the place of the fixture's value for this test. The parser has to look the variable up
    // when it is called, since a value remembered from earlier would give the wrong folder.
    const ScopedEnvironmentVariable otherHome("XDG_DATA_HOME", "/elsewhere");
    const Options options = ParseCommandLine({}).options;
    EXPECT_EQ(options.dataDir, std::filesystem::path("/elsewhere/Tessaly"));
    // The preferences file lies inside the data folder, so it moves along with it.
    EXPECT_EQ(options.PreferencesFile(), std::filesystem::path("/elsewhere/Tessaly/prefs.sqlite"));
}

TEST_F(CommandLineTest, DisplaySizeDependsOnHeadlessUnlessGiven) {
    struct Case {
        std::vector<std::string> arguments;
        PixelSize expected;
    };
    // A headless run gets twice the sides of the window, 1080 by 1920 against 540 by 960, but a
    // size given with --window wins in both modes.
    const Case cases[] = {
        {{}, {540, 960}},
        {{"--headless"}, {1080, 1920}},
        {{"--window", "300x400"}, {300, 400}},
        {{"--headless", "--window", "300x400"}, {300, 400}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.arguments));
        const PixelSize size = ParseCommandLine(test.arguments).options.DisplaySize();
        EXPECT_EQ(size.width, test.expected.width);
        EXPECT_EQ(size.height, test.expected.height);
    }
}

TEST_F(CommandLineTest, HelpListsEveryOptionWithADescription) {
    const std::string help = HelpText("tessaly");
    // With 0 as its start, rfind can match only at the very beginning, so this asks whether the
    // help starts with the usage line.
    EXPECT_EQ(help.rfind("Usage: tessaly", 0), 0u) << help;
    // Each entry is the option and the name of its value exactly as the help prints them; the loop
    // later splits them at the space.
    const std::string options[] = {"--data-dir DIR",     "--headless",    "--window WxH", "--seed N",
                                   "--fixed-dt S",       "--script FILE", "--offline",    "--read-only-data",
                                   "--level MODE:ID",    "--free WxH",    "--daily",      "--date YYYY-MM-DD",
                                   "--theme light|dark", "--demo",        "--help"};
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        // The two spaces in front and the one behind tie the match to an entry of the list, not to
        // a longer name or a mention inside a sentence.
        const auto at = help.find("  " + option + " ");
        ASSERT_NE(at, std::string::npos) << help;
        // If the entry is on the last line and no line break follows, the length comes out huge
        // and substr simply stops at the end of the text.
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // Skips the two spaces of indent and the option itself, which leaves the padding and the
        // description.
        const std::string description = line.substr(2 + option.size());
        EXPECT_NE(description.find_first_not_of(' '), std::string::npos) << "no description: " << line;
        // Every listed option is one the parser takes.
        std::vector<std::string> arguments = {option.substr(0, option.find(' '))};
        if (option.find(' ') != std::string::npos) {
            const std::string value = option.substr(option.find(' ') + 1);
            // The sample must suit every option that uses the same value name. WxH serves both
            // --window and --free, and 10x10 lies within 1 to 4096 and within 3 to 14. A 1 is a
            // good seed and also the longest fixed frame. Names not listed here, such as DIR and
            // FILE, get "x", so a new kind of value with stricter rules needs its own sample.
            arguments.push_back(value == "WxH"                 ? "10x10"
                                : value == "MODE:ID"           ? "1:0"
                                : value == "light|dark"        ? "dark"
                                : value == "YYYY-MM-DD"        ? "2027-01-03"
                                : value == "N" || value == "S" ? "1"
                                                               : "x");
        }
        // Each option is parsed alone, so --level, --free and --daily do not clash here.
        EXPECT_TRUE(ParseCommandLine(arguments).Ok()) << ParseCommandLine(arguments).error;
    }
}

}  // namespace
}  // namespace tessaly
