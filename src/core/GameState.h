#pragma once
// The global game state (and, for its users, the game's fixed constants).

#include "engine/RunScoped.h"
#include "levels/GameDefine.h"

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

}  // namespace tessaly
