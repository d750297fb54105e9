#include "core/LevelSolve.h"

#include <string>

namespace tessaly {

SolveRecord LevelSolve(const LevelData& level, const Attempt& attempt, bool pictureShown, std::int64_t finishedAtMs) {
    SolveRecord solve;
    solve.finishedAtMs = finishedAtMs;
    solve.kind = std::string(kSolveKindLevel);
    solve.columns = attempt.timedFrom.Columns();
    solve.rows = attempt.timedFrom.Rows();
    // Modes 2 and 3 put their picture under the numbers, or show it alone; a picture that
    // could not be used left numbers only.
    solve.tileMode = pictureShown && level.mode >= 2 ? level.mode - 1 : 0;
    if (solve.tileMode != 0) solve.picture = level.image;
    solve.level = std::to_string(level.mode) + ":" + std::to_string(level.id);
    solve.timeMs = attempt.ClockMs();
    solve.tileSlides = attempt.tileSlides;
    solve.lineMoves = attempt.currentMoves;
    solve.startBoard = attempt.timedFrom.ToText();
    solve.moves = attempt.timedMoves;
    return solve;
}

}  // namespace tessaly
