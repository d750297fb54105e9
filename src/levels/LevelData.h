#pragma once
// The level records read from the level files: one level, one time limit,
// and the two list wrappers that are the roots of those files.

#include <limits>
#include <string>
#include <vector>

namespace tessaly {

// One level of a mode: board size, time limit and picture.
struct LevelData {
    int id = 0;         // position in its mode's list, from 0; shown to the player as id + 1
    int mode = 0;       // 1 numbers, 2 numbers over a picture, 3 picture only
    int row = 0;        // tile rows (board height)
    int col = 0;        // tile columns (board width)
    int time = 0;       // time limit in seconds; 0 = untimed
    std::string image;  // picture name under "LevelImages/"; empty = no picture
    int vipLevel = 0;   // Mode 1: 1 or 2 opens the level from the start

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("id", id);
        v("mode", mode);
        v("row", row);
        v("col", col);
        v("time", time);
        v("image", image);
        v("vipLevel", vipLevel);
    }

    bool operator==(const LevelData&) const = default;
};

// Level files come from outside the game, so every number in them is checked
// before it is used: a board of 2 to 20 tiles a side, an id that can be shown
// as a level number.
inline constexpr int kSmallestBoardSide = 2;
inline constexpr int kLargestBoardSide = 20;
inline constexpr int kLargestLevelId = 9999;
// The most moves, and tile slides, one attempt can reach: a year of play (the
// longest clock a save holds) at a slide every 0.125 s is about 250 million
// moves. Stored counts above these are refused, so that the counts of a
// resumed attempt stay far from wrapping.
inline constexpr int kMostMoves = 300'000'000;
inline constexpr int kMostTileSlides = 1'500'000'000;
static_assert(kMostMoves <= std::numeric_limits<int>::max() - kMostMoves, "a resumed attempt's moves could wrap");
static_assert(kMostTileSlides <= std::numeric_limits<int>::max() - kMostMoves, "tile slides could wrap");

// Why the level cannot be played ("has a 3 x 21 board ..."), or "" when it can.
std::string WhyUnplayable(const LevelData& level);
// Whether a board of this level can be built and scrambled, and its number shown.
bool IsPlayable(const LevelData& level);

// The root of a level file: the levels of one mode in file order.
struct LevelDataWrapper {
    std::vector<LevelData> LevelDataList;

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("LevelDataList", LevelDataList);
    }
};

// One entry of the time table: the limit for boards of one size.
struct LevelTime {
    int row = 0;
    int col = 0;
    int time = 0;  // seconds

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("row", row);
        v("col", col);
        v("time", time);
    }
};

// The root of the time-table file, in file order.
struct LevelTimeWrapper {
    std::vector<LevelTime> LevelTimeList;

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("LevelTimeList", LevelTimeList);
    }
};

}  // namespace tessaly
