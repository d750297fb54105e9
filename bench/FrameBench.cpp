// What one frame costs, headless at the full 1080 x 1920 canvas, next to the
// yardstick of a bare SDL program that draws a 14 x 14 board in the plainest
// way: a clear, a board rectangle, 196 textured tiles with their cached
// number labels and 12 HUD labels, in SDL's software renderer. Compare the
// game's frames with BM_BareSdlFrame14x14 from the same run, or with
// BM_BareSdlPictureFrame14x14, whose tiles are scaled pieces of one picture.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/GameScene.h"
#include "core/FreePlaySetup.h"
#include "core/GameController.h"
#include "core/GameState.h"
#include "core/TileController.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "ui/UIGameplayManager.h"

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr int kBoardCells = 14;

// The bare program's board: everything made once, then drawn every frame.
class BareBoard {
public:
    // Plain tiles of the size they are drawn, or scaled pieces of one 1024 x 1024 picture.
    explicit BareBoard(bool pictured) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        TTF_Init();
        const std::filesystem::path fonts = std::filesystem::path(TESSALY_BENCH_RESOURCES) / "Fonts";
        TTF_Font* bold = TTF_OpenFont((fonts / "DejaVuSans-Bold.ttf").string().c_str(), 34);
        TTF_Font* regular = TTF_OpenFont((fonts / "DejaVuSans.ttf").string().c_str(), 44);

        // One opaque tile picture, the size it is drawn.
        SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kTile, kTile, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(tile, nullptr, SDL_MapRGB(tile->format, 0xF6, 0xE7, 0xC8));
        tileTexture_ = SDL_CreateTextureFromSurface(renderer_, tile);
        SDL_FreeSurface(tile);
        if (pictured) picture_ = MakePicture();

        for (int number = 1; number <= kBoardCells * kBoardCells; ++number) {
            labels_.push_back(MakeLabel(bold, std::to_string(number), {0x5A, 0x3A, 0x22, 0xFF}));
        }
        for (int hud = 0; hud < 12; ++hud) {
            hudLabels_.push_back(MakeLabel(regular, "Moves " + std::to_string(hud * 7), {0xFF, 0xFF, 0xFF, 0xFF}));
        }
        TTF_CloseFont(bold);
        TTF_CloseFont(regular);
    }
    ~BareBoard() {
        for (const Label& label : labels_) SDL_DestroyTexture(label.texture);
        for (const Label& label : hudLabels_) SDL_DestroyTexture(label.texture);
        SDL_DestroyTexture(tileTexture_);
        if (picture_ != nullptr) SDL_DestroyTexture(picture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        TTF_Quit();
    }
    BareBoard(const BareBoard&) = delete;
    BareBoard& operator=(const BareBoard&) = delete;

    void DrawFrame() {
        SDL_SetRenderDrawColor(renderer_, 0x2B, 0x3A, 0x55, 0xFF);
        SDL_RenderClear(renderer_);
        const SDL_Rect board{kBoardLeft, kBoardTop, kBoardSize, kBoardSize};
        SDL_SetRenderDrawColor(renderer_, 0x8A, 0x5A, 0x36, 0xFF);
        SDL_RenderFillRect(renderer_, &board);
        for (int cell = 0; cell < kBoardCells * kBoardCells; ++cell) {
            const int x = kBoardLeft + (cell % kBoardCells) * kCell + (kCell - kTile) / 2;
            const int y = kBoardTop + (cell / kBoardCells) * kCell + (kCell - kTile) / 2;
            const SDL_Rect tile{x, y, kTile, kTile};
            if (picture_ != nullptr) {
                const SDL_Rect piece{(cell % kBoardCells) * kPiece, (cell / kBoardCells) * kPiece, kPiece, kPiece};
                SDL_RenderCopy(renderer_, picture_, &piece, &tile);
            } else {
                SDL_RenderCopy(renderer_, tileTexture_, nullptr, &tile);
            }
            const Label& label = labels_[static_cast<std::size_t>(cell)];
            const SDL_Rect text{x + (kTile - label.width) / 2, y + (kTile - label.height) / 2, label.width,
                                label.height};
            SDL_RenderCopy(renderer_, label.texture, nullptr, &text);
        }
        for (std::size_t hud = 0; hud < hudLabels_.size(); ++hud) {
            const Label& label = hudLabels_[hud];
            const SDL_Rect text{40 + static_cast<int>(hud % 3) * 340, 60 + static_cast<int>(hud / 3) * 70, label.width,
                                label.height};
            SDL_RenderCopy(renderer_, label.texture, nullptr, &text);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    static constexpr int kBoardSize = 1030;
    static constexpr int kBoardLeft = (kScreenWidth - kBoardSize) / 2;
    static constexpr int kBoardTop = (kScreenHeight - kBoardSize) / 2;
    static constexpr int kCell = kBoardSize / kBoardCells;
    static constexpr int kTile = kCell - 4;
    static constexpr int kPicture = 1024;
    static constexpr int kPiece = kPicture / kBoardCells;

    // An opaque picture of smooth colour bands, as the level pictures are made.
    SDL_Texture* MakePicture() {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < kPicture; ++y) {
            for (int x = 0; x < kPicture; ++x) {
                pixels[y * picture->pitch / 4 + x] =
                    SDL_MapRGB(picture->format, static_cast<Uint8>(x / 4), static_cast<Uint8>(y / 4),
                               static_cast<Uint8>((x + y) / 8));
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        return texture;
    }

    Label MakeLabel(TTF_Font* font, const std::string& text, SDL_Color color) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        Label label{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
        SDL_FreeSurface(surface);
        return label;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* tileTexture_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    std::vector<Label> labels_;
    std::vector<Label> hudLabels_;
};

void BM_BareSdlFrame14x14(benchmark::State& state) {
    BareBoard board(false);
    for (auto _ : state) board.DrawFrame();
}
BENCHMARK(BM_BareSdlFrame14x14)->Unit(benchmark::kMillisecond);

void BM_BareSdlPictureFrame14x14(benchmark::State& state) {
    BareBoard board(true);
    for (auto _ : state) board.DrawFrame();
}
BENCHMARK(BM_BareSdlPictureFrame14x14)->Unit(benchmark::kMillisecond);

using bench::MakeGame;

// Starts a level of `mode` (numbers: 1, picture: 2) and runs past the shuffle into play.
void StartLevel(engine::Engine& game, int mode, std::size_t index) {
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(mode);
    tessaly::UIGameplayManager::Instance()->StartGame(levels.at(index));
    for (int i = 0; i < 120; ++i) game.RunFrame();
}

void BM_IdleMainMenuFrame(benchmark::State& state) {
    auto game = MakeGame(true);
    for (int i = 0; i < 120; ++i) game->RunFrame();
    for (auto _ : state) game->RunFrame();
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMillisecond);

// Mode-1 levels 0 (3 x 3) and the last one (14 x 14), nobody touching them.
void BM_IdleLevelFrame(benchmark::State& state) {
    auto game = MakeGame(true);
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(1);
    StartLevel(*game, 1, state.range(0) == 3 ? 0 : levels.size() - 1);
    for (auto _ : state) game->RunFrame();
    state.counters["playing"] = tessaly::GameState::Get() == tessaly::State::Play;
    state.counters["size"] = static_cast<double>(tessaly::GameController::Instance()->puzzleSize.x);
}
BENCHMARK(BM_IdleLevelFrame)->Arg(3)->Arg(14)->Unit(benchmark::kMillisecond);

// The still 14 x 14 board drawn whole every time, as when everything on screen
// changes at once (a fade, a new window size).
void BM_WholeFrame14x14(benchmark::State& state) {
    auto game = MakeGame(true);
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(1);
    StartLevel(*game, 1, levels.size() - 1);
    for (auto _ : state) game->DrawWholeFrame();
}
BENCHMARK(BM_WholeFrame14x14)->Unit(benchmark::kMillisecond);

// The 14 x 14 board with a tile always on its way: a tap on a neighbour of the
// gap every few frames, back and forth.
void BM_Sliding14x14Frame(benchmark::State& state) {
    auto game = MakeGame(true);
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(1);
    StartLevel(*game, 1, levels.size() - 1);
    tessaly::GameController& controller = *tessaly::GameController::Instance();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            const tessaly::Vec2 gap = controller.EmptyGrid();
            const tessaly::Vec2 neighbour(gap.x > 0 ? gap.x - 1 : gap.x + 1, gap.y);
            if (tessaly::TileController* tile = controller.GridMapAt(neighbour)) {
                const engine::Vector2 at = game->ScreenRectOf(tile->gameObject()).Center();
                game->QueuePointer({engine::PointerInput::Kind::Down, at});
                game->QueuePointer({engine::PointerInput::Kind::Up, at});
            }
        }
        game->RunFrame();
    }
    state.counters["moves"] = controller.CurrentMoves();
}
BENCHMARK(BM_Sliding14x14Frame)->Unit(benchmark::kMillisecond);

// The win confetti over a 3 x 3 board, thrown again whenever it has settled.
void BM_ConfettiFrame(benchmark::State& state) {
    auto game = MakeGame(true);
    StartLevel(*game, 1, 0);
    for (auto _ : state) {
        bench::KeepConfettiFalling();
        game->RunFrame();
    }
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// Processor time of the calling thread: what a frame costs, whatever else the machine runs meanwhile.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The mean processor time of a bare SDL frame of the 14 x 14 board, timed here so
// that a benchmark can report its own frames as multiples of it from the same run.
double BareFrameSeconds() {
    BareBoard board(false);
    for (int frame = 0; frame < 20; ++frame) board.DrawFrame();
    constexpr int kFrames = 200;
    const double start = ThreadSeconds();
    for (int frame = 0; frame < kFrames; ++frame) board.DrawFrame();
    return (ThreadSeconds() - start) / kFrames;
}

// Taps a tile beside the gap other than the one that moved last (that one may still be on its
// way); answers the number of the tile tapped, or 0.
int TapBesideTheGap(engine::Engine& game, int lastMoved, int turn) {
    const tessaly::GameController& controller = *tessaly::GameController::Instance();
    const tessaly::Vec2 steps[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const tessaly::Vec2 gap = controller.EmptyGrid();
    for (int look = 0; look < 4; ++look) {
        const tessaly::Vec2 step = steps[(turn + look) % 4];
        const tessaly::TileController* tile = controller.GridMapAt({gap.x + step.x, gap.y + step.y});
        if (!tile || tile->number == lastMoved) continue;
        const engine::Vector2 at = game.ScreenRectOf(tile->gameObject()).Center();
        game.QueuePointer({engine::PointerInput::Kind::Down, at});
        game.QueuePointer({engine::PointerInput::Kind::Up, at});
        return tile->number;
    }
    return 0;
}

// The input path at a speed solver's pace on 14 x 14: a tap every second frame
// (30 moves a second at 60 frames) on a tile beside the gap of a free-play board,
// each made at once as free play makes them, with the slide animation smooth, fast or off (the
// argument, in the settings' order). Reports each frame's processor time as a
// multiple of a bare SDL frame of the board timed in the same run: the mean, the
// 99th percentile and the slowest ("meanOverBare", "p99OverBare", "slowestOverBare").
void BM_ThirtyMovesASecond14x14(benchmark::State& state) {
    const double bare = BareFrameSeconds();
    auto game = MakeGame(true);
    tessaly::PlayerData::Instance()->SetSlideAnimation(static_cast<tessaly::SlideAnimation>(state.range(0)));
    tessaly::FreePlaySetup setup;
    setup.columns = 14;
    setup.rows = 14;
    tessaly::UIGameplayManager::Instance()->StartFreePlay(setup);
    for (int i = 0; i < 30; ++i) game->RunFrame();
    tessaly::GameController& controller = *tessaly::GameController::Instance();
    int frame = 0;
    int taps = 0;
    int lastMoved = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        if (frame++ % 2 == 0) {
            lastMoved = TapBesideTheGap(*game, lastMoved, taps);
            taps += lastMoved != 0;
        }
        const double start = ThreadSeconds();
        game->RunFrame();
        frames.push_back(ThreadSeconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    double total = 0.0;
    for (double seconds : frames) total += seconds;
    state.counters["taps"] = taps;
    state.counters["moves"] = controller.CurrentMoves();
    state.counters["freePlay"] = controller.IsFreePlay();
    state.counters["bareMs"] = bare * 1000.0;
    state.counters["meanOverBare"] = total / static_cast<double>(std::max<std::size_t>(frames.size(), 1)) / bare;
    state.counters["p99OverBare"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100] / bare;
    state.counters["slowestOverBare"] = frames.empty() ? 0.0 : frames.back() / bare;
}
BENCHMARK(BM_ThirtyMovesASecond14x14)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
