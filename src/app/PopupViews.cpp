/*
 * Builds the dimming panel and the win and lose cards, and registers both cards with the popup
 * controller. BuildPopups makes the panel first and sizes the controller's table, then BuildWin
 * and BuildLose each make a hidden card, fill it, hand the popup component pointers to the parts
 * that change, and store the popup at its place in the table. Taps go the other way, from the
 * buttons' handlers into the popup component. The table must have its size before either card is
 * built.
 */
#include <string>

#include "app/PopupKit.h"
#include "app/SceneBehaviours.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/SkeletonAnimation.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupWin.h"
#include "ui/VideoButtonDim.h"

namespace tessaly {

namespace {

using popupkit::MakePopup;
using popupkit::Title;

// A result row: a caption on the left, a value on the right, a second value (moves) between.
struct ResultLabels {
    // Both point at labels owned by objects in the card, so they are good for as long as the card
    // is.
    engine::Label* value = nullptr;
    engine::Label* moves = nullptr;
};

// The caption starts 30 from the row's left edge (190 - 160) and the value ends 30 from its right
// edge (170 - 140). Values align right, so that digits stay in line from row to row as they grow.
// The times and counts written here are placeholders.
ResultLabels ResultRow(engine::GameObject& card, const std::string& caption, const std::string& labelName,
                       const std::string& movesName, float y, theme::Swatch accent) {
    engine::GameObject& row = kit::Place(card, caption + "Row", {0.5f, 0.5f}, {0.0f, y}, {720.0f, 110.0f});
    kit::Paint(row, accent.WithAlpha(0.10f), 32.0f);
    engine::GameObject& name = kit::Place(row, "Caption", {0.0f, 0.5f}, {190.0f, 0.0f}, {320.0f, 60.0f});
    kit::Text(name, caption, theme::kBodySize, theme::kInkSoft, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    engine::GameObject& value = kit::Place(row, labelName, {1.0f, 0.5f}, {-170.0f, 0.0f}, {280.0f, 70.0f});
    engine::Label& label = kit::Text(value, "00:00", theme::kHeadingSize, accent, engine::FontStyle::Bold);
    label.horizontal = engine::HorizontalAlign::Right;
    engine::GameObject& moves = kit::Place(row, movesName, {0.5f, 0.5f}, {-20.0f, 0.0f}, {240.0f, 60.0f});
    engine::Label& movesLabel = kit::Text(moves, "0 moves", theme::kCaptionSize, theme::kInkSoft);
    movesLabel.horizontal = engine::HorizontalAlign::Right;
    return {&label, &movesLabel};
}

// Watching the solve again, and the best possible solution played out; hidden until each can play.
void BuildReplayRow(engine::GameObject& card, UIPopupWin& win, const UiArt& art, float y) {
    // The helper hides this button itself; the one beside it has to be hidden by hand below. The
    // first covers -400 to -100 and the second -80 to 400, which leaves 20 between them and 50 to
    // the card's edges.
    win.watchAgainButton =
        &popupkit::WatchAgainButton(card, {-250.0f, y}, 300.0f, art, [&win] { win.OnWatchAgainButtonClick(); });
    kit::ButtonStyle best{theme::kGold, theme::kOnGold, {480.0f, 100.0f}, art.Sprite("button"), nullptr};
    best.textSize = 34.0f;
    win.showBestButton = &kit::MakeButton(card, "OnShowBestButtonClick", {0.5f, 0.5f}, {160.0f, y}, best,
                                          "Show the best possible", [&win] { win.OnShowBestButtonClick(); })
                              .gameObject();
    win.showBestButton->SetActive(false);
    // Below: the board and the solve as text for the clipboard.
    const popupkit::CopyRow copy = popupkit::MakeCopyRow(
        card, y - 110.0f, art, [&win] { win.OnCopyBoardButtonClick(); }, [&win] { win.OnCopySolveButtonClick(); });
    // The row comes back as plain pointers and is spread over the popup's fields. The copy-solve
    // button is already hidden at this point.
    win.copyBoardButton = copy.board;
    win.copySolveButton = copy.solve;
    win.copyNote.note = copy.note;
}

// The popup keeps the address of the best solution, and the handlers keep a reference to the
// popup, so the solution must outlive the popup.
void BuildWin(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art,
              const UIBestSolution& bestSolution) {
    engine::GameObject* card = nullptr;
    // Taller than the other cards, for the row that watches the solve again; everything else sits this much higher.
    constexpr float kUp = 130.0f;
    // The card is 260 taller than the common 1040, so its top edge rises by half of that, 130,
    // which is the amount above. The title at 250 + 130 = 380 thus stays 270 below the top, as on
    // a card of the common height.
    auto& win = MakePopup<UIPopupWin>(canvas, "UIPopupWin", card, {popupkit::kCardSize.x, 1300.0f});
    Title(*card, "Solved!", 250.0f + kUp);
    // Given its own object name, since the heading above already uses the default one.
    win.textLevel = &Title(*card, "Level 1", 160.0f + kUp, theme::kBodySize, theme::kInkSoft, "textLevel");
    const ResultLabels best = ResultRow(*card, "Best", "recordTime", "recordMoves", 20.0f + kUp, theme::kAccentInk);
    const ResultLabels attempt =
        ResultRow(*card, "Time", "currentTime", "currentMoves", -110.0f + kUp, theme::kAccentWarmInk);
    win.recordTime = best.value;
    win.recordMoves = best.moves;
    win.currentTime = attempt.value;
    win.currentMoves = attempt.moves;
    win.bestSolution = &bestSolution;
    engine::GameObject& summary =
        kit::Place(*card, "movesSummary", {0.5f, 0.5f}, {0.0f, -195.0f + kUp}, {780.0f, 50.0f});
    win.movesSummary = &kit::Text(summary, "", theme::kCaptionSize, theme::kInkSoft);

    // The star sits on the card's top edge; its glints burst when it lands.
    engine::GameObject& effect = kit::Place(*card, "StarEffect", {0.5f, 1.0f}, {0.0f, 10.0f}, {60.0f, 60.0f});
    // Forty glints over the full circle. They do not take touches, so the burst cannot get in the
    // way of a tap.
    auto& glints = effect.AddComponent<engine::ParticleEffect>();
    glints.burstCount = 40;
    glints.spreadAngle = 360.0f;
    glints.gravity = 300.0f;
    // The glints keep their day colours: they shine on either background.
    glints.palette = {theme::kGold.light, theme::kWhite.light, theme::kAccentWarm.light};
    glints.raycastTarget = false;
    // Hidden before the replaying component is added further down, because showing the effect is
    // what sets it off.
    effect.SetActive(false);
    engine::GameObject& starObject = kit::Place(*card, "WinStar", {0.5f, 1.0f}, {0.0f, 20.0f}, {360.0f, 360.0f});
    auto& star = starObject.AddComponent<engine::SkeletonAnimation>();
    star.sprite = art.Sprite("win_star");
    // White leaves the star art in its own colours; without the art, gold gives the bare shape the
    // colour of a star.
    Tint(star, star.sprite ? theme::kWhite : theme::kGold);
    // The names come from the popup's own fields and not from literals here, so the ones it plays
    // and the ones registered cannot drift apart.
    star.AddAnimation(win.appearAnimStr, 0.8f, engine::SkeletonAnimation::AppearPose);
    star.AddAnimation(win.idleAnimStr, 2.4f, engine::SkeletonAnimation::IdlePose);
    starObject.SetActive(false);
    win.winStarAnim = &star;
    win.starEffect = &effect;
    // Glints play each time the effect is shown.
    effect.AddComponent<ReplayOnEnable>();

    kit::ButtonStyle next{
        theme::kAccent, theme::kWhite, {560.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_next")};
    kit::MakeButton(*card, "OnNextButtonClick", {0.5f, 0.5f}, {0.0f, -290.0f + kUp}, next, "Next level",
                    [&win] { win.OnNextButtonClick(); });
    kit::ButtonStyle small{
        theme::kBackground, theme::kInk, {270.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_replay")};
    kit::MakeButton(*card, "OnReplayButtonClick", {0.5f, 0.5f}, {-145.0f, -430.0f + kUp}, small, "Replay",
                    [&win] { win.OnReplayButtonClick(); });
    // The same style serves for both small buttons; Replay is already made when the icon changes.
    // At 270 wide and 145 either side of the middle they leave 20 between them.
    small.icon = art.Sprite("icon_home");
    kit::MakeButton(*card, "OnMenuButtonClick", {0.5f, 0.5f}, {145.0f, -430.0f + kUp}, small, "Menu",
                    [&win] { win.OnMenuButtonClick(); });
    // Not raised by the extra height, because this row is what the height was added for. It stands
    // at -440, the copy buttons at -550 and their note at -620, whose box ends 8 above the card's
    // bottom edge at -650.
    BuildReplayRow(*card, win, art, -440.0f);
    // The enum value is the index, and the write does not grow the table.
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Win)] = &win;
}

void BuildLose(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    engine::GameObject* card = nullptr;
    auto& lose = MakePopup<UIPopupLose>(canvas, "UIPopupLose", card, {900.0f, 900.0f});
    engine::GameObject& clock = kit::Place(*card, "Clock", {0.5f, 0.5f}, {0.0f, 300.0f}, {150.0f, 150.0f});
    // A corner radius of 75 on a square of 150 makes a full disc. It stays as a plain disc if the
    // clock icon is missing.
    kit::Paint(clock, theme::kAccentRose, 75.0f);
    if (auto sprite = art.Sprite("icon_clock")) {
        engine::GameObject& glyph = kit::Place(clock, "Glyph", {0.5f, 0.5f}, {}, {96.0f, 96.0f});
        kit::Paint(glyph, theme::kWhite).sprite = sprite;
    }
    Title(*card, "Time's up!", 160.0f);
    engine::GameObject& note = kit::Place(*card, "Note", {0.5f, 0.5f}, {0.0f, 60.0f}, {780.0f, 60.0f});
    kit::Text(note, "Watch a short video for 30 more seconds", theme::kCaptionSize, theme::kInkSoft);

    kit::ButtonStyle revive{
        theme::kAccentRose, theme::kWhite, {620.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_video")};
    // The dimming component goes on the button's own object, reached through the button that
    // MakeButton returns. The 30 seconds in the label and in the note above are plain text, so a
    // change of the granted time must be made in both.
    kit::MakeButton(*card, "OnWatchAdsButtonClick", {0.5f, 0.5f}, {0.0f, -100.0f}, revive, "Revive +30s",
                    [&lose] { lose.OnWatchAdsButtonClick(); })
        .gameObject()
        .AddComponent<VideoButtonDim>();
    kit::ButtonStyle small{
        theme::kBackground, theme::kInk, {290.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_replay")};
    kit::MakeButton(*card, "OnReplayButtonClick", {0.5f, 0.5f}, {-160.0f, -270.0f}, small, "Replay",
                    [&lose] { lose.OnReplayButtonClick(); });
    small.icon = art.Sprite("icon_home");
    kit::MakeButton(*card, "OnMenuButtonClick", {0.5f, 0.5f}, {160.0f, -270.0f}, small, "Menu",
                    [&lose] { lose.OnMenuButtonClick(); });
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Lose)] = &lose;
}

}  // namespace

// The panel is made before the cards so that it lies beneath them: it blocks the screen behind but
// not the buttons on a card.
void BuildPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art,
                 const UIBestSolution& bestSolution) {
    // The dimming panel takes every touch while a popup is up.
    engine::GameObject& panel = kit::Fill(canvas, "PanelPopup");
    popups.panelPopupImg = &kit::Paint(panel, theme::kDim, 0.0f, true);
    popups.panelPopup = &panel;
    panel.SetActive(false);

    // Clears the whole table to null, so anything that registers another popup must run after
    // this. Entries other than Win and Lose are still null when this function returns.
    popups.uiPopupBases.assign(UIPopupController::kPopupCount, nullptr);
    BuildWin(canvas, popups, art, bestSolution);
    BuildLose(canvas, popups, art);
}

}  // namespace tessaly
