/*
 * Builds the replay screen's controls on a canvas and wires them to the UIReplay passed in. Data
 * goes one way at build time: the panel, cards and labels are stored in that UIReplay's fields.
 * Control comes back through the buttons, whose handlers hold a reference to it, so it must live
 * as long as the panel can be tapped. The panel is switched off as the last step, so it stays
 * hidden until something activates it.
 */
#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "ui/UIReplay.h"

namespace tessaly {

namespace {

// A caption over a value in a small card of the top bar; returns the value's label.
engine::Label& ReplayCard(engine::GameObject& panel, const std::string& name, const std::string& caption,
                          const std::string& labelName, float x) {
    // The anchor is the parent's top centre and y points up, so -265 is below the top edge. With x
    // at -230 and 230 and a width of 420, the two cards leave 40 units between them.
    engine::GameObject& card = kit::Place(panel, name, {0.5f, 1.0f}, {x, -265.0f}, {420.0f, 120.0f});
    kit::Paint(card, theme::kSurface, 30.0f);
    engine::GameObject& captionObject = kit::Place(card, "Caption", {0.5f, 0.5f}, {0.0f, 30.0f}, {380.0f, 40.0f});
    kit::Text(captionObject, caption, 36.0f, theme::kInkSoft, engine::FontStyle::Bold);
    engine::GameObject& value = kit::Place(card, labelName, {0.5f, 0.5f}, {0.0f, -20.0f}, {380.0f, 56.0f});
    return kit::Text(value, "", 50.0f, theme::kInk, engine::FontStyle::Bold);
}

}  // namespace

void BuildReplayPanel(engine::GameObject& canvas, UIReplay& replay, const UiArt& art) {
    engine::GameObject& panel = kit::Fill(canvas, "ReplayPanel");
    replay.replayPanel = &panel;

    // Top bar: close, what is playing, the move and the clock.
    kit::ButtonStyle round{theme::kSurface,         theme::kInk, {120.0f, 120.0f}, art.Sprite("button_round"),
                           art.Sprite("icon_back"), 60.0f};
    kit::MakeButton(panel, "OnReplayCloseButtonClick", {0.0f, 1.0f}, {100.0f, -110.0f}, round, "",
                    [&replay] { replay.OnReplayCloseButtonClick(); });
    engine::GameObject& title = kit::Place(panel, "textReplayTitle", {0.5f, 1.0f}, {40.0f, -110.0f}, {760.0f, 90.0f});
    replay.textTitle = &kit::Text(title, "Replay", theme::kHeadingSize * 0.8f, theme::kInk, engine::FontStyle::Bold);
    replay.textMove = &ReplayCard(panel, "MoveCard", "MOVE", "textReplayMove", -230.0f);
    replay.textClock = &ReplayCard(panel, "ClockCard", "TIME", "textReplayClock", 230.0f);
    // ReplayCard returns the value's label, not the card, so the cards are found by name; these
    // strings must match the ones passed just above.
    replay.moveCard = panel.Find("MoveCard");
    replay.clockCard = panel.Find("ClockCard");

    // Bottom bar: a move back, play or pause, a move on, and the speed.
    kit::ButtonStyle action{theme::kSurface, theme::kInk, {220.0f, 130.0f}, art.Sprite("button"), nullptr};
    // One style serves four buttons and is recoloured between the calls, so the order of these
    // lines matters. Centres 230 apart and a width of 220 leave gaps of 10.
    action.textSize = 40.0f;
    kit::MakeButton(panel, "OnReplayStepBackButtonClick", {0.5f, 0.0f}, {-345.0f, 180.0f}, action, "\u25C0 Move",
                    [&replay] { replay.OnReplayStepBackButtonClick(); });
    action.face = theme::kAccent;
    action.ink = theme::kWhite;
    engine::Button& pause = kit::MakeButton(panel, "OnReplayPauseButtonClick", {0.5f, 0.0f}, {-115.0f, 180.0f}, action,
                                            "Pause", [&replay] { replay.OnReplayPauseButtonClick(); });
    replay.textPause = pause.gameObject().GetComponentInChildren<engine::Label>();
    action.face = theme::kSurface;
    action.ink = theme::kInk;
    kit::MakeButton(panel, "OnReplayStepForwardButtonClick", {0.5f, 0.0f}, {115.0f, 180.0f}, action, "Move \u25B6",
                    [&replay] { replay.OnReplayStepForwardButtonClick(); });
    action.face = theme::kGold;
    action.ink = theme::kOnGold;
    engine::Button& speed = kit::MakeButton(panel, "OnReplaySpeedButtonClick", {0.5f, 0.0f}, {345.0f, 180.0f}, action,
                                            "\u00D71", [&replay] { replay.OnReplaySpeedButtonClick(); });
    replay.textSpeed = speed.gameObject().GetComponentInChildren<engine::Label>();
    panel.SetActive(false);
}

}  // namespace tessaly
