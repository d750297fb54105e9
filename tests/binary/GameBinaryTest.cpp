// Starts the real game binary with automation scripts, headless and in a
// window on an Xvfb server of its own, and checks what it did from its exit
// code, its output, its dumps and its screenshots. Every run keeps its data in
// a fresh folder, so nothing touches the user's own progress.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "binary/BinaryRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

// The help test looks up each of these names in the text printed by --help, so an option is
// covered there only once it is added to this list.
const char* const kEveryOption[] = {"--data-dir",       "--headless", "--window",        "--seed",      "--fixed-dt",
                                    "--script",         "--offline",  "--remote-config", "--collector", "--ads",
                                    "--ad-seconds",     "--level",    "--renderer",      "--demo",      "--help",
                                    "--read-only-data", "--date"};

// A PNG's red, green and blue bytes, row by row; empty when it cannot be read.
// (A window's picture is opaque whatever was drawn, so alpha is left out.)
std::vector<std::uint8_t> ColourBytes(const fs::path& png) {
    // IMG_Load gives null for a missing or unreadable file. The conversion to RGB24 makes every
    // picture three bytes a pixel, whatever format the PNG was stored in, so two pictures can be
    // compared byte by byte.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    // SDL_FreeSurface does nothing on null, so this one call serves both a failed and a successful
    // load, before the early return below.
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> bytes;
    if (picture == nullptr) return bytes;
    for (int y = 0; y < picture->h; ++y) {
        // Rows start pitch bytes apart, which may be more than three bytes a pixel because SDL can
        // pad them. The cast comes before the multiplication, so the offset is worked out in the
        // wider type.
        const auto* row =
            static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
        // Only the 3 * w colour bytes are copied and the padding is left behind, so its undefined
        // contents cannot make equal pictures differ. A 1080 x 1920 picture gives 6220800 bytes.
        bytes.insert(bytes.end(), row, row + 3 * picture->w);
    }
    SDL_FreeSurface(picture);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so each has a folder_ of its own, while all the
// runs inside one test share that folder and its data.
class GameBinaryTest : public ::testing::Test {
protected:
    // Every call uses the same file name, so a test with several runs must let one finish before
    // it writes the script of the next.
    fs::path WriteScript(const std::string& text) const { return folder_.Write("script.txt", text); }
    fs::path DataDir() const { return folder_ / "data"; }

    TemporaryFolder folder_;
};

TEST_F(GameBinaryTest, HeadlessScriptPressesTheDemoButtonThenSavesAPictureAndADump) {
    const fs::path picture = OutputFolder() / "headless-demo.png";
    const fs::path dumpFile = folder_ / "dump.json";
    // The output folder is not the test's own, so a picture left there by an earlier run could
    // pass the size check below. Removing a file that does not exist is no error.
    fs::remove(picture);
    const fs::path script = WriteScript(
        "# count one tap\n"
        "frames 2\n"
        "press ButtonCount\n"
        "wait 0.5\n"
        "screenshot " +
        picture.string() +
        "\n"
        "dump " +
        dumpFile.string() + "\n");

    const Outcome run = RunGame({"--demo", "--headless", "--data-dir", DataDir().string(), "--script", script.string()},
                                folder_.Path());

    // A fatal check, because the dump read next may not exist after a failed run and its parse
    // error would hide what the game said.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = json::parse(TemporaryFolder::Read(dumpFile));
    EXPECT_EQ(DumpedText(dump, "TextCount"), "Taps: 1") << dump.at("texts").dump(2);
    EXPECT_EQ(PngSize(picture), std::make_pair(1080u, 1920u));
    EXPECT_TRUE(fs::exists(DataDir() / "prefs.sqlite")) << "preferences belong in the given data folder";
}

TEST_F(GameBinaryTest, FrameTimeFollowsTheFixedStepOrASixtiethHeadless) {
    struct Case {
        std::vector<std::string> clock;
        long long frames;  // for one second of waiting
    };
    // One second divided by the step gives the frames: 1 / 0.05 is 20 and 1 / 0.25 is 4, while no
    // option at all must give 60. The last case also covers the spelling with an equals sign,
    // where name and value are one argument.
    const Case cases[] = {{{}, 60}, {{"--fixed-dt", "0.05"}, 20}, {{"--fixed-dt=0.25"}, 4}};
    // A dump to "-" goes to standard output, which is parsed whole below, so the game must print
    // nothing else there.
    const fs::path script = WriteScript("wait 1\ndump -\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.clock));
        std::vector<std::string> arguments = {"--demo",           "--headless", "--data-dir",
                                              DataDir().string(), "--script",   script.string()};
        arguments.insert(arguments.end(), test.clock.begin(), test.clock.end());
        const Outcome run = RunGame(arguments, folder_.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json dump = json::parse(run.out);
        // The frame count must match exactly, so rounding in the summed steps may not add or drop
        // a frame. The time itself gets a small tolerance, as a step such as 1/60 has no exact
        // binary value.
        EXPECT_EQ(dump.at("frame").get<long long>(), test.frames);
        EXPECT_NEAR(dump.at("time").get<double>(), 1.0, 1e-4);
    }
}

TEST_F(GameBinaryTest, AScriptWithASyntaxErrorRunsNothingAndNamesTheLine) {
    const fs::path dumpFile = folder_ / "never.json";
    // The third line lacks the tap's y. The dump stands first on purpose: if lines were carried
    // out as they are read, its file would exist by the time the bad one was reached.
    const fs::path script = WriteScript("dump " + dumpFile.string() + "\nframes 2\ntap 10\nframes 1\n");

    const Outcome run = RunGame({"--demo", "--headless", "--data-dir", DataDir().string(), "--script", script.string()},
                                folder_.Path());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dumpFile)) << "nothing may run before the whole script is read";
}

TEST_F(GameBinaryTest, ACommandThatCannotBeCarriedOutStopsWithItsLine) {
    // The second line is well formed, and only its button name matches nothing, so the error can
    // come up only while the script runs. The dump after it would fill standard output, which is
    // how the empty output below proves that the run stopped there.
    const fs::path script = WriteScript("frames 1\npress ButtonNowhere\ndump -\n");

    const Outcome run = RunGame({"--demo", "--headless", "--data-dir", DataDir().string(), "--script", script.string()},
                                folder_.Path());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ButtonCount"), std::string::npos) << "the visible buttons are listed: " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST_F(GameBinaryTest, HelpListsEveryOptionAndExitsWell) {
    const Outcome run = RunGame({"--help"}, folder_.Path());
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : kEveryOption) EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST_F(GameBinaryTest, BadCommandLinesExitWithUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        std::string complaint;  // a part of what stderr must say
    };
    // Each case must end with exit code 2 and its own complaint. /dev/zero never ends, so the size
    // limit has to hold while reading and cannot rely on a length known beforehand. The window
    // case is over the limit on both sides, and February 2027 has only 28 days, so a check of the
    // day against 31 would miss it.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--window", "tall"}, "--window tall"},
        {{"--seed"}, "--seed needs a value"},
        {{"--script", (folder_ / "missing.txt").string()}, "cannot read the script"},
        {{"--script", folder_.Path().string()}, "it is a folder"},
        {{"--script", "/dev/zero"}, "larger than 1048576 bytes"},
        {{"--headless", "--window", "16384x16384"}, "sides must be between 1 and 4096"},
        {{"--headless", "--data-dir", DataDir().string(), "--level", "1:60"}, "there is no level 60 in mode 1"},
        {{"--headless", "--date", "2027-02-30"}, "--date 2027-02-30: must be a day of the calendar"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.arguments));
        const Outcome run = RunGame(test.arguments, folder_.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(test.complaint), std::string::npos) << run.err;
    }
}

TEST_F(GameBinaryTest, TheLevelOptionStartsTheLevelOfThatIdWhenIdsAreNotListPositions) {
    // The shipped resources, with the mode-3 ids rewritten to 0, 1, 5, 6, ...
    const fs::path shipped = fs::path(TESSALY_BINARY).parent_path() / "resources";
    const fs::path resources = folder_ / "resources";
    fs::create_directories(resources / "Data");
    // Everything but Data is linked, not copied. Data has to be a real folder, because a file
    // written through a link would change the shipped resources. On POSIX systems a directory
    // symlink is the same as a plain one, so this works for single files too.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "Data")
            fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    }
    for (const char* file : {"DataMode1.json", "DataMode2.json", "LevelsTime.json"})
        fs::copy_file(shipped / "Data" / file, resources / "Data" / file);
    json levels = json::parse(TemporaryFolder::Read(shipped / "Data" / "DataMode3.json"));
    json& list = levels.at("LevelDataList");
    // The rewrite needs entries beyond the first two, and list[2] is read further down.
    ASSERT_GT(list.size(), 4u);
    // Positions 0 and 1 keep their numbers and later ones move up by three: position 2 becomes id
    // 5 and position 3 becomes id 6. Ids 2 to 4 are then missing, and position 5, if there is one,
    // holds id 8, so a lookup by position cannot pass for one by id.
    for (std::size_t index = 0; index < list.size(); ++index)
        list[index]["id"] = index < 2 ? static_cast<int>(index) : static_cast<int>(index) + 3;
    folder_.Write("resources/Data/DataMode3.json", levels.dump());
    const std::map<std::string, std::optional<std::string>> environment = {{"TESSALY_RESOURCES", resources.string()}};

    const fs::path dumpFile = folder_ / "dump.json";
    const Outcome run =
        RunGameWhenReady({"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--level", "3:5",
                          "--script", WriteScript("ready\nframes 2\ndump " + dumpFile.string() + "\n").string()},
                         folder_.Path(), environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = json::parse(TemporaryFolder::Read(dumpFile));
    EXPECT_EQ(dump.at("level").at("mode"), 3);
    EXPECT_EQ(dump.at("level").at("id"), 5);
    // The mode and id could merely repeat the command line. The picture ties the started level to
    // its entry in the rewritten list.
    EXPECT_EQ(dump.at("level").at("image"), list[2].at("image")) << "the level whose id is 5, third in the list";

    // Position 2 exists in the list but id 2 does not, so the game must refuse it.
    const Outcome refused =
        RunGame({"--headless", "--data-dir", DataDir().string(), "--level", "3:2"}, folder_.Path(), environment);
    EXPECT_EQ(refused.exitCode, 2);
    // The last position is size - 1 and its id is three more, so size + 2. A list of 20 levels
    // would read "0-1, 5-22".
    const std::string ids = "0-1, 5-" + std::to_string(list.size() + 2);
    EXPECT_NE(refused.err.find("there is no level 2 in mode 3 (its ids are " + ids + ")"), std::string::npos)
        << refused.err;
}

TEST_F(GameBinaryTest, InAWindowATapOnTheButtonCounts) {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    // The server must outlive both runs, so it is a local of the test and stops when the test
    // ends.
    const XvfbServer server(*xvfb, folder_.Path());
    ASSERT_TRUE(server.IsRunning()) << TemporaryFolder::Read(folder_ / "xvfb-err.txt");
    const auto environment = WindowEnvironment(server);
    // The list ends with --script so that the path added by the lambda below becomes its value.
    // Nothing may be put between them.
    const std::vector<std::string> window = {"--demo",   "--data-dir", DataDir().string(),
                                             "--window", "540x960",    "--script"};
    auto arguments = [&](const fs::path& script) {
        std::vector<std::string> all = window;
        all.push_back(script.string());
        return all;
    };

    // First where the window shows the button, then a tap at its centre.
    const fs::path layoutFile = folder_ / "layout.json";
    const Outcome layoutRun =
        RunGame(arguments(WriteScript("frames 3\ndump " + layoutFile.string() + "\n")), folder_.Path(), environment);
    ASSERT_EQ(layoutRun.exitCode, 0) << layoutRun.err;
    const json layout = json::parse(TemporaryFolder::Read(layoutFile));
    std::optional<json> rect;
    // The slash in the suffix keeps out a button whose longer name merely ends in ButtonCount.
    for (const json& button : layout.at("buttons")) {
        if (button.at("path").get<std::string>().ends_with("/ButtonCount")) rect = button.at("rect");
    }
    // Fatal, because the rect is dereferenced just below.
    ASSERT_TRUE(rect) << layout.at("buttons").dump(2);
    // A rect is left, top, width and height, so [440, 900, 200, 100] would give the centre 540,
    // 950.
    const double x = (*rect)[0].get<double>() + (*rect)[2].get<double>() / 2;
    const double y = (*rect)[1].get<double>() + (*rect)[3].get<double>() / 2;

    const fs::path picture = OutputFolder() / "window-demo.png";
    const fs::path dumpFile = folder_ / "after-tap.json";
    fs::remove(picture);
    const Outcome tapRun = RunGame(
        arguments(WriteScript("frames 3\ntap " + std::to_string(x) + " " + std::to_string(y) +
                              "\nwait 0.3\nscreenshot " + picture.string() + "\ndump " + dumpFile.string() + "\n")),
        folder_.Path(), environment);
    ASSERT_EQ(tapRun.exitCode, 0) << tapRun.err;
    const json dump = json::parse(TemporaryFolder::Read(dumpFile));
    EXPECT_EQ(DumpedText(dump, "TextCount"), "Taps: 1") << dump.at("texts").dump(2);
    // The window is 540 x 960, yet the screenshot keeps the full 1080 x 1920, the same size as
    // without a window.
    EXPECT_EQ(PngSize(picture), std::make_pair(1080u, 1920u));
}

TEST_F(GameBinaryTest, InAWindowOnAVirtualServerTheGameDrawsInSoftwareTheFrameItDrawsHeadless) {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server(*xvfb, folder_.Path());
    ASSERT_TRUE(server.IsRunning()) << TemporaryFolder::Read(folder_ / "xvfb-err.txt");
    // A virtual X server has no graphics card: its OpenGL, if any, is drawn by the CPU.
    const fs::path inWindow = folder_ / "window.png";
    const fs::path headless = folder_ / "headless.png";
    // With the same fixed step, five frames bring both runs to 0.1 seconds of game time, so
    // anything that moves stands at the same place in both pictures.
    const std::vector<std::string> common = {"--demo",     "--data-dir", DataDir().string(), "--window", "540x960",
                                             "--fixed-dt", "0.02",       "--script"};
    auto arguments = [&](const fs::path& picture, std::vector<std::string> more) {
        std::vector<std::string> all = common;
        // The script path must come first, as the value of the --script that ends the common part.
        // With the extra arguments ahead of it, --headless would land in its place.
        all.push_back(WriteScript("frames 5\nscreenshot " + picture.string() + "\n").string());
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };

    const Outcome window = RunGame(arguments(inWindow, {}), folder_.Path(), WindowEnvironment(server));
    ASSERT_EQ(window.exitCode, 0) << window.err;
    // Both output streams are searched together, so the test does not depend on which one carries
    // the message.
    EXPECT_NE((window.out + window.err).find("drawing with SDL's software renderer"), std::string::npos)
        << window.out << window.err;
    const Outcome offScreen = RunGame(arguments(headless, {"--headless"}), folder_.Path());
    ASSERT_EQ(offScreen.exitCode, 0) << offScreen.err;
    const std::vector<std::uint8_t> windowColours = ColourBytes(inWindow);
    // ColourBytes gives an empty list on failure, and two empty lists are equal. This size check
    // keeps the comparison below from passing when neither picture could be read.
    EXPECT_EQ(windowColours.size(), 1080u * 1920u * 3u);
    // The comparison is exact, with no tolerance for a single differing byte.
    EXPECT_TRUE(windowColours == ColourBytes(headless)) << "the window's frame differs from the headless one";
}

}  // namespace
