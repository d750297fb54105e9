#pragma once
// The game's fixed constants: level counts, board sizes, times and shuffles.

namespace tessaly {

// Const values fixed at start-up.
struct GameDefine {
    static constexpr int MODE_1_LEVELS_COUNT = 60;
    static constexpr int MODE_2_LEVELS_COUNT = 500;
    static constexpr int MODE_1_MIN_ROW = 3;
    static constexpr int MODE_1_MAX_ROW = 14;
    static constexpr int MODE_1_MIN_TIME = 80;
    static constexpr int BONUS_TIME = 30;
    static constexpr int BASE_SHUFFLE_COUNT = 200;
    static constexpr int MAX_IMAGE_COUNT = 50;
    static constexpr bool UNLOCK_ALL = false;
};

}  // namespace tessaly
