/*
 * Writes an attempt as JSON text and reads it back only if its parts agree. FromText checks the
 * level, the board, the move count and the clocks in turn, and the first failure ends the reading
 * with a reason. The start board and timed moves come last, because replaying them needs the board
 * and count already read. FromText knows nothing of the level lists, so WhyNotFor compares the
 * result with the level itself.
 */
#include "core/SavedAttempt.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "levels/GameDefine.h"
#include "levels/LevelData.h"

namespace tessaly {

namespace {

using Json = nlohmann::ordered_json;

// Lets a caller store the reason and return nothing in one statement. A caller that wants no
// reason passes null.
std::optional<SavedAttempt> Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// A whole number from 0 up to `largest`, or nothing.
std::optional<int> ReadCount(const Json& document, const char* key, long long largest) {
    const auto found = document.find(key);
    // The number's written form matters: 5 is accepted, but 5.0 is parsed as a floating-point
    // number and refused.
    if (found == document.end() || !found->is_number_integer()) return std::nullopt;
    const long long value = found->get<long long>();
    if (value < 0 || value > largest) return std::nullopt;
    // The cast keeps the value only while `largest` itself fits an int, which callers must see to.
    return static_cast<int>(value);
}

// A number of seconds: finite, from 0 up to a year, or nothing.
std::optional<float> ReadSeconds(const Json& document, const char* key) {
    constexpr double kLongestPlay = 365.0 * 24 * 3600;
    const auto found = document.find(key);
    if (found == document.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    // Tested as a double, before the cast to float. The upper bound is 31,536,000 seconds.
    if (!std::isfinite(value) || value < 0.0 || value > kLongestPlay) return std::nullopt;
    return static_cast<float>(value);
}

// The moves with their times when they lead, one legal slide after another, from the
// start board to the board; nothing otherwise.
std::optional<std::vector<TimedMove>> ReadTimedMoves(const Json& document, const SavedAttempt& saved) {
    // The start board, the board and the move count must already be set in `saved`, as the moves
    // are checked against all three.
    const auto found = document.find("timedMoves");
    if (found == document.end() || !found->is_string()) return std::nullopt;
    std::optional<std::vector<TimedMove>> moves = MovesFromText(found->get<std::string>());
    // In Play a tap that moves and an undo each count one move and record one timed move, so the
    // two numbers have to match.
    if (!moves || static_cast<int>(moves->size()) != saved.moves) return std::nullopt;
    Board replayed = saved.startBoard;
    for (const TimedMove& move : *moves) {
        const bool onBoard = move.cell.x < replayed.Columns() && move.cell.y < replayed.Rows();
        if (!onBoard || !replayed.Slide(move.cell)) return std::nullopt;
    }
    // Legal slides alone prove little: they must also end on the very board that was saved.
    if (!(replayed == saved.board)) return std::nullopt;
    return moves;
}

// The mode (1 to 3) and id the save names, or nothing.
std::optional<std::pair<int, int>> ReadLevel(const Json& document) {
    const std::optional<int> mode = ReadCount(document, "mode", 3);
    const std::optional<int> id = ReadCount(document, "id", kLargestLevelId);
    // ReadCount lets 0 through, which is a valid id but not a mode.
    if (!mode || *mode < 1 || !id) return std::nullopt;
    return std::pair{*mode, *id};
}

}  // namespace

std::string SavedAttempt::ToText() const {
    Json document = {{"mode", mode},
                     {"id", id},
                     {"board", board.ToText()},
                     {"moves", moves},
                     {"currentTime", currentTime},
                     {"timeCounter", timeCounter},
                     {"timeLimit", timeLimit}};
    // Without a start board all three keys stay out, because FromText demands tileSlides as soon
    // as startBoard is present.
    if (startBoard.CellCount() > 0) {
        document["startBoard"] = startBoard.ToText();
        document["tileSlides"] = tileSlides;
        if (timedMoves) document["timedMoves"] = MovesToText(*timedMoves);
    }
    return document.dump();
}

std::optional<std::pair<int, int>> SavedAttempt::LevelNamedIn(std::string_view text) {
    // With exceptions turned off, broken text gives a discarded value. That is not an object
    // either, so the next test covers both cases.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    // Nothing but the level is checked, so a save whose board does not read back can still tell
    // which level it belongs to.
    return ReadLevel(document);
}

std::optional<SavedAttempt> SavedAttempt::FromText(std::string_view text, std::string* error) {
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!document.is_object()) return Refuse(error, "it is not a JSON object");

    SavedAttempt saved;
    const std::optional<std::pair<int, int>> level = ReadLevel(document);
    if (!level) return Refuse(error, "it names no level (mode 1 to 3 and an id)");
    std::tie(saved.mode, saved.id) = *level;

    const auto board = document.find("board");
    if (board == document.end() || !board->is_string()) return Refuse(error, "it holds no board");
    std::string boardError;
    std::optional<Board> read = Board::FromText(board->get<std::string>(), &boardError);
    if (!read) return Refuse(error, "its board does not read back: " + boardError);
    if (read->Columns() < kSmallestBoardSide || read->Rows() < kSmallestBoardSide) {
        return Refuse(error, "its board is smaller than any level's");
    }
    // Slides reach only half of all arrangements. A board with just two tiles swapped could be
    // played forever without a win.
    if (!read->IsSolvable()) return Refuse(error, "its board cannot be solved");
    saved.board = std::move(*read);

    const std::optional<int> moves = ReadCount(document, "moves", kMostMoves);
    if (!moves) return Refuse(error, "its move count is missing or not a count");
    saved.moves = *moves;

    // ToText writes all three for every attempt, with a limit of 0 when untimed, so a missing key
    // means a damaged save.
    const std::optional<float> currentTime = ReadSeconds(document, "currentTime");
    const std::optional<float> timeCounter = ReadSeconds(document, "timeCounter");
    const std::optional<float> timeLimit = ReadSeconds(document, "timeLimit");
    if (!currentTime || !timeCounter || !timeLimit) return Refuse(error, "its clocks are missing or out of range");
    // The countdown starts again at a revive, so it never runs ahead of the time played.
    if (*timeCounter > *currentTime) return Refuse(error, "its countdown ran longer than the time played");
    saved.currentTime = *currentTime;
    saved.timeCounter = *timeCounter;
    saved.timeLimit = *timeLimit;

    // A save without a start board is still accepted and keeps the default history fields. One
    // that has the key must get it right.
    if (const auto start = document.find("startBoard"); start != document.end()) {
        std::optional<Board> scrambled = start->is_string() ? Board::FromText(start->get<std::string>()) : std::nullopt;
        if (!scrambled || scrambled->Columns() != saved.board.Columns() || scrambled->Rows() != saved.board.Rows() ||
            !scrambled->IsSolvable()) {
            return Refuse(error, "its start board is not a solvable board of the same size");
        }
        saved.startBoard = std::move(*scrambled);
        const std::optional<int> slides = ReadCount(document, "tileSlides", kMostTileSlides);
        if (!slides) return Refuse(error, "its tile slides are missing or not a count");
        saved.tileSlides = *slides;
        // Timed moves that do not fit are dropped rather than refusing the save: the attempt can
        // go on without them. The start board has to be stored before this call.
        saved.timedMoves = ReadTimedMoves(document, saved);
    }
    return saved;
}

std::string SavedAttempt::WhyNotFor(const LevelData& level) const {
    if (level.mode != mode || level.id != id) return "it is for another level";
    if (board.Columns() != level.col || board.Rows() != level.row) {
        return "its board is " + std::to_string(board.Columns()) + "x" + std::to_string(board.Rows()) +
               " but the level's is " + std::to_string(level.col) + "x" + std::to_string(level.row);
    }
    // An untimed level has no limit; a timed one its own, or the revive's after a time-out.
    const bool limitFits = level.time == 0 ? timeLimit == 0.0f
                                           : (timeLimit == static_cast<float>(level.time) ||
                                              timeLimit == static_cast<float>(GameDefine::BONUS_TIME));
    // A level with a time of 90 takes a saved limit of 90 or of BONUS_TIME. Exact comparison works
    // because a float written through JSON's double reads back as the same float.
    if (!limitFits) return "its time limit is not one the level has";
    // An empty text means the save fits the level.
    return "";
}

}  // namespace tessaly
