// Replays on the game's own board: a stored solve at its own timing with its
// pause, speeds and steps, the best possible solution played out from the win
// popup, and what a solve that does not fit its board does (nothing).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/FairScramble.h"
#include "core/SolveRecord.h"
#include "core/TextNotation.h"
#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "solver/ThreeByThreeTable.h"
#include "support/GameFixture.h"
#include "ui/UIBestSolution.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupWin.h"
#include "ui/UIReplay.h"

using tessaly::Board;
using tessaly::ReplayTimeline;
using tessaly::SolveRecord;
using tessaly::UIReplay;
using tessaly::Vec2;
using test_support::GameFixture;

namespace {

constexpr const char* kReplayBar = "GameCanvas/ReplayPanel/";

tessaly::solver::Position PositionOf(const Board& board) {
    tessaly::solver::Position position{board.Columns(), board.Rows(), {}};
    for (const auto& row : board.Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
    return position;
}

// A 3 x 3 solve as the history keeps it: a fair board solved the shortest way, a move every `gapMs`.
SolveRecord ThreeByThreeSolve(std::uint32_t seed, std::int64_t gapMs) {
    engine::Random random(seed);
    const Board start = tessaly::FairScramble(3, 3, random);
    SolveRecord solve;
    solve.kind = "free";
    solve.columns = 3;
    solve.rows = 3;
    solve.startBoard = start.ToText();
    const auto path = tessaly::solver::ThreeByThreeTable::Instance().Solve(PositionOf(start));
    // Off the frames' own beat, so that no move falls due exactly on a frame's edge.
    std::int64_t at = 7;
    for (int cell : *path) {
        solve.moves.push_back({Vec2(cell % 3, cell / 3), at});
        at += gapMs;
    }
    solve.timeMs = solve.moves.back().atMs;
    solve.tileSlides = static_cast<int>(solve.moves.size());
    solve.lineMoves = solve.tileSlides;
    return solve;
}

// Every tile stands, on screen too, in the cell the board has it in.
void ExpectTilesWhereTheBoardHasThem(tessaly::GameController& controller, const std::string& when) {
    const Board& board = controller.board;
    for (int number = 1; number < board.CellCount(); ++number) {
        const Vec2 cell = board.CellOf(number);
        const tessaly::TileController& tile = *controller.tileCtrs[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(tile.GridPos(), cell) << "tile " << number << " " << when;
        const engine::Vector2 at = tile.gameObject().Rect().LocalPosition();
        const engine::Vector2 home =
            controller.tilePosition[static_cast<std::size_t>(cell.y * board.Columns() + cell.x)];
        EXPECT_NEAR(at.x, home.x, 0.01f) << "tile " << number << " " << when;
        EXPECT_NEAR(at.y, home.y, 0.01f) << "tile " << number << " " << when;
    }
}

// The board after the taps.
Board Played(Board board, const std::vector<Vec2>& taps) {
    for (const Vec2 tap : taps) board.Slide(tap);
    return board;
}

// The start board after the first `count` moves of the solve.
Board After(const SolveRecord& solve, int count) {
    Board board = *Board::FromText(solve.startBoard);
    for (int index = 0; index < count; ++index) board.Slide(solve.moves[static_cast<std::size_t>(index)].cell);
    return board;
}

class ReplayTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    UIReplay& Replay() { return *UIReplay::Instance(); }
    void Press(const std::string& button) { TapOn(kReplayBar + button); }
    bool BarShown() { return Engine().Find("GameCanvas/ReplayPanel")->ActiveInHierarchy(); }
    tessaly::UIPopupWin& WinPopup() {
        return *tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupWin>(
            tessaly::UIPopupController::ShowPopup::Win);
    }
    // The 3 x 3 level solved the shortest way by taps, and its win popup in place; the start board.
    Board WinALevel() {
        StartLevel(1, 1);
        const Board start = Controller().board;
        const auto path = tessaly::solver::ThreeByThreeTable::Instance().Solve(PositionOf(start));
        for (int cell : *path) {
            TapTile(Numbers()[cell / 3][cell % 3]);
            RunFrames(10);
        }
        RunSeconds(1.5f);
        return start;
    }
};

TEST_F(ReplayTest, AStoredSolveEndsOnTheSolvedBoardAfterExactlyItsMovesAtItsOwnTimes) {
    const SolveRecord solve = ThreeByThreeSolve(11, 300);
    ASSERT_GT(solve.moves.size(), 10u);
    ASSERT_TRUE(Replay().Watch(solve));
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Controller().board, After(solve, 0));
    EXPECT_EQ(Replay().textMove->Text(), "0 of " + std::to_string(solve.moves.size()));

    // Each move shows within a frame of its own time (after the lead-in), the board as play left it.
    float elapsed = 0.0f;
    const float lead = ReplayTimeline::kLeadInMs / 1000.0f;
    for (std::size_t index = 0; index < solve.moves.size(); ++index) {
        const float due = lead + static_cast<float>(solve.moves[index].atMs) / 1000.0f;
        while (elapsed + kFrame < due) {
            RunFrames(1);
            elapsed += kFrame;
        }
        EXPECT_EQ(Replay().MovesShown(), static_cast<int>(index)) << "before move " << index;
        EXPECT_FALSE(Controller().board.IsSolved()) << "solved before the last move";
        RunFrames(2);
        elapsed += 2 * kFrame;
        EXPECT_EQ(Replay().MovesShown(), static_cast<int>(index) + 1) << "after move " << index;
        EXPECT_EQ(Controller().board, After(solve, static_cast<int>(index) + 1));
    }
    RunSeconds(1.0f);
    EXPECT_TRUE(Replay().Timeline().Finished());
    EXPECT_EQ(Replay().MovesShown(), static_cast<int>(solve.moves.size()));
    EXPECT_TRUE(Controller().board.IsSolved());
    EXPECT_EQ(Replay().textClock->Text(), UIReplay::ClockText(static_cast<double>(solve.timeMs)));
    ExpectTilesWhereTheBoardHasThem(Controller(), "at the end");
    // Nobody plays a replay: a tap on a tile moves nothing.
    const Board before = Controller().board;
    TapTile(Controller().board.At(Controller().board.LegalMoves().front()));
    RunFrames(10);
    EXPECT_EQ(Controller().board, before);
}

TEST_F(ReplayTest, PauseSpeedsAndStepsMoveTheBoardAsThePlayerAsks) {
    const SolveRecord solve = ThreeByThreeSolve(12, 500);
    ASSERT_TRUE(Replay().Watch(solve));
    RunSeconds(ReplayTimeline::kLeadInMs / 1000.0f + 0.55f);
    ASSERT_EQ(Replay().MovesShown(), 2);

    Press("OnReplayPauseButtonClick");
    EXPECT_EQ(Replay().textPause->Text(), "Play");
    RunSeconds(3.0f);
    EXPECT_EQ(Replay().MovesShown(), 2) << "paused";

    // Steps go a move either way and back to the very start, the board with them.
    const struct {
        const char* button;
        int shown;
    } steps[] = {{"OnReplayStepForwardButtonClick", 3}, {"OnReplayStepBackButtonClick", 2},
                 {"OnReplayStepBackButtonClick", 1},    {"OnReplayStepBackButtonClick", 0},
                 {"OnReplayStepBackButtonClick", 0},    {"OnReplayStepForwardButtonClick", 1}};
    for (const auto& step : steps) {
        Press(step.button);
        RunFrames(10);
        EXPECT_EQ(Replay().MovesShown(), step.shown) << step.button;
        EXPECT_EQ(Controller().board, After(solve, step.shown)) << step.button;
        ExpectTilesWhereTheBoardHasThem(Controller(), step.button);
    }
    // Steps faster than a slide takes: each slide still on its way ends before the next one begins.
    Press("OnReplayStepForwardButtonClick");
    Press("OnReplayStepForwardButtonClick");
    Press("OnReplayStepBackButtonClick");
    Press("OnReplayStepBackButtonClick");
    RunFrames(10);
    EXPECT_EQ(Replay().MovesShown(), 1);
    ExpectTilesWhereTheBoardHasThem(Controller(), "after quick steps");

    // x4: the rest of the moves, 500 ms apart, come 125 ms apart.
    Press("OnReplaySpeedButtonClick");
    Press("OnReplaySpeedButtonClick");
    EXPECT_EQ(Replay().textSpeed->Text(), "\u00D74");
    Press("OnReplayPauseButtonClick");
    const int left = static_cast<int>(solve.moves.size()) - 1;
    RunSeconds(0.125f * static_cast<float>(left) - 0.1f);
    EXPECT_LT(Replay().MovesShown(), static_cast<int>(solve.moves.size()));
    RunSeconds(0.2f);
    EXPECT_TRUE(Replay().Timeline().Finished());
    EXPECT_TRUE(Controller().board.IsSolved());

    // Closed, the replay leaves for the main menu.
    Press("OnReplayCloseButtonClick");
    RunFrames(2);
    EXPECT_FALSE(Replay().IsShown());
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(tessaly::UIGameplayManager::Instance()->mainmenuPanel->ActiveSelf());
}

TEST_F(ReplayTest, ASolveThatDoesNotFitItsBoardIsRefusedAndNothingChanges) {
    SolveRecord solve = ThreeByThreeSolve(13, 200);
    struct Case {
        const char* what;
        std::function<void(SolveRecord&)> spoil;
    };
    const Case cases[] = {
        {"a move no tile can make", [](SolveRecord& s) { s.moves[3].cell = s.moves[2].cell; }},
        {"a start board that is not one", [](SolveRecord& s) { s.startBoard = "3x3:1,2"; }},
        {"a size other than its board's", [](SolveRecord& s) { s.columns = 4; }},
    };
    for (const Case& c : cases) {
        SolveRecord spoilt = solve;
        c.spoil(spoilt);
        EXPECT_FALSE(Replay().Watch(spoilt)) << c.what;
        EXPECT_FALSE(Replay().IsShown()) << c.what;
        EXPECT_FALSE(BarShown()) << c.what;
        EXPECT_TRUE(tessaly::UIGameplayManager::Instance()->mainmenuPanel->ActiveSelf()) << c.what;
    }
}

TEST_F(ReplayTest, TheWinPopupPlaysTheBestPossibleFromTheAttemptsOwnStartAndComesBack) {
    StartLevel(1, 1);
    const Board start = Controller().board;
    const auto& table = tessaly::solver::ThreeByThreeTable::Instance();
    const int best = *table.Distance(PositionOf(start));
    // A longer way than the best: two moves there and back, then the shortest way.
    const Vec2 gap = start.Gap();
    const Vec2 away = start.LegalMoves().front();
    TapTile(start.At(away));
    RunFrames(10);
    TapTile(Controller().board.At(gap));
    RunFrames(10);
    const auto rest = table.Solve(PositionOf(Controller().board));
    ASSERT_TRUE(rest);
    for (int cell : *rest) {
        TapTile(Numbers()[cell / 3][cell % 3]);
        RunFrames(10);
    }
    // The worker thread answers in real time.
    for (int frame = 0; frame < 3000 && !WinPopup().showBestButton->ActiveSelf(); ++frame) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    RunSeconds(1.0f);
    ASSERT_TRUE(WinPopup().showBestButton->ActiveInHierarchy());

    TapOn("PopupCanvas/UIPopupWin/Content/OnShowBestButtonClick");
    RunSeconds(1.0f);
    ASSERT_TRUE(Replay().IsShown());
    EXPECT_EQ(Replay().GetKind(), UIReplay::Kind::BestPossible);
    EXPECT_EQ(Replay().Timeline().MoveCount(), best);
    EXPECT_EQ(Replay().textTitle->Text(), "Best possible \u00B7 " + std::to_string(best) + " moves");
    // Tile by tile at a pace to follow: the replay began on the attempt's own start.
    EXPECT_LE(Replay().MovesShown(), 1);
    Board expected = start;
    for (int shown = 0; shown < best; ++shown) {
        for (int frame = 0; frame < 60 && Replay().MovesShown() == shown; ++frame) RunFrames(1);
        EXPECT_EQ(Replay().MovesShown(), shown + 1);
        const Vec2 moved = Controller().board.Gap();
        expected.Slide(moved);
        EXPECT_EQ(Controller().board, expected);
    }
    EXPECT_TRUE(Controller().board.IsSolved());

    // Closed, the win popup is back with its buttons.
    Press("OnReplayCloseButtonClick");
    RunSeconds(1.0f);
    EXPECT_EQ(tessaly::UIPopupController::Instance()->showPopup, tessaly::UIPopupController::ShowPopup::Win);
    EXPECT_TRUE(WinPopup().IsOpen());
}

TEST_F(ReplayTest, TheWinPopupCopiesTheStartBoardAsTextOrSaysTheClipboardRefusedIt) {
    const Board start = WinALevel();
    ASSERT_TRUE(WinPopup().copyBoardButton->ActiveInHierarchy());
    TapOn("PopupCanvas/UIPopupWin/Content/OnCopyBoardButtonClick");
    auto& clipboard = dynamic_cast<engine::MemoryClipboard&>(Engine().GetClipboard());
    EXPECT_EQ(clipboard.LastText(), tessaly::TextNotation::BoardToText(start));
    EXPECT_EQ(tessaly::TextNotation::BoardFromText(clipboard.LastText()), start);
    EXPECT_EQ(WinPopup().copyNote.note->Text(), "Board copied");

    clipboard.SetRefusing(true);
    TapOn("PopupCanvas/UIPopupWin/Content/OnCopyBoardButtonClick");
    EXPECT_EQ(WinPopup().copyNote.note->Text(), "The clipboard did not take the board");
    EXPECT_TRUE(WinPopup().IsOpen()) << "a copy changes nothing else";
}

TEST_F(ReplayTest, AWonLevelIsWatchedAgainFromItsPopupAtItsOwnTimesAndItsSolveCopiesAsText) {
    const Board start = WinALevel();
    const int taps = *tessaly::solver::ThreeByThreeTable::Instance().Distance(PositionOf(start));
    ASSERT_TRUE(WinPopup().watchAgainButton->ActiveInHierarchy()) << "the win's solve is in the history";
    ASSERT_TRUE(WinPopup().copySolveButton->ActiveInHierarchy());

    TapOn("PopupCanvas/UIPopupWin/Content/OnCopySolveButtonClick");
    const std::string solveText = Engine().GetClipboard().LastText();
    const auto copied = tessaly::TextNotation::SolveFromText(start, solveText);
    ASSERT_TRUE(copied) << solveText;
    EXPECT_TRUE(Played(start, *copied).IsSolved()) << solveText;
    EXPECT_EQ(WinPopup().copyNote.note->Text(), "Solve copied");

    TapOn("PopupCanvas/UIPopupWin/Content/OnWatchAgainButtonClick");
    RunSeconds(1.0f);
    ASSERT_TRUE(Replay().IsShown());
    EXPECT_EQ(Replay().GetKind(), UIReplay::Kind::Solve);
    EXPECT_EQ(Replay().Timeline().MoveCount(), taps);
    EXPECT_EQ(Controller().board.IsSolved(), false) << "the replay starts on the level's own start";
    // The taps came eleven frames apart (a tap's own frame and ten): the solve replays in as long.
    RunSeconds(static_cast<float>(taps) * 11.0f * kFrame + 1.0f);
    EXPECT_TRUE(Replay().Timeline().Finished());
    EXPECT_EQ(Replay().MovesShown(), taps);
    EXPECT_TRUE(Controller().board.IsSolved());
    Press("OnReplayCloseButtonClick");
    RunSeconds(1.0f);
    EXPECT_TRUE(WinPopup().IsOpen());
}

}  // namespace
