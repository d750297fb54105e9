// The exported table of solves: fields quoted as RFC 4180 asks, dates in UTC,
// and every solve read back field for field.

#include <gtest/gtest.h>

#include "core/SolvesCsv.h"
#include "support/CsvReader.h"

namespace tessaly {
namespace {

TEST(SolvesCsvTest, QuotesOnlyTheFieldsThatNeedIt) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"", ""},
        {"free", "free"},
        {"3x3:1,2,3/4,5,6/7,8,0", "\"3x3:1,2,3/4,5,6/7,8,0\""},
        {"a \"quoted\" word", "\"a \"\"quoted\"\" word\""},
        {"two\nlines", "\"two\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"\"", "\"\"\"\""},
        {"semi;colons and spaces", "semi;colons and spaces"},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(SolvesCsvTest, WritesDatesAsUtc) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798935154567, "2027-01-03T00:12:34.567Z"},
        {951868799999, "2000-02-29T23:59:59.999Z"},  // a leap day's last millisecond
    };
    for (const Case& c : cases) EXPECT_EQ(IsoUtcTime(c.ms), c.text) << c.ms;
}

TEST(SolvesCsvTest, EverySolveReadsBackFieldForField) {
    SolveRecord free;
    free.finishedAtMs = 1798935154567;
    free.kind = std::string(kSolveKindFree);
    free.columns = 4;
    free.rows = 3;
    free.timeMs = 12345;
    free.tileSlides = 40;
    free.lineMoves = 31;
    free.startBoard = "4x3:1,2,3,4/5,6,7,8/9,10,0,11";
    free.moves = {{{3, 2}, 0}, {{2, 2}, 12345}};
    SolveRecord level = free;
    level.kind = std::string(kSolveKindLevel);
    level.level = "2:17";
    level.columns = 3;
    level.rows = 3;
    level.timeMs = 0;  // no clock: no moves per second either
    level.startBoard = "3x3:1,2,3/4,5,6/7,0,8";
    level.moves.clear();

    const std::string csv = SolvesToCsv({free, level});
    const auto rows = test_support::ReadCsv(csv);
    ASSERT_TRUE(rows) << csv;
    const std::vector<std::vector<std::string>> expected = {
        {"date", "mode", "size", "level", "time_ms", "tile_slides", "line_moves", "moves_per_second", "start_board",
         "solve"},
        // Tile 11 slides left into the gap and back right.
        {"2027-01-03T00:12:34.567Z", "free", "4x3", "", "12345", "40", "31", "3.240", "1 2 3 4/5 6 7 8/9 10 0 11",
         "LR"},
        {"2027-01-03T00:12:34.567Z", "level", "3x3", "2:17", "0", "40", "31", "0.000", "1 2 3/4 5 6/7 0 8", ""},
    };
    EXPECT_EQ(*rows, expected);
    // A row whose board does not read back keeps what was stored rather than nothing.
    SolveRecord odd = free;
    odd.startBoard = "not a board";
    const auto oddRows = test_support::ReadCsv(SolvesToCsv({odd}));
    ASSERT_TRUE(oddRows);
    EXPECT_EQ((*oddRows)[1][8], "not a board");
    EXPECT_EQ((*oddRows)[1][9], "3,2@0;2,2@12345");
    EXPECT_EQ(test_support::ReadCsv(SolvesToCsv({})), (std::vector<std::vector<std::string>>{expected.front()}));
}

}  // namespace
}  // namespace tessaly
