#pragma once
// The global game state and the game's fixed constants.

#include "engine/RunScoped.h"

namespace tessaly {

enum class State {
    Menu = 0,     // no attempt running; one may start
    Play = 1,     // an attempt runs: clock, input and the solved test
    Shuffle = 2,  // a board is being built and scrambled
    Solved = 3,   // declared, never entered
    Pause = 4,    // halted after the time ran out (lose popup shown)
};

// Holds the one game state; it starts as Menu in every run.
class GameState {
public:
    static State Get() { return Value().Get(); }
    static void Set(State state) { Value().Set(state); }

private:
    static engine::RunScoped<State>& Value() {
        static engine::RunScoped<State> state{State::Menu};
        return state;
    }
};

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
