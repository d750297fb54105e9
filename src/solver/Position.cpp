#include "solver/Position.h"

#include <algorithm>
#include <cstdlib>

namespace tessaly::solver {

Position Position::Solved(int columns, int rows) {
    Position position{columns, rows, std::vector<int>(static_cast<size_t>(columns * rows))};
    for (int cell = 0; cell + 1 < position.CellCount(); ++cell) position.tiles[cell] = cell + 1;
    return position;
}

int Position::GapCell() const {
    const auto gap = std::find(tiles.begin(), tiles.end(), 0);
    return gap == tiles.end() ? -1 : static_cast<int>(gap - tiles.begin());
}

bool Position::IsSolved() const { return *this == Solved(columns, rows); }

bool Position::IsPermutation() const {
    if (columns <= 0 || rows <= 0 || static_cast<int>(tiles.size()) != CellCount()) return false;
    std::vector<bool> seen(tiles.size(), false);
    for (int tile : tiles) {
        if (tile < 0 || tile >= CellCount() || seen[tile]) return false;
        seen[tile] = true;
    }
    return true;
}

// Every slide swaps the gap with one tile. Across a row the tile order stays;
// along a column a tile jumps columns - 1 others. So with an odd width the count
// of out-of-order pairs keeps its parity, and with an even width that parity
// changes together with the gap's row.
bool Position::IsSolvable() const {
    if (!IsPermutation()) return false;
    int inversions = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i] == 0) continue;
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            if (tiles[j] != 0 && tiles[j] < tiles[i]) ++inversions;
        }
    }
    if (columns % 2 == 1) return inversions % 2 == 0;
    const int gapRow = GapCell() / columns;
    return (inversions + gapRow) % 2 == (rows - 1) % 2;
}

bool Position::Slide(int cell) {
    const int gap = GapCell();
    if (cell < 0 || cell >= CellCount() || gap < 0) return false;
    const int rowDistance = std::abs(cell / columns - gap / columns);
    const int columnDistance = std::abs(cell % columns - gap % columns);
    if (rowDistance + columnDistance != 1) return false;
    std::swap(tiles[cell], tiles[gap]);
    return true;
}

bool SolutionSolves(Position position, const Solution& solution) {
    for (int cell : solution) {
        if (!position.Slide(cell)) return false;
    }
    return position.IsSolved();
}

}  // namespace tessaly::solver
