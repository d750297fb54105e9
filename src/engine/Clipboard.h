#pragma once
// The system clipboard, for text the player takes to other apps (a result to
// share). A window copies through SDL, the page through the browser, which may
// answer later or refuse; runs without a window keep the text here.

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

    // The clipboard of this platform: the browser's on the page, SDL's with a
    // window (`window` true), else one that only keeps the text.
    static std::unique_ptr<Clipboard> ForPlatform(bool window, Log& log);

protected:
    std::string lastText_;
};

// A clipboard of the run's own, for headless runs and tests: it takes every
// text unless told to refuse, as a browser may.
class MemoryClipboard : public Clipboard {
public:
    void Copy(const std::string& text) override;
    State LastCopy() override { return state_; }
    void SetRefusing(bool refusing) { refusing_ = refusing; }

private:
    State state_ = State::Idle;
    bool refusing_ = false;
};

}  // namespace engine
