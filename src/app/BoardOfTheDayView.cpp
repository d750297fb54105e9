// The board of the day: the main menu's button and the popup of the day's result.

#include <string>

#include "app/PopupKit.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIPopupController.h"

namespace tessaly {

namespace {

using popupkit::FigureRow;
using popupkit::MakePopup;
using popupkit::Title;

// A line of small text across the card.
engine::Label& Note(engine::GameObject& card, const std::string& name, float y, float height,
                    theme::Swatch color = theme::kInkSoft) {
    // A note hangs from the card's centre, with y measured up from there, and starts empty because
    // its words are known only when a result is shown. With wrap on, a long sentence breaks inside
    // the 800 units of width, so the height passed in has to leave room for the lines expected.
    engine::GameObject& note = kit::Place(card, name, {0.5f, 0.5f}, {0.0f, y}, {800.0f, height});
    engine::Label& label = kit::Text(note, "", theme::kCaptionSize, color, engine::FontStyle::Bold);
    label.wrap = true;
    return label;
}

}  // namespace

// Builds the popup once and leaves in its component a pointer to each label that changes. The
// labels stay owned by the scene's objects, so the component must not use these pointers after the
// card is gone.
void BuildBoardOfTheDayPopup(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    // MakePopup fills this in, so it has to run before anything below dereferences the card.
    engine::GameObject* card = nullptr;
    auto& result = MakePopup<UIPopupDailyResult>(canvas, "UIPopupDailyResult", card);
    Title(*card, "Board of the day", 430.0f);
    result.dateText = &Title(*card, "", 350.0f, theme::kBodySize, theme::kInkSoft, "dateText");
    result.timeText = &FigureRow(*card, "Result", "timeText", 250.0f, theme::kAccentWarmInk, theme::kHeadingSize);
    result.movesText = &FigureRow(*card, "Moves", "movesText", 145.0f, theme::kAccentInk, theme::kBodySize);
    result.bestText = &FigureRow(*card, "Best possible", "bestText", 40.0f, theme::kAccentInk, theme::kBodySize);
    result.practiceText = &Note(*card, "practiceText", -45.0f, 76.0f);
    result.lineText = &Note(*card, "lineText", -155.0f, 110.0f, theme::kInk);

    kit::ButtonStyle copy{
        theme::kGold, theme::kOnGold, {560.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_check")};
    copy.textSize = 40.0f;
    result.copyButton = &kit::MakeButton(*card, "OnCopyResultClick", {0.5f, 0.5f}, {0.0f, -275.0f}, copy, "Copy result",
                                         [&result] { result.OnCopyButtonClick(); });
    // The group sits on the button's own object, so one alpha reaches the caption and the icon
    // together.
    result.copyButton->gameObject().AddComponent<engine::CanvasGroup>();
    // MakeButton returns only the button, so the caption it made is looked up among the children.
    result.copyCaption = result.copyButton->gameObject().GetComponentInChildren<engine::Label>(true);
    result.copyStatus = &Note(*card, "copyStatus", -360.0f, 50.0f, theme::kAccentInk);

    // Each button is 270 wide and centred 145 from the middle, so the pair spans -280 to 280 with
    // a gap of 20, exactly the 560 of the copy button above.
    kit::ButtonStyle small{
        theme::kBackground, theme::kInk, {270.0f, 100.0f}, art.Sprite("button"), art.Sprite("icon_replay")};
    kit::MakeButton(*card, "OnDailyPracticeClick", {0.5f, 0.5f}, {-145.0f, -455.0f}, small, "Practice",
                    [&result] { result.OnPracticeButtonClick(); });
    // The style is shared, so the icon changes only after the Practice button has been made with
    // its own.
    small.icon = art.Sprite("icon_home");
    kit::MakeButton(*card, "OnDailyMenuClick", {0.5f, 0.5f}, {145.0f, -455.0f}, small, "Menu",
                    [&result] { result.OnMenuButtonClick(); });
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::DailyResult)] = &result;
}

// The click handler keeps a reference to the day component, which therefore has to live as long as
// the button can be pressed.
void BuildBoardOfTheDayButton(engine::GameObject& menu, UIBoardOfTheDay& day, const UiArt& art) {
    kit::ButtonStyle pill{
        theme::kSurface, theme::kInk, {440.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_clock")};
    pill.textSize = 38.0f;
    engine::Button& button = kit::MakeButton(menu, "OnBoardOfTheDayClick", {0.5f, 0.0f}, {-300.0f, 100.0f}, pill,
                                             "Board of the day", [&day] { day.OnMenuButtonClick(); });
    day.menuButtonText = button.gameObject().GetComponentInChildren<engine::Label>(true);
}

}  // namespace tessaly
