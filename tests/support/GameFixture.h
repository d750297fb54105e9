#pragma once
// A headless game for scenario tests: the real game scene on an engine with
// in-memory preferences, a fixed 1/60 s frame clock and a seeded random source,
// driven frame by frame with pointer input.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/LevelData.h"

namespace engine {
class FixedFrameClock;
class Renderer;
}  // namespace engine

namespace test_support {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        bool display = false;     // a headless software display (pictures need it)
        bool drawFrames = false;  // and draw every frame into it (screenshots need it)
        int displayWidth = 1080;  // the display's size in pixels
        int displayHeight = 1920;
        float pixelsPerDp = 0.0f;           // the display's density; 0 leaves the display's own
        engine::SafeAreaInsets safeArea{};  // the display's notches, in pixels
        // Another display than the headless one (a window that changes size).
        std::function<std::unique_ptr<engine::Display>(engine::Log&)> makeDisplay = {};
        bool firstRun = false;  // leave the first-run flag unset
        std::uint32_t seed = 7;
        // Preferences stored before the game starts, as an earlier run (or damage) left them.
        std::function<void(engine::PreferenceStore&)> stored = {};
        // The date and time the game sees; the machine's when null. Must outlive the engine.
        const engine::WallClock* wallClock = nullptr;
        // Runs on the new engine before the game scene loads (to register service platforms).
        std::function<void(engine::Engine&)> beforeScene = {};
        // Keep the events the start-up logged (else tests see only what they cause).
        bool keepStartEvents = false;
        // Where the game's resources are; the test build's own when empty.
        std::filesystem::path resourceRoot = {};
        // Where the game keeps its own files (the player's pictures); none when empty.
        std::filesystem::path dataFolder = {};
    };

    // Builds the engine and loads the game scene; runs one frame so everything has started.
    void StartEngine(Options options);
    void StartEngine() { StartEngine(Options{}); }
    // The game killed now (its quit handlers never run) and started again on the
    // preferences (and histories) it had stored and the same wall clock, keeping the
    // events that start logs.
    void KillAndRelaunch();

    engine::Engine& Engine() { return *engine_; }
    tessaly::GameController& Controller();
    engine::Log& Log() { return engine_->GetLog(); }

    void RunFrames(int count);
    void RunSeconds(float seconds);
    // One frame that lasts this long (a slow frame), then frames of the usual length again.
    void RunOneFrameOf(float seconds);

    // A board of the size, scrambled by sliding the tiles standing in these
    // cells into the gap one after the other, then in play, without a level start.
    // (A solved board in play counts as won at once.)
    void BuildBoard(int columns, int rows, const std::vector<tessaly::Vec2>& scramble);
    // Slides the tiles standing in these cells into the gap, without animation.
    void Arrange(const std::vector<tessaly::Vec2>& cells);
    // The board's tile numbers, row by row, 0 for the gap.
    std::vector<std::vector<int>> Numbers();

    tessaly::TileController& Tile(int number);
    engine::Vector2 TileCentre(int number);
    // A tap (press and release in one frame) on a tile, then one frame.
    void TapTile(int number);
    // Taps the tile beside the gap in the first legal cell, and waits for its slide.
    void MoveOnce();
    // Press on a tile, move by `offset` pixels in `steps` frames, optionally release.
    void DragTile(int number, engine::Vector2 offset, int steps, bool release = true);
    // A tap on the centre of the scene object at this path (press and release in one frame), then one frame.
    void TapOn(const std::string& path);
    // Starts a level of the catalogue as the menu would, and runs frames until play begins.
    void StartLevel(int mode, int id);
    // A key press (an SDL key name: "Left", "Escape", "Tab"), then one frame.
    void PressKey(const std::string& name, bool shift = false, bool control = false);
    void Press(engine::Vector2 screen);
    void MoveTo(engine::Vector2 screen);
    void Release(engine::Vector2 screen);

    // How many slide sounds have been asked for.
    int SlideSounds();

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::FixedFrameClock* clock_ = nullptr;  // owned by the engine
    Options options_;                           // as the engine was last started (for the relaunch's files)
};

// The game drawing every frame into a headless 1080 x 1920 picture, for tests of what is drawn.
class DrawingGameFixture : public GameFixture {
protected:
    static constexpr long long kScreenPixels = 1080LL * 1920LL;

    void SetUp() override;
    engine::Renderer& Renderer();
};

}  // namespace test_support
