/*
 * Builds the two tutorial pieces of the game scene: the guiding hand over the board and the
 * how-to-play popup. Each builder creates its objects hidden and hands pointers to the component
 * that runs them, the TutorialManager or the UIPopupController, which decides when they appear.
 * Art is optional throughout: where a sprite is missing, the painted shape beneath it stays.
 */
#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/TutorialScripts.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/Canvas.h"
#include "levels/TutorialManager.h"
#include "ui/UIPopupTutorial.h"

namespace tessaly {

void BuildTutorialHand(engine::GameObject& gameRoot, TutorialManager& tutorial, const UiArt& art) {
    // The scripts are set before the search for the board area, so the tutorial has its steps even
    // when there is no area and no hand is built.
    tutorial.tutorialDatas = TutorialScripts();
    engine::GameObject* area = gameRoot.Find("BoardArea");
    if (!area) return;
    // The hand shares the tile grid's frame: both are centred on the board area.
    engine::GameObject& layer = kit::Place(*area, "TutorialLayer", {0.5f, 0.5f}, {}, {1030.0f, 1030.0f});
    engine::GameObject& hand = kit::Place(layer, "TutorialHand", {0.5f, 0.5f}, {}, {190.0f, 190.0f});
    // The fallback without art: a radius of 95 on a square of 190 gives a round, slightly
    // transparent disc.
    engine::Image& image = kit::Paint(hand, theme::kAccentWarm.WithAlpha(0.85f), 95.0f);
    if (auto sprite = art.Sprite("hand")) {
        image.sprite = sprite;
        // White replaces the accent so the sprite shows its own colours. Going through Tint also
        // updates a ThemeTint the graphic may carry, which would otherwise bring the accent back
        // at the next theme change.
        Tint(image, theme::kWhite);
        image.preserveAspect = true;
    }
    hand.SetActive(false);
    tutorial.handTut = &hand.Rect();
}

void BuildTutorialPopup(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    engine::GameObject& root = kit::Fill(canvas, "UIPopupTutorial");
    auto& popup = root.AddComponent<UIPopupTutorial>();
    popup.popupCanvas = &root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& card = kit::Place(root, "Content", {0.5f, 0.5f}, {}, {940.0f, 1500.0f});
    kit::Paint(card, theme::kSurface, 56.0f, true);
    popup.popupContent = &card.Rect();

    engine::GameObject& title = kit::Place(card, "Title", {0.5f, 1.0f}, {0.0f, -95.0f}, {860.0f, 110.0f});
    kit::Text(title, "How to play", theme::kTitleSize * 0.75f, theme::kInk, engine::FontStyle::Bold);

    struct Tip {
        const char* icon;
        const char* heading;
        const char* text;
    };
    const Tip tips[] = {
        {"icon_play", "Tap a tile",
         "A tile next to the gap slides into it. Tap one further along the same row or column and the whole line moves "
         "as one move."},
        {"icon_moves", "Or drag it", "Drag a tile a little way and it slides wherever the gap is."},
        {"icon_levels", "Three ways to play",
         "Classic numbers, numbers on a picture, or the picture alone. Put everything back in order with the gap at "
         "the bottom right."},
        {"icon_clock", "Beat the clock",
         "Some boards have a time limit. Run out and a short video buys you 30 more seconds."},
        {"icon_hint", "Stuck?",
         "Hint marks the lowest tile that is out of place; on picture-only boards it shows the whole picture for two "
         "seconds."},
    };
    // Rows are placed by their centres, measured down from the card's top: -290, -500 and so on to
    // -1130 for the fifth. That row ends at -1230, and the button's top edge is at -1315, so a
    // sixth row would run into the button unless the card grows.
    float y = -290.0f;
    for (const Tip& tip : tips) {
        engine::GameObject& row = kit::Place(card, std::string(tip.heading), {0.5f, 1.0f}, {0.0f, y}, {860.0f, 200.0f});
        engine::GameObject& badge = kit::Place(row, "Badge", {0.0f, 0.5f}, {60.0f, 20.0f}, {100.0f, 100.0f});
        kit::Paint(badge, theme::kAccent, 50.0f);
        // Without the icon the badge stays a plain disc.
        if (auto sprite = art.Sprite(tip.icon)) {
            engine::GameObject& glyph = kit::Place(badge, "Glyph", {0.5f, 0.5f}, {}, {60.0f, 60.0f});
            kit::Paint(glyph, theme::kWhite).sprite = sprite;
        }
        // The badge ends 110 units from the row's left edge. Heading and text are 700 wide and
        // centred at 470, so both start at 120, just clear of it.
        engine::GameObject& heading = kit::Place(row, "Heading", {0.0f, 1.0f}, {470.0f, -30.0f}, {700.0f, 56.0f});
        kit::Text(heading, tip.heading, theme::kBodySize, theme::kInk, engine::FontStyle::Bold).horizontal =
            engine::HorizontalAlign::Left;
        engine::GameObject& body = kit::Place(row, "Text", {0.0f, 1.0f}, {470.0f, -125.0f}, {700.0f, 130.0f});
        engine::Label& label = kit::Text(body, tip.text, 32.0f, theme::kInkSoft);
        label.wrap = true;
        label.horizontal = engine::HorizontalAlign::Left;
        label.vertical = engine::VerticalAlign::Top;
        y -= 210.0f;
    }
    kit::ButtonStyle close{
        theme::kAccent, theme::kWhite, {520.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_check")};
    kit::MakeButton(card, "CloseTutorialPopup", {0.5f, 0.0f}, {0.0f, 120.0f}, close, "Got it",
                    [&popup] { popup.CloseTutorialPopup(); });
    root.SetActive(false);
    // The slot is the enum's value, so the popup can be reached by number while it is still
    // inactive.
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Tutorial)] = &popup;
}

}  // namespace tessaly
