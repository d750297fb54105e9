/*
 * Starts the game scene inside the test process and plays it frame by frame. StartEngine turns
 * Options into the engine's parts and must come before the other helpers, which share the engine
 * it builds. Press, MoveTo and Release just queue input, so a frame has to run before the game can
 * react; the tap, drag and key helpers run those frames themselves. BuildBoard sets up a chosen
 * position directly, while StartLevel goes through the level catalogue.
 */
#include "support/GameFixture.h"

#include <map>

#include "app/GameScene.h"
#include "audio/SoundManager.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/EventLog.h"
#include "ui/UIGameplayManager.h"

namespace test_support {

namespace {
// Lends the engine a clock that the test owns.
class BorrowedWallClock : public engine::WallClock {
public:
    explicit BorrowedWallClock(const engine::WallClock& clock) : clock_(clock) {}
    TimePoint Now() const override { return clock_.Now(); }
    std::int64_t UtcOffsetSeconds(TimePoint at) const override { return clock_.UtcOffsetSeconds(at); }

private:
    // A reference, not a copy: the engine owns and destroys this wrapper, while the test keeps its
    // clock and can change the time during play.
    const engine::WallClock& clock_;
};
}  // namespace

void GameFixture::StartEngine(Options options) {
    // A test that starts the game again ends the earlier run first.
    engine_.reset();
    // KillAndRelaunch reads the wall clock and data folder back from here.
    options_ = options;
    engine::EngineParts parts;
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    // Written before options.stored runs, so a test's own preferences can overwrite the flag.
    if (!options.firstRun) preferences->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);
    if (options.stored) options.stored(*preferences);
    parts.preferences = std::move(preferences);
    auto clock = std::make_unique<engine::FixedFrameClock>(kFrame);
    // The pointer must be taken before the move below empties the unique_ptr. It is good for as
    // long as this engine lives.
    clock_ = clock.get();
    parts.clock = std::move(clock);
    parts.resourceRoot =
        options.resourceRoot.empty() ? std::filesystem::path(TESSALY_TEST_RESOURCES) : options.resourceRoot;
    parts.dataFolder = options.dataFolder;
    parts.seed = options.seed;
    parts.echoLog = false;
    // A custom makeDisplay wins over the display flag, and the size, density and safe area options
    // are then not applied here.
    if (options.makeDisplay) {
        parts.makeDisplay = options.makeDisplay;
    } else if (options.display) {
        parts.makeDisplay = [options](engine::Log& log) {
            auto display = std::make_unique<engine::HeadlessDisplay>(options.displayWidth, options.displayHeight, log);
            if (options.pixelsPerDp > 0.0f) display->SetPixelsPerDp(options.pixelsPerDp);
            display->SetSafeArea(options.safeArea);
            return display;
        };
    }
    if (options.wallClock) parts.wallClock = std::make_unique<BorrowedWallClock>(*options.wallClock);
    engine_ = std::make_unique<engine::Engine>(std::move(parts));
    engine_->SetDrawingFrames(options.drawFrames);
    if (options.beforeScene) options.beforeScene(*engine_);
    engine_->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
    engine_->LoadScene(tessaly::kMainGameScene);
    RunFrames(1);
    // Runs after the first frame, so events logged by loading and by that frame are both dropped.
    if (!options.keepStartEvents) tessaly::EventLog::Clear();
}

// Copies the stored data out first, because StartEngine destroys the engine that owns the store.
// Options not carried over return to their defaults, so the relaunched game asks for no display
// and uses seed 7 even if the earlier run differed.
void GameFixture::KillAndRelaunch() {
    const std::vector<engine::PreferenceEntry> entries = engine_->Preferences().Entries();
    // The histories beside the keys (the solves) are stored too.
    std::map<std::string, std::vector<engine::TableRow>> tables;
    // Tables are read through the memory store's own type; for another kind of store the cast
    // gives null and no rows are carried over.
    if (const auto* memory = dynamic_cast<const engine::MemoryPreferenceStore*>(&engine_->Preferences())) {
        for (const std::string& table : memory->TableNames()) tables[table] = memory->Rows(table);
    }
    Options options;
    options.wallClock = options_.wallClock;
    options.dataFolder = options_.dataFolder;  // the files the game kept stay, as on a disk
    options.stored = [entries, tables](engine::PreferenceStore& store) {
        for (const engine::PreferenceEntry& entry : entries) {
            if (entry.isText) {
                store.SetString(entry.key, entry.textValue);
            } else {
                store.SetInt(entry.key, static_cast<int>(entry.intValue));
            }
        }
        for (const auto& [table, rows] : tables) {
            for (const engine::TableRow& row : rows) store.AppendRow(table, row);
        }
    };
    options.keepStartEvents = true;
    StartEngine(options);
}

tessaly::GameController& GameFixture::Controller() {
    tessaly::GameController* controller = tessaly::GameController::Instance();
    EXPECT_NE(controller, nullptr);
    return *controller;
}

void GameFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame();
}

void GameFixture::RunOneFrameOf(float seconds) {
    // The step is put back after the frame, or later RunFrames calls would stay slow.
    clock_->SetStep(seconds);
    engine_->RunFrame();
    clock_->SetStep(kFrame);
}

// Rounds to the nearest whole frame: 0.5 s runs 30 frames, and 0.005 s (0.3 of a frame) runs none.
void GameFixture::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

void GameFixture::BuildBoard(int columns, int rows, const std::vector<tessaly::Vec2>& scramble) {
    tessaly::UIGameplayManager::Instance()->StartGameUI(1);
    tessaly::GameController& controller = Controller();
    controller.useImage = false;
    controller.Reset();
    // The size has to be set before CreatePuzzle, and the scramble is done before BeginPlay so
    // that play does not open on a solved board.
    controller.puzzleSize = tessaly::Vec2(columns, rows);
    controller.CreatePuzzle();
    Arrange(scramble);
    controller.CheckAllCorrectPositions();
    RunFrames(1);
    controller.BeginPlay();
}

// Cells are taken in order. Each slide leaves the gap in the cell just named, so the next cell
// must hold a tile that can slide into that new gap.
void GameFixture::Arrange(const std::vector<tessaly::Vec2>& cells) {
    tessaly::GameController& controller = Controller();
    for (tessaly::Vec2 cell : cells) {
        tessaly::TileController* tile = controller.GridMapAt(cell);
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->SlideImmediately()) << "the tile at " << cell.x << "," << cell.y << " cannot slide";
        ASSERT_EQ(controller.EmptyGrid(), cell) << "the gap follows the slide";
    }
}

std::vector<std::vector<int>> GameFixture::Numbers() { return Controller().board.Numbers(); }

// Tiles count from 1 and the list from 0, so tile 5 is at index 4; at() throws for a number
// outside the list.
tessaly::TileController& GameFixture::Tile(int number) { return *Controller().tileCtrs.at(number - 1); }

engine::Vector2 GameFixture::TileCentre(int number) {
    return engine_->ScreenRectOf(Tile(number).gameObject()).Center();
}

void GameFixture::Press(engine::Vector2 screen) {
    engine_->QueuePointer({engine::PointerInput::Kind::Down, screen, 1});
}

void GameFixture::MoveTo(engine::Vector2 screen) {
    engine_->QueuePointer({engine::PointerInput::Kind::Move, screen, 1});
}

void GameFixture::Release(engine::Vector2 screen) {
    engine_->QueuePointer({engine::PointerInput::Kind::Up, screen, 1});
}

void GameFixture::StartLevel(int mode, int id) {
    tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(mode).at(id));
    // Waits at most 600 frames, 10 s of game time at the usual step, so a level that never reaches
    // play fails the check below instead of hanging the test.
    for (int frame = 0; frame < 600 && tessaly::GameState::Get() != tessaly::State::Play; ++frame) RunFrames(1);
    ASSERT_EQ(tessaly::GameState::Get(), tessaly::State::Play);
}

void GameFixture::PressKey(const std::string& name, bool shift, bool control) {
    // The queued key takes control before shift, the reverse of this method's parameters.
    engine_->Keys().Queue({name, control, shift});
    RunFrames(1);
}

void GameFixture::TapOn(const std::string& path) {
    const engine::GameObject* object = engine_->Find(path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vector2 centre = engine_->ScreenRectOf(*object).Center();
    Press(centre);
    Release(centre);
    RunFrames(1);
}

void GameFixture::TapTile(int number) {
    const engine::Vector2 centre = TileCentre(number);
    Press(centre);
    Release(centre);
    RunFrames(1);
}

void GameFixture::MoveOnce() {
    // LegalMoves gives cells but TapTile wants a number, so the board looks up the tile standing
    // there.
    const tessaly::Vec2 cell = Controller().board.LegalMoves().front();
    TapTile(Controller().board.At(cell));
    RunFrames(10);
}

void GameFixture::DragTile(int number, engine::Vector2 offset, int steps, bool release) {
    // Read once before the press, so the path is measured from a fixed point even if the tile
    // moves during the drag.
    const engine::Vector2 start = TileCentre(number);
    Press(start);
    RunFrames(1);
    for (int step = 1; step <= steps; ++step) {
        // With an offset of 100 pixels and 4 steps the pointer goes to 25, 50, 75 and 100, ending
        // exactly on the offset.
        MoveTo(start + offset * (static_cast<float>(step) / static_cast<float>(steps)));
        RunFrames(1);
    }
    // Without the release the pointer stays down at the end point, and the test has to call
    // Release itself.
    if (release) {
        Release(start + offset);
        RunFrames(1);
    }
}

// Counts the whole list of played sounds, so compare the count before and after an action to see
// what it added.
int GameFixture::SlideSounds() {
    int count = 0;
    for (const tessaly::PlayedSound& sound : tessaly::SoundManager::Instance()->PlayedSounds()) {
        if (sound.type == tessaly::TypeAudio::Eff_Slide) ++count;
    }
    return count;
}

void DrawingGameFixture::SetUp() {
    Options options;
    // The size stays at the Options default of 1080 x 1920, which kScreenPixels must match.
    options.display = true;
    options.drawFrames = true;
    StartEngine(options);
}

// Needs the display that SetUp asks for.
engine::Renderer& DrawingGameFixture::Renderer() { return Engine().GetDisplay()->GetRenderer(); }

}  // namespace test_support
