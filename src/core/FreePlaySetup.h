#pragma once
// What a free-play board is made of: its size, how its tiles look, and where the
// start board comes from (a fair scramble, or a board given by its caller, such as
// the board of the day), with the kind its solves are kept under.

#include <optional>
#include <string>

#include "core/Board.h"
#include "core/SolveRecord.h"

namespace tessaly {

// How the tiles of a free-play board look; the same numbers as a solve's tileMode.
enum class TileLook {
    Numbers = 0,           // numbered tiles
    NumbersOnPicture = 1,  // numbers over the pieces of a picture
    Picture = 2,           // the picture alone
};

struct FreePlaySetup {
    static constexpr int kSmallestSide = 3;
    static constexpr int kLargestSide = 14;

    int columns = 4;
    int rows = 4;
    TileLook look = TileLook::Numbers;
    std::string picture;  // one of the game's pictures ("7a"), for the picture looks
    // The start board; none: a fair scramble of the size from the run's random source.
    std::optional<Board> board;
    std::string kind = std::string(kSolveKindFree);

    bool ShowsPicture() const { return look != TileLook::Numbers && !picture.empty(); }
    // Both sides within 3 to 14.
    bool SizeIsPlayable() const {
        return columns >= kSmallestSide && columns <= kLargestSide && rows >= kSmallestSide && rows <= kLargestSide;
    }
};

}  // namespace tessaly
