/*
 * Runs a list that shows long data through a few reused cell views, frame by frame and with queued
 * pointer input. Build makes the canvas and the list, Fill gives the shared source its rows and
 * reloads, and after that a test can scroll, drag or fling. The source stamps its row number on
 * the view it hands out, and the checks compare that stamp and the view's place with the index the
 * list keeps. Scroll positions are canvas units from the top, while pointer moves are screen
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// A row view that remembers which row its data source last filled it for.
class NumberedCell : public ScrollListCell {
public:
    // Stays -1 until the first fill. The source writes it while cellIndex comes from the list, so
    // a recycled view that was not refilled shows up as a mismatch of the two.
    int shownRow = -1;
};

// Rows of given heights, each shown by a numbered cell.
class RowSource : public ScrollListDataSource {
public:
    std::vector<float> heights;
    // Cells with a button take the touches; without, touches land on the list's own background.
    bool tappableCells = true;

    int GetNumberOfCells(ScrollList&) override { return static_cast<int>(heights.size()); }
    float GetCellViewSize(ScrollList&, int dataIndex) override { return heights[dataIndex]; }
    ScrollListCell& GetCellView(ScrollList& list, int dataIndex, int) override {
        // The cast holds because views named "numbered" are made by MakeCell, which adds a
        // NumberedCell. A view from the pool still carries its former row number, so the next line
        // must run for reused views as well as new ones.
        auto& cell = static_cast<NumberedCell&>(list.GetCellView([this] { return MakeCell(); }, "numbered"));
        cell.shownRow = dataIndex;
        return cell;
    }

    std::unique_ptr<GameObject> MakeCell() const {
        auto cell = std::make_unique<GameObject>("Cell");
        // The flag is read as a cell is made, so changing it leaves existing views as they were.
        if (tappableCells) {
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();  // drags that start on a button must still scroll the list
        }
        cell->AddComponent<NumberedCell>();
        return cell;
    }
};

constexpr float kViewportHeight = 600.0f;
constexpr float kRowHeight = 100.0f;

// A 400 x 600 list in the middle of a canvas of the given scale.
class ScrollListTest : public test_support::EngineFixture {
protected:
    // Must run before the other helpers, which use the pointers it sets. For a scale of 2, the
    // reference is half the screen's width, and width divided by reference gives 2 again.
    void Build(float canvasScale = 1.0f) {
        GameObject& root = MakeCanvasRoot();
        // The scaler matches the width: this reference gives exactly the wanted scale.
        root.GetComponent<CanvasScaler>()->referenceResolution = TheEngine().ScreenSize() / canvasScale;
        viewport = &root.CreateChild("Levels");
        viewport->Rect().sizeDelta = {400.0f, kViewportHeight};
        // Fully transparent, but it gives touches something to land on where no cell takes them.
        viewport->AddComponent<Image>().color = Color{}.WithAlpha(0.0f);
        list = &viewport->AddComponent<ScrollList>();
        list->dataSource = &source;
        // One frame lets the new objects and the canvas scale take effect before a test reads
        // sizes or scrolls.
        RunFrames(1);
    }

    // The old heights are replaced, not added to. The position is a share of the scrollable
    // length, 0 for the top and 1 for the bottom, not a distance.
    void Fill(int rows, float height = kRowHeight, float position = 0.0f) {
        source.heights.assign(rows, height);
        list->ReloadData(position);
    }

    Vector2 Centre() const { return ScreenCenterOf(*viewport); }
    // One pointer action in a frame of its own.
    void Send(PointerInput::Kind kind, Vector2 at) {
        TheEngine().QueuePointer(PointerInput{kind, at, 0});
        RunFrames(1);
    }
    // Presses at the centre and moves just past the drag threshold, which
    // starts the drag without scrolling yet. Returns where the finger is.
    Vector2 StartDrag() {
        const Vector2 press = Centre();
        Send(PointerInput::Kind::Down, press);
        // These 12 pixels are spent on recognising the drag, so later moves are measured from the
        // returned point, not from the press.
        const Vector2 begun = press + Vector2{0.0f, -12.0f};
        Send(PointerInput::Kind::Move, begun);
        return begun;
    }
    // Runs frames until the list is still (or gives up after `limit`).
    int FramesUntilStill(int limit = 1200) {
        for (int frame = 0; frame < limit; ++frame) {
            const float before = list->ScrollPosition();
            RunFrames(1);
            // Both conditions are needed: a position can repeat while there is still speed, and
            // speed can be zero on a frame that moved the content. The result is 0 if the list was
            // already at rest, and equals the limit if it never settled.
            if (list->ScrollPosition() == before && list->Velocity() == 0.0f) return frame;
        }
        return limit;
    }
    // Drags up at a steady speed (pixels per second, canvas units at scale 1) for a
    // third of a second, then lets go; gives the scroll position where the finger lifted.
    float Fling(Vector2 finger, float speed, float frameSeconds) {
        // At 60 frames per second this is 20 frames, and a speed of 1200 then moves the finger 20
        // pixels in each, 400 in all. Rounding keeps a result such as 19.999 from losing a frame.
        const int frames = static_cast<int>(std::round(1.0f / 3.0f / frameSeconds));
        for (int i = 0; i < frames; ++i) {
            finger.y -= speed * frameSeconds;
            Send(PointerInput::Kind::Move, finger);
        }
        // Read before the lift, because the frame that handles Up can already carry the list on.
        const float lifted = list->ScrollPosition();
        Send(PointerInput::Kind::Up, finger);
        return lifted;
    }
    // Rows are measured down from this edge, which moves with the content, so their expected
    // places don't depend on the scroll position.
    float ContentTop() const { return list->Content()->Rect().WorldRect().yMax(); }

    // For rows of one height: every view in use shows its own row at that row's
    // place, top to bottom, and together they cover the viewport.
    void ExpectViewsMatchRows() const {
        // Needs the layout Fill gives, without spacing or padding, and at least six rows of 100,
        // since fewer can't cover the 600 of the viewport. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        const auto cells = list->ActiveCells();
        ASSERT_FALSE(cells.empty());
        int previous = -1;
        for (ScrollListCell* cell : cells) {
            const auto* numbered = dynamic_cast<NumberedCell*>(cell);
            ASSERT_NE(numbered, nullptr);
            EXPECT_EQ(numbered->shownRow, cell->cellIndex);
            if (previous >= 0) {
                EXPECT_EQ(cell->cellIndex, previous + 1) << "rows in order, none missing";
            }
            previous = cell->cellIndex;
            EXPECT_TRUE(cell->gameObject().ActiveInHierarchy());
            // The size unscaled: a button held under the finger shrinks a little.
            const RectTransform& rect = cell->gameObject().Rect();
            // The top of row 3, for example, must be 300 below the top of the content.
            EXPECT_NEAR(ContentTop() - rect.WorldRect().yMax(), source.heights[0] * cell->cellIndex, 0.01f);
            EXPECT_NEAR(rect.Size().y, source.heights[cell->cellIndex], 0.01f);
            EXPECT_NEAR(rect.Size().x, viewport->Rect().Size().x, 0.01f);
        }
        const Rect view = viewport->Rect().WorldRect();
        // The first view must begin at or above the viewport's top edge and the last must end at
        // or below its bottom edge. The small margin absorbs rounding.
        EXPECT_GE(cells.front()->gameObject().Rect().WorldRect().yMax(), view.yMax() - 0.01f);
        EXPECT_LE(cells.back()->gameObject().Rect().WorldRect().y, view.y + 0.01f);
    }

    RowSource source;
    // Both pointers are borrowed from the scene, null until Build and set anew by each call of it.
    GameObject* viewport = nullptr;
    ScrollList* list = nullptr;
};

// ---- Recycling ----------------------------------------------------------------------

TEST_F(ScrollListTest, BuildsItsContainerAndMaskWhenTheSceneHasNone) {
    Build();
    ASSERT_NE(list->Content(), nullptr);
    EXPECT_EQ(list->Content()->Parent(), viewport);
    EXPECT_NE(viewport->GetComponent<RectMask>(), nullptr);
}

TEST_F(ScrollListTest, AListOfAnyLengthMakesOnlyTheViewsItCanShowAtOnce) {
    Build();
    // What fits in the viewport, one part-row more, and one spare row at each edge.
    const int mostInSight = static_cast<int>(kViewportHeight / kRowHeight) + 1 + 2;
    std::vector<int> created;
    // The limit here is 6 + 1 + 2 = 9 views. Both lengths run on the same list, so the views made
    // for 60 rows are there to be reused when the 500 begin.
    for (int rows : {60, 500}) {
        Fill(rows);
        const int before = list->CreatedCellCount();
        // A step of 37 shares no factor with the row height of 100, so the viewport's edge falls
        // at many places within a row and not just on the borders between rows.
        for (float position = 0; position <= list->ScrollableLength(); position += 37.0f) {
            list->SetScrollPosition(position);
            RunFrames(1);
            ASSERT_LE(list->ActiveCellCount(), mostInSight) << "at " << position << " of " << rows;
        }
        created.push_back(list->CreatedCellCount() - before);
    }
    // The longer list reuses what the shorter one left in the pool.
    EXPECT_LE(created[0], mostInSight);
    EXPECT_EQ(created[1], 0);
}

TEST_F(ScrollListTest, ScrollingToTheEndAndBackReusesViewsThatShowTheRightRows) {
    Build();
    Fill(500);
    ExpectViewsMatchRows();
    // The middle of the list needs the most views at once; after that, none are new.
    list->SetScrollPosition(0.5f * list->ScrollableLength() + kRowHeight / 2);
    RunFrames(1);
    // The length is 50000 - 600 = 49400, so the position is 24750, halfway into row 247. Rows 247
    // to 253 are then in sight, seven instead of the six that fit exactly at a row border.
    const int madeInTheMiddle = list->CreatedCellCount();
    // Each jump is far longer than the viewport, so no row stays in sight and the views have to be
    // filled again for new rows.
    for (float share : {1.0f, 0.0f, 0.37f, 1.0f, 0.0f}) {
        list->SetScrollPosition(share * list->ScrollableLength());
        RunFrames(1);
        SCOPED_TRACE(share);
        ExpectViewsMatchRows();
    }
    EXPECT_EQ(list->CreatedCellCount(), madeInTheMiddle);
    // Views waiting in the pool are switched off; only the ones in use take part.
    int activeViews = 0;
    for (const auto& child : list->Content()->Children()) activeViews += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(activeViews, list->ActiveCellCount());
}

TEST_F(ScrollListTest, ATemplateWithoutACellIsLoggedAndItsRowStillShows) {
    Build();
    class BrokenSource : public ScrollListDataSource {
    public:
        int GetNumberOfCells(ScrollList&) override { return 3; }
        float GetCellViewSize(ScrollList&, int) override { return kRowHeight; }
        ScrollListCell& GetCellView(ScrollList& list, int, int) override {
            // The made object has no cell component, yet a cell reference has to come back. All
            // three rows count as active because 3 x 100 fits in the 600 of the viewport.
            return list.GetCellView([] { return std::make_unique<GameObject>("Plain"); }, "plain");
        }
    } broken;
    list->dataSource = &broken;
    list->ReloadData();
    EXPECT_TRUE(EngineLog().Contains(LogLevel::Error, "has no cell component"));
    EXPECT_EQ(list->ActiveCellCount(), 3);
}

// ---- Content and reloading ------------------------------------------------------------

TEST_F(ScrollListTest, ContentIsAsTallAsItsRowsWithSpacingAndPadding) {
    Build();
    list->spacing = 12.0f;
    list->paddingTop = 30.0f;
    list->paddingBottom = 45.0f;
    source.heights = {80.0f, 140.0f, 60.0f, 200.0f, 95.0f, 120.0f, 75.0f};
    list->ReloadData();

    const float rows = std::accumulate(source.heights.begin(), source.heights.end(), 0.0f);
    // Gaps lie only between rows, so seven rows have six: 72 in all. With 770 of rows and 30 and
    // 45 of padding, the content is 917 tall.
    const float gaps = list->spacing * static_cast<float>(source.heights.size() - 1);
    EXPECT_NEAR(list->Content()->Rect().Size().y, list->paddingTop + rows + gaps + list->paddingBottom, 0.01f);

    // Each row sits below the padding, the rows above it and their gaps.
    list->SetScrollPosition(list->ScrollableLength());
    for (ScrollListCell* cell : list->ActiveCells()) {
        const int row = cell->cellIndex;
        const float above = std::accumulate(source.heights.begin(), source.heights.begin() + row, 0.0f);
        const Rect rect = cell->gameObject().Rect().WorldRect();
        // For row 2 this is 30 of padding, 80 + 140 of rows above and two gaps of 12, 274 in all.
        EXPECT_NEAR(ContentTop() - rect.yMax(), list->paddingTop + above + list->spacing * row, 0.01f) << row;
        EXPECT_NEAR(rect.height, source.heights[row], 0.01f) << row;
    }
}

TEST_F(ScrollListTest, ReloadingPutsTheListAtTheAskedShareOfItsLength) {
    struct Case {
        int rows;
        float factor;
        float expectedPosition;
    };
    Build();
    // This is 6000 - 600 = 5400, so a factor of 0.25 expects 1350. Factors of 7 and -1 are held to
    // the ends, and three rows, only 300 tall, leave nothing to scroll, so even factor 1 expects
    // 0.
    const float length = 60 * kRowHeight - kViewportHeight;
    for (const Case& c : {Case{60, 0.0f, 0.0f}, Case{60, 1.0f, length}, Case{60, 0.25f, 0.25f * length},
                          Case{60, 7.0f, length}, Case{60, -1.0f, 0.0f}, Case{3, 1.0f, 0.0f}}) {
        Fill(c.rows, kRowHeight, c.factor);
        SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.factor);
        EXPECT_NEAR(list->ScrollPosition(), c.expectedPosition, 0.01f);
        EXPECT_NEAR(ContentTop() - viewport->Rect().WorldRect().yMax(), c.expectedPosition, 0.01f);
        const auto cells = list->ActiveCells();
        ASSERT_FALSE(cells.empty());
        const int topRow = static_cast<int>(c.expectedPosition / kRowHeight);
        EXPECT_LE(cells.front()->cellIndex, topRow);
        // At 1350 the top row is 13, so the views must reach at least row 18. The minimum covers
        // data that ends sooner: three rows expect row 2, not row 5.
        EXPECT_GE(cells.back()->cellIndex, std::min(c.rows - 1, topRow + 5));
    }
}

TEST_F(ScrollListTest, ReloadingWithFewerRowsPoolsTheViewsItNoLongerNeeds) {
    Build();
    Fill(60);
    Fill(2);
    EXPECT_EQ(list->ActiveCellCount(), 2);
    for (ScrollListCell* cell : list->ActiveCells())
        EXPECT_EQ(static_cast<NumberedCell*>(cell)->shownRow, cell->cellIndex);
}

TEST_F(ScrollListTest, AShortenedContentShortensTheScroll) {
    Build();
    Fill(20);
    // The height is changed on the content itself with no reload, so the list has to measure the
    // content as it now stands: 2000 - 350 - 600 = 1050. The huge position below must be held to
    // that.
    list->Content()->Rect().SetHeight(list->Content()->Rect().Size().y - 350.0f);
    list->SetScrollPosition(1e6f);
    EXPECT_NEAR(list->ScrollPosition(), 20 * kRowHeight - 350.0f - kViewportHeight, 0.01f);
    EXPECT_NEAR(list->NormalizedScrollPosition(), 1.0f, 1e-5f);
}

// ---- Dragging -------------------------------------------------------------------------

class ScrollListDragTest : public ScrollListTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScrollListDragTest, FollowsTheFingerOneToOneInCanvasUnits) {
    const float scale = GetParam();
    Build(scale);
    Fill(200, kRowHeight, 0.5f);
    const float start = list->ScrollPosition();

    Vector2 finger = StartDrag();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), start) << "passing the drag threshold does not jump";
    // Up the screen shows rows further down the list, down the screen goes back.
    for (float step : {-90.0f, -30.0f, 150.0f, -7.0f}) {
        const float before = list->ScrollPosition();
        finger.y += step;
        Send(PointerInput::Kind::Move, finger);
        // The sign turns because screen y grows downwards while the scroll position grows as the
        // finger goes up. A step of -90 pixels scrolls 45 units at scale 2 and 180 at scale 0.5.
        EXPECT_NEAR(list->ScrollPosition() - before, -step / scale, 1e-3f) << "step " << step;
    }
    ExpectViewsMatchRows();
}

INSTANTIATE_TEST_SUITE_P(CanvasScales, ScrollListDragTest, ::testing::Values(1.0f, 2.0f, 0.5f));

TEST_F(ScrollListTest, OnlyTheFirstFingerScrolls) {
    Build();
    Fill(200, kRowHeight, 0.5f);
    Vector2 finger = StartDrag();
    const Vector2 second = Centre() + Vector2{50.0f, 0.0f};
    TheEngine().QueuePointer(PointerInput{PointerInput::Kind::Down, second, 1});
    TheEngine().QueuePointer(PointerInput{PointerInput::Kind::Move, second + Vector2{0.0f, 200.0f}, 1});
    RunFrames(1);
    const float before = list->ScrollPosition();
    // If finger 1 counted, its 200 pixels downwards would pull the list back. Only the 40 pixels
    // of finger 0 may show in the result.
    TheEngine().QueuePointer(PointerInput{PointerInput::Kind::Move, second + Vector2{0.0f, 400.0f}, 1});
    finger.y -= 40.0f;
    TheEngine().QueuePointer(PointerInput{PointerInput::Kind::Move, finger, 0});
    RunFrames(1);
    EXPECT_NEAR(list->ScrollPosition() - before, 40.0f, 1e-3f);
}

// ---- Flinging -------------------------------------------------------------------------

TEST_F(ScrollListTest, AFlingCarriesOnSlowsDownAndStops) {
    Build();
    Fill(500);
    const float released = Fling(StartDrag(), 1200.0f, 1.0f / 60.0f);
    EXPECT_GT(list->Velocity(), 1000.0f);

    // Starts huge so that the first frame's step passes the comparison.
    float previousStep = 1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = list->ScrollPosition();
        RunFrames(1);
        const float step = list->ScrollPosition() - before;
        EXPECT_GT(step, 0.0f) << "still moving on frame " << frame;
        EXPECT_LT(step, previousStep) << "slowing down on frame " << frame;
        previousStep = step;
    }
    const int framesLeft = FramesUntilStill();
    EXPECT_LT(framesLeft, 1200) << "the fling comes to rest";
    // Slowing by decelerationRate each second, the list coasts speed / ln(1 / rate) further.
    const float expectedCoast = 1200.0f / std::log(1.0f / list->decelerationRate);
    // Speed v falling as v * rate^t covers v / ln(1 / rate) in total. With a rate of 0.135, for
    // example, the logarithm is about 2 and a speed of 1200 coasts about 600. The 5 percent leaves
    // room for moving in whole frames and for coming to a full stop.
    EXPECT_NEAR(list->ScrollPosition() - released, expectedCoast, expectedCoast * 0.05f);
    ExpectViewsMatchRows();
}

class ScrollListFrameRateTest : public ScrollListTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScrollListFrameRateTest, AFlingCoastsAsFarAtAnyFrameRate) {
    const float frameSeconds = 1.0f / static_cast<float>(GetParam());
    // The clock must match the frame length passed to Fling, or the finger would not move at 900
    // pixels per second. At 30, 60 and 120 frames per second it moves 30, 15 and 7.5 pixels per
    // frame.
    Clock().SetStep(frameSeconds);
    Build();
    Fill(500);
    const float released = Fling(StartDrag(), 900.0f, frameSeconds);
    FramesUntilStill(5000);
    const float expectedCoast = 900.0f / std::log(1.0f / list->decelerationRate);
    EXPECT_NEAR(list->ScrollPosition() - released, expectedCoast, expectedCoast * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, ScrollListFrameRateTest, ::testing::Values(30, 60, 120));

TEST_F(ScrollListTest, ADragHeldStillBeforeReleaseDoesNotFling) {
    Build();
    Fill(500, kRowHeight, 0.5f);
    Vector2 finger = StartDrag();
    // Moving 200 pixels in a single frame is a fast drag. The frames that follow without a move
    // must use up that speed before the finger lifts.
    finger.y -= 200.0f;
    Send(PointerInput::Kind::Move, finger);
    RunFrames(60);
    Send(PointerInput::Kind::Up, finger);
    const float released = list->ScrollPosition();
    FramesUntilStill();
    EXPECT_NEAR(list->ScrollPosition(), released, 1.0f);
}

TEST_F(ScrollListTest, TouchingAFlingingListStopsItOnARowButtonToo) {
    for (bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "rows are buttons" : "plain rows");
        Build();
        source.tappableCells = buttons;
        Fill(500);
        Fling(StartDrag(), 1500.0f, 1.0f / 60.0f);
        RunFrames(3);
        ASSERT_GT(list->Velocity(), 0.0f);
        Send(PointerInput::Kind::Down, Centre());
        // Read after the press frame, so travel within that frame is not counted; the ten frames
        // that follow must add none.
        const float touched = list->ScrollPosition();
        RunFrames(10);
        EXPECT_EQ(list->Velocity(), 0.0f);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), touched);
        Send(PointerInput::Kind::Up, Centre());
        RunFrames(1);
    }
}

// ---- The ends -------------------------------------------------------------------------

struct EndCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    float startShare;  // where the list starts
    float fingerStep;  // pixels per frame, screen y (down = towards the top)
};

class ScrollListEndTest : public ScrollListTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollListEndTest, PullingPastAnEndStretchesThenSpringsBack) {
    const EndCase& c = GetParam();
    Build();
    Fill(30, kRowHeight, c.startShare);
    // Taken from the list after the fill: 0 for the top, or 3000 - 600 = 2400 for the bottom. The
    // content must return to exactly this value.
    const float end = list->ScrollPosition();
    Vector2 finger = StartDrag();
    float pulled = 0.0f;
    for (int i = 0; i < 20; ++i) {
        finger.y += c.fingerStep;
        pulled += std::abs(c.fingerStep);
        Send(PointerInput::Kind::Move, finger);
    }
    const float stretch = std::abs(list->ScrollPosition() - end);
    EXPECT_GT(stretch, 0.0f);
    // Twenty moves of 15 pixels pull 300, so the stretch must stay below 225. Content that
    // followed the finger one to one would fail here.
    EXPECT_LT(stretch, pulled * 0.75f) << "the content resists being pulled past its end";
    EXPECT_LT(stretch, kViewportHeight);

    Send(PointerInput::Kind::Up, finger);
    const int frames = FramesUntilStill();
    EXPECT_LT(frames, 90) << "back within a second and a half";
    EXPECT_FLOAT_EQ(list->ScrollPosition(), end);
    ExpectViewsMatchRows();
}

INSTANTIATE_TEST_SUITE_P(BothEnds, ScrollListEndTest,
                         ::testing::Values(EndCase{"Top", 0.0f, 15.0f}, EndCase{"Bottom", 1.0f, -15.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollListTest, AFlingIntoTheBottomOvershootsALittleAndSettlesThere) {
    Build();
    Fill(30);
    // The drag covers about 1333 of the 2400 that can be scrolled, so the finger lifts well before
    // the end and the overshoot comes from coasting alone.
    Fling(StartDrag(), 4000.0f, 1.0f / 60.0f);
    ASSERT_LT(list->ScrollPosition(), list->ScrollableLength()) << "released before the end";
    const float end = list->ScrollableLength();
    float furthest = 0.0f;
    // A fixed number of frames, sampled one by one, because the furthest point is passed on the
    // way and can't be read once the list is still.
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames(1);
        furthest = std::max(furthest, list->ScrollPosition());
    }
    EXPECT_GT(furthest, end);
    EXPECT_LT(furthest, end + kViewportHeight / 2);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), end);
    EXPECT_EQ(list->Velocity(), 0.0f);
}

TEST_F(ScrollListTest, CatchingABounceTakesTheContentWhereItShows) {
    Build();
    Fill(30);
    Vector2 finger = StartDrag();
    for (int i = 0; i < 10; ++i) {
        // The list starts at its top, so moving the finger down takes the scroll position below
        // zero.
        finger.y += 30.0f;
        Send(PointerInput::Kind::Move, finger);
    }
    Send(PointerInput::Kind::Up, finger);
    // Long enough for the return to begin but not to finish, which the ASSERT on a negative
    // position confirms.
    RunFrames(3);
    // The press frame still springs back a little; the drag then holds the content there.
    Send(PointerInput::Kind::Down, Centre());
    const float shown = list->ScrollPosition();
    ASSERT_LT(shown, 0.0f);
    // This move starts the drag while the content is still stretched. A drag that began from the
    // list's end, or applied the resistance a second time, would make the content jump.
    Send(PointerInput::Kind::Move, Centre() + Vector2{0.0f, -12.0f});
    EXPECT_NEAR(list->ScrollPosition(), shown, 0.5f);
}

// ---- The mouse wheel --------------------------------------------------------------------

TEST_F(ScrollListTest, TheWheelScrollsByItsStepAndStopsAtTheEnds) {
    struct Case {
        float startShare;
        float steps;
        float expectedChange;  // in wheel steps, positive towards the bottom
    };
    Build();
    for (const Case& c :
         {Case{0.5f, -1.0f, 1.0f}, Case{0.5f, 2.0f, -2.0f}, Case{0.0f, 1.0f, 0.0f}, Case{1.0f, -3.0f, 0.0f}}) {
        Fill(100, kRowHeight, c.startShare);
        const float before = list->ScrollPosition();
        // Negative steps scroll towards the bottom, so -1 adds one wheelStep to the position and 2
        // takes two away. At either end, steps that lead further out change nothing.
        TheEngine().QueuePointer(PointerInput{PointerInput::Kind::Wheel, Centre(), 0, c.steps});
        RunFrames(1);
        EXPECT_NEAR(list->ScrollPosition() - before, c.expectedChange * list->wheelStep, 0.01f)
            << c.steps << " steps from " << c.startShare;
    }
}

}  // namespace
}  // namespace engine
