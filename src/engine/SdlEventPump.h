#pragma once
// Between frames, turns the window's SDL events into engine calls: quitting,
// mouse and touch as pointer input, the wheel, key presses, files dropped on
// the window, and going to the background.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Math.h"

union SDL_Event;

namespace engine {

class Engine;
class WindowDisplay;

// Reads SDL's event queue and tells the engine what the player did.
// Positions become drawable pixels, so high-DPI screens hit what they show;
// the mouse is pointer 0 and each finger 1 + its index among the fingers down.
class SdlEventPump {
public:
    // The window's size in SDL window coordinates and its drawable size in pixels.
    struct Geometry {
        Vector2 windowSize;
        Vector2 drawableSize;
    };
    using GeometrySource = std::function<Geometry()>;

    explicit SdlEventPump(GeometrySource geometry) : geometry_(std::move(geometry)) {}
    // A pump that measures the display's window.
    static SdlEventPump ForWindow(WindowDisplay& display);

    // Whether Escape (and Android's back key) ends the game; a page never ends.
    void SetEscapeQuits(bool quits) { escapeQuits_ = quits; }

    // Handles every event waiting in SDL's queue.
    void Pump(Engine& engine);
    // Sleeps until an event is waiting or `seconds` have passed.
    static void WaitForEvent(double seconds);
    void Handle(Engine& engine, const SDL_Event& event);

private:
    void HandleMouseButton(Engine& engine, const SDL_Event& event);
    void HandleFinger(Engine& engine, const SDL_Event& event);
    void HandleWindow(Engine& engine, const SDL_Event& event);
    // Tells the engine only about real changes: minimising twice is one pause.
    void SetPaused(Engine& engine, bool paused);

    Vector2 WindowToPixels(float x, float y) const;
    // The pointer id of a finger; a new finger takes the lowest free index.
    int PointerOfFinger(std::int64_t finger);

    GeometrySource geometry_;
    std::map<std::int64_t, int> fingerIndices_;
    bool paused_ = false;
    bool escapeQuits_ = true;
};

}  // namespace engine
