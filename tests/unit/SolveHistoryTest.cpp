// The solve history: rows in the store and back, and what it makes of rows it cannot read.

#include <gtest/gtest.h>

#include "core/SolveHistory.h"
#include "engine/MemoryPreferenceStore.h"

namespace tessaly {
namespace {

// Sends solve records through an in-memory store and checks what comes back. FreeSolve builds a
// readable record, and the tests vary it by time, kind or a single damaged column. Good solves
// enter through SolveHistory, while damaged rows are appended straight to its table, so that
// reading has to sort them out. The text form of the moves is tested by itself at the end.
SolveRecord FreeSolve(int columns, int rows, std::int64_t timeMs) {
    SolveRecord solve;
    solve.finishedAtMs = 1798934400000 + timeMs;
    solve.kind = std::string(kSolveKindFree);
    solve.columns = columns;
    solve.rows = rows;
    solve.timeMs = timeMs;
    solve.tileSlides = 2;
    solve.lineMoves = 1;
    // Fixed at 3x3, so a record that must read back needs 3 columns and 3 rows; a start board of
    // another size is refused.
    solve.startBoard = "3x3:1,2,3/4,5,6/0,7,8";
    // Slides the 7 and then the 8 left, which solves the start board in the two slides counted
    // above.
    solve.moves = {{{1, 2}, 0}, {{2, 2}, timeMs}};
    return solve;
}

TEST(SolveHistoryTest, KeepsEverySolveInOrderAndFiltersBySize) {
    engine::MemoryPreferenceStore store;
    SolveHistory history(store);
    int told = 0;
    // Connected before the first Add, so that each of the three solves is counted.
    history.added.Connect([&](const SolveRecord&) { ++told; });
    SolveRecord first = FreeSolve(3, 3, 9000);
    SolveRecord other = FreeSolve(3, 3, 7000);
    other.kind = std::string(kSolveKindDaily);
    SolveRecord third = FreeSolve(3, 3, 8000);
    third.picture = "Garden";
    third.tileMode = 1;
    for (const SolveRecord& solve : {first, other, third}) history.Add(solve);

    EXPECT_EQ(told, 3);
    EXPECT_EQ(history.All(), (std::vector<SolveRecord>{first, other, third}));
    EXPECT_EQ(history.Last(2), (std::vector<SolveRecord>{other, third}));
    // The daily solve of 7000 has the same size and is left out by its kind. The times keep the
    // order of adding and are not sorted.
    EXPECT_EQ(history.TimesOf(kSolveKindFree, 3, 3), (std::vector<std::int64_t>{9000, 8000}));
    EXPECT_TRUE(history.TimesOf(kSolveKindFree, 4, 4).empty());
    // Two tile slides in 9 s; counting the single line move would give half of this.
    EXPECT_DOUBLE_EQ(first.MovesPerSecond(), 2.0 / 9.0);
}

TEST(SolveHistoryTest, LeavesOutRowsItCannotRead) {
    engine::MemoryPreferenceStore store;
    SolveHistory history(store);
    history.Add(FreeSolve(3, 3, 5000));
    struct Case {
        const char* what;
        const char* column;
        // The held type matters as well as the value: rows given as the text 3 is refused.
        std::variant<long long, std::string> value;
    };
    // 4294967299 is 2^32 + 3, so cut to 32 bits it would pass as the right 3 columns. The move 5,0
    // is well-formed text but lies off a 3-column board.
    const Case cases[] = {
        {"a start board that is no board", "startBoard", std::string("3x3:1,2")},
        {"a start board of another size", "startBoard", std::string("2x2:1,2/3,0")},
        {"moves that are not a list", "moves", std::string("1,2@0;x")},
        {"a negative time", "timeMs", -5LL},
        // Sums and averages of such times would overflow; no clock runs that long.
        {"a time of more than thirty days", "timeMs", 30LL * 24 * 3600 * 1000 + 1},
        {"a win before 1970", "finishedAt", -1LL},
        {"a win after the year 9999", "finishedAt", 253402300800000LL},
        {"a board too large", "columns", 99LL},
        {"no kind", "kind", std::string()},
        {"a size held as text", "rows", std::string("3")},
        {"a size that only fits once cut to 32 bits", "columns", 4294967299LL},
        {"a count beyond 32 bits", "tileSlides", 4294967296LL},
        {"no such tile mode", "tileMode", 3LL},
        {"a move off its own board", "moves", std::string("1,2@0;5,0@9")},
    };
    for (const Case& c : cases) {
        engine::TableRow row = SolveHistory::ToRow(FreeSolve(3, 3, 6000));
        row.columns[c.column] = c.value;
        EXPECT_FALSE(SolveHistory::FromRow(row).has_value()) << c.what;
        // Goes past Add, so the unreadable row really is in the table when All reads it.
        store.AppendRow(SolveHistory::kTable, row);
    }
    ASSERT_EQ(history.All().size(), 1u);
    // The damaged rows were made from 6000 ms solves, so 5000 shows that the good one survived.
    EXPECT_EQ(history.All()[0].timeMs, 5000);
}

TEST(SolveHistoryTest, MovesTextRoundTripsAndRefusesNonsense) {
    // Repeats a cell and a time on purpose: times may stay equal but not fall, as the refused
    // 1,2@5;0,0@4 shows.
    const std::vector<TimedMove> moves = {{{0, 0}, 0}, {{13, 2}, 17}, {{13, 2}, 17}, {{4, 9}, 123456}};
    EXPECT_EQ(MovesToText(moves), "0,0@0;13,2@17;13,2@17;4,9@123456");
    EXPECT_EQ(MovesFromText(MovesToText(moves)), moves);
    // Empty text is a valid list of no moves, not a refusal.
    EXPECT_EQ(MovesFromText(""), std::vector<TimedMove>{});
    for (const char* bad : {"1,2", "1,2@", "1,2@5;", ";1,2@5", "1,2@5;0,0@4", "-1,2@5", "20,0@1", "1,2@-3", "1,2@5 ",
                            "a,b@c", "1,2@5;;0,0@6"}) {
        EXPECT_FALSE(MovesFromText(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace tessaly
