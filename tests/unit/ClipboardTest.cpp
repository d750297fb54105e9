// The desktop clipboard goes through SDL's video subsystem: without it a copy
// is refused and says why; with it the text (not only ASCII) reads back as given.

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
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
}

}  // namespace
}  // namespace engine
