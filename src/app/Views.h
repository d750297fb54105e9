#pragma once
// The screens of the game scene, each wired into the component that runs it.

namespace engine {
class GameObject;
}

namespace tessaly {

class ScreenLayout;
class TutorialManager;
class UIBestSolution;
class UIBoardOfTheDay;
class UIGameplayManager;
class UIKeyboard;
class UIMyPictures;
class UIPopupController;
class UIReplay;
class UiArt;

// The main menu: the logo and one card per mode with its next level.
void BuildMainMenu(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art);
// The main menu's pieces in two columns on a wide screen: the logo and its buttons, beside the mode cards.
void ArrangeMenuForLandscape(engine::GameObject& menu, ScreenLayout& layout);
// The in-game HUD: level, clock, moves, best time, time bar and the buttons.
void BuildHud(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art);
// The replay's bars in the HUD's place: close, what plays, the move and the clock; step, pause, speed.
void BuildReplayPanel(engine::GameObject& canvas, UIReplay& replay, const UiArt& art);
// The game-over panel with the attempt's results (opened by scene controls).
void BuildGameOverPanel(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art);
// The dimming panel and the popups, registered by their numbers.
void BuildPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art,
                 const UIBestSolution& bestSolution);

// The free-play chooser (number 8) and the result of a free-play solve (9).
void BuildFreePlayPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art);

// The board of the day's result with "Copy result" (number 11), and the main menu's button for the day.
void BuildBoardOfTheDayPopup(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art);
void BuildBoardOfTheDayButton(engine::GameObject& menu, UIBoardOfTheDay& day, const UiArt& art);

// The statistics screen (number 10): figures, graphs and the list of every solve.
void BuildStatisticsPopup(engine::GameObject& popupCanvas, UIPopupController& popups, const UiArt& art);

// The settings popup (number 3), the privacy policy (4) and the rating page (5).
void BuildSettingsPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art);

// The tutorial's guiding hand over the board, and the scripts it follows.
void BuildTutorialHand(engine::GameObject& gameRoot, TutorialManager& tutorial, const UiArt& art);
// The how-to-play popup, registered as number 7.
void BuildTutorialPopup(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art);

// The player's own pictures on their canvas: the crop chooser, "My pictures", the delete question
// and the note of a refused photo.
UIMyPictures& BuildMyPictures(engine::GameObject& canvas, const UiArt& art);

// The focus ring on its overlay canvas and the popup that asks before quitting.
void BuildKeyboard(engine::GameObject& focusCanvas, engine::GameObject& popupCanvas, UIKeyboard& keyboard,
                   const UiArt& art);

}  // namespace tessaly
