// The free-play popups: the chooser and the result of a solve.

#include <string>

#include "app/PopupKit.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"

namespace tessaly {

namespace {

using popupkit::FigureRow;
using popupkit::MakePopup;
using popupkit::Title;

// With positions taken as centres, the caption covers 25 to 275 from the row's left edge, and the
// left button, 430 in from the right edge and 90 wide, begins at 760 - 475 = 285. A narrower row
// would push the two into each other.
constexpr float kRowWidth = 760.0f;
// The chooser places its rows 130 apart (200, 70, -60, -190), so this height leaves 20 between
// neighbours.
constexpr float kRowHeight = 110.0f;

// A row of the chooser: its caption on the left, then a value between two step buttons
// named after what they do; returns the value's label.
engine::Label& StepperRow(engine::GameObject& card, const std::string& caption, float y, const UiArt& art,
                          const std::string& lessName, const std::string& moreName, std::function<void(int)> step,
                          engine::GameObject*& row, bool goesRound = false) {
    // Object names grow from the caption: "Picture" gives "PictureRow" and "PictureValue".
    // BuildChooser looks the value up by that name, so a new caption there needs a new lookup too.
    row = &kit::Place(card, caption + "Row", {0.5f, 0.5f}, {0.0f, y}, {kRowWidth, kRowHeight});
    kit::Paint(*row, theme::kAccent.WithAlpha(0.08f), 32.0f);
    engine::GameObject& name = kit::Place(*row, "Caption", {0.0f, 0.5f}, {150.0f, 0.0f}, {250.0f, 60.0f});
    kit::Text(name, caption, theme::kBodySize, theme::kInkSoft, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    kit::ButtonStyle round{theme::kSurface, theme::kInk, {90.0f, 90.0f}, art.Sprite("button_round"), nullptr, 45.0f};
    round.textSize = theme::kHeadingSize;
    // A number steps down and up; a choice that goes round steps back and on.
    kit::MakeButton(*row, lessName, {1.0f, 0.5f}, {-430.0f, 0.0f}, round, goesRound ? "\u2039" : "\u2212",
                    [step] { step(-1); });
    // Each handler keeps its own copy of step, because the parameter is gone by the time a button
    // is tapped.
    kit::MakeButton(*row, moreName, {1.0f, 0.5f}, {-60.0f, 0.0f}, round, goesRound ? "\u203a" : "+",
                    [step] { step(1); });
    // Halfway between the buttons at -430 and -60. Those are 370 apart and 90 wide, which leaves
    // 280 for this box of 270.
    engine::GameObject& value = kit::Place(*row, caption + "Value", {1.0f, 0.5f}, {-245.0f, 0.0f}, {270.0f, 70.0f});
    return kit::Text(value, "", theme::kBodySize, theme::kInk, engine::FontStyle::Bold);
}

// Makes the popup, hangs the controls on its card and stores the labels and the preview in the
// popup's fields. The step, play, close and paste handlers hold the chooser by reference, so it
// has to live as long as its buttons.
void BuildChooser(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    engine::GameObject* card = nullptr;
    auto& chooser = MakePopup<UIPopupFreePlay>(canvas, "UIPopupFreePlay", card);
    Title(*card, "Free play", 410.0f);
    engine::GameObject& note = kit::Place(*card, "Note", {0.5f, 0.5f}, {0.0f, 310.0f}, {820.0f, 84.0f});
    chooser.noteText = &kit::Text(note, "A fair scramble; the clock starts with your first move", theme::kCaptionSize,
                                  theme::kInkSoft);
    chooser.noteText->wrap = true;
    // Each StepperRow call overwrites this; only what the last one leaves, the picture row, is
    // used.
    engine::GameObject* row = nullptr;
    chooser.columnsText = &StepperRow(
        *card, "Width", 200.0f, art, "FewerColumns", "MoreColumns", [&chooser](int by) { chooser.ChangeColumns(by); },
        row);
    chooser.rowsText = &StepperRow(
        *card, "Height", 70.0f, art, "FewerRows", "MoreRows", [&chooser](int by) { chooser.ChangeRows(by); }, row);
    // The final true only changes the button signs to angle arrows. StepperRow does no wrapping
    // itself: it passes -1 or 1 on, and ChangeLook decides what that leads to.
    chooser.lookText = &StepperRow(
        *card, "Tiles", -60.0f, art, "PreviousLook", "NextLook", [&chooser](int by) { chooser.ChangeLook(by); }, row,
        true);
    chooser.lookText->fontSize = theme::kCaptionSize;
    chooser.pictureText = &StepperRow(
        *card, "Picture", -190.0f, art, "PreviousPicture", "NextPicture",
        [&chooser](int by) { chooser.ChangePicture(by); }, row, true);
    chooser.pictureText->fontSize = theme::kCaptionSize;
    // Has to come after the "Picture" call, while row still points at that row.
    chooser.pictureRow = row;
    // The picture's preview between the back arrow and its number.
    engine::GameObject& preview = kit::Place(*row, "Preview", {1.0f, 0.5f}, {-330.0f, 0.0f}, {88.0f, 88.0f});
    // Makes room for the preview: the value's centre moves from -245 to -200 and its width drops
    // from 270 to 170, so it covers -285 to -115, just clear of the preview's edge at -286. If the
    // name were not found, the value would keep its full width and overlap the preview.
    if (engine::GameObject* value = row->Find("PictureValue")) {
        value->Rect().anchoredPosition.x += 45.0f;
        value->Rect().SetSize({170.0f, 70.0f});
    }
    chooser.picturePreview = &kit::Paint(preview, theme::kWhite);
    // The box is square, so a picture of another shape keeps its proportions instead of being
    // stretched to fill it.
    chooser.picturePreview->preserveAspect = true;
    // The player's own pictures, to pick one or add one cut to the chosen board.
    kit::ButtonStyle mine{
        theme::kSurface, theme::kInk, {110.0f, 110.0f}, art.Sprite("button_round"), art.Sprite("mode_picture"), 55.0f};
    // The pictures screen is looked up at the tap, not while building, so it may be created after
    // this popup; with none present the tap does nothing.
    kit::MakeButton(*card, "OpenMyPicturesForFreePlay", {1.0f, 1.0f}, {-90.0f, -90.0f}, mine, "", [] {
        if (UIMyPictures* pictures = UIMyPictures::Instance()) pictures->OpenList();
    });

    kit::ButtonStyle play{
        theme::kGold, theme::kOnGold, {560.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_play")};
    kit::MakeButton(*card, "StartFreePlay", {0.5f, 0.5f}, {0.0f, -330.0f}, play, "Play",
                    [&chooser] { chooser.OnPlayButtonClick(); });
    kit::ButtonStyle small{
        theme::kBackground, theme::kInk, {270.0f, 100.0f}, art.Sprite("button"), art.Sprite("icon_home")};
    kit::MakeButton(*card, "CloseFreePlay", {0.5f, 0.5f}, {-145.0f, -460.0f}, small, "Menu",
                    [&chooser] { chooser.OnCloseButtonClick(); });
    // A board from elsewhere, in the community's notation.
    small.icon = nullptr;
    // Shares the style of "Menu" minus its icon. Centres at -145 and 145 with a width of 270 leave
    // 20 between the pair.
    kit::MakeButton(*card, "OnPasteBoardButtonClick", {0.5f, 0.5f}, {145.0f, -460.0f}, small, "Paste board",
                    [&chooser] { chooser.OnPasteBoardButtonClick(); });
    // The controller finds popups by the number of their ShowPopup entry, so the slot must match
    // the popup's own entry.
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::FreePlay)] = &chooser;
}

// The solve watched again, and its start board and its moves copied as text; each button shows once it can act.
void BuildWatchAndCopyRows(engine::GameObject& card, UIPopupFreeResult& result, const UiArt& art, float y) {
    result.watchAgainButton =
        &popupkit::WatchAgainButton(card, {0.0f, y}, 400.0f, art, [&result] { result.OnWatchAgainButtonClick(); });
    // The copy row sits 110 below the watch button: for y = -440 that is -550, still inside a card
    // whose lower edge is at -650.
    const popupkit::CopyRow copy = popupkit::MakeCopyRow(
        card, y - 110.0f, art, [&result] { result.OnCopyBoardButtonClick(); },
        [&result] { result.OnCopySolveButtonClick(); });
    result.copySolveButton = copy.solve;
    result.copyNote.note = copy.note;
}

void BuildResult(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    engine::GameObject* card = nullptr;
    // Taller than the chooser, for the rows that watch the solve again and copy it; the rest sits this much higher.
    constexpr float kUp = 130.0f;
    // The fixed offsets below all add kUp except the last call's, so the title lands at 540 and
    // the lower buttons at -330, which frees the bottom of the card.
    auto& result = MakePopup<UIPopupFreeResult>(canvas, "UIPopupFreeResult", card, {popupkit::kCardSize.x, 1300.0f});
    Title(*card, "Solved!", 410.0f + kUp);
    result.sizeText = &Title(*card, "", 325.0f + kUp, theme::kBodySize, theme::kInkSoft, "sizeText");
    result.timeText = &FigureRow(*card, "Time", "timeText", 210.0f + kUp, theme::kAccentWarmInk, theme::kHeadingSize);
    result.slidesText =
        &FigureRow(*card, "Tile slides", "slidesText", 95.0f + kUp, theme::kAccentInk, theme::kBodySize);
    result.lineMovesText =
        &FigureRow(*card, "Line moves", "lineMovesText", -10.0f + kUp, theme::kAccentInk, theme::kBodySize);
    result.speedText =
        &FigureRow(*card, "Moves a second", "speedText", -115.0f + kUp, theme::kAccentInk, theme::kBodySize);
    engine::GameObject& averages =
        kit::Place(*card, "averagesText", {0.5f, 0.5f}, {0.0f, -220.0f + kUp}, {800.0f, 90.0f});
    result.averagesText = &kit::Text(averages, "", theme::kCaptionSize, theme::kInkSoft, engine::FontStyle::Bold);
    result.averagesText->wrap = true;

    kit::ButtonStyle again{
        theme::kGold, theme::kOnGold, {560.0f, 120.0f}, art.Sprite("button"), art.Sprite("icon_replay")};
    kit::MakeButton(*card, "OnAgainButtonClick", {0.5f, 0.5f}, {0.0f, -335.0f + kUp}, again, "Again",
                    [&result] { result.OnAgainButtonClick(); });
    kit::ButtonStyle small{
        theme::kBackground, theme::kInk, {270.0f, 100.0f}, art.Sprite("button"), art.Sprite("icon_levels")};
    kit::MakeButton(*card, "OnChooseButtonClick", {0.5f, 0.5f}, {-145.0f, -460.0f + kUp}, small, "Size",
                    [&result] { result.OnChooseButtonClick(); });
    // The style is reused with another icon, so this change must stay between the two MakeButton
    // calls.
    small.icon = art.Sprite("icon_home");
    kit::MakeButton(*card, "OnMenuButtonClick", {0.5f, 0.5f}, {145.0f, -460.0f + kUp}, small, "Menu",
                    [&result] { result.OnMenuButtonClick(); });
    // Given without kUp on purpose: -440 continues the 110 step down from the buttons at -330.
    BuildWatchAndCopyRows(*card, result, art, -440.0f);
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::FreePlayResult)] = &result;
}

}  // namespace

// Each builder fills its own slot in popups and reads nothing from the other.
void BuildFreePlayPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    BuildChooser(canvas, popups, art);
    BuildResult(canvas, popups, art);
}

}  // namespace tessaly
