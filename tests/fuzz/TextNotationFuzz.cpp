// Any pasted text as a board and a solve in the community's notation: the text
// before the first "|" is read as a board, the rest as a solve played on it (on
// the solved 4 x 4 when the board is refused). A refusal says why; a board read
// writes out as text that reads back as the same board and can be solved; a
// solve read is legal taps whose text reads back to the same taps and board.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/TextNotation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::Board;
    using tessaly::TextNotation;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t bar = text.find('|');
    const std::string_view boardText = text.substr(0, bar);
    const std::string_view solveText = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);

    std::string error;
    const std::optional<Board> board = TextNotation::BoardFromText(boardText, &error);
    if (board) {
        FUZZ_CHECK(board->IsSolvable(), "a board read from text can be solved");
        const std::optional<Board> again = TextNotation::BoardFromText(TextNotation::BoardToText(*board));
        FUZZ_CHECK(again && *again == *board, "the board's text reads back as the same board");
    } else {
        FUZZ_CHECK(!error.empty(), "a refused board says why");
    }

    const Board start = board ? *board : Board(4, 4);
    error.clear();
    const auto taps = TextNotation::SolveFromText(start, solveText, &error);
    if (!taps) {
        FUZZ_CHECK(!error.empty(), "a refused solve says why");
        return 0;
    }
    Board played = start;
    for (const tessaly::Vec2 tap : *taps) FUZZ_CHECK(played.Slide(tap).has_value(), "every tap read can be made");
    const std::optional<std::string> written = TextNotation::SolveToText(start, *taps);
    FUZZ_CHECK(written.has_value(), "taps read from text write out again");
    const auto reread = TextNotation::SolveFromText(start, *written);
    FUZZ_CHECK(reread.has_value(), "a solve's own text reads back");
    Board replayed = start;
    for (const tessaly::Vec2 tap : *reread) replayed.Slide(tap);
    FUZZ_CHECK(replayed == played, "the solve's text leaves the same board");
    return 0;
}
