#include "engine/Clipboard.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Log.h"

namespace engine {

namespace {

// The desktop's clipboard, through SDL's video subsystem (it needs the window's).
class SdlClipboard : public Clipboard {
public:
    explicit SdlClipboard(Log& log) : log_(log) {}

    void Copy(const std::string& text) override {
        lastText_ = text;
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            state_ = State::Copied;
            return;
        }
        state_ = State::Refused;
        log_.Error(std::string("Could not copy to the clipboard: ") + SDL_GetError());
    }
    State LastCopy() override { return state_; }

private:
    Log& log_;
    State state_ = State::Idle;
};

#ifdef __EMSCRIPTEN__
// The browser's clipboard: the page writes the text and answers later (page.js,
// Module.copyText), each copy under a number of its own so a late answer to an
// older copy is not taken for the last one's.
class PageClipboard : public Clipboard {
public:
    void Copy(const std::string& text) override {
        lastText_ = text;
        ++ticket_;
        state_ = State::Copying;
        EM_ASM(
            {
                if (Module.copyText) Module.copyText(UTF8ToString($0), $1);
            },
            text.c_str(), ticket_);
    }

    State LastCopy() override {
        if (state_ != State::Copying) return state_;
        const int answer = EM_ASM_INT({ return Module.copyState ? Module.copyState($0) : 2; }, ticket_);
        if (answer != 0) state_ = answer == 1 ? State::Copied : State::Refused;
        return state_;
    }

private:
    int ticket_ = 0;
    State state_ = State::Idle;
};
#endif

}  // namespace

void MemoryClipboard::Copy(const std::string& text) {
    lastText_ = text;
    state_ = refusing_ ? State::Refused : State::Copied;
}

std::unique_ptr<Clipboard> Clipboard::ForPlatform(bool window, Log& log) {
#ifdef __EMSCRIPTEN__
    (void)window;
    (void)log;
    return std::make_unique<PageClipboard>();
#else
    if (window) return std::make_unique<SdlClipboard>(log);
    return std::make_unique<MemoryClipboard>();
#endif
}

}  // namespace engine
