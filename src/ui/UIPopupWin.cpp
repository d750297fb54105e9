/*
 * Fills and runs the two popups that end a level. A win is handed over with SetWin before the
 * popup opens; ShowPopup writes its figures, drops what was found for the last win and calls
 * Update, which then keeps the summary and the optional buttons in step with the solver's answer.
 * Buttons that leave a popup hand their action to CloseThen, and the two replays also pass
 * ShowAgain, so closing the replay brings back the same win. The lose popup can instead let the
 * board play on after a rewarded video.
 */
#include "ui/UIPopupWin.h"

#include "core/Extensions.h"
#include "core/GameController.h"
#include "core/SolveHistory.h"
#include "core/TextNotation.h"
#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonAnimation.h"
#include "levels/LevelManager.h"
#include "services/AttemptAnalytics.h"
#include "services/RewardedVideos.h"
#include "ui/UIBestSolution.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIReplay.h"

namespace tessaly {

namespace {
UIGameplayManager* Screens() { return UIGameplayManager::Instance(); }
}  // namespace

void UIPopupWin::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    if (win_) {
        // A previous best of 0 means there was none, so a first completion shows its own time as
        // the record.
        const float record = win_->previousBestTime != 0.0f ? win_->previousBestTime : win_->time;
        if (recordTime) recordTime->SetText(Extensions::ToTimeString(record));
        if (currentTime) currentTime->SetText(Extensions::ToTimeString(win_->time));
        // Level ids count from 0: id 4 reads "Level 5".
        if (textLevel && win_->level) textLevel->SetText("Level " + std::to_string(win_->level->id + 1));
        // Like the time, the best shows the earlier record, or this attempt's on a first completion.
        const int bestMoves = win_->previousBestMoves > 0 ? win_->previousBestMoves : win_->moves;
        if (recordMoves) recordMoves->SetText(std::to_string(bestMoves) + " moves");
        if (currentMoves) currentMoves->SetText(std::to_string(win_->moves) + " moves");
    }
    // Forget the last win's solve before Update runs. With solveLookedFor_ still set, Update would
    // skip the search and offer the earlier solve for replay and copying.
    solve_.reset();
    solveText_.clear();
    solveLookedFor_ = false;
    copyNote.Clear();
    Update();
    if (winStarAnim) winStarAnim->gameObject().SetActive(false);
    if (starEffect) starEffect->SetActive(false);
    SlideIn(UIPopupController::ShowPopup::Win, false);
    if (popupContent) {
        // The star waits for the content to arrive: hook its sequence to the slide-in's end.
        engine().Tweens().DelayedCall(
            timeShowPopup, [this] { PlayStar(); }, this);
    }
    if (doFadeIn && popupCtr) popupCtr->FadeInPanelBG();
}

void UIPopupWin::Update() {
    if (!win_) return;
    const std::optional<solver::BestSolution> best = bestSolution ? bestSolution->ForCurrentAttempt() : std::nullopt;
    if (movesSummary && bestSolution)
        movesSummary->SetText(UIBestSolution::Summary(win_->moves, win_->tileSlides, best));
    // Searched at most once per showing, found or not, so the history is not read again on each
    // update.
    if (!solveLookedFor_) FindThisSolve();
    if (watchAgainButton) watchAgainButton->SetActive(replay && solve_);
    // Only an optimal answer is the best possible; a par is not shown as one.
    const bool bestKnown = best && best->optimal && !best->path.empty() && win_->startBoard.CellCount() > 0;
    if (showBestButton) showBestButton->SetActive(replay && bestKnown);
    // Must follow both SetActive calls: PlacePair goes by which of the two buttons is active.
    PlacePair(watchAgainButton, showBestButton);
    if (copyBoardButton) copyBoardButton->SetActive(win_->startBoard.CellCount() > 0);
    if (copySolveButton) copySolveButton->SetActive(!solveText_.empty());
    PlacePair(copyBoardButton, copySolveButton);
    copyNote.Show(engine().GetClipboard());
}

void UIPopupWin::OnCopyBoardButtonClick() {
    if (win_) copyNote.Copy(engine().GetClipboard(), TextNotation::BoardToText(win_->startBoard), "board");
}

void UIPopupWin::OnCopySolveButtonClick() { copyNote.Copy(engine().GetClipboard(), solveText_, "solve"); }

// Moves only x, and centres the pair as one block around 0. With widths 200 and 100 the block is
// 320 wide, so the centres go to (200 - 320) / 2 = -60 and (320 - 100) / 2 = 110, which leaves the
// gap of 20 between them.
void UIPopupWin::PlacePair(engine::GameObject* left, engine::GameObject* right) {
    if (!left || !right) return;
    const bool both = left->ActiveSelf() && right->ActiveSelf();
    engine::RectTransform& first = left->Rect();
    engine::RectTransform& second = right->Rect();
    constexpr float kGap = 20.0f;
    const float width = first.Size().x + kGap + second.Size().x;
    first.anchoredPosition.x = both ? (first.Size().x - width) / 2 : 0.0f;
    second.anchoredPosition.x = both ? (width - second.Size().x) / 2 : 0.0f;
}

void UIPopupWin::FindThisSolve() {
    // Set before the early returns, so a fruitless search counts as done too.
    solveLookedFor_ = true;
    if (!win_) return;
    // A solve carried by the news itself is taken first; the stored history is only the fallback.
    // If the notation has no text for it, solveText_ stays empty and the copy button hidden, while
    // the replay is still offered.
    if (win_->solve) {
        solve_ = *win_->solve;
        solveText_ = TextNotation::SolveToText(*solve_).value_or(std::string());
        return;
    }
    if (win_->startBoard.CellCount() == 0) return;
    const std::string start = win_->startBoard.ToText();
    const std::vector<SolveRecord> solves = SolveHistory(engine().Preferences()).All();
    // The newest solve from this start: the one just won.
    for (auto solve = solves.rbegin(); solve != solves.rend(); ++solve) {
        if (solve->startBoard == start) {
            solve_ = *solve;
            solveText_ = TextNotation::SolveToText(*solve_).value_or(std::string());
            return;
        }
    }
}

void UIPopupWin::ShowAgain() {
    if (popupCtr) popupCtr->DoShowPopup(UIPopupController::ShowPopup::Win, true);
}

void UIPopupWin::OnWatchAgainButtonClick() {
    if (!replay || !solve_) return;
    // The callback takes its own copy, because ShowPopup resets solve_ when the win comes back.
    const SolveRecord solve = *solve_;
    CloseThen(true, true, [this, solve] {
        if (replay) replay->Watch(solve, [this] { ShowAgain(); });
    });
}

void UIPopupWin::OnShowBestButtonClick() {
    // The answer is asked for again at the press, and the start and path are copied so that the
    // callback does not depend on the popup's state.
    const std::optional<solver::BestSolution> best = bestSolution ? bestSolution->ForCurrentAttempt() : std::nullopt;
    if (!replay || !win_ || !best || !best->optimal) return;
    const Board start = win_->startBoard;
    const solver::Solution path = best->path;
    CloseThen(true, true, [this, start, path] {
        if (replay) replay->WatchBest(start, path, [this] { ShowAgain(); });
    });
}

void UIPopupWin::PlayStar() {
    if (starEffect) starEffect->SetActive(true);
    if (!winStarAnim) return;
    winStarAnim->gameObject().SetActive(true);
    winStarAnim->ClearTrack(0);
    winStarAnim->Initialize();
    winStarAnim->SetAnimation(0, appearAnimStr, false);
    // The idle animation begins when the appearing one ends: an appearance of 0.8 s gives a delay
    // of 0.8 s, and no current track gives 0.
    const auto current = winStarAnim->Current(0);
    const float duration = current ? current->duration : 0.0f;
    engine::SkeletonAnimation* star = winStarAnim;
    const std::string idle = idleAnimStr;
    engine().Tweens().DelayedCall(
        duration, [star, idle] { star->SetAnimation(0, idle, true); }, this);
}

void UIPopupWin::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupWin::OnNextButtonClick() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelData* current = win_ ? win_->level : nullptr;
    // Without a level manager this falls back to the level just won, which then starts again. A
    // win without a level leaves null, and the popup just closes. The level is kept by pointer, so
    // it must outlive the closing.
    const LevelData* next = current && levels ? &levels->GetNextLevel(*current) : current;
    CloseThen(true, true, [next] {
        if (next && Screens()) Screens()->StartGame(*next);
    });
}

void UIPopupWin::OnReplayButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->RestartGame();
    });
}

void UIPopupWin::OnMenuButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->ToMainMenu();
    });
}

void UIPopupLose::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    SlideIn(UIPopupController::ShowPopup::Lose, doFadeIn);
}

void UIPopupLose::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupLose::OnReplayButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->RestartGame();
    });
}

void UIPopupLose::OnMenuButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->ToMainMenu();
    });
}

void UIPopupLose::OnWatchAdsButtonClick() {
    RewardedVideos* ads = RewardedVideos::Current();
    // Without an advert manager the press still logs, as a player's wish to revive.
    if (!ads) {
        LogCurrentLevelEvent("watch_ads_revive");
        return;
    }
    // The revive hangs on the success callback; the branch above without adverts logs the wish but
    // does not revive.
    ShowVideoThenLog(
        *ads, "WatchAds_Revive", [this] { OnReviveSuccess(); }, "watch_ads_revive");
}

void UIPopupLose::OnReviveSuccess() {
    HidePopup(true);
    // Play resumes only after the popup's hiding time, so the board does not run on behind it.
    engine().Tweens().DelayedCall(
        timeHidePopup,
        [this] {
            if (gameController) gameController->ContinueGame();
        },
        this);
}

}  // namespace tessaly
