#pragma once
// The statistics screen: the player's solves of one board size in one kind of
// play (chosen with two choosers), their figures (solves, best single, ao5,
// ao12, ao100, time played, the personal bests), three graphs, and the list of
// solves newest first, each of which asks for its replay. "Export CSV" gives
// the player every solve as a table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/SolveStatistics.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "ui/UIPopupController.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace tessaly {

class SolveHistory;
class UIChart;

class UIPopupStatistics : public UIPopupBase {
public:
    static constexpr int kListRows = 10;  // solves on one page of the list
    static constexpr const char* kExportName = "tessaly-solves.csv";

    // One line of the list, set by the scene.
    struct ListRow {
        engine::GameObject* row = nullptr;
        engine::Label* date = nullptr;
        engine::Label* time = nullptr;
        engine::Label* moves = nullptr;
        engine::Label* rate = nullptr;
    };

    // The history shown: the board controller's unless set before the screen first shows
    // (none at all: the store is read on each show); and the component that owns it, so
    // the screen stops listening to it only while it lives.
    SolveHistory* history = nullptr;
    engine::Ref<engine::Component> historyOwner;
    engine::Label* modeText = nullptr;
    engine::Label* sizeText = nullptr;
    engine::Label* figuresText[6] = {};  // solves, best, ao5, ao12, ao100, time played
    engine::Label* bestsText = nullptr;  // the personal bests as they fell
    engine::Label* emptyText = nullptr;  // shown while there is no solve at all
    engine::Label* pageText = nullptr;
    engine::Label* exportText = nullptr;  // where the export went, or why it did not
    engine::GameObject* graphsPanel = nullptr;
    engine::GameObject* listPanel = nullptr;
    UIChart* timesChart = nullptr;
    UIChart* histogramChart = nullptr;
    UIChart* rateChart = nullptr;
    std::array<ListRow, kListRows> listRows;

    // Told when the player picks a solve in the list, for the replay screen.
    engine::Signal<const SolveRecord&> replayRequested;

    // The name of a kind of play as the choosers show it: "Free play", "Board of the day", a level mode's name.
    static std::string ModeName(const SolveGroup& group);
    // A time to the millisecond, "12.345", or "1:02.345" from a minute on; "–" for none.
    static std::string TimeText(std::optional<std::int64_t> ms);
    // Time played: "45.2 s", "12 min 05 s", "2 h 03 min".
    static std::string DurationText(std::int64_t ms);

    void Start() override;
    void OnDestroy() override;
    // Shows the screen at once over everything, read afresh from the history.
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // Shows the screen on this group (free play's last size, say); on the first group when it has no solve.
    void OpenOn(const SolveGroup& group);

    // Button handlers.
    void OnBackButtonClick();
    void PreviousStatisticsMode() { StepMode(-1); }
    void NextStatisticsMode() { StepMode(1); }
    void PreviousStatisticsSize() { StepSize(-1); }
    void NextStatisticsSize() { StepSize(1); }
    void ShowGraphs() { ShowList(false); }
    void ShowSolveList() { ShowList(true); }
    void NewerSolves() { TurnPage(-1); }
    void OlderSolves() { TurnPage(1); }
    // Asks for the replay of the list's row (0 the newest on the page).
    void OpenSolveReplay(int row);
    // Writes every solve as CSV (a file in the data folder, a download on the page) and says where.
    void ExportCsv();

    // What the screen shows now, for dumps and tests.
    const SolveStatistics& Statistics() const { return statistics_; }
    std::optional<SolveGroup> ShownGroup() const;
    bool ListShown() const { return listShown_; }
    int Page() const { return page_; }
    const std::string& ExportedFile() const { return exportedFile_; }

private:
    // Reads the history again and shows the chosen group (the first one when it has gone).
    void Refresh();
    void ShowGroup();
    void ShowFigures(const GroupFigures& figures);
    void ShowListPage();
    void StepMode(int step);
    void StepSize(int step);
    void ShowList(bool list);
    void TurnPage(int step);
    // The groups of the shown kind of play.
    std::vector<SolveGroup> SizesOfShownMode() const;
    static void ButtonSound();

    SolveStatistics statistics_{{}};
    std::optional<SolveGroup> group_;
    std::vector<SolveRecord> shownSolves_;  // the group's, newest first
    bool listShown_ = false;
    int page_ = 0;
    std::string exportedFile_;
    engine::Signal<const SolveRecord&>::Connection addedConnection_ = 0;
    bool historyOwnerWasNone_ = false;
};

}  // namespace tessaly
