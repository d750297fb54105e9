#include "app/HostLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#endif

namespace tessaly {

#ifdef __EMSCRIPTEN__

// Input for a sleeping page: what the player does, the page's size or
// visibility changing. Each wakes the frame loop at once. (The body is JavaScript.)
// clang-format off
EM_JS(void, WakeOnInput, (), {
    const events = [
        'pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'keydown', 'keyup', 'wheel',
        'resize', 'focus', 'visibilitychange'
    ];
    for (const type of events) {
        window.addEventListener(type, function() { Module._tessaly_wake_frames(); }, {capture : true, passive : true});
    }
});
// clang-format on

namespace {

// The one game of the page, kept after main returns.
std::unique_ptr<RunningGame> pageGame;
// Whether the page waits on a timer instead of the display's refresh.
bool sleeping = false;

// The next frame at the display's refresh while anything moves; while the game
// is idle, when the next change that time alone makes is due (a delayed call,
// the clock's next second), unless input wakes the page first.
void ScheduleNextFrame() {
    engine::Engine& engine = *pageGame->engine;
    if (engine.KeepsRealTime() && engine.IsIdle()) {
        const int milliseconds = std::max(1, static_cast<int>(engine.IdleSeconds() * 1000.0));
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, milliseconds);
        sleeping = true;
    } else if (sleeping) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        sleeping = false;
    }
}

void RunPageFrame() {
    const double start = emscripten_get_now();
    const bool running = pageGame->engine->Step();
    EM_ASM(
        {
            if (Module.frameDone) Module.frameDone($0, !!$1);
        },
        emscripten_get_now() - start, pageGame->automation->IsReady());
    if (running) {
        ScheduleNextFrame();
        return;
    }
    emscripten_cancel_main_loop();
    const int exitCode = pageGame->automation->Finish();
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        exitCode);
}

}  // namespace

// Called by the page's listeners: the frames come at the display's refresh
// again, starting with the next one.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_wake_frames() {
    if (!sleeping || !pageGame) return;
    sleeping = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    // A new turn of the loop: the timer already set goes unheard.
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

// The page's Back (the browser's Back button, a phone's Back gesture) reaches
// the game as the phone's Back key: the top popup closes, a level leaves for
// the menu, the menu asks before quitting.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_press_back() {
    if (!pageGame) return;
    pageGame->engine->Keys().Queue({"AC Back"});
    tessaly_wake_frames();
}

void SaveDataFolder() {
    EM_ASM({
        if (Module.saveDataFolder) Module.saveDataFolder();
    });
}

void ChooseAPhoto() {
    EM_ASM({
        if (Module.choosePhoto) Module.choosePhoto();
    });
}

// The page has written the photo the player chose into its files: the game
// takes it as a dropped file, then the copy goes (the kept picture is the game's own).
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_photo_chosen() {
    if (!pageGame) return;
    const std::filesystem::path chosen = "/tmp/chosen-photo";
    pageGame->engine->DropFile(chosen);
    std::error_code ignored;
    std::filesystem::remove(chosen, ignored);
    tessaly_wake_frames();
}

int RunUntilQuit(std::unique_ptr<RunningGame> game) {
    pageGame = std::move(game);
    // At the browser's own refresh; false: main returns at once.
    emscripten_set_main_loop(RunPageFrame, 0, false);
    // Fixed steps, as a script plays, need no display to keep pace with.
    if (!pageGame->engine->KeepsRealTime()) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    WakeOnInput();
    return 0;
}

#else

void SaveDataFolder() {}

void ChooseAPhoto() {}

int RunUntilQuit(std::unique_ptr<RunningGame> game) {
    game->engine->Run();
    return game->automation->Finish();
}

#endif

}  // namespace tessaly
