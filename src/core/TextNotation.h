#pragma once
// Boards and solves as the speed-solving community writes them, both ways.
//
// A board is its rows of numbers, top row first, with 0 for the gap:
// "1 2 3/4 5 6/7 8 0". A solve is the moves its tiles made, one letter per
// tile slide for the way the tile went (U up, D down, L left, R right), a run
// of the same letter written once with its count: "URDL2". A tap that pushes
// a line of three tiles moves each of them one cell the same way, so it reads
// as a run of three ("R3"), as does three single slides the same way: the two
// leave the same board, and the notation does not tell them apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "levels/Vec2.h"

namespace tessaly {

struct SolveRecord;

class TextNotation {
public:
    // The board in rows of numbers ("1 2 3/4 5 6/7 8 0"); empty text for the empty board.
    static std::string BoardToText(const Board& board);
    // A board from its rows of numbers; nothing, and why in `error`, for text that is not a whole
    // board or a board that no slides can solve. Spaces, tabs and line ends around numbers, rows
    // and the whole text are allowed; rows may also end with a line break instead of "/".
    static std::optional<Board> BoardFromText(std::string_view text, std::string* error = nullptr);

    // The solve as letters and counts: each tap a run of letters for the tiles it pushed, played
    // from the start board. Nothing when a tap cannot be made there.
    static std::optional<std::string> SolveToText(Board start, const std::vector<Vec2>& taps);
    // The taps a solve's text makes on the start board: one per run of a letter, pushing as many
    // tiles as its count. Nothing, and why in `error`, for text that is not a solve or a run that
    // cannot be made (no tile that far from the gap). Spaces between runs are allowed.
    static std::optional<std::vector<Vec2>> SolveFromText(Board start, std::string_view text,
                                                          std::string* error = nullptr);
    // A kept solve's moves, played from its own start board; nothing when they do not fit it.
    static std::optional<std::string> SolveToText(const SolveRecord& solve);

    // The letter for a way a tile went ('?' for none).
    static char Letter(Direction direction);
};

}  // namespace tessaly
