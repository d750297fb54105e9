/*
 * Builds the in-game HUD and the end-of-puzzle panel as object trees under a canvas, with every
 * position fixed in code. Sprites come in from UiArt, while pointers to the labels, images and
 * objects go out into UIGameplayManager, so those pointers hold only as long as the built objects
 * live. Control comes back through the button listeners, which capture the manager by reference,
 * so it has to outlive the buttons. The two builders fill different fields of the manager and do
 * not depend on each other.
 */
#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/Image.h"
#include "ui/UIGameplayManager.h"
#include "ui/VideoButtonDim.h"

namespace tessaly {

namespace {

// The HUD's smallest text: 12 dp on a phone 360 dp across, whose screen is about 1080 units wide.
constexpr float kHudSmallestText = 36.0f;

// A small rounded card with a caption over a value; returns the value's label.
engine::Label& StatCard(engine::GameObject& parent, const std::string& name, const std::string& caption,
                        const std::string& labelName, float x, const UiArt& art, const char* icon) {
    // The anchor is the parent's top centre and y grows upwards, so a card at -265 and 120 high
    // covers 205 to 325 below the top edge. Both the icon and the texts are anchored to the card's
    // left edge: the icon takes 24 to 80 and the texts 85 to 285 of the 300 width.
    engine::GameObject& card = kit::Place(parent, name, {0.5f, 1.0f}, {x, -265.0f}, {300.0f, 120.0f});
    kit::Paint(card, theme::kSurface, 30.0f);
    engine::GameObject& iconObject = kit::Place(card, "Icon", {0.0f, 0.5f}, {52.0f, 0.0f}, {56.0f, 56.0f});
    // The sprite lookup tests false when the art lacks the icon. Alpha 0 then hides the image, and
    // the texts keep their place because their offsets do not depend on it.
    engine::Image& iconImage = kit::Paint(iconObject, theme::kAccentInk.WithAlpha(art.Sprite(icon) ? 1.0f : 0.0f));
    iconImage.sprite = art.Sprite(icon);
    iconImage.preserveAspect = true;
    engine::GameObject& captionObject = kit::Place(card, "Caption", {0.0f, 0.5f}, {185.0f, 30.0f}, {200.0f, 40.0f});
    kit::Text(captionObject, caption, kHudSmallestText, theme::kInkSoft, engine::FontStyle::Bold);
    engine::GameObject& value = kit::Place(card, labelName, {0.0f, 0.5f}, {185.0f, -20.0f}, {200.0f, 56.0f});
    return kit::Text(value, "00:00", 50.0f, theme::kInk, engine::FontStyle::Bold);
}

}  // namespace

// Everything hangs under one panel, so gamePanel shows or hides the whole HUD. Objects that belong
// to one kind of play are also appended to levelOnlyHud or freePlayOnlyHud; a new control of that
// sort must join its list. The lists are not cleared here, so a second call on the same manager
// would add to the earlier entries.
void BuildHud(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art) {
    engine::GameObject& hud = kit::Fill(canvas, "GamePanel");
    screens.gamePanel = &hud;

    // Top bar: back, the level, settings.
    kit::ButtonStyle round{theme::kSurface,         theme::kInk, {120.0f, 120.0f}, art.Sprite("button_round"),
                           art.Sprite("icon_back"), 60.0f};
    kit::MakeButton(hud, "OnInGameBackButtonClick", {0.0f, 1.0f}, {100.0f, -110.0f}, round, "",
                    [&screens] { screens.OnInGameBackButtonClick(); });
    // The style is shared by both round buttons, so the icon has to be swapped between the two
    // calls.
    round.icon = art.Sprite("icon_settings");
    kit::MakeButton(hud, "OnSettingButtonClick", {1.0f, 1.0f}, {-100.0f, -110.0f}, round, "",
                    [&screens] { screens.OnSettingButtonClick(); });
    engine::GameObject& level = kit::Place(hud, "textLevel", {0.5f, 1.0f}, {0.0f, -95.0f}, {560.0f, 90.0f});
    screens.textLevel = &kit::Text(level, "Level 1", theme::kHeadingSize, theme::kInk, engine::FontStyle::Bold);

    // The mode button names the next mode and opens its list.
    engine::GameObject& mode = kit::Place(hud, "OpenSelectLevelInGame", {0.5f, 1.0f}, {0.0f, -170.0f}, {460.0f, 58.0f});
    // The radius is half the 58 height, which gives fully round ends. The final true lets the face
    // take touches, which the Button added below relies on.
    kit::Paint(mode, theme::kAccent.WithAlpha(0.12f), 29.0f, true);
    engine::GameObject& modeIcon = kit::Place(mode, "gameModeBtnIcon", {0.0f, 0.5f}, {36.0f, 0.0f}, {44.0f, 44.0f});
    // Without the art the icon stays clear rather than a blank square.
    screens.gameModeBtnIcon = &kit::Paint(modeIcon, theme::kWhite.WithAlpha(art.Sprite("mode_numbers") ? 1.0f : 0.0f));
    screens.gameModeBtnIcon->preserveAspect = true;
    engine::GameObject& modeText = kit::Fill(mode, "gameModeBtnText");
    // The icon ends at 36 + 22 = 58 from the left, so an inset of 64 keeps the text clear of it.
    modeText.Rect().SetInsets(64.0f, 16.0f, 0.0f, 0.0f);
    screens.gameModeBtnText = &kit::Text(modeText, "", kHudSmallestText, theme::kAccentDark, engine::FontStyle::Bold);
    mode.AddComponent<engine::Button>().AddListener([&screens] { screens.OpenSelectLevelInGame(); });
    screens.levelOnlyHud.push_back(&mode);
    // The sprites are stored by slot, and a slot is empty when the art lacks that picture. The
    // icon itself gets no sprite here.
    screens.gameModeSprs[0] = art.Sprite("mode_numbers");
    screens.gameModeSprs[1] = art.Sprite("mode_picture_numbers");
    screens.gameModeSprs[2] = art.Sprite("mode_picture");

    // Elapsed time, moves and the best time.
    screens.textTime = &StatCard(hud, "TimeCard", "TIME", "textTime", -330.0f, art, "icon_clock");
    screens.textMoves[0] = &StatCard(hud, "MovesCard", "MOVES", "textMoves0", 0.0f, art, "icon_moves");
    screens.textBestTimeScore = &StatCard(hud, "BestCard", "BEST", "textBestTimeScore", 330.0f, art, "icon_trophy");

    // Timed levels: the time left as a bar; untimed ones a calm note.
    engine::GameObject& timed = kit::Place(hud, "TopModeTime", {0.5f, 1.0f}, {0.0f, -365.0f}, {960.0f, 56.0f});
    screens.topModeTime = &timed;
    // The bar covers 10 to 750 of the row and the counter 765 to 955, so the two never touch.
    engine::GameObject& barBack = kit::Place(timed, "Bar", {0.0f, 0.5f}, {380.0f, 0.0f}, {740.0f, 32.0f});
    kit::Paint(barBack, theme::kSlate.WithAlpha(0.15f), 16.0f);
    engine::GameObject& barFill = kit::Fill(barBack, "timeProgress");
    engine::Image& fill = kit::Paint(barFill, theme::kAccentWarm, 16.0f);
    fill.type = engine::Image::Type::Filled;
    screens.timeProgress = &fill;
    engine::GameObject& left = kit::Place(timed, "textTimeCounter", {1.0f, 0.5f}, {-100.0f, 0.0f}, {190.0f, 56.0f});
    screens.textTimeCounter = &kit::Text(left, "00:00", 46.0f, theme::kAccentWarmInk, engine::FontStyle::Bold);
    engine::GameObject& relaxed = kit::Place(hud, "TopModeNormal", {0.5f, 1.0f}, {0.0f, -365.0f}, {960.0f, 56.0f});
    screens.topModeNormal = &relaxed;
    kit::Text(relaxed, "No time limit: take it easy", 38.0f, theme::kInkSoft);
    screens.levelOnlyHud.push_back(&timed);
    screens.levelOnlyHud.push_back(&relaxed);
    engine::GameObject& freeNote = kit::Place(hud, "FreePlayNote", {0.5f, 1.0f}, {0.0f, -365.0f}, {960.0f, 56.0f});
    kit::Text(freeNote, "The clock starts with your first move", 38.0f, theme::kInkSoft);
    // Starts hidden because the level-only rows in the same place start active.
    freeNote.SetActive(false);
    screens.freePlayOnlyHud.push_back(&freeNote);

    // Bottom bar: restart, hint and skip, with the move count repeated above them.
    // Their row sits between the tallest board's frame (350 from the bottom) and the buttons (245).
    constexpr float kMovesRowY = 298.0f;
    // With its centre at 298 the pill covers 268 to 328 and the taller Undo button 258 to 338,
    // both inside the free band from 245 to 350. A taller row needs that sum done again.
    engine::GameObject& movesPill = kit::Place(hud, "MovesPill", {0.5f, 0.0f}, {0.0f, kMovesRowY}, {260.0f, 60.0f});
    kit::Paint(movesPill, theme::kSlate.WithAlpha(0.08f), 30.0f);
    engine::GameObject& movesCaption = kit::Place(movesPill, "Caption", {0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 44.0f});
    kit::Text(movesCaption, "moves", kHudSmallestText, theme::kInkSoft);
    engine::GameObject& moves = kit::Place(movesPill, "textMoves1", {1.0f, 0.5f}, {-70.0f, 0.0f}, {110.0f, 44.0f});
    // Slot 1 repeats the count of the top card in slot 0, so an update has to write both or the
    // two disagree.
    screens.textMoves[1] = &kit::Text(moves, "0", 36.0f, theme::kInk, engine::FontStyle::Bold);
    kit::ButtonStyle undo{theme::kSurface, theme::kInk, {200.0f, 80.0f}, art.Sprite("button"), art.Sprite("icon_back")};
    undo.textSize = kHudSmallestText;
    undo.cornerRadius = 40.0f;
    screens.undoButton =
        &kit::MakeButton(hud, "OnUndoButtonClick", {0.5f, 0.0f}, {260.0f, kMovesRowY}, undo, "Undo", [&screens] {
             screens.OnUndoButtonClick();
         }).gameObject();
    // The same object is reachable through undoButton and through the list, so a change of its
    // active state by either route affects the other.
    screens.levelOnlyHud.push_back(screens.undoButton);
    kit::ButtonStyle action{
        theme::kSurface, theme::kInk, {310.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_restart")};
    action.textSize = 40.0f;
    kit::MakeButton(hud, "OnInGameRestartButtonClick", {0.5f, 0.0f}, {-330.0f, 180.0f}, action, "Restart",
                    [&screens] { screens.OnInGameRestartButtonClick(); });
    // One style serves Restart, Hint and Skip in turn. Gold is set for Hint alone and undone
    // before Skip, which would otherwise inherit it.
    action.face = theme::kGold;
    action.ink = theme::kOnGold;
    action.icon = art.Sprite("icon_hint");
    screens.hintButton =
        &kit::MakeButton(hud, "OnHintButtonClick", {0.5f, 0.0f}, {0.0f, 180.0f}, action, "Hint", [&screens] {
             screens.OnHintButtonClick();
         }).gameObject();
    screens.levelOnlyHud.push_back(screens.hintButton);
    action.face = theme::kSurface;
    action.ink = theme::kInk;
    action.icon = art.Sprite("icon_skip");
    engine::GameObject& skip =
        kit::MakeButton(hud, "OnSkipLevelButtonClick", {0.5f, 0.0f}, {330.0f, 180.0f}, action, "Skip", [&screens] {
            screens.OnSkipLevelButtonClick();
        }).gameObject();
    // Of the HUD's buttons only Skip carries this component; the level list puts the same one on
    // its video pill.
    skip.AddComponent<VideoButtonDim>();
    screens.levelOnlyHud.push_back(&skip);
}

}  // namespace tessaly

namespace tessaly {

// Builds the card once with placeholder zeros; the four value labels are handed out so that the
// results can be written into them later.
void BuildGameOverPanel(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art) {
    engine::GameObject& panel = kit::Fill(canvas, "GameOverPanel");
    screens.gameoverPanel = &panel;
    engine::GameObject& card = kit::Place(panel, "Card", {0.5f, 0.5f}, {}, {900.0f, 900.0f});
    kit::Paint(card, theme::kSurface, 56.0f, true);
    engine::GameObject& title = kit::Place(card, "Title", {0.5f, 0.5f}, {0.0f, 330.0f}, {800.0f, 110.0f});
    kit::Text(title, "Puzzle complete", theme::kHeadingSize, theme::kInk, engine::FontStyle::Bold);
    // The label field points at a pointer member of the manager, which lets the loop store each
    // new label straight into its own field.
    struct Row {
        const char* caption;
        const char* name;
        engine::Label** label;
        float y;
    };
    // Rows are 110 apart and 70 high, leaving gaps of 40. They run from 215 down to -185, between
    // the title's lower edge at 275 and the button's upper edge at -265; a fifth row at this step
    // would run into the button.
    const Row rows[] = {
        {"Moves", "textCurrentMoves", &screens.textCurrentMoves, 180.0f},
        {"Best moves", "textRecordMoves", &screens.textRecordMoves, 70.0f},
        {"Time", "textCurrentTime", &screens.textCurrentTime, -40.0f},
        {"Best time", "textRecordTime", &screens.textRecordTime, -150.0f},
    };
    for (const Row& row : rows) {
        // One operand must be a std::string, since two C strings cannot be joined with +. The
        // caption covers -360 to 20 and the value 50 to 350, so they stay 30 apart.
        engine::GameObject& caption =
            kit::Place(card, std::string(row.caption) + "Caption", {0.5f, 0.5f}, {-170.0f, row.y}, {380.0f, 70.0f});
        kit::Text(caption, row.caption, theme::kBodySize, theme::kInkSoft).horizontal = engine::HorizontalAlign::Left;
        engine::GameObject& value = kit::Place(card, row.name, {0.5f, 0.5f}, {200.0f, row.y}, {300.0f, 70.0f});
        *row.label = &kit::Text(value, "0", theme::kBodySize, theme::kInk, engine::FontStyle::Bold);
        (*row.label)->horizontal = engine::HorizontalAlign::Right;
    }
    kit::ButtonStyle close{
        theme::kAccent, theme::kWhite, {520.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_home")};
    kit::MakeButton(card, "CloseCompleteGameMenu", {0.5f, 0.5f}, {0.0f, -330.0f}, close, "Main menu",
                    [&screens] { screens.CloseCompleteGameMenu(); });
    // Hiding the panel hides the card and its button too, so activating gameoverPanel is enough to
    // bring them all up.
    panel.SetActive(false);
}

}  // namespace tessaly
