/*
 * Checks scripted play of the engine in two halves: the parser that turns text into numbered
 * commands, and the driver that carries them out frame by frame on a headless engine. The
 * fixture's Play joins them: it parses the text, gives the commands to the Automation, calls
 * BeforeFrame from the event pump ahead of each frame, runs the engine until it quits and returns
 * the exit code from Finish. Recorder components in the scene note what the game received and in
 * which frame. The clock advances by a fixed step, so frame numbers and times can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using nlohmann::ordered_json;
using test_support::TemporaryFolder;

// ---------------------------------------------------------------- parsing

struct GoodLine {
    const char* line;
    ScriptAction expected;
};

struct BadLine {
    // A std::string rather than a char pointer, because one case holds a zero byte in the middle
    // that would otherwise end the text early.
    std::string line;
    const char* error;  // a part of the message after "line 3: "
};

TEST(ScriptParserTest, ReadsEveryCommand) {
    // Besides the plain forms, the rows fix the lenient ones: tabs and spaces around words, a
    // trailing comment, 10 steps for a drag that names none, "escape" stored as "Escape", and
    // names with spaces inside, which keep those but lose the trailing ones.
    const GoodLine cases[] = {
        {"frames 3", script::Frames{3}},
        {"frames 0", script::Frames{0}},
        {"  wait 0.5   # half a second", script::Wait{0.5}},
        {"wait 2", script::Wait{2}},
        {"tap 540 960", script::Tap{{540, 960}}},
        {"tap 0 1920", script::Tap{{0, 1920}}},
        {"\ttap\t1080\t0", script::Tap{{1080, 0}}},
        {"drag 100 200 300 400.5", script::Drag{{100, 200}, {300, 400.5f}, 10}},
        {"drag 100 200 300 400 4", script::Drag{{100, 200}, {300, 400}, 4}},
        {"press ButtonCount", script::Press{"ButtonCount"}},
        {"press Popup/Next", script::Press{"Popup/Next"}},
        {"key Left", script::Key{{"Left"}}},
        {"key escape", script::Key{{"Escape"}}},
        {"key Ctrl+Z", script::Key{{"Z", true, false}}},
        {"key Shift+Tab", script::Key{{"Tab", false, true}}},
        {"key AC Back", script::Key{{"AC Back"}}},
        {"pause", script::Pause{}},
        {"resume", script::Resume{}},
        {"screenshot out/shot.png", script::Screenshot{"out/shot.png"}},
        {"screenshot my shots/a.png  ", script::Screenshot{"my shots/a.png"}},
        {"drop photos/beach day.jpg", script::Drop{"photos/beach day.jpg"}},
        {"dump -", script::Dump{"-"}},
        {"dump state.json # after the tap", script::Dump{"state.json"}},
        {"quit", script::Quit{}},
    };
    for (const GoodLine& test : cases) {
        SCOPED_TRACE(test.line);
        const ParsedScript parsed = ParseScript(test.line);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u);
        // Each row is a script of its own, so its command carries line number 1.
        EXPECT_EQ(parsed.commands[0], (ScriptCommand{1, test.expected}));
    }
}

TEST(ScriptParserTest, RefusesABadLineNamingItsNumber) {
    // Several rows sit just past a limit, such as 100001 frames or 3601 seconds, and others are
    // numbers too big for the integer type, which must be refused rather than wrap round. Command
    // names are case-sensitive, so "Tap" is unknown. The row with the zero byte passes its length
    // of 8, since the string constructor would otherwise stop at that byte.
    const BadLine cases[] = {
        {"jump 1", "unknown command \"jump\""},
        {"Tap 1 2", "unknown command \"Tap\""},
        {"frames", "frames takes N"},
        {"frames 1 2", "frames takes N, not \"1 2\""},
        {"frames -1", "N must be a whole number from 0 to 100000"},
        {"frames 100001", "N must be a whole number from 0 to 100000"},
        {"frames 2147483647", "N must be a whole number from 0 to 100000"},
        {"frames 99999999999999999999", "N must be a whole number"},
        {"frames 1.5", "N must be a whole number"},
        {"wait", "wait takes S"},
        {"wait -1", "S cannot be negative"},
        {"wait 3601", "S can be at most 3600"},
        {"wait 1e300", "S can be at most 3600"},
        {"wait soon", "S must be a number, not \"soon\""},
        {"wait nan", "S must be a number"},
        {"wait inf", "S must be a number"},
        {"tap 10", "tap takes X Y"},
        {"tap 1 2 3", "tap takes X Y"},
        {"tap left 2", "X must be a number"},
        {"tap 1100 10", "lies outside the 1080 x 1920 screen"},
        {"tap 10 -1", "lies outside the 1080 x 1920 screen"},
        {"drag 1 2 3", "drag takes X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 5 6", "drag takes X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 0", "STEPS must be a whole number from 1 to 1000"},
        {"drag 1 2 3 4 2147483647", "STEPS must be a whole number from 1 to 1000"},
        {"drag 1 2 3 2000", "lies outside"},
        {"press", "press needs a button name"},
        {"press /Next", "not a path of object names"},
        {"press Next/", "not a path of object names"},
        {"press Popup//Next", "not a path of object names"},
        {"key", "key needs a key name"},
        {"key Sideways", "\"Sideways\" is not a key name"},
        {"key Ctrl+", "\"Ctrl+\" is not a key name"},
        {"key Ctrl+Alt+Shift+Gui+Left", "key: \"Alt\" in \"Ctrl+Alt+Shift+Gui+Left\" is not a modifier"},
        {"key Shift+Sideways", "key: \"Shift+Sideways\" is not a key name"},
        {std::string("ta\0p 1 2", 8), "unknown command \"ta\\x00p\""},
        {"frames \x1b[2J", "not \"\\x1b[2J\""},
        {"pause now", "pause takes no arguments"},
        {"resume 1", "resume takes no arguments"},
        {"quit 0", "quit takes no arguments"},
        {"screenshot", "screenshot needs a file name"},
        {"dump   # nothing", "dump needs a file name or -"},
    };
    for (const BadLine& test : cases) {
        SCOPED_TRACE(test.line);
        // A comment and a blank line first: they count as lines too.
        const ParsedScript parsed = ParseScript(std::string("# setup\n\n") + test.line + "\nframes 1\n");
        // One bad line rejects the whole script: the valid "frames 1" after it must not survive,
        // so a caller cannot run half a script.
        EXPECT_FALSE(parsed.Ok());
        EXPECT_TRUE(parsed.commands.empty());
        // rfind with start position 0 can match only at the beginning, which makes this a
        // starts-with check.
        EXPECT_EQ(parsed.error.rfind("line 3: ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(test.error), std::string::npos) << parsed.error;
        // Printed as it stands, the message must not hold a control byte from the script.
        EXPECT_TRUE(std::none_of(parsed.error.begin(), parsed.error.end(), [](char c) {
            // Where char is signed, bytes from 0x80 up are negative and would count as control
            // bytes without the cast.
            return static_cast<unsigned char>(c) < 0x20;
        })) << parsed.error;
    }
}

TEST(ScriptParserTest, RefusesScriptsBeyondTheirSizeAndCommandLimits) {
    std::string manyTaps;
    for (std::size_t i = 0; i <= ScriptLimits::kMostCommands; ++i) manyTaps += "tap 1 1\n";
    const ParsedScript tooMany = ParseScript(manyTaps);
    EXPECT_FALSE(tooMany.Ok());
    EXPECT_TRUE(tooMany.commands.empty());
    EXPECT_NE(tooMany.error.find("line 20001: a script holds at most 20000 commands"), std::string::npos)
        << tooMany.error;
    // "tap 1 1" and its newline are 8 characters, so this removes exactly the last command and
    // leaves 20000.
    manyTaps.resize(manyTaps.size() - 8);
    EXPECT_TRUE(ParseScript(manyTaps).Ok()) << "exactly the most commands is fine";

    // One byte over the limit, and all of it a single comment, so nothing but the size can be the
    // reason for the refusal.
    const std::string huge(ScriptLimits::kLargestScriptBytes + 1, '#');
    const ParsedScript tooLarge = ParseScript(huge);
    EXPECT_FALSE(tooLarge.Ok());
    EXPECT_NE(tooLarge.error.find("larger than 1048576 bytes"), std::string::npos) << tooLarge.error;
}

TEST(ScriptFileTest, FoldersEndlessDevicesAndMissingFilesAreRefusedWithTheReason) {
    TemporaryFolder folder;
    // The two devices never reach an end of file, so the loader has to stop at the size limit
    // while reading. A loader that first read to the end would hang here.
    const struct {
        std::filesystem::path file;
        const char* error;
    } cases[] = {
        {folder.Path(), "it is a folder"},
        {"/dev/zero", "larger than 1048576 bytes"},
        {"/dev/urandom", "larger than 1048576 bytes"},
        {folder / "missing", "cannot read the script"},
        {folder.Write("bad", "frames 1\nfly\n"), "line 2: unknown command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const ParsedScript parsed = LoadScript(c.file);
        EXPECT_FALSE(parsed.Ok());
        // The message has to name the file as well as the reason, also when the error comes from
        // the parser, as with the "bad" script.
        EXPECT_NE(parsed.error.find(c.file.string()), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
    const ParsedScript good = LoadScript(folder.Write("good", "frames 2\nquit\n"));
    EXPECT_TRUE(good.Ok()) << good.error;
    EXPECT_EQ(good.commands.size(), 2u);
}

TEST(ScriptParserTest, NumbersCommandsByTheirLinesSkippingCommentsAndBlanks) {
    const ParsedScript parsed = ParseScript("# start\r\nframes 2\r\n\r\n   \r\ntap 1 2 # go\r\n#end\r\nquit");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const std::vector<ScriptCommand> expected = {
        {2, script::Frames{2}},
        {5, script::Tap{{1, 2}}},
        {7, script::Quit{}},
    };
    EXPECT_EQ(parsed.commands, expected);
}

// ---------------------------------------------------------------- the driver

// Everything a pointer receiver heard, with the frame it heard it in.
struct Heard {
    std::string what;
    Vector2 position;
    long long frame = 0;
};

// All six handlers append to one list, so the order between different kinds of event is kept and
// can be checked, as can the frame each one arrived in.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    std::vector<Heard> heard;

    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin-drag", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Note("end-drag", event); }

    // Returns copies of the entries of one kind, in the order they were heard.
    std::vector<Heard> Only(const std::string& what) const {
        std::vector<Heard> found;
        for (const Heard& entry : heard) {
            if (entry.what == what) found.push_back(entry);
        }
        return found;
    }

private:
    void Note(const char* what, const PointerEvent& event) {
        heard.push_back({what, event.position, engine().Time().frameCount});
    }
};

// Counts going to the background, coming back and quitting.
class LifecycleRecorder : public Component {
public:
    // True for going to the background and false for coming back, in order, so that a missing or
    // doubled call shows up.
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// Quits the game from inside a frame, as a quit button would.
class QuitAtFrame : public Component {
public:
    long long frame = 0;
    void Update() override {
        // Quit is called during Update, in the middle of a frame, and not between frames as the
        // script's own quit command is handled.
        if (engine().Time().frameCount == frame) engine().Quit();
    }
};

// A script that does not end would hang the test run. Past this frame count the pump quits the
// engine instead; the scripts here need far fewer frames.
constexpr long long kRunawayFrames = 10000;

// A headless engine with a 540 x 960 picture (half the script screen, so
// every point must be converted) and a canvas scaled like the game's.
class AutomationTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list. MakeParts
    // uses displayLog_ and sets clock_, and MakeCanvas uses engine_, so those have to stand before
    // the members they help to build.
    AutomationTest() : engine_(MakeParts()), canvas_(MakeCanvas()) {}

    EngineParts MakeParts() {
        EngineParts parts;
        displayLog_.SetEcho(false);
        parts.display = std::make_unique<HeadlessDisplay>(540, 960, displayLog_);
        // With 0.1 s a frame the expected times follow from the frame count: three frames give 0.3
        // s.
        auto clock = std::make_unique<FixedFrameClock>(0.1f);
        // The raw pointer is taken before the move empties the unique_ptr. The clock then belongs
        // to the engine parts, and clock_ is just a way for tests to change its step.
        clock_ = clock.get();
        parts.clock = std::move(clock);
        parts.resourceRoot = TESSALY_TEST_RESOURCES;
        parts.echoLog = false;
        return parts;
    }

    GameObject& MakeCanvas() {
        auto canvas = std::make_unique<GameObject>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
        // The engine takes ownership of the canvas, and the fixture keeps a reference to it for
        // adding children.
        return engine_.AddRoot(std::move(canvas));
    }

    // A child placed by its top-left corner and size in script units, measured from the parent's top-left.
    static GameObject& AddBox(GameObject& parent, const std::string& name, Rect box) {
        GameObject& child = parent.CreateChild(name);
        child.Rect().SetAnchor({0.0f, 1.0f});
        child.Rect().pivot = {0.0f, 1.0f};
        // Script units count y downwards and the anchored position counts it upwards, so y changes
        // sign: a box at y 200 gets -200 from the parent's top edge.
        child.Rect().anchoredPosition = {box.x, -box.y};
        child.Rect().SetSize({box.width, box.height});
        return child;
    }

    // A receiver over the whole screen that records every pointer event.
    PointerRecorder& AddPointerPad() {
        GameObject& pad = canvas_.CreateChild("Pad");
        // The pad has to cover the corners too, because taps at 0, 0 and at 1080, 1920 are
        // expected to reach it.
        pad.Rect().StretchToParent();
        pad.AddComponent<Image>();
        return pad.AddComponent<PointerRecorder>();
    }

    // A tappable button that counts its clicks by path.
    Button& AddButton(GameObject& parent, const std::string& name, Rect box) {
        GameObject& object = AddBox(parent, name, box);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The path is asked for at the click, so the counter's key is the full path, for example
        // "Canvas/Popup/Next". The object is captured by reference and has to be alive when its
        // button is clicked.
        button.AddListener([this, &object] { ++clicks_[object.Path()]; });
        return button;
    }

    // Plays a script to its end, as the game's frame loop does; gives the exit code.
    int Play(std::string_view text) {
        ParsedScript parsed = ParseScript(text);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // int. A script that fails to parse is recorded as a test failure and the run goes on.
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        automation_.Play(std::move(parsed.commands));
        // The pump runs ahead of each frame, so what BeforeFrame injects there is seen by the
        // components in the frame that follows.
        engine_.SetEventPump([this](Engine& engine) {
            automation_.BeforeFrame();
            if (engine.Time().frameCount > kRunawayFrames) {
                ADD_FAILURE() << "the script never ended";
                engine.Quit();
            }
        });
        engine_.Run();
        // Finish comes after Run has returned, since only then is it known whether the script got
        // to its end or the game quit before that.
        return automation_.Finish();
    }

    long long Frames() const { return engine_.Time().frameCount; }

    // The parse throws if the output holds more than one JSON document, so this suits scripts with
    // a single "dump -". The ordered type keeps the fields in the order written, which some tests
    // compare.
    ordered_json DumpedToOutput() const { return ordered_json::parse(output_.str()); }

    Log displayLog_;
    // Must stay above engine_: MakeParts fills this pointer while engine_ is being built, and a
    // later declaration would let the nullptr here overwrite it.
    FixedFrameClock* clock_ = nullptr;
    Engine engine_;
    GameObject& canvas_;
    std::ostringstream output_;
    std::ostringstream errors_;
    // Declared after the engine and the streams it is given, so it is built after them and
    // destroyed before them.
    Automation automation_{engine_, output_, errors_};
    std::map<std::string, int> clicks_;
};

TEST_F(AutomationTest, TapPressesAndReleasesAtTheConvertedPointInOneFrame) {
    struct Case {
        Vector2 script;
        Vector2 screen;
    };
    // The display is half the script screen in both directions, so 216, 1536 becomes 108, 768. The
    // corners check that the far edge still counts as on the screen.
    const Case cases[] = {
        {{540, 960}, {270, 480}},
        {{0, 0}, {0, 0}},
        {{1080, 1920}, {540, 960}},
        {{216, 1536}, {108, 768}},
    };
    PointerRecorder& pad = AddPointerPad();
    std::string script = "frames 2\n";
    for (const Case& test : cases) {
        // to_string writes the floats as "540.000000", which also shows that tap takes fractions.
        script += "tap " + std::to_string(test.script.x) + " " + std::to_string(test.script.y) + "\n";
    }
    ASSERT_EQ(Play(script), 0) << errors_.str();

    // A tap uses one frame: two from the frames command and four for the taps make six.
    EXPECT_EQ(Frames(), 2 + static_cast<long long>(std::size(cases)));
    const std::string tapEvents[] = {"down", "up", "click"};
    ASSERT_EQ(pad.heard.size(), std::size(tapEvents) * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const long long frame = 3 + static_cast<long long>(i);
        for (std::size_t j = 0; j < std::size(tapEvents); ++j) {
            // The events lie in one flat list, three to a tap. The "up" of the third tap (i = 2, j
            // = 1) is entry 7, and it belongs to frame 5.
            const Heard& heard = pad.heard[std::size(tapEvents) * i + j];
            EXPECT_EQ(heard.what, tapEvents[j]);
            EXPECT_EQ(heard.frame, frame);
            EXPECT_EQ(heard.position, cases[i].screen) << heard.position.x << ", " << heard.position.y;
        }
    }
}

// Records the keys each frame hands to the game.
class KeyRecorder : public Component {
public:
    std::vector<std::pair<long long, KeyPress>> heard;
    void Update() override {
        // Reading the list in each Update also catches a key that lingers: one still reported in
        // the next frame would be recorded twice and break the comparison.
        for (const KeyPress& key : engine().Keys().PressedThisFrame())
            heard.emplace_back(engine().Time().frameCount, key);
    }
};

TEST_F(AutomationTest, EachKeyIsPressedInAFrameOfItsOwn) {
    KeyRecorder& recorder = canvas_.CreateChild("Keys").AddComponent<KeyRecorder>();
    ASSERT_EQ(Play("frames 1\nkey Left\nkey Ctrl+Z\nframes 2\nkey Escape\n"), 0) << errors_.str();
    // Frame 1 is the first command, Left comes in 2 and Ctrl+Z in 3, frames 4 and 5 pass without
    // keys, and Escape comes in 6.
    const std::vector<std::pair<long long, KeyPress>> expected = {
        {2, {"Left"}}, {3, {"Z", true, false}}, {6, {"Escape"}}};
    EXPECT_EQ(recorder.heard, expected);
    EXPECT_EQ(Frames(), 6);
}

TEST_F(AutomationTest, DragPressesMovesInEvenStepsThenReleases) {
    PointerRecorder& pad = AddPointerPad();
    ASSERT_EQ(Play("drag 100 200 900 200 4"), 0) << errors_.str();

    // Down in frame 1, four moves in frames 2 to 5, up in frame 6.
    EXPECT_EQ(Frames(), 6);
    const auto downs = pad.Only("down");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].frame, 1);
    EXPECT_EQ(downs[0].position, Vector2(50, 100));
    const auto drags = pad.Only("drag");
    ASSERT_EQ(drags.size(), 4u);
    for (std::size_t i = 0; i < drags.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drags[i].frame, 2 + static_cast<long long>(i));
        // The 800 script units are cut into four steps of 200, which are 100 on the display: from
        // 50 the pointer goes to 150, 250, 350 and 450.
        EXPECT_EQ(drags[i].position, Vector2(50.0f + 100.0f * static_cast<float>(i + 1), 100));
    }
    const auto ends = pad.Only("end-drag");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].frame, 6);
    // The release happens where the last move ended, so it takes a frame but covers no distance.
    EXPECT_EQ(ends[0].position, Vector2(450, 100));
    EXPECT_TRUE(pad.Only("click").empty()) << "a drag is not a tap";
}

TEST_F(AutomationTest, DragTakesTenStepsUnlessTold) {
    PointerRecorder& pad = AddPointerPad();
    ASSERT_EQ(Play("drag 0 0 1000 0"), 0) << errors_.str();
    EXPECT_EQ(pad.Only("drag").size(), 10u);
    // Ten moves plus one frame for the press and one for the release.
    EXPECT_EQ(Frames(), 12);
}

struct PressCase {
    const char* name;
    const char* pressed;                // the path tapped, or null when the press must fail
    std::vector<const char*> mentions;  // what the failure must list

    // GoogleTest finds this function by its name and argument type and prints the case with it,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const PressCase& test, std::ostream* out) { *out << "press " << test.name; }
};

// Buttons with names that look alike, and hidden ones that must never match.
class AutomationPressTest : public AutomationTest, public ::testing::WithParamInterface<PressCase> {
protected:
    AutomationPressTest() {
        GameObject& popup = AddBox(canvas_, "Popup", {0, 0, 1080, 600});
        AddButton(popup, "Next", {100, 100, 200, 100});
        // Its name ends in "Next" as text, but it is a different name, so "press Next" must not
        // find it or report two matches.
        AddButton(popup, "ButtonNext", {400, 100, 200, 100});
        // This "Play" and the one in the next box differ by parent alone, so the bare name is
        // ambiguous and "Menu/Play" is not.
        AddButton(AddBox(canvas_, "Menu", {0, 600, 1080, 300}), "Play", {100, 50, 200, 100});
        AddButton(AddBox(canvas_, "Other", {0, 900, 1080, 300}), "Play", {100, 50, 200, 100});
        GameObject& hidden = AddBox(canvas_, "Hidden", {0, 1200, 1080, 200});
        AddButton(hidden, "Close", {100, 50, 200, 100});
        // Only the parent is switched off. The button inside is still active itself, so the search
        // has to take the parents into account.
        hidden.SetActive(false);
        // A button of no size has no point that could be tapped.
        AddButton(AddBox(canvas_, "Empty", {500, 1500, 100, 100}), "Close", {0, 0, 0, 0});
        // The box starts at x 1200, beyond the 1080 of the script screen, so this button lies
        // wholly outside it.
        AddButton(AddBox(canvas_, "Gone", {1200, 1500, 200, 100}), "Close", {0, 0, 200, 100});
    }
};

TEST_P(AutomationPressTest, TapsTheOneVisibleButtonWhosePathEndsWithWholeNames) {
    const PressCase& test = GetParam();
    // The press stands on the second line of the script, which is the line number the failure
    // message is checked for.
    const int exitCode = Play(std::string("frames 1\npress ") + test.name);
    if (test.pressed) {
        EXPECT_EQ(exitCode, 0) << errors_.str();
        // Comparing the whole map proves that the right button got exactly one click and no other
        // button got one.
        EXPECT_EQ(clicks_, (std::map<std::string, int>{{test.pressed, 1}}));
        return;
    }
    EXPECT_EQ(exitCode, Automation::kFailureExitCode);
    EXPECT_TRUE(clicks_.empty());
    const std::string error = errors_.str();
    EXPECT_NE(error.find("line 2: press " + std::string(test.name) + ": "), std::string::npos) << error;
    for (const char* mention : test.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    // The slash matters: the message repeats the name that was pressed, so a plain "Close" would
    // be found even when no hidden button is listed.
    EXPECT_EQ(error.find("/Close"), std::string::npos) << "hidden buttons are no candidates: " << error;
}

// Matching goes by whole names from the end of the path. "Next" and "Popup/Next" fit
// "Canvas/Popup/Next", while "ext" and "opup/Next" do not, although the path ends with those
// letters. A failed press lists the buttons it could have meant, which the mentions check.
INSTANTIATE_TEST_SUITE_P(
    Script, AutomationPressTest,
    ::testing::Values(PressCase{"Next", "Canvas/Popup/Next", {}}, PressCase{"Popup/Next", "Canvas/Popup/Next", {}},
                      PressCase{"Canvas/Popup/Next", "Canvas/Popup/Next", {}},
                      PressCase{"ButtonNext", "Canvas/Popup/ButtonNext", {}},
                      PressCase{"Menu/Play", "Canvas/Menu/Play", {}},
                      PressCase{"Play", nullptr, {"2 buttons match", "Canvas/Menu/Play", "Canvas/Other/Play"}},
                      PressCase{
                          "ext", nullptr, {"no visible button matches", "Canvas/Popup/Next", "Canvas/Other/Play"}},
                      PressCase{"opup/Next", nullptr, {"no visible button matches"}},
                      PressCase{"Close", nullptr, {"no visible button matches", "Canvas/Popup/ButtonNext"}}));

TEST_F(AutomationTest, PressTapsASwitchByNameAsItDoesAButton) {
    GameObject& object = AddBox(canvas_, "HoverSwitch", {100, 100, 200, 100});
    object.AddComponent<Image>();
    auto& toggle = object.AddComponent<Toggle>();
    // No frame follows the last press, so the switch has to change within the frame of the press
    // itself.
    ASSERT_EQ(Play("frames 1\npress HoverSwitch\nframes 1\npress HoverSwitch\nframes 1\npress HoverSwitch"), 0)
        << errors_.str();
    EXPECT_TRUE(toggle.IsOn()) << "three presses: on, off, on";
}

TEST_F(AutomationTest, PressTapsAButtonThatIsNotInteractableAndWarns) {
    Button& button = AddButton(canvas_, "Locked", {100, 100, 200, 100});
    // Such a press does not fail the script: it exits with 0, the listener stays silent, and the
    // warning in the log tells that the button was locked.
    button.interactable = false;
    ASSERT_EQ(Play("frames 1\npress Locked"), 0) << errors_.str();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(engine_.GetLog().Contains(LogLevel::Warning, "Canvas/Locked, which is not interactable"));
}

struct WaitCase {
    float frameSeconds;
    float timeScale;
    double waitSeconds;
    long long frames;

    friend void PrintTo(const WaitCase& test, std::ostream* out) {
        *out << "wait " << test.waitSeconds << " s in frames of " << test.frameSeconds << " s at time scale "
             << test.timeScale;
    }
};

class AutomationWaitTest : public AutomationTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AutomationWaitTest, RunsAsManyFramesAsTheGameTimeNeeds) {
    const WaitCase& test = GetParam();
    // Step and time scale have to be set before Play, because Play runs the engine to the end of
    // the script.
    clock_->SetStep(test.frameSeconds);
    engine_.Time().timeScale = test.timeScale;
    // to_string writes six decimals, which is enough for the waits used here: 0.25 becomes
    // "0.250000".
    ASSERT_EQ(Play("wait " + std::to_string(test.waitSeconds)), 0) << errors_.str();
    EXPECT_EQ(Frames(), test.frames);
}

// A frame adds its length times the time scale, and the wait ends with the first frame that
// reaches the goal: 0.25 s needs three frames of 0.1 s, and 1 s at double speed needs five. The
// 0.7 case guards the rounding: two steps of 0.7f fall a hair short of 1.4, and that must not cost
// a third frame. A wait of 0 takes no frame at all.
INSTANTIATE_TEST_SUITE_P(Script, AutomationWaitTest,
                         ::testing::Values(WaitCase{0.1f, 1.0f, 0.25, 3}, WaitCase{0.1f, 1.0f, 0.3, 3},
                                           WaitCase{1.0f / 60.0f, 1.0f, 0.5, 30}, WaitCase{0.7f, 1.0f, 1.4, 2},
                                           WaitCase{0.5f, 1.0f, 0.1, 1}, WaitCase{0.1f, 1.0f, 0.0, 0},
                                           WaitCase{0.1f, 2.0f, 1.0, 5}, WaitCase{0.1f, 0.5f, 1.0, 20},
                                           // Frozen game time: real time counts instead.
                                           WaitCase{0.1f, 0.0f, 0.3, 3}));

TEST_F(AutomationTest, DropHandsTheFileToTheGameAsTheWindowsDropDoesAndFailsWithoutOne) {
    test_support::TemporaryFolder folder;
    // The file holds plain text under a picture's name. The drop command checks that the file
    // exists and leaves its content to the game.
    const std::filesystem::path photo = folder.Write("photo.jpg", "not really a photo");
    std::vector<std::filesystem::path> dropped;
    engine_.fileDropped.Connect([&dropped](const std::filesystem::path& file) { dropped.push_back(file); });
    const std::string script = "drop " + photo.string() + "\nframes 1\ndrop " + (folder / "gone.jpg").string() + "\n";
    EXPECT_EQ(Play(script), Automation::kFailureExitCode);
    // The first drop arrives before the second one fails, so exactly one file is in the list.
    EXPECT_EQ(dropped, std::vector<std::filesystem::path>{photo});
    EXPECT_NE(errors_.str().find("drop: there is no file"), std::string::npos) << errors_.str();
}

TEST_F(AutomationTest, FramesRunsExactlyThatMany) {
    // "frames 0" is valid and passes on to the next command without using a frame: 4 + 0 + 3 = 7.
    ASSERT_EQ(Play("frames 4\nframes 0\nframes 3"), 0);
    EXPECT_EQ(Frames(), 7);
}

TEST_F(AutomationTest, DumpDescribesTheSceneInScriptUnits) {
    GameObject& panel = AddBox(canvas_, "Panel", {100, 200, 300, 150});
    GameObject& title = panel.CreateChild("Title");
    title.Rect().StretchToParent();
    title.AddComponent<Label>().SetText("Hello");
    // Placed at 20, 30 inside a panel at 100, 200, so the dump should give its corner as 120, 230.
    AddButton(panel, "Ok", {20, 30, 100, 50}).interactable = false;
    GameObject& quiet = AddBox(panel, "Quiet", {0, 0, 10, 10});
    auto& quietLabel = quiet.AddComponent<Label>();
    quietLabel.SetText("muted");
    // Switching off the label, not its object, keeps the object in the list but takes its text out
    // of the texts.
    quietLabel.SetEnabled(false);
    GameObject& hidden = AddBox(canvas_, "Hidden", {0, 0, 10, 10});
    hidden.AddComponent<Label>().SetText("unseen");
    // An inactive object, in contrast, disappears from the objects as well as the texts.
    hidden.SetActive(false);
    engine_.Preferences().SetInt("prefKeyCount", 7);
    engine_.Preferences().SetString("name", "Ann");
    engine_.GetLog().Warning("careful");

    ASSERT_EQ(Play("frames 3\ndump -"), 0) << errors_.str();
    const ordered_json dump = DumpedToOutput();

    std::vector<std::string> keys;
    for (const auto& item : dump.items()) keys.push_back(item.key());
    // The order of the fields is part of what is checked, so moving one in the dump breaks this
    // comparison.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"frame", "time", "realtime", "objects", "texts", "buttons", "prefs", "log"}));
    EXPECT_EQ(dump["frame"], 3);
    // The clock's step is a float, so three steps of 0.1 are close to 0.3 but not equal to it.
    EXPECT_NEAR(dump["time"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR(dump["realtime"].get<double>(), 0.3, 1e-6);

    // A rect is x, y, width and height from the top-left corner. The numbers match those the boxes
    // were made with, although the display has half that size.
    const ordered_json objects = ordered_json::parse(R"([
        {"path": "Canvas", "rect": [0, 0, 1080, 1920]},
        {"path": "Canvas/Panel", "rect": [100, 200, 300, 150]},
        {"path": "Canvas/Panel/Title", "rect": [100, 200, 300, 150]},
        {"path": "Canvas/Panel/Ok", "rect": [120, 230, 100, 50]},
        {"path": "Canvas/Panel/Quiet", "rect": [100, 200, 10, 10]}
    ])");
    EXPECT_EQ(dump["objects"], objects) << dump["objects"].dump(2);
    EXPECT_EQ(dump["texts"], ordered_json({{"Canvas/Panel/Title", "Hello"}}));
    EXPECT_EQ(
        dump["buttons"],
        ordered_json::parse(R"([{"path": "Canvas/Panel/Ok", "rect": [120, 230, 100, 50], "interactable": false}])"));
    // The name comes first here though it was stored last; comparing ordered objects takes the
    // order into account.
    EXPECT_EQ(dump["prefs"], ordered_json::parse(R"({"name": "Ann", "prefKeyCount": 7})"));
    EXPECT_TRUE(dump["log"].is_array());
    const ordered_json warning = {{"level", "warning"}, {"text", "careful"}};
    // The engine may have logged lines of its own, so the warning is searched for and not expected
    // at a fixed place.
    EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), warning), dump["log"].end()) << dump["log"].dump(2);
}

TEST_F(AutomationTest, DumpAppendsTheGamesFieldsInTheOrderAdded) {
    int asked = 0;
    automation_.AddDumpField("scene", [] { return ordered_json("Demo"); });
    // The counter shows how often the function is called: a value of 1 in the dump means it was
    // asked once for this one dump.
    automation_.AddDumpField("moves", [&asked] { return ordered_json(++asked); });
    // This name belongs to a built-in field and the next one to a field added above. Both are
    // turned down with an error in the log, and the value that was there first stays.
    automation_.AddDumpField("log", [] { return ordered_json("taken"); });
    automation_.AddDumpField("scene", [] { return ordered_json("again"); });

    ASSERT_EQ(Play("dump -"), 0);
    const ordered_json dump = DumpedToOutput();
    std::vector<std::string> keys;
    for (const auto& item : dump.items()) keys.push_back(item.key());
    // Eight built-in fields and the two accepted ones. The game's fields follow the last built-in
    // one, "log", at index 7.
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys[7], "log");
    EXPECT_EQ(keys[8], "scene");
    EXPECT_EQ(keys[9], "moves");
    EXPECT_EQ(dump["scene"], "Demo");
    EXPECT_EQ(dump["moves"], 1);
    EXPECT_TRUE(dump["log"].is_array()) << "a game field cannot replace a built-in one";
    EXPECT_EQ(engine_.GetLog().Count(LogLevel::Error, "the dump already has a field"), 2);
}

TEST_F(AutomationTest, DumpAndScreenshotWriteFilesMakingTheirFolders) {
    TemporaryFolder folder;
    // Neither "deep" nor "shots" exists yet, so both commands have to create the folder before
    // they write.
    const auto dumpFile = folder / "deep" / "state.json";
    const auto shotFile = folder / "shots" / "frame.png";
    ASSERT_EQ(Play("frames 1\ndump " + dumpFile.string() + "\nscreenshot " + shotFile.string()), 0) << errors_.str();

    const ordered_json dump = ordered_json::parse(TemporaryFolder::Read(dumpFile));
    EXPECT_EQ(dump["frame"], 1);
    // The screenshot has the script screen's size whatever the display's: PNG width and height, big-endian.
    const std::string png = TemporaryFolder::Read(shotFile);
    // A PNG starts with an 8-byte signature and the 4-byte length of the first chunk. The chunk's
    // type follows at byte 12, the width at 16 and the height at 20, so 24 bytes are needed.
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The highest byte comes first, so the value is shifted up before each new byte is added:
        // 0x04 and then 0x38 give 1080. The cast keeps a byte from 0x80 up from turning negative
        // and setting the higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    EXPECT_EQ(bigEndian(16), 1080u);
    EXPECT_EQ(bigEndian(20), 1920u);
}

TEST_F(AutomationTest, DumpWritesTextThatIsNotUtf8WithReplacementCharacters) {
    // Damaged files reach the dump through stored preferences and log lines that quote them.
    engine_.Preferences().SetString("key\xff", "value \xc3(");
    engine_.GetLog().Error("damaged: \xfe\xfe");
    ASSERT_EQ(Play("dump -"), 0) << errors_.str();

    const ordered_json dump = DumpedToOutput();
    // 0xc3 announces a two-byte character, but the bracket cannot be its second byte. Just the
    // first byte is replaced, and the bracket stays.
    EXPECT_EQ(dump["prefs"]["key\xef\xbf\xbd"], "value \xef\xbf\xbd(");
    // The damaged line was the last one logged before the dump, so it is the last entry. Its two
    // bad bytes give two replacement characters.
    EXPECT_EQ(dump["log"].back()["text"], "damaged: \xef\xbf\xbd\xef\xbf\xbd");
}

struct UnwritableCase {
    const char* command;
    const char* error;

    friend void PrintTo(const UnwritableCase& test, std::ostream* out) { *out << test.command; }
};

class AutomationUnwritableFileTest : public AutomationTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(AutomationUnwritableFileTest, StopsTheScript) {
    TemporaryFolder folder;
    // A regular file stands where the path needs a folder, so the folder cannot be made and the
    // target cannot be opened.
    const auto notAFolder = folder.Write("file", "not a folder");
    const std::string target = (notAFolder / "out").string();
    EXPECT_EQ(Play("frames 1\n" + std::string(GetParam().command) + " " + target + "\nframes 5"),
              Automation::kFailureExitCode);
    EXPECT_EQ(Frames(), 1) << "nothing runs after the failure";
    EXPECT_NE(errors_.str().find("line 2: " + std::string(GetParam().error) + " " + target), std::string::npos)
        << errors_.str();
}

INSTANTIATE_TEST_SUITE_P(Script, AutomationUnwritableFileTest,
                         ::testing::Values(UnwritableCase{"dump", "cannot write the dump to"},
                                           UnwritableCase{"screenshot", "cannot save the screenshot"}));

TEST_P(AutomationUnwritableFileTest, StopsTheScriptWhenTheDiskIsFull) {
    // On Linux /dev/full opens normally and fails when data is written to it. This checks that the
    // commands notice a failed write and not just a failed open.
    EXPECT_EQ(Play("frames 1\n" + std::string(GetParam().command) + " /dev/full\nframes 5"),
              Automation::kFailureExitCode);
    EXPECT_NE(errors_.str().find("line 2: " + std::string(GetParam().error) + " /dev/full"), std::string::npos)
        << errors_.str();
}

TEST_F(AutomationTest, PauseAndResumeReachTheComponentsAndTheEndRunsQuitHandlers) {
    auto& lifecycle = canvas_.AddComponent<LifecycleRecorder>();
    ASSERT_EQ(Play("frames 1\npause\nframes 1\nresume\nframes 1"), 0);
    EXPECT_EQ(lifecycle.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(lifecycle.quits, 1);
    // Pause and resume take no frame of their own, so the three frames commands account for the
    // whole count.
    EXPECT_EQ(Frames(), 3);
}

TEST_F(AutomationTest, AWaitInTheBackgroundCountsRealTimeWhileGameTimeStandsStill) {
    // Two frames give 0.2 s. In the background the game time stands still, so the wait counts real
    // time and takes five frames of 0.1 s. One more frame makes 0.3 s of game time and 0.8 s of
    // real time.
    ASSERT_EQ(Play("frames 2\nbackground\nwait 0.5\nforeground\nframes 1"), 0) << errors_.str();
    EXPECT_EQ(Frames(), 2 + 5 + 1);
    EXPECT_NEAR(engine_.Time().time, 0.3, 1e-5) << "the five frames away added no game time";
    EXPECT_NEAR(engine_.Time().realtime, 0.8, 1e-5);
}

TEST_F(AutomationTest, QuitStopsTheScriptThere) {
    auto& lifecycle = canvas_.AddComponent<LifecycleRecorder>();
    ASSERT_EQ(Play("frames 2\nquit\nframes 5\ndump -"), 0);
    EXPECT_EQ(Frames(), 2);
    // The dump stands after the quit, so empty output shows that the rest of the script was
    // dropped, while the exit code is still 0.
    EXPECT_TRUE(output_.str().empty());
    EXPECT_EQ(lifecycle.quits, 1);
}

TEST_F(AutomationTest, AFailedCommandStopsTheScriptWithItsLine) {
    auto& lifecycle = canvas_.AddComponent<LifecycleRecorder>();
    EXPECT_EQ(Play("frames 1\n\npress Nothing\nframes 5"), Automation::kFailureExitCode);
    EXPECT_EQ(Frames(), 1);
    EXPECT_NE(errors_.str().find("Script stopped at line 3: press Nothing"), std::string::npos) << errors_.str();
    EXPECT_TRUE(automation_.HasFailed());
    EXPECT_EQ(lifecycle.quits, 1) << "a failed script still quits normally";
}

TEST_F(AutomationTest, TheGameQuittingEarlyLeavesTheScriptUnfinished) {
    canvas_.AddComponent<QuitAtFrame>().frame = 3;
    EXPECT_EQ(Play("frames 10\ndump -"), Automation::kFailureExitCode);
    EXPECT_EQ(Frames(), 3);
    EXPECT_NE(errors_.str().find("line 1: the game quit before the script was over"), std::string::npos)
        << errors_.str();
}

TEST_F(AutomationTest, TheGameQuittingInTheLastCommandsFrameEndsTheScriptWell) {
    Button& quit = AddButton(canvas_, "ButtonQuit", {100, 100, 200, 100});
    // A second listener beside the one that counts. The press takes effect in frame 2 and the game
    // quits in that same frame, but no command is left, so the script counts as finished and exits
    // with 0.
    quit.AddListener([this] { engine_.Quit(); });
    EXPECT_EQ(Play("frames 1\npress ButtonQuit"), 0) << errors_.str();
    EXPECT_EQ(clicks_["Canvas/ButtonQuit"], 1);
    EXPECT_EQ(Frames(), 2);
}

TEST_F(AutomationTest, ReadyHoldsTheFramesToTheWallClockOnlyWhileFilesAreDecoded) {
    // Decoding stepped on the frame thread, one file a frame: six frames of 0.1 s of game time.
    TemporaryFolder folder;
    const std::filesystem::path file = folder.Write("bytes.bin", "0123456789");
    engine_.SetPreloadOptions({.threaded = false});
    engine_.RegisterScene(
        "Next", [](Engine&) { return std::vector<std::unique_ptr<GameObject>>{}; },
        [file](Engine&) {
            // The same file six times gives six separate jobs, and so six frames of decoding at
            // one file a frame.
            return std::vector<PreloadJob>(6, PreloadJob{file, PreloadJob::Kind::Bytes});
        });
    // The ready command waits for this condition, which holds once the new scene has replaced the
    // old one.
    automation_.SetReadyCondition([this] { return engine_.ActiveSceneName() == "Next"; });
    engine_.LoadSceneAsync("Next");

    ParsedScript parsed = ParseScript("ready\nframes 30");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    automation_.Play(std::move(parsed.commands));
    const auto wallStart = std::chrono::steady_clock::now();
    const double frameStart = engine_.Time().realtime;
    int decodingFrames = 0;
    // The test sets its own pump instead of using Play, because it has to measure both clocks
    // between frames.
    engine_.SetEventPump([&](Engine& engine) {
        automation_.BeforeFrame();
        if (!engine.IsDecodingInBackground()) return;
        ++decodingFrames;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        // Engine time would gain 0.1 s a frame however fast the frames run. While files are
        // decoded it must not get ahead of the wall clock, apart from 0.01 s for the measuring.
        EXPECT_LE(engine.Time().realtime - frameStart, wall.count() + 0.01) << "frame " << engine.Time().frameCount;
        if (engine.Time().frameCount > kRunawayFrames) engine.Quit();
    });
    engine_.Run();
    EXPECT_EQ(automation_.Finish(), 0) << errors_.str();
    EXPECT_GE(decodingFrames, 5);
    // Once the files were in, nothing held the frames: the 30 frames after took no wall time of their own.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    // The 30 frames add 3 s of engine time. Asking for a lead of more than 2 s over the wall clock
    // leaves about a second for the frames to compute on a slow machine.
    EXPECT_LT(wall.count(), engine_.Time().realtime - frameStart - 2.0);
}

}  // namespace
}  // namespace engine
