/*
 * Converts solves to table rows and back, and answers queries over the stored rows. Add writes a
 * row through ToRow; All reads the rows through FromRow, which refuses a damaged one whole. Last
 * and TimesOf both filter the result of All, so each call goes through the full table again and
 * keeps its row order.
 */
#include "core/SolveHistory.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Board.h"

namespace tessaly {

void SolveHistory::Add(const SolveRecord& solve) {
    store_.AppendRow(kTable, ToRow(solve));
    // The signal goes out after the append, so the row has already been handed to the store when
    // listeners run.
    added.Emit(solve);
}

std::vector<SolveRecord> SolveHistory::All() const {
    std::vector<SolveRecord> solves;
    for (const engine::TableRow& row : store_.Rows(kTable)) {
        if (auto solve = FromRow(row)) solves.push_back(std::move(*solve));
    }
    return solves;
}

std::vector<SolveRecord> SolveHistory::Last(std::size_t count) const {
    std::vector<SolveRecord> solves = All();
    // Drops solves from the old end. A count larger than the history returns all of it, and a
    // count of 0 returns none.
    if (solves.size() > count) solves.erase(solves.begin(), solves.end() - static_cast<std::ptrdiff_t>(count));
    return solves;
}

std::vector<std::int64_t> SolveHistory::TimesOf(std::string_view kind, int columns, int rows) const {
    std::vector<std::int64_t> times;
    for (const SolveRecord& solve : All()) {
        if (solve.kind == kind && solve.columns == columns && solve.rows == rows) times.push_back(solve.timeMs);
    }
    return times;
}

// The column names here must match those FromRow asks for, or rows written by one would be refused
// by the other.
engine::TableRow SolveHistory::ToRow(const SolveRecord& solve) {
    engine::TableRow row;
    row.columns = {
        {"finishedAt", solve.finishedAtMs}, {"kind", solve.kind},
        {"columns", solve.columns},         {"rows", solve.rows},
        {"tileMode", solve.tileMode},       {"level", solve.level},
        {"picture", solve.picture},         {"timeMs", solve.timeMs},
        {"tileSlides", solve.tileSlides},   {"lineMoves", solve.lineMoves},
        {"startBoard", solve.startBoard},   {"moves", MovesToText(solve.moves)},
    };
    return row;
}

namespace {

// The column's integer when it lies in [lowest, highest]; nothing when it is missing,
// a text or out of range (a stored value is never cut to fit).
std::optional<int> IntIn(const engine::TableRow& row, const std::string& column, int lowest, int highest) {
    const long long missing = static_cast<long long>(lowest) - 1;
    const long long value = row.Int(column, missing);
    if (value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

// Only the upper bounds need checking here, because MovesFromText has already refused negative
// cells and knows just the largest board side, not this solve's size.
bool OnBoard(const std::vector<TimedMove>& moves, int columns, int rows) {
    return std::all_of(moves.begin(), moves.end(),
                       [&](const TimedMove& move) { return move.cell.x < columns && move.cell.y < rows; });
}

}  // namespace

std::optional<SolveRecord> SolveHistory::FromRow(const engine::TableRow& row) {
    constexpr int kMostMoves = std::numeric_limits<int>::max();
    const std::optional<int> columns = IntIn(row, "columns", 2, Board::kMaxSide);
    const std::optional<int> rows = IntIn(row, "rows", 2, Board::kMaxSide);
    const std::optional<int> tileMode = IntIn(row, "tileMode", 0, 2);
    const std::optional<int> tileSlides = IntIn(row, "tileSlides", 0, kMostMoves);
    const std::optional<int> lineMoves = IntIn(row, "lineMoves", 0, kMostMoves);
    SolveRecord solve;
    solve.finishedAtMs = row.Int("finishedAt");
    solve.kind = row.Text("kind");
    solve.level = row.Text("level");
    solve.picture = row.Text("picture");
    // With -1 as the default, a row without a time is refused below instead of passing as a solve
    // of 0 ms.
    solve.timeMs = row.Int("timeMs", -1);
    solve.startBoard = row.Text("startBoard");
    auto moves = MovesFromText(row.Text("moves"));
    // The start board is parsed only to prove that it reads and has the stored size; the record
    // keeps the text itself.
    auto start = Board::FromText(solve.startBoard);
    // The tests for empty optionals must come before the comparisons that dereference them. An
    // empty move list passes, since MovesFromText reads empty text as a list with no moves.
    if (!columns || !rows || !tileMode || !tileSlides || !lineMoves || solve.timeMs < 0 ||
        solve.timeMs > kLongestSolveMs || solve.finishedAtMs < 0 || solve.finishedAtMs > kLastWinMs ||
        solve.kind.empty() || !moves || !start || start->Columns() != *columns || start->Rows() != *rows ||
        !OnBoard(*moves, *columns, *rows)) {
        return std::nullopt;
    }
    solve.columns = *columns;
    solve.rows = *rows;
    solve.tileMode = *tileMode;
    solve.tileSlides = *tileSlides;
    solve.lineMoves = *lineMoves;
    solve.moves = std::move(*moves);
    return solve;
}

}  // namespace tessaly
