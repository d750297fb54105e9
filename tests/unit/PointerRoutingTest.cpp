// Pointer routing: which object a touch reaches, when a press becomes a drag,
// when it counts as a tap, and the buttons and toggles built on top.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using test_support::EngineFixture;
using test_support::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes every kind of pointer event and notes it as "<object>.<event>".
class TouchProbe : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    // The journal is held by reference, so it has to outlive the component, and several probes can
    // write to one journal in the order their events arrive.
    explicit TouchProbe(Journal& journal) : journal_(journal) {}

    void OnPointerDown(const PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const PointerEvent&) override { Note("Up"); }
    void OnPointerClick(const PointerEvent&) override { Note("Click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEvent& event) override {
        Note("Drag");
        // Keeps a copy of the whole event, because a test compares its positions and delta after
        // the gesture is over.
        drags.push_back(event);
    }
    void OnEndDrag(const PointerEvent&) override { Note("EndDrag"); }

    std::vector<PointerEvent> drags;

private:
    // The object's name is read when the event arrives, so a press on "Tile" becomes "Tile.Down".
    void Note(const char* event) { journal_.push_back(gameObject().Name() + "." + event); }

    Journal& journal_;
};

// Takes only taps.
class TapProbe : public Component, public PointerClickHandler {
public:
    explicit TapProbe(Journal& journal) : journal_(journal) {}
    // Down, Up and the drag events have no handler here, so a press or release over this object
    // leaves no trace unless it ends as a tap.
    void OnPointerClick(const PointerEvent&) override { journal_.push_back(gameObject().Name() + ".Click"); }

private:
    Journal& journal_;
};

class PointerRoutingTest : public EngineFixture {
protected:
    // Takes the options so that a derived fixture can choose another screen size before the engine
    // fixture is built.
    explicit PointerRoutingTest(Options options = {}) : EngineFixture(options) {}

    // An image at `canvasRect` under `parent` that notes the taps it gets.
    GameObject& TapTarget(GameObject& parent, const std::string& name, Rect canvasRect) {
        Image& image = AddImage(parent, name, canvasRect);
        image.gameObject().AddComponent<TapProbe>(journal);
        return image.gameObject();
    }
};

// ---- Which object a tap reaches --------------------------------------------------

class HitTest;

// A scene of two overlapping tap targets, "Back" drawn first and "Front" over
// it, and a change to it; the tap lands where they overlap.
struct HitCase {
    const char* name;
    // The running test comes first so that a case can add objects through it. HitTest is merely
    // declared above because its own base needs HitCase to be complete.
    std::function<void(HitTest&, GameObject& canvas, GameObject& back, GameObject& front)> arrange;
    // An empty list means that the tap must reach nobody.
    std::vector<std::string> expected;  // the taps noted
};

// The cases' lambdas are written outside the class, where the protected TapTarget would be out of
// reach, hence the public using declarations.
class HitTest : public PointerRoutingTest, public ::testing::WithParamInterface<HitCase> {
public:
    // For the cases' arrangements.
    using PointerRoutingTest::AddImage;
    using PointerRoutingTest::MakeCanvasRoot;
    using PointerRoutingTest::TapTarget;
};

TEST_P(HitTest, TapReachesTheTopmostRaycastTarget) {
    GameObject& canvas = MakeCanvasRoot("Canvas");
    // Back covers canvas 100 to 700 on both axes and Front 300 to 900, so they share 300 to 700.
    GameObject& back = TapTarget(canvas, "Back", {100, 100, 600, 600});
    GameObject& front = TapTarget(canvas, "Front", {300, 300, 600, 600});
    // The change is made after both targets exist and before the frame runs, so the tap meets a
    // scene that has been through a frame in its new arrangement.
    GetParam().arrange(*this, canvas, back, front);
    RunFrames(1);

    // Canvas (500, 500) is where both overlap; the screen's y runs downwards.
    Tap({500.0f, 1920.0f - 500.0f});
    // The whole journal is compared, so a tap delivered to both layers fails just as one delivered
    // to the wrong layer does.
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, HitTest,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](auto&, auto&, auto&, auto&) {}, {"Front.Click"}},
        HitCase{"MovedToTheBackIsBelow",
                [](auto&, auto&, auto&, GameObject& front) { front.SetAsFirstSibling(); },
                {"Back.Click"}},
        HitCase{"ChildIsOverItsParent",
                [](HitTest& test, auto&, GameObject& back, auto&) {
                    test.TapTarget(back, "Child", {300, 300, 100, 100});
                    // Raising Back lifts its child with it. Left below, Front would be drawn after
                    // Back's whole subtree and would take the tap before Child.
                    back.SetAsLastSibling();
                },
                {"Child.Click"}},
        HitCase{"HigherSortOrderCanvasIsOnTop",
                [](HitTest& test, auto&, auto&, auto&) {
                    // Sort order outranks the order of creation: Popup at 5 wins, although
                    // Backdrop, at -5, is made after it and also covers the point.
                    GameObject& above = test.MakeCanvasRoot("Above", 5);
                    test.TapTarget(above, "Popup", {400, 400, 200, 200});
                    // Made last, yet sorted under everything.
                    GameObject& below = test.MakeCanvasRoot("Below", -5);
                    test.TapTarget(below, "Backdrop", {0, 0, 1080, 1920});
                },
                {"Popup.Click"}},
        HitCase{"RaisedCanvasIsOverOneMadeAfterIt",
                [](HitTest& test, GameObject& canvas, auto&, auto&) {
                    GameObject& later = test.MakeCanvasRoot("Later", 0);
                    test.TapTarget(later, "Cover", {0, 0, 1080, 1920});
                    // Later was made second and its Cover fills the screen. Raising the first
                    // canvas to 1, above Later's 0, brings Front back on top.
                    canvas.GetComponent<Canvas>()->sortOrder = 1;
                },
                {"Front.Click"}},
        HitCase{"NoRaycastTargetLetsTouchesThrough",
                [](auto&, auto&, auto&, GameObject& front) { front.GetComponent<Image>()->raycastTarget = false; },
                {"Back.Click"}},
        HitCase{"DisabledImageLetsTouchesThrough",
                [](auto&, auto&, auto&, GameObject& front) { front.GetComponent<Image>()->SetEnabled(false); },
                {"Back.Click"}},
        HitCase{"InactiveObjectLetsTouchesThrough",
                [](auto&, auto&, auto&, GameObject& front) { front.SetActive(false); },
                {"Back.Click"}},
        HitCase{"FullScreenBlockerTakesEveryTouch",
                [](HitTest& test, GameObject& canvas, auto&, auto&) {
                    // The blocker has no handler, and neither has the canvas above it. A touch it
                    // stops bubbles to its parents, not to the objects drawn beneath, so nobody is
                    // told.
                    test.AddImage(canvas, "Blocker", {0, 0, 1080, 1920});
                },
                {}},
        HitCase{"GroupNotBlockingRaycastsLetsTouchesThrough",
                [](HitTest& test, GameObject& canvas, auto&, auto&) {
                    GameObject& overlay = canvas.CreateChild("Overlay");
                    overlay.Rect().StretchToParent();
                    // The flag holds for the whole subtree. Inside covers 400 to 600 and has a tap
                    // handler of its own, yet the touch passes it and the blocker and lands on
                    // Front.
                    overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
                    test.AddImage(overlay, "Blocker", {0, 0, 1080, 1920});
                    test.TapTarget(overlay, "Inside", {400, 400, 200, 200});
                },
                {"Front.Click"}},
        HitCase{"TapOutsideEveryTargetReachesNobody",
                [](auto&, auto&, GameObject& back, GameObject& front) {
                    // With both targets moved away, the tap point lies over the bare canvas.
                    back.Rect().anchoredPosition = {800, 1500};
                    front.Rect().anchoredPosition = {800, 1500};
                },
                {}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, TapOnAnObjectWithoutHandlersBubblesToTheNearestParentWithOne) {
    GameObject& canvas = MakeCanvasRoot();
    // Picture covers canvas 100 to 600 and is hit first at (300, 300). Having no click handler, it
    // passes the tap up to Card, which notes it once.
    GameObject& card = TapTarget(canvas, "Card", {0, 0, 1080, 1920});
    AddImage(card, "Picture", {100, 100, 500, 500});
    RunFrames(1);

    Tap({300.0f, 1920.0f - 300.0f});
    EXPECT_THAT(journal, ElementsAre("Card.Click"));
}

// A phone with half the reference resolution: the canvas is drawn at half scale.
class SmallScreenTest : public PointerRoutingTest {
protected:
    // 540 by 960 is half of 1080 by 1920 on both axes, so the scale is 0.5 whichever axis decides
    // it.
    SmallScreenTest() : PointerRoutingTest(Options{.displayWidth = 540, .displayHeight = 960}) {}
};

TEST_F(SmallScreenTest, TapsFollowTheCanvasScale) {
    GameObject& canvas = MakeCanvasRoot();
    // Target covers canvas 800 to 1000 across and 1600 to 1800 up. The first tap, 450 across and
    // 850 up on the screen, is inside only after division by 0.5; taken as canvas units it would
    // miss.
    TapTarget(canvas, "Target", {800, 1600, 200, 200});
    RunFrames(1);

    Tap({450.0f, 960.0f - 850.0f});  // canvas (900, 1700)
    Tap({300.0f, 960.0f - 850.0f});  // canvas (600, 1700): beside it
    EXPECT_THAT(journal, ElementsAre("Target.Click"));
}

// ---- Taps, drags and where the release lands -------------------------------------

class DragTest : public PointerRoutingTest {
protected:
    // Tile covers canvas 200 to 600 and Neighbour 600 to 1000, side by side at the same height.
    // The frame at the end lets the scene settle before a test queues its first event.
    DragTest() {
        GameObject& canvas = MakeCanvasRoot();
        Image& image = AddImage(canvas, "Tile", {200, 200, 400, 400});
        // Tile notes the full course of a gesture, while Neighbour notes taps alone, so a stray
        // "Neighbour.Click" shows that a release was credited to the wrong object.
        tile = &image.gameObject().AddComponent<TouchProbe>(journal);
        TapTarget(canvas, "Neighbour", {600, 200, 400, 400});
        RunFrames(1);
    }

    // The tile's centre on the screen.
    static constexpr Vector2 kTile{400.0f, 1920.0f - 400.0f};
    static constexpr Vector2 kNeighbour{800.0f, 1920.0f - 400.0f};
    // Points to a component owned by its object, so it must not be used once that object is
    // destroyed.
    TouchProbe* tile = nullptr;
};

TEST_F(DragTest, PressMovedLessThanTheThresholdIsStillATap) {
    // Three steps of 3 px end 9 px from the press, one short of the 10 px at which the next test's
    // drag begins.
    Drag(kTile, kTile + Vector2{9.0f, 0.0f}, 3);
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.Up", "Tile.Click"));
}

TEST_F(DragTest, PressMovedByTheThresholdBecomesADragAndIsNotATap) {
    // 30 px in three steps is 10 px a step. The first step already reaches the threshold and
    // brings both BeginDrag and a Drag, which is why three moves give three Drags. EndDrag comes
    // before Up, and no Click follows.
    Drag(kTile, kTile + Vector2{0.0f, -30.0f}, 3);
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.BeginDrag", "Tile.Drag", "Tile.Drag", "Tile.Drag",
                                     "Tile.EndDrag", "Tile.Up"));
    ASSERT_EQ(tile->drags.size(), 3u);
    // The press position stays fixed for the whole drag, whereas the delta is measured from the
    // previous event: -10 for the last step, not the -30 travelled in total.
    EXPECT_EQ(tile->drags.back().pressPosition, kTile);
    EXPECT_EQ(tile->drags.back().position, kTile + Vector2(0.0f, -30.0f));
    EXPECT_EQ(tile->drags.back().delta, Vector2(0.0f, -10.0f));
}

// The pointer goes 40 px aside and is back at its start when released. Distance at the release
// therefore cannot decide; having once become a drag, the press stays one. All four events are
// handled in order within a single frame.
TEST_F(DragTest, DragThatReturnsToWhereItBeganIsStillNotATap) {
    QueuePress(kTile);
    QueueMove(kTile + Vector2{40.0f, 0.0f});
    QueueMove(kTile);
    QueueRelease(kTile);
    RunFrames(1);
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("Tile.Click")));
}

TEST_F(DragTest, DragStaysWithThePressedObjectWhereverThePointerGoes) {
    // The steps land at x 500, 600, 700 and 800, so the last two are well over Neighbour. Tile
    // still gets all four, and Neighbour notes no tap from the release.
    Drag(kTile, kNeighbour, 4);
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.BeginDrag", "Tile.Drag", "Tile.Drag", "Tile.Drag", "Tile.Drag",
                                     "Tile.EndDrag", "Tile.Up"));
}

// A press that wanders `wander` screen pixels (there and back, a frame a step) on a
// screen of `pixelsPerDp`: whether it stays a tap, for a finger and for the mouse.
struct WobbleCase {
    PointerInput::Device device;
    float pixelsPerDp;
    // The farthest distance from the press, not the length of the path.
    float wander;
    bool tap;
};

// GoogleTest finds this function through the type's namespace and uses it to describe the case in
// a failure message, where it would otherwise print raw bytes.
void PrintTo(const WobbleCase& wobble, std::ostream* out) {
    *out << (wobble.device == PointerInput::Device::Touch ? "finger" : "mouse") << " wandering " << wobble.wander
         << " px at " << wobble.pixelsPerDp << " px per dp";
}

class WobbleTest : public DragTest, public ::testing::WithParamInterface<WobbleCase> {};

TEST_P(WobbleTest, AFingerToleratesEightDpOnEveryDensityAndTheMouseTenPixels) {
    const WobbleCase& wobble = GetParam();
    // Set before the press, so the whole gesture is judged by this density.
    TheEngine().Pointers().SetPixelsPerDp(wobble.pixelsPerDp);
    const auto queue = [this, &wobble](PointerInput::Kind kind, Vector2 at) {
        // The event is built by hand because it has to name its device, which decides whether the
        // limit is counted in dp or in pixels.
        TheEngine().QueuePointer({kind, at, 1, 0.0f, wobble.device});
        RunFrames(1);
    };
    // A finger's jitter: aside, out to its farthest, and back.
    queue(PointerInput::Kind::Down, kTile);
    // Half the wander on both axes is about 0.71 of it in a straight line: 19.1 px for a wander of
    // 27. That is within the limit in all the cases, so no drag begins yet.
    queue(PointerInput::Kind::Move, kTile + Vector2{wobble.wander * 0.5f, wobble.wander * 0.5f});
    queue(PointerInput::Kind::Move, kTile + Vector2{0.0f, wobble.wander});
    queue(PointerInput::Kind::Move, kTile + Vector2{-wobble.wander * 0.5f, 0.0f});
    queue(PointerInput::Kind::Up, kTile);
    if (wobble.tap) {
        EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.Up", "Tile.Click"));
    } else {
        // Three moves give two Drags: the first is still within the limit, the second begins the
        // drag, and the third is reported although it has come back to half the distance.
        EXPECT_THAT(journal,
                    ElementsAre("Tile.Down", "Tile.BeginDrag", "Tile.Drag", "Tile.Drag", "Tile.EndDrag", "Tile.Up"));
    }
}

constexpr auto kFinger = PointerInput::Device::Touch;
constexpr auto kMouse = PointerInput::Device::Mouse;
// A finger's allowance grows with density: 8 dp is 24 px at 3x, 21 px at 2.625x and 8 px at 1x,
// and reaching it exactly is still a tap. The mouse at 3x turns to a drag at 10 px, as it would at
// 1x.
INSTANTIATE_TEST_SUITE_P(Densities, WobbleTest,
                         ::testing::Values(WobbleCase{kFinger, 3.0f, 24.0f, true},   // 8 dp at 3x
                                           WobbleCase{kFinger, 3.0f, 27.0f, false},  // 9 dp at 3x
                                           WobbleCase{kFinger, 2.625f, 21.0f, true},
                                           WobbleCase{kFinger, 1.0f, 8.0f, true},
                                           WobbleCase{kFinger, 1.0f, 9.5f, false},
                                           WobbleCase{kMouse, 3.0f, 9.5f, true},  // the mouse keeps its 10 px
                                           WobbleCase{kMouse, 3.0f, 10.0f, false},
                                           WobbleCase{kMouse, 1.0f, 12.0f, false}));

TEST_F(DragTest, ReleaseOverAnotherObjectIsNobodysTap) {
    // Jumps straight to the neighbour, as a fast finger sampled once might.
    QueuePress(kTile);
    // The press is handled in a frame of its own, so the release is met with Tile already held.
    RunFrames(1);
    QueueRelease(kNeighbour);
    RunFrames(1);
    // No BeginDrag appears although the release is 400 px away: it takes a move to start a drag.
    // Up still goes to the pressed Tile, and a click needs the release to land on it too.
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.Up"));
}

TEST_F(DragTest, ReleaseOverEmptySpaceIsNotATap) {
    QueuePress(kTile);
    // This point is at canvas height 1820, far above the tiles, which end at 600.
    QueueRelease({1000.0f, 100.0f});
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Tile.Down", "Tile.Up"));
}

TEST_F(DragTest, TwoFingersAreRoutedApart) {
    // The second argument tells the fingers apart. Finger 2 completes its tap while finger 1 is
    // still down, and finger 1's press must survive that and turn into a drag 50 px later.
    QueuePress(kTile, 1);
    QueuePress(kNeighbour, 2);
    QueueRelease(kNeighbour, 2);
    QueueMove(kTile + Vector2{0.0f, 50.0f}, 1);
    QueueRelease(kTile + Vector2{0.0f, 50.0f}, 1);
    RunFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("Tile.Down", "Neighbour.Click", "Tile.BeginDrag", "Tile.Drag", "Tile.EndDrag", "Tile.Up"));
}

TEST_F(DragTest, ObjectDestroyedWhilePressedGetsNothingMore) {
    QueuePress(kTile);
    RunFrames(1);
    // The press has been handled by now, so the engine is holding Tile as the pressed object. The
    // move and release that follow must find that it is gone rather than call into it.
    TheEngine().Destroy(tile->gameObject());
    QueueMove(kTile + Vector2{50.0f, 0.0f});
    QueueRelease(kTile + Vector2{50.0f, 0.0f});
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("Tile.Down"));
}

TEST_F(DragTest, DragHandlerThatSwitchesScenesEndsThePress) {
    // Starts the next level as soon as a drag begins.
    class SceneSwitcher : public Component, public BeginDragHandler, public DragHandler {
    public:
        // The scene change is asked for from inside the engine's own event delivery, while the
        // object being called belongs to the scene that is to go.
        void OnBeginDrag(const PointerEvent&) override { engine().LoadScene("Next"); }
        void OnDrag(const PointerEvent&) override { ++drags; }
        int drags = 0;
    };
    TheEngine().RegisterScene("Next", [](Engine&) { return std::vector<std::unique_ptr<GameObject>>{}; });
    // Sort order 1 puts Handle above Tile, which covers the same rectangle, so the press lands on
    // the scene switcher.
    GameObject& canvas = MakeCanvasRoot("Front", 1);
    AddImage(canvas, "Handle", {200, 200, 400, 400}).gameObject().AddComponent<SceneSwitcher>();
    RunFrames(1);

    // Steps of 20 px make the first move begin the drag, so further moves and the release are
    // still to come when the scene changes.
    Drag(kTile, kTile + Vector2{0.0f, 60.0f}, 3);

    EXPECT_EQ(TheEngine().ActiveSceneName(), "Next");
    EXPECT_EQ(TheEngine().Find("Front"), nullptr);
}

// A tile that slides only once the finger has travelled its own distance:
// it sees every move of the drag and decides for itself.
class SlideOnDrag : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static constexpr float kSlideDistance = 50.0f;

    // Clears the latch so that the next drag can slide once more. The list of moves is left alone,
    // and a test that wants a fresh one clears it.
    void OnBeginDrag(const PointerEvent&) override { slid = false; }
    void OnDrag(const PointerEvent& event) override {
        // Measured from the press and not summed over the deltas, so coming back makes it smaller.
        movesSeen.push_back((event.position - event.pressPosition).Magnitude());
        // Reaching 50 px exactly counts, and the latch limits a drag to one slide however far it
        // goes on.
        if (!slid && movesSeen.back() >= kSlideDistance) {
            slid = true;
            ++slides;
        }
    }
    void OnEndDrag(const PointerEvent&) override {}

    std::vector<float> movesSeen;
    bool slid = false;
    int slides = 0;
};

TEST_F(PointerRoutingTest, DragGoesToTheParentThatTakesDragsAndItsOwnThresholdDecides) {
    GameObject& canvas = MakeCanvasRoot();
    Image& tileImage = AddImage(canvas, "Tile", {200, 200, 400, 400});
    auto& slider = tileImage.gameObject().AddComponent<SlideOnDrag>();
    // What the finger actually touches: the number on the tile.
    AddImage(tileImage.gameObject(), "Number", {100, 100, 200, 200});
    // Number starts 100 px inside the tile, which itself starts at 200, so it covers canvas 300 to
    // 500 and lies under this point. It has no handlers, and the drag goes up to the tile.
    const Vector2 centre{400.0f, 1920.0f - 400.0f};
    RunFrames(1);

    // Four steps of 10 px: the first already passes the engine's threshold, so the tile hears 10,
    // 20, 30 and 40 and does not slide.
    Drag(centre, centre + Vector2{40.0f, 0.0f}, 4);
    EXPECT_EQ(slider.slides, 0) << "40 px is short of the tile's own distance";
    EXPECT_THAT(slider.movesSeen, ElementsAre(10.0f, 20.0f, 30.0f, 40.0f));

    slider.movesSeen.clear();
    // Eight steps of 10 px pass the tile's 50 px at the fifth, and the three after it must not
    // slide again.
    Drag(centre, centre + Vector2{0.0f, 80.0f}, 8);
    EXPECT_EQ(slider.slides, 1);
    EXPECT_EQ(slider.movesSeen.size(), 8u) << "every move past the engine's threshold reaches the tile";
}

// Notes where each pointer movement over it was, pressed or not.
class MoveProbe : public Component, public PointerMoveHandler {
public:
    void OnPointerMove(const PointerEvent& event) override { moves.push_back(event.position); }
    std::vector<Vector2> moves;
};

TEST_F(PointerRoutingTest, EveryMovementOverAReceiverReachesItPressedOrNotWhileTheDragStaysWithThePressedTile) {
    GameObject& canvas = MakeCanvasRoot();
    Image& board = AddImage(canvas, "Board", {200, 200, 800, 400});
    auto& hover = board.gameObject().AddComponent<MoveProbe>();
    Image& tileImage = AddImage(board.gameObject(), "Tile", {0, 0, 400, 400});
    // This probe does not handle plain movement, so a move over the tile goes up to the board,
    // while presses and drags stop at the tile.
    auto& tile = tileImage.gameObject().AddComponent<TouchProbe>(journal);
    RunFrames(1);
    const Vector2 onTile{400.0f, 1920.0f - 400.0f};
    const Vector2 onBoard{800.0f, 1920.0f - 400.0f};  // the board beside the tile
    const Vector2 away{100.0f, 100.0f};

    // A mouse without its button: over the tile (the board's child), the board, and nothing.
    QueueMove(onTile);
    QueueMove(onBoard);
    QueueMove(away);
    RunFrames(1);
    EXPECT_THAT(hover.moves, ElementsAre(onTile, onBoard)) << "nothing hears a movement over empty space";
    EXPECT_THAT(journal, IsEmpty()) << "an unpressed movement is nobody's drag";

    // A press on the tile dragged onto the board: the tile drags, the board hears the path too.
    hover.moves.clear();
    // Two steps, to x 600 and x 800. The press itself is not a movement and adds nothing to the
    // board's list.
    Drag(onTile, onBoard, 2);
    EXPECT_THAT(hover.moves, ElementsAre(onTile + (onBoard - onTile) * 0.5f, onBoard));
    EXPECT_THAT(journal,
                ElementsAre("Tile.Down", "Tile.BeginDrag", "Tile.Drag", "Tile.Drag", "Tile.EndDrag", "Tile.Up"));
    EXPECT_EQ(tile.drags.size(), 2u);
}

// ---- Buttons and toggles ---------------------------------------------------------

class ButtonTest : public PointerRoutingTest {
protected:
    ButtonTest() {
        GameObject& canvas = MakeCanvasRoot();
        Image& image = AddImage(canvas, "Play", {340, 860, 400, 200});
        button = &image.gameObject().AddComponent<Button>();
        // The listener captures the fixture, whose counter the tests read after their taps.
        button->AddListener([this] { ++clicks; });
        RunFrames(1);
    }

    // The button starts at (340, 860) and measures 400 by 200, so its middle is canvas (540, 960).
    Vector2 Centre() const { return {540.0f, 1920.0f - 960.0f}; }
    Vector2 Scale() const { return button->rectTransform().localScale; }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapRunsEveryClickHandler) {
    int second = 0;
    button->AddListener([&] { ++second; });
    Tap(Centre());
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(ButtonTest, ButtonShrinksWhilePressedAndComesBackOnRelease) {
    // A resting scale other than 1 shows that pressing multiplies the present scale and that
    // releasing brings back the remembered one instead of setting 1.
    button->rectTransform().localScale = {2.0f, 2.0f};
    QueuePress(Centre());
    RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Scale(), Vector2(2.0f * button->pressedScale, 2.0f * button->pressedScale));
    // Without this check a pressed scale of 1 would pass the line above with no shrinking at all.
    EXPECT_LT(button->pressedScale, 1.0f);
    EXPECT_EQ(clicks, 0) << "a press alone is not a click";

    QueueRelease(Centre());
    RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Scale(), Vector2(2.0f, 2.0f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonRestoresItWithoutAClick) {
    QueuePress(Centre());
    RunFrames(1);
    // The release is over empty space, but the press belongs to the button, so the button still
    // has to hear of it to regain its size.
    QueueRelease({100.0f, 100.0f});
    RunFrames(1);
    EXPECT_EQ(Scale(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ButtonHiddenWhilePressedComesBackAtItsRestingSize) {
    QueuePress(Centre());
    RunFrames(1);
    // Hidden and shown again between frames, with the finger still down. Were the shrunken scale
    // taken for the resting one on the way back, the button would stay small after the release.
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    QueueRelease(Centre());
    RunFrames(1);
    EXPECT_EQ(Scale(), Vector2(1.0f, 1.0f));
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, ButtonThatIsNotInteractableNeitherShrinksNorClicks) {
    button->interactable = false;
    QueuePress(Centre());
    RunFrames(1);
    EXPECT_EQ(Scale(), Vector2(1.0f, 1.0f));
    QueueRelease(Centre());
    RunFrames(1);
    // A click made from code has to respect the flag as well, so the count stays 0 by either
    // route.
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HandlerMayReplaceTheListenersWhileTheyRun) {
    // Runs after the fixture's own listener and removes itself while running. It uses its captured
    // pointer again after the removal, so the button has to keep the running listener alive until
    // it returns.
    button->AddListener([this] {
        button->RemoveAllListeners();
        button->AddListener([this] { clicks += 10; });
    });
    Tap(Centre());
    // The listener added during the tap waits for the next one, or this would be 11. The second
    // tap then adds 10 and nothing else, since the old listeners are gone.
    EXPECT_EQ(clicks, 1);
    Tap(Centre());
    EXPECT_EQ(clicks, 11);
}

TEST_F(PointerRoutingTest, ButtonInAListThatTakesTheDragIsReleasedWithoutAClick) {
    GameObject& canvas = MakeCanvasRoot();
    Image& list = AddImage(canvas, "List", {0, 0, 1080, 1920});
    auto& scrolling = list.gameObject().AddComponent<SlideOnDrag>();
    Image& item = AddImage(list.gameObject(), "Item", {340, 860, 400, 200});
    auto& button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    const Vector2 centre{540.0f, 1920.0f - 960.0f};
    RunFrames(1);

    QueuePress(centre);
    RunFrames(1);
    // Asserted first, because the later check that the button is no longer pressed would mean
    // nothing if it had never been pressed.
    ASSERT_TRUE(button.IsPressed());
    // 40 px is past the drag threshold. The button has no part in drags, so the list above it
    // takes over and the button is let go at once, before the finger lifts.
    QueueMove(centre + Vector2{0.0f, 40.0f});
    RunFrames(1);
    EXPECT_FALSE(button.IsPressed()) << "the list took the finger";
    EXPECT_EQ(button.rectTransform().localScale, Vector2(1.0f, 1.0f));
    // Released over the button again, which still must not count as a click once the list has the
    // drag.
    QueueRelease(centre);
    RunFrames(1);

    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scrolling.movesSeen.size(), 1u);
}

TEST_F(PointerRoutingTest, ToggleFlipsOnEachTapAndReportsTheNewState) {
    GameObject& canvas = MakeCanvasRoot();
    Image& image = AddImage(canvas, "Sound", {0, 0, 200, 200});
    auto& toggle = image.gameObject().AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.AddListener([&](bool on) { heard.push_back(on); });
    RunFrames(1);
    const Vector2 centre{100.0f, 1920.0f - 100.0f};

    Tap(centre);
    Tap(centre);
    // The second argument keeps the change silent, so the toggle is on without a third entry in
    // the list.
    toggle.SetIsOn(true, false);
    toggle.SetIsOn(true);  // no change, no news
    toggle.interactable = false;
    // Ignored while not interactable; otherwise this tap would switch the toggle off and be heard.
    Tap(centre);

    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace engine
