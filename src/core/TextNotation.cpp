/*
 * Turns boards and solves into text and back; the two readers can also say why they refuse a text.
 * Board text passes through RowsWithSlashes, which turns line ends into slashes or spaces, then
 * ReadRow for each row, then WhyNotEveryTileOnce, before it becomes a Board that must also be
 * solvable. Solves are replayed in both directions on the caller's Board taken by value, since
 * what a count reaches depends on where the gap stands at that moment.
 */
#include "core/TextNotation.h"

#include <charconv>

#include "core/SolveRecord.h"

namespace tessaly {

namespace {

constexpr int kSmallestSide = 2;

// A line feed is not blank here: RowsWithSlashes has replaced them before ReadRow runs, and
// SolveFromText tests for it itself.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The text with every row break written as "/": a line end is one too, unless a "/" just ended the row.
std::string RowsWithSlashes(std::string_view text) {
    // Line ends before the first row and after the last end no row.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::string rows;
    for (char c : text) {
        if (c != '\n') {
            rows += c;
            continue;
        }
        // Looking back past blanks keeps the "\r" of a CR LF from hiding a "/": "1 2/\n3 0" keeps
        // its one break, and blank lines between rows add none.
        const std::size_t last = rows.find_last_not_of(" \t\r");
        const bool rowJustEnded = last == std::string::npos || rows[last] == '/';
        rows += rowJustEnded ? ' ' : '/';
    }
    return rows;
}

// One row's numbers, or the reason it has none that can be read.
std::optional<std::vector<int>> ReadRow(std::string_view row, int rowNumber, std::string& error) {
    std::vector<int> numbers;
    std::size_t at = 0;
    while (at < row.size()) {
        if (IsBlank(row[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < row.size() && !IsBlank(row[end])) ++end;
        const std::string_view word = row.substr(at, end - at);
        int number = 0;
        const auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
        // The number has to use up the whole word: "5a" stops at the "a" and is refused, as is a
        // word over three characters, such as "0012".
        if (failure != std::errc{} || stop != word.data() + word.size() || word.size() > 3) {
            error = "\"" + std::string(word.substr(0, 12)) + "\" in row " + std::to_string(rowNumber) +
                    " is not a tile number";
            return std::nullopt;
        }
        numbers.push_back(number);
        at = end;
    }
    if (numbers.empty()) {
        error = "row " + std::to_string(rowNumber) + " is empty";
        return std::nullopt;
    }
    return numbers;
}

// Why the numbers are not each tile and the gap once (empty when they are).
std::string WhyNotEveryTileOnce(const std::vector<int>& cells, int columns, int rows) {
    const int count = columns * rows;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    const std::string size = std::to_string(columns) + "\u00D7" + std::to_string(rows);
    for (int number : cells) {
        // The caller passes exactly columns * rows numbers, so when none is out of range and none
        // repeats, none is missing. The range test comes first because the number then indexes
        // seen; a 3 by 3 board allows 0 to 8.
        if (number < 0 || number >= count) return std::to_string(number) + " is not a tile of a " + size + " board";
        if (seen[static_cast<std::size_t>(number)]) return std::to_string(number) + " is there twice";
        seen[static_cast<std::size_t>(number)] = true;
    }
    return {};
}

void SetError(std::string* error, const std::string& why) {
    // A caller may pass null when it needs no reason. Success writes nothing, so an old text stays
    // in the string.
    if (error) *error = why;
}

// "1st", "2nd", "3rd", "4th" ... for a run's place in a solve.
std::string Ordinal(int place) {
    const int tens = place % 100;
    const int units = place % 10;
    // 11 to 13 are tested before the last digit: 111 gives "111th", while 21 gives "21st".
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : units == 1               ? "st"
                         : units == 2               ? "nd"
                         : units == 3               ? "rd"
                                                    : "th";
    return std::to_string(place) + suffix;
}

std::optional<Direction> DirectionOf(char letter) {
    // The reverse of Letter, capitals only. The two must stay in step, or written solves would not
    // read back.
    switch (letter) {
        case 'U': return Direction::Up();
        case 'D': return Direction::Down();
        case 'L': return Direction::Left();
        case 'R': return Direction::Right();
        default: return std::nullopt;
    }
}

}  // namespace

char TextNotation::Letter(Direction direction) {
    if (direction == Direction::Up()) return 'U';
    if (direction == Direction::Down()) return 'D';
    if (direction == Direction::Left()) return 'L';
    if (direction == Direction::Right()) return 'R';
    return '?';
}

std::string TextNotation::BoardToText(const Board& board) {
    std::string text;
    for (const std::vector<int>& row : board.Numbers()) {
        if (!text.empty()) text += '/';
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) text += ' ';
            text += std::to_string(row[column]);
        }
    }
    return text;
}

std::optional<Board> TextNotation::BoardFromText(std::string_view text, std::string* error) {
    const std::string rows = RowsWithSlashes(text);
    if (rows.find_first_not_of(" \t\r/") == std::string::npos) {
        SetError(error, "There is no board in the text");
        return std::nullopt;
    }
    std::vector<int> cells;
    int columns = 0;
    int rowCount = 0;
    std::size_t start = 0;
    // The <= gives a text ending in "/" one more pass, whose empty row is refused. Without a final
    // slash, start ends at size + 1.
    while (start <= rows.size()) {
        std::size_t end = rows.find('/', start);
        if (end == std::string::npos) end = rows.size();
        std::string why;
        const auto numbers = ReadRow(std::string_view(rows).substr(start, end - start), rowCount + 1, why);
        if (!numbers) {
            SetError(error, "Not a board: " + why);
            return std::nullopt;
        }
        ++rowCount;
        if (rowCount == 1) columns = static_cast<int>(numbers->size());
        if (static_cast<int>(numbers->size()) != columns) {
            SetError(error, "Not a board: row " + std::to_string(rowCount) + " has " + std::to_string(numbers->size()) +
                                " numbers, the first row " + std::to_string(columns));
            return std::nullopt;
        }
        // Stops at the first row that makes the board too large, before copying it; the size check
        // below then gives the reason.
        if (columns > Board::kMaxSide || rowCount > Board::kMaxSide) break;
        cells.insert(cells.end(), numbers->begin(), numbers->end());
        start = end + 1;
    }
    if (columns < kSmallestSide || rowCount < kSmallestSide || columns > Board::kMaxSide ||
        rowCount > Board::kMaxSide) {
        SetError(error, "Not a board: a board is " + std::to_string(kSmallestSide) + " to " +
                            std::to_string(Board::kMaxSide) + " tiles wide and high");
        return std::nullopt;
    }
    if (const std::string why = WhyNotEveryTileOnce(cells, columns, rowCount); !why.empty()) {
        SetError(error, "Not a board: " + why);
        return std::nullopt;
    }
    std::optional<Board> board = Board::FromCells(columns, rowCount, cells);
    if (!board) {
        SetError(error, "Not a board");
        return std::nullopt;
    }
    // Holding every tile once is not enough: "1 2 3/4 5 6/8 7 0" passes the checks above, but no
    // slides can swap just two tiles.
    if (!board->IsSolvable()) {
        SetError(error, "This board cannot be solved: no slides bring its tiles in order");
        return std::nullopt;
    }
    return board;
}

std::optional<std::string> TextNotation::SolveToText(Board start, const std::vector<Vec2>& taps) {
    std::string text;
    char runLetter = 0;
    int runLength = 0;
    // Writes the run gathered so far, leaving out a count of 1. Before the first tap the length is
    // 0 and nothing is written.
    auto closeRun = [&] {
        if (runLength == 0) return;
        text += runLetter;
        if (runLength > 1) text += std::to_string(runLength);
    };
    for (const Vec2 tap : taps) {
        const std::optional<Move> move = start.Slide(tap);
        if (!move) return std::nullopt;
        const char letter = Letter(move->direction);
        if (letter != runLetter) {
            closeRun();
            runLetter = letter;
            runLength = 0;
        }
        // Counts tiles, not taps: a tap pushing two tiles right and then one pushing a single tile
        // right give 2 + 1, "R3".
        runLength += static_cast<int>(move->tiles.size());
    }
    // The loop closes a run only when the letter changes, so the last one is still open.
    closeRun();
    return text;
}

std::optional<std::string> TextNotation::SolveToText(const SolveRecord& solve) {
    const std::optional<Board> start = Board::FromText(solve.startBoard);
    if (!start) return std::nullopt;
    std::vector<Vec2> taps;
    for (const TimedMove& move : solve.moves) taps.push_back(move.cell);
    return SolveToText(*start, taps);
}

std::optional<std::vector<Vec2>> TextNotation::SolveFromText(Board start, std::string_view text, std::string* error) {
    std::vector<Vec2> taps;
    std::size_t at = 0;
    while (at < text.size()) {
        // Blanks may not split a run: in "R 2" the 2 is taken for a move of its own and refused.
        if (IsBlank(text[at]) || text[at] == '\n') {
            ++at;
            continue;
        }
        const std::optional<Direction> direction = DirectionOf(text[at]);
        const int place = static_cast<int>(taps.size()) + 1;
        if (!direction) {
            SetError(error, "Not a solve: \"" + std::string(1, text[at]) + "\" is not a move (U, D, L or R)");
            return std::nullopt;
        }
        const std::size_t letterAt = at++;
        int count = 1;
        if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            const auto [stop, failure] = std::from_chars(text.data() + at, text.data() + text.size(), count);
            // The gap takes one cell of its line, so at most kMaxSide - 1 tiles can be pushed. A
            // count too big for an int leaves count at 1, so failure has to be tested as well.
            const bool fits = failure == std::errc{} && count >= 1 && count < Board::kMaxSide;
            at = static_cast<std::size_t>(stop - text.data());
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            if (!fits) {
                SetError(error, "Not a solve: the " + Ordinal(place) + " move, " +
                                    std::string(text.substr(letterAt, std::min<std::size_t>(at - letterAt, 8))) +
                                    ", counts 1 to " + std::to_string(Board::kMaxSide - 1) + " tiles");
                return std::nullopt;
            }
        }
        // The tiles go the letter's way into the gap: the farthest of them stands `count` cells the other way.
        const Vec2 step = direction->CellStep();
        // For "R2" with the gap in column 3, the tap is at column 3 - 2 = 1 of the same row.
        const Vec2 tap(start.Gap().x - step.x * count, start.Gap().y - step.y * count);
        // The slide also moves the gap on this copy, and the next run is measured from there.
        if (!start.Slide(tap)) {
            SetError(error, "The " + Ordinal(place) + " move, " + std::string(text.substr(letterAt, at - letterAt)) +
                                ", cannot be made on this board");
            return std::nullopt;
        }
        taps.push_back(tap);
    }
    // Text with no moves gives an empty list, not an error.
    return taps;
}

}  // namespace tessaly
