#pragma once
// The free-play popups: the chooser (width and height from 3 to 14 each, the
// tiles' look and picture, opened on the last choice) and the result of a solve
// (time, tile slides, line moves, moves per second and the size's averages).

#include <optional>

#include "core/FreePlaySetup.h"
#include "core/SolveAverages.h"
#include "core/SolveRecord.h"
#include "ui/UIPopupController.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace tessaly {

class UIPopupFreePlay : public UIPopupBase {
public:
    engine::Label* columnsText = nullptr;
    engine::Label* rowsText = nullptr;
    engine::Label* lookText = nullptr;
    engine::Label* pictureText = nullptr;
    engine::GameObject* pictureRow = nullptr;  // shown for the picture looks only
    engine::Image* picturePreview = nullptr;

    // Opens on the choice stored last.
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    const FreePlaySetup& Choice() const { return choice_; }

    // The chooser's steppers: each moves its value by one, within its range.
    void ChangeColumns(int by);
    void ChangeRows(int by);
    void ChangeLook(int by);
    void ChangePicture(int by);
    // Keeps the choice and plays it.
    void OnPlayButtonClick();
    // Back to the main menu.
    void OnCloseButtonClick();

private:
    void ShowChoice();

    FreePlaySetup choice_;
};

class UIPopupFreeResult : public UIPopupBase {
public:
    engine::Label* sizeText = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* slidesText = nullptr;
    engine::Label* lineMovesText = nullptr;
    engine::Label* speedText = nullptr;
    engine::Label* averagesText = nullptr;

    // The solve the popup shows when it next opens, with its size's averages (this solve included).
    void SetSolve(const SolveRecord& solve, const SolveAverages& averages);
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // A new board of the same size.
    void OnAgainButtonClick();
    // Back to the chooser.
    void OnChooseButtonClick();
    void OnMenuButtonClick();

private:
    std::optional<SolveRecord> solve_;
    SolveAverages averages_;
};

}  // namespace tessaly
