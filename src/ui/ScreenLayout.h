#pragma once
// How the game's screens share a screen of any shape: a phone held either
// way, a tablet, a desktop window of any size. Tall screens stack the HUD
// over the board over the buttons; wide ones put the board beside the HUD,
// and the main menu in two columns. Everything stays inside the safe area
// (clear of notches), the board at least 16 dp from the side edges, and the
// HUD's text no smaller than 12 dp.

#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
}  // namespace engine

namespace tessaly {

// The room a layout has: the game canvas in its units, the covered edges and
// the screen's density, both in canvas units.
struct ScreenRoom {
    engine::Vector2 canvas;
    engine::SafeAreaInsets safe;  // canvas units
    float unitsPerDp = 3.0f;
};

// What the HUD's pieces take, in its own units: the band its top pieces fill
// down from its top edge, the band its bottom pieces fill up from its bottom
// edge, the widest row of its centred pieces, and its smallest text.
struct HudBands {
    float top = 0.0f;
    float bottom = 0.0f;
    float rowWidth = 0.0f;
    float smallestText = 0.0f;
};

// A rectangle of a layout: its centre (canvas units, from the lower-left
// corner), its size in its own units and the scale it is drawn at.
struct Placement {
    engine::Vector2 centre;
    engine::Vector2 size;
    float scale = 1.0f;
    engine::Rect OnCanvas() const {
        return {centre.x - size.x * scale / 2, centre.y - size.y * scale / 2, size.x * scale, size.y * scale};
    }
};

// Where the HUD, the board's area and the main menu go on one screen.
struct ScreenPlan {
    bool landscape = false;
    Placement hud;
    Placement board;
    Placement menu;
};

// The layout's rules, free of any scene object.
class ScreenPlanner {
public:
    static constexpr float kSideMarginDp = 16.0f;
    // 16 dp on the phone the screens were drawn for (1080 units across 360 dp).
    static constexpr float kSideMarginUnits = 48.0f;
    static constexpr float kSmallestHudTextDp = 12.0f;
    // Beside the board, the HUD may shrink to give the board room, but not below this share of its size.
    static constexpr float kSmallestHudScale = 0.75f;
    // Air between the board and the HUD's bands above and below it.
    static constexpr float kBoardGap = 24.0f;
    // The main menu's column as drawn, and its two columns side by side on a wide screen.
    static constexpr engine::Vector2 kMenuColumn{1080.0f, 1920.0f};
    static constexpr engine::Vector2 kMenuColumns{2160.0f, 1300.0f};

    // `board` is the board as built, frame included, that must fit; `boardArea` the area drawn around it.
    ScreenPlanner(HudBands hud, engine::Vector2 board, engine::Vector2 boardArea)
        : hud_(hud), board_(board), boardArea_(boardArea) {}

    // Both arrangements are tried; a wide screen takes the one with the larger board.
    ScreenPlan Plan(const ScreenRoom& room) const;
    // The margin kept from the screen's side edges, in canvas units.
    static float SideMargin(const ScreenRoom& room);

private:
    ScreenPlan Portrait(const ScreenRoom& room, const engine::Rect& safe) const;
    ScreenPlan Landscape(const ScreenRoom& room, const engine::Rect& safe) const;

    HudBands hud_;
    engine::Vector2 board_;
    engine::Vector2 boardArea_;
};

// Lays the game canvas out whenever the screen's size, density or safe area
// changes: the HUD, the board's area and the main menu are placed and scaled
// by ScreenPlanner, and the menu's pieces move to their wide-screen spots.
class ScreenLayout : public engine::Component {
public:
    engine::CanvasScaler* gameScaler = nullptr;
    engine::RectTransform* hud = nullptr;
    // Panels shown in the HUD's place (a replay's bar), laid out as the HUD is; their pieces keep within its bands.
    std::vector<engine::RectTransform*> hudLike;
    engine::RectTransform* boardArea = nullptr;
    engine::RectTransform* board = nullptr;      // the board's frame in its area, sized anew for each level
    engine::RectTransform* boardMask = nullptr;  // blocks touches on the board: kept to the board's size
    engine::RectTransform* menu = nullptr;
    // Full-screen popups, kept to the safe area of their own canvas (and grown like the cards).
    engine::CanvasScaler* popupScaler = nullptr;
    std::vector<engine::RectTransform*> fullScreenPopups;
    // Popup cards, scaled to fit inside the safe area (and up, on a wide phone, until their text reads well).
    std::vector<engine::RectTransform*> popupCards;

    // A menu piece's spot in two columns: its anchor in the menu and its offset from it.
    void MoveInLandscape(engine::RectTransform& piece, engine::Vector2 anchor, engine::Vector2 offset);

    void OnEnable() override { Apply(); }
    void Update() override;

    const ScreenPlan& CurrentPlan() const { return plan_; }
    // The screen as the layout last saw it.
    ScreenRoom Room() const;

private:
    struct Spot {
        engine::Vector2 anchor;
        engine::Vector2 offset;
    };
    struct MovingPiece {
        engine::RectTransform* rect;
        Spot portrait;
        Spot landscape;
    };
    struct Seen {
        engine::Vector2 screen;
        float scale = 0.0f;
        float popupScale = 0.0f;
        float pixelsPerDp = 0.0f;
        engine::SafeAreaInsets safe;
        engine::Vector2 board;
        bool operator==(const Seen&) const = default;
    };

    void Apply();
    Seen Look() const;
    HudBands MeasureHud() const;
    void Put(engine::RectTransform& rect, const Placement& placement) const;
    void FitPopups() const;

    std::vector<MovingPiece> pieces_;
    Seen seen_;
    ScreenPlan plan_;
};

}  // namespace tessaly
