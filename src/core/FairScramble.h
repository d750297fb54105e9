#pragma once
// A fair scramble, the one speed-solvers accept: every solvable position of the
// board equally likely, the gap anywhere. The walk of random slides that levels
// use leaves large boards with many tiles still at home; this does not.

#include "core/Board.h"
#include "engine/Random.h"

namespace tessaly {

// The tiles and the gap in a uniformly random order from the game's seeded source
// (so a seed gives the same board on every platform). Where that order cannot be
// solved, the tiles of the first two cells the gap is not in change places: that
// flips the parity and leaves the gap where it is, and since the swap pairs every
// unsolvable order with one solvable order of the same gap, the result stays
// uniform. The solved board itself is drawn again. A size outside 2 to the largest
// side gives the empty board.
Board FairScramble(int columns, int rows, engine::Random& random);

}  // namespace tessaly
