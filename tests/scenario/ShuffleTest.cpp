// Scrambling: move counts, reachable boards, the fixed tutorial scrambles
// and the half-second pause before play.

#include <gtest/gtest.h>

#include "levels/LevelManager.h"
#include "levels/TutorialManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

using tessaly::GameController;
using tessaly::GameState;
using tessaly::LevelData;
using tessaly::State;
using tessaly::Vec2;
using test_support::GameFixture;

namespace {
using Rows = std::vector<std::vector<int>>;

// Fills just the four fields these tests need; the rest keep the defaults of LevelData. The id
// falls back to 0, so a test that must stay clear of the fixed tutorial scrambles has to pass
// another one.
LevelData Level(int mode, int columns, int rows, int id = 0) {
    LevelData level;
    level.mode = mode;
    level.id = id;
    level.col = columns;
    level.row = rows;
    return level;
}

// Whether a board can be solved: the classic parity rule of sliding puzzles.
bool IsSolvable(const Rows& numbers) {
    // The board must have at least one row, since the width is read from the first. The gap is
    // left out of the sequence and remembered by its row, with the bottom row as 1.
    const int rows = static_cast<int>(numbers.size());
    const int columns = static_cast<int>(numbers.front().size());
    std::vector<int> sequence;
    int gapRowFromBottom = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (numbers[r][c] == 0)
                gapRowFromBottom = rows - r;
            else
                sequence.push_back(numbers[r][c]);
        }
    }
    // An inversion is a larger number standing before a smaller one. The board 1 2 3 / 0 5 6 / 4 7
    // 8 has two, 5 before 4 and 6 before 4, so it can be solved.
    int inversions = 0;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        for (std::size_t j = i + 1; j < sequence.size(); ++j) inversions += sequence[i] > sequence[j];
    }
    // On an odd width a vertical slide carries a tile past an even number of others, so the parity
    // of the inversions never changes and must be even, as on the solved board.
    if (columns % 2 == 1) return inversions % 2 == 0;
    // On an even width a vertical slide flips both the inversions and the gap's row, so their sum
    // keeps its parity. Solved, it is 0 + 1, which is odd.
    return (inversions + gapRowFromBottom) % 2 == 1;
}
}  // namespace

class ShuffleTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }
};

TEST(ShuffleCount, GrowsWithTheLongerSideOfTheBoard) {
    // The values are 200 * side / 3 rounded down: side 4 gives 266 and side 14 gives 933. Both
    // orientations are asked, so neither columns nor rows may be favoured.
    const int expected[] = {200, 266, 333, 400, 466, 533, 600, 666, 733, 800, 866, 933};
    for (int side = 3; side <= 14; ++side) {
        EXPECT_EQ(GameController::GetShuffleCount(Level(1, side, 3)), expected[side - 3]) << side;
        EXPECT_EQ(GameController::GetShuffleCount(Level(1, 3, side)), expected[side - 3]) << side;
    }
}

TEST_F(ShuffleTest, StartedBoardsAreScrambledSolvableAndCountNoMoves) {
    struct Case {
        int columns, rows;
    };
    // Odd and even widths are both here because IsSolvable follows a different rule for each.
    for (Case c : {Case{3, 3}, Case{3, 4}, Case{4, 4}, Case{5, 4}, Case{8, 10}, Case{14, 14}}) {
        const LevelData level = Level(1, c.columns, c.rows, 5);  // no tutorial
        Controller().EndAttempt();
        Controller().StartGame(level);
        const Rows numbers = Numbers();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(c.rows));
        EXPECT_TRUE(IsSolvable(numbers)) << c.columns << "x" << c.rows;
        EXPECT_FALSE(Controller().GameOver()) << c.columns << "x" << c.rows << " came out solved";
        EXPECT_EQ(Controller().attempt.currentMoves, 0);
        EXPECT_EQ(SlideSounds(), 0);
        // The kept gap is where the board has no tile.
        const Vec2 gap = Controller().EmptyGrid();
        EXPECT_EQ(numbers[gap.y][gap.x], 0);
    }
}

TEST_F(ShuffleTest, PlayBeginsHalfASecondAfterTheFrameOfTheShuffle) {
    Controller().StartGame(Level(1, 3, 3));
    EXPECT_EQ(GameState::Get(), State::Shuffle);
    RunFrames(30);
    EXPECT_EQ(GameState::Get(), State::Shuffle);
    // Play comes on frame 31 and not 30: the first frame belongs to the shuffle, and the pause is
    // counted from there.
    RunFrames(1);
    EXPECT_EQ(GameState::Get(), State::Play);
}

TEST_F(ShuffleTest, TutorialLevelsStartFromTheirFixedScramble) {
    struct Case {
        int mode;
        Rows numbers;
        Vec2 gap;
    };
    // The gap is column then row, while the board is indexed row first: {0, 1} is the 0 that opens
    // the second row.
    const Case cases[] = {
        {1, {{1, 2, 3}, {0, 5, 6}, {4, 7, 8}}, {0, 1}},
        {2, {{1, 2, 3}, {4, 6, 0}, {7, 5, 8}}, {2, 1}},
        {3, {{1, 2, 0}, {5, 6, 3}, {4, 7, 8}}, {2, 0}},
    };
    for (const Case& c : cases) {
        Controller().EndAttempt();
        const LevelData level = Level(c.mode, 3, 3);
        // The tutorial decides at the start; here it is switched on by hand.
        Controller().currLevelData = &level;
        Controller().Reset();
        Controller().puzzleSize = Vec2(3, 3);
        Controller().useImage = false;
        Controller().CreatePuzzle();
        tessaly::TutorialManager::SetOnTutorial(true);
        Controller().ShufflePuzzleImmediately();
        // The flag is static, so left on it would reach the next case and later tests.
        tessaly::TutorialManager::SetOnTutorial(false);
        EXPECT_EQ(Numbers(), c.numbers) << "mode " << c.mode;
        EXPECT_EQ(Controller().EmptyGrid(), c.gap) << "mode " << c.mode;
        // The level lives only for this turn of the loop, so the controller must let go of it
        // before the frames below run and before it is destroyed.
        Controller().currLevelData = nullptr;
        RunSeconds(0.6f);
    }
}

TEST_F(ShuffleTest, TheSameSeedGivesTheSameBoard) {
    Controller().StartGame(Level(1, 4, 4, 5));
    const Rows first = Numbers();
    // A fresh engine starts the random numbers from the seed again; a second game on the running
    // engine would continue the sequence.
    StartEngine(Options{});
    Controller().StartGame(Level(1, 4, 4, 5));
    EXPECT_EQ(Numbers(), first);
    Options otherSeed;
    otherSeed.seed = 99;
    StartEngine(otherSeed);
    Controller().StartGame(Level(1, 4, 4, 5));
    EXPECT_NE(Numbers(), first);
}

TEST_F(ShuffleTest, TheAnimatedShuffleWaitsForTheGamePanelToFinishAppearing) {
    BuildBoard(3, 3, {tessaly::Vec2(1, 2), tessaly::Vec2(1, 1)});
    RunSeconds(0.5f);
    engine::GameObject& panel = *tessaly::UIGameplayManager::Instance()->gamePanel;
    // Shown afresh: the panel fades in again, and the shuffle must not start under it.
    panel.SetActive(false);
    panel.SetActive(true);
    const auto before = Numbers();
    // At one second long, the shuffle is still under way at the last check, 0.4 seconds after it
    // was asked for.
    Controller().shuffleDuration = 1.0f;
    Controller().ShufflePuzzle();
    RunSeconds(0.15f);
    EXPECT_EQ(Numbers(), before) << "no tile moves while the panel is still appearing";
    EXPECT_EQ(GameState::Get(), State::Shuffle);
    RunSeconds(0.25f);
    EXPECT_NE(Numbers(), before) << "the shuffle runs once the panel is fully shown";
}
