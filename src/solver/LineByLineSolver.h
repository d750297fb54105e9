#pragma once
// A quick solver for boards of any size from 3 x 3 up, not optimal: it puts the
// top row (or the left column, whichever side is longer) in place tile by tile,
// never disturbing it again, until a 3 x 3 corner is left, which it solves
// exactly. The length it finds is the board's "par".

#include <optional>

#include "solver/Position.h"

namespace tessaly::solver {

// nullopt when the position is not solvable or smaller than 3 x 3.
std::optional<Solution> SolveLineByLine(const Position& position);

// Drops each move that only slides back the tile just moved.
Solution WithoutReversals(int startGap, const Solution& solution);

}  // namespace tessaly::solver
