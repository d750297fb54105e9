#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// How much an overscroll resists the finger: the further past the end, the
// less the content follows, never more than one viewport.
constexpr float kRubberStiffness = 0.55f;

// Where a finger that went `distance` past the end leaves the content.
float Stretched(float distance, float viewport) {
    if (viewport <= 0.0f) return 0.0f;
    const float magnitude = (1.0f - 1.0f / (std::abs(distance) * kRubberStiffness / viewport + 1.0f)) * viewport;
    return std::copysign(magnitude, distance);
}

// The finger distance that leaves the content `shown` past the end (Stretched, reversed).
float Unstretched(float shown, float viewport) {
    if (viewport <= 0.0f) return 0.0f;
    const float magnitude = std::min(std::abs(shown), viewport * 0.99f);
    return std::copysign(viewport / kRubberStiffness * magnitude / (viewport - magnitude), shown);
}

// Moves `current` towards `target` like a critically damped spring that
// settles in about `smoothTime` seconds, without passing the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float push = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * push) * decay;
    float result = target + (change + push) * decay;
    if ((target > current) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Below these the motion is too small to see, so it stops.
constexpr float kRestingSpeed = 1.0f;        // canvas units per second
constexpr float kRestingOverscroll = 0.05f;  // canvas units
constexpr float kSettlingSpeed = 10.0f;      // canvas units per second

}  // namespace

void ScrollList::Awake() {
    if (!gameObject().GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    EnsureContent();
}

GameObject& ScrollList::EnsureContent() {
    if (!contentAlive_.expired()) return *content_;
    content_ = gameObject().Find("Content");
    if (!content_) content_ = &gameObject().CreateChild("Content");
    contentAlive_ = content_->LifeToken();
    RectTransform& rect = content_->Rect();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta.x = 0.0f;
    rect.anchoredPosition = {0.0f, scrollPosition_};
    return *content_;
}

GameObject* ScrollList::Content() const {
    if (!contentAlive_.expired()) return content_;
    return gameObject().Find("Content");
}

ScrollListCell& ScrollList::GetCellView(const CellTemplate& cellTemplate, const std::string& reuseIdentifier) {
    auto& pooled = pool_[reuseIdentifier];
    while (!pooled.empty()) {
        Ref<ScrollListCell> cell = pooled.back();
        pooled.pop_back();
        if (!cell) continue;  // destroyed by someone else while it waited
        cell->gameObject().SetActive(true);
        return *cell;
    }

    std::unique_ptr<GameObject> made = cellTemplate ? cellTemplate() : nullptr;
    if (!made) {
        LogError("The cell template for '" + reuseIdentifier + "' made nothing; using an empty cell");
        made = std::make_unique<GameObject>(reuseIdentifier);
    }
    auto* cell = made->GetComponent<ScrollListCell>();
    if (!cell) {
        LogError("The cell template for '" + reuseIdentifier + "' has no cell component on its root");
        cell = &made->AddComponent<ScrollListCell>();
    }
    cell->reuseIdentifier = reuseIdentifier;
    made->SetActive(true);
    EnsureContent().AddChild(std::move(made));
    ++createdCells_;
    return *cell;
}

void ScrollList::ReloadData(float scrollPositionFactor) {
    RecycleAll();
    rowTops_.clear();
    rowHeights_.clear();
    const int count = dataSource ? std::max(0, dataSource->GetNumberOfCells(*this)) : 0;
    if (!dataSource) LogError("The scroll list " + gameObject().Path() + " has no data source");

    float top = paddingTop;
    for (int row = 0; row < count; ++row) {
        float height = dataSource->GetCellViewSize(*this, row);
        if (!std::isfinite(height) || height < 0.0f) {
            LogError("Row " + std::to_string(row) + " of " + gameObject().Path() + " has no usable height");
            height = 0.0f;
        }
        if (row > 0) top += spacing;
        rowTops_.push_back(top);
        rowHeights_.push_back(height);
        top += height;
    }
    EnsureContent().Rect().SetHeight(top + paddingBottom);

    dragging_ = false;
    velocity_ = 0.0f;
    const float share = std::isfinite(scrollPositionFactor) ? std::clamp(scrollPositionFactor, 0.0f, 1.0f) : 0.0f;
    MoveContentTo(share * ScrollableLength());
    positionLastFrame_ = scrollPosition_;
    RefreshVisibleCells();
}

void ScrollList::SetScrollPosition(float unitsFromTop) {
    if (!std::isfinite(unitsFromTop)) unitsFromTop = 0.0f;
    velocity_ = 0.0f;
    MoveContentTo(std::clamp(unitsFromTop, 0.0f, ScrollableLength()));
    positionLastFrame_ = scrollPosition_;
    // A finger still down carries on from the new place.
    dragStartPosition_ = scrollPosition_;
    dragStartPointerY_ = lastPointerY_;
    RefreshVisibleCells();
}

float ScrollList::NormalizedScrollPosition() const {
    const float length = ScrollableLength();
    return length > 0.0f ? scrollPosition_ / length : 0.0f;
}

float ScrollList::ScrollableLength() const {
    const GameObject* content = Content();
    const float contentHeight = content ? content->Rect().Size().y : 0.0f;
    return std::max(0.0f, contentHeight - ViewportHeight());
}

float ScrollList::ViewportHeight() const { return std::max(0.0f, rectTransform().Size().y); }

float ScrollList::UnitsPerPixel() const {
    const GameObject* root = &gameObject();
    while (root->Parent()) root = root->Parent();
    const auto* canvas = root->GetComponent<Canvas>();
    const float pixelsPerUnit = (canvas ? canvas->scaleFactor : 1.0f) * rectTransform().WorldScale().y;
    return pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
}

float ScrollList::Overscroll(float position) const {
    if (position < 0.0f) return position;
    const float length = ScrollableLength();
    return position > length ? position - length : 0.0f;
}

void ScrollList::MoveContentTo(float position) {
    scrollPosition_ = position;
    EnsureContent().Rect().anchoredPosition = {0.0f, position};
}

void ScrollList::Update() {
    const float deltaTime = engine().Time().unscaledDeltaTime;
    if (dragging_) {
        TrackDragVelocity(deltaTime);
    } else {
        Coast(deltaTime);
    }
    positionLastFrame_ = scrollPosition_;
    RefreshVisibleCells();
}

void ScrollList::TrackDragVelocity(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    // Smoothed over a few frames, so one uneven touch sample does not decide the fling.
    const float frameVelocity = (scrollPosition_ - positionLastFrame_) / deltaTime;
    velocity_ += (frameVelocity - velocity_) * std::min(1.0f, deltaTime * 10.0f);
}

void ScrollList::Coast(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const float overscroll = Overscroll(scrollPosition_);
    if (overscroll != 0.0f) {
        const float end = scrollPosition_ - overscroll;
        if (elasticity <= 0.0f) {
            velocity_ = 0.0f;
            MoveContentTo(end);
            return;
        }
        float position = SmoothDamp(scrollPosition_, end, velocity_, elasticity, deltaTime);
        if (std::abs(position - end) < kRestingOverscroll && std::abs(velocity_) < kSettlingSpeed) {
            position = end;
            velocity_ = 0.0f;
        }
        MoveContentTo(position);
        return;
    }
    if (velocity_ == 0.0f) return;
    const float rate = std::clamp(decelerationRate, 0.0f, 1.0f);
    if (rate <= 0.0f) {
        velocity_ = 0.0f;
        return;
    }
    // The distance a speed that keeps `rate` of itself each second covers in this
    // frame, worked out exactly, so a fling goes as far at any frame rate.
    float distance = velocity_ * deltaTime;
    if (rate < 1.0f) {
        const float decay = std::pow(rate, deltaTime);
        distance = velocity_ * (1.0f - decay) / -std::log(rate);
        velocity_ *= decay;
    }
    if (std::abs(velocity_) < kRestingSpeed) velocity_ = 0.0f;
    MoveContentTo(scrollPosition_ + distance);
}

void ScrollList::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
    // A hidden list comes back at rest, not halfway through a bounce.
    if (Overscroll(scrollPosition_) != 0.0f) MoveContentTo(scrollPosition_ - Overscroll(scrollPosition_));
    positionLastFrame_ = scrollPosition_;
}

void ScrollList::OnInitializePotentialDrag(const PointerEvent&) {
    // Touching a moving list anywhere, a row's button included, stops it, as on a phone.
    if (!dragging_) velocity_ = 0.0f;
}

void ScrollList::OnBeginDrag(const PointerEvent& event) {
    if (dragging_) return;  // a second finger does not take over
    dragging_ = true;
    dragPointer_ = event.pointerId;
    dragStartPointerY_ = lastPointerY_ = event.position.y;
    // Caught mid-bounce, the finger picks the content up where it shows, without a jump.
    const float overscroll = Overscroll(scrollPosition_);
    dragStartPosition_ = scrollPosition_ - overscroll + Unstretched(overscroll, ViewportHeight());
    velocity_ = 0.0f;
    positionLastFrame_ = scrollPosition_;
}

void ScrollList::OnDrag(const PointerEvent& event) {
    if (!dragging_ || event.pointerId != dragPointer_) return;
    lastPointerY_ = event.position.y;
    // Screen y grows downwards: a finger moving up scrolls towards the bottom of the list.
    const float followed = dragStartPosition_ + (dragStartPointerY_ - event.position.y) * UnitsPerPixel();
    const float overscroll = Overscroll(followed);
    MoveContentTo(followed - overscroll + Stretched(overscroll, ViewportHeight()));
}

void ScrollList::OnEndDrag(const PointerEvent& event) {
    if (!dragging_ || event.pointerId != dragPointer_) return;
    // A last stretch of the finger in this frame counts towards the fling; a frame
    // with no movement before the release does not, or every fling would lose speed.
    if (scrollPosition_ != positionLastFrame_) TrackDragVelocity(engine().Time().unscaledDeltaTime);
    positionLastFrame_ = scrollPosition_;
    dragging_ = false;
}

void ScrollList::OnScroll(const PointerEvent& event) {
    if (event.scroll == 0.0f || dragging_) return;
    // Wheel steps away from the user move towards the top.
    velocity_ = 0.0f;
    const float target = scrollPosition_ - event.scroll * wheelStep;
    MoveContentTo(std::clamp(target, 0.0f, ScrollableLength()));
    positionLastFrame_ = scrollPosition_;
    RefreshVisibleCells();
}

void ScrollList::RefreshVisibleCells() {
    const int count = NumberOfCells();
    if (count == 0 || !dataSource) {
        RecycleAll();
        return;
    }
    // Rows are sorted by their top edge: find the first and last row that reach into the viewport.
    const float viewTop = scrollPosition_;
    const float viewBottom = viewTop + ViewportHeight();
    int first = static_cast<int>(std::upper_bound(rowTops_.begin(), rowTops_.end(), viewTop) - rowTops_.begin()) - 1;
    int last = static_cast<int>(std::lower_bound(rowTops_.begin(), rowTops_.end(), viewBottom) - rowTops_.begin()) - 1;
    // One more row at each edge, so a row is ready before it comes into sight.
    first = std::clamp(first - 1, 0, count - 1);
    last = std::clamp(last + 1, first, count - 1);

    for (auto it = activeCells_.begin(); it != activeCells_.end();) {
        if (it->first < first || it->first > last || !it->second) {
            if (it->second) Recycle(*it->second);
            it = activeCells_.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        if (activeCells_.contains(row)) continue;
        ScrollListCell& cell = dataSource->GetCellView(*this, row, row);
        PlaceCell(cell, row);
        activeCells_[row] = &cell;
    }
}

void ScrollList::PlaceCell(ScrollListCell& cell, int row) {
    GameObject& view = cell.gameObject();
    GameObject& content = EnsureContent();
    if (view.Parent() != &content) {
        if (view.Parent()) {
            view.SetParent(content);
        } else {
            LogError("The cell view " + view.Name() + " is not in the scene; the list can't show it");
        }
    }
    view.SetActive(true);
    cell.cellIndex = row;
    RectTransform& rect = view.Rect();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -rowTops_[row]};
    rect.sizeDelta = {0.0f, rowHeights_[row]};
}

void ScrollList::Recycle(ScrollListCell& cell) {
    cell.cellIndex = -1;
    cell.gameObject().SetActive(false);
    pool_[cell.reuseIdentifier].emplace_back(&cell);
}

void ScrollList::RecycleAll() {
    for (auto& [row, cell] : activeCells_) {
        if (cell) Recycle(*cell);
    }
    activeCells_.clear();
}

std::vector<ScrollListCell*> ScrollList::ActiveCells() const {
    std::vector<ScrollListCell*> cells;
    for (const auto& [row, cell] : activeCells_) {
        if (cell) cells.push_back(cell.get());
    }
    return cells;
}

void ScrollList::LogError(const std::string& text) const {
    Engine* running = gameObject().GetEngine() ? gameObject().GetEngine() : Engine::Current();
    if (running) running->GetLog().Error(text);
}

}  // namespace engine
