#pragma once
// The system clipboard, for text the player takes to other apps (a result to
// share) or brings from them (a board to play). A window copies and pastes
// through SDL, the page through the browser, which may answer later or refuse;
// runs without a window keep the text here.

#include <memory>
#include <string>

namespace engine {

class Log;

class Clipboard {
public:
    enum class State {
        Idle,     // nothing copied yet
        Copying,  // the browser has not answered yet
        Copied,
        Refused  // the platform would not take the text
    };

    virtual ~Clipboard() = default;
    // Puts the text on the clipboard (or starts to: see LastCopy).
    virtual void Copy(const std::string& text) = 0;
    // How the last copy went; asked every frame while it is Copying.
    virtual State LastCopy() = 0;
    // The text of the last copy asked for, copied or not.
    const std::string& LastText() const { return lastText_; }

    // How a paste stands.
    enum class PasteState {
        Idle,     // nothing asked for yet
        Waiting,  // the browser has not answered yet
        Pasted,   // the text is in PastedText()
        Refused   // the platform would not give the text (no permission, nothing readable)
    };
    // The most text a paste brings; the rest is left out (no board or solve is near this long).
    static constexpr std::size_t kMostPasted = 64 * 1024;
    // Asks for the clipboard's text (or starts to: see LastPaste).
    virtual void Paste() = 0;
    // How the last paste went; asked every frame while it is Waiting.
    virtual PasteState LastPaste() = 0;
    // The text the last paste brought (empty until it is Pasted).
    const std::string& PastedText() const { return pastedText_; }

    // The clipboard of this platform: the browser's on the page, SDL's with a
    // window (`window` true), else one that only keeps the text.
    static std::unique_ptr<Clipboard> ForPlatform(bool window, Log& log);

protected:
    std::string lastText_;
    std::string pastedText_;
};

// A clipboard of the run's own, for headless runs and tests: it takes every
// text unless told to refuse, as a browser may.
class MemoryClipboard : public Clipboard {
public:
    void Copy(const std::string& text) override;
    State LastCopy() override { return state_; }
    void SetRefusing(bool refusing) { refusing_ = refusing; }
    // A paste gives the last text copied here, or put here as another app would.
    void Paste() override;
    PasteState LastPaste() override { return pasteState_; }
    void PutText(const std::string& text) { lastText_ = text; }

private:
    State state_ = State::Idle;
    PasteState pasteState_ = PasteState::Idle;
    bool refusing_ = false;
};

}  // namespace engine
