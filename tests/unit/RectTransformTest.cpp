// UI rectangles: where anchors, pivot, anchored position and size put an
// object on the canvas, local positions, stretching with insets, and scales.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Builds small trees of rectangles, gives them layout settings and compares the resulting canvas
// rectangles with figures worked out by hand. Apart from the screen test, the tests share one
// fixture of root, panel and item, and the parameterised ones copy a Layout onto the item, or onto
// panel and item, before measuring. A rectangle's x and y are its lower-left corner and y grows
// upwards, until the last test turns the axis for the screen. Whole rectangles are compared
// through SameRect, which prints both through Describe when they differ.
std::string Describe(const Rect& rect) {
    return "{x " + std::to_string(rect.x) + ", y " + std::to_string(rect.y) + ", w " + std::to_string(rect.width) +
           ", h " + std::to_string(rect.height) + "}";
}

// Rectangles equal to a thousandth of a canvas unit.
::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    // Pivots such as 0.3 have no exact float form, so an exact comparison could fail on rounding
    // alone. A NaN in either rectangle makes the comparison below false and so counts as a
    // difference.
    const float tolerance = 1e-3f;
    if (std::abs(actual.x - expected.x) < tolerance && std::abs(actual.y - expected.y) < tolerance &&
        std::abs(actual.width - expected.width) < tolerance && std::abs(actual.height - expected.height) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

// The settings a layout gives one rectangle.
struct Layout {
    // The cases fill this struct by position, in the order anchorMin, anchorMax, pivot,
    // anchoredPosition, sizeDelta. Reordering the fields would silently change the meaning of
    // those lists, since four of them in a row could swap without a compile error.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Overwrites all five settings, so nothing the fixture's constructor chose for them survives.
    // The local scale is not touched; the scale test sets it separately.
    void ApplyTo(RectTransform& rect) const {
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = sizeDelta;
    }
};

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLowerLeft{0.0f, 0.0f};
constexpr Vector2 kUpperRight{1.0f, 1.0f};
constexpr Vector2 kTopCentre{0.5f, 1.0f};

// A root of 1000 x 2000 canvas units with its lower-left corner at the origin,
// a panel inside it and an item inside the panel.
class RectTransformTest : public ::testing::Test {
protected:
    // The panel is stretched without insets, so it covers the root exactly and a test that leaves
    // it alone can reckon the item against 1000 x 2000. Googletest builds a new fixture for each
    // test, so changes to the tree do not carry over.
    RectTransformTest() {
        root.Rect().sizeDelta = {1000.0f, 2000.0f};
        panel = &root.CreateChild("Panel");
        panel->Rect().StretchToParent();
        item = &panel->CreateChild("Item");
    }

    // Declared before the two pointers and built before the constructor's body, which needs it to
    // create the children. The pointers refer to objects in this tree and the tests never free
    // them.
    GameObject root{"Root"};
    GameObject* panel = nullptr;
    GameObject* item = nullptr;
};

TEST_F(RectTransformTest, RootLiesWithItsLowerLeftCornerAtItsAnchoredPosition) {
    EXPECT_TRUE(SameRect(root.Rect().WorldRect(), {0.0f, 0.0f, 1000.0f, 2000.0f}));
    // The pivot has no influence on where a root lies: with an ordinary pivot rule the corner
    // would move by 0.2 x 1000 and 0.9 x 2000, yet it stays at the anchored position.
    root.Rect().pivot = {0.2f, 0.9f};
    root.Rect().anchoredPosition = {30.0f, 40.0f};
    EXPECT_TRUE(SameRect(root.Rect().WorldRect(), {30.0f, 40.0f, 1000.0f, 2000.0f}));
}

struct WorldRectCase {
    const char* name;
    Layout panel;
    Layout item;
    Rect expected;
};

// Googletest needs both bases: the fixture supplies the tree and WithParamInterface supplies
// GetParam.
class WorldRectTest : public RectTransformTest, public ::testing::WithParamInterface<WorldRectCase> {};

TEST_P(WorldRectTest, LayoutPutsTheItemWhereExpected) {
    GetParam().panel.ApplyTo(panel->Rect());
    GetParam().item.ApplyTo(item->Rect());
    EXPECT_TRUE(SameRect(item->Rect().WorldRect(), GetParam().expected));
}

// With anchors on opposite corners and no size delta, the panel takes the root's whole rectangle.
// An item's expected corner is then the anchor point plus the anchored position, less pivot times
// size.
const Layout kFullPanel{kLowerLeft, kUpperRight, kCentre, {}, {0.0f, 0.0f}};

// In the upper-right case the pivot lands at (1000 - 10, 2000 - 20) = (990, 1980), and taking off
// the size of 100 x 50 gives (890, 1930). A pivot of (2, -1) puts the corner at 500 - 200 = 300
// and 1000 + 50 = 1050. Stretched anchors add their span to the size delta, so 1000 - 40 = 960
// wide. The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WorldRectTest,
    ::testing::Values(
        WorldRectCase{
            "CentredOnTheParent", kFullPanel, {kCentre, kCentre, kCentre, {}, {100, 50}}, {450, 975, 100, 50}},
        WorldRectCase{"OffsetFromTheLowerLeftCorner",
                      kFullPanel,
                      {kLowerLeft, kLowerLeft, kLowerLeft, {10, 20}, {100, 50}},
                      {10, 20, 100, 50}},
        WorldRectCase{"InsetFromTheUpperRightCorner",
                      kFullPanel,
                      {kUpperRight, kUpperRight, kUpperRight, {-10, -20}, {100, 50}},
                      {890, 1930, 100, 50}},
        WorldRectCase{"HangingFromTheTopEdge",
                      kFullPanel,
                      {kTopCentre, kTopCentre, kTopCentre, {0, -100}, {200, 80}},
                      {400, 1820, 200, 80}},
        WorldRectCase{
            "PivotApartFromTheAnchor", kFullPanel, {kCentre, kCentre, kLowerLeft, {}, {100, 50}}, {500, 1000, 100, 50}},
        WorldRectCase{"PivotOutsideTheRectangle",
                      kFullPanel,
                      {kCentre, kCentre, {2.0f, -1.0f}, {}, {100, 50}},
                      {300, 1050, 100, 50}},
        WorldRectCase{"StretchedAcrossWithMargins",
                      kFullPanel,
                      {{0.0f, 0.5f}, {1.0f, 0.5f}, kCentre, {}, {-40, 60}},
                      {20, 970, 960, 60}},
        WorldRectCase{"StretchedOverAQuarter",
                      kFullPanel,
                      {{0.5f, 0.5f}, kUpperRight, kLowerLeft, {10, 10}, {-20, -20}},
                      {510, 1010, 480, 980}},
        WorldRectCase{"FullyStretched", kFullPanel, {kLowerLeft, kUpperRight, kCentre, {}, {0, 0}}, {0, 0, 1000, 2000}},
        WorldRectCase{"InsideAPanelPivotedAtItsCorner",
                      {kLowerLeft, kLowerLeft, kLowerLeft, {100, 200}, {400, 300}},
                      {kCentre, kCentre, kCentre, {}, {100, 100}},
                      {250, 300, 100, 100}},
        WorldRectCase{"InsideAPanelPivotedAtItsTop",
                      {kTopCentre, kTopCentre, kTopCentre, {0, -50}, {400, 300}},
                      {kLowerLeft, kLowerLeft, kLowerLeft, {5, 5}, {100, 100}},
                      {305, 1655, 100, 100}}),
    [](const ::testing::TestParamInfo<WorldRectCase>& info) { return std::string(info.param.name); });

// ---- Local positions -----------------------------------------------------------

struct LocalPositionCase {
    const char* name;
    Layout item;
    Vector2 local;  // pivot position wanted, from the panel's pivot
    Vector2 expectedAnchoredPosition;
};

class LocalPositionTest : public RectTransformTest, public ::testing::WithParamInterface<LocalPositionCase> {};

// Works in the setting direction: the local position is given and the anchored position must come
// out. The conversion takes the anchor point, measured from the parent's pivot, away from the
// local position.
TEST_P(LocalPositionTest, LocalPositionIsThePivotMeasuredFromTheParentsPivot) {
    const LocalPositionCase& c = GetParam();
    // An off-centre pivot keeps the parent's pivot apart from its centre and corners, so a mix-up
    // between them shows as a wrong number. Quarters are exact in floating point, which lets the
    // checks below use plain equality.
    panel->Rect().pivot = {0.25f, 0.75f};  // the panel still covers the root
    c.item.ApplyTo(item->Rect());

    item->Rect().SetLocalPosition(c.local);

    EXPECT_EQ(item->Rect().LocalPosition(), c.local);
    EXPECT_EQ(item->Rect().anchoredPosition, c.expectedAnchoredPosition);
    // The panel's pivot is at (250, 1500) on the canvas.
    EXPECT_EQ(item->Rect().WorldPosition(), Vector2(250.0f, 1500.0f) + c.local);
}

// For the centre case the anchor lies at (500, 1000), which is (250, -500) from the panel's pivot,
// so a local position of zero needs (-250, 500). In the stretched case the item's corner pivot
// picks the lower-left end of the anchor span, (-250, -1500) from the panel's pivot, and (-200,
// -1400) less that is (50, 100).
INSTANTIATE_TEST_SUITE_P(
    Anchors, LocalPositionTest,
    ::testing::Values(
        LocalPositionCase{"AnchoredAtTheParentsPivot",
                          {{0.25f, 0.75f}, {0.25f, 0.75f}, kCentre, {}, {100, 100}},
                          {30, -40},
                          {30, -40}},
        LocalPositionCase{"AnchoredAtTheCentre", {kCentre, kCentre, kCentre, {}, {100, 100}}, {0, 0}, {-250, 500}},
        LocalPositionCase{
            "AnchoredAtTheLowerLeft", {kLowerLeft, kLowerLeft, kCentre, {}, {100, 100}}, {-250, -1500}, {0, 0}},
        LocalPositionCase{
            "StretchedWithACornerPivot", {kLowerLeft, kUpperRight, kLowerLeft, {}, {0, 0}}, {-200, -1400}, {50, 100}}),
    [](const ::testing::TestParamInfo<LocalPositionCase>& info) { return std::string(info.param.name); });

// ---- Sizes and insets ------------------------------------------------------------

TEST_F(RectTransformTest, SizeIsTheAnchorSpanPlusTheSizeDeltaAndCanBeSetUnderAnyAnchors) {
    Layout{{0.0f, 0.5f}, {1.0f, 0.5f}, kCentre, {}, {-40, 60}}.ApplyTo(item->Rect());
    EXPECT_EQ(item->Rect().Size(), Vector2(960.0f, 60.0f));

    item->Rect().SetSize({300.0f, 80.0f});
    EXPECT_EQ(item->Rect().Size(), Vector2(300.0f, 80.0f));
    // Across, the anchors span the parent's 1000 units, so a width of 300 needs a delta of 300 -
    // 1000 = -700. Vertically they coincide, so the delta is the height itself.
    EXPECT_EQ(item->Rect().sizeDelta, Vector2(-700.0f, 80.0f));

    // Setting one dimension must leave the other as it was: the height stays 80 here, and the
    // width stays 500 when the height changes next.
    item->Rect().SetWidth(500.0f);
    EXPECT_EQ(item->Rect().Size(), Vector2(500.0f, 80.0f));
    item->Rect().SetHeight(20.0f);
    EXPECT_EQ(item->Rect().Size(), Vector2(500.0f, 20.0f));
}

TEST_F(RectTransformTest, StretchWithInsetsLeavesTheMarginsWhateverThePivot) {
    const Vector2 pivots[] = {kCentre, kLowerLeft, kUpperRight, {0.0f, 1.0f}, {0.3f, 0.8f}};
    for (Vector2 pivot : pivots) {
        SCOPED_TRACE("pivot " + std::to_string(pivot.x) + ", " + std::to_string(pivot.y));
        item->Rect().pivot = pivot;
        // The insets run left, right, top, bottom. That leaves 1000 - 10 - 20 = 970 across and
        // 2000 - 30 - 40 = 1930 up, with the corner at the left and bottom insets, (10, 40).
        item->Rect().StretchToParent(10.0f, 20.0f, 30.0f, 40.0f);
        EXPECT_TRUE(SameRect(item->Rect().WorldRect(), {10.0f, 40.0f, 970.0f, 1930.0f}));

        item->Rect().SetInsets(0.0f, 500.0f, 1000.0f, 0.0f);
        EXPECT_TRUE(SameRect(item->Rect().WorldRect(), {0.0f, 0.0f, 500.0f, 1000.0f}));
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    item->Rect().StretchToParent(10.0f, 10.0f, 10.0f, 10.0f);
    // The parent changes after the child was stretched, so the child's rectangle must follow from
    // the parent's current size. The panel becomes (100, 1000, 800, 1000), and ten units off each
    // side give the item's figures.
    panel->Rect().SetInsets(100.0f, 100.0f, 0.0f, 1000.0f);
    EXPECT_TRUE(SameRect(item->Rect().WorldRect(), {110.0f, 1010.0f, 780.0f, 980.0f}));
}

// ---- Scales --------------------------------------------------------------------

TEST_F(RectTransformTest, ScalesMultiplyDownTheTreeAndScaleOffsetsToo) {
    GameObject& grandchild = item->CreateChild("Grandchild");
    Layout{kCentre, kCentre, kCentre, {}, {200, 200}}.ApplyTo(panel->Rect());
    panel->Rect().localScale = {2.0f, 2.0f};
    Layout{kCentre, kCentre, kCentre, {50, 0}, {100, 100}}.ApplyTo(item->Rect());
    item->Rect().localScale = {0.5f, 0.5f};
    Layout{kCentre, kCentre, kCentre, {0, 100}, {100, 100}}.ApplyTo(grandchild.Rect());

    EXPECT_TRUE(SameRect(panel->Rect().WorldRect(), {300, 800, 400, 400}));
    // The panel's scale doubles the item's offset of 50 to 100, putting its centre at (600, 1000).
    // Its own scale of 0.5 cancels the doubling, so it keeps a size of 100 x 100.
    EXPECT_TRUE(SameRect(item->Rect().WorldRect(), {550, 950, 100, 100}));
    EXPECT_TRUE(SameRect(grandchild.Rect().WorldRect(), {550, 1050, 100, 100}));
    EXPECT_EQ(grandchild.Rect().WorldScale(), Vector2(1.0f, 1.0f));

    panel->Rect().localScale = {2.0f, 1.0f};  // stretched sideways only
    // The axes scale separately: the sideways offset is still doubled, while the height halves to
    // 50 about the unchanged centre at y 1000, so the bottom edge rises to 975.
    EXPECT_TRUE(SameRect(item->Rect().WorldRect(), {550, 975, 100, 50}));
    EXPECT_EQ(grandchild.Rect().WorldScale(), Vector2(1.0f, 0.5f));
}

// ---- On the screen ---------------------------------------------------------------

class ScreenRectTest : public test_support::EngineFixture {
protected:
    // Half the canvas size in both directions, so canvas units and pixels differ by a factor of
    // 0.5 and a missing conversion cannot pass unnoticed.
    ScreenRectTest() : EngineFixture(Options{.displayWidth = 540, .displayHeight = 960}) {}
};

TEST_F(ScreenRectTest, CanvasRectanglesMapToScreenPixelsWithTheYAxisTurnedDown) {
    GameObject& canvas = MakeCanvasRoot();
    GameObject& image = AddImage(canvas, "Image", {100, 200, 300, 400}).gameObject();
    RunFrames(1);

    EXPECT_TRUE(SameRect(canvas.Rect().WorldRect(), {0, 0, 1080, 1920}));
    // On screen, y marks the upper edge. The image's top is at 200 + 400 = 600 canvas units, or
    // 300 pixels above the bottom, hence 960 - 300. The single point below has no height to add,
    // hence 960 - 100.
    EXPECT_TRUE(SameRect(ScreenRectOf(image), {50, 960 - 300, 150, 200}));
    EXPECT_EQ(TheEngine().CanvasToScreen(image, {100, 200}), Vector2(50, 960 - 100));
}

}  // namespace
}  // namespace engine
