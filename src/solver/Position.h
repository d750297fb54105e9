#pragma once
// A sliding-tile position as the solvers see it: tile numbers row by row, 0 for
// the gap. Solved is 1, 2, 3, ... in reading order with the gap in the last cell.

#include <vector>

namespace tessaly::solver {

// A solution: the cells whose tiles slide into the gap, one per move, in order.
using Solution = std::vector<int>;

struct Position {
    int columns = 0;
    int rows = 0;
    std::vector<int> tiles;  // row by row; 0 is the gap

    // The solved position of a board of this size.
    static Position Solved(int columns, int rows);

    int CellCount() const { return columns * rows; }
    int GapCell() const;
    bool IsSolved() const;
    // The right number of tiles, each number from 0 to CellCount() - 1 exactly once.
    bool IsPermutation() const;
    // A permutation that sliding can bring back to solved.
    bool IsSolvable() const;
    // Slides the tile in the cell into the gap; false (and no change) when the cell is not next to it.
    bool Slide(int cell);

    bool operator==(const Position&) const = default;
};

// Plays the solution on a copy of the position: true when every move is legal and the end is solved.
bool SolutionSolves(Position position, const Solution& solution);

}  // namespace tessaly::solver
