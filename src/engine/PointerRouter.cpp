#include "engine/PointerRouter.h"

namespace engine {

namespace {
template <class T>
T* As(const Ref<Component>& ref) {
    // Casting a null pointer gives null, so callers need one check for both an empty ref and a
    // component of another kind.
    return dynamic_cast<T*>(ref.get());
}
}  // namespace

void PointerRouter::Handle(const PointerInput& input) {
    switch (input.kind) {
        case PointerInput::Kind::Down: Down(input); break;
        case PointerInput::Kind::Move: Move(input); break;
        case PointerInput::Kind::Up: Up(input); break;
        case PointerInput::Kind::Wheel: Wheel(input); break;
    }
}

float PointerRouter::TapSlop(PointerInput::Device device) const {
    return device == PointerInput::Device::Touch ? kTouchTapSlopDp * pixelsPerDp_ : kMouseTapSlop;
}

void PointerRouter::Down(const PointerInput& input) {
    Press press;
    press.pressPosition = press.lastPosition = input.position;
    press.tapSlop = TapSlop(input.device);
    GameObject* hit = raycast_(input.position);
    if (hit) {
        PointerEvent event{input.position, input.position, {}, input.pointerId};
        if (auto* down = FindReceiver<PointerDownHandler>(hit)) down->OnPointerDown(event);
        // Up and click go to whoever takes clicks; the drag to whoever takes drags.
        Component* clickTarget = dynamic_cast<Component*>(FindReceiver<PointerClickHandler>(hit));
        if (!clickTarget) clickTarget = dynamic_cast<Component*>(FindReceiver<PointerUpHandler>(hit));
        press.pressed = clickTarget;
        press.dragged = dynamic_cast<Component*>(FindReceiver<BeginDragHandler>(hit));
        if (!press.dragged) press.dragged = dynamic_cast<Component*>(FindReceiver<DragHandler>(hit));
        if (auto* potential = As<InitializePotentialDragHandler>(press.dragged))
            potential->OnInitializePotentialDrag(event);
    }
    pointers_[input.pointerId] = press;
}

void PointerRouter::Move(const PointerInput& input) {
    auto found = pointers_.find(input.pointerId);
    if (found == pointers_.end()) {
        Hover(input, input.position);
        return;
    }
    Hover(input, found->second.pressPosition);
    // A handler that switched scenes has made the router forget every press, this one too.
    found = pointers_.find(input.pointerId);
    if (found == pointers_.end()) return;
    Press& press = found->second;
    PointerEvent event{input.position, press.pressPosition, input.position - press.lastPosition, input.pointerId};
    press.lastPosition = input.position;
    if (!press.dragging) {
        const float travelled = (input.position - press.pressPosition).Magnitude();
        // A mouse drags from exactly its slop on, as it always has; a finger tolerates its slop in full.
        const bool withinSlop =
            input.device == PointerInput::Device::Touch ? travelled <= press.tapSlop : travelled < press.tapSlop;
        if (withinSlop) return;
        press.dragging = true;
        // A drag taken by someone else (a list under a button) releases the press.
        if (press.pressed && press.pressed.get() != press.dragged.get()) {
            if (auto* up = As<PointerUpHandler>(press.pressed)) up->OnPointerUp(event);
            press.pressed = nullptr;
        }
        if (auto* begin = As<BeginDragHandler>(press.dragged)) begin->OnBeginDrag(event);
        // A handler that switched scenes has made the router forget every press, this one too.
        if (!pointers_.contains(input.pointerId)) return;
    }
    if (auto* drag = As<DragHandler>(press.dragged)) drag->OnDrag(event);
}

void PointerRouter::Up(const PointerInput& input) {
    auto found = pointers_.find(input.pointerId);
    if (found == pointers_.end()) return;
    Press press = found->second;
    // The press is copied and erased before any handler runs, so a handler that calls Reset cannot
    // invalidate the record used below.
    pointers_.erase(found);
    PointerEvent event{input.position, press.pressPosition, input.position - press.lastPosition, input.pointerId};

    if (press.dragging) {
        if (auto* end = As<EndDragHandler>(press.dragged)) end->OnEndDrag(event);
    }
    if (auto* up = As<PointerUpHandler>(press.pressed)) up->OnPointerUp(event);
    // A drag rules out a click, even when it ends over the receiver where it began.
    if (press.dragging || !press.pressed) return;
    // A tap counts only when released over the receiver that was pressed.
    GameObject* hit = raycast_(input.position);
    Component* releasedOn = dynamic_cast<Component*>(FindReceiver<PointerClickHandler>(hit));
    // releasedOn was found as a click handler, so a match also means the cast below succeeds.
    if (releasedOn && releasedOn == press.pressed.get()) {
        As<PointerClickHandler>(press.pressed)->OnPointerClick(event);
    }
}

void PointerRouter::Hover(const PointerInput& input, Vector2 pressPosition) {
    if (auto* receiver = FindReceiver<PointerMoveHandler>(raycast_(input.position))) {
        receiver->OnPointerMove({input.position, pressPosition, {}, input.pointerId});
    }
}

void PointerRouter::Wheel(const PointerInput& input) {
    GameObject* hit = raycast_(input.position);
    if (auto* scroll = FindReceiver<ScrollHandler>(hit)) {
        PointerEvent event{input.position, input.position, {}, input.pointerId, input.scroll};
        scroll->OnScroll(event);
    }
}

}  // namespace engine
