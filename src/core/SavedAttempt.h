#pragma once
// A level in progress as the preference store keeps it, so that a level the
// game was closed on (quit, sent away or killed) goes on at the next launch
// exactly where it stood: the board, the moves and the clocks.
//
// Stored as one JSON text, for example
//     {"mode":1,"id":4,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":12,
//      "currentTime":34.5,"timeCounter":34.5,"timeLimit":0,
//      "startBoard":"3x3:4,1,3/7,2,6/5,0,8","tileSlides":14,
//      "timedMoves":"1,2@1500;1,1@2300;..."}
// The start board and the tile slides (for the best possible solution shown
// after a win) may be missing: the win then shows the moves alone. The moves
// with their times (for the history of solves) may be missing too, or not
// lead from the start board to the board: the history then keeps the moves
// made after the level was taken up.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Board.h"
#include "core/SolveRecord.h"

namespace tessaly {

struct LevelData;

struct SavedAttempt {
    // The preference the level in progress is kept under; absent when there is none.
    static constexpr const char* kKey = "prefKeyLevelInProgress";

    int mode = 0;  // the level: its mode and its id in that mode's list
    int id = 0;
    Board board;
    int moves = 0;
    float currentTime = 0.0f;  // seconds played
    float timeCounter = 0.0f;  // seconds counted against the limit since the start or the last revive
    float timeLimit = 0.0f;    // the limit in force: the level's own, the revive's, or 0 for an untimed level
    Board startBoard;          // the board as scrambled for the attempt; empty when not known
    int tileSlides = 0;        // tiles moved one cell each, in the whole attempt
    // Every move from the start board with the clock when it was made; none when not known.
    std::optional<std::vector<TimedMove>> timedMoves;

    // The JSON text stored under kKey.
    std::string ToText() const;
    // Reads a stored text back; nothing, with the reason in `error`, when it is not a
    // level in progress (not JSON, a field missing or out of range, a board that is
    // not a permutation or cannot be solved).
    static std::optional<SavedAttempt> FromText(std::string_view text, std::string* error = nullptr);
    // The mode and id a stored text names, even when the rest of it does not read back.
    static std::optional<std::pair<int, int>> LevelNamedIn(std::string_view text);
    // Why this save cannot go on as the level (another mode or id, another board
    // size, a limit the level never has), or "" when it can.
    std::string WhyNotFor(const LevelData& level) const;

    bool operator==(const SavedAttempt&) const = default;
};

}  // namespace tessaly
