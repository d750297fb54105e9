/*
 * Builds a level list by walking through board sizes from 3 x 3 upwards and emitting two levels
 * per size, the first untimed and the second with a limit looked up in the time table. Both modes
 * share the walk and differ in mode number and pictures.
 */
#include "levels/LevelListGenerator.h"

#include <string>

#include "levels/GameDefine.h"

namespace tessaly {

namespace {

constexpr int LEVELS_COUNT = GameDefine::MODE_1_LEVELS_COUNT;
constexpr int MIN_ROW = GameDefine::MODE_1_MIN_ROW;
constexpr int MAX_ROW = GameDefine::MODE_1_MAX_ROW;
constexpr int PICTURE_COUNT = GameDefine::MAX_IMAGE_COUNT;

// The board after a finished pair. Below 8 columns the board alternates
// between one row taller than wide and square; at 8 and 9 columns it grows
// two rows past square; from 10 columns on three rows, capped at 14 rows.
void GrowBoard(int& row, int& col) {
    // In rows x columns: 8 x 8, 9 x 8, 10 x 8, then 9 x 9 up to 11 x 9, then 10 x 10 up to 13 x
    // 10. From 11 columns the 14-row cap cuts the steps short. The thirtieth size is 14 x 14,
    // which ids 58 and 59 use.
    if (col == 8 || col == 9) {
        if (row > col + 1) {
            ++col;
            row = col;
        } else {
            ++row;
        }
    } else if (col < 10) {
        if (row == col) {
            ++row;
        } else {
            ++col;
        }
    } else if (row > col + 2 || row >= MAX_ROW) {
        ++col;
        row = col;
    } else {
        ++row;
    }
}

std::string PictureName(int levelId) { return std::to_string(levelId % PICTURE_COUNT + 1) + "a"; }

std::vector<LevelData> GenerateLevels(int mode, bool withPictures, const LevelTimeWrapper& times) {
    std::vector<LevelData> levels;
    levels.reserve(LEVELS_COUNT);
    int row = MIN_ROW;
    int col = MIN_ROW;
    bool secondOfPair = false;
    for (int id = 0; id < LEVELS_COUNT; ++id) {
        LevelData level;
        level.id = id;
        level.mode = mode;
        level.row = row;
        level.col = col;
        level.time = secondOfPair ? GetLevelTime(times, row, col) : 0;
        if (withPictures) {
            level.image = PictureName(id);
        }
        levels.push_back(level);

        if (secondOfPair) {
            GrowBoard(row, col);
        }
        secondOfPair = !secondOfPair;
    }
    return levels;
}

}  // namespace

int GetLevelTime(const LevelTimeWrapper& times, int row, int col) {
    int time = DEFAULT_LEVEL_TIME;
    for (const LevelTime& entry : times.LevelTimeList) {
        // The search runs on after a match so that a later duplicate overrides it. A matching
        // entry with time 0 yields 0, not the default.
        if (entry.row == row && entry.col == col) {
            time = entry.time;
        }
    }
    return time;
}

std::vector<LevelData> GenerateLevelsMode1(const LevelTimeWrapper& times) { return GenerateLevels(1, false, times); }

std::vector<LevelData> GenerateLevelsMode2(const LevelTimeWrapper& times) { return GenerateLevels(2, true, times); }

}  // namespace tessaly
