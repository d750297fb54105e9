#include "core/SolveHistory.h"

#include <algorithm>

#include "core/Board.h"

namespace tessaly {

void SolveHistory::Add(const SolveRecord& solve) {
    store_.AppendRow(kTable, ToRow(solve));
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

std::optional<SolveRecord> SolveHistory::FromRow(const engine::TableRow& row) {
    SolveRecord solve;
    solve.finishedAtMs = row.Int("finishedAt");
    solve.kind = row.Text("kind");
    solve.columns = static_cast<int>(row.Int("columns"));
    solve.rows = static_cast<int>(row.Int("rows"));
    solve.tileMode = static_cast<int>(row.Int("tileMode"));
    solve.level = row.Text("level");
    solve.picture = row.Text("picture");
    solve.timeMs = row.Int("timeMs", -1);
    solve.tileSlides = static_cast<int>(row.Int("tileSlides", -1));
    solve.lineMoves = static_cast<int>(row.Int("lineMoves", -1));
    solve.startBoard = row.Text("startBoard");
    auto moves = MovesFromText(row.Text("moves"));
    auto start = Board::FromText(solve.startBoard);
    bool sane = solve.columns >= 2 && solve.rows >= 2 && solve.columns <= Board::kMaxSide &&
                solve.rows <= Board::kMaxSide && solve.timeMs >= 0 && solve.timeMs <= kLongestSolveMs &&
                solve.finishedAtMs >= 0 && solve.finishedAtMs <= kLastWinMs && solve.tileSlides >= 0 &&
                solve.lineMoves >= 0 && !solve.kind.empty();
    if (!sane || !moves || !start || start->Columns() != solve.columns || start->Rows() != solve.rows) {
        return std::nullopt;
    }
    solve.moves = std::move(*moves);
    return solve;
}

}  // namespace tessaly
