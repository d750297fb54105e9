// Scene objects over their lifetime: creation of a loaded scene, activation,
// deactivation, destruction, and the switch from one scene to another.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::EngineFixture;
using test_support::Journal;
using test_support::LifecycleProbe;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Counts its steps in a routine that never ends by itself.
class Ticker : public Component {
public:
    // Separate from the component's creation, so a test chooses the moment and can try it on an
    // inactive object.
    void Begin() { StartRoutine(Tick()); }
    int ticks = 0;

private:
    Routine Tick() {
        for (;;) {
            // Waits before counting, so the start adds nothing and ticks equals the number of
            // frames the routine has lived through.
            co_await NextFrame{};
            ++ticks;
        }
    }
};

// Tells the test when the component's memory is gone (through a flag it shares, as it may outlive the test).
class Lifetime : public Component {
public:
    explicit Lifetime(std::shared_ptr<bool> freed) : freed_(std::move(freed)) {}
    // Raised by the destructor, not by OnDestroy, because the two happen at different times: the
    // object is told first and freed later.
    ~Lifetime() override { *freed_ = true; }

private:
    std::shared_ptr<bool> freed_;
};

class SceneTest : public EngineFixture {
protected:
    // A scene of two roots; the second holds an inactive branch.
    //   Board (probe) / Tile (probe)
    //   Menu (probe) / Hidden [inactive] (probe) / Deep (probe)
    std::vector<std::unique_ptr<GameObject>> BuildTwoRoots() {
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::make_unique<GameObject>("Board"));
        roots.back()->AddComponent<LifecycleProbe>(journal);
        roots.back()->CreateChild("Tile").AddComponent<LifecycleProbe>(journal);
        roots.push_back(std::make_unique<GameObject>("Menu"));
        roots.back()->AddComponent<LifecycleProbe>(journal);
        GameObject& hidden = roots.back()->CreateChild("Hidden");
        // Switched off before its probe is added and before the engine has the tree, so nothing in
        // this branch is awakened when the scene loads.
        hidden.SetActive(false);
        hidden.AddComponent<LifecycleProbe>(journal);
        // Active in itself but under an inactive parent. It must stay asleep with Hidden and wake
        // up together with it.
        hidden.CreateChild("Deep").AddComponent<LifecycleProbe>(journal);
        return roots;
    }

    // Both builders capture the fixture, whose journal their probes write to. The second scene has
    // a single root under a name the first doesn't use, so the journal shows clearly which scene a
    // line came from.
    void RegisterScenes() {
        TheEngine().RegisterScene("First", [this](Engine&) { return BuildTwoRoots(); });
        TheEngine().RegisterScene("Second", [this](Engine&) {
            std::vector<std::unique_ptr<GameObject>> roots;
            roots.push_back(std::make_unique<GameObject>("Arrival"));
            roots.back()->AddComponent<LifecycleProbe>(journal);
            return roots;
        });
    }

    // Where the journal first mentions the line, or the journal's size when it never does.
    std::size_t PositionOf(const std::string& line) const {
        // A missing line gets the position after the last entry, so a check that it comes before
        // another line fails.
        return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), line) - journal.begin());
    }
};

// ---- Creation and activation -------------------------------------------------

TEST_F(SceneTest, LoadedSceneIsAwakenedWholeBeforeAnyComponentIsEnabledOrStarted) {
    RegisterScenes();
    TheEngine().LoadScene("First");
    // Loading awakens and enables; this frame adds the Start and Update lines.
    RunFrames(1);

    // One stage finishes for the whole scene before the next begins, so a component can rely in
    // its OnEnable on the others having been awakened. Within a stage a parent comes before its
    // child and the roots keep their order. Hidden and Deep are absent from all stages.
    EXPECT_THAT(journal, ElementsAre("Board.Awake", "Tile.Awake", "Menu.Awake",           //
                                     "Board.OnEnable", "Tile.OnEnable", "Menu.OnEnable",  //
                                     "Board.Start", "Tile.Start", "Menu.Start",           //
                                     "Board.Update", "Tile.Update", "Menu.Update"));
    EXPECT_EQ(TheEngine().ActiveSceneName(), "First");
}

TEST_F(SceneTest, InactiveObjectsAwakeWhenFirstActivatedAndStartInTheNextFrame) {
    RegisterScenes();
    TheEngine().LoadScene("First");
    RunFrames(1);
    journal.clear();

    GameObject* hidden = TheEngine().Find("Menu/Hidden");
    ASSERT_NE(hidden, nullptr);
    // Awake and OnEnable run inside this call for the whole branch, again one stage after the
    // other; Start waits for the next frame.
    hidden->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Hidden.Awake", "Deep.Awake", "Hidden.OnEnable", "Deep.OnEnable"));

    journal.clear();
    RunFrames(1);
    // The rest of the scene updates in this frame too, so the order is checked by position instead
    // of by the full journal.
    EXPECT_THAT(journal, Contains("Hidden.Start"));
    EXPECT_LT(PositionOf("Hidden.Start"), PositionOf("Hidden.Update"));
    EXPECT_LT(PositionOf("Deep.Start"), PositionOf("Deep.Update"));

    journal.clear();
    // Off and on again gives no second Awake: an object is awakened once in its life.
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Hidden.OnDisable", "Deep.OnDisable", "Hidden.OnEnable", "Deep.OnEnable"));
}

TEST_F(SceneTest, DeactivationDisablesTheWholeBranchAndStopsItsRoutines) {
    GameObject& panel = TheEngine().AddRoot(std::make_unique<GameObject>("Panel"));
    panel.AddComponent<LifecycleProbe>(journal);
    GameObject& child = panel.CreateChild("Child");
    child.AddComponent<LifecycleProbe>(journal);
    auto& panelTicker = panel.AddComponent<Ticker>();
    auto& childTicker = child.AddComponent<Ticker>();
    RunFrames(1);
    panelTicker.Begin();
    childTicker.Begin();
    RunFrames(2);
    // The baseline for the checks below; they mean nothing unless both routines were really
    // running.
    ASSERT_EQ(panelTicker.ticks, 2);
    ASSERT_EQ(childTicker.ticks, 2);

    journal.clear();
    // Disabling the parent reaches the child as well, parent first, and ends the routines of both
    // before the call returns.
    panel.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Panel.OnDisable", "Child.OnDisable"));
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);

    // Frames run both while the panel is off and after it is on again. The counts must stay at 2
    // through all six, since a stopped routine is not resumed by reactivation.
    RunFrames(3);
    panel.SetActive(true);
    RunFrames(3);
    EXPECT_EQ(panelTicker.ticks, 2) << "a routine came back to life with its object";
    EXPECT_EQ(childTicker.ticks, 2);
}

// Starting is refused without throwing: no step runs, no routine is registered, and a warning
// names the object.
TEST_F(SceneTest, RoutineCannotStartOnAnInactiveObject) {
    GameObject& panel = TheEngine().AddRoot(std::make_unique<GameObject>("Panel"));
    auto& ticker = panel.AddComponent<Ticker>();
    panel.SetActive(false);

    ticker.Begin();
    RunFrames(2);

    EXPECT_EQ(ticker.ticks, 0);
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);
    EXPECT_TRUE(EngineLog().Contains(LogLevel::Warning, "Panel"));
}

// ---- Destruction ---------------------------------------------------------------

TEST_F(SceneTest, DestroyTellsTheBranchDetachesItAtOnceAndFreesItAtTheEndOfTheFrame) {
    GameObject& board = TheEngine().AddRoot(std::make_unique<GameObject>("Board"));
    GameObject& tile = board.CreateChild("Tile");
    LifecycleProbe& tileProbe = tile.AddComponent<LifecycleProbe>(journal);
    tile.CreateChild("Number").AddComponent<LifecycleProbe>(journal);
    auto freed = std::make_shared<bool>(false);
    tile.AddComponent<Lifetime>(freed);
    // A reference that turns null when its target is destroyed, even while the target's memory
    // still exists.
    Ref<LifecycleProbe> ref = &tileProbe;
    RunFrames(1);
    journal.clear();

    // The branch is disabled as a whole before OnDestroy is called on any part of it, parent
    // before child both times. It then leaves the tree, so finding it by path fails at once.
    TheEngine().Destroy(tile);

    EXPECT_THAT(journal, ElementsAre("Tile.OnDisable", "Number.OnDisable", "Tile.OnDestroy", "Number.OnDestroy"));
    EXPECT_EQ(TheEngine().Find("Board/Tile"), nullptr);
    EXPECT_EQ(board.ChildCount(), 0u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(*freed) << "the memory must stay until the frame ends";

    // The pending memory is released at the end of this frame. The tile gets no Update in it,
    // though its memory was there for the whole frame.
    RunFrames(1);
    EXPECT_TRUE(*freed);
    EXPECT_THAT(journal, Not(Contains("Tile.Update")));
}

TEST_F(SceneTest, DestroyingARootRemovesItFromTheScene) {
    GameObject& popup = TheEngine().AddRoot(std::make_unique<GameObject>("Popup"));
    popup.AddComponent<LifecycleProbe>(journal);
    TheEngine().AddRoot(std::make_unique<GameObject>("Stays"));

    TheEngine().Destroy(popup);
    // The reference is still good here because no frame has ended since the first call, so the
    // object's memory has not been released.
    TheEngine().Destroy(popup);  // a second call changes nothing

    EXPECT_EQ(TheEngine().Find("Popup"), nullptr);
    EXPECT_NE(TheEngine().Find("Stays"), nullptr);
    // The root leaves the list inside Destroy, without waiting for the end of the frame.
    EXPECT_EQ(TheEngine().Roots().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Popup.OnDestroy"), 1);
}

// Where a destruction comes from; each must be safe while the engine is busy with the object.
struct DestroyCase {
    // Used as the last part of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    // Arranges for `target` to be destroyed during the next frame.
    std::function<void(Engine&, GameObject& target, Component& targetComponent)> arrange;
};

// Runs a function given by the test in its Update, in a routine step, or when tapped.
class Trigger : public Component, public PointerClickHandler {
public:
    explicit Trigger(Journal& journal) : journal_(journal) {}

    std::function<void()> onUpdate;
    std::function<void()> onTap;
    std::function<void()> inRoutine;

    void Update() override {
        // Moving the function into a local keeps it alive while it runs, even when it destroys the
        // object this component belongs to. It also makes it run once.
        if (auto run = std::exchange(onUpdate, nullptr)) run();
    }
    void OnPointerClick(const PointerEvent&) override {
        if (auto run = std::exchange(onTap, nullptr)) run();
    }
    void BeginRoutine() { StartRoutine(RunLater()); }

private:
    Routine RunLater() {
        co_await NextFrame{};
        // May destroy the object whose routine is running at this moment. The body must then end
        // at the next wait, as a routine that stops itself does.
        if (inRoutine) inRoutine();
        co_await NextFrame{};
        // Reached one frame later if the routine survived its owner. The test would then find this
        // line in a journal it expects to be empty.
        journal_.push_back(gameObject().Name() + ".NextRoutineStep");
    }

    Journal& journal_;
};

class DestroyDuringFrameTest : public SceneTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringFrameTest, DestroyedObjectIsToldOnceAndFreedAtTheEndOfThatFrame) {
    GameObject& canvas = MakeCanvasRoot();
    // The image spans 1080 by 1920, so the tap at 540, 960 used by one of the cases lands on it.
    Image& targetImage = AddImage(canvas, "Target", {0, 0, 1080, 1920});
    GameObject& target = targetImage.gameObject();
    target.AddComponent<LifecycleProbe>(journal);
    auto& trigger = target.AddComponent<Trigger>(journal);
    auto freed = std::make_shared<bool>(false);
    target.AddComponent<Lifetime>(freed);
    GameObject& other = TheEngine().AddRoot(std::make_unique<GameObject>("Other"));
    // Has a trigger but no probe: it can destroy the target from its own Update without writing
    // lines of its own to the journal.
    other.AddComponent<Trigger>(journal);
    // Brings the objects through their first frame, so the destruction meets a target that is
    // already in play.
    RunFrames(1);
    journal.clear();

    GetParam().arrange(TheEngine(), target, trigger);
    RunFrames(1);

    // Exactly one, since a source may be part way through the object's own callback when the
    // destruction comes in.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Target.OnDestroy"), 1);
    EXPECT_TRUE(*freed);
    EXPECT_EQ(TheEngine().Find("Canvas/Target"), nullptr);
    journal.clear();
    // The journal's other writers are gone with the target, so a line appearing in these frames
    // would mean that something still calls a destroyed object.
    RunFrames(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(TheEngine().Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DestroyDuringFrameTest,
    ::testing::Values(DestroyCase{"ItsOwnUpdate",
                                  [](Engine& engine, GameObject& target, Component& component) {
                                      // The cast is valid because the test passes the target's
                                      // Trigger as the component.
                                      static_cast<Trigger&>(component).onUpdate = [&] { engine.Destroy(target); };
                                  }},
                      DestroyCase{"AnotherObjectsUpdate",
                                  [](Engine& engine, GameObject& target, Component&) {
                                      engine.Find("Other")->GetComponent<Trigger>()->onUpdate = [&] {
                                          engine.Destroy(target);
                                      };
                                  }},
                      DestroyCase{"ItsOwnRoutine",
                                  [](Engine& engine, GameObject& target, Component& component) {
                                      auto& trigger = static_cast<Trigger&>(component);
                                      trigger.inRoutine = [&] { engine.Destroy(target); };
                                      trigger.BeginRoutine();
                                  }},
                      DestroyCase{"ItsOwnTapHandler",
                                  [](Engine& engine, GameObject& target, Component& component) {
                                      static_cast<Trigger&>(component).onTap = [&] { engine.Destroy(target); };
                                      // A press and a release at the same point make a tap. Both
                                      // are queued now and handled in the frame the test runs
                                      // next.
                                      engine.QueuePointer({PointerInput::Kind::Down, {540, 960}, 0});
                                      engine.QueuePointer({PointerInput::Kind::Up, {540, 960}, 0});
                                  }},
                      DestroyCase{"ADelayedCall",
                                  [](Engine& engine, GameObject& target, Component&) {
                                      engine.Tweens().DelayedCall(0.0f, [&] { engine.Destroy(target); });
                                  }},
                      DestroyCase{"ItsParentsDestruction",
                                  [](Engine& engine, GameObject& target, Component&) {
                                      // The parent is looked up when the call runs. Destroying the
                                      // canvas must tell and free the target just as destroying it
                                      // directly does.
                                      engine.Tweens().DelayedCall(0.0f, [&] { engine.Destroy(*target.Parent()); });
                                  }}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

// Uses an engine of its own instead of the fixture's, because the engine's destructor has to run
// in the middle of the test.
TEST(EngineShutdownTest, ComponentDestroyingAnotherRootWhileTheEngineShutsDownIsSafe) {
    // Tears down a popup it owns when it goes.
    class Owner : public Component {
    public:
        GameObject* owned = nullptr;
        void OnDestroy() override {
            // Changes the engine's roots while the engine is itself tearing them down, which is
            // the situation under test.
            if (owned) engine().Destroy(*owned);
        }
    };
    // Declared outside the block so that it outlives the engine, whose destructor makes the probes
    // write to it.
    Journal journal;
    {
        EngineParts parts;
        parts.echoLog = false;
        parts.resourceRoot = TESSALY_TEST_RESOURCES;
        Engine engine(std::move(parts));
        GameObject& owner = engine.AddRoot(std::make_unique<GameObject>("Owner"));
        GameObject& first = engine.AddRoot(std::make_unique<GameObject>("First"));
        first.AddComponent<LifecycleProbe>(journal);
        // Placed between First and Last, so that removing it early would upset a careless walk
        // over the roots: a neighbour could be skipped or told twice.
        GameObject& popup = engine.AddRoot(std::make_unique<GameObject>("Popup"));
        popup.AddComponent<LifecycleProbe>(journal);
        engine.AddRoot(std::make_unique<GameObject>("Last")).AddComponent<LifecycleProbe>(journal);
        owner.AddComponent<Owner>().owned = &popup;
        engine.RunFrame();
        // Leaves just the lines written by the shutdown for the counts below.
        journal.clear();
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "First.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Popup.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Last.OnDestroy"), 1);
}

// ---- Scene switches ------------------------------------------------------------

TEST_F(SceneTest, LoadSceneReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    RegisterScenes();
    TheEngine().LoadScene("First");
    GameObject* board = TheEngine().Find("Board");
    ASSERT_NE(board, nullptr);
    // Marks a root directly through its field; Menu below is marked through a grandchild, which
    // must have the same effect on the whole tree.
    board->dontDestroyOnLoad = true;
    // Marking a child keeps its whole root.
    TheEngine().DontDestroyOnLoad(*TheEngine().Find("Menu/Hidden/Deep"));
    // Added to the running scene without a mark, so it is the one root that has to go.
    GameObject& transient = TheEngine().AddRoot(std::make_unique<GameObject>("Transient"));
    transient.AddComponent<LifecycleProbe>(journal);
    RunFrames(1);
    journal.clear();

    // The whole switch happens inside this call. The old scene is disabled and destroyed before
    // the new one is awakened, and the survivors get no callbacks at all. Start of the new scene
    // is left for the next frame.
    TheEngine().LoadScene("Second");

    EXPECT_EQ(TheEngine().ActiveSceneName(), "Second");
    // The same pointer as before: the object was kept, not built anew.
    EXPECT_EQ(TheEngine().Find("Board"), board);
    EXPECT_NE(TheEngine().Find("Board/Tile"), nullptr);
    EXPECT_NE(TheEngine().Find("Menu/Hidden/Deep"), nullptr);
    EXPECT_EQ(TheEngine().Find("Transient"), nullptr);
    EXPECT_NE(TheEngine().Find("Arrival"), nullptr);
    EXPECT_THAT(journal,
                ElementsAre("Transient.OnDisable", "Transient.OnDestroy", "Arrival.Awake", "Arrival.OnEnable"));
    RunFrames(1);
    EXPECT_THAT(journal, Contains("Board.Update"));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    RegisterScenes();
    TheEngine().LoadScene("First");
    auto load = TheEngine().LoadSceneAsync("Nowhere");
    TheEngine().LoadScene("Nowhere");
    RunFrames(2);

    // A load that can't succeed still counts as done, so code waiting for it is not left waiting
    // for good.
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(TheEngine().ActiveSceneName(), "First");
    EXPECT_NE(TheEngine().Find("Board"), nullptr);
    // One error from the asynchronous load and one from the direct one.
    EXPECT_EQ(EngineLog().Count(LogLevel::Error, "Nowhere"), 2);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    RegisterScenes();
    TheEngine().LoadScene("First");
    RunFrames(1);

    auto load = TheEngine().LoadSceneAsync("Second");
    // Set before a frame runs, so the load has no chance to activate the scene first.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    // Progress goes from 0 to 0.9 in the first frame and stays there. The old scene remains active
    // throughout, and the new one can't be found by name.
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        ASSERT_FLOAT_EQ(load->Progress(), 0.9f) << "after frame " << frame + 1;
        ASSERT_FALSE(load->IsDone());
        ASSERT_EQ(TheEngine().ActiveSceneName(), "First");
        ASSERT_EQ(TheEngine().Find("Arrival"), nullptr);
    }
    EXPECT_THAT(journal, Not(Contains("Arrival.Awake"))) << "a held scene must not come to life";

    load->allowSceneActivation = true;
    // One frame is enough to finish, as the load was only waiting for permission.
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(TheEngine().ActiveSceneName(), "Second");
    EXPECT_NE(TheEngine().Find("Arrival"), nullptr);
    EXPECT_EQ(TheEngine().Find("Board"), nullptr);

    journal.clear();
    RunFrames(1);
    // The activation frame awakened Arrival but did not start it, so Start falls in this frame,
    // just before its first Update.
    EXPECT_THAT(journal, ElementsAre("Arrival.Start", "Arrival.Update"));
}

}  // namespace
}  // namespace engine
