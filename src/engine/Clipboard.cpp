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

    void Paste() override {
        pastedText_.clear();
        // Without the window's video there is no clipboard to read (SDL would answer empty text).
        char* text = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetClipboardText() : nullptr;
        if (!text) {
            pasteState_ = PasteState::Refused;
            log_.Error(std::string("Could not read the clipboard: ") + SDL_GetError());
            return;
        }
        pastedText_ = std::string(text).substr(0, kMostPasted);
        SDL_free(text);
        pasteState_ = PasteState::Pasted;
    }
    PasteState LastPaste() override { return pasteState_; }

private:
    Log& log_;
    State state_ = State::Idle;
    PasteState pasteState_ = PasteState::Idle;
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

    // The browser reads its clipboard and answers later (page.js, Module.pasteText), numbered as copies are.
    void Paste() override {
        pastedText_.clear();
        ++pasteTicket_;
        pasteState_ = PasteState::Waiting;
        EM_ASM(
            {
                if (Module.pasteText) Module.pasteText($0);
            },
            pasteTicket_);
    }

    PasteState LastPaste() override {
        if (pasteState_ != PasteState::Waiting) return pasteState_;
        const int answer = EM_ASM_INT({ return Module.pasteState ? Module.pasteState($0) : 2; }, pasteTicket_);
        if (answer == 0) return pasteState_;
        if (answer != 1) {
            pasteState_ = PasteState::Refused;
            return pasteState_;
        }
        // The text's UTF-8 bytes, cut to the most a paste brings, copied into memory of ours.
        const int bytes = EM_ASM_INT({ return Math.min(lengthBytesUTF8(Module.pastedText($0)), $1); }, pasteTicket_,
                                     static_cast<int>(kMostPasted));
        std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
        EM_ASM({ stringToUTF8(Module.pastedText($0), $1, $2); }, pasteTicket_, text.data(), bytes + 1);
        text.resize(std::char_traits<char>::length(text.c_str()));
        pastedText_ = std::move(text);
        pasteState_ = PasteState::Pasted;
        return pasteState_;
    }

private:
    int ticket_ = 0;
    State state_ = State::Idle;
    int pasteTicket_ = 0;
    PasteState pasteState_ = PasteState::Idle;
};
#endif

}  // namespace

void MemoryClipboard::Copy(const std::string& text) {
    lastText_ = text;
    state_ = refusing_ ? State::Refused : State::Copied;
}

void MemoryClipboard::Paste() {
    pastedText_ = refusing_ ? std::string() : lastText_.substr(0, kMostPasted);
    pasteState_ = refusing_ ? PasteState::Refused : PasteState::Pasted;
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
