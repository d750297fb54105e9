/*
 * Copies text and words the note from the clipboard's latest state. Copy remembers the text's name
 * and calls Show at once; because Show reads the state afresh, calling it again later picks up a
 * late reply.
 */
#include "ui/ClipboardNote.h"

#include <cctype>

#include "audio/SoundManager.h"
#include "engine/Clipboard.h"
#include "engine/ui/Label.h"

namespace tessaly {

void ClipboardNote::Copy(engine::Clipboard& clipboard, const std::string& text, const std::string& what) {
    if (text.empty() || what.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
    clipboard.Copy(text);
    what_ = what;
    Show(clipboard);
}

void ClipboardNote::Show(engine::Clipboard& clipboard) {
    if (!note || what_.empty()) return;
    switch (clipboard.LastCopy()) {
        case engine::Clipboard::State::Copied:
            // Only the first letter is raised: "board" gives "Board copied". The unsigned cast
            // matters because toupper is undefined for negative char values.
            note->SetText(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(what_[0])))) +
                          what_.substr(1) + " copied");
            break;
        case engine::Clipboard::State::Refused: note->SetText("The clipboard did not take the " + what_); break;
        case engine::Clipboard::State::Copying:
        case engine::Clipboard::State::Idle: note->SetText(""); break;
    }
}

void ClipboardNote::Clear() {
    what_.clear();
    if (note) note->SetText("");
}

}  // namespace tessaly
