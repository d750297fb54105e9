#include "app/HostLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tessaly {

#ifdef __EMSCRIPTEN__

namespace {

// The one game of the page, kept after main returns.
std::unique_ptr<RunningGame> pageGame;

void RunPageFrame() {
    const double start = emscripten_get_now();
    const bool running = pageGame->engine->Step();
    EM_ASM(
        {
            if (Module.frameDone) Module.frameDone($0);
        },
        emscripten_get_now() - start);
    if (running) return;
    emscripten_cancel_main_loop();
    const int exitCode = pageGame->automation->Finish();
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        exitCode);
}

}  // namespace

// The page's Back (the browser's Back button, a phone's Back gesture) reaches
// the game as the phone's Back key: the top popup closes, a level leaves for
// the menu, the menu asks before quitting.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_press_back() {
    if (pageGame) pageGame->engine->Keys().Queue({"AC Back"});
}

void SaveDataFolder() {
    EM_ASM({
        if (Module.saveDataFolder) Module.saveDataFolder();
    });
}

int RunUntilQuit(std::unique_ptr<RunningGame> game) {
    pageGame = std::move(game);
    // At the browser's own refresh; false: main returns at once.
    emscripten_set_main_loop(RunPageFrame, 0, false);
    // Fixed steps, as a script plays, need no display to keep pace with.
    if (!pageGame->engine->KeepsRealTime()) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

#else

void SaveDataFolder() {}

int RunUntilQuit(std::unique_ptr<RunningGame> game) {
    game->engine->Run();
    return game->automation->Finish();
}

#endif

}  // namespace tessaly
