/*
 * Builds what the keyboard needs on screen, a focus ring and a question before quitting, and hands
 * both to the UIKeyboard. The ring goes on the focus canvas and the question on the popup canvas,
 * which BuildMainGame sorts lower, so the ring can also be drawn over the question's own buttons.
 */
#include <string>

#include "app/PopupKit.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/Canvas.h"
#include "ui/UIKeyboard.h"
#include "ui/UIPopupQuit.h"

namespace tessaly {

namespace {

// The focus ring: four bars round a rectangle the keyboard moves over the focused button.
engine::RectTransform& BuildFocusRing(engine::GameObject& canvas) {
    engine::GameObject& ring = kit::Place(canvas, "FocusRing", {0.0f, 1.0f}, {}, {100.0f, 100.0f});
    constexpr float kThickness = 8.0f;
    struct Edge {
        const char* name;
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
        engine::Vector2 size;
    };
    // Each bar is anchored to both ends of its edge, so its length follows the ring and only its
    // thickness is fixed. With the ring at 300 by 120, the top bar is 300 + 0 wide and 0 + 8 high,
    // and the left bar 8 wide and 120 high. Resizing the ring is therefore enough.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, kThickness}},
                          {"Bottom", {0, 0}, {1, 0}, {0, kThickness}},
                          {"Left", {0, 0}, {0, 1}, {kThickness, 0}},
                          {"Right", {1, 0}, {1, 1}, {kThickness, 0}}};
    for (const Edge& edge : edges) {
        engine::GameObject& bar = ring.CreateChild(edge.name);
        engine::RectTransform& rect = bar.Rect();
        rect.anchorMin = edge.anchorMin;
        rect.anchorMax = edge.anchorMax;
        rect.sizeDelta = edge.size;
        kit::Paint(bar, theme::kGold, kThickness / 2.0f);
    }
    // The size of 100 by 100 is only a start, so the ring stays hidden until it has a button to
    // surround.
    ring.SetActive(false);
    return ring.Rect();
}

UIPopupQuit& BuildQuitPopup(engine::GameObject& canvas, const UiArt& art) {
    // MakePopup sets this pointer to the card it creates, so the card can be used only after that
    // call.
    engine::GameObject* card = nullptr;
    auto& quit = popupkit::MakePopup<UIPopupQuit>(canvas, "UIPopupQuit", card, {820.0f, 560.0f});
    popupkit::Title(*card, "Quit Tessaly?", 150.0f);
    engine::GameObject& note = kit::Place(*card, "Note", {0.5f, 0.5f}, {0.0f, 40.0f}, {740.0f, 60.0f});
    kit::Text(note, "Your progress is saved.", theme::kCaptionSize, theme::kInkSoft);
    kit::ButtonStyle stay{theme::kAccent, theme::kWhite, {330.0f, 120.0f}, art.Sprite("button"), nullptr};
    kit::MakeButton(*card, "OnStayButtonClick", {0.5f, 0.5f}, {-180.0f, -150.0f}, stay, "Stay",
                    [&quit] { quit.OnStayButtonClick(); });
    kit::ButtonStyle leave{theme::kBackground, theme::kInk, {330.0f, 120.0f}, art.Sprite("button"), nullptr};
    kit::MakeButton(*card, "OnQuitButtonClick", {0.5f, 0.5f}, {180.0f, -150.0f}, leave, "Quit",
                    [&quit] { quit.OnQuitButtonClick(); });
    return quit;
}

}  // namespace

void BuildKeyboard(engine::GameObject& focusCanvas, engine::GameObject& popupCanvas, UIKeyboard& keyboard,
                   const UiArt& art) {
    // The keyboard keeps plain pointers into both canvases, so they must stay alive for as long as
    // it uses them.
    keyboard.focusCanvas = focusCanvas.GetComponent<engine::Canvas>();
    keyboard.focusRing = &BuildFocusRing(focusCanvas);
    keyboard.quitPopup = &BuildQuitPopup(popupCanvas, art);
}

}  // namespace tessaly
