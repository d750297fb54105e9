#pragma once
// Every solve as a CSV table (RFC 4180) for the player to keep or to open in
// a spreadsheet: one row per solve under a header row.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SolveRecord.h"

namespace tessaly {

// The header row's names, in the order of the columns.
inline constexpr std::string_view kSolvesCsvColumns[] = {"date",        "mode",        "size",       "level",
                                                         "time_ms",     "tile_slides", "line_moves", "moves_per_second",
                                                         "start_board", "solve"};

// One field as CSV keeps it: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text);
// A moment in milliseconds since 1970 as UTC in ISO 8601: "2027-01-03T00:12:34.567Z".
std::string IsoUtcTime(std::int64_t millisecondsSince1970);
// The header and a row for every solve, in the order given; lines end in CR LF. The start
// board and the solve are written as the speed-solving community writes them.
std::string SolvesToCsv(const std::vector<SolveRecord>& solves);

}  // namespace tessaly
