// Any text as a board's text form: it is read or refused with a reason, and a
// board that is read writes out as text that reads back as the same board,
// on which every legal tap can be made and taken back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Board.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::Board;
    std::string error;
    const std::optional<Board> board =
        Board::FromText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!board) {
        FUZZ_CHECK(!error.empty(), "a refused board says why");
        return 0;
    }
    FUZZ_CHECK(board->Columns() >= 1 && board->Columns() <= Board::kMaxSide && board->Rows() >= 1 &&
                   board->Rows() <= Board::kMaxSide,
               "a board read from text keeps within the size limit");
    const std::optional<Board> again = Board::FromText(board->ToText());
    FUZZ_CHECK(again && *again == *board, "the text form reads back as the same board");
    for (const tessaly::Vec2 cell : board->LegalMoves()) {
        Board played = *board;
        const std::optional<tessaly::Move> move = played.Slide(cell);
        FUZZ_CHECK(move.has_value(), "a legal move can be made");
        played.Revert(*move);
        FUZZ_CHECK(played == *board, "a move taken back leaves the board as it was");
    }
    return 0;
}
