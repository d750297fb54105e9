/*
 * Builds the loading screen as a single canvas: a background carrying a small emblem, a title, a
 * caption and a row of three dots. The dots start hidden and are handed by pointer to the
 * UILoading component, along with the name of the game scene. The canvas is the only root in the
 * returned list, and the caller takes ownership of it.
 */
#include "app/LoadingScene.h"

#include <string>

#include "app/GameScene.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "engine/ui/Canvas.h"
#include "ui/UILoading.h"

namespace tessaly {

namespace {

constexpr int kLoadingSortOrder = 100;
constexpr float kDotSide = 44.0f;
// Measured from centre to centre, so dots 44 wide stand 40 apart.
constexpr float kDotGap = 84.0f;

// A little solved 3x3 board, the game's emblem, drawn from plain shapes so the
// first frame needs no pictures.
void BuildEmblem(engine::GameObject& parent) {
    constexpr float kTile = 150.0f;
    constexpr float kGap = 14.0f;
    // Three tiles and four gaps, the outer two being the tray's margin: 450 + 56 = 506.
    constexpr float kSide = kTile * 3.0f + kGap * 4.0f;
    engine::GameObject& tray = kit::Place(parent, "Emblem", {0.5f, 0.5f}, {0.0f, 260.0f}, {kSide, kSide});
    kit::Paint(tray, theme::kBoardFrame, 40.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int number = row * 3 + column + 1;
            if (number == 9) continue;  // the gap, where a solved board has it
            // Centre offsets from the tray's middle, with y pointing up, so row 0 is on top. Tile
            // 1 lands at (-164, 164); its outer edge is at 239, which leaves the 14 margin inside
            // the tray's half side of 253.
            const engine::Vector2 offset{(static_cast<float>(column) - 1.0f) * (kTile + kGap),
                                         (1.0f - static_cast<float>(row)) * (kTile + kGap)};
            engine::GameObject& tile =
                kit::Place(tray, "Tile" + std::to_string(number), {0.5f, 0.5f}, offset, {kTile, kTile});
            kit::Paint(tile, theme::kTileFace, 24.0f);
            kit::Text(tile, std::to_string(number), 72.0f, theme::kTileNumberHome, engine::FontStyle::Bold);
        }
    }
}

}  // namespace

std::vector<std::unique_ptr<engine::GameObject>> BuildLoadingScene(engine::Engine&) {
    auto canvas = std::make_unique<engine::GameObject>("LoadingCanvas");
    canvas->AddComponent<engine::Canvas>().sortOrder = kLoadingSortOrder;
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;

    engine::GameObject& background = kit::Fill(*canvas, "Background");
    kit::Paint(background, theme::kBackground, 0.0f, true);
    BuildEmblem(background);
    engine::GameObject& title = kit::Place(background, "Title", {0.5f, 0.5f}, {0.0f, -120.0f}, {900.0f, 150.0f});
    kit::Text(title, "Tessaly", theme::kTitleSize * 1.2f, theme::kInk, engine::FontStyle::Bold);
    engine::GameObject& caption = kit::Place(background, "Caption", {0.5f, 0.5f}, {0.0f, -240.0f}, {900.0f, 60.0f});
    kit::Text(caption, "Loading", theme::kBodySize, theme::kInkSoft);

    auto& loading = canvas->AddComponent<UILoading>();
    loading.sceneName = kMainGameScene;
    for (int i = 0; i < 3; ++i) {
        // The middle dot sits on the centre line: x is -84, 0, 84.
        const engine::Vector2 offset{(static_cast<float>(i) - 1.0f) * kDotGap, -340.0f};
        engine::GameObject& socket =
            kit::Place(background, "Socket" + std::to_string(i), {0.5f, 0.5f}, offset, {kDotSide, kDotSide});
        kit::Paint(socket, theme::kInkSoft.WithAlpha(0.18f), kDotSide * 0.5f);
        engine::GameObject& dot = kit::Fill(socket, "Dot");
        kit::Paint(dot, theme::kAccentInk, kDotSide * 0.5f);
        // While its dot is inactive, only the pale socket shows.
        dot.SetActive(false);
        loading.activePoints[static_cast<std::size_t>(i)] = &dot;
    }

    std::vector<std::unique_ptr<engine::GameObject>> roots;
    roots.push_back(std::move(canvas));
    return roots;
}

}  // namespace tessaly
