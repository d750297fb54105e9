// The whole game played from fuzzer bytes, headless: a level of any size is
// started (one of the catalogue's, which is saved as it goes, or a board of
// The whole game played from fuzzer bytes, headless: a level of any size is
// started (one of the catalogue's, which is saved as it goes, or a board of
// any size from 2 x 2 to 14 x 14), or free play on any board from 3 x 3 to
// 14 x 14, then taps, drags, keys, undos, trips to the background, redraws,
// the pointer passing over the board and changes of the slide animation and
// of the hover control follow, with frames, byte by byte. After every step the
// board must still hold each tile once, every tile must stand where the board
// has it (on screen too, once no slide is on its way), and the level in
// progress, when it is saved, must read back as the very board and moves being
// played; free play's clock never runs back and keeps one timed move for each
// move counted.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "app/GameScene.h"
#include "core/AttemptSaver.h"
#include "core/FreePlayChoice.h"
#include "core/GameController.h"
#include "core/SavedAttempt.h"
#include "core/TileController.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "engine/Shaker.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "ui/UIGameplayManager.h"

namespace {

using tessaly::Board;
using tessaly::GameController;
using tessaly::Vec2;

// The fuzzer's bytes, read one at a time; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    int Next() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int bound) { return bound > 0 ? Next() % bound : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::unique_ptr<engine::Engine> MakeGame(int seed) {
    engine::EngineParts parts;
    parts.clock = std::make_unique<engine::FixedFrameClock>(1.0f / 60.0f);
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);  // no first-run level of its own
    parts.preferences = std::move(preferences);
    parts.resourceRoot = TESSALY_FUZZ_RESOURCES;
    parts.seed = static_cast<std::uint32_t>(seed);
    parts.echoLog = false;
    // A small screen: every frame is drawn, and a small one draws fast.
    parts.makeDisplay = [](engine::Log& log) { return std::make_unique<engine::HeadlessDisplay>(180, 320, log); };
    auto game = std::make_unique<engine::Engine>(std::move(parts));
    game->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
    game->LoadScene(tessaly::kMainGameScene);
    game->RunFrame();
    return game;
}

// A level of the catalogue (saved as it is played), or one of any size that is in no list.
const tessaly::LevelData& PickLevel(Bytes& bytes, tessaly::LevelData& ownLevel) {
    const int mode = 1 + bytes.Below(3);
    const tessaly::LevelManager* levels = tessaly::LevelManager::Instance();
    if (bytes.Below(4) != 0 && levels && !levels->LevelsOfMode(mode).empty()) {
        const auto& list = levels->LevelsOfMode(mode);
        return list[static_cast<std::size_t>(bytes.Below(static_cast<int>(list.size())))];
    }
    ownLevel.mode = mode;
    ownLevel.id = bytes.Below(60);
    ownLevel.col = 2 + bytes.Below(13);
    ownLevel.row = 2 + bytes.Below(13);
    ownLevel.time = bytes.Below(3) == 0 ? 1 + bytes.Below(20) : 0;
    return ownLevel;
}

// The screen point at the middle of a cell of the board.
engine::Vector2 CellCentre(engine::Engine& game, const GameController& controller, Vec2 cell) {
    if (!controller.puzzleGrid || controller.board.CellCount() == 0) return {0.0f, 0.0f};
    const engine::Rect grid = game.ScreenRectOf(controller.puzzleGrid->Owner());
    return {grid.x + (static_cast<float>(cell.x) + 0.5f) * grid.width / static_cast<float>(controller.board.Columns()),
            grid.y + (static_cast<float>(cell.y) + 0.5f) * grid.height / static_cast<float>(controller.board.Rows())};
}

Vec2 AnyCell(Bytes& bytes, const Board& board) {
    return {bytes.Below(std::max(board.Columns(), 1)), bytes.Below(std::max(board.Rows(), 1))};
}

void Pointer(engine::Engine& game, engine::PointerInput::Kind kind, engine::Vector2 at) {
    game.QueuePointer({kind, at, 1});
}

// One step of play chosen by the next bytes.
void PlayStep(Bytes& bytes, engine::Engine& game, GameController& controller) {
    static const char* const kKeys[] = {"Left", "Right", "Up", "Down", "Backspace", "Escape", "Tab", "Return"};
    switch (bytes.Below(11)) {
        case 0:
        case 1: {  // a tap on a cell
            const engine::Vector2 at = CellCentre(game, controller, AnyCell(bytes, controller.board));
            Pointer(game, engine::PointerInput::Kind::Down, at);
            Pointer(game, engine::PointerInput::Kind::Up, at);
            game.RunFrame();
            break;
        }
        case 2: {  // a drag from a cell, some way in some direction
            engine::Vector2 at = CellCentre(game, controller, AnyCell(bytes, controller.board));
            const engine::Vector2 step{static_cast<float>(bytes.Below(41) - 20),
                                       static_cast<float>(bytes.Below(41) - 20)};
            Pointer(game, engine::PointerInput::Kind::Down, at);
            game.RunFrame();
            for (int moves = 1 + bytes.Below(6); moves > 0; --moves) {
                at = at + step;
                Pointer(game, engine::PointerInput::Kind::Move, at);
                game.RunFrame();
            }
            Pointer(game, engine::PointerInput::Kind::Up, at);
            game.RunFrame();
            break;
        }
        case 3: {  // a key; Ctrl+Z is an undo as well
            const int key = bytes.Below(9);
            if (key == 8) {
                game.Keys().Queue({"Z", true, false});
            } else {
                game.Keys().Queue({kKeys[key], false, false});
            }
            game.RunFrame();
            break;
        }
        case 4:  // the HUD's undo
            controller.UndoMove();
            game.RunFrame();
            break;
        case 5: {  // away and back, some frames later
            game.SetApplicationPaused(true);
            for (int frames = bytes.Below(4); frames > 0; --frames) game.RunFrame();
            game.SetApplicationPaused(false);
            game.RunFrame();
            break;
        }
        case 6:  // the whole frame drawn again
            game.DrawWholeFrame();
            break;
        case 7:  // a hint
            controller.ActiveHint();
            game.RunFrame();
            break;
        case 8: {  // the settings change, mid-slide or not
            tessaly::PlayerData* playerData = tessaly::PlayerData::Instance();
            playerData->SetSlideAnimation(static_cast<tessaly::SlideAnimation>(bytes.Below(3)));
            playerData->SetHoverToSlide(bytes.Below(2) == 1);
            game.RunFrame();
            break;
        }
        case 9: {  // the pointer passes over the board without a press, a frame a movement
            engine::Vector2 at = CellCentre(game, controller, AnyCell(bytes, controller.board));
            const engine::Vector2 step{static_cast<float>(bytes.Below(161) - 80),
                                       static_cast<float>(bytes.Below(161) - 80)};
            for (int moves = 1 + bytes.Below(8); moves > 0; --moves) {
                Pointer(game, engine::PointerInput::Kind::Move, at);
                game.RunFrame();
                at = at + step;
            }
            break;
        }
        default:  // time goes by: slides arrive, clocks run, a win plays out
            for (int frames = 1 + bytes.Below(90); frames > 0; --frames) game.RunFrame();
            break;
    }
}

// The board holds every number once, the gap where the board says, and every tile stands where
// the board has it.
void CheckBoard(const GameController& controller) {
    const Board& board = controller.board;
    std::vector<int> seen(static_cast<std::size_t>(board.CellCount()), 0);
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            const int number = board.At(Vec2(column, row));
            FUZZ_CHECK(number >= 0 && number < board.CellCount(), "a cell holds a tile of the board or the gap");
            FUZZ_CHECK(++seen[static_cast<std::size_t>(number)] == 1, "no tile stands in two cells");
        }
    }
    if (board.CellCount() > 0) FUZZ_CHECK(board.At(board.Gap()) == Board::kGap, "the gap is where the board says");
    if (controller.tileCtrs.size() != static_cast<std::size_t>(board.CellCount())) return;
    for (int number = 1; number < board.CellCount(); ++number) {
        const tessaly::TileController* tile = controller.tileCtrs[static_cast<std::size_t>(number - 1)];
        FUZZ_CHECK(tile && tile->GridPos() == board.CellOf(number), "each tile stands where the board has it");
        // Once no slide is on its way, the picture agrees too (unless the tile is shaking its "no").
        const engine::Shaker* shake = tile->gameObject().GetComponent<engine::Shaker>();
        if (controller.TilesMoving() || (shake && shake->IsShaking())) continue;
        const Vec2 cell = board.CellOf(number);
        const engine::Vector2 home =
            controller.tilePosition.at(static_cast<std::size_t>(cell.y * board.Columns() + cell.x));
        FUZZ_CHECK((tile->rectTransform().LocalPosition() - home).Magnitude() < 0.01f,
                   "a tile at rest stands on its cell");
    }
}

// A saved level in progress reads back, writes out the same, and holds the board and moves played.
void CheckSave(engine::Engine& game, const GameController& controller) {
    engine::PreferenceStore& store = game.Preferences();
    if (!store.HasKey(tessaly::SavedAttempt::kKey)) return;
    const std::optional<tessaly::SavedAttempt> saved =
        tessaly::SavedAttempt::FromText(store.GetString(tessaly::SavedAttempt::kKey));
    FUZZ_CHECK(saved.has_value(), "the level in progress reads back");
    FUZZ_CHECK(tessaly::SavedAttempt::FromText(saved->ToText()) == saved, "the save writes out as it reads");
    const auto savers = game.FindObjectsOfType<tessaly::AttemptSaver>();
    const bool playing =
        controller.GetPhase() == tessaly::Phase::Playing || controller.GetPhase() == tessaly::Phase::Lost;
    if (savers.empty() || !savers.front()->IsKeeping() || !playing) return;
    FUZZ_CHECK(saved->board == controller.board, "the save holds the board being played");
    FUZZ_CHECK(saved->moves == controller.attempt.currentMoves, "the save holds the moves made");
}

// Free play on a board of any size it offers, in any look.
tessaly::FreePlaySetup PickFreePlay(Bytes& bytes) {
    tessaly::FreePlaySetup setup;
    setup.columns = 3 + bytes.Below(12);
    setup.rows = 3 + bytes.Below(12);
    setup.look = static_cast<tessaly::TileLook>(bytes.Below(3));
    setup.picture = tessaly::FreePlayChoice::PictureName(1 + bytes.Below(50));
    return setup;
}

// Free play's clock only goes forward, and every move counted is on it, in order, within its reading.
void CheckFreePlay(engine::Engine& game, const GameController& controller, std::int64_t& lastReading) {
    if (!controller.IsFreePlay()) return;
    const tessaly::Attempt& attempt = controller.attempt;
    const std::int64_t reading = attempt.speedClock.Milliseconds(game.Time().time);
    FUZZ_CHECK(reading >= lastReading, "free play's clock never runs back");
    lastReading = reading;
    FUZZ_CHECK(attempt.timedMoves.size() == static_cast<std::size_t>(attempt.currentMoves),
               "each move counted is kept with its time");
    for (std::size_t i = 1; i < attempt.timedMoves.size(); ++i) {
        FUZZ_CHECK(attempt.timedMoves[i - 1].atMs <= attempt.timedMoves[i].atMs, "the moves' times run forward");
    }
    if (!attempt.timedMoves.empty()) FUZZ_CHECK(attempt.timedMoves.back().atMs <= reading, "no move after the clock");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    std::unique_ptr<engine::Engine> game = MakeGame(bytes.Next());
    GameController* controller = GameController::Instance();
    tessaly::UIGameplayManager* screens = tessaly::UIGameplayManager::Instance();
    FUZZ_CHECK(controller && screens, "the game scene has its board and its screens");
    tessaly::LevelData ownLevel;
    if (bytes.Below(5) == 0) {
        screens->StartFreePlay(PickFreePlay(bytes));
    } else {
        screens->StartGame(PickLevel(bytes, ownLevel));
    }
    for (int frame = 0; frame < 40; ++frame) game->RunFrame();  // past the pause after the scramble
    std::int64_t clockReading = 0;
    for (int steps = 0; !bytes.Done() && steps < 400; ++steps) {
        PlayStep(bytes, *game, *controller);
        CheckBoard(*controller);
        CheckSave(*game, *controller);
        CheckFreePlay(*game, *controller, clockReading);
    }
    return 0;
}
