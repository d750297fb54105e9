#pragma once
// One finished solve as the history keeps it: what was played, how long it
// took, and every move with its time, enough to replay it on its own board.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Vec2.h"

namespace tessaly {

// What kind of play a solve came from.
inline constexpr std::string_view kSolveKindFree = "free";    // free play
inline constexpr std::string_view kSolveKindDaily = "daily";  // the board of the day
inline constexpr std::string_view kSolveKindLevel = "level";  // a level of the lists

// One move of a solve: the cell tapped (where the gap went) and when, counted
// from the start of the solve's clock.
struct TimedMove {
    Vec2 cell;
    std::int64_t atMs = 0;
    bool operator==(const TimedMove&) const = default;
};

struct SolveRecord {
    std::int64_t finishedAtMs = 0;  // wall-clock time of the win, milliseconds since 1970 (UTC)
    std::string kind;               // one of the kinds above
    int columns = 0;
    int rows = 0;
    int tileMode = 0;         // 0 numbers, 1 numbers on a picture, 2 the picture alone
    std::string level;        // a level's "mode:index"; empty for other kinds
    std::string picture;      // the picture's name; empty when the tiles show numbers only
    std::int64_t timeMs = 0;  // the clock at the solving move
    int tileSlides = 0;       // tiles moved (a push of three tiles counts three)
    int lineMoves = 0;        // moves made (a push of three tiles counts one)
    std::string startBoard;   // the board before the first move, in Board's text form
    std::vector<TimedMove> moves;

    // Tile slides per second of the clock; 0 for a solve that took no time.
    double MovesPerSecond() const;
    bool operator==(const SolveRecord&) const = default;
};

// The moves as compact text, "x,y@ms" joined by ";", and back; nothing for text
// that is not such a list (a negative or decreasing time, a cell off any board).
std::string MovesToText(const std::vector<TimedMove>& moves);
std::optional<std::vector<TimedMove>> MovesFromText(std::string_view text);

}  // namespace tessaly
