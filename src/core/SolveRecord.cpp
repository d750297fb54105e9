/*
 * Works out a solve's speed and converts its moves to and from compact text. MovesFromText
 * consumes its view from the front with ReadNumber and ReadChar, and gives up at the first piece
 * that does not fit, so a partly read list is never returned.
 */
#include "core/SolveRecord.h"

#include <charconv>

#include "core/Board.h"

namespace tessaly {

double SolveRecord::MovesPerSecond() const {
    // Guards the division; otherwise 50 slides in 10000 ms give 50 * 1000 / 10000 = 5 per second.
    if (timeMs <= 0) return 0.0;
    return static_cast<double>(tileSlides) * 1000.0 / static_cast<double>(timeMs);
}

std::string MovesToText(const std::vector<TimedMove>& moves) {
    std::string text;
    for (const TimedMove& move : moves) {
        if (!text.empty()) text += ';';
        text += std::to_string(move.cell.x) + ',' + std::to_string(move.cell.y) + '@' + std::to_string(move.atMs);
    }
    return text;
}

namespace {

// Reads a whole decimal number from the front of `text` and moves past it.
template <class Number>
bool ReadNumber(std::string_view& text, Number& number) {
    // from_chars skips no spaces and reports a number too large for its type as an error. The view
    // moves on only after a successful read.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool ReadChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<std::vector<TimedMove>> MovesFromText(std::string_view text) {
    std::vector<TimedMove> moves;
    while (!text.empty()) {
        // Each move after the first needs a ';' before it. A trailing ';' therefore fails, because
        // no number follows it.
        if (!moves.empty() && !ReadChar(text, ';')) return std::nullopt;
        TimedMove move;
        if (!ReadNumber(text, move.cell.x) || !ReadChar(text, ',') || !ReadNumber(text, move.cell.y) ||
            !ReadChar(text, '@') || !ReadNumber(text, move.atMs)) {
            return std::nullopt;
        }
        bool onSomeBoard =
            move.cell.x >= 0 && move.cell.y >= 0 && move.cell.x < Board::kMaxSide && move.cell.y < Board::kMaxSide;
        // Two moves may share a time, but none may be earlier than the one before it.
        bool inOrder = move.atMs >= 0 && (moves.empty() || move.atMs >= moves.back().atMs);
        if (!onSomeBoard || !inOrder) return std::nullopt;
        moves.push_back(move);
    }
    return moves;
}

}  // namespace tessaly
