/*
 * Plays a recorded solve or a best solution on the game's own board. Watch and WatchBest turn
 * their source into taps and a timeline, try the taps on a copy of the board, and hand over to
 * Begin. From then on timeline_ says how many moves should be showing and shown_ holds those
 * actually made; KeepBoardInStep closes the gap in either direction. Update moves the timeline
 * with time, while the buttons change it directly and call ShowTimeline.
 */
#include "ui/UIReplay.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/SolveRecord.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string SizeText(const Board& board) {
    return std::to_string(board.Columns()) + "\u00D7" + std::to_string(board.Rows());
}

// Only 0.5 is written as a fraction; other speeds are cut to a whole number, so 2.0 reads "×2".
std::string SpeedText(double speed) { return speed == 0.5 ? "\u00D70.5" : "\u00D7" + std::to_string(int(speed)); }

// The taps can be made one after the other from the start board.
bool AllCanBeMade(Board board, const std::vector<Vec2>& taps) {
    // The board is taken by value, so these trial slides leave the caller's untouched. No taps at
    // all also passes.
    for (const Vec2 tap : taps) {
        if (!board.Slide(tap)) return false;
    }
    return true;
}

}  // namespace

void UIReplay::Awake() { ClaimInstance(); }

std::string UIReplay::ClockText(double milliseconds) {
    // Rounded to whole milliseconds, with negatives as 0, and seconds are not split into minutes:
    // 65007.4 gives "65.007".
    const auto whole = static_cast<long long>(std::llround(std::max(milliseconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", whole / 1000, whole % 1000);
    return text;
}

bool UIReplay::Watch(const SolveRecord& solve, std::function<void()> afterClose) {
    std::string why;
    const std::optional<Board> start = Board::FromText(solve.startBoard, &why);
    std::vector<Vec2> taps;
    std::vector<std::int64_t> times;
    for (const TimedMove& move : solve.moves) {
        taps.push_back(move.cell);
        times.push_back(move.atMs);
    }
    // The start is tested first because the other checks read it. On a failure nothing of a
    // running replay has been changed yet.
    if (!start || start->Columns() != solve.columns || start->Rows() != solve.rows || !AllCanBeMade(*start, taps)) {
        engine().GetLog().Error("The solve of " + std::to_string(solve.finishedAtMs) +
                                " cannot be replayed: its moves do not fit its start board" +
                                (why.empty() ? std::string() : " (" + why + ")"));
        return false;
    }
    title_ = "Replay \u00B7 " + SizeText(*start) + " \u00B7 " + ClockText(static_cast<double>(solve.timeMs)) + " s";
    const bool picture = solve.tileMode != 0 && !solve.picture.empty();
    // Numbers are left out only for tile mode 2 with a picture; if that picture is empty, the
    // numbers show after all.
    return Begin(Kind::Solve, *start, std::move(taps), ReplayTimeline(std::move(times)),
                 picture ? solve.picture : std::string(), solve.tileMode != 2 || !picture, std::move(afterClose));
}

bool UIReplay::WatchBest(const Board& start, const solver::Solution& solution, std::function<void()> afterClose) {
    std::vector<Vec2> taps;
    for (int cell : solution) {
        // Cells count row by row: on 3 columns, cell 7 is column 7 % 3 = 1, row 7 / 3 = 2. The max
        // avoids dividing by zero on an empty board, which is refused just below.
        taps.emplace_back(cell % std::max(start.Columns(), 1), cell / std::max(start.Columns(), 1));
    }
    if (start.CellCount() == 0 || !AllCanBeMade(start, taps)) {
        engine().GetLog().Error("The best solution cannot be played out: it does not fit the board");
        return false;
    }
    title_ = "Best possible \u00B7 " + std::to_string(taps.size()) + (taps.size() == 1 ? " move" : " moves");
    // Counted beforehand, since taps is moved away in the same call that needs the number.
    const int count = static_cast<int>(taps.size());
    return Begin(Kind::BestPossible, start, std::move(taps), ReplayTimeline::Evenly(count, kSolutionPaceMs),
                 std::string(), true, std::move(afterClose));
}

bool UIReplay::Begin(Kind kind, const Board& start, std::vector<Vec2> taps, ReplayTimeline timeline,
                     const std::string& picture, bool numbers, std::function<void()> afterClose) {
    // Asked before any member is set here, so a refusal keeps the earlier moves, timeline and way
    // back.
    if (!gameController || !gameController->WatchBoard(start, picture, numbers)) return false;
    kind_ = kind;
    taps_ = std::move(taps);
    timeline_ = std::move(timeline);
    shown_.clear();
    afterClose_ = std::move(afterClose);
    // The board shows alone, under the replay's own bar.
    if (screens) {
        screens->HideMenu(screens->mainmenuPanel);
        screens->HideMenu(screens->gamePanel);
        screens->HideMenu(screens->gameoverPanel);
        screens->ShowMenu(screens->gameRoot);
    }
    if (replayPanel) replayPanel->SetActive(true);
    ShowWhereItStands();
    return true;
}

void UIReplay::Update() {
    if (!IsShown()) return;
    // Anything that set another board up (a level started from elsewhere) ends the replay.
    if (!gameController || !gameController->IsWatching()) {
        // Leaves afterClose_ uncalled: another board has taken over, and going back would cover
        // it.
        Hide();
        return;
    }
    timeline_.Advance(engine().Time().deltaTime);
    // Slides speed up with the playback, so at ×2 a tile moves twice as fast.
    KeepBoardInStep(kSlideSpeed * static_cast<float>(timeline_.Speed()));
    ShowWhereItStands();
    AskForTheNextMove();
}

void UIReplay::KeepBoardInStep(float slideSpeed) {
    if (!gameController) return;
    // Catches up on several moves if one frame passed them, with shown_.size() as the index of the
    // next tap. A refused move ends the attempt, which keeps shown_ true to the board and the loop
    // from running forever.
    while (MovesShown() < timeline_.Shown()) {
        const std::optional<Move> move = gameController->ShowWatchedMove(taps_[shown_.size()], slideSpeed);
        if (!move) return;
        shown_.push_back(*move);
    }
    // Moves come off in reverse order, the last one made first.
    while (MovesShown() > timeline_.Shown()) {
        if (!gameController->TakeBackWatchedMove(shown_.back(), slideSpeed)) return;
        shown_.pop_back();
    }
}

void UIReplay::ShowWhereItStands() {
    SetText(textTitle, title_);
    SetText(textMove, std::to_string(MovesShown()) + " of " + std::to_string(timeline_.MoveCount()));
    if (clockCard) clockCard->SetActive(kind_ == Kind::Solve);
    // The move card mirrors the clock card, at -150 for a clock at 150, and stands in the middle
    // when there is no clock.
    if (moveCard && clockCard)
        moveCard->Rect().anchoredPosition.x = kind_ == Kind::Solve ? -clockCard->Rect().anchoredPosition.x : 0.0f;
    // The solve's clock stops at the solving move, as it did in play.
    const double total = timeline_.MoveCount() > 0 ? timeline_.MoveTimeMs(timeline_.MoveCount() - 1) : 0.0;
    SetText(textClock, ClockText(timeline_.Finished() ? total : std::min(timeline_.PlayheadMs(), total)));
    SetText(textSpeed, SpeedText(timeline_.Speed()));
    SetText(textPause, timeline_.Paused() || timeline_.Finished() ? "Play" : "Pause");
}

void UIReplay::AskForTheNextMove() {
    if (timeline_.Paused() || timeline_.Finished()) return;
    // Timeline milliseconds become real seconds: a move 500 ms ahead at ×2 needs a frame in 0.25
    // s. An overdue move counts as 0.
    const double due = timeline_.MoveTimeMs(timeline_.Shown()) - timeline_.PlayheadMs();
    engine().RequestFrameIn(std::max(due, 0.0) / 1000.0 / timeline_.Speed());
    // The clock shows milliseconds: it changes every frame while the replay runs.
    if (kind_ == Kind::Solve) engine().RequestFrameIn(0.0);
}

void UIReplay::ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

void UIReplay::OnReplayPauseButtonClick() {
    ButtonSound();
    timeline_.TogglePause();
    ShowTimeline();
}

void UIReplay::OnReplaySpeedButtonClick() {
    ButtonSound();
    timeline_.NextSpeed();
    ShowTimeline();
}

void UIReplay::OnReplayStepBackButtonClick() {
    ButtonSound();
    timeline_.StepBack();
    ShowTimeline();
}

void UIReplay::OnReplayStepForwardButtonClick() {
    ButtonSound();
    timeline_.StepForward();
    ShowTimeline();
}

void UIReplay::ShowTimeline() {
    // After a button the board follows at once, at the plain slide speed whatever the playback
    // speed.
    KeepBoardInStep(kSlideSpeed);
    ShowWhereItStands();
}

void UIReplay::Hide() {
    kind_ = Kind::None;
    shown_.clear();
    if (replayPanel) replayPanel->SetActive(false);
}

void UIReplay::OnReplayCloseButtonClick() {
    if (!IsShown()) return;
    ButtonSound();
    Hide();
    // Taken out and emptied before the call, because the callback may open another replay, whose
    // own afterClose_ must not be wiped afterwards.
    std::function<void()> then = std::move(afterClose_);
    afterClose_ = {};
    if (then) {
        then();
    } else if (screens) {
        screens->ToMainMenu();
    }
}

}  // namespace tessaly
