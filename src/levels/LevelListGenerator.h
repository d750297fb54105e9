#pragma once
// The rule that built the shipped Mode-1 and Mode-2 level lists: sixty boards
// from 3 x 3 to 14 x 14, growing slowly, two levels per size with the second
// one timed. The game plays from the data files; the level catalogue and the
// authoring tool call these to rebuild the lists.

#include <vector>

#include "levels/LevelData.h"

namespace tessaly {

// The limit used for a board size that the time table lacks, in seconds.
inline constexpr int DEFAULT_LEVEL_TIME = 600;

// The time limit in seconds for a board of `row` rows and `col` columns: the
// last entry of that size in the table wins; DEFAULT_LEVEL_TIME when none.
int GetLevelTime(const LevelTimeWrapper& times, int row, int col);

// The sixty numbered Mode-1 levels, timed from the table.
std::vector<LevelData> GenerateLevelsMode1(const LevelTimeWrapper& times);

// The same sixty boards as Mode 2, each with a picture: "1a" to "50a", then
// "1a" again.
std::vector<LevelData> GenerateLevelsMode2(const LevelTimeWrapper& times);

}  // namespace tessaly
