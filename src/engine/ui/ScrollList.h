#pragma once
// A recycling vertical list, like a phone's table view: only the rows in sight
// (and one more at each edge) have views; rows that scroll away hand their
// views back to a pool, and new rows take them from there. Scrolling follows
// the finger, keeps its speed after release and springs back at the ends.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {

class ScrollList;

// The base of a row's view; the game derives its cells from it.
class ScrollListCell : public Component {
public:
    // Views are pooled by this name; the list sets it from GetCellView.
    std::string reuseIdentifier;
    // The row the view shows now, or -1 while it waits in the pool.
    int cellIndex = -1;
};

// Tells a list how many rows it has, how tall each is and what each shows.
class ScrollListDataSource {
public:
    virtual ~ScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    // The row's height in canvas units.
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    // A view filled for the row: usually list.GetCellView(template, id), then filled in.
    virtual ScrollListCell& GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

// Lives on the viewport object, which clips the rows (it adds a RectMask and a
// "Content" child when they are missing). The list moves Content; rows hang
// under Content, pinned to its top edge and as wide as it. Give the viewport a
// Graphic (a transparent Image will do) so touches between the rows reach it.
class ScrollList : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    // Builds a row view: an object tree whose root carries a ScrollListCell-derived component.
    using CellTemplate = std::function<std::unique_ptr<GameObject>()>;

    ScrollListDataSource* dataSource = nullptr;

    float spacing = 0.0f;             // canvas units between two rows
    float paddingTop = 0.0f;          // canvas units above the first row
    float paddingBottom = 0.0f;       // canvas units below the last row
    float wheelStep = 120.0f;         // canvas units per mouse-wheel step
    float decelerationRate = 0.135f;  // share of the fling speed left after one second
    float elasticity = 0.1f;          // seconds the spring takes to settle an overscroll

    // A pooled view made from the same template, or a new one made with it.
    ScrollListCell& GetCellView(const CellTemplate& cellTemplate, const std::string& reuseIdentifier);

    // Asks the data source for everything again and scrolls to a share of the
    // scrollable length (0 = top, 1 = bottom). Content's height becomes the rows'.
    void ReloadData(float scrollPositionFactor = 0.0f);

    // Canvas units the content is scrolled from the top; outside 0..max while overscrolled.
    float ScrollPosition() const { return scrollPosition_; }
    // Jumps to a position (clamped to the scrollable length) and stops any fling.
    void SetScrollPosition(float unitsFromTop);
    // The position as a share of the scrollable length, 0 at the top.
    float NormalizedScrollPosition() const;
    // How far the content can scroll: Content's height minus the viewport's, at least 0.
    float ScrollableLength() const;
    // Canvas units per second, positive towards the bottom of the list.
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    // The container the list moves; its height sets the scrollable length.
    GameObject* Content() const;
    // The views showing rows now, top to bottom.
    std::vector<ScrollListCell*> ActiveCells() const;
    int ActiveCellCount() const { return static_cast<int>(activeCells_.size()); }
    // Views made from templates so far (pooled ones included).
    int CreatedCellCount() const { return createdCells_; }
    int NumberOfCells() const { return static_cast<int>(rowTops_.size()); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

private:
    GameObject& EnsureContent();
    float ViewportHeight() const;
    // Canvas units of this list per screen pixel.
    float UnitsPerPixel() const;
    // How far the position lies past the ends (negative above the top).
    float Overscroll(float position) const;
    void MoveContentTo(float position);
    // Follows the finger's speed while dragging, for the fling after release.
    void TrackDragVelocity(float deltaTime);
    // Moves the content after release: the spring at the ends, else the fling slowing down.
    void Coast(float deltaTime);
    // Makes the rows in sight have views and pools the others.
    void RefreshVisibleCells();
    void PlaceCell(ScrollListCell& cell, int row);
    void Recycle(ScrollListCell& cell);
    void RecycleAll();
    void LogError(const std::string& text) const;

    GameObject* content_ = nullptr;
    std::weak_ptr<const int> contentAlive_;  // expires if someone destroys the content
    std::vector<float> rowTops_;             // each row's distance from the content's top
    std::vector<float> rowHeights_;
    std::map<int, Ref<ScrollListCell>> activeCells_;                // by row
    std::map<std::string, std::vector<Ref<ScrollListCell>>> pool_;  // by reuse identifier
    int createdCells_ = 0;

    float scrollPosition_ = 0.0f;
    float velocity_ = 0.0f;
    float positionLastFrame_ = 0.0f;
    bool dragging_ = false;
    int dragPointer_ = 0;
    float dragStartPointerY_ = 0.0f;  // screen pixels
    float lastPointerY_ = 0.0f;       // screen pixels
    float dragStartPosition_ = 0.0f;
};

}  // namespace engine
