// Every won level is a solve of the history as well: one row a win, with the
// level, the tiles as shown, the clock to the millisecond, both move counts,
// and the moves with their times, which replay from the start board to the
// solved board, across a kill and relaunch too.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "core/SolveHistory.h"
#include "engine/WallClock.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "solver/ThreeByThreeTable.h"
#include "support/GameFixture.h"

using tessaly::Board;
using tessaly::SolveRecord;
using test_support::GameFixture;

namespace {

// 2027-01-03 09:30:00 UTC.
const engine::WallClock::TimePoint kWinDay{std::chrono::seconds(1799055000)};

// The board the moves lead to from the solve's start board; none when a move is not legal there.
std::optional<Board> Replayed(const SolveRecord& solve) {
    std::optional<Board> board = Board::FromText(solve.startBoard);
    if (!board) return std::nullopt;
    for (const tessaly::TimedMove& move : solve.moves) {
        if (!board->Slide(move.cell)) return std::nullopt;
    }
    return board;
}

}  // namespace

class LevelSolvesTest : public GameFixture {
protected:
    void SetUp() override { StartGame(); }

    // A game started afresh, as on a new phone.
    void StartGame() {
        Options options;
        options.display = true;  // the picture levels need their pictures cut
        options.wallClock = &clock_;
        StartEngine(options);
    }

    std::vector<SolveRecord> Solves() { return tessaly::SolveHistory(Engine().Preferences()).All(); }

    // Plays the 3 x 3 table's solution tap by tap, then waits until the win is recorded
    // (a picture level shows its picture for three seconds first).
    void SolveTheBoard() {
        tessaly::solver::Position position{3, 3, {}};
        for (const auto& row : Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
        const auto solution = tessaly::solver::ThreeByThreeTable::Instance().Solve(position);
        ASSERT_TRUE(solution);
        for (int cell : *solution) {
            TapTile(Numbers()[cell / 3][cell % 3]);
            RunFrames(10);
        }
        RunSeconds(3.5f);
        ASSERT_EQ(Controller().GetPhase(), tessaly::Phase::Over);
    }

    // A detour before the solution: a move and its undo, which the history keeps as two moves.
    void MoveAndTakeBack() {
        MoveOnce();
        PressKey("Backspace");
        RunFrames(10);
        ASSERT_EQ(Controller().attempt.currentMoves, 2);
    }

    // Everything a level's row must say about the attempt just won.
    void ExpectRowOfTheWin(const SolveRecord& solve, int mode, int id) {
        const tessaly::LevelData& level = tessaly::LevelManager::Instance()->LevelsOfMode(mode).at(id);
        const tessaly::Attempt& attempt = Controller().attempt;
        EXPECT_EQ(solve.kind, "level");
        EXPECT_EQ(solve.level, std::to_string(mode) + ":" + std::to_string(id));
        EXPECT_EQ(solve.tileMode, mode - 1);
        EXPECT_EQ(solve.picture, mode == 1 ? "" : level.image);
        EXPECT_EQ(solve.columns, 3);
        EXPECT_EQ(solve.rows, 3);
        EXPECT_EQ(solve.finishedAtMs, 1799055000000);
        EXPECT_EQ(solve.timeMs, std::llround(attempt.currentTime * 1000.0)) << "the level's own clock";
        EXPECT_GT(solve.timeMs, 1000);
        EXPECT_EQ(solve.lineMoves, attempt.currentMoves);
        EXPECT_EQ(solve.tileSlides, attempt.tileSlides);
        ASSERT_EQ(static_cast<int>(solve.moves.size()), solve.lineMoves);
        EXPECT_LE(solve.moves.back().atMs, solve.timeMs);
        const std::optional<Board> replayed = Replayed(solve);
        ASSERT_TRUE(replayed) << "every move is legal where it was made";
        EXPECT_TRUE(replayed->IsSolved()) << "the moves lead from the start board to the solved board";
    }

    engine::ManualWallClock clock_{kWinDay};
};

TEST_F(LevelSolvesTest, AWonLevelOfEachModeIsOneRowOfTheHistory) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        StartGame();
        StartLevel(mode, 1);
        const std::string startBoard = Controller().board.ToText();
        RunSeconds(1.0f);
        MoveAndTakeBack();
        SolveTheBoard();

        const std::vector<SolveRecord> solves = Solves();
        ASSERT_EQ(solves.size(), 1u);
        ExpectRowOfTheWin(solves.back(), mode, 1);
        EXPECT_EQ(solves.back().startBoard, startBoard);
        // The undo is kept as the gap going back where it started.
        EXPECT_EQ(solves.back().moves[1].cell, Board::FromText(startBoard)->Gap());
        EXPECT_NE(solves.back().moves[0].cell, solves.back().moves[1].cell);
        const tessaly::LevelSaveData* record = tessaly::PlayerData::Instance()->GetLevelSaveData(mode, 1);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->recordMoves, solves.back().lineMoves) << "the row and the record tell of the same win";
    }
}

TEST_F(LevelSolvesTest, AWinAfterAKillKeepsTheMovesFromBeforeIt) {
    StartLevel(1, 1);
    const std::string startBoard = Controller().board.ToText();
    RunSeconds(0.8f);
    MoveOnce();
    MoveOnce();
    RunSeconds(1.0f);

    KillAndRelaunch();
    RunSeconds(0.6f);
    ASSERT_EQ(Controller().attempt.currentMoves, 2) << "the level was taken up where it stood";
    SolveTheBoard();

    const std::vector<SolveRecord> solves = Solves();
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].startBoard, startBoard) << "the start before the kill, not the board taken up";
    ExpectRowOfTheWin(solves[0], 1, 1);
}

TEST_F(LevelSolvesTest, RowsSurviveARelaunchAndEachWinAddsOne) {
    StartLevel(1, 1);
    SolveTheBoard();
    const std::vector<SolveRecord> first = Solves();
    ASSERT_EQ(first.size(), 1u);
    KillAndRelaunch();
    EXPECT_EQ(Solves(), first);
    StartLevel(1, 2);
    RunSeconds(0.5f);
    MoveOnce();
    MoveOnce();
    ASSERT_EQ(Controller().attempt.currentMoves, 2);
    // Not solved: a level left unsolved is no row.
    Controller().EndAttempt();
    EXPECT_EQ(Solves(), first);
    StartLevel(1, 1);
    SolveTheBoard();
    const std::vector<SolveRecord> solves = Solves();
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0], first[0]);
    ExpectRowOfTheWin(solves[1], 1, 1);
}
