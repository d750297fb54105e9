#pragma once
// The free-play popups: the chooser (width and height from 3 to 14 each, the
// tiles' look and picture, opened on the last choice) and the result of a solve
// (time, tile slides, line moves, moves per second and the size's averages).

#include <optional>
#include <string>

#include "core/FreePlaySetup.h"
#include "core/SolveAverages.h"
#include "core/SolveRecord.h"
#include "ui/ClipboardNote.h"
#include "ui/UIPopupController.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace tessaly {

class UIReplay;

class UIPopupFreePlay : public UIPopupBase {
public:
    engine::Label* columnsText = nullptr;
    engine::Label* rowsText = nullptr;
    engine::Label* lookText = nullptr;
    engine::Label* pictureText = nullptr;
    engine::GameObject* pictureRow = nullptr;  // shown for the picture looks only
    engine::Image* picturePreview = nullptr;
    // The line under the title: what free play is, or why a pasted board cannot be played.
    engine::Label* noteText = nullptr;

    // Opens on the choice stored last.
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    const FreePlaySetup& Choice() const { return choice_; }

    // The chooser's steppers: each moves its value by one, within its range.
    void ChangeColumns(int by);
    void ChangeRows(int by);
    void ChangeLook(int by);
    // Steps through the game's pictures, then the player's own.
    void ChangePicture(int by);
    // Chooses a picture by name (one the player just picked among their own); tiles of
    // numbers alone turn into numbers on it.
    void SelectPicture(const std::string& name);
    // Keeps the choice and plays it.
    void OnPlayButtonClick();
    // Back to the main menu.
    void OnCloseButtonClick();
    // Plays the board on the clipboard, in the community's notation ("1 2 3/4 5 6/7 8 0"), in the
    // chosen look; a text that is not a solvable board of a free-play size only says why.
    void OnPasteBoardButtonClick();
    // Takes the pasted text once the clipboard has given it.
    void Update() override;

private:
    void ShowChoice();
    void PlayPasted(const std::string& text);
    void ShowNote(const std::string& text);

    FreePlaySetup choice_;
    bool pasting_ = false;
    std::string note_;  // the line under the title as the scene made it
};

class UIPopupFreeResult : public UIPopupBase {
public:
    engine::Label* sizeText = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* slidesText = nullptr;
    engine::Label* lineMovesText = nullptr;
    engine::Label* speedText = nullptr;
    engine::Label* averagesText = nullptr;
    // Watching the solve again, and the start board and the solve as text for the clipboard.
    UIReplay* replay = nullptr;
    engine::GameObject* watchAgainButton = nullptr;
    engine::GameObject* copySolveButton = nullptr;
    ClipboardNote copyNote;

    // The solve the popup shows when it next opens, with its size's averages (this solve included).
    void SetSolve(const SolveRecord& solve, const SolveAverages& averages);
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // A new board of the same size.
    void OnAgainButtonClick();
    // Back to the chooser.
    void OnChooseButtonClick();
    void OnMenuButtonClick();
    void OnWatchAgainButtonClick();
    void OnCopyBoardButtonClick();
    void OnCopySolveButtonClick();
    // Keeps the copy note up to date while the page's clipboard answers.
    void Update() override;

private:
    std::optional<SolveRecord> solve_;
    std::string solveText_;  // the solve in the community's notation
    SolveAverages averages_;
};

}  // namespace tessaly
