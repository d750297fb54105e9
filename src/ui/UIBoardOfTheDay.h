#pragma once
// The board of the day on screen: the main menu's button, playing the day's
// board with free play's clock (the first solve is the day's result, later ones
// practice), and the popup of the result with its "Copy result" button.

#include <optional>
#include <string>

#include "core/BoardOfTheDay.h"
#include "core/FreePlaySetup.h"
#include "core/SolveRecord.h"
#include "engine/Clipboard.h"
#include "engine/Singleton.h"
#include "solver/BestSolution.h"
#include "ui/UIPopupController.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace tessaly {

class GameController;
class UIBestSolution;

class UIBoardOfTheDay : public engine::Singleton<UIBoardOfTheDay, engine::InstanceKind::OfTheScene> {
public:
    // Set by the scene.
    GameController* gameController = nullptr;
    UIBestSolution* bestSolution = nullptr;
    engine::Label* menuButtonText = nullptr;  // the main menu button's caption

    void Awake() override;
    // Keeps the menu's caption on the day it is (the date may pass midnight on the menu).
    void Update() override;

    // The board of today (UTC), by the engine's wall clock.
    BoardOfTheDay Today() const;
    // The day whose board was started last (today's until one is): a solve that
    // ends past midnight still belongs to the day its board was.
    BoardOfTheDay Played() const { return played_ ? *played_ : Today(); }
    // Free play on the day's board, its solves kept as the board of the day's.
    static FreePlaySetup SetupOf(const BoardOfTheDay& day);
    // A day's result (its first solve), and how many practice solves came after it.
    std::optional<SolveRecord> ResultOf(const BoardOfTheDay& day) const;
    int PracticeCountOf(const BoardOfTheDay& day) const;
    // The best solution of the day's board once the solver has it.
    std::optional<solver::BestSolution> BestOf(const BoardOfTheDay& day) const;
    // The line "Copy result" puts on the clipboard; none until the day's board is solved.
    std::optional<std::string> LineOf(const BoardOfTheDay& day) const;

    // The menu's button: today's result once it is solved, else today's board at once.
    void OnMenuButtonClick();
    // Plays the day's board (again, for practice, once solved).
    void Play(const BoardOfTheDay& day);
    // A board of the day is up (from the menu, a practice or the command line): the
    // solver is asked for its best solution while the player plays.
    void Started(const Board& start);
    // Puts the day's line on the clipboard (see CopyState for how it went).
    void CopyResult(const BoardOfTheDay& day);
    // How the copy asked for since the result popup last opened went; none before one.
    std::optional<engine::Clipboard::State> CopyState();
    void ForgetCopy() { copyAsked_ = false; }
    // The menu caption for the day as it is.
    void ShowOnMenu();

private:
    std::optional<BoardOfTheDay> played_;
    bool copyAsked_ = false;
    int shownDay_ = 0;  // the day (days since 1970) the menu caption was made for
};

// The popup after a solve of the board of the day, or from the menu once it is
// solved: the day's result, the practice solve just made, the best possible and
// the line to share; "Copy result" waits (dimmed) until the best possible is known.
class UIPopupDailyResult : public UIPopupBase {
public:
    engine::Label* dateText = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* movesText = nullptr;
    engine::Label* bestText = nullptr;
    engine::Label* practiceText = nullptr;
    engine::Label* lineText = nullptr;
    engine::Button* copyButton = nullptr;
    engine::Label* copyCaption = nullptr;
    engine::Label* copyStatus = nullptr;

    static constexpr float kDimmedAlpha = 0.45f;

    // The day shown, with the solve of it just finished (the result or a practice) or none from the menu.
    void SetShown(const BoardOfTheDay& day, std::optional<SolveRecord> solve) {
        day_ = day;
        solve_ = std::move(solve);
    }
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // Fills in the best possible when the solver answers, and the copy's confirmation.
    void Update() override;
    void OnCopyButtonClick();
    void OnPracticeButtonClick();
    void OnMenuButtonClick();

private:
    void ShowResult();

    std::optional<BoardOfTheDay> day_;
    std::optional<SolveRecord> solve_;
    // The day's result, read from the history once when shown: no solve is made under the popup,
    // and the history is not read again every frame.
    std::optional<SolveRecord> result_;
};

}  // namespace tessaly
