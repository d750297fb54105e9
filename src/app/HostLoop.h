#pragma once
// Who turns the frame loop. On a desktop the game loops on its own until it
// quits; in a browser the page calls one frame per display refresh after
// main has returned, so everything the frames use lives on in a RunningGame.

#include <memory>
#include <optional>

#include "engine/Automation.h"
#include "engine/DataFolderLock.h"
#include "engine/Engine.h"
#include "engine/SdlEventPump.h"
#include "services/DesktopServices.h"

namespace tessaly {

// Declared in the order they are made; they go in the reverse order.
struct RunningGame {
    std::unique_ptr<engine::DataFolderLock> folderLock;  // held for the whole run
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopServices> services;  // none in a page
    std::unique_ptr<engine::Automation> automation;
    std::optional<engine::SdlEventPump> events;
};

// Runs the game's frames until it quits and gives the program's exit code.
// In a browser it returns 0 at once and the page runs the frames; when a
// script ends the game, the page hears the exit code (see web/shell.html).
int RunUntilQuit(std::unique_ptr<RunningGame> game);

// Copies the data folder to the browser's lasting storage (the page's files
// live in memory); nothing on a desktop, where files are already on disk.
void SaveDataFolder();

// Opens the phone's gallery or camera to choose a photo (the page's file
// input); the chosen photo reaches the game as a file dropped on a window.
// Nothing on a desktop, where photos are dropped on the window.
void ChooseAPhoto();

// Whether the game runs in a browser page.
constexpr bool kInBrowser =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

}  // namespace tessaly
