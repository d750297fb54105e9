/*
 * Translates SDL's event queue into calls on the engine: keys, pointer input, pausing, redraws,
 * dropped files and quitting. Pump empties the queue and Handle sends each event to its helper,
 * while WaitForEvent only sleeps until something is queued. Positions leave here in drawable
 * pixels, worked out from a geometry that is asked for anew each time. Two pieces of state last
 * between events: which fingers are down with their indices, and whether the engine was last told
 * it is paused.
 */
#include "engine/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Display.h"
#include "engine/Engine.h"

namespace engine {

namespace {

// Fingers are numbered from 1 upward, so a touch never shares a pointer id with the mouse.
constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1;

}  // namespace

SdlEventPump SdlEventPump::ForWindow(WindowDisplay& display) {
    // The lambda holds a reference, so the display must outlive the pump. Sizes are read at each
    // call, so a resize takes effect with the next event handled.
    return SdlEventPump([&display] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(display.Window(), &width, &height);
        return Geometry{{static_cast<float>(width), static_cast<float>(height)}, display.PixelSize()};
    });
}

void SdlEventPump::Pump(Engine& engine) {
    // Window coordinates are the platform's density-independent units (CSS pixels on the page).
    const Geometry geometry = geometry_();
    // A window 800 units wide with a drawable 1600 pixels wide gives 2 pixels per unit. A width of
    // 0 leaves the previous ratio and avoids dividing by zero.
    if (geometry.windowSize.x > 0) engine.Pointers().SetPixelsPerDp(geometry.drawableSize.x / geometry.windowSize.x);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(engine, event);
}

void SdlEventPump::WaitForEvent(double seconds) {
    // Rounds up so that the wait does not end before the time asked for: 0.0163 s becomes 17 ms,
    // not 16. The minimum of 1 ms below keeps a zero wait from turning the caller's loop into a
    // busy one.
    const int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
    // The event stays queued for the next Pump.
    SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
}

void SdlEventPump::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: engine.Quit(); break;
        case SDL_KEYDOWN: {
            // Held keys repeat as the system's key repeat says, like typing.
            const SDL_Keymod modifiers = static_cast<SDL_Keymod>(event.key.keysym.mod);
            // The key is named by its symbol in the current layout, not by its place on the
            // keyboard. Either Ctrl or Shift key sets its flag, since the masks cover left and
            // right.
            engine.Keys().Queue(
                {SDL_GetKeyName(event.key.keysym.sym), (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_SHIFT) != 0});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(engine, event); break;
        case SDL_MOUSEMOTION:
            // Touches also arrive as fingers; counting them twice would double every tap. A mouse
            // moving without its button pressed still counts: the board's hover control follows it.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            engine.QueuePointer({PointerInput::Kind::Move,
                                 WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                                 kMousePointer});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float steps = event.wheel.preciseY;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so negating it
            // gives one meaning to both settings: a flipped 1.5 becomes -1.5.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            const Vector2 at =
                WindowToPixels(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            engine.QueuePointer({PointerInput::Kind::Wheel, at, kMousePointer, steps});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(engine, event); break;
        // The graphics device forgot its textures or what it drew: draw all again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: engine.RequestRedraw(); break;
        case SDL_WINDOWEVENT: HandleWindow(engine, event); break;
        case SDL_DROPFILE:
            if (event.drop.file != nullptr) {
                engine.DropFile(event.drop.file);
                // SDL allocates the path and leaves freeing it to the receiver of the event, so
                // the string is gone once this case ends.
                SDL_free(event.drop.file);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); break;
        default: break;
    }
}

void SdlEventPump::HandleMouseButton(Engine& engine, const SDL_Event& event) {
    // Only the left button of a real mouse acts as a pointer. Presses SDL makes up from touches
    // are dropped because HandleFinger already reports them.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up;
    engine.QueuePointer(
        {kind, WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), kMousePointer});
}

void SdlEventPump::HandleFinger(Engine& engine, const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    PointerInput::Kind kind = PointerInput::Kind::Move;
    if (event.type == SDL_FINGERDOWN) {
        kind = PointerInput::Kind::Down;
    } else if (!fingerIndices_.contains(touch.fingerId)) {
        return;  // touched down before the game was listening
    } else if (event.type == SDL_FINGERUP) {
        kind = PointerInput::Kind::Up;
    }
    // The number must be looked up before the finger is erased; afterwards PointerOfFinger would
    // take it for a new finger and register it again. Erasing on release frees the index for a
    // later touch.
    const int pointer = PointerOfFinger(touch.fingerId);
    if (kind == PointerInput::Kind::Up) fingerIndices_.erase(touch.fingerId);
    // Finger positions come as fractions of the window.
    const Vector2 drawable = geometry_().drawableSize;
    // Fractions scale directly by the drawable size, without WindowToPixels: 0.5 across 1600
    // pixels is 800.
    engine.QueuePointer(
        {kind, {touch.x * drawable.x, touch.y * drawable.y}, pointer, 0.0f, PointerInput::Device::Touch});
}

void SdlEventPump::HandleWindow(Engine& engine, const SDL_Event& event) {
    switch (event.window.event) {
        // A desktop window is "away" when minimised or when another window has the focus.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(engine, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(engine, false);
            engine.RequestRedraw();
            break;
        // What the window showed may be gone: draw all of it again.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN: engine.RequestRedraw(); break;
        default: break;
    }
}

// Minimising a window can also take its focus, and mobile systems send their own events, so
// several may report the same state. The engine hears only of changes.
void SdlEventPump::SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine.SetApplicationPaused(paused);
}

Vector2 SdlEventPump::WindowToPixels(float x, float y) const {
    const Geometry geometry = geometry_();
    // A window without a size has no ratio to scale by, so the point is returned unscaled.
    // Otherwise, at 800x600 units and 1600x1200 pixels, (100, 50) becomes (200, 100).
    if (geometry.windowSize.x <= 0 || geometry.windowSize.y <= 0) return {x, y};
    return {x * geometry.drawableSize.x / geometry.windowSize.x, y * geometry.drawableSize.y / geometry.windowSize.y};
}

// Maps SDL's arbitrary finger ids to small pointer numbers that stay fixed while the finger is
// down. A new finger takes the lowest free index: with indices 0, 1 and 2 held, lifting the second
// frees 1, and the next touch becomes pointer 2 while the others keep theirs.
int SdlEventPump::PointerOfFinger(std::int64_t finger) {
    if (auto found = fingerIndices_.find(finger); found != fingerIndices_.end()) {
        return kFirstFingerPointer + found->second;
    }
    std::set<int> taken;
    for (const auto& entry : fingerIndices_) taken.insert(entry.second);
    int index = 0;
    while (taken.contains(index)) ++index;
    fingerIndices_[finger] = index;
    return kFirstFingerPointer + index;
}

}  // namespace engine
