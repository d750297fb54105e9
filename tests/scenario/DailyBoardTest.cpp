// The board of the day in the real scene: the menu's button plays the day's board
// with free play's clock, the first solve is the day's result and later ones are
// practice, "Copy result" puts the day's line on the clipboard (and says when it
// could not), a board started before midnight is still its own day's, and the next
// day brings the next board.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/BoardOfTheDay.h"
#include "core/GameState.h"
#include "core/SolveAverages.h"
#include "core/SolveHistory.h"
#include "engine/Clipboard.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "solver/LineByLineSolver.h"
#include "support/GameFixture.h"
#include "support/TemporaryFolder.h"
#include "ui/UIBestSolution.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"

using tessaly::Board;
using tessaly::BoardOfTheDay;
using tessaly::SolveRecord;
using test_support::GameFixture;
using Popup = tessaly::UIPopupController::ShowPopup;
using namespace std::chrono;

namespace {
// A full path, unlike kPopup below, which ends in a slash so that a child's name can be appended
// to it.
constexpr const char* kMenuButton = "GameCanvas/MainMenu/OnBoardOfTheDayClick";
constexpr const char* kPopup = "PopupCanvas/UIPopupDailyResult/Content/";
// 2027-01-03, 10:00 UTC.
const system_clock::time_point kMorning = sys_days{year{2027} / January / 3} + hours{10};
// The same date as kMorning, so with the clock untouched the game's board of the day is kDay's.
// The tests compare with kDay.Start() and never spell out the tiles.
const BoardOfTheDay kDay(year{2027} / January / 3);
}  // namespace

class DailyBoardTest : public GameFixture {
protected:
    // The engine is given the address of the test's own clock, so the day it sees is the one the
    // test sets and not the machine's date.
    void SetUp() override {
        Options options;
        options.wallClock = &wallClock_;
        StartEngine(options);
    }

    // The label is searched for in the children too, so a button's path gives the text written on
    // it. A missing object fails the expectation but the test runs on. In both failing cases the
    // returned text names the path, so the comparison that follows shows what was not found.
    std::string TextAt(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        const auto* label = object ? object->GetComponentInChildren<engine::Label>() : nullptr;
        return label ? label->Text() : std::string("(no label at ") + path + ")";
    }
    Popup OpenPopup() { return tessaly::UIPopupController::Instance()->showPopup; }
    // The cast to a reference throws std::bad_cast when the engine runs with another kind of
    // clipboard, so a wrong setup cannot pass unnoticed.
    engine::MemoryClipboard& Clipboard() { return dynamic_cast<engine::MemoryClipboard&>(Engine().GetClipboard()); }
    const tessaly::UIBestSolution& Best() { return *Engine().FindObjectsOfType<tessaly::UIBestSolution>().at(0); }

    // Runs frames until the solver's thread has the best solution of this board (it needs real time).
    std::optional<tessaly::solver::BestSolution> AwaitBestOf(const Board& board) {
        // Each round sleeps 2 ms, so the wait gives up after 3000 rounds, at least 6 seconds of
        // real time. The optional is then empty, and callers must assert it before they use the
        // path.
        for (int frame = 0; frame < 3000 && !Best().For(board); ++frame) {
            RunFrames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
        return Best().For(board);
    }

    // Plays a solution (cells whose tiles slide into the gap) tap by tap, a few frames apart.
    void Play(const tessaly::solver::Solution& cells) {
        // Cells are numbered row by row on a board 4 wide: cell 6 is row 1, column 2. The tile
        // number is looked up anew for each step, because every slide changes which tile stands in
        // a cell.
        for (int cell : cells) {
            TapTile(Numbers()[cell / 4][cell % 4]);
            // A slide of 0.125 s is 7.5 frames at 60 a second, so nine frames let each one end
            // before the next tap.
            RunFrames(9);
        }
        RunSeconds(2.0f);  // the win plays out and its popup arrives
    }

    // Starts at kMorning for each test. A test may move it while the engine runs, with Set or
    // Advance, since the engine was handed its address.
    engine::ManualWallClock wallClock_{kMorning};
};

TEST_F(DailyBoardTest, TheFirstSolveIsTheDaysResultTheNextArePracticeAndCopyResultSharesTheFirst) {
    EXPECT_EQ(TextAt(kMenuButton), "Board of the day");
    TapOn(kMenuButton);
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().board, kDay.Start()) << "the day's own board, whatever the seed";
    EXPECT_EQ(TextAt("GameCanvas/GamePanel/textLevel"), "Board of the day");
    const auto best = AwaitBestOf(kDay.Start());
    ASSERT_TRUE(best);
    ASSERT_TRUE(best->optimal);
    // One entry of the path is one tile slide. The checks on tileSlides below rely on this, as
    // Play taps once for each entry.
    ASSERT_EQ(static_cast<int>(best->path.size()), best->moves);

    Play(best->path);
    ASSERT_EQ(OpenPopup(), Popup::DailyResult);
    std::vector<SolveRecord> solves = Controller().Solves().All();
    ASSERT_EQ(solves.size(), 1u);
    // Copied out of the vector, because solves is assigned again after the practice game while the
    // first solve's values are still of use.
    const SolveRecord result = solves[0];
    EXPECT_EQ(result.kind, "daily");
    EXPECT_EQ(result.startBoard, kDay.Start().ToText());
    EXPECT_EQ(result.tileSlides, best->moves);
    // The unit belongs to times under a minute. At about ten frames a tap even 80 moves take some
    // 13 seconds, so this solve stays below that; the refused-copy test shows a longer time,
    // 1:15.004, without it.
    const std::string time = tessaly::SolveTimeText(result.timeMs) + " s";
    EXPECT_EQ(TextAt(std::string(kPopup) + "dateText"), "2027-01-03");
    EXPECT_EQ(TextAt(std::string(kPopup) + "ResultRow/timeText"), time);
    EXPECT_EQ(TextAt(std::string(kPopup) + "MovesRow/movesText"), std::to_string(best->moves));
    EXPECT_EQ(TextAt(std::string(kPopup) + "Best possibleRow/bestText"), std::to_string(best->moves));
    EXPECT_EQ(TextAt(std::string(kPopup) + "practiceText"), "Your result \u00b7 play again for practice");
    const std::string line = "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 " + time + " \u00B7 " +
                             std::to_string(best->moves) + " moves \u00B7 best possible " + std::to_string(best->moves);
    EXPECT_EQ(TextAt(std::string(kPopup) + "lineText"), line);
    EXPECT_EQ(TextAt(std::string(kPopup) + "copyStatus"), "");
    // Checked before the tap, so that the Copied state further down can only come from the tap on
    // the button.
    EXPECT_EQ(Clipboard().LastCopy(), engine::Clipboard::State::Idle);

    TapOn(std::string(kPopup) + "OnCopyResultClick");
    EXPECT_EQ(Clipboard().LastText(), line);
    EXPECT_EQ(Clipboard().LastCopy(), engine::Clipboard::State::Copied);
    EXPECT_EQ(TextAt(std::string(kPopup) + "copyStatus"), "Copied");

    // Practice: the same board again, slower (a detour of two moves), kept as practice.
    TapOn(std::string(kPopup) + "OnDailyPracticeClick");
    RunSeconds(1.0f);
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().board, kDay.Start());
    const int firstCell = best->path.front();
    const int gapCell = kDay.Start().Gap().y * 4 + kDay.Start().Gap().x;
    // The first tile slides into the gap and then straight back, which restores the start board.
    // With the gap at cell 15 and the first step from cell 14 the detour is 14, 15: after the
    // first slide that tile stands in 15 and the gap in 14. The best path then still fits, and the
    // count is two higher.
    tessaly::solver::Solution detour = {firstCell, gapCell};
    detour.insert(detour.end(), best->path.begin(), best->path.end());
    Play(detour);
    ASSERT_EQ(OpenPopup(), Popup::DailyResult);
    solves = Controller().Solves().All();
    ASSERT_EQ(solves.size(), 2u);
    // The practice solve has the same kind as the result, so the kind alone does not tell them
    // apart. The result is the day's first solve in the list.
    EXPECT_EQ(solves[1].kind, "daily");
    EXPECT_EQ(solves[1].tileSlides, best->moves + 2);
    EXPECT_EQ(TextAt(std::string(kPopup) + "ResultRow/timeText"), time) << "the result stays the first solve";
    EXPECT_EQ(TextAt(std::string(kPopup) + "practiceText"), "Practice: " + tessaly::SolveTimeText(solves[1].timeMs) +
                                                                " s \u00b7 " + std::to_string(best->moves + 2) +
                                                                " moves (the result stays your first solve)");
    EXPECT_EQ(TextAt(std::string(kPopup) + "copyStatus"), "") << "a new showing, no copy yet";
    TapOn(std::string(kPopup) + "OnCopyResultClick");
    EXPECT_EQ(Clipboard().LastText(), line) << "the day's result, not the practice";

    // The menu's button now shows the result, and opens it instead of playing again.
    TapOn(std::string(kPopup) + "OnDailyMenuClick");
    RunSeconds(1.0f);
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Menu);
    EXPECT_EQ(TextAt(kMenuButton), "Today " + time);
    TapOn(kMenuButton);
    RunSeconds(1.0f);
    EXPECT_EQ(OpenPopup(), Popup::DailyResult);
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Menu) << "no board started";
    // Two solves are kept for the day by now, and the first is the result, which leaves one as
    // practice.
    EXPECT_EQ(TextAt(std::string(kPopup) + "practiceText"), "1 practice solve since your result");
}

TEST_F(DailyBoardTest, ARefusedCopySaysSoAndTheLineStaysOnScreen) {
    // Puts a finished solve into the history without playing it. Its kind and start board mark it
    // as this day's. The two counts differ on purpose of the check below: the line must say 61
    // moves, the tile slides, and not 58, the line moves.
    Controller().Solves().Add([] {
        SolveRecord solve;
        solve.kind = "daily";
        solve.columns = solve.rows = 4;
        solve.timeMs = 75004;
        solve.tileSlides = 61;
        solve.lineMoves = 58;
        solve.startBoard = kDay.Start().ToText();
        return solve;
    }());
    tessaly::UIGameplayManager::Instance()->ToMainMenu();
    // 75004 ms is 1 minute, 15 seconds and 4 ms.
    EXPECT_EQ(TextAt(kMenuButton), "Today 1:15.004");
    TapOn(kMenuButton);
    ASSERT_TRUE(AwaitBestOf(kDay.Start())) << "the menu asks for the best of a board not played this run";
    RunSeconds(1.0f);
    ASSERT_EQ(OpenPopup(), Popup::DailyResult);
    const std::string line = TextAt(std::string(kPopup) + "lineText");
    // A search with rfind from position 0 can match only at the start, so this asks whether the
    // line begins with the text. The number after "best possible" comes from the solver and is
    // left open.
    EXPECT_EQ(
        line.rfind("Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 1:15.004 \u00B7 61 moves \u00B7 best "
                   "possible ",
                   0),
        0u)
        << line;

    Clipboard().SetRefusing(true);
    TapOn(std::string(kPopup) + "OnCopyResultClick");
    EXPECT_EQ(Clipboard().LastCopy(), engine::Clipboard::State::Refused);
    EXPECT_EQ(TextAt(std::string(kPopup) + "copyStatus"), "Could not copy: the line is above to share by hand");
    EXPECT_EQ(TextAt(std::string(kPopup) + "lineText"), line);
}

// A board begun at 23:59 and solved after midnight is the result of the day it was
// begun on; the new day's button then offers the new day's board.
TEST_F(DailyBoardTest, ABoardBegunBeforeMidnightIsItsOwnDaysAndTheNextDayBringsTheNextBoard) {
    // The engine started at 10:00, so the clock is moved before the tap that begins the board. One
    // minute of the 3rd is left.
    wallClock_.Set(sys_days{year{2027} / January / 3} + hours{23} + minutes{59});
    TapOn(kMenuButton);
    ASSERT_EQ(Controller().board, kDay.Start());
    const auto best = AwaitBestOf(kDay.Start());
    ASSERT_TRUE(best);
    // It is now 00:01 on the 4th. The advance has to come after the board is begun and before it
    // is solved, or the solve would not span midnight.
    wallClock_.Advance(minutes{2});
    Play(best->path);
    ASSERT_EQ(OpenPopup(), Popup::DailyResult);
    EXPECT_EQ(TextAt(std::string(kPopup) + "dateText"), "2027-01-03");
    EXPECT_NE(TextAt(std::string(kPopup) + "ResultRow/timeText"), "");
    EXPECT_EQ(TextAt(std::string(kPopup) + "lineText").rfind("Tessaly board of the day 2027-01-03", 0), 0u);

    TapOn(std::string(kPopup) + "OnDailyMenuClick");
    RunSeconds(1.0f);
    EXPECT_EQ(TextAt(kMenuButton), "Board of the day") << "the 4th has not been played";
    TapOn(kMenuButton);
    const BoardOfTheDay nextDay(year{2027} / January / 4);
    EXPECT_EQ(Controller().board, nextDay.Start());
    // Without this the check above would prove little: were both days' boards equal, a button
    // still offering the 3rd's would pass too.
    EXPECT_NE(nextDay.Start(), kDay.Start());
}

namespace {
// Relative to the resource folder; HeldFetch copies the file from there once the test lets it
// arrive.
constexpr const char* kTables = "Solver/fifteen.pdb";

// The page's fetch of the solver's tables, held back until the test lets them arrive.
class HeldFetch : public engine::DeferredFiles::Source {
public:
    // Keeps a reference to the test's own flag, so a later change in the test is seen by the next
    // Poll. The flag must outlive this object.
    explicit HeldFetch(const bool& arrived) : arrived_(arrived) {}
    void Start(const std::string&, const std::filesystem::path&) override {}
    // Start does nothing, so all the work is here. The file is copied before Ready is reported, so
    // whoever sees Ready finds it in place. Skipping an existing file lets a further Poll succeed
    // without copying again.
    engine::DeferredFiles::State Poll(const std::filesystem::path& destination) override {
        if (!arrived_) return engine::DeferredFiles::State::Arriving;
        std::filesystem::create_directories(destination.parent_path());
        std::filesystem::copy_file(std::filesystem::path(TESSALY_TEST_RESOURCES) / kTables, destination,
                                   std::filesystem::copy_options::skip_existing);
        return engine::DeferredFiles::State::Ready;
    }

private:
    const bool& arrived_;
};
}  // namespace

// As on the page, where the solver's tables come after the start: the day's line goes
// out whole, so "Copy result" waits, dimmed, until they are in and the best is known.
TEST_F(DailyBoardTest, CopyResultWaitsForTheSolversTablesThatComeLate) {
    // Builds a resource folder that lacks only the solver's tables, from links to the real one.
    // Solver itself must be a real folder filled link by link, since a link to the whole folder
    // would bring the tables with it.
    test_support::TemporaryFolder resources;
    const std::filesystem::path real = TESSALY_TEST_RESOURCES;
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        if (entry.path().filename() != "Solver")
            std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
    }
    std::filesystem::create_directories(resources / "Solver");
    for (const auto& entry : std::filesystem::directory_iterator(real / "Solver")) {
        if (entry.path().filename() != "fifteen.pdb")
            std::filesystem::create_symlink(entry.path(), resources / "Solver" / entry.path().filename());
    }
    bool arrived = false;
    Options options;
    options.wallClock = &wallClock_;
    options.resourceRoot = resources.Path();
    // The held source has to be in place before the scene is set up, hence this hook and not a
    // call after StartEngine.
    options.beforeScene = [&arrived](engine::Engine& engine) {
        engine.GetDeferredFiles().UseSource(std::make_unique<HeldFetch>(arrived));
    };
    // SetUp has already started an engine with the full resources; this starts one again with the
    // reduced folder and the held fetch.
    StartEngine(options);

    TapOn(kMenuButton);
    ASSERT_EQ(Controller().board, kDay.Start());
    // The board is handed over as columns, rows and the tiles row by row. The line-by-line solver
    // can solve it while the tables are still held back, and its cells are in the form Play takes.
    tessaly::solver::Position start{4, 4, {}};
    for (const auto& row : Numbers()) start.tiles.insert(start.tiles.end(), row.begin(), row.end());
    const auto solution = tessaly::solver::SolveLineByLine(start);
    ASSERT_TRUE(solution);
    Play(*solution);
    ASSERT_EQ(OpenPopup(), Popup::DailyResult);
    const engine::GameObject* copy = Engine().Find(std::string(kPopup) + "OnCopyResultClick");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextAt(std::string(kPopup) + "Best possibleRow/bestText"), "finding\u2026");
    EXPECT_EQ(TextAt(std::string(kPopup) + "OnCopyResultClick"), "Finding the best possible\u2026");
    EXPECT_FALSE(copy->GetComponent<engine::Button>()->interactable);
    EXPECT_LT(copy->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    TapOn(std::string(kPopup) + "OnCopyResultClick");
    EXPECT_EQ(Clipboard().LastCopy(), engine::Clipboard::State::Idle) << "no line without its best possible";

    // From here the next Poll copies the tables in and reports Ready.
    arrived = true;
    const auto best = AwaitBestOf(kDay.Start());
    ASSERT_TRUE(best);
    EXPECT_TRUE(best->optimal) << "the tables that came, not a par";
    // The wait ends as soon as the best is known, which may be after the last frame was run. One
    // more frame lets the popup take it up.
    RunFrames(1);
    EXPECT_EQ(TextAt(std::string(kPopup) + "OnCopyResultClick"), "Copy result");
    EXPECT_TRUE(copy->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(copy->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    TapOn(std::string(kPopup) + "OnCopyResultClick");
    EXPECT_EQ(Clipboard().LastCopy(), engine::Clipboard::State::Copied);
    // The moves are those of the line-by-line solution that was played, while the best possible
    // comes from the solver, so the two numbers may differ.
    const std::string ending =
        " \u00B7 " + std::to_string(solution->size()) + " moves \u00B7 best possible " + std::to_string(best->moves);
    EXPECT_TRUE(Clipboard().LastText().ends_with(ending)) << Clipboard().LastText();
}
