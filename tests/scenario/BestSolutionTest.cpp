// The best possible solution of an attempt: found off the frame loop once play
// begins, and shown on the win popup beside the moves the player needed.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Label.h"
#include "levels/LevelManager.h"
#include "solver/LineByLineSolver.h"
#include "solver/ThreeByThreeTable.h"
#include "support/GameFixture.h"
#include "ui/UIBestSolution.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupWin.h"

using tessaly::GameState;
using tessaly::State;
using tessaly::solver::Position;
using test_support::GameFixture;

// Plays real levels while the best solution is worked out on a worker thread, then compares the
// answer and the win popup's text with the solvers called directly. BoardPosition turns the live
// board into a solver position, AwaitAnswer runs frames until the answer is there, and the tests
// win by tapping the solver's own cells. The answer belongs to the board the attempt began with,
// so that position must be read before the first tap. Moves count taps, whereas the best is
// counted in single tile slides.
class BestPossibleTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    const tessaly::UIBestSolution& Best() { return *Engine().FindObjectsOfType<tessaly::UIBestSolution>().at(0); }

    // Runs frames until the worker thread has answered (it needs real time, not frames).
    std::optional<tessaly::solver::BestSolution> AwaitAnswer() {
        // 3000 frames with a 2 ms sleep each allow at least six seconds of real time. After that
        // the result may still be empty, so callers assert it before use.
        for (int frame = 0; frame < 3000 && !Best().ForCurrentAttempt(); ++frame) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Best().ForCurrentAttempt();
    }

    Position BoardPosition() {
        Position position{Controller().board.Columns(), Controller().board.Rows(), {}};
        // Rows are joined from top to bottom, so the tile at column x of row y has index y *
        // columns + x, and the gap is stored as 0.
        for (const auto& row : Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
        return position;
    }

    tessaly::UIPopupWin& WinPopup() {
        return *tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupWin>(
            tessaly::UIPopupController::ShowPopup::Win);
    }
};

TEST_F(BestPossibleTest, PlayingTheOptimalSolutionShowsItMatchedTheBestPossible) {
    StartLevel(1, 1);
    const Position start = BoardPosition();
    ASSERT_FALSE(start.IsSolved());
    const auto answer = AwaitAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->optimal);
    EXPECT_EQ(answer->moves, tessaly::solver::ThreeByThreeTable::Instance().Distance(start));

    // Play the table's solution tap by tap, as a player would.
    const auto solution = tessaly::solver::ThreeByThreeTable::Instance().Solve(start);
    ASSERT_TRUE(solution);
    for (int cell : *solution) {
        // A solution lists the cells to tap, not tile numbers: on three columns, cell 5 is row 1,
        // column 2. The numbers are read afresh for each step because the previous tap has moved a
        // tile.
        TapTile(Numbers()[cell / start.columns][cell % start.columns]);
        RunFrames(10);
    }
    RunSeconds(0.5f);
    ASSERT_EQ(GameState::Get(), State::Menu);
    const std::string expected =
        "Solved in " + std::to_string(answer->moves) + " moves \u00B7 best possible " + std::to_string(answer->moves);
    EXPECT_EQ(WinPopup().movesSummary->Text(), expected);
    EXPECT_EQ(WinPopup().currentMoves->Text(), std::to_string(answer->moves) + " moves");
    EXPECT_EQ(WinPopup().recordMoves->Text(), std::to_string(answer->moves) + " moves") << "a first completion";
}

TEST_F(BestPossibleTest, APushedLineCountsOneMoveAndATileSlidePerTile) {
    StartLevel(1, 1);
    const tessaly::Vec2 gap = Controller().board.Gap();
    // The cell two away from the gap along its row (or column), still on the 3 x 3 board.
    const tessaly::Vec2 far = gap.x != 1 ? tessaly::Vec2(2 - gap.x, gap.y) : tessaly::Vec2(gap.x, 2 - gap.y);
    // With the gap in the centre no cell is two away: the formula gives (1, 1), the gap itself,
    // and the assertion stops the test.
    ASSERT_NE(far.y == gap.y ? far.x : far.y, 1);
    TapTile(Numbers()[far.y][far.x]);
    RunFrames(10);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    EXPECT_EQ(Controller().attempt.tileSlides, 2);
}

TEST_F(BestPossibleTest, AWinAfterTheGameWasKilledComparesWithTheBestFromTheAttemptsOwnStart) {
    StartLevel(1, 1);
    const Position start = BoardPosition();
    const std::optional<int> best = tessaly::solver::ThreeByThreeTable::Instance().Distance(start);
    ASSERT_TRUE(best);
    // Two moves that leave a board whose own best differs from the start's, so the two cannot be confused.
    const auto& table = tessaly::solver::ThreeByThreeTable::Instance();
    MoveOnce();
    // Each legal move is tried on a copy of the board first, and only the first one that changes
    // the distance is tapped.
    for (tessaly::Vec2 cell : Controller().board.LegalMoves()) {
        tessaly::Board next = Controller().board;
        next.Slide(cell);
        Position after{3, 3, {}};
        for (const auto& row : next.Numbers()) after.tiles.insert(after.tiles.end(), row.begin(), row.end());
        // Undoing the first move leads back to the start, whose distance is equal, so that cell is
        // passed over here.
        if (table.Distance(after) == best) continue;
        TapTile(Controller().board.At(cell));
        RunFrames(10);
        break;
    }
    ASSERT_NE(table.Distance(BoardPosition()), best);
    const int slides = Controller().attempt.tileSlides;
    // Two slides show that the loop did find a move and that each tap moved a single tile.
    ASSERT_EQ(slides, 2);

    KillAndRelaunch();
    EXPECT_EQ(Controller().attempt.tileSlides, slides);
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_EQ(Best().ForCurrentAttempt()->moves, *best) << "the start before the kill, not the board resumed";
    RunSeconds(0.6f);
    const auto solution = table.Solve(BoardPosition());
    ASSERT_TRUE(solution);
    for (int cell : *solution) {
        TapTile(Numbers()[cell / 3][cell % 3]);
        RunFrames(10);
    }
    RunSeconds(0.5f);
    // The two moves made before the kill still count, so the total is 2 plus the solution from the
    // resumed board.
    const int moves = 2 + static_cast<int>(solution->size());
    EXPECT_EQ(WinPopup().movesSummary->Text(),
              "Solved in " + std::to_string(moves) + " moves \u00B7 best possible " + std::to_string(*best));
}

TEST_F(BestPossibleTest, FourByFourIsOptimalAndLargerBoardsGetAPar) {
    StartLevel(1, 4);
    ASSERT_EQ(Controller().board.Columns(), 4);
    const auto optimal = AwaitAnswer();
    ASSERT_TRUE(optimal);
    EXPECT_TRUE(optimal->optimal);
    // The line-by-line solution is a valid one, so an optimal answer can match its length but not
    // exceed it.
    EXPECT_LE(optimal->moves, static_cast<int>(tessaly::solver::SolveLineByLine(BoardPosition())->size()));

    tessaly::UIGameplayManager::Instance()->ToMainMenu();
    RunSeconds(1.0f);
    StartLevel(1, 6);
    ASSERT_GT(Controller().board.Columns() * Controller().board.Rows(), 16);
    const auto par = AwaitAnswer();
    ASSERT_TRUE(par);
    EXPECT_FALSE(par->optimal);
    // Above 16 cells the answer is that solver's own length, hence a par and not a proven best.
    EXPECT_EQ(par->moves, static_cast<int>(tessaly::solver::SolveLineByLine(BoardPosition())->size()));
}

TEST(BestSolutionSummaryTest, SaysBestPossibleOrParOrOnlyTheMoves) {
    using tessaly::UIBestSolution;
    // The flag picks the wording: true gives "best possible", false gives "par". With moves and
    // slides equal, as in 38 and 38, the slides are left out.
    const tessaly::solver::BestSolution optimal{22, true};
    EXPECT_EQ(UIBestSolution::Summary(38, 38, optimal), "Solved in 38 moves \u00B7 best possible 22");
    EXPECT_EQ(UIBestSolution::Summary(300, 300, tessaly::solver::BestSolution{140, false}),
              "Solved in 300 moves \u00B7 par 140");
    // Pushed lines: fewer moves than tile slides, and the best is counted in slides.
    EXPECT_EQ(UIBestSolution::Summary(18, 25, optimal), "Solved in 18 moves (25 tile slides) \u00B7 best possible 22");
    // Without an answer the second half is dropped, and a single move takes the singular.
    EXPECT_EQ(UIBestSolution::Summary(1, 1, std::nullopt), "Solved in 1 move");
}
