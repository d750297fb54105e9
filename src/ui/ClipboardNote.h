#pragma once
// Text a popup puts on the clipboard for the player, and the note under its
// buttons that says how the copy went once the platform has answered (the
// page's browser answers late, and may refuse).

#include <string>

namespace engine {
class Clipboard;
class Label;
}  // namespace engine

namespace tessaly {

class ClipboardNote {
public:
    // Where the note shows; none: copies are made without one.
    engine::Label* note = nullptr;

    // Puts the text on the clipboard; `what` names it in the note ("board", "solve"). Empty text copies nothing.
    void Copy(engine::Clipboard& clipboard, const std::string& text, const std::string& what);
    // The note as the last copy stands: "Board copied", "The clipboard did not take the board", or nothing yet.
    void Show(engine::Clipboard& clipboard);
    // No copy made: the note is empty (a popup opened again).
    void Clear();

private:
    std::string what_;
};

}  // namespace tessaly
