/*
 * Runs a scene of object trees: it takes each component through Awake, OnEnable, Start, Update,
 * OnDisable and OnDestroy, passes input to the objects, lays out and draws the canvases, and swaps
 * scenes. RunFrame is the hub, and Step and Run call it in a loop with event pumping, quitting and
 * sleeping around it. Component callbacks may create, switch off or destroy objects at almost any
 * moment, so the code works on copied lists, tests flags again before each call, and parks
 * destroyed objects in graveyard_ until the end of a full frame. Drawing and raycasting share one
 * walk over the canvases, so both see the same order and clips.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/AudioDevice.h"
#include "engine/Display.h"
#include "engine/EngineRun.h"
#include "engine/FontCache.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// The engine constructed last. A second engine takes this over while the first may still exist, so
// the destructor clears it only when it still points to the engine being destroyed.
Engine* currentEngine = nullptr;
// Only ever goes up, so a run number is not used twice in a process, while currentRun falls back
// to 0 when the current engine ends.
std::uint64_t engineRuns = 0;
std::uint64_t currentRun = 0;

// Every object of a subtree in depth-first drawing order.
template <class Visit>
void Walk(GameObject& object, Visit&& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), visit);
}

// The components of an object and its children, parents first (as Ref<Component> or Component*).
template <class Found>
void CollectComponents(GameObject& object, bool activeOnly, std::vector<Found>& found) {
    // An inactive object's children are inactive too: the walk stops there.
    if (activeOnly && (!object.ActiveSelf() || object.IsDestroyed())) return;
    // emplace_back builds either element type from the raw pointer, which lets one template serve
    // both the Ref lists and the plain pointer list of UpdateComponents.
    for (const auto& component : object.Components()) found.emplace_back(component.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectComponents(*object.Child(i), activeOnly, found);
}

// Returns Refs rather than pointers because the callers run callbacks while going through the
// list; they test each get() for null before using it.
std::vector<Ref<Component>> ComponentsOf(GameObject& root, bool activeOnly) {
    std::vector<Ref<Component>> found;
    // The walk below looks only at the flags from root downwards, so an inactive ancestor above
    // root has to be caught here.
    if (activeOnly && !root.ActiveInHierarchy()) return found;
    CollectComponents(root, activeOnly, found);
    return found;
}
}  // namespace

// Members are initialised in the order the class declares them, not the order written here. log_
// is declared first, so the silent audio device can already be given it.
Engine::Engine(EngineParts parts)
    : clock_(parts.clock ? std::move(parts.clock) : std::make_unique<FixedFrameClock>(1.0f / 60.0f)),
      wallClock_(parts.wallClock ? std::move(parts.wallClock) : std::make_unique<SystemWallClock>()),
      random_(parts.seed),
      preferences_(parts.preferences ? std::move(parts.preferences) : std::make_unique<MemoryPreferenceStore>()),
      dataFolder_(std::move(parts.dataFolder)),
      audio_(parts.audio ? std::move(parts.audio) : std::make_unique<SilentAudioDevice>(log_)),
      display_(std::move(parts.display)),
      pointerRouter_([this](Vector2 position) { return Raycast(position); }) {
    log_.SetEcho(parts.echoLog);
    // A ready display wins over makeDisplay, whereas makeAudio and makePreferences below replace
    // whatever the initialisers put in place.
    if (!display_ && parts.makeDisplay) display_ = parts.makeDisplay(log_);
    if (parts.makeAudio) audio_ = parts.makeAudio(log_);
    if (parts.makePreferences) preferences_ = parts.makePreferences(log_);
    // Has to come before the deferred files and the font cache, which are both built from
    // resources_.
    resources_ =
        std::make_unique<Resources>(parts.resourceRoot.empty() ? Resources::DefaultRoot() : parts.resourceRoot, log_);
    deferredFiles_ = std::make_unique<DeferredFiles>(*resources_, DeferredFiles::PlatformSource());
    platform_ = std::make_unique<Platform>(log_);
    // Headless runs (tests, scripts) only record the addresses they would open.
    platform_->SetOpenUrlEnabled(display_ && !display_->IsHeadless());
    clipboard_ = parts.clipboard ? std::move(parts.clipboard)
                                 : Clipboard::ForPlatform(display_ && !display_->IsHeadless(), log_);
    // Fonts exist exactly when a display does. Draw relies on this: it dereferences fonts_ after
    // testing display_ alone.
    if (display_) fonts_ = std::make_unique<FontCache>(resources_->Root() / "Fonts", log_);
    // The renderer and the audio device both keep to the one decoded_ store that background scene
    // loads fill and empty.
    if (display_) display_->GetRenderer().UsePreloaded(&decoded_);
    audio_->UsePreloaded(&decoded_);
    // Set last, so Current() does not return this engine until all its services are built.
    currentEngine = this;
    currentRun = ++engineRuns;
}

Engine::~Engine() {
    // Objects go first, while every service they may call in OnDestroy still exists.
    // OnDestroy may destroy other roots, which changes roots_, so walk a copy.
    std::vector<GameObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    // A root that an earlier OnDestroy already destroyed has only moved to graveyard_, so its
    // pointer in the copy is still valid and DestroyTree passes over its marked objects. OnDisable
    // is not called on this path.
    for (GameObject* root : roots) DestroyTree(*root);
    roots_.clear();
    graveyard_.clear();
    tweens_.KillAll();
    if (currentEngine == this) {
        currentEngine = nullptr;
        currentRun = 0;
    }
}

Engine* Engine::Current() { return currentEngine; }

std::uint64_t Engine::RunId() { return currentRun; }

std::uint64_t EngineRunId() { return currentRun; }

GameObject& Engine::AddRoot(std::unique_ptr<GameObject> root) {
    // The object stays where it is on the heap when ownership moves into roots_, so this reference
    // outlives the move and any later growth of the vector.
    GameObject& ref = *root;
    roots_.push_back(std::move(root));
    ref.SetEngineRecursive(this);
    if (ref.ActiveInHierarchy()) OnActivated(ref);
    return ref;
}

// A component added to an inactive object, or added disabled, gets nothing here; its Awake comes
// from AwakeAndEnable once it is active.
void Engine::OnComponentAdded(Component& component) {
    if (!component.gameObject().ActiveInHierarchy() || !component.Enabled() || component.destroyed_) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    // Tested again because Awake may have disabled the component or deactivated its object.
    if (component.IsActiveAndEnabled()) {
        component.OnEnable();
        if (!component.started_) pendingStart_.emplace_back(&component);
    }
}

void Engine::OnActivated(GameObject& object) { AwakeAndEnable(ComponentsOf(object, true)); }

void Engine::AwakeAndEnable(const std::vector<Ref<Component>>& components) {
    // Every component is created before any is enabled.
    for (const auto& ref : components) {
        Component* component = ref.get();
        // The state is read afresh for each component, since the Awake of an earlier one may have
        // destroyed this one, switched it off or already led to its Awake.
        if (component && !component->awoken_ && component->IsActiveAndEnabled()) {
            component->awoken_ = true;
            component->Awake();
        }
    }
    for (const auto& ref : components) {
        Component* component = ref.get();
        // A component that was inactive in the first pass and became active since has awoken_
        // still false unless it was woken elsewhere, so OnEnable cannot come before Awake.
        if (component && component->awoken_ && component->IsActiveAndEnabled()) {
            component->OnEnable();
            // started_ stays true when a component is disabled and enabled again, so Start runs
            // once in its life while OnEnable runs each time. The same component may be queued
            // twice; StartPending drops the second entry.
            if (!component->started_) pendingStart_.emplace_back(component);
        }
    }
}

void Engine::OnDeactivated(GameObject& object) {
    std::vector<Ref<Component>> components;
    // Only what was active before: skip subtrees that were switched off on their own.
    std::function<void(GameObject&)> collect = [&](GameObject& node) {
        // The starting object is let through whatever its own flag says, so this works whether the
        // flag is cleared before or after the call.
        if (&node != &object && !node.ActiveSelf()) return;
        for (const auto& component : node.Components()) components.emplace_back(component.get());
        for (std::size_t i = 0; i < node.ChildCount(); ++i) collect(*node.Child(i));
    };
    collect(object);
    for (auto& ref : components) {
        Component* component = ref.get();
        // Asks for Enabled() and not IsActiveAndEnabled(), which would depend on whether the
        // object already counts as inactive.
        if (component && component->awoken_ && component->Enabled()) {
            component->OnDisable();
            routines_.StopAll(component);
        }
    }
}

// The order is OnDisable for what was active, then OnDestroy, then removal from the tree, so
// components can still reach their parent in both callbacks. A second call for the same object
// returns at once.
void Engine::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    if (object.ActiveInHierarchy() && object.IsLive()) OnDeactivated(object);
    DestroyTree(object);
    if (GameObject* parent = object.Parent()) {
        // Ownership moves to graveyard_ instead of ending here, because the caller may be a method
        // of the very object being destroyed, and updateOrder_ may still point to its components.
        graveyard_.push_back(parent->DetachChild(object));
        return;
    }
    auto found = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &object; });
    if (found != roots_.end()) {
        graveyard_.push_back(std::move(*found));
        roots_.erase(found);
    }
}

void Engine::DestroyTree(GameObject& object) {
    Walk(object, [&](GameObject& node) {
        if (node.destroyed_) return;
        // Marked before any callback runs, so an OnDestroy that destroys this object again finds
        // nothing left to do.
        node.destroyed_ = true;
        node.lifeToken_.reset();
        // Tweens are tied either to the object's rect or to a component, so both kinds of target
        // have to be cleared.
        tweens_.Kill(&node.Rect());
        for (const auto& component : node.Components()) {
            routines_.StopAll(component.get());
            tweens_.Kill(component.get());
            // OnDestroy pairs with Awake: a component that never woke is only marked as destroyed,
            // without being told.
            if (component->awoken_ && !component->destroyed_) {
                component->destroyed_ = true;
                component->OnDestroy();
            }
            component->destroyed_ = true;
        }
    });
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    // The mark goes on the root because ActivateScene looks only at roots. Marking a child
    // therefore keeps its whole tree.
    root->dontDestroyOnLoad = true;
}

GameObject* Engine::Find(std::string_view path) const {
    // For "Canvas/Game/Board" the root name is "Canvas" and the rest is "Game/Board". Without a
    // slash the position is npos and substr yields the whole path.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName || root->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root with the right name but without the rest of the path does not end the search, as
        // several roots may share a name.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder, SceneFiles files) {
    scenes_[name] = std::move(builder);
    if (files) {
        sceneFiles_[name] = std::move(files);
    } else {
        // Registering a scene again without files must also drop the earlier file list, or a
        // background load would decode files for the old builder.
        sceneFiles_.erase(name);
    }
}

// Builds and activates in one call, with no decoding ahead. The builder runs while the old scene
// is still in place, and an unknown name leaves that scene untouched.
void Engine::LoadScene(const std::string& name) {
    SceneLoad load;
    load.name_ = name;
    auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        log_.Error("There is no scene called " + name);
        return;
    }
    load.roots_ = found->second(*this);
    load.built_ = true;
    ActivateScene(load);
}

// Only queues the load; the work happens in AdvanceSceneLoads at the end of later steps of the
// frame loop, so the caller has time to set completed or hold back activation. For an unknown name
// the result is already done, with progress 0 and completed not called.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->allowSceneActivation = true;
    if (!scenes_.contains(name)) {
        log_.Error("There is no scene called " + name);
        load->done_ = true;
        return load;
    }
    sceneLoads_.push_back(load);
    return load;
}

bool Engine::IsDecodingInBackground() const {
    return std::any_of(sceneLoads_.begin(), sceneLoads_.end(), [](const auto& load) { return !load->built_; });
}

void Engine::AdvanceSceneLoads() {
    // A copy, because the builders, Awake and completed called below may start further loads and
    // so change sceneLoads_.
    auto loads = sceneLoads_;
    for (auto& load : loads) {
        if (!load->built_) {
            if (!load->preloader_) {
                auto files = sceneFiles_.find(load->name_);
                std::vector<PreloadJob> jobs =
                    files != sceneFiles_.end() ? files->second(*this) : std::vector<PreloadJob>{};
                load->preloader_ = std::make_unique<FilePreloader>(decoded_, std::move(jobs), preloadOptions_);
            }
            load->preloader_->Step();
            // With half the files done this gives 0.9 * 0.5 = 0.45; the last tenth is left for
            // activation.
            load->progress_ = 0.9f * load->preloader_->Progress();
            if (!load->preloader_->Done()) continue;
            // Objects and textures are made here, on the frame thread; then only the activation is left.
            load->preloader_.reset();
            load->roots_ = scenes_[load->name_](*this);
            // Emptied only after the builder has run, since the builder is what uses the files
            // decoded ahead.
            decoded_.Clear();
            load->built_ = true;
            load->progress_ = 0.9f;
        } else if (load->allowSceneActivation) {
            // Reached in a later call than the one that built the roots, so at least one frame
            // lies between building and activation.
            ActivateScene(*load);
        }
    }
    std::erase_if(sceneLoads_, [](const auto& load) { return load->done_; });
}

void Engine::ActivateScene(SceneLoad& load) {
    // Gathered first because Destroy erases from roots_, which would upset a loop over it.
    std::vector<GameObject*> leaving;
    for (const auto& root : roots_) {
        if (!root->dontDestroyOnLoad) leaving.push_back(root.get());
    }
    for (GameObject* root : leaving) Destroy(*root);
    pointerRouter_.Reset();
    activeScene_ = load.name_;
    std::vector<GameObject*> arriving;
    for (auto& root : load.roots_) {
        root->sceneName = load.name_;
        GameObject& ref = *root;
        roots_.push_back(std::move(root));
        ref.SetEngineRecursive(this);
        arriving.push_back(&ref);
    }
    load.roots_.clear();
    // The whole scene is created before any of it is enabled.
    std::vector<Ref<Component>> components;
    for (GameObject* root : arriving) {
        auto part = ComponentsOf(*root, true);
        // One list across all new roots, so the Awake calls of every root come before the first
        // OnEnable of any.
        components.insert(components.end(), part.begin(), part.end());
    }
    AwakeAndEnable(components);
    load.progress_ = 1.0f;
    // Set before completed runs, so the callback sees a finished load with progress 1.
    load.done_ = true;
    if (load.completed) load.completed();
}

Vector2 Engine::ScreenSize() const { return display_ ? display_->PixelSize() : Vector2{1080.0f, 1920.0f}; }

float Engine::ScreenPixelsPerDp() const { return display_ ? display_->PixelsPerDp() : 3.0f; }

SafeAreaInsets Engine::ScreenSafeArea() const { return display_ ? display_->SafeArea() : SafeAreaInsets{}; }

// Fits each root canvas to the screen by overwriting its rect, so values set there by other code
// do not last. On a 1080 x 1920 screen with a scale factor of 1.5 the canvas becomes 720 x 1280
// units, centred on its anchor.
void Engine::LayoutCanvases() {
    const Vector2 screen = ScreenSize();
    for (const auto& root : roots_) {
        auto* canvas = root->GetComponent<Canvas>();
        if (!canvas) continue;
        auto* scaler = root->GetComponent<CanvasScaler>();
        canvas->scaleFactor = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
        RectTransform& rect = root->Rect();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {};
        rect.localScale = {1.0f, 1.0f};
        rect.sizeDelta = screen / canvas->scaleFactor;
    }
}

Rect Engine::ScreenRectOf(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    const auto* canvas = root->GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor : 1.0f;
    const Rect world = object.Rect().WorldRect();
    const float screenHeight = ScreenSize().y;
    // The y axis turns over, so the upper edge yMax becomes the top. With scale 1.5 and a screen
    // 1920 high, a rect at y 100 with height 50 has yMax 150 and lands at 1920 - 225 = 1695 with
    // height 75.
    return {world.x * scale, screenHeight - world.yMax() * scale, world.width * scale, world.height * scale};
}

Vector2 Engine::CanvasToScreen(const GameObject& onCanvas, Vector2 canvasPoint) const {
    const GameObject* root = &onCanvas;
    while (root->Parent()) root = root->Parent();
    const auto* canvas = root->GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor : 1.0f;
    // The same turn for a single point: at scale 1.5 and height 1920, y 100 becomes 1920 - 150 =
    // 1770.
    return {canvasPoint.x * scale, ScreenSize().y - canvasPoint.y * scale};
}

template <class Visit>
void Engine::ForEachDrawn(Visit&& visit) const {
    std::vector<GameObject*> canvases;
    for (const auto& root : roots_) {
        if (root->ActiveInHierarchy() && root->GetComponent<Canvas>()) canvases.push_back(root.get());
    }
    // Stable, so canvases with equal sortOrder keep their order in roots_ and do not swap places
    // between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });
    // visit(object, alpha, clip, raycastBlocked) for every active object, parents before children.
    std::function<void(GameObject&, float, const Rect*, bool)> walk = [&](GameObject& object, float alpha,
                                                                          const Rect* clip, bool blocked) {
        if (!object.ActiveInHierarchy()) return;
        const Component* mask = nullptr;
        for (const auto& component : object.Components()) {
            if (auto* group = component->AsCanvasGroup(); group && group->Enabled()) {
                // alpha and blocked are this call's own copies, so a group affects its object and
                // everything below it but no siblings. Nested groups multiply: 0.5 inside 0.5
                // gives 0.25. Once blocked, a deeper group cannot unblock.
                alpha *= group->alpha;
                blocked = blocked || !group->blocksRaycasts;
            }
            if (!mask && component->ClipsChildren()) mask = component.get();
        }
        // Visited with the clip from above: a mask clips its children, not its own object.
        visit(object, alpha, clip, blocked);
        Rect childClip;
        const Rect* nextClip = clip;
        if (mask && mask->Enabled()) {
            childClip = ScreenRectOf(object);
            if (clip) {
                const float x0 = std::max(childClip.x, clip->x), y0 = std::max(childClip.y, clip->y);
                const float x1 = std::min(childClip.xMax(), clip->xMax()),
                            y1 = std::min(childClip.yMax(), clip->yMax());
                // The overlap of both clips: 80 to 150 inside 0 to 100 gives x 80 and width 20.
                // Clips that do not meet get width or height 0 instead of a negative size.
                childClip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            // Points into this call's stack frame, which lives until the children are done. A
            // visitor must not keep the pointer after the walk.
            nextClip = &childClip;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) walk(*object.Child(i), alpha, nextClip, blocked);
    };
    for (GameObject* canvas : canvases) walk(*canvas, 1.0f, nullptr, false);
}

GameObject* Engine::Raycast(Vector2 screenPosition) const {
    GameObject* hit = nullptr;
    ForEachDrawn([&](GameObject& object, float, const Rect* clip, bool blocked) {
        if (blocked || (clip && !clip->Contains(screenPosition))) return;
        for (const auto& component : object.Components()) {
            auto* graphic = component->AsGraphic();
            if (graphic && graphic->Enabled() && graphic->raycastTarget &&
                ScreenRectOf(object).Contains(screenPosition)) {
                // No early exit: later objects are drawn on top, so the last match is the topmost.
                // Alpha plays no part, and a fully transparent target still counts.
                hit = &object;
            }
        }
    });
    return hit;
}

void Engine::Draw(bool present, bool everything) {
    if (!display_) return;
    Renderer& renderer = display_->GetRenderer();
    renderer.BeginFrame();
    renderer.Clear(Color{0, 0, 0, 1});
    const float screenHeight = ScreenSize().y;
    const Rect* activeClip = nullptr;
    const GameObject* activeRoot = nullptr;
    float scale = 1.0f;
    ForEachDrawn([&](GameObject& object, float alpha, const Rect* clip, bool) {
        // Comparing addresses is enough. A sibling's clip may reuse the same stack address, but
        // the sibling itself is visited first under the outer clip, which changes activeClip in
        // between. Each clip is already cut to its parents, so the renderer holds one at a time.
        if (clip != activeClip) {
            if (activeClip) renderer.PopClip();
            if (clip) renderer.PushClip(*clip);
            activeClip = clip;
        }
        const GameObject* root = &object;
        while (root->Parent()) root = root->Parent();
        if (root != activeRoot) {
            // Each canvas's scale, looked up once as its objects come in turn.
            const auto* canvas = root->GetComponent<Canvas>();
            scale = canvas ? canvas->scaleFactor : 1.0f;
            activeRoot = root;
        }
        // Worked out at the first enabled graphic and shared by the rest, so objects without one
        // cost no rect calculation.
        std::optional<Rect> screenRect;
        for (const auto& component : object.Components()) {
            auto* graphic = component->AsGraphic();
            if (!graphic || !graphic->Enabled()) continue;
            if (!screenRect) {
                const Rect world = object.Rect().WorldRect();
                screenRect = Rect{world.x * scale, screenHeight - world.yMax() * scale, world.width * scale,
                                  world.height * scale};
            }
            // Text, corners and borders grow and shrink with the object's own scale too.
            DrawContext context{renderer, *fonts_, scale * object.Rect().WorldScale().y, alpha};
            graphic->Draw(context, *screenRect);
        }
    });
    if (activeClip) renderer.PopClip();
    // redrawAll_ is used up here, so one request redraws one frame in full. The result also feeds
    // IsIdle.
    lastFrameChanged_ = renderer.EndFrame(everything || redrawAll_);
    redrawAll_ = false;
    // A frame like the last one leaves the screen as it is.
    if (present && lastFrameChanged_) display_->Present();
}

void Engine::DrawWholeFrame() {
    LayoutCanvases();
    Draw(false, true);
}

bool Engine::CaptureScreenshot(const std::filesystem::path& file, int width, int height) {
    if (!display_) {
        log_.Error("Cannot save the screenshot " + file.string() + ": there is no display");
        return false;
    }
    // Lays out and draws afresh, so the picture includes changes made since the last frame was
    // drawn.
    DrawWholeFrame();
    return display_->GetRenderer().SavePng(file, width, height);
}

void Engine::StartPending() {
    std::vector<Ref<Component>> pending;
    // Taken over in one swap, so components enabled by a Start are queued for the next frame and
    // do not change the list being walked.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* component = ref.get();
        if (!component || component->started_ || component->destroyed_) continue;
        // The entry is dropped, not kept: AwakeAndEnable queues the component again because
        // started_ is still false.
        if (!component->IsActiveAndEnabled()) continue;  // starts when next enabled
        component->started_ = true;
        component->Start();
    }
}

void Engine::UpdateComponents() {
    // Plain pointers hold for the frame: what an Update destroys is only marked, and freed at the frame's end.
    updateOrder_.clear();
    for (const auto& root : roots_) {
        if (root->ActiveInHierarchy()) CollectComponents(*root, true, updateOrder_);
    }
    // The list is complete before the first Update, so components added by an Update wait for the
    // next frame, while those switched off or destroyed by one are skipped from then on.
    for (Component* component : updateOrder_) {
        if (!component->destroyed_ && component->started_ && component->IsActiveAndEnabled()) component->Update();
    }
}

void Engine::RunFrame() {
    if (away_) {
        HoldFrame();
        return;
    }
    const float delta = clock_->NextDelta(time_.targetFrameRate);
    time_.unscaledDeltaTime = delta;
    // With timeScale 0.5 and a frame of 0.02 s, game time moves 0.01 s while realtime moves the
    // full 0.02 s.
    time_.deltaTime = delta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += delta;
    ++time_.frameCount;
    // Cleared each frame, so a request from RequestFrameIn lasts only if it is made again during
    // this frame.
    frameWantedAt_ = std::numeric_limits<double>::infinity();

    mainThread_.Drain();
    // Before the input, so raycasts test against the current screen size. The second call, before
    // drawing, takes in what input, updates and tweens changed.
    LayoutCanvases();
    while (!pointerQueue_.empty()) {
        const PointerInput input = pointerQueue_.front();
        pointerQueue_.pop_front();
        pointerRouter_.Handle(input);
        ++inputsHandled_;
    }
    keyboard_.BeginFrame();
    inputsHandled_ += keyboard_.PressedThisFrame().size();
    // Runs before UpdateComponents, which skips components not yet started, so a newly enabled
    // component gets Start and its first Update in the same frame.
    StartPending();
    UpdateComponents();
    routines_.RunFrame();
    tweens_.Advance(time_.deltaTime, delta);
    audio_->Advance(delta);
    LayoutCanvases();
    if (drawingFrames_) Draw(true, false);
    routines_.RunEndOfFrame();
    preferences_->RetryDeferredWrites();
    // After drawing and before the clean-up, so the objects of a scene left here are freed in this
    // same frame.
    AdvanceSceneLoads();
    // Last, because the raw pointers in updateOrder_ and callers further up the stack may refer to
    // destroyed objects until now.
    graveyard_.clear();
}

// Takes the clock's step but leaves time_.time alone. Queued pointer events, worker results and
// destroyed objects wait for the next full frame.
void Engine::HoldFrame() {
    const float delta = clock_->NextDelta(time_.targetFrameRate);
    time_.unscaledDeltaTime = delta;
    time_.deltaTime = 0.0f;
    time_.realtime += delta;
    ++time_.frameCount;
    // A window uncovered while the game is away shows the same still picture again.
    if (redrawAll_ && drawingFrames_) Draw(true, true);
}

bool Engine::IsIdle() const {
    // A scene load held back by allowSceneActivation also counts as work, so the loop does not go
    // idle while it waits.
    return !lastFrameChanged_ && pointerQueue_.empty() && tweens_.SecondsUntilNextChange() > 0 && sceneLoads_.empty() &&
           pendingStart_.empty() && !redrawAll_;
}

void Engine::RequestFrameIn(double gameSeconds) {
    // The soonest request wins: at game time 10, asking for 2 s and then 0.5 s leaves 10.5. A
    // negative wait counts as now.
    frameWantedAt_ = std::min(frameWantedAt_, time_.time + std::max(0.0, gameSeconds));
}

double Engine::IdleSeconds() const {
    const double frame = time_.targetFrameRate > 0 ? 1.0 / time_.targetFrameRate : 0.0;
    double soonest = std::min<double>(kIdleLookSeconds, tweens_.SecondsUntilNextChange());
    soonest = std::min(soonest, routines_.SecondsUntilNextResume(kIdlePollSeconds));
    // Turns game seconds into real ones: 0.6 s of game time at timeScale 2 is due in 0.3 s. At
    // timeScale 0 the moment never comes, so it is left out, which also avoids dividing by zero.
    // With no request the infinity loses to the other limits.
    if (time_.timeScale > 0.0f) soonest = std::min(soonest, (frameWantedAt_ - time_.time) / time_.timeScale);
    return std::max(frame, soonest);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto frameStart = Clock::now();
        if (!Step()) break;
        if (!clock_->IsRealTime()) continue;
        if (away_ || IsIdle()) {
            // Nothing moves: sleep until the player does something or the next
            // change that time alone makes (a clock's second, a timed routine).
            const double seconds = away_ ? kAwayLookSeconds : IdleSeconds();
            clock_->ExpectWait(seconds);
            if (idleWait_) {
                idleWait_(seconds);
            } else {
                // Measured from the frame's start, so the time its work took comes off the sleep.
                std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(seconds));
            }
        } else if (time_.targetFrameRate > 0) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / time_.targetFrameRate));
        }
    }
}

bool Engine::KeepsRealTime() const { return clock_->IsRealTime(); }

bool Engine::Step() {
    // The pump may itself ask to quit, so the flag is read again before the frame and once more
    // after it. A quit from the pump skips the frame.
    if (!quitRequested_ && eventPump_) eventPump_(*this);
    if (!quitRequested_) RunFrame();
    if (!quitRequested_) return true;
    NotifyQuit();
    return false;
}

void Engine::SetApplicationPaused(bool paused) {
    // Only on a real return, not on a repeated call with false: restarting the clock keeps the
    // time away out of the next delta.
    if (away_ && !paused) {
        clock_->Restart();
        RequestRedraw();
    }
    away_ = paused;
    audio_->SetPaused(paused);
    std::vector<Ref<Component>> components;
    for (const auto& root : roots_) {
        // Takes in inactive objects too; the awoken_ test below leaves out components that have
        // not had their Awake.
        auto part = ComponentsOf(*root, false);
        components.insert(components.end(), part.begin(), part.end());
    }
    for (auto& ref : components) {
        if (Component* component = ref.get(); component && component->awoken_) component->OnApplicationPause(paused);
    }
}

void Engine::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the callbacks, so neither a callback that calls this again nor further Step calls
    // after quitting tell the components twice.
    quitNotified_ = true;
    std::vector<Ref<Component>> components;
    for (const auto& root : roots_) {
        auto part = ComponentsOf(*root, false);
        components.insert(components.end(), part.begin(), part.end());
    }
    for (auto& ref : components) {
        if (Component* component = ref.get(); component && component->awoken_) component->OnApplicationQuit();
    }
}

}  // namespace engine
