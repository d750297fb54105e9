// A file dropped on the window reaches the game as the engine's news, and SDL's
// copy of its name is given back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/SdlEventPump.h"

TEST(FileDropTest, TheWindowsDropBecomesTheEnginesFileDroppedNews) {
    engine::EngineParts parts;
    parts.echoLog = false;
    engine::Engine engine(std::move(parts));
    std::vector<std::filesystem::path> dropped;
    engine.fileDropped.Connect([&dropped](const std::filesystem::path& file) { dropped.push_back(file); });
    engine::SdlEventPump pump([] { return engine::SdlEventPump::Geometry{{540, 960}, {1080, 1920}}; });

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/home/player/Pictures/beach.jpg");  // the pump frees it, as SDL expects
    pump.Handle(engine, drop);
    SDL_Event empty{};
    empty.type = SDL_DROPFILE;  // a drop without a file (SDL sends none for text) changes nothing
    pump.Handle(engine, empty);
    EXPECT_EQ(dropped, std::vector<std::filesystem::path>{"/home/player/Pictures/beach.jpg"});
}
