// Building a board: cell size, tiles in solved order, the frame around the
// board and the picture, cutting the level picture, and clearing it all away.

#include <algorithm>
#include <limits>
#include <string>

#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"

namespace tessaly {

// Lays a board out in solved order for the current puzzleSize and clears the one before it. The
// callers set puzzleSize, useImage and showNumbers, then run Reset, SliceImage when there is a
// picture, and CreatePuzzle; tiles are moved to a start position only afterwards, because
// tilePosition and correctPos describe the solved layout. Cells are square, so the tighter of the
// two directions decides their size: 3x4 on the default board gives min(1030 / 3, 1130 / 4) =
// 282.5.
float GameController::GetTileSize() const {
    if (puzzleSize.x <= 0 || puzzleSize.y <= 0) return 0.0f;
    return std::min((defaultBoardSize.x - boardSizeOffset) / static_cast<float>(puzzleSize.x),
                    (defaultBoardSize.y - boardSizeOffset) / static_cast<float>(puzzleSize.y));
}

// Measured from the tiles' world positions, so it follows the scale of the canvas, unlike the size
// in tileSize. The outermost columns are columns - 1 steps apart: at x = -282.5, 0 and 282.5 the
// result is 565 / 2 = 282.5. One column, or no tiles, gives 0.
float GameController::GetTileDistance() const {
    if (tiles.empty() || puzzleSize.x < 2) return 0.0f;
    float minX = std::numeric_limits<float>::max();
    // For float, min() is the smallest positive value, which would beat tiles at negative x;
    // lowest() does not.
    float maxX = std::numeric_limits<float>::lowest();
    for (const engine::GameObject* tile : tiles) {
        const float x = tile->Rect().WorldPosition().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    return (maxX - minX) / static_cast<float>(puzzleSize.x - 1);
}

// Needs puzzleSize set. On false, completeImage and the pieces stay as they were, so the caller
// has to turn useImage off.
bool GameController::SliceImage(const std::string& levelImage) {
    engine::Display* display = engine().GetDisplay();
    // The player's own pictures are found by the scene; the game's among its resources.
    std::optional<std::filesystem::path> file = findPicture ? findPicture(levelImage) : std::nullopt;
    const std::string resource = file ? levelImage : "LevelImages/" + levelImage;
    if (!file) file = engine().GetResources().FindFile(resource, {".png"});
    // Kept at the size the board shows it; the pieces are cut from what is kept.
    std::shared_ptr<engine::Texture> texture =
        display && file ? display->GetRenderer().LoadTexture(*file, engine::DrawnPictureScale(display->PixelSize()))
                        : nullptr;
    if (!texture) {
        engine().GetLog().Error("The level picture \"" + resource +
                                "\" cannot be loaded; the level is played with numbers");
        return false;
    }
    const int columns = puzzleSize.x;
    const int rows = puzzleSize.y;
    const int width = texture->Width();
    const int height = texture->Height();
    // The longer side of the board spans the picture's full width, and the shorter one is centred
    // by a margin. A 1000 pixel wide picture on a 3x4 board gives side 250 and marginX (1000 -
    // 750) / 2 = 125.
    const int side = width / std::max(columns, rows);
    const int marginX = columns < rows ? (width - side * columns) / 2 : 0;
    const int marginY = rows < columns ? (height - side * rows) / 2 : 0;
    // The side is 0 when the picture has fewer pixels across than the board has cells on its
    // longer side. The second test catches pictures that are too low: 1000x700 on 4x3 gives
    // marginY -25, and -25 + 750 = 725 is over 700.
    if (side <= 0 || marginY + side * rows > height) {
        engine().GetLog().Error("The level picture \"" + resource + "\" (" + std::to_string(width) + "x" +
                                std::to_string(height) + ") is too small for a " + std::to_string(columns) + "x" +
                                std::to_string(rows) + " board; the level is played with numbers");
        return false;
    }
    completeImage = std::make_shared<engine::Sprite>(engine::Sprite::Whole(texture, levelImage));
    slicedPuzzleImage.clear();
    // Pieces run row by row from the top, the order in which CreatePuzzle numbers its tiles. The
    // gap's piece is cut too, since ShowSolvedImage brings that tile back.
    for (int index = 0; index < columns * rows; ++index) {
        const int row = index / columns;
        const int column = index % columns;
        auto piece = std::make_shared<engine::Sprite>();
        piece->name = levelImage + "_" + std::to_string(index);
        piece->texture = texture;
        // Measured from the top here; the same square as counted from the bottom edge.
        piece->source = {static_cast<float>(marginX + column * side), static_cast<float>(marginY + row * side),
                         static_cast<float>(side), static_cast<float>(side)};
        slicedPuzzleImage.push_back(std::move(piece));
    }
    return true;
}

// Shortens the edges to fit between the corners, whose width also serves as their height. An
// 897.5x1180 frame with corners 40 wide gets side edges of 1100 and top and bottom edges of 817.5.
// One missing corner leaves all edges alone; a missing edge is just skipped.
void GameController::FrameBoard(engine::RectTransform* frame, engine::RectTransform* const edges[4],
                                engine::RectTransform* topLeft, engine::RectTransform* topRight,
                                engine::RectTransform* botLeft, engine::RectTransform* botRight) {
    if (!frame || !topLeft || !topRight || !botLeft || !botRight) return;
    const engine::Vector2 size = frame->Size();
    auto width = [](engine::RectTransform* corner) { return corner->Size().x; };
    if (edges[0]) edges[0]->SetHeight(size.y - width(topLeft) - width(botLeft));
    if (edges[1]) edges[1]->SetHeight(size.y - width(topRight) - width(botRight));
    if (edges[2]) edges[2]->SetWidth(size.x - width(topLeft) - width(topRight));
    if (edges[3]) edges[3]->SetWidth(size.x - width(botLeft) - width(botRight));
}

void GameController::CreatePuzzle() {
    view_.Clear();
    tileSize = GetTileSize();
    const float size = TileSize();
    view_.SetCellSize(size);
    const int columns = puzzleSize.x;
    const int rows = puzzleSize.y;
    // The model is built first because board refers to it, and the next line reads its cell count.
    play_.Build(columns, rows);
    tilePosition.assign(static_cast<std::size_t>(board.CellCount()), {});

    const float width = size * static_cast<float>(columns);
    const float height = size * static_cast<float>(rows);
    if (puzzleGrid) puzzleGrid->SetSize({width, height});
    if (imageBorder) imageBorder->SetSize({width, height});
    if (gameBoard) gameBoard->SetSize({width + boardSizeOffset, height + boardSizeOffset});
    if (completeImgRect) {
        // On a board taller than wide the pieces leave out the picture's sides, so the whole
        // picture needs more width than the grid: 1130x1130 over a grid of 847.5x1130 for 3x4.
        completeImgRect->SetSize({std::max(width, height), height});
        if (auto* image = completeImgRect->Owner().GetComponent<engine::Image>()) image->sprite = completeImage;
    }
    FrameBoard(gameBoard, boardBorders, boardCornerTopLeft, boardCornerTopRight, boardCornerBotLeft,
               boardCornerBotRight);
    FrameBoard(imageBorder, imageBorders, imageCornerTopLeft, imageCornerTopRight, imageCornerBotLeft,
               imageCornerBotRight);

    // The model and the frames are already set up here, but tiles stays empty; ResumeGame compares
    // the tile count with the saved board for this case.
    if (!puzzleGrid || !tilePrefab) {
        engine().GetLog().Error("The board has no tile grid or tile template; no tiles were made");
        return;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            const int number = index + 1;
            std::unique_ptr<engine::GameObject> made = tilePrefab();
            made->SetName("Number_" + std::to_string(number));
            engine::GameObject& tile = puzzleGrid->Owner().AddChild(std::move(made));
            auto* controller = tile.GetComponent<TileController>();
            view_.Add(tile, controller);

            engine::RectTransform& rect = tile.Rect();
            rect.SetAnchor({0.5f, 0.5f});
            rect.SetSize({size, size});
            rect.localScale = {1.0f, 1.0f};
            if (controller && controller->tileShadow) {
                controller->tileShadow->SetSize({size, size});
                controller->tileShadow->SetLocalPosition({-1.5f * size / 80.0f, -1.5f * size / 80.0f});
            }
            // Cell centres around the middle of the grid, with y negated because rows count
            // downwards. For 3x4 at 282.5 the first tile stands at (-282.5, 423.75). Dividing by
            // 2.0f keeps the half that odd counts need.
            const engine::Vector2 local{(column + 0.5f - columns / 2.0f) * size, -(row + 0.5f - rows / 2.0f) * size};
            rect.SetLocalPosition(local);
            tilePosition[index] = local;
            if (!controller) continue;
            // In cells rather than units, and with y growing downwards, unlike the local position
            // above.
            controller->correctPos = {column + 0.5f - columns / 2.0f, row + 0.5f - rows / 2.0f};
            // The last number stands for the gap: its tile exists but is hidden, which keeps one
            // tile per cell.
            if (number == columns * rows) tile.SetActive(false);
            // Cells without a piece fall back to plain numbers.
            if (useImage && index < static_cast<int>(slicedPuzzleImage.size())) {
                if (showNumbers) {
                    controller->SetNumber(number, true, TileType::NumberPics);
                } else {
                    controller->SetNumber(number, false, TileType::Picture);
                }
                controller->SetImage(slicedPuzzleImage[index]);
            } else {
                controller->SetNumber(number, true, TileType::Classic);
            }
        }
    }
    tileDistance_ = GetTileDistance();
}

// Leaves the setup fields (puzzleSize, useImage, showNumbers) alone, so callers can set them
// beforehand.
void GameController::Reset() {
    StopAllRoutines();
    watching_ = false;
    play_.Reset(attempt.startLevelTime);
    lastShuffledIndex = -1;
    currentHintTile = nullptr;
    onHintShow = false;
    if (imageBorderGroup) {
        // The fade of a hint or a win may still be running and would write alpha again after it is
        // set to 0.
        engine().Tweens().Kill(imageBorderGroup);
        imageBorderGroup->alpha = 0.0f;
    }
    if (completeImgRect) completeImgRect->Owner().SetActive(false);
    if (maskBlock) maskBlock->SetActive(false);
    if (puzzleGrid) {
        // The children are listed first, so that destroying them cannot disturb the list being
        // walked.
        std::vector<engine::GameObject*> children;
        for (const auto& child : puzzleGrid->Owner().Children()) children.push_back(child.get());
        for (engine::GameObject* child : children) {
            if (auto* tile = child->GetComponent<TileController>()) tile->StopAllRoutines();
            engine().Destroy(*child);
        }
    }
    // The old tiles are gone: nothing may find them, also while the next board is built.
    view_.Clear();
    for (engine::ParticleEffect* effect : winConfettis) {
        if (!effect) continue;
        effect->Stop();
        effect->Clear();
        effect->gameObject().SetActive(false);
    }
}

}  // namespace tessaly
