/*
 * Writes the solve history out as CSV text, one header row and then one row per solve in the order
 * given. SolvesToCsv gathers each solve's values as text, and Row escapes them through CsvField
 * and ends the line. Boards and moves go out in TextNotation's form where they convert, and
 * otherwise as they were stored.
 */
#include "core/SolvesCsv.h"

#include <cstdio>
#include <ctime>

#include "core/Board.h"
#include "core/TextNotation.h"

namespace tessaly {

// Text without a comma, quote or line break passes unchanged. Otherwise it is wrapped in quotes
// and each inner quote is doubled, so a"b,c becomes "a""b,c".
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string IsoUtcTime(std::int64_t millisecondsSince1970) {
    // Whole seconds below the moment, so that times before 1970 keep their milliseconds positive.
    std::int64_t seconds = millisecondsSince1970 / 1000;
    std::int64_t milliseconds = millisecondsSince1970 % 1000;
    // Division truncates toward zero, so a moment before 1970 leaves a negative remainder. For -1
    // this turns 0 s and -1 ms into -1 s and 999 ms, which prints as 1969-12-31T23:59:59.999Z.
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // A moment whose year does not fit in the calendar fields gives an empty text.
    if (!gmtime_r(&at, &utc)) return "";
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
    return text;
}

namespace {

std::string Row(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ',';
        line += CsvField(field);
    }
    return line + "\r\n";
}

std::string ThreeDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The start board and the solve in the community's notation ("1 2 3/4 5 6/7 8 0", "URDL2"); the
// stored forms where they do not read back, so that nothing kept is left out.
std::pair<std::string, std::string> BoardAndSolveText(const SolveRecord& solve) {
    const std::optional<Board> start = Board::FromText(solve.startBoard);
    // Without a start board the moves cannot be converted either, so both values fall back to
    // their stored forms.
    if (!start) return {solve.startBoard, MovesToText(solve.moves)};
    std::vector<Vec2> taps;
    for (const TimedMove& move : solve.moves) taps.push_back(move.cell);
    const std::optional<std::string> moves = TextNotation::SolveToText(*start, taps);
    // The board has been read by now, so if only the moves fail to convert, they alone fall back
    // to the stored form.
    return {TextNotation::BoardToText(*start), moves ? *moves : MovesToText(solve.moves)};
}

}  // namespace

std::string SolvesToCsv(const std::vector<SolveRecord>& solves) {
    std::string csv = Row(std::vector<std::string>(std::begin(kSolvesCsvColumns), std::end(kSolvesCsvColumns)));
    for (const SolveRecord& solve : solves) {
        const auto [board, moves] = BoardAndSolveText(solve);
        // These values must stay in the order of kSolvesCsvColumns, which supplies the header row.
        // A change to one needs the same change in the other.
        csv += Row({IsoUtcTime(solve.finishedAtMs), solve.kind,
                    std::to_string(solve.columns) + "x" + std::to_string(solve.rows), solve.level,
                    std::to_string(solve.timeMs), std::to_string(solve.tileSlides), std::to_string(solve.lineMoves),
                    ThreeDecimals(solve.MovesPerSecond()), board, moves});
    }
    return csv;
}

}  // namespace tessaly
