#pragma once
// Key presses from the platform or a script, handed to the game one frame at a
// time: a press queued between frames can be read by every component during
// the next frame's updates, and is gone in the frame after.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A key by its SDL name ("Left", "Escape", "Backspace", "Return", "Tab", "Z", "AC Back"),
// with the modifiers held.
struct KeyPress {
    std::string name;
    bool control = false;
    bool shift = false;
    bool operator==(const KeyPress&) const = default;
};

class Keyboard {
public:
    void Queue(KeyPress press) { queued_.push_back(std::move(press)); }
    // At the start of a frame: the queued presses become this frame's.
    void BeginFrame() {
        thisFrame_.assign(queued_.begin(), queued_.end());
        queued_.clear();
    }
    const std::vector<KeyPress>& PressedThisFrame() const { return thisFrame_; }

private:
    std::deque<KeyPress> queued_;
    std::vector<KeyPress> thisFrame_;
};

// "Ctrl+Z", "Shift+Tab" or "Left" as a press; the modifiers come first, in any order.
KeyPress ParseKeyPress(std::string_view text);
// True when SDL knows the key's name (case as SDL writes it is not required).
bool IsKnownKeyName(std::string_view name);
// The name as SDL writes it: "left" becomes "Left".
std::string CanonicalKeyName(std::string_view name);

}  // namespace engine
