#pragma once
// A won level as the history of solves keeps it, beside free play's solves.

#include <cstdint>

#include "core/Attempt.h"
#include "core/SolveRecord.h"
#include "levels/LevelData.h"

namespace tessaly {

// The solve of a level won with this attempt: the level's "mode:index", the tiles as the
// player saw them (`pictureShown`: the level's picture was on them), the clock to the
// millisecond, both move counts, and the moves with their times from the board they start
// from. `finishedAtMs` is the wall-clock time of the win (milliseconds since 1970, UTC).
SolveRecord LevelSolve(const LevelData& level, const Attempt& attempt, bool pictureShown, std::int64_t finishedAtMs);

}  // namespace tessaly
