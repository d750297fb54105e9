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
    // This frame's presses; none while a layer holds the keyboard.
    const std::vector<KeyPress>& PressedThisFrame() const { return holder_ ? none_ : thisFrame_; }

    // A layer over the whole game (a full-screen advert) takes every key while it
    // holds the keyboard: it reads them through PressedFor, everyone else sees none.
    void Hold(const void* holder) { holder_ = holder; }
    // Ends the hold; the presses of this frame stay the holder's, so none leaks to the game.
    void Release(const void* holder) {
        if (holder_ != holder) return;
        holder_ = nullptr;
        thisFrame_.clear();
    }
    bool IsHeld() const { return holder_ != nullptr; }
    const std::vector<KeyPress>& PressedFor(const void* holder) const {
        return holder && holder == holder_ ? thisFrame_ : none_;
    }

private:
    std::deque<KeyPress> queued_;
    std::vector<KeyPress> thisFrame_;
    const std::vector<KeyPress> none_{};
    const void* holder_ = nullptr;
};

// "Ctrl+Z", "Shift+Tab" or "Left" as a press; the modifiers come first, in any order.
KeyPress ParseKeyPress(std::string_view text);
// True when SDL knows the key's name (case as SDL writes it is not required).
bool IsKnownKeyName(std::string_view name);
// The name as SDL writes it: "left" becomes "Left".
std::string CanonicalKeyName(std::string_view name);

}  // namespace engine
