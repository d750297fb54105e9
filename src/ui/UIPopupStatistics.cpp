/*
 * Shows the figures, charts and paged list of one group of solves, a group being a kind of play at
 * one size. Refresh rebuilds the statistics from the history and makes sure the chosen group still
 * exists, then ShowGroup redraws everything from group_, page_ and listShown_. The choosers, the
 * list switch and the page buttons only change those three and call ShowGroup again. While the
 * screen is active, a newly added solve triggers Refresh. It switches its object on and off
 * directly instead of sliding.
 */
#include "ui/UIPopupStatistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/SolveHistory.h"
#include "core/SolvesCsv.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/ui/Label.h"
#include "ui/SceneWrites.h"
#include "ui/SolveCharts.h"
#include "ui/UIChart.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {

// The two kinds of play are the same mode of the choosers when they differ only in size.
bool SameMode(const SolveGroup& a, const SolveGroup& b) { return a.kind == b.kind && a.levelMode == b.levelMode; }

}  // namespace

std::string UIPopupStatistics::ModeName(const SolveGroup& group) {
    if (group.kind == kSolveKindFree) return "Free play";
    if (group.kind == kSolveKindDaily) return "Board of the day";
    // Level modes count from 1 and the name table from 0; the range test keeps the index inside
    // the table. A kind that matches no case is shown by its stored name.
    if (group.kind == kSolveKindLevel && group.levelMode >= 1 && group.levelMode <= 3) {
        return UIGameplayManager::kModeNames[group.levelMode - 1];
    }
    return group.kind;
}

// 83045 ms gives 1 minute and a rest of 23045, so "1:23.045"; 9050 ms has no minutes and gives
// "9.050". Hours are not split off: 3600000 ms reads "60:00.000". A missing time shows as a dash.
std::string UIPopupStatistics::TimeText(std::optional<std::int64_t> ms) {
    if (!ms) return "\u2013";
    const std::int64_t minutes = *ms / 60000;
    const std::int64_t rest = *ms % 60000;
    char text[40];
    if (minutes > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(minutes),
                      static_cast<long long>(rest / 1000), static_cast<long long>(rest % 1000));
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(rest / 1000),
                      static_cast<long long>(rest % 1000));
    }
    return text;
}

// The unit grows with the length: 4500 ms reads "4.5 s", 75000 ms "1 min 15 s" and 3725000 ms "1 h
// 02 min", where the seconds are dropped.
std::string UIPopupStatistics::DurationText(std::int64_t ms) {
    char text[40];
    const std::int64_t seconds = ms / 1000;
    if (seconds < 60) {
        std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    } else if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
    }
    return text;
}

void UIPopupStatistics::Start() {
    // A history set beforehand is kept; otherwise the game controller's is used, with the
    // controller remembered as its owner.
    if (!history) {
        if (GameController* controller = GameController::Instance()) {
            history = &controller->Solves();
            historyOwner = controller;
        }
    }
    if (!history) return;
    // Noted now because a null owner in OnDestroy could mean two things: there never was one, so
    // the history still has to be disconnected, or it has gone and the history must not be
    // touched.
    historyOwnerWasNone_ = !historyOwner;
    // A solve finished while the screen shows (a replay's, another board's) shows at once.
    addedConnection_ = history->added.Connect([this](const SolveRecord&) {
        // A hidden screen needs no work here, as ShowPopup refreshes when it opens.
        if (gameObject().ActiveInHierarchy()) Refresh();
    });
}

void UIPopupStatistics::OnDestroy() {
    // An owner already gone took the history and its listeners with it.
    const bool historyLives = historyOwner || historyOwnerWasNone_;
    if (history && addedConnection_ && historyLives) history->added.Disconnect(addedConnection_);
}

void UIPopupStatistics::ShowPopup(bool /*doFadeIn*/) {
    gameObject().SetActive(true);
    if (!popupCtr) popupCtr = UIPopupController::Instance();
    // There is no SlideIn here, so the screen records itself as the open popup; HidePopup takes
    // the mark away.
    if (popupCtr) popupCtr->showPopup = UIPopupController::ShowPopup::Statistics;
    // Clears the message of an export made during an earlier visit.
    SetText(exportText, "");
    exportedFile_.clear();
    Refresh();
}

void UIPopupStatistics::OpenOn(const SolveGroup& group) {
    // Only a wish until Refresh has run: a group without solves gives way to the first one that
    // has some.
    group_ = group;
    page_ = 0;
    ShowPopup(true);
}

void UIPopupStatistics::HidePopup(bool /*doFadeOut*/) {
    gameObject().SetActive(false);
    // Clears the mark only if it is still this screen's, so a popup opened in the meantime keeps
    // its own.
    if (popupCtr && popupCtr->showPopup == UIPopupController::ShowPopup::Statistics) {
        popupCtr->showPopup = UIPopupController::ShowPopup::None;
    }
}

void UIPopupStatistics::OnBackButtonClick() {
    ButtonSound();
    HidePopup(true);
}

std::optional<SolveGroup> UIPopupStatistics::ShownGroup() const { return group_; }

void UIPopupStatistics::Refresh() {
    if (history) {
        statistics_ = SolveStatistics(history->All());
    } else {
        // With no shared history, the solves are read from the preferences through a temporary
        // one.
        statistics_ = SolveStatistics(SolveHistory(engine().Preferences()).All());
    }
    const std::vector<SolveGroup>& groups = statistics_.Groups();
    // The page goes back to the start only when the group has to change, so a solve added while
    // the player reads the list does not throw them back to page one.
    if (!group_ || std::find(groups.begin(), groups.end(), *group_) == groups.end()) {
        group_ = groups.empty() ? std::nullopt : std::optional(groups.front());
        page_ = 0;
    }
    ShowGroup();
}

void UIPopupStatistics::ShowGroup() {
    const bool any = group_.has_value();
    SetActive(emptyText ? &emptyText->gameObject() : nullptr, !any);
    SetText(modeText, any ? ModeName(*group_) : "No solves yet");
    SetText(sizeText, any ? SizeText(group_->columns, group_->rows) : "\u2013");
    std::vector<SolveRecord> solves = any ? statistics_.SolvesOf(*group_) : std::vector<SolveRecord>{};
    ShowFigures(any ? statistics_.FiguresOf(*group_) : GroupFigures{});
    if (timesChart) timesChart->Show(TimesChart(solves));
    if (histogramChart) histogramChart->Show(HistogramChart(solves));
    if (rateChart) rateChart->Show(MovesPerSecondChart(solves));
    // The charts above take the solves in the order SolvesOf gives and the list shows them the
    // other way round, so this has to come after the charts.
    std::reverse(solves.begin(), solves.end());
    shownSolves_ = std::move(solves);
    // Rounds up: kListRows solves fill one page and one more makes two. An empty list still counts
    // as one page, which keeps the clamp's range valid.
    const int pages = std::max(1, (static_cast<int>(shownSolves_.size()) + kListRows - 1) / kListRows);
    // TurnPage relies on this to stop at the first and last page.
    page_ = std::clamp(page_, 0, pages - 1);
    SetActive(graphsPanel, !listShown_);
    SetActive(listPanel, listShown_);
    ShowListPage();
}

void UIPopupStatistics::ShowFigures(const GroupFigures& figures) {
    // The order has to match that of the labels in figuresText.
    const std::string texts[6] = {std::to_string(figures.solves),          TimeText(figures.averages.best),
                                  TimeText(figures.averages.averageOf5),   TimeText(figures.averages.averageOf12),
                                  TimeText(figures.averages.averageOf100), DurationText(figures.totalTimeMs)};
    for (int i = 0; i < 6; ++i) SetText(figuresText[i], texts[i]);
    // The latest bests, oldest of them first: how the record came down.
    std::string bests;
    // With 8 bests, shown is 5 and the loop runs from index 3 to 7. As shown is at most the size,
    // the unsigned subtraction cannot wrap.
    const std::size_t shown = std::min<std::size_t>(figures.personalBests.size(), 5);
    for (std::size_t i = figures.personalBests.size() - shown; i < figures.personalBests.size(); ++i) {
        if (!bests.empty()) bests += " \u2192 ";
        bests += TimeText(figures.personalBests[i].timeMs);
    }
    SetText(bestsText, bests.empty() ? "" : "Personal bests: " + bests);
}

void UIPopupStatistics::ShowListPage() {
    const engine::WallClock& clock = engine().Clock();
    const std::size_t first = static_cast<std::size_t>(page_) * kListRows;
    for (int i = 0; i < kListRows; ++i) {
        const ListRow& row = listRows[static_cast<std::size_t>(i)];
        const std::size_t index = first + static_cast<std::size_t>(i);
        const bool shown = index < shownSolves_.size();
        // Rows beyond the last solve are hidden, so a short last page leaves no old entries
        // behind.
        SetActive(row.row, shown);
        if (!shown) continue;
        const SolveRecord& solve = shownSolves_[index];
        const auto at = engine::WallClock::TimePoint(std::chrono::milliseconds(solve.finishedAtMs));
        // The offset is asked for the moment of the win, not for now, so a change to or from
        // summer time since then does not shift the hour. With the offset added, the UTC formatter
        // prints local time.
        const std::int64_t local = solve.finishedAtMs + clock.UtcOffsetSeconds(at) * 1000;
        // The local date and minute of the win: "2027-01-03 00:12".
        SetText(row.date, IsoUtcTime(local).substr(0, 16).replace(10, 1, " "));
        SetText(row.time, TimeText(solve.timeMs));
        SetText(row.moves, std::to_string(solve.tileSlides) + " moves");
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f/s", solve.MovesPerSecond());
        SetText(row.rate, rate);
    }
    const std::size_t last = std::min(first + kListRows, shownSolves_.size());
    // first counts from 0 and needs the 1 added; last is the index after the final row, which is
    // already that row's number counted from 1.
    SetText(pageText, shownSolves_.empty() ? "No solves"
                                           : std::to_string(first + 1) + "\u2013" + std::to_string(last) + " of " +
                                                 std::to_string(shownSolves_.size()));
}

std::vector<SolveGroup> UIPopupStatistics::SizesOfShownMode() const {
    std::vector<SolveGroup> sizes;
    for (const SolveGroup& group : statistics_.Groups()) {
        if (group_ && SameMode(group, *group_)) sizes.push_back(group);
    }
    return sizes;
}

void UIPopupStatistics::StepMode(int step) {
    ButtonSound();
    // The first group of each kind of play, in the screen's order.
    std::vector<SolveGroup> modes;
    for (const SolveGroup& group : statistics_.Groups()) {
        // Compares only with the mode added last, so it needs Groups to keep the sizes of one mode
        // next to each other; otherwise a mode would appear twice.
        if (modes.empty() || !SameMode(modes.back(), group)) modes.push_back(group);
    }
    if (modes.empty() || !group_) return;
    const auto shown =
        std::find_if(modes.begin(), modes.end(), [this](const SolveGroup& m) { return SameMode(m, *group_); });
    const auto count = static_cast<int>(modes.size());
    const int index = static_cast<int>(shown - modes.begin());
    // Goes round at both ends: with 3 modes, a step of -1 from index 0 gives -1, then 2. The new
    // mode opens on its first size.
    group_ = modes[static_cast<std::size_t>(((index + step) % count + count) % count)];
    page_ = 0;
    ShowGroup();
}

void UIPopupStatistics::StepSize(int step) {
    ButtonSound();
    const std::vector<SolveGroup> sizes = SizesOfShownMode();
    if (sizes.empty() || !group_) return;
    const auto count = static_cast<int>(sizes.size());
    // The shown group is in this list, since it shares its own mode and Refresh took it from the
    // same statistics.
    const int index = static_cast<int>(std::find(sizes.begin(), sizes.end(), *group_) - sizes.begin());
    group_ = sizes[static_cast<std::size_t>(((index + step) % count + count) % count)];
    page_ = 0;
    ShowGroup();
}

void UIPopupStatistics::ShowList(bool list) {
    ButtonSound();
    listShown_ = list;
    ShowGroup();
}

void UIPopupStatistics::TurnPage(int step) {
    ButtonSound();
    // May go out of range for a moment; ShowGroup clamps it before the list is drawn.
    page_ += step;
    ShowGroup();
}

void UIPopupStatistics::OpenSolveReplay(int row) {
    // The row counts from the top of the shown page, so row 0 of page_ 2 is solve 2 * kListRows of
    // the list as displayed.
    const std::size_t index = static_cast<std::size_t>(page_) * kListRows + static_cast<std::size_t>(row);
    // A negative row becomes a huge index in the cast above, so the row itself is tested before
    // the index is used.
    if (row < 0 || row >= kListRows || index >= shownSolves_.size()) return;
    ButtonSound();
    replayRequested.Emit(shownSolves_[index]);
}

void UIPopupStatistics::ExportCsv() {
    ButtonSound();
    // Writes the solves of all groups, not just those of the group on screen.
    const engine::Platform::Export done =
        engine().GetPlatform().ExportFile(kExportName, SolvesToCsv(statistics_.All()), "text/csv");
    // Left empty after a failed export, so it names a file only when one was saved.
    exportedFile_ = done.saved ? done.where : "";
    const std::string count = std::to_string(statistics_.All().size());
    SetText(exportText, done.saved ? count + " solves saved to " + done.where : "Not exported: " + done.why);
}

void UIPopupStatistics::ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

}  // namespace tessaly
