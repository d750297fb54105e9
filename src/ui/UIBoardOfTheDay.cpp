/*
 * Runs the daily board from the main menu to its result popup. The menu button starts today's
 * board while it has no result, and opens the popup once it has one. Results are looked up in the
 * game controller's solves on each request, while the best possible solution comes later from
 * UIBestSolution, which answers only for the board it was last asked about. The popup therefore
 * fixes its day and result when shown, then polls for the best solution and the state of the copy
 * in Update.
 */
#include "ui/UIBoardOfTheDay.h"

#include <chrono>
#include <vector>

#include "core/GameController.h"
#include "core/SolveAverages.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/SceneWrites.h"
#include "ui/UIBestSolution.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {
UIGameplayManager* Screens() { return UIGameplayManager::Instance(); }

// Whole days since the clock's epoch, so the number changes at midnight UTC, whatever the player's
// time zone.
int DayNumber(std::chrono::system_clock::time_point now) {
    return static_cast<int>(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

// "41.210 s", or a stopwatch's "1:05.004" from a minute on.
std::string TimeOf(const SolveRecord& solve) {
    // The unit is added below 60000 ms only; from there on the text is in minutes and seconds.
    return SolveTimeText(solve.timeMs) + (solve.timeMs < 60000 ? " s" : "");
}

std::string MovesOf(const SolveRecord& solve) {
    return std::to_string(solve.tileSlides) + (solve.tileSlides == 1 ? " move" : " moves");
}
}  // namespace

void UIBoardOfTheDay::Awake() { ClaimInstance(); }

void UIBoardOfTheDay::Update() {
    // Catches a day change while the game is running. ShowOnMenu stores the new day number, so the
    // solves are not searched again on every frame.
    if (menuButtonText && DayNumber(engine().Clock().Now()) != shownDay_) ShowOnMenu();
}

BoardOfTheDay UIBoardOfTheDay::Today() const { return BoardOfTheDay::On(engine().Clock().Now()); }

FreePlaySetup UIBoardOfTheDay::SetupOf(const BoardOfTheDay& day) {
    FreePlaySetup setup;
    setup.columns = setup.rows = BoardOfTheDay::kSide;
    setup.look = TileLook::Numbers;
    setup.board = day.Start();
    setup.kind = std::string(kSolveKindDaily);
    return setup;
}

// Empty both when the day is unsolved and when there is no game controller; callers cannot tell
// the two apart.
std::optional<SolveRecord> UIBoardOfTheDay::ResultOf(const BoardOfTheDay& day) const {
    if (!gameController) return std::nullopt;
    const std::vector<SolveRecord> solves = gameController->Solves().All();
    return day.ResultIn(solves);
}

int UIBoardOfTheDay::PracticeCountOf(const BoardOfTheDay& day) const {
    if (!gameController) return 0;
    const std::vector<SolveRecord> solves = gameController->Solves().All();
    return day.PracticeCountIn(solves);
}

// Empty while the solver is still searching, and also when its last question was about another
// board. Whoever waits for an answer must first have asked with AttemptStarted.
std::optional<solver::BestSolution> UIBoardOfTheDay::BestOf(const BoardOfTheDay& day) const {
    return bestSolution ? bestSolution->For(day.Start()) : std::nullopt;
}

// Needs a result but not the best solution, so a line can exist before the solver has answered.
std::optional<std::string> UIBoardOfTheDay::LineOf(const BoardOfTheDay& day) const {
    const std::optional<SolveRecord> result = ResultOf(day);
    if (!result) return std::nullopt;
    return DailyResultLine(day, *result, BestOf(day));
}

void UIBoardOfTheDay::OnMenuButtonClick() {
    const BoardOfTheDay today = Today();
    if (!ResultOf(today)) {
        Play(today);
        return;
    }
    // Another game may have been played since, leaving the solver on a different board. Asking
    // only when there is no answer matters, because AttemptStarted throws away the one it holds.
    if (bestSolution && !BestOf(today)) bestSolution->AttemptStarted(today.Start());
    UIPopupController* popups = UIPopupController::Instance();
    if (!popups) return;
    // The day must be set before DoShowPopup, as the popup reads it while opening. No solve is
    // passed because none has just been finished, which makes the popup show the practice count
    // instead.
    if (auto* popup = popups->GetPopup<UIPopupDailyResult>(UIPopupController::ShowPopup::DailyResult))
        popup->SetShown(today, std::nullopt);
    if (Screens()) Screens()->HideMenu(Screens()->mainmenuPanel);
    popups->DoShowPopup(UIPopupController::ShowPopup::DailyResult, true);
}

void UIBoardOfTheDay::Play(const BoardOfTheDay& day) {
    if (Screens()) Screens()->StartFreePlay(SetupOf(day));
}

void UIBoardOfTheDay::Started(const Board& start) {
    const BoardOfTheDay today = Today();
    // Three cases: today's board, the board already in `played_`, which keeps its day, and
    // otherwise the day before's. A board begun before midnight and played again after it thus
    // stays with its own day.
    if (start == today.Start()) {
        played_ = today;
    } else if (!played_ || played_->Start() != start) {
        // Not today's board: the day before's, played on past midnight from its result popup.
        played_ =
            BoardOfTheDay(std::chrono::year_month_day{std::chrono::sys_days{today.Date()} - std::chrono::days{1}});
    }
    // Each branch above has set `played_`. A replay of the same board keeps the answer already
    // found.
    if (bestSolution && !BestOf(*played_)) bestSolution->AttemptStarted(start);
}

void UIBoardOfTheDay::CopyResult(const BoardOfTheDay& day) {
    const std::optional<std::string> line = LineOf(day);
    if (!line) return;
    // Set only once there is a line to copy, so CopyState stays empty after a request that copied
    // nothing.
    copyAsked_ = true;
    engine().GetClipboard().Copy(*line);
}

std::optional<engine::Clipboard::State> UIBoardOfTheDay::CopyState() {
    // The clipboard belongs to the engine and may hold the outcome of some other copy, so its
    // state is passed on only after a request made here.
    if (!copyAsked_) return std::nullopt;
    return engine().GetClipboard().LastCopy();
}

void UIBoardOfTheDay::ShowOnMenu() {
    shownDay_ = DayNumber(engine().Clock().Now());
    const std::optional<SolveRecord> result = ResultOf(Today());
    SetText(menuButtonText, result ? "Today " + TimeOf(*result) : "Board of the day");
}

void UIPopupDailyResult::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    // The order matters: the last copy's message is dropped, ShowResult sets the day and result,
    // and Update fills in the texts that depend on them, all before the card slides in.
    if (UIBoardOfTheDay* day = UIBoardOfTheDay::Instance()) day->ForgetCopy();
    ShowResult();
    Update();
    SlideIn(UIPopupController::ShowPopup::DailyResult, doFadeIn);
}

void UIPopupDailyResult::ShowResult() {
    UIBoardOfTheDay* day = UIBoardOfTheDay::Instance();
    // Falls back to today when no day was set beforehand.
    if (!day_) day_ = BoardOfTheDay::On(engine().Clock().Now());
    // Kept for Update, which would otherwise go through all the solves every frame.
    result_ = day ? day->ResultOf(*day_) : std::nullopt;
    const std::optional<SolveRecord>& result = result_;
    SetText(dateText, day_->DateText());
    SetText(timeText, result ? TimeOf(*result) : "");
    SetText(movesText, result ? std::to_string(result->tileSlides) : "");
    // A solve that differs from the day's stored result was practice. One equal to it is the
    // result itself, and with no solve at all the popup was opened to look back, so the practice
    // solves are counted.
    const bool practice = solve_ && result && *solve_ != *result;
    if (practice) {
        SetText(practiceText, "Practice: " + TimeOf(*solve_) + " \u00b7 " + MovesOf(*solve_) +
                                  " (the result stays your first solve)");
    } else if (solve_) {
        SetText(practiceText, "Your result \u00b7 play again for practice");
    } else {
        const int practices = day ? day->PracticeCountOf(*day_) : 0;
        SetText(practiceText, practices == 0 ? "Play again for practice"
                                             : std::to_string(practices) +
                                                   (practices == 1 ? " practice solve" : " practice solves") +
                                                   " since your result");
    }
}

void UIPopupDailyResult::Update() {
    UIBoardOfTheDay* day = UIBoardOfTheDay::Instance();
    if (!day || !day_) return;
    // Asked for anew each frame, since the answer can arrive while the popup is open; the text,
    // the line and the button then change together.
    const std::optional<solver::BestSolution> best = day->BestOf(*day_);
    SetText(bestText, !best           ? "finding\u2026"
                      : best->optimal ? std::to_string(best->moves)
                                      : "par " + std::to_string(best->moves));
    const std::optional<std::string> line =
        result_ ? std::optional<std::string>(DailyResultLine(*day_, *result_, best)) : std::nullopt;
    SetText(lineText, line ? *line : "");
    // The line goes out whole: the copy waits until the best possible is in it.
    const bool ready = line && best;
    if (copyButton) {
        copyButton->interactable = ready;
        if (auto* group = copyButton->gameObject().GetComponent<engine::CanvasGroup>())
            group->SetAlpha(ready ? 1.0f : kDimmedAlpha);
    }
    SetText(copyCaption, ready ? "Copy result" : "Finding the best possible\u2026");
    const std::optional<engine::Clipboard::State> copy = day->CopyState();
    using State = engine::Clipboard::State;
    if (!copy || *copy == State::Idle) {
        SetText(copyStatus, "");
    } else if (*copy == State::Copying) {
        SetText(copyStatus, "Copying\u2026");
        // The copy finishes outside this method, so an idle game must be woken to notice the
        // outcome.
        engine().RequestFrameIn(engine::Engine::kIdlePollSeconds);
    } else {
        SetText(copyStatus, *copy == State::Copied ? "Copied" : "Could not copy: the line is above to share by hand");
    }
    // Keeps frames coming until the best solution is known; after that this request stops.
    if (!best) engine().RequestFrameIn(engine::Engine::kIdlePollSeconds);
}

void UIPopupDailyResult::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupDailyResult::OnCopyButtonClick() {
    UIBoardOfTheDay* day = UIBoardOfTheDay::Instance();
    if (day && day_) day->CopyResult(*day_);
    // Shows the copy's state at once instead of on the next frame.
    Update();
}

void UIPopupDailyResult::OnPracticeButtonClick() {
    if (!day_) return;
    // The day is captured by value, so the callback does not depend on the popup's own `day_` by
    // the time it runs. The instance is looked up then too, and may be gone.
    CloseThen(true, true, [shown = *day_] {
        if (UIBoardOfTheDay* day = UIBoardOfTheDay::Instance()) day->Play(shown);
    });
}

void UIPopupDailyResult::OnMenuButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->ToMainMenu();
    });
}

}  // namespace tessaly
