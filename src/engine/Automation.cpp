/*
 * Parses a text script into typed commands and plays them against the engine, one frame at a time.
 * Parsing is all or nothing: the first bad line yields an error and no commands. During play,
 * BeforeFrame first settles the frame that has just run, then begins commands until one needs a
 * frame, and hands that frame its share of queued input. The Run overloads either act at once or
 * fill the plans and counters that BeforeFrame and SettleFrame work off. A script ends through
 * Complete or Fail, both of which quit the engine, and Finish turns the outcome into an exit code.
 */
#include "engine/Automation.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

using nlohmann::ordered_json;

// A wait ends when what is left is below this: frame times are floats, and
// 0.7 s frames must make a 1.4 s wait in two frames, not three.
constexpr double kWaitTolerance = 1e-5;

// A message quoting script text, with its control bytes (a NUL, an escape) written as \xNN,
// so that printing it can neither cut it short nor drive the terminal.
std::string Printable(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped too. As it is, UTF-8 text passes through unchanged, while an escape byte 0x1b
        // becomes \x1b: high half 1, low half 11, which is 'b'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// A line the parser refuses. Its message is made printable here, while whole: a NUL it
// quotes would end what() early.
class SyntaxError : public std::runtime_error {
public:
    explicit SyntaxError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

// The words of one script line after its command, with checked conversions.
class Arguments {
public:
    Arguments(std::string_view command, std::string_view usage, std::vector<std::string_view> words,
              std::string_view rest)
        : command_(command), usage_(usage), words_(std::move(words)), rest_(rest) {}

    // Insists on between `least` and `most` words.
    void ExpectCount(std::size_t least, std::size_t most) const {
        // The readers call this before they ask for words by index. A missing word would otherwise
        // make at() throw std::out_of_range, which ParseScript does not turn into a line error.
        if (words_.size() >= least && words_.size() <= most) return;
        std::string message = std::string(command_) + " takes ";
        message += usage_.empty() ? "no arguments" : std::string(usage_);
        message += ", not \"" + std::string(rest_) + "\"";
        throw SyntaxError(message);
    }

    std::size_t Count() const { return words_.size(); }

    double Number(std::size_t index, std::string_view what) const {
        const std::string_view word = words_.at(index);
        double value = 0;
        const auto [end, error] = FloatFromChars(word.data(), word.data() + word.size(), value);
        // The whole word has to be consumed, so "12px" is refused although it starts with a
        // number. The finiteness check turns away words such as "inf" and "nan", which would pass
        // or confuse the range checks that follow.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            throw SyntaxError(std::string(command_) + ": " + std::string(what) + " must be a number, not \"" +
                              std::string(word) + "\"");
        }
        return value;
    }

    double NumberUpTo(std::size_t index, std::string_view what, double most) const {
        const double value = Number(index, what);
        if (value < 0) throw SyntaxError(std::string(command_) + ": " + std::string(what) + " cannot be negative");
        if (value > most) {
            // The limit is shown without its fraction, so the message is exact only for whole
            // limits.
            throw SyntaxError(std::string(command_) + ": " + std::string(what) + " can be at most " +
                              std::to_string(static_cast<long long>(most)));
        }
        return value;
    }

    int Integer(std::size_t index, std::string_view what, int least, int most) const {
        const std::string_view word = words_.at(index);
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A number too large for an int comes back as an error from from_chars, so overflow gets
        // the same message as a value outside the range.
        if (error != std::errc() || end != word.data() + word.size() || value < least || value > most) {
            throw SyntaxError(std::string(command_) + ": " + std::string(what) + " must be a whole number from " +
                              std::to_string(least) + " to " + std::to_string(most) + ", not \"" + std::string(word) +
                              "\"");
        }
        return value;
    }

    // A point on the script screen, from two words starting at `index`.
    Vector2 Point(std::size_t index) const {
        const double x = Number(index, "X");
        const double y = Number(index + 1, "Y");
        // The edges belong to the screen: 0 0 and the far corner are both accepted. The size in
        // the message is fixed text and has to agree with kScriptScreen.
        if (x < 0 || x > Automation::kScriptScreen.x || y < 0 || y > Automation::kScriptScreen.y) {
            throw SyntaxError(std::string(command_) + ": the point " + std::string(words_[index]) + " " +
                              std::string(words_[index + 1]) + " lies outside the 1080 x 1920 screen");
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    // Everything after the command, for names and file names.
    std::string Rest(std::string_view what) const {
        if (rest_.empty()) throw SyntaxError(std::string(command_) + " needs " + std::string(what));
        return std::string(rest_);
    }

private:
    // These are views into the script's text, which must outlive the reader call. Actions that
    // keep text take a copy of it, which is why Rest returns a std::string.
    std::string_view command_;
    std::string_view usage_;
    std::vector<std::string_view> words_;
    std::string_view rest_;
};

// How one command is written and read.
struct CommandSyntax {
    std::string_view name;
    std::string_view usage;
    ScriptAction (*read)(const Arguments&);
};

ScriptAction ReadFrames(const Arguments& arguments) {
    arguments.ExpectCount(1, 1);
    return script::Frames{arguments.Integer(0, "N", 0, ScriptLimits::kMostFrames)};
}

ScriptAction ReadWait(const Arguments& arguments) {
    arguments.ExpectCount(1, 1);
    return script::Wait{arguments.NumberUpTo(0, "S", ScriptLimits::kLongestWait)};
}

ScriptAction ReadTap(const Arguments& arguments) {
    arguments.ExpectCount(2, 2);
    return script::Tap{arguments.Point(0)};
}

ScriptAction ReadDrag(const Arguments& arguments) {
    arguments.ExpectCount(4, 5);
    script::Drag drag{arguments.Point(0), arguments.Point(2)};
    // Without a fifth word the action keeps its own default number of steps.
    if (arguments.Count() == 5) drag.steps = arguments.Integer(4, "STEPS", 1, ScriptLimits::kMostDragSteps);
    return drag;
}

ScriptAction ReadPress(const Arguments& arguments) {
    std::string name = arguments.Rest("a button name");
    // Rest has already refused an empty name, so front() and back() have a character to look at.
    // "Menu/Play" passes, while "/Play", "Play/" and "Menu//Play" are refused because
    // EndsWithWholeNames compares whole names between slashes.
    if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos) {
        throw SyntaxError("press: \"" + name + "\" is not a path of object names");
    }
    return script::Press{std::move(name)};
}

ScriptAction ReadKey(const Arguments& arguments) {
    const std::string written = arguments.Rest("a key name");
    KeyPress press = ParseKeyPress(written);
    if (!IsKnownKeyName(press.name)) {
        // "Alt+Left" after the known modifiers: the first unknown one is what is wrong, not the whole rest.
        const auto plus = press.name.find('+');
        // Only a plus with text on both sides marks a modifier. For "Alt+Left" it is found at 3
        // and "Alt" is blamed; a name that starts with the plus, or has nothing after it, gets the
        // general message below.
        if (plus != std::string::npos && plus > 0 && plus + 1 < press.name.size()) {
            throw SyntaxError("key: \"" + press.name.substr(0, plus) + "\" in \"" + written +
                              "\" is not a modifier (Ctrl+ and Shift+ are)");
        }
        throw SyntaxError("key: \"" + written + "\" is not a key name (Left, Escape, Ctrl+Z, ...)");
    }
    // Stored in one spelling, so that what is queued later does not depend on how the script wrote
    // the key.
    press.name = CanonicalKeyName(press.name);
    return script::Key{std::move(press)};
}

ScriptAction ReadPause(const Arguments& arguments) {
    arguments.ExpectCount(0, 0);
    return script::Pause{};
}

ScriptAction ReadResume(const Arguments& arguments) {
    arguments.ExpectCount(0, 0);
    return script::Resume{};
}

// File names are taken from the rest of the line rather than from single words, so they may
// contain spaces.
ScriptAction ReadScreenshot(const Arguments& arguments) { return script::Screenshot{arguments.Rest("a file name")}; }

ScriptAction ReadDrop(const Arguments& arguments) { return script::Drop{arguments.Rest("a file name")}; }

ScriptAction ReadDump(const Arguments& arguments) { return script::Dump{arguments.Rest("a file name or -")}; }

ScriptAction ReadReady(const Arguments& arguments) {
    arguments.ExpectCount(0, 0);
    return script::Ready{};
}

ScriptAction ReadQuit(const Arguments& arguments) {
    arguments.ExpectCount(0, 0);
    return script::Quit{};
}

// Names are matched exactly, including case, and the usage text appears in the message about a
// wrong number of words. "background" and "foreground" are second names for pause and resume. A
// new kind of action needs a reader and a row here, and a Run overload as well, since Begin visits
// every alternative.
constexpr CommandSyntax kCommands[] = {
    {"frames", "N", ReadFrames},
    {"wait", "S", ReadWait},
    {"tap", "X Y", ReadTap},
    {"drag", "X1 Y1 X2 Y2 [STEPS]", ReadDrag},
    {"press", "NAME", ReadPress},
    {"key", "NAME", ReadKey},
    {"pause", "", ReadPause},
    {"resume", "", ReadResume},
    {"background", "", ReadPause},
    {"foreground", "", ReadResume},
    {"screenshot", "FILE", ReadScreenshot},
    {"drop", "FILE", ReadDrop},
    {"dump", "FILE", ReadDump},
    {"ready", "", ReadReady},
    {"quit", "", ReadQuit},
};

// The carriage return counts as a blank because ParseScript splits at '\n' only; a script with
// Windows line endings then reads the same.
constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        // The last word has no blank after it, so find_first_of gives npos and min() brings that
        // down to the text's end.
        const auto end = std::min(text.find_first_of(kBlanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// One line without its comment; nullopt when nothing is left of it.
std::optional<ScriptAction> ReadLine(std::string_view line) {
    // A '#' starts a comment wherever it stands, even inside a name: "press Play # begin" leaves
    // "press Play". Names in a script therefore cannot contain one.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) return std::nullopt;
    const auto nameEnd = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = Trim(line.substr(nameEnd));
    const auto* syntax = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const CommandSyntax& command) { return command.name == name; });
    if (syntax == std::end(kCommands)) throw SyntaxError("unknown command \"" + std::string(name) + "\"");
    // Both forms are passed on: the split words for numbers, and the untouched rest for names,
    // whose inner spacing has to survive.
    return syntax->read(Arguments(syntax->name, syntax->usage, SplitWords(rest), rest));
}

bool EndsWithWholeNames(const std::string& path, const std::string& suffix) {
    if (path == suffix) return true;
    // The character before the suffix must be a slash. "Play" matches "Menu/Play" but not
    // "Menu/AutoPlay", where that character is 'o'. The size test comes first so that the index
    // cannot wrap below zero.
    return path.size() > suffix.size() && path.ends_with(suffix) && path[path.size() - suffix.size() - 1] == '/';
}

// Rounded to hundredths, so dumps stay readable and stable across float noise.
double Tidy(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

ordered_json RectJson(const Rect& rect) {
    return ordered_json::array({Tidy(rect.x), Tidy(rect.y), Tidy(rect.width), Tidy(rect.height)});
}

std::string JoinPaths(const std::vector<std::string>& paths) {
    if (paths.empty()) return "(none)";
    std::string joined;
    for (const auto& path : paths) joined += (joined.empty() ? "" : ", ") + path;
    return joined;
}

// Every active object under a root, parents before children.
template <class Visit>
void ForEachActiveObject(const Engine& engine, Visit&& visit) {
    std::function<void(const GameObject&)> walk = [&](const GameObject& object) {
        // An inactive or destroyed object ends the walk for its whole branch, so its children are
        // not visited either.
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        visit(object);
        for (const auto& child : object.Children()) walk(*child);
    };
    for (const auto& root : engine.Roots()) walk(*root);
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    // Also what refuses an oversized file: LoadScript hands over one byte more than the limit in
    // that case.
    if (text.size() > ScriptLimits::kLargestScriptBytes) {
        return {{}, "the script is larger than " + std::to_string(ScriptLimits::kLargestScriptBytes) + " bytes"};
    }
    ParsedScript parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Drops the newline along with the line. A last line without one has end equal to the
        // size, and min() keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank and comment lines are counted too, so messages name the line an editor would show.
        ++lineNumber;
        try {
            if (auto action = ReadLine(line)) parsed.commands.push_back({lineNumber, std::move(*action)});
        } catch (const SyntaxError& error) {
            // Commands already read are thrown away with the error, so a script with a mistake
            // near its end does not run halfway first.
            return {{}, "line " + std::to_string(lineNumber) + ": " + error.what()};
        }
        if (parsed.commands.size() > ScriptLimits::kMostCommands) {
            return {{},
                    "line " + std::to_string(lineNumber) + ": a script holds at most " +
                        std::to_string(ScriptLimits::kMostCommands) + " commands"};
        }
    }
    return parsed;
}

ParsedScript LoadScript(const std::filesystem::path& file) {
    std::error_code error;
    // Opening a folder for reading can succeed on some systems and fail only at the first read, so
    // it is ruled out by name beforehand.
    if (std::filesystem::is_directory(file, error))
        return {{}, "cannot read the script " + file.string() + ": it is a folder"};
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {{}, "cannot read the script " + file.string() + ": " + std::strerror(errno)};
    // Read one byte past the limit, so that an endless file (a device, a pipe) is refused rather than swallowed.
    std::string text(ScriptLimits::kLargestScriptBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end of a short file sets eofbit and failbit, which is the normal case here.
    // Only badbit means that the reading itself failed.
    if (stream.bad()) return {{}, "cannot read the script " + file.string() + ": " + std::strerror(errno)};
    text.resize(static_cast<std::size_t>(stream.gcount()));
    ParsedScript parsed = ParseScript(text);
    if (!parsed.Ok()) parsed.error = file.string() + ": " + parsed.error;
    return parsed;
}

Automation::Automation(Engine& engine, std::ostream& output, std::ostream& errors)
    : engine_(engine), output_(output), errors_(errors) {}

void Automation::AddDumpField(std::string name, std::function<nlohmann::ordered_json()> provider) {
    // These have to match the keys Dump writes itself. Extra fields are assigned by name at its
    // end, so one with a built-in name would replace that field's contents.
    static constexpr std::string_view kBuiltIn[] = {"frame", "time",    "realtime", "objects",
                                                    "texts", "buttons", "prefs",    "log"};
    const bool taken =
        std::find(std::begin(kBuiltIn), std::end(kBuiltIn), name) != std::end(kBuiltIn) ||
        std::any_of(extraFields_.begin(), extraFields_.end(), [&](const auto& field) { return field.first == name; });
    if (taken) {
        engine_.GetLog().Error("Automation: the dump already has a field \"" + name + "\"; the new one is ignored");
        return;
    }
    extraFields_.emplace_back(std::move(name), std::move(provider));
}

// Resets everything an earlier script may have left, so playing again starts clean. A
// handedOutAfterFrame_ of -1 means that no frame is waiting to be settled.
void Automation::Play(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    nextCommand_ = 0;
    currentLine_ = 0;
    plannedFrames_.clear();
    plannedKeys_.clear();
    plainFramesLeft_ = 0;
    waitLeft_ = 0;
    awaitingReady_ = false;
    handedOutAfterFrame_ = -1;
    state_ = State::Playing;
}

void Automation::BeforeFrame() {
    if (state_ != State::Playing || engine_.QuitRequested()) return;
    SettleFrame();
    // Commands that need no frame run one after another within a single call: a pause followed by
    // a dump and a tap all begin here, and only the tap's input makes the loop stop.
    while (state_ == State::Playing && !NeedsFrame()) {
        if (nextCommand_ == commands_.size()) {
            Complete();
            return;
        }
        Begin(commands_[nextCommand_++]);
    }
    // A command just begun may have ended the script, as quit does or a press without a match; no
    // input is handed out then.
    if (state_ != State::Playing) return;
    // At most one entry is handed out per frame. Frames spent on a wait or on ready find nothing
    // planned and simply run, to be counted by SettleFrame.
    if (!plannedFrames_.empty()) {
        for (const PointerInput& input : plannedFrames_.front()) engine_.QueuePointer(input);
        plannedFrames_.pop_front();
    } else if (!plannedKeys_.empty()) {
        engine_.Keys().Queue(plannedKeys_.front());
        plannedKeys_.pop_front();
    } else if (plainFramesLeft_ > 0) {
        --plainFramesLeft_;
    }
    // The engine's frame count is remembered so that SettleFrame can tell whether this frame has
    // really run.
    handedOutAfterFrame_ = engine_.Time().frameCount;
}

void Automation::SettleFrame() {
    // Nothing is charged until the frame count has moved on, so a second call before the next
    // frame does not shorten a wait twice.
    if (handedOutAfterFrame_ < 0 || engine_.Time().frameCount == handedOutAfterFrame_) return;
    handedOutAfterFrame_ = -1;
    if (awaitingReady_) {
        awaitingReady_ = !ready_();
        // The timeout counts frame-clock seconds. Files are decoded on worker threads (or fetched) in wall time, and an
        // unpaced frame that draws nothing new takes next to no time, so while they are decoded the frames are
        // held to the wall clock: a busy machine cannot run out the wait before the files have had their time.
        // Once they are in, the frames run unpaced again, as the script asked.
        const double waited = engine_.Time().realtime - readyStartRealtime_;
        if (awaitingReady_ && engine_.IsLoadingInBackground()) {
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - readySince_;
            // With 2.0 s passed on the frame clock but only 1.5 s on the wall, this sleeps for 0.5
            // s. A frame clock that is behind the wall needs no holding.
            if (waited > wall.count())
                std::this_thread::sleep_for(std::chrono::duration<double>(waited - wall.count()));
        }
        if (awaitingReady_ && waited >= kReadyTimeout - kWaitTolerance) {
            awaitingReady_ = false;
            Fail("ready: the game was not ready after " + std::to_string(static_cast<int>(kReadyTimeout)) + " s");
        }
    }
    if (waitLeft_ <= 0) return;
    const FrameTime& time = engine_.Time();
    // Frozen game time (a time scale of 0, the app away) cannot end a wait, so real time stands in.
    const bool frozen = time.timeScale <= 0 || engine_.IsAway();
    waitLeft_ -= frozen ? time.unscaledDeltaTime : time.deltaTime;
    // Leftovers within the tolerance become exactly 0, which is what the test for a finished wait
    // looks for.
    if (waitLeft_ <= kWaitTolerance) waitLeft_ = 0;
}

// Judges a script still playing when the engine has stopped. If its last frame ran and no command
// is left, the quit counts as a normal end; otherwise the game left too early and the script
// fails.
int Automation::Finish() {
    if (state_ == State::Playing) {
        // Has to be read before SettleFrame, which sets the marker back to -1. If the frame was
        // handed out at count 10, a count of 11 means it ran; still 10 means the engine stopped
        // before it.
        const bool lastFrameRan = handedOutAfterFrame_ < 0 || engine_.Time().frameCount > handedOutAfterFrame_;
        SettleFrame();
        if (lastFrameRan && !NeedsFrame() && nextCommand_ == commands_.size()) {
            Complete();
        } else {
            // When the quit falls between two commands, the message names the line that did not
            // get its turn rather than the one already done.
            if (!NeedsFrame() && nextCommand_ < commands_.size()) currentLine_ = commands_[nextCommand_].line;
            Fail("the game quit before the script was over");
        }
    }
    // Every state but Failed answers 0, including that of a run in which no script was played.
    return state_ == State::Failed ? kFailureExitCode : 0;
}

void Automation::Complete() {
    // The state changes before the engine is told, so that BeforeFrame does nothing more from here
    // on.
    state_ = State::Done;
    engine_.NotifyQuit();
    engine_.Quit();
}

void Automation::Fail(const std::string& why) {
    // std::endl flushes, so the reason is written out before the engine is asked to quit.
    errors_ << "Script stopped at line " << currentLine_ << ": " << why << std::endl;
    state_ = State::Failed;
    engine_.NotifyQuit();
    engine_.Quit();
}

void Automation::Begin(const ScriptCommand& command) {
    // Set before the command runs, because Fail reads it to name the line.
    currentLine_ = command.line;
    std::visit([this](const auto& action) { Run(action); }, command.action);
}

void Automation::Run(const script::Frames& command) { plainFramesLeft_ = command.count; }

void Automation::Run(const script::Drop& command) {
    std::error_code error;
    // Checked when the command runs rather than when the script is parsed, so a file written by an
    // earlier dump can be dropped.
    if (!std::filesystem::is_regular_file(command.file, error)) {
        Fail("drop: there is no file " + command.file.string());
        return;
    }
    engine_.DropFile(command.file);
}

void Automation::Run(const script::Wait& command) {
    // A wait no longer than the tolerance costs no frame at all.
    waitLeft_ = command.seconds > kWaitTolerance ? command.seconds : 0;
}

void Automation::Run(const script::Tap& command) {
    const Vector2 point = ToScreen(command.point);
    // Both events share one entry, so the press and the release reach the engine in the same
    // frame.
    plannedFrames_.push_back(
        {PointerInput{PointerInput::Kind::Down, point}, PointerInput{PointerInput::Kind::Up, point}});
}

void Automation::Run(const script::Drag& command) {
    const Vector2 from = ToScreen(command.from);
    const Vector2 to = ToScreen(command.to);
    plannedFrames_.push_back({PointerInput{PointerInput::Kind::Down, from}});
    // A drag takes steps + 2 frames: one to press, one for each move and one to release. From x 0
    // to x 100 in 4 steps the moves land on 25, 50, 75 and 100, so the pointer is already at its
    // target when it is let go.
    for (int step = 1; step <= command.steps; ++step) {
        const float progress = static_cast<float>(step) / static_cast<float>(command.steps);
        plannedFrames_.push_back({PointerInput{PointerInput::Kind::Move, Vector2::Lerp(from, to, progress)}});
    }
    plannedFrames_.push_back({PointerInput{PointerInput::Kind::Up, to}});
}

void Automation::Run(const script::Key& command) { plannedKeys_.push_back(command.press); }

void Automation::Run(const script::Press& command) {
    // Buttons and switches alike: a press is a tap in the middle of the one named.
    struct Pressable {
        const Component* component;
        bool interactable;
    };
    std::vector<Pressable> pressables;
    for (const Button* button : engine_.FindObjectsOfType<Button>())
        pressables.push_back({button, button->interactable});
    for (const Toggle* toggle : engine_.FindObjectsOfType<Toggle>())
        pressables.push_back({toggle, toggle->interactable});
    std::vector<Pressable> matches;
    std::vector<std::string> visible;
    for (const Pressable& pressable : pressables) {
        const GameObject& object = pressable.component->gameObject();
        const Rect onScreen = VisibleScreenRect(object);
        // A button that is inactive or wholly off the screen cannot be tapped, so it neither
        // matches nor appears in the list of visible ones.
        if (!pressable.component->IsActiveAndEnabled() || onScreen.width <= 0 || onScreen.height <= 0) continue;
        const std::string path = object.Path();
        visible.push_back(path);
        if (EndsWithWholeNames(path, command.name)) matches.push_back(pressable);
    }
    if (matches.empty()) {
        Fail("press " + command.name + ": no visible button matches; the visible buttons are " + JoinPaths(visible));
        return;
    }
    // Several matches fail the script instead of picking one by search order. A longer path, such
    // as "Settings/Close" in place of "Close", can tell them apart.
    if (matches.size() > 1) {
        std::vector<std::string> paths;
        for (const Pressable& match : matches) paths.push_back(match.component->gameObject().Path());
        Fail("press " + command.name + ": " + std::to_string(matches.size()) + " buttons match: " + JoinPaths(paths));
        return;
    }
    const GameObject& pressed = matches.front().component->gameObject();
    // The tap still goes ahead, as a player's would; the warning explains why nothing may come of
    // it.
    if (!matches.front().interactable) {
        engine_.GetLog().Warning("Automation: pressing " + pressed.Path() + ", which is not interactable");
    }
    // The middle of the visible part, not of the whole button: one reaching from x -100 to 100 is
    // tapped at 50, where its true middle would sit on the edge. The point is in screen pixels
    // already, so it does not go through ToScreen.
    const Vector2 centre = VisibleScreenRect(pressed).Center();
    plannedFrames_.push_back(
        {PointerInput{PointerInput::Kind::Down, centre}, PointerInput{PointerInput::Kind::Up, centre}});
}

// Counts as success even when commands follow.
void Automation::Run(const script::Quit&) { Complete(); }

void Automation::Run(const script::Ready&) {
    readySince_ = std::chrono::steady_clock::now();
    readyStartRealtime_ = engine_.Time().realtime;
    // Asked once right away, so a game that is ready costs no frame; without a ready_ check the
    // command passes at once. Both clocks are started above because SettleFrame compares them.
    awaitingReady_ = ready_ && !ready_();
}

void Automation::Run(const script::Pause&) { engine_.SetApplicationPaused(true); }

void Automation::Run(const script::Resume&) { engine_.SetApplicationPaused(false); }

void Automation::Run(const script::Screenshot& command) {
    int width = static_cast<int>(kScriptScreen.x);
    int height = static_cast<int>(kScriptScreen.y);
    // A screen of another shape is saved as it is, rather than stretched to the script's.
    const Vector2 screen = engine_.ScreenSize();
    // Compares height to width, 1920 / 1080 being about 1.78. A 540 x 960 screen has the same
    // shape and is saved at the script's size; a 1600 x 1200 one gives 0.75 and keeps its own.
    if (screen.x > 0 && screen.y > 0 && std::abs(screen.y / screen.x - kScriptScreen.y / kScriptScreen.x) > 0.01f) {
        width = static_cast<int>(screen.x);
        height = static_cast<int>(screen.y);
    }
    if (!engine_.CaptureScreenshot(command.file, width, height)) {
        Fail("cannot save the screenshot " + command.file.string() + " (the log says why)");
    }
}

void Automation::Run(const script::Dump& command) {
    // Stored values and log lines may quote damaged files byte for byte; such bytes are replaced, not fatal.
    const std::string text = Dump().dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
    if (command.file == "-") {
        output_ << text << std::flush;
        return;
    }
    const std::filesystem::path file(command.file);
    std::error_code ignored;
    // A failure here is left to the stream: it then cannot open the file, and the check at the end
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before it
    // is tested.
    stream.close();
    if (!stream) Fail("cannot write the dump to " + command.file);
}

Vector2 Automation::ToScreen(Vector2 point) const {
    const Vector2 screen = engine_.ScreenSize();
    // Each axis scales by itself: on a 540 x 960 screen the script's point 540 960 becomes 270
    // 480, the middle in both.
    return {point.x * screen.x / kScriptScreen.x, point.y * screen.y / kScriptScreen.y};
}

// The reverse of ToScreen, for whole rectangles. It divides by the screen's size, which must not
// be zero.
Rect Automation::ToScriptUnits(const Rect& screenRect) const {
    const Vector2 screen = engine_.ScreenSize();
    const float sx = kScriptScreen.x / screen.x;
    const float sy = kScriptScreen.y / screen.y;
    return {screenRect.x * sx, screenRect.y * sy, screenRect.width * sx, screenRect.height * sy};
}

Rect Automation::VisibleScreenRect(const GameObject& object) const {
    const Rect rect = engine_.ScreenRectOf(object);
    const Vector2 screen = engine_.ScreenSize();
    const float x0 = std::max(rect.x, 0.0f);
    const float y0 = std::max(rect.y, 0.0f);
    const float x1 = std::min(rect.xMax(), screen.x);
    const float y1 = std::min(rect.yMax(), screen.y);
    // An object outside the screen gets a size of 0 instead of a negative one: at x 1100 on a
    // screen 1080 wide, x1 - x0 is -20. Press takes that 0 as not visible.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The built-in fields: frame, time and realtime; objects (every active object
// with its rectangle in script units); texts (path -> text of every active
// label); buttons (path, rectangle, interactable); prefs (every stored
// preference); log (every debug line so far).
nlohmann::ordered_json Automation::Dump() const {
    const FrameTime& time = engine_.Time();
    ordered_json dump = ordered_json::object();
    dump["frame"] = time.frameCount;
    dump["time"] = time.time;
    dump["realtime"] = time.realtime;

    ordered_json objects = ordered_json::array();
    ForEachActiveObject(engine_, [&](const GameObject& object) {
        objects.push_back({{"path", object.Path()}, {"rect", RectJson(ToScriptUnits(engine_.ScreenRectOf(object)))}});
    });
    dump["objects"] = std::move(objects);

    ordered_json texts = ordered_json::object();
    for (const Label* label : engine_.FindObjectsOfType<Label>()) {
        // Keyed by path, so of several labels with the same path the last one found is kept.
        if (label->IsActiveAndEnabled()) texts[label->gameObject().Path()] = label->Text();
    }
    dump["texts"] = std::move(texts);

    ordered_json buttons = ordered_json::array();
    for (const Button* button : engine_.FindObjectsOfType<Button>()) {
        if (!button->IsActiveAndEnabled()) continue;
        const GameObject& object = button->gameObject();
        // The full rectangle, not cut to the screen, so an active button that lies outside it is
        // listed here although press would not find it.
        buttons.push_back({{"path", object.Path()},
                           {"rect", RectJson(ToScriptUnits(engine_.ScreenRectOf(object)))},
                           {"interactable", button->interactable}});
    }
    dump["buttons"] = std::move(buttons);

    // Entries come sorted and unique, so they are appended as they are: looking each key up
    // first, as operator[] does, would make a store of many keys take minutes.
    ordered_json prefs = ordered_json::object();
    // The ordered map derives from a vector of pairs, and the cast reaches that vector, whose
    // emplace_back does not look for an existing key. Uniqueness therefore rests on the store's
    // entries.
    auto& prefFields = static_cast<ordered_json::object_t::Container&>(prefs.get_ref<ordered_json::object_t&>());
    for (const PreferenceEntry& entry : engine_.Preferences().Entries()) {
        prefFields.emplace_back(entry.key, entry.isText ? ordered_json(entry.textValue) : ordered_json(entry.intValue));
    }
    dump["prefs"] = std::move(prefs);

    ordered_json log = ordered_json::array();
    for (const LogEntry& entry : engine_.GetLog().Entries()) {
        log.push_back({{"level", Log::LevelName(entry.level)}, {"text", entry.text}});
    }
    dump["log"] = std::move(log);

    // Extra fields follow the built-in ones in the order they were added. Each provider is called
    // anew for every dump, so it reports the state of that moment.
    for (const auto& [name, provider] : extraFields_) dump[name] = provider();
    return dump;
}

}  // namespace engine
