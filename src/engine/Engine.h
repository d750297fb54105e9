#pragma once
// The engine: owns the scene objects and every service the game stands on,
// and runs the frame loop. Each frame, in this order:
//   calls posted by worker threads -> pointer events, then key presses -> Start/Update of enabled
//   components -> routines ->
//   tweens and delayed calls -> drawing -> end-of-frame waits -> clean-up.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Clipboard.h"
#include "engine/DecodedFiles.h"
#include "engine/DeferredFiles.h"
#include "engine/Display.h"
#include "engine/FilePreloader.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Keyboard.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PointerRouter.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"

namespace engine {

class FontCache;
class Platform;
class Resources;

// Builds the root objects of a scene.
using SceneBuilder = std::function<std::vector<std::unique_ptr<GameObject>>(Engine&)>;
// The files a scene's builder reads, for a background load to decode first.
using SceneFiles = std::function<std::vector<PreloadJob>(Engine&)>;

// A scene load running in the background: its files are decoded off the frame
// thread, then its objects are built on it. The progress is the share of the
// files done, up to 0.9; it stops there until activation is allowed.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    // Runs once the scene has been activated, before any of its components starts.
    std::function<void()> completed;
    const std::string& SceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<FilePreloader> preloader_;
    float progress_ = 0.0f;
    bool built_ = false;
    bool done_ = false;
};

// The parts an engine is made of; anything left empty gets a quiet default
// (no display, silent audio, in-memory preferences, fixed 1/60 s frames).
struct EngineParts {
    std::unique_ptr<Display> display;
    std::unique_ptr<AudioDevice> audio;
    // Alternatives to the two above, for parts that log into the engine's own log.
    std::function<std::unique_ptr<Display>(Log&)> makeDisplay;
    std::function<std::unique_ptr<AudioDevice>(Log&)> makeAudio;
    std::function<std::unique_ptr<PreferenceStore>(Log&)> makePreferences;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<FrameClock> clock;
    // The date and time of day; the machine's own when left empty.
    std::unique_ptr<WallClock> wallClock;
    // The clipboard; the platform's own (see Clipboard::ForPlatform) when left empty.
    std::unique_ptr<Clipboard> clipboard;
    std::filesystem::path resourceRoot;
    // Where the game keeps its files; empty when it may keep none (tests, a read-only run).
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineParts parts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for the few single-instance lookups that have no owner at hand.
    static Engine* Current();
    // Counts engines made in this process; 0 while none runs. Per-run statics reset when it changes.
    static std::uint64_t RunId();

    // Services.
    Log& GetLog() { return log_; }
    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    Random& GetRandom() { return random_; }
    PreferenceStore& Preferences() { return *preferences_; }
    Resources& GetResources() { return *resources_; }
    DeferredFiles& GetDeferredFiles() { return *deferredFiles_; }
    Platform& GetPlatform() { return *platform_; }
    AudioDevice& Audio() { return *audio_; }
    Display* GetDisplay() { return display_.get(); }
    FontCache* Fonts() { return fonts_.get(); }
    const WallClock& Clock() const { return *wallClock_; }
    // The folder the game keeps its own files in (empty: it keeps none).
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    Clipboard& GetClipboard() { return *clipboard_; }
    // Where worker threads hand results to the frame thread; drained at the start of every frame.
    MainThreadQueue& MainThread() { return mainThread_; }

    // Scene objects.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Places an object tree in the running scene; its components are created at once.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    // Removes an object and its children; their components are told at once,
    // the memory goes at the end of the frame.
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);
    // Finds an object by its path from a root ("Canvas/Game/Board").
    GameObject* Find(std::string_view path) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder, SceneFiles files = {});
    // Replaces the current scene now (objects marked to survive stay).
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // True while a background load still has files to decode on the worker threads.
    bool IsDecodingInBackground() const;
    // True while files are decoded or a deferred file is on its way.
    bool IsLoadingInBackground() { return IsDecodingInBackground() || deferredFiles_->AnyArriving(); }
    // How background loads run their file work (worker threads by default).
    void SetPreloadOptions(FilePreloader::Options options) { preloadOptions_ = options; }
    // Files decoded ahead of use, which the renderer and the audio device take first.
    DecodedFiles& Decoded() { return decoded_; }
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Input.
    void QueuePointer(const PointerInput& input) { pointerQueue_.push_back(input); }
    // A file the player dropped on the window (or a script's `drop`, or a page's chosen photo).
    void DropFile(const std::filesystem::path& file) { fileDropped.Emit(file); }
    Signal<std::filesystem::path> fileDropped;
    // Key presses: queued by the platform or a script, readable during the next frame.
    Keyboard& Keys() { return keyboard_; }
    const Keyboard& Keys() const { return keyboard_; }
    PointerRouter& Pointers() { return pointerRouter_; }
    // How many pointer events and key presses frames have handed on so far:
    // what rests until the player does something watches it change.
    std::uint64_t InputsHandled() const { return inputsHandled_; }
    // The topmost raycast target at a screen position.
    GameObject* Raycast(Vector2 screenPosition) const;

    // Canvas <-> screen: a canvas point (y up) in screen pixels (y down), and the reverse.
    Vector2 CanvasToScreen(const GameObject& onCanvas, Vector2 canvasPoint) const;
    Rect ScreenRectOf(const GameObject& object) const;
    Vector2 ScreenSize() const;
    // Screen pixels per dp, and the screen's covered edges; without a display,
    // those of the 1080 x 1920 phone the engine then stands for.
    float ScreenPixelsPerDp() const;
    SafeAreaInsets ScreenSafeArea() const;

    // The frame loop.
    void RunFrame();
    // Runs frames until Quit(); paces itself on a real-time clock, and while
    // idle waits (see SetIdleWait) instead of running frames at the full rate.
    void Run();
    // Nothing changed on screen in the last frame and nothing is under way that
    // will change it in the next (no moving tween, input, scene load or new component).
    // A loop driven from outside (a browser) may skip frames while this holds.
    bool IsIdle() const;
    // How long an idle loop may sleep: until the next delayed call, timed
    // routine or frame asked for is due, at most kIdleLookSeconds, at least one frame.
    double IdleSeconds() const;
    // Asks for a frame `gameSeconds` of game time from now, when something shown
    // changes by time alone (a clock's next second): an idle loop wakes for it.
    // Good for the frame it is asked in; ask again each frame while it holds.
    void RequestFrameIn(double gameSeconds);
    // Draws the whole next frame, not only what changed (the window was uncovered).
    void RequestRedraw() { redrawAll_ = true; }
    // How the loop waits while idle: until an event comes or `seconds` pass.
    void SetIdleWait(std::function<void(double seconds)> wait) { idleWait_ = std::move(wait); }
    // The longest an idle loop sleeps before it runs a frame to look for what
    // time alone changed without asking for a frame (see RequestFrameIn).
    static constexpr double kIdleLookSeconds = 1.0;
    // How often an idle loop looks in on what must be polled: routines waiting
    // for a frame or a condition, answers from other threads.
    static constexpr double kIdlePollSeconds = 0.25;
    // While the app is away the loop sleeps this long between held frames
    // (they let a script and a termination request go on).
    static constexpr double kAwayLookSeconds = 1.0;
    // One turn of the loop for a host that calls it once per display refresh
    // (a browser): the events, then a frame. False once the game has quit.
    bool Step();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Whether frames keep pace with the wall clock (play in a window) or take
    // fixed steps (scripts, tests), which run as fast as they can.
    bool KeepsRealTime() const;
    // Tells every component the app goes to the background (true) or comes back.
    // While it is away no game time passes and nothing is drawn; coming back,
    // the time away does not count and the next frame is drawn whole.
    void SetApplicationPaused(bool paused);
    bool IsAway() const { return away_; }
    // Tells every component the app is quitting.
    void NotifyQuit();
    // Redraws the current frame without showing it and saves it as a PNG of
    // width x height pixels; false (logged) without a display or when saving fails.
    bool CaptureScreenshot(const std::filesystem::path& file, int width, int height);
    // Draws all of the current frame again, without showing it.
    void DrawWholeFrame();
    // Lets the window pump feed events between frames.
    void SetEventPump(std::function<void(Engine&)> pump) { eventPump_ = std::move(pump); }
    // Whether frames are drawn to the display (tests that only need textures switch it off).
    void SetDrawingFrames(bool drawing) { drawingFrames_ = drawing; }

    // Lifecycle plumbing for scene objects.
    void OnComponentAdded(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);

private:
    void ActivateScene(SceneLoad& load);
    // Awake for every component not yet created, then OnEnable for each, queueing their Start.
    void AwakeAndEnable(const std::vector<Ref<Component>>& components);
    void StartPending();
    void UpdateComponents();
    // A frame while the app is away: only the frame count and real time move on.
    void HoldFrame();
    void AdvanceSceneLoads();
    void LayoutCanvases();
    // Draws every canvas where it changed (`everything`: all of it); `present`
    // shows the result on the display when anything changed.
    void Draw(bool present, bool everything);
    void DestroyTree(GameObject& object);
    template <class Visit>
    void ForEachDrawn(Visit&& visit) const;

    Log log_;
    FrameTime time_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<WallClock> wallClock_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_{time_, log_};
    TweenManager tweens_;
    Random random_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<DeferredFiles> deferredFiles_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<FontCache> fonts_;
    PointerRouter pointerRouter_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> updateOrder_;  // kept to spare an allocation each frame
    std::deque<PointerInput> pointerQueue_;
    Keyboard keyboard_;
    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, SceneFiles> sceneFiles_;
    DecodedFiles decoded_;
    FilePreloader::Options preloadOptions_ = FilePreloader::DefaultOptions();
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
    std::string activeScene_;
    std::function<void(Engine&)> eventPump_;
    std::function<void(double)> idleWait_;
    // The game time of the soonest frame asked for in this frame; infinity for none.
    double frameWantedAt_ = std::numeric_limits<double>::infinity();
    std::uint64_t inputsHandled_ = 0;
    bool lastFrameChanged_ = true;
    bool away_ = false;
    bool redrawAll_ = false;
    bool quitRequested_ = false;
    bool drawingFrames_ = true;
    bool quitNotified_ = false;
};

}  // namespace engine
