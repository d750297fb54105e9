/*
 * Builds the objects the board is played on and hands the controller pointers to them, so that it
 * can size, show and hide them later. The tray, the tile grid, the picture overlay and the touch
 * blocker are made in that order as children of one board area, and both the tray and the picture
 * get a frame from the same helper. No tile is made here: the controller receives the function
 * that makes one. The confetti is built by a separate call because it hangs from another parent.
 */
#include "app/BoardView.h"

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/TileTemplate.h"
#include "core/BoardHover.h"
#include "core/GameController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"

namespace tessaly {

namespace {
constexpr float kCornerSize = 26.0f;
constexpr float kEdgeThickness = 6.0f;
// How far the frame pieces sit inside the frame's edge.
constexpr float kFrameInset = 7.0f;

// Four edges (left, right, top, bottom) and four corners around a frame; the
// controller sizes the edges to fit between the corners.
struct FramePieces {
    // Kept in the order left, right, top, bottom, which is also the order of the controller's
    // border arrays.
    engine::RectTransform* edges[4];
    engine::RectTransform* topLeft;
    engine::RectTransform* topRight;
    engine::RectTransform* botLeft;
    engine::RectTransform* botRight;
};

FramePieces MakeFrame(engine::GameObject& frame, theme::Swatch edgeColor, theme::Swatch cornerColor) {
    FramePieces pieces{};
    struct Edge {
        const char* name;
        engine::Vector2 anchor;
        engine::Vector2 size;
        engine::Vector2 offset;
    };
    // An edge is placed by its middle: 7 of inset plus half of 6 gives 10, so the bar covers 7 to
    // 13 units in from the frame's edge.
    const float in = kFrameInset + kEdgeThickness / 2;
    // The 100 in each size is only a starting length. The anchors hold each bar to the middle of
    // its side, so it stays put when the frame is resized.
    const Edge edges[4] = {
        {"EdgeLeft", {0.0f, 0.5f}, {kEdgeThickness, 100.0f}, {in, 0.0f}},
        {"EdgeRight", {1.0f, 0.5f}, {kEdgeThickness, 100.0f}, {-in, 0.0f}},
        {"EdgeTop", {0.5f, 1.0f}, {100.0f, kEdgeThickness}, {0.0f, -in}},
        {"EdgeBottom", {0.5f, 0.0f}, {100.0f, kEdgeThickness}, {0.0f, in}},
    };
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& edge = kit::Place(frame, edges[i].name, edges[i].anchor, edges[i].offset, edges[i].size);
        kit::Paint(edge, edgeColor, kEdgeThickness / 2);
        pieces.edges[i] = &edge.Rect();
    }
    auto corner = [&](const char* name, engine::Vector2 anchor) {
        // Inside the frame, towards its centre from the corner.
        const float in = kFrameInset + kCornerSize / 2;
        // An anchor below a half means the left or bottom side, where inwards is positive. With 7
        // + 13 = 20, the top left corner at {0, 1} moves by {20, -20} and the bottom right one at
        // {1, 0} by {-20, 20}.
        const engine::Vector2 offset{anchor.x < 0.5f ? in : -in, anchor.y < 0.5f ? in : -in};
        engine::GameObject& piece = kit::Place(frame, name, anchor, offset, {kCornerSize, kCornerSize});
        // A radius of half the side turns the square into a disc.
        kit::Paint(piece, cornerColor, kCornerSize / 2);
        return &piece.Rect();
    };
    pieces.topLeft = corner("CornerTopLeft", {0.0f, 1.0f});
    pieces.topRight = corner("CornerTopRight", {1.0f, 1.0f});
    pieces.botLeft = corner("CornerBotLeft", {0.0f, 0.0f});
    pieces.botRight = corner("CornerBotRight", {1.0f, 0.0f});
    return pieces;
}

// Makes one emitter at a point of the parent given by the anchor alone, since its offset is zero.
engine::ParticleEffect& MakeConfetti(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                                     float direction) {
    engine::GameObject& object = kit::Place(parent, name, anchor, {}, {40.0f, 40.0f});
    auto& confetti = object.AddComponent<engine::ParticleEffect>();
    confetti.raycastTarget = false;
    confetti.burstCount = 120;
    confetti.direction = direction;
    confetti.spreadAngle = 40.0f;
    // Switched off once it is set up, so nothing flies until the object is made active.
    object.SetActive(false);
    return confetti;
}
}  // namespace

// The controller's defaultBoardSize is read here for the area and the touch blocker, so it must be
// set before this call.
void BuildBoardView(engine::GameObject& gameRoot, GameController& controller) {
    // The board area sits between the HUD at the top and the buttons at the bottom.
    engine::GameObject& area =
        kit::Place(gameRoot, "BoardArea", {0.5f, 0.5f}, {0.0f, -20.0f}, controller.defaultBoardSize);
    // Pointers passing over the tiles or the tray around them reach the hover control.
    area.AddComponent<BoardHover>().controller = &controller;

    engine::GameObject& tray = kit::Place(area, "GameBoard", {0.5f, 0.5f}, {}, {1080.0f, 1080.0f});
    kit::Paint(tray, theme::kBoardFrame, 36.0f);
    engine::GameObject& well = kit::Fill(tray, "Well", 18.0f);
    kit::Paint(well, theme::kBoardWell, 22.0f);
    const FramePieces boardFrame = MakeFrame(tray, theme::kBoardFrameEdge, theme::kGold.WithAlpha(0.85f));

    // The grid is 50 units smaller than the tray, which leaves a rim of 25 on every side for the
    // frame.
    engine::GameObject& grid = kit::Place(area, "PuzzleGrid", {0.5f, 0.5f}, {}, {1030.0f, 1030.0f});

    // The finished picture in its own frame, faded in at a win or for a hint.
    engine::GameObject& picture = kit::Place(area, "ImageBorder", {0.5f, 0.5f}, {}, {1030.0f, 1030.0f});
    auto& pictureGroup = picture.AddComponent<engine::CanvasGroup>();
    // The overlay begins invisible and lets pointers through, so the tiles beneath it can still be
    // played.
    pictureGroup.alpha = 0.0f;
    pictureGroup.blocksRaycasts = false;
    engine::GameObject& whole = kit::Place(picture, "CompleteImage", {0.5f, 0.5f}, {}, {1030.0f, 1030.0f});
    auto& wholeImage = whole.AddComponent<engine::Image>();
    wholeImage.raycastTarget = false;
    wholeImage.preserveAspect = true;
    // The picture has its own switch besides the group's alpha: it shows only when this object is
    // active and the alpha is above zero.
    whole.SetActive(false);
    const FramePieces pictureFrame = MakeFrame(picture, theme::kGold, theme::kGold);

    engine::GameObject& mask = kit::Place(area, "MaskBlock", {0.5f, 0.5f}, {}, controller.defaultBoardSize);
    // Fully transparent, so the board stays visible while the blocker is active. It starts
    // inactive, otherwise the first touches would be lost.
    kit::Paint(mask, theme::kWhite.WithAlpha(0.0f), 0.0f, true);
    mask.SetActive(false);

    controller.tilePrefab = MakeTile;
    // From here on the controller holds plain pointers into the tree built above. It owns none of
    // them, and they are good only while these objects exist.
    controller.puzzleGrid = &grid.Rect();
    controller.gameBoard = &tray.Rect();
    controller.imageBorder = &picture.Rect();
    controller.completeImgRect = &whole.Rect();
    controller.imageBorderGroup = &pictureGroup;
    // One index serves both frames, so a given side has the same place in the two arrays.
    for (int i = 0; i < 4; ++i) {
        controller.boardBorders[i] = boardFrame.edges[i];
        controller.imageBorders[i] = pictureFrame.edges[i];
    }
    controller.boardCornerTopLeft = boardFrame.topLeft;
    controller.boardCornerTopRight = boardFrame.topRight;
    controller.boardCornerBotLeft = boardFrame.botLeft;
    controller.boardCornerBotRight = boardFrame.botRight;
    controller.imageCornerTopLeft = pictureFrame.topLeft;
    controller.imageCornerTopRight = pictureFrame.topRight;
    controller.imageCornerBotLeft = pictureFrame.botLeft;
    controller.imageCornerBotRight = pictureFrame.botRight;
    controller.maskBlock = &mask;
}

// The two emitters stand on the left and right edges, 35% of the way up, and their directions of
// 60 and 120 mirror each other about 90. The assignment replaces whatever list the controller had.
void BuildConfetti(engine::GameObject& canvas, GameController& controller) {
    controller.winConfettis = {&MakeConfetti(canvas, "ConfettiLeft", {0.0f, 0.35f}, 60.0f),
                               &MakeConfetti(canvas, "ConfettiRight", {1.0f, 0.35f}, 120.0f)};
}

}  // namespace tessaly
