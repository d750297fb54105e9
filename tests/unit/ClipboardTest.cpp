// The desktop clipboard goes through SDL's video subsystem: without it a copy
// or a paste is refused and says why; with it the text (not only ASCII) reads
// back as given, and text another app put there pastes whole.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/Log.h"

namespace engine {
namespace {

const std::string kResult = "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 12.345 s";

TEST(ClipboardTest, TheWindowsClipboardNeedsVideoAndThenKeepsTheTextWhole) {
    Log log;
    log.SetEcho(false);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    auto clipboard = Clipboard::ForPlatform(true, log);
    EXPECT_EQ(clipboard->LastCopy(), Clipboard::State::Idle);
    clipboard->Copy("before the window");
    EXPECT_EQ(clipboard->LastCopy(), Clipboard::State::Refused);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not copy to the clipboard"));

    // SDL's dummy video driver keeps the clipboard in SDL itself.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    clipboard->Copy(kResult);
    EXPECT_EQ(clipboard->LastCopy(), Clipboard::State::Copied);
    EXPECT_EQ(clipboard->LastText(), kResult);
    char* readBack = SDL_GetClipboardText();
    EXPECT_EQ(std::string(readBack), kResult);
    SDL_free(readBack);
    // Another app's text comes back whole; a longer one than any board is cut short.
    const std::string board = "1 2 3/4 5 6/7 8 0\n";
    ASSERT_EQ(SDL_SetClipboardText(board.c_str()), 0);
    clipboard->Paste();
    EXPECT_EQ(clipboard->LastPaste(), Clipboard::PasteState::Pasted);
    EXPECT_EQ(clipboard->PastedText(), board);
    ASSERT_EQ(SDL_SetClipboardText(std::string(Clipboard::kMostPasted + 10, '7').c_str()), 0);
    clipboard->Paste();
    EXPECT_EQ(clipboard->PastedText(), std::string(Clipboard::kMostPasted, '7'));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    clipboard->Paste();
    EXPECT_EQ(clipboard->LastPaste(), Clipboard::PasteState::Refused);
    EXPECT_EQ(clipboard->PastedText(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read the clipboard"));
}

TEST(ClipboardTest, WithoutAWindowTheTextIsKeptAndARefusalCanBePlayed) {
    Log log;
    auto clipboard = Clipboard::ForPlatform(false, log);
    clipboard->Copy(kResult);
    EXPECT_EQ(clipboard->LastCopy(), Clipboard::State::Copied);
    EXPECT_EQ(clipboard->LastText(), kResult);
    auto* memory = dynamic_cast<MemoryClipboard*>(clipboard.get());
    ASSERT_NE(memory, nullptr);
    memory->SetRefusing(true);
    memory->Copy("second");
    EXPECT_EQ(memory->LastCopy(), Clipboard::State::Refused);
    EXPECT_EQ(memory->LastText(), "second");
    memory->Paste();
    EXPECT_EQ(memory->LastPaste(), Clipboard::PasteState::Refused);
    memory->SetRefusing(false);
    memory->PutText("4 1 2/0 5 3/7 8 6");
    memory->Paste();
    EXPECT_EQ(memory->LastPaste(), Clipboard::PasteState::Pasted);
    EXPECT_EQ(memory->PastedText(), "4 1 2/0 5 3/7 8 6");
}

}  // namespace
}  // namespace engine
