// The play model on its own: what a tap does and why it may do nothing, undo,
// and the phases an attempt goes through, with no engine and no tiles.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Play.h"
#include "core/SavedAttempt.h"

using tessaly::Board;
using tessaly::Phase;
using tessaly::Play;
using tessaly::Refusal;
using tessaly::Vec2;

namespace {
// A 3 x 3 board in play with one tile out: 1 2 3 / 4 5 6 / 7 _ 8.
Play OneFromSolved() {
    // The helper walks the calls an attempt needs, in order: reset with a limit of 0, scramble,
    // build the solved board, shift, keep the start board, play. The shift has to come before
    // KeepStartBoard so that the kept board is the one with a tile out, not the solved one.
    Play play;
    play.Reset(0.0f);
    play.Scramble();
    play.Build(3, 3);
    // Cells are (column, row) counted from the top left. The gap of a solved 3 x 3 board is (2,
    // 2), so shifting (1, 2) slides the 8 right and leaves the gap at (1, 2). The tests below
    // expect this setup shift to be absent from the move count and the history.
    EXPECT_TRUE(play.Shift(Vec2(1, 2), true));
    play.KeepStartBoard();
    play.StartPlaying();
    return play;
}
}  // namespace

// Each row starts from a fresh board with its gap at (1, 2), so a cell can move only if it shares
// column 1 or row 2 with the gap. The flag tutorialTile is separate from the refusal: the
// tutorial's own tile reports true even when moving slides make the tap fail.
TEST(Play, ATapMovesAndCountsOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::optional<Vec2> gate;
        bool tilesMoving;
        Vec2 cell;
        Refusal refusal;
        bool tutorialTile;
        bool freePlay = false;  // free play's rules: every move counts
    };
    const Case cases[] = {
        {"in line with the gap", std::nullopt, false, Vec2(2, 2), Refusal::None, false},
        {"pushing the line", std::nullopt, false, Vec2(1, 0), Refusal::None, false},
        {"out of line", std::nullopt, false, Vec2(0, 0), Refusal::CannotMove, false},
        {"the gap itself", std::nullopt, false, Vec2(1, 2), Refusal::CannotMove, false},
        {"off the board", std::nullopt, false, Vec2(3, 2), Refusal::CannotMove, false},
        {"while tiles move", std::nullopt, true, Vec2(2, 2), Refusal::TilesMoving, false},
        {"another tile than the tutorial's", Vec2(0, 2), false, Vec2(2, 2), Refusal::NotTheTutorialTile, false},
        {"the tutorial's tile", Vec2(2, 2), false, Vec2(2, 2), Refusal::None, true},
        {"the tutorial's tile while tiles move", Vec2(2, 2), true, Vec2(2, 2), Refusal::TilesMoving, true},
        {"while tiles move, in free play", std::nullopt, true, Vec2(2, 2), Refusal::None, false, true},
        {"pushing the line while tiles move, in free play", std::nullopt, true, Vec2(1, 0), Refusal::None, false, true},
        {"out of line while tiles move, in free play", std::nullopt, true, Vec2(0, 0), Refusal::CannotMove, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play play = OneFromSolved();
        const Board before = play.GetBoard();
        // BeginFree gets the same board back, so `before` still holds for the free-play row whose
        // tap is refused.
        if (c.freePlay) play.BeginFree(play.GetBoard());
        play.SetGate(c.gate);
        const tessaly::TapResult result = play.Tap(c.cell, c.tilesMoving);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.tutorialTile, c.tutorialTile);
        EXPECT_EQ(result.Moved(), c.refusal == Refusal::None);
        // One tap is one move and one history entry, however many tiles it pushes. Tapping (1, 0)
        // slides the 2 and the 5, which gives currentMoves 1 but tileSlides 2.
        const int moved = result.Moved() ? 1 : 0;
        EXPECT_EQ(play.GetAttempt().currentMoves, moved);
        EXPECT_EQ(play.GetAttempt().history.size(), static_cast<std::size_t>(moved));
        if (result.Moved()) {
            EXPECT_EQ(play.GetAttempt().tileSlides, static_cast<int>(result.move->tiles.size()));
            EXPECT_EQ(play.GetBoard().Gap(), c.cell) << "the tapped cell is the new gap";
        } else {
            EXPECT_EQ(play.GetBoard(), before) << "a refused tap changes nothing";
        }
    }
}

// The first free tap moves the 8 back and puts the gap at (2, 2); the second pushes the 6 down
// into it. Both are told that tiles still move, yet both count, while the refused tap before them
// adds nothing.
TEST(Play, OnlyFreePlayTakesATapWhileTilesMoveAndALevelAfterItWaitsAgain) {
    Play play = OneFromSolved();
    EXPECT_EQ(play.Tap(Vec2(2, 2), true).refusal, Refusal::TilesMoving);
    play.BeginFree(play.GetBoard());
    ASSERT_TRUE(play.Tap(Vec2(2, 2), true).Moved());
    ASSERT_TRUE(play.Tap(Vec2(2, 1), true).Moved());
    EXPECT_EQ(play.GetAttempt().currentMoves, 2);

    // No BeginFree follows this reset, so the free-play rule must not outlive the attempt that set
    // it. On the newly built board (2, 1) is in line with the gap at (2, 2), so only the moving
    // tiles can be the reason for the refusal.
    play.Reset(0.0f);
    play.Build(3, 3);
    play.StartPlaying();
    EXPECT_FALSE(play.EveryMoveCounts());
    EXPECT_EQ(play.Tap(Vec2(2, 1), true).refusal, Refusal::TilesMoving) << "a level after free play waits for slides";
}

// The tapped tile (2, 2) is next to the gap and would move during play, so the phase alone
// explains each refusal.
TEST(Play, NoPhaseButPlayingTakesATap) {
    Play play = OneFromSolved();
    play.Leave();
    EXPECT_EQ(play.Tap(Vec2(2, 2), false).refusal, Refusal::NotPlaying);
    play.Scramble();
    EXPECT_EQ(play.Tap(Vec2(2, 2), false).refusal, Refusal::NotPlaying);
    EXPECT_EQ(play.GetAttempt().currentMoves, 0);
}

TEST(Play, AnUndoTakesTheLastMoveBackAndCountsAsAMove) {
    Play play = OneFromSolved();
    const Board start = play.GetBoard();
    ASSERT_TRUE(play.Tap(Vec2(1, 0), false).Moved());  // pushes 5 and 2 down
    EXPECT_FALSE(play.Undo(true)) << "not while tiles move";
    // A set gate blocks undo whatever cell it names; clearing it makes the same call succeed.
    play.SetGate(Vec2(1, 0));
    EXPECT_FALSE(play.Undo(false)) << "not in the tutorial";
    play.SetGate(std::nullopt);
    const std::optional<tessaly::Move> undone = play.Undo(false);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->tiles.size(), 2u);
    EXPECT_EQ(play.GetBoard(), start);
    EXPECT_EQ(play.GetAttempt().currentMoves, 2);
    // The push slid two tiles and the undo slides the same two back, so 2 + 2 = 4 slides over 1 +
    // 1 = 2 moves. The undo leaves no history entry of its own, which is why the next call finds
    // nothing and cannot redo the push.
    EXPECT_EQ(play.GetAttempt().tileSlides, 4) << "the slides back count too";
    EXPECT_FALSE(play.Undo(false)) << "nothing left to take back";
}

TEST(Play, AnAttemptGoesFromPlayToItsWinAndIsOverOnceRecorded) {
    Play play = OneFromSolved();
    EXPECT_FALSE(play.CanStart()) << "an attempt runs";
    ASSERT_TRUE(play.Tap(Vec2(2, 2), false).Moved());
    EXPECT_FALSE(play.CheckSolved(true)) << "the win waits for the last slide";
    EXPECT_EQ(play.GetPhase(), Phase::Playing);
    EXPECT_TRUE(play.CheckSolved(false));
    EXPECT_EQ(play.GetPhase(), Phase::WinDelay);
    EXPECT_TRUE(play.CanStart()) << "a solved board is no attempt running";
    EXPECT_FALSE(play.Tick(1.0f).ran) << "the clock stopped at the win";
    // The 8 at (1, 2) lies beside the gap of the solved board, so it is the phase that refuses
    // this tap, not the position.
    EXPECT_EQ(play.Tap(Vec2(1, 2), false).refusal, Refusal::NotPlaying);
    // The records are handed in by the caller: 12 moves and 40 seconds have nothing to do with
    // this one-move attempt and are only carried on it.
    play.FinishWin(12, 40.0f);
    EXPECT_EQ(play.GetPhase(), Phase::Over);
    EXPECT_EQ(play.GetAttempt().recordMoves, 12);
    EXPECT_FLOAT_EQ(play.GetAttempt().recordTime, 40.0f);
    play.StartPlaying();
    EXPECT_EQ(play.GetPhase(), Phase::Over) << "a won board plays no more";
    play.Leave();
    EXPECT_EQ(play.GetPhase(), Phase::Idle);
}

TEST(Play, ASaveTakenUpOutOfTimeIsLostAndAnyOtherWaitsToBePlayed) {
    // The limit is inclusive: 10 of 90 seconds leaves the attempt waiting in Scrambling until
    // StartPlaying, while exactly 90 is already lost. Revive succeeds only in the lost case.
    for (const float counted : {10.0f, 90.0f}) {
        SCOPED_TRACE(std::to_string(counted) + " s counted");
        tessaly::SavedAttempt saved;
        saved.board = *Board::FromText("3x3:1,2,3/4,5,6/7,0,8");
        saved.moves = 7;
        saved.currentTime = counted;
        saved.timeCounter = counted;
        saved.timeLimit = 90.0f;
        Play play;
        play.Reset(90.0f);
        play.Scramble();
        play.Build(3, 3);
        play.Resume(saved);
        EXPECT_EQ(play.GetBoard(), saved.board);
        EXPECT_EQ(play.GetAttempt().currentMoves, 7);
        EXPECT_TRUE(play.GetAttempt().history.empty()) << "nothing before the resume can be undone";
        const bool outOfTime = counted >= 90.0f;
        EXPECT_EQ(play.GetPhase(), outOfTime ? Phase::Lost : Phase::Scrambling);
        EXPECT_EQ(play.Revive(30.0f), outOfTime);
    }
}
