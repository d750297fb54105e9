#pragma once
// Pointer input: raw presses, moves and releases (mouse or touch) become taps
// and drags delivered to the topmost raycast target under the pointer.

#include <deque>
#include <map>

#include "engine/Math.h"

namespace engine {

class GameObject;

// What the engine tells a receiver; positions are screen pixels, origin top-left, y down.
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    int pointerId = 0;
    float scroll = 0.0f;  // mouse-wheel steps, positive = away from the user
};

// Receivers implement the interfaces they care about, on the hit object or a parent.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent&) = 0;
};
// Every movement of a pointer over the receiver, pressed or not (a mouse moving without a
// button, or a finger dragging across it): the receiver under the pointer hears it, whoever
// takes the press or the drag.
class PointerMoveHandler {
public:
    virtual ~PointerMoveHandler() = default;
    virtual void OnPointerMove(const PointerEvent&) = 0;
};
// A tap: pressed and released on the same receiver without a drag having begun.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent&) = 0;
};
// The receiver a drag would go to hears of every press first (a moving list stops under the finger).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEvent&) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent&) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent&) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent&) = 0;
};

// A raw pointer action from the platform or a script.
struct PointerInput {
    enum class Kind { Down, Move, Up, Wheel };
    // A finger wobbles more than a mouse: the two tolerate different movement in a tap.
    enum class Device { Mouse, Touch };
    Kind kind = Kind::Down;
    Vector2 position;  // screen pixels
    int pointerId = 0;
    float scroll = 0.0f;
    Device device = Device::Mouse;
};

}  // namespace engine
