#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {

engine::Rect SafeRect(const ScreenRoom& room) {
    const engine::SafeAreaInsets& safe = room.safe;
    return {safe.left, safe.bottom, std::max(1.0f, room.canvas.x - safe.left - safe.right),
            std::max(1.0f, room.canvas.y - safe.top - safe.bottom)};
}

// The scale that fits `size` into `room`, never below a sliver.
float Fit(engine::Vector2 size, engine::Vector2 room) {
    return std::max(0.05f, std::min(room.x / size.x, room.y / size.y));
}

// The usual small text of a popup card, in its units.
constexpr float kPopupSmallText = 36.0f;

}  // namespace

float ScreenPlanner::SideMargin(const ScreenRoom& room) {
    return std::max(kSideMarginUnits, kSideMarginDp * room.unitsPerDp);
}

ScreenPlan ScreenPlanner::Plan(const ScreenRoom& room) const {
    const engine::Rect safe = SafeRect(room);
    ScreenPlan tall = Portrait(room, safe);
    ScreenPlan wide = Landscape(room, safe);
    return wide.board.scale > tall.board.scale ? wide : tall;
}

ScreenPlan ScreenPlanner::Portrait(const ScreenRoom& room, const engine::Rect& safe) const {
    const float margin = SideMargin(room);
    ScreenPlan plan;
    // The HUD spans the safe area, shrunk only where its rows would come closer than the margin to the sides.
    const float hudScale = std::min(1.0f, (safe.width - 2 * margin) / std::max(1.0f, hud_.rowWidth));
    plan.hud = {safe.Center(), {safe.width / hudScale, safe.height / hudScale}, hudScale};

    // The board between the HUD's bands, clear of the sides.
    const float below = safe.y + hud_.bottom * hudScale + kBoardGap;
    const float above = safe.yMax() - hud_.top * hudScale - kBoardGap;
    const engine::Vector2 room2{safe.width - 2 * margin, std::max(1.0f, above - below)};
    plan.board = {{safe.Center().x, (below + above) / 2}, boardArea_, Fit(board_, room2)};

    const float menuScale = std::min(1.0f, Fit(kMenuColumn, {safe.width, safe.height}));
    plan.menu = {safe.Center(), {safe.width / menuScale, safe.height / menuScale}, menuScale};
    return plan;
}

ScreenPlan ScreenPlanner::Landscape(const ScreenRoom& room, const engine::Rect& safe) const {
    const float margin = SideMargin(room);
    ScreenPlan plan;
    plan.landscape = true;
    // The HUD as a column beside the board, in the room the board leaves at its full height: at most
    // as drawn, at least as large as keeps its text at 12 dp (and not much smaller than drawn), and
    // never taller than the screen nor wider than half of it.
    const float columnWidth = kMenuColumn.x;
    const float legible =
        std::max(kSmallestHudScale, kSmallestHudTextDp * room.unitsPerDp / std::max(1.0f, hud_.smallestText));
    const float fullHeightBoard = board_.x * (safe.height - 2 * margin) / board_.y;
    const float leftOver = (safe.width - fullHeightBoard - 3 * margin) / columnWidth;
    const float tallest = (safe.height - 2 * margin) / std::max(1.0f, hud_.top + hud_.bottom + 2 * kBoardGap);
    const float hudScale =
        std::min({std::clamp(leftOver, legible, std::max(1.0f, legible)), tallest, safe.width / 2 / columnWidth});
    const float hudWidth = columnWidth * hudScale;

    const engine::Vector2 boardRoom{std::max(1.0f, safe.width - hudWidth - 3 * margin), safe.height - 2 * margin};
    const float boardScale = Fit(board_, boardRoom);
    const float boardWidth = board_.x * boardScale;
    // Board and HUD side by side, the pair in the middle of the safe area.
    const float left = safe.x + (safe.width - (boardWidth + margin + hudWidth)) / 2;
    const float middle = safe.Center().y;
    plan.board = {{left + boardWidth / 2, middle}, boardArea_, boardScale};
    plan.hud = {{left + boardWidth + margin + hudWidth / 2, middle}, {columnWidth, safe.height / hudScale}, hudScale};

    const float menuScale = Fit(kMenuColumns, {safe.width - 2 * margin, safe.height});
    plan.menu = {safe.Center(), kMenuColumns, menuScale};
    return plan;
}

void ScreenLayout::MoveInLandscape(engine::RectTransform& piece, engine::Vector2 anchor, engine::Vector2 offset) {
    // What the builder gave it is its spot on a tall screen.
    pieces_.push_back({&piece, {piece.anchorMin, piece.anchoredPosition}, {anchor, offset}});
}

ScreenLayout::Seen ScreenLayout::Look() const {
    Seen seen;
    seen.screen = engine().ScreenSize();
    seen.scale = gameScaler ? gameScaler->ScaleFactorFor(seen.screen) : 1.0f;
    seen.popupScale = popupScaler ? popupScaler->ScaleFactorFor(seen.screen) : 1.0f;
    seen.pixelsPerDp = engine().ScreenPixelsPerDp();
    seen.safe = engine().ScreenSafeArea();
    if (board) seen.board = board->Size();
    return seen;
}

ScreenRoom ScreenLayout::Room() const {
    const float scale = seen_.scale > 0.0f ? seen_.scale : 1.0f;
    const engine::SafeAreaInsets& safe = seen_.safe;
    return {seen_.screen / scale,
            {safe.left / scale, safe.right / scale, safe.top / scale, safe.bottom / scale},
            seen_.pixelsPerDp / scale};
}

void ScreenLayout::Update() {
    if (Look() != seen_) Apply();
}

HudBands ScreenLayout::MeasureHud() const {
    HudBands bands;
    if (!hud) return bands;
    for (const auto& child : hud->Owner().Children()) {
        const engine::RectTransform& rect = child->Rect();
        const engine::Vector2 size = rect.Size();
        if (rect.anchorMin.y == 1.0f && rect.anchorMax.y == 1.0f) {
            bands.top = std::max(bands.top, -rect.anchoredPosition.y + size.y * rect.pivot.y);
        } else if (rect.anchorMin.y == 0.0f && rect.anchorMax.y == 0.0f) {
            bands.bottom = std::max(bands.bottom, rect.anchoredPosition.y + size.y * (1.0f - rect.pivot.y));
        }
        if (rect.anchorMin.x == 0.5f && rect.anchorMax.x == 0.5f) {
            bands.rowWidth = std::max(bands.rowWidth, 2 * (std::abs(rect.anchoredPosition.x) + size.x / 2));
        }
    }
    for (const engine::Label* label : hud->Owner().GetComponentsInChildren<engine::Label>(true)) {
        if (bands.smallestText == 0.0f || label->fontSize < bands.smallestText) bands.smallestText = label->fontSize;
    }
    return bands;
}

void ScreenLayout::Put(engine::RectTransform& rect, const Placement& placement) const {
    // Measured from the canvas's lower-left corner, which every laid-out object's parent shares.
    rect.SetAnchor({0.0f, 0.0f});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = placement.centre;
    rect.sizeDelta = placement.size;
    rect.localScale = {placement.scale, placement.scale};
}

void ScreenLayout::FitPopups() const {
    const float scale = seen_.popupScale > 0.0f ? seen_.popupScale : 1.0f;
    const engine::SafeAreaInsets& safe = seen_.safe;
    const ScreenRoom room{seen_.screen / scale,
                          {safe.left / scale, safe.right / scale, safe.top / scale, safe.bottom / scale},
                          seen_.pixelsPerDp / scale};
    const engine::Rect safeRect = SafeRect(room);
    // Popups were drawn with body text of about 36 units or more: grown until that reads at 12 dp
    // (on a phone held on its side; elsewhere they already do).
    const float legible = ScreenPlanner::kSmallestHudTextDp * room.unitsPerDp / kPopupSmallText;
    const float grown = std::max(1.0f, legible);
    for (engine::RectTransform* popup : fullScreenPopups) {
        Put(*popup, {safeRect.Center(), {safeRect.width / grown, safeRect.height / grown}, grown});
    }
    const float margin = ScreenPlanner::SideMargin(room);
    const engine::Vector2 fitInto{safeRect.width - 2 * margin, safeRect.height - 2 * margin};
    for (engine::RectTransform* card : popupCards) {
        const float fit = Fit(card->sizeDelta, fitInto);
        card->localScale = engine::Vector2{1.0f, 1.0f} * std::min(grown, fit);
    }
}

void ScreenLayout::Apply() {
    seen_ = Look();
    if (seen_.screen.x <= 0.0f || seen_.screen.y <= 0.0f) return;
    const engine::Vector2 areaSize = boardArea ? boardArea->sizeDelta : engine::Vector2{1080.0f, 1180.0f};
    // Before the first level the whole area stands for the board.
    const engine::Vector2 boardSize = seen_.board.x > 0.0f && seen_.board.y > 0.0f ? seen_.board : areaSize;
    plan_ = ScreenPlanner(MeasureHud(), boardSize, areaSize).Plan(Room());
    if (hud) Put(*hud, plan_.hud);
    for (engine::RectTransform* panel : hudLike) Put(*panel, plan_.hud);
    if (boardArea) Put(*boardArea, plan_.board);
    // Over the board and no further, so that it never blocks the HUD beside it.
    if (boardMask) boardMask->SetSize(boardSize);
    if (menu) Put(*menu, plan_.menu);
    FitPopups();
    for (const MovingPiece& piece : pieces_) {
        const Spot& spot = plan_.landscape ? piece.landscape : piece.portrait;
        piece.rect->SetAnchor(spot.anchor);
        piece.rect->anchoredPosition = spot.offset;
    }
}

}  // namespace tessaly
