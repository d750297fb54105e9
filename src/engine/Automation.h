#pragma once
// Scripted play for tests and tooling: a text script of taps, drags, waits,
// screenshots and state dumps, carried out against a running engine between
// its frames.
//
// A script has one command a line; '#' starts a comment and blank lines are
// skipped. Points are given in script units: a 1080 x 1920 screen with the
// origin at the top left and y pointing down, stretched over the real screen.
//
//   frames N                   run N frames
//   wait S                     run frames until S seconds of game time have passed (real time while it stands still)
//   tap X Y                    press and release at a point, in one frame
//   drag X1 Y1 X2 Y2 [STEPS]   press, move in STEPS frames (10), release
//   press NAME                 tap the one visible button whose path ends with NAME
//   pause / resume             send the app to the background and back
//   background / foreground    the same, by the names phones give them
//   drop FILE                  drop a file on the window, as a player drags one from the desktop
//   screenshot FILE            save the current frame as a 1080 x 1920 PNG (other shapes: at the screen's size)
//   dump FILE                  write the state as JSON ("-" for standard output)
//   ready                      wait until the game says it is ready (at most 10 s)
//   quit                       stop here

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Input.h"
#include "engine/Keyboard.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// The commands a script can hold, each with its checked arguments.
namespace script {
struct Frames {
    int count = 0;
    bool operator==(const Frames&) const = default;
};
struct Wait {
    double seconds = 0;
    bool operator==(const Wait&) const = default;
};
struct Tap {
    Vector2 point;
    bool operator==(const Tap&) const = default;
};
struct Drag {
    Vector2 from;
    Vector2 to;
    int steps = 10;
    bool operator==(const Drag&) const = default;
};
struct Press {
    std::string name;  // a path suffix of whole names: "Next", "Popup/Next"
    bool operator==(const Press&) const = default;
};
struct Key {
    KeyPress press;  // "Left", "Escape", "Ctrl+Z": an SDL key name, modifiers first
    bool operator==(const Key&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Resume {
    bool operator==(const Resume&) const = default;
};
struct Screenshot {
    std::filesystem::path file;
    bool operator==(const Screenshot&) const = default;
};
struct Drop {
    std::filesystem::path file;
    bool operator==(const Drop&) const = default;
};
struct Dump {
    std::string file;  // "-" is standard output
    bool operator==(const Dump&) const = default;
};
struct Quit {
    bool operator==(const Quit&) const = default;
};
struct Ready {
    bool operator==(const Ready&) const = default;
};
}  // namespace script

using ScriptAction =
    std::variant<script::Frames, script::Wait, script::Tap, script::Drag, script::Press, script::Key, script::Pause,
                 script::Resume, script::Screenshot, script::Drop, script::Dump, script::Quit, script::Ready>;

// One command and the script line it came from (counting from 1).
struct ScriptCommand {
    int line = 0;
    ScriptAction action;

    bool operator==(const ScriptCommand&) const = default;
};

// A parsed script, or why it cannot run ("line 3: ..."); commands are empty on error.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// What one script may ask for, so that a mistyped or hostile script fails at
// once with the reason instead of running for hours or filling the memory.
// Commands added later go through the same checks.
struct ScriptLimits {
    static constexpr std::size_t kLargestScriptBytes = 1 << 20;
    static constexpr std::size_t kMostCommands = 20000;
    static constexpr int kMostFrames = 100000;      // per frames command: half an hour at 60 frames a second
    static constexpr double kLongestWait = 3600.0;  // seconds per wait command
    static constexpr int kMostDragSteps = 1000;
};

// Reads a whole script, so that a mistake on any line is reported before anything runs.
ParsedScript ParseScript(std::string_view text);
// Reads and parses a script file; the error names the file.
ParsedScript LoadScript(const std::filesystem::path& file);

// Plays a script against an engine. It is fed once before every frame
// (from the engine's event pump): it carries out commands that need no frame
// at once, and hands each frame the pointer input its command planned for it.
// After the last command the engine is told to quit.
class Automation {
public:
    // The script's screen: points and dumped rectangles are in these units.
    static constexpr Vector2 kScriptScreen{1080.0f, 1920.0f};
    static constexpr int kFailureExitCode = 2;

    // `output` receives "dump -"; `errors` the reason a script stops early.
    explicit Automation(Engine& engine, std::ostream& output, std::ostream& errors);

    // How many seconds (wall clock) `ready` waits before the script fails.
    static constexpr double kReadyTimeout = 10.0;
    // What `ready` waits for (by default nothing: ready at once).
    void SetReadyCondition(std::function<bool()> ready) { ready_ = std::move(ready); }
    // Whether the game is ready as `ready` waits for it (true without a condition).
    bool IsReady() const { return !ready_ || ready_(); }

    // Adds a field to every dump, after the built-in ones and earlier additions.
    void AddDumpField(std::string name, std::function<nlohmann::ordered_json()> provider);

    // Starts a script from its first command at the next frame.
    void Play(std::vector<ScriptCommand> commands);
    // Called between frames: settles the frame that just ran and prepares the next one.
    void BeforeFrame();
    // Called once the frame loop has stopped; gives the process exit code:
    // 0, or kFailureExitCode when a command failed or the game quit before the script ended.
    int Finish();

    bool IsPlaying() const { return state_ == State::Playing; }
    bool HasFailed() const { return state_ == State::Failed; }

    // The engine's state as a JSON object; see the built-in fields in Automation.cpp.
    nlohmann::ordered_json Dump() const;

private:
    enum class State { Idle, Playing, Done, Failed };

    // Carries out one command, or plans the frames it needs.
    void Begin(const ScriptCommand& command);
    void Run(const script::Frames& command);
    void Run(const script::Wait& command);
    void Run(const script::Tap& command);
    void Run(const script::Drag& command);
    void Run(const script::Press& command);
    void Run(const script::Key& command);
    void Run(const script::Pause& command);
    void Run(const script::Resume& command);
    void Run(const script::Screenshot& command);
    void Run(const script::Drop& command);
    void Run(const script::Dump& command);
    void Run(const script::Quit& command);
    void Run(const script::Ready& command);

    // Counts the frame run since the last call against the command in progress.
    void SettleFrame();
    bool NeedsFrame() const {
        return !plannedFrames_.empty() || !plannedKeys_.empty() || plainFramesLeft_ > 0 || waitLeft_ > 0 ||
               awaitingReady_;
    }
    // The script is over: quit handlers run and the frame loop stops.
    void Complete();
    void Fail(const std::string& why);

    // Script units to screen pixels and back.
    Vector2 ToScreen(Vector2 point) const;
    Rect ToScriptUnits(const Rect& screenRect) const;
    // The part of the object's rectangle that lies on the screen, in pixels.
    Rect VisibleScreenRect(const GameObject& object) const;

    Engine& engine_;
    std::ostream& output_;
    std::ostream& errors_;
    std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> extraFields_;

    State state_ = State::Idle;
    std::vector<ScriptCommand> commands_;
    std::size_t nextCommand_ = 0;
    int currentLine_ = 0;
    // What the current command still needs: frames with planned pointer
    // input, plain frames, and seconds of waiting.
    std::deque<std::vector<PointerInput>> plannedFrames_;
    std::deque<KeyPress> plannedKeys_;  // one a frame
    long long plainFramesLeft_ = 0;
    double waitLeft_ = 0;
    // `ready`: waiting, and since when (wall clock).
    std::function<bool()> ready_;
    bool awaitingReady_ = false;
    std::chrono::steady_clock::time_point readySince_;
    double readyStartRealtime_ = 0.0;  // the frame clock's real seconds when `ready` began
    // The frame count when a frame was last handed out, while that frame has not run.
    long long handedOutAfterFrame_ = -1;
};

}  // namespace engine
