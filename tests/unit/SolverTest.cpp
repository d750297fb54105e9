// The solvers: solvability, the exact 3 x 3 table, the 4 x 4 pattern-database
// search against published optimal lengths, the line-by-line par solver on every
// board size, and the worker that answers off the frame loop.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "solver/BestSolution.h"
#include "solver/FourByFourSearch.h"
#include "solver/LineByLineSolver.h"
#include "solver/PatternDatabase.h"
#include "solver/SolverWorker.h"
#include "solver/ThreeByThreeTable.h"
#include "support/KorfPositions.h"

namespace tessaly::solver {
namespace {

// Boards come from random slides, a shuffle, the Korf file or hand-written arrays, go through a
// solver, and most answers are checked twice: the length against a known or separately computed
// value, and the moves by replaying them with SolutionSolves. The exact 3 x 3 table and the 4 x 4
// search also serve as the yardstick for the line-by-line par. The 4 x 4 tests share the databases
// that Databases() reads once, while the worker tests hand over the path of the same file. Each
// random generator has a fixed seed, so a failing board comes back on the next run.
const std::string kDatabaseFile = std::string(TESSALY_TEST_RESOURCES) + "/Solver/fifteen.pdb";

// A position reached from solved by random legal slides (never straight back), so always solvable.
Position RandomWalk(int columns, int rows, int slides, std::mt19937& random) {
    Position position = Position::Solved(columns, rows);
    // No cell has the number -1, so the first slide is free to go any legal way.
    int previousGap = -1;
    for (int i = 0; i < slides; ++i) {
        const int gap = position.GapCell();
        std::vector<int> choices;
        // The four neighbours are offered without looking at the edges. Slide has to turn down
        // those off the board and those that wrap into another row, such as gap - 1 when the gap
        // is in column 0.
        for (int cell : {gap - columns, gap + columns, gap - 1, gap + 1}) {
            if (cell == previousGap) continue;
            // Slide changes the position when it succeeds, so each candidate is tried on a copy.
            Position trial = position;
            if (trial.Slide(cell)) choices.push_back(cell);
        }
        // The distribution includes its upper bound, hence size() - 1. The list must not be empty
        // or that bound would wrap around; even a corner gap has two neighbours, and at most one
        // of them is ruled out as the way back.
        position.Slide(choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)]);
        // The tile just moved now stands in the old gap, so sliding that cell next would undo this
        // step.
        previousGap = gap;
    }
    return position;
}

// A random arrangement of the tiles, solvable or not.
Position RandomPermutation(int columns, int rows, std::mt19937& random) {
    Position position = Position::Solved(columns, rows);
    // The gap is shuffled along with the tiles, so it can land in any cell. Callers that need a
    // solvable board must check the result and repair it.
    std::shuffle(position.tiles.begin(), position.tiles.end(), random);
    return position;
}

const AdditivePatternDatabases& Databases() {
    // The static is filled on the first call and shared by the tests after that, so the file is
    // read once. If the lambda throws, the static stays unset and the next caller tries the file
    // again.
    static const AdditivePatternDatabases databases = [] {
        std::ifstream in(kDatabaseFile, std::ios::binary);
        std::optional<AdditivePatternDatabases> read = AdditivePatternDatabases::Read(in);
        if (!read) throw std::runtime_error("no pattern databases at " + kDatabaseFile);
        // The move is spelled out because *read is an lvalue, and returning it plainly would copy
        // the tables.
        return std::move(*read);
    }();
    return databases;
}

TEST(PositionTest, SolvabilityFollowsFromTheSlides) {
    struct Case {
        Position position;
        bool solvable;
    };
    // On an odd width the parity of the inversions decides alone; on an even width the gap's row
    // counts too. In the 4 x 4 with 12 in the last cell, 12 follows 13, 14 and 15, three
    // inversions, and the gap one row up makes up for the odd count. In the last 4 x 3, swapping 9
    // and 10 adds a fourth inversion, which breaks that balance.
    const Case cases[] = {
        {Position::Solved(3, 3), true},
        {{3, 3, {2, 1, 3, 4, 5, 6, 7, 8, 0}}, false},
        {{4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0}}, false},
        {{4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}}, true},
        // The gap one row up without the column slide: even widths care about the gap's row.
        {{4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15}}, true},
        {{4, 3, {1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 8}}, true},
        {{4, 3, {1, 2, 3, 4, 5, 6, 0, 7, 9, 10, 11, 8}}, true},
        {{4, 3, {1, 2, 3, 4, 5, 6, 0, 7, 10, 9, 11, 8}}, false},
        {{3, 3, {1, 2, 3, 4, 5, 6, 7, 8}}, false},     // a cell short
        {{3, 3, {1, 1, 3, 4, 5, 6, 7, 8, 0}}, false},  // a tile twice
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.position.IsSolvable(), c.solvable) << ::testing::PrintToString(c.position.tiles);
    }
    std::mt19937 random(7);
    // Each size gives one board of odd width and one of even width, so both forms of the parity
    // rule meet positions that are solvable by construction.
    for (int size = 3; size <= 6; ++size) {
        EXPECT_TRUE(RandomWalk(size, size + 1, 200, random).IsSolvable());
        EXPECT_TRUE(RandomWalk(size + 1, size, 200, random).IsSolvable());
    }
}

TEST(ThreeByThreeTableTest, ReachesHalfOfAllArrangementsAndTheHardestTakeThirtyOne) {
    const ThreeByThreeTable& table = ThreeByThreeTable::Instance();
    // Half of the 9! = 362880 arrangements can be reached by slides, which is 181440.
    EXPECT_EQ(table.ReachableCount(), 181440);
    EXPECT_EQ(table.LargestDistance(), 31);
    // The two positions known to need 31 moves.
    for (const Position& hardest :
         {Position{3, 3, {8, 6, 7, 2, 5, 4, 3, 0, 1}}, Position{3, 3, {6, 4, 7, 8, 5, 0, 3, 2, 1}}}) {
        EXPECT_EQ(table.Distance(hardest), 31);
        const std::optional<Solution> solution = table.Solve(hardest);
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->size(), 31u);
        // The right length alone would not show that the moves are legal or end at the solved
        // board, so they are replayed.
        EXPECT_TRUE(SolutionSolves(hardest, *solution));
    }
    EXPECT_EQ(table.Distance(Position::Solved(3, 3)), 0);
    EXPECT_EQ(table.Distance({3, 3, {1, 2, 3, 4, 5, 6, 7, 0, 8}}), 1);
    // Distance is empty both for an arrangement that slides cannot reach and, on the next line,
    // for a board of another size. Neither is reported as a number.
    EXPECT_FALSE(table.Distance({3, 3, {2, 1, 3, 4, 5, 6, 7, 8, 0}}));
    EXPECT_FALSE(table.Distance(Position::Solved(4, 3)));
}

TEST(FourByFourSearchTest, FindsThePublishedOptimalLengthsOfKorfPositions) {
    const auto korf = testing::ReadKorfPositions(std::string(TESSALY_SOURCE_DIR) + "/tests/data/korf100.txt");
    ASSERT_EQ(korf.size(), 100u);
    for (const auto& entry : korf) ASSERT_TRUE(entry.position.IsSolvable()) << "position " << entry.number;
    // A quick handful; the benchmark runs all hundred.
    for (int number : {16, 42, 55, 79, 82, 94}) {
        // The positions are numbered from 1 and the vector from 0, so position 16 is korf[15].
        const auto& entry = korf[number - 1];
        const SearchResult result = SolveFourByFour(Databases(), entry.position);
        ASSERT_TRUE(result.solution) << "position " << number;
        EXPECT_EQ(static_cast<int>(result.solution->size()), entry.optimalMoves) << "position " << number;
        EXPECT_TRUE(SolutionSolves(entry.position, *result.solution)) << "position " << number;
    }
}

TEST(FourByFourSearchTest, PatternDatabasesAndManhattanDistanceAgreeOnOptimalLengths) {
    std::mt19937 random(15);
    for (int i = 0; i < 25; ++i) {
        // A walk of 34 slides caps the optimal length at 34, which keeps the search with the
        // weaker Manhattan estimate short.
        const Position position = RandomWalk(4, 4, 34, random);
        const SearchResult withDatabases = SolveFourByFour(Databases(), position);
        const SearchResult withManhattan = SolveFourByFour(ManhattanDistance(), position);
        ASSERT_TRUE(withDatabases.solution && withManhattan.solution);
        EXPECT_EQ(withDatabases.solution->size(), withManhattan.solution->size());
        // Both searches must find the same length, but the databases should prune at least as
        // much, so they may not visit more nodes.
        EXPECT_LE(withDatabases.nodes, withManhattan.nodes);
        EXPECT_TRUE(SolutionSolves(position, *withDatabases.solution));
        // Never more than the exact distance: the estimate of the start is a lower bound.
        CellsOfTiles cells{};
        // This turns the board inside out: the position lists the tile in each cell, while the
        // estimate wants the cell of each tile. On the solved board cells[1] is 0 and cells[0],
        // the gap, is 15.
        for (int cell = 0; cell < 16; ++cell) cells[position.tiles[cell]] = static_cast<uint8_t>(cell);
        EXPECT_LE(Databases().Start(cells).total, static_cast<int>(withDatabases.solution->size()));
    }
    EXPECT_FALSE(SolveFourByFour(Databases(), {4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0}}).solution);
}

TEST(FourByFourSearchTest, ASearchRunInSmallSlicesEndsAsOneRunWhole) {
    const auto korf = testing::ReadKorfPositions(std::string(TESSALY_SOURCE_DIR) + "/tests/data/korf100.txt");
    for (int number : {55, 79}) {
        const Position& start = korf[number - 1].position;
        const SearchResult whole = SolveFourByFour(Databases(), start);
        FourByFourSearch<AdditivePatternDatabases> sliced(Databases(), start);
        constexpr uint64_t kSlice = 7;
        // The count starts at 1 because the call to Advance that returns true ends the loop
        // without being counted.
        uint64_t slices = 1;
        while (!sliced.Advance(kSlice)) ++slices;
        EXPECT_EQ(sliced.Result().solution, whole.solution) << "position " << number;
        EXPECT_EQ(sliced.Result().nodes, whole.nodes) << "position " << number;
        // Every slice but the last visits all it may (the start's first visit comes with the search).
        EXPECT_EQ(slices, (whole.nodes - 1 + kSlice - 1) / kSlice) << "position " << number;
    }
    // A solved start is finished before any Advance. Its solution is present but empty, which
    // differs from the missing solution of a board that cannot be solved.
    FourByFourSearch<AdditivePatternDatabases> solved(Databases(), Position::Solved(4, 4));
    EXPECT_TRUE(solved.Finished());
    EXPECT_EQ(solved.Result().solution, Solution{});
}

TEST(PatternDatabaseTest, TheSecondLookUpIsThatOfTheBoardReflectedInItsDiagonal) {
    const auto cellsOf = [](const Position& position) {
        CellsOfTiles cells{};
        for (int cell = 0; cell < 16; ++cell) cells[position.tiles[cell]] = static_cast<uint8_t>(cell);
        return cells;
    };
    // Rows become columns; tile t moves with its home, so the solved board reflects into itself.
    const auto reflected = [](const Position& position) {
        Position mirror = position;
        for (int cell = 0; cell < 16; ++cell) {
            const int tile = position.tiles[cell];
            const int home = tile - 1;
            // Cell 1, in row 0 and column 1, becomes cell 4. The number is reflected the same way:
            // tile 2 has home 1, which becomes home 4, so it turns into tile 5. The gap has no
            // home (tile - 1 would be -1) and keeps its 0.
            mirror.tiles[cell % 4 * 4 + cell / 4] = tile == 0 ? 0 : home % 4 * 4 + home / 4 + 1;
        }
        return mirror;
    };
    EXPECT_EQ(reflected(Position::Solved(4, 4)), Position::Solved(4, 4));
    std::mt19937 random(21);
    for (int i = 0; i < 30; ++i) {
        const Position position = RandomWalk(4, 4, 60, random);
        const auto scores = Databases().Start(cellsOf(position));
        const auto mirrorScores = Databases().Start(cellsOf(reflected(position)));
        // Reflecting the board swaps the two sums, so each look-up is checked against the other.
        // The total is the larger one, as the maximum of two lower bounds is still a lower bound.
        EXPECT_EQ(scores.mirroredSum, mirrorScores.sum);
        EXPECT_EQ(scores.sum, mirrorScores.mirroredSum);
        EXPECT_EQ(scores.total, std::max(scores.sum, scores.mirroredSum));
        // Updated move by move, the scores stay those of a fresh look-up.
        Position walked = position;
        auto moved = scores;
        for (int step = 0; step < 10; ++step) {
            const int gap = walked.GapCell();
            // The -1 makes the loop draw a cell before the first Slide. Slide is both the test and
            // the move, so walked has already changed when the loop ends.
            int cell = -1;
            while (cell < 0 || !walked.Slide(cell)) cell = std::uniform_int_distribution<int>(0, 15)(random);
            const int tile = walked.tiles[gap];  // it now stands where the gap was
            // Moved gets the cells after the slide, then the tile, the cell it left and the cell
            // it entered. Its result feeds the next step, so a wrong update would carry through
            // all ten.
            moved = Databases().Moved(moved, cellsOf(walked), tile, cell, gap);
            const auto fresh = Databases().Start(cellsOf(walked));
            EXPECT_EQ(moved.sum, fresh.sum);
            EXPECT_EQ(moved.mirroredSum, fresh.mirroredSum);
        }
    }
}

TEST(FourByFourSearchTest, GivesUpWhenTheNodeBudgetRunsOut) {
    const auto korf = testing::ReadKorfPositions(std::string(TESSALY_SOURCE_DIR) + "/tests/data/korf100.txt");
    // Position 1 needs far more than 10000 nodes with the Manhattan estimate, so the budget ends
    // the search. The count must stop exactly at the budget, with no solution reported.
    const SearchResult result = SolveFourByFour(ManhattanDistance(), korf[0].position, 10000);
    EXPECT_FALSE(result.solution);
    EXPECT_EQ(result.nodes, 10000u);
}

TEST(PatternDatabaseTest, ReadsBackWhatItWroteAndRefusesDamagedFiles) {
    // The groups split the 15 tiles so that each tile is estimated once, which lets their values
    // be added up. Groups of three and four tiles have few arrangements, so they can be generated
    // inside the test.
    const AdditivePatternDatabases small =
        AdditivePatternDatabases::Generate({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15}});
    std::stringstream file;
    small.Write(file);
    const std::string bytes = file.str();

    std::istringstream whole(bytes);
    const std::optional<AdditivePatternDatabases> read = AdditivePatternDatabases::Read(whole);
    ASSERT_TRUE(read);
    std::mt19937 random(3);
    for (int i = 0; i < 20; ++i) {
        const Position position = RandomWalk(4, 4, 40, random);
        CellsOfTiles cells{};
        for (int cell = 0; cell < 16; ++cell) cells[position.tiles[cell]] = static_cast<uint8_t>(cell);
        // Equal totals on varied boards show that the tables came back with the same content,
        // beyond the file merely being accepted.
        EXPECT_EQ(read->Start(cells).total, small.Start(cells).total);
    }

    std::istringstream truncated(bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(AdditivePatternDatabases::Read(truncated));
    std::string wrongMagic = bytes;
    wrongMagic[0] = 'X';
    std::istringstream badMagic(wrongMagic);
    EXPECT_FALSE(AdditivePatternDatabases::Read(badMagic));
    // Two databases only: tiles 9 to 15 would go unestimated.
    const AdditivePatternDatabases partial = AdditivePatternDatabases::Generate({{1, 2, 3, 4}, {5, 6, 7, 8}});
    std::stringstream partialFile;
    partial.Write(partialFile);
    EXPECT_FALSE(AdditivePatternDatabases::Read(partialFile));
}

TEST(LineByLineSolverTest, SolvesEveryBoardSizeTheGameUses) {
    std::mt19937 random(42);
    for (int columns = 3; columns <= 14; ++columns) {
        for (int rows : {columns - 1, columns, columns + 1}) {
            // Boards stay within 3 to 14 tiles a side, which drops 3 x 2 and 14 x 15.
            if (rows < 3 || rows > 14) continue;
            for (int trial = 0; trial < 3; ++trial) {
                Position position = RandomPermutation(columns, rows, random);
                // Swapping two tiles flips the parity of the inversions and leaves the gap where
                // it is, so an unsolvable board becomes solvable. The gap must not take part: if
                // it is in cell 0, cell 1 is used instead, and if it is in cell 2, cell 3 is. The
                // two cells therefore differ in every case.
                if (!position.IsSolvable())
                    std::swap(position.tiles[position.tiles[0] == 0 ? 1 : 0],
                              position.tiles[position.tiles[2] == 0 ? 3 : 2]);
                ASSERT_TRUE(position.IsSolvable());
                const std::optional<Solution> solution = SolveLineByLine(position);
                ASSERT_TRUE(solution) << columns << " x " << rows;
                EXPECT_TRUE(SolutionSolves(position, *solution)) << columns << " x " << rows;
            }
        }
    }
    EXPECT_FALSE(SolveLineByLine({4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0}}));
    EXPECT_EQ(SolveLineByLine(Position::Solved(5, 5)), Solution{});
}

TEST(LineByLineSolverTest, ParIsNeverBelowTheOptimum) {
    std::mt19937 random(9);
    for (int i = 0; i < 20; ++i) {
        const Position small = RandomWalk(3, 3, 60, random);
        // Both results are dereferenced unchecked, which holds because RandomWalk gives solvable
        // boards. The par may equal the optimum but not beat it.
        EXPECT_GE(static_cast<int>(SolveLineByLine(small)->size()), *ThreeByThreeTable::Instance().Distance(small));
        const Position large = RandomWalk(4, 4, 30, random);
        EXPECT_GE(SolveLineByLine(large)->size(), SolveFourByFour(Databases(), large).solution->size());
    }
}

TEST(FindBestSolutionTest, OptimalOnSmallBoardsParOnLargerOnes) {
    std::mt19937 random(5);
    const Position three = RandomWalk(3, 3, 50, random);
    // A 3 x 3 is answered from its table, so it is optimal even without databases. The expected
    // value names just the length and the flag; the path is checked at the end of the test.
    EXPECT_EQ(FindBestSolution(three, nullptr), (BestSolution{*ThreeByThreeTable::Instance().Distance(three), true}));
    const Position four = RandomWalk(4, 4, 40, random);
    const auto optimal = FindBestSolution(four, &Databases());
    ASSERT_TRUE(optimal);
    EXPECT_TRUE(optimal->optimal);
    // The expected length comes from the Manhattan search, so it does not depend on the databases
    // under test.
    EXPECT_EQ(optimal->moves, static_cast<int>(SolveFourByFour(ManhattanDistance(), four).solution->size()));
    // Without databases a 4 x 4 still gets an answer, but it is the par and must not be marked as
    // optimal.
    const auto withoutDatabases = FindBestSolution(four, nullptr);
    ASSERT_TRUE(withoutDatabases);
    EXPECT_FALSE(withoutDatabases->optimal);
    EXPECT_GE(withoutDatabases->moves, optimal->moves);
    const auto large = FindBestSolution(RandomWalk(9, 10, 500, random), nullptr);
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->optimal);
    EXPECT_GT(large->moves, 0);
    EXPECT_FALSE(FindBestSolution({3, 3, {2, 1, 3, 4, 5, 6, 7, 8, 0}}, nullptr));
    // Each answer carries a solution of the length it names, to be played out.
    const std::pair<Position, std::optional<BestSolution>> answers[] = {
        {three, FindBestSolution(three, nullptr)},
        {four, optimal},
        {four, withoutDatabases},
    };
    for (const auto& [position, answer] : answers) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(static_cast<int>(answer->path.size()), answer->moves);
        EXPECT_TRUE(SolutionSolves(position, answer->path));
    }
}

TEST(SolverWorkerTest, AnswersOffTheCallingThreadAndANewQuestionReplacesAnOldOne) {
    SolverWorker worker(kDatabaseFile);
    EXPECT_FALSE(worker.TakeAnswer());
    const auto korf = testing::ReadKorfPositions(std::string(TESSALY_SOURCE_DIR) + "/tests/data/korf100.txt");
    // Indexes are one below the position numbers: korf[87] is position 88 and korf[54] is position
    // 55.
    worker.Ask(1, korf[87].position);  // one of the hardest: replaced long before it is done
    worker.Ask(2, korf[54].position);
    const std::optional<SolverWorker::Answer> answer = worker.WaitForAnswer();
    ASSERT_TRUE(answer);
    // The ticket tells which question was answered. Had the first one not been replaced, ticket 1
    // would arrive here.
    EXPECT_EQ(answer->ticket, 2);
    EXPECT_EQ(answer->solution, (BestSolution{korf[54].optimalMoves, true}));
    // Taking an answer uses it up, and the replaced question must not deliver one later.
    EXPECT_FALSE(worker.TakeAnswer());

    // With no file to read, the worker falls back to the par and says so through the flag, rather
    // than leaving the question unanswered.
    SolverWorker withoutFile("/nonexistent/fifteen.pdb");
    withoutFile.Ask(3, korf[54].position);
    const auto par = withoutFile.WaitForAnswer();
    ASSERT_TRUE(par && par->solution);
    EXPECT_FALSE(par->solution->optimal);
    EXPECT_GE(par->solution->moves, korf[54].optimalMoves);
}

// Without threads (the page), each look for the answer searches a slice, so a hard
// board is answered over many frames, none of them held for long.
TEST(SolverWorkerTest, InSlicesAHardBoardIsAnsweredOverManyLooksAndANewQuestionStillWins) {
    const auto korf = testing::ReadKorfPositions(std::string(TESSALY_SOURCE_DIR) + "/tests/data/korf100.txt");
    SolverWorker worker(kDatabaseFile, SolverWorker::Mode::SlicesOnCallingThread);
    worker.Ask(1, korf[87].position);  // one of the hardest: millions of positions
    int looks = 0;
    std::optional<SolverWorker::Answer> answer;
    while (!(answer = worker.TakeAnswer())) ++looks;
    // The loop counts the looks that came back empty. More than ten of them show that the search
    // was spread out and not finished in one call.
    EXPECT_GT(looks, 10);
    EXPECT_EQ(answer->ticket, 1);
    EXPECT_EQ(answer->solution, (BestSolution{korf[87].optimalMoves, true}));

    worker.Ask(2, korf[87].position);
    // This look starts work on the hard board, so the next question replaces a search that is
    // already under way.
    EXPECT_FALSE(worker.TakeAnswer());
    worker.Ask(3, {3, 3, {1, 2, 3, 4, 5, 6, 7, 0, 8}});
    const auto replaced = worker.TakeAnswer();  // a 3 x 3 is answered in the first slice
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->ticket, 3);
    EXPECT_EQ(replaced->solution, (BestSolution{1, true}));
    // The abandoned search for ticket 2 must not surface after its replacement has been answered.
    EXPECT_FALSE(worker.TakeAnswer());
}

}  // namespace
}  // namespace tessaly::solver
