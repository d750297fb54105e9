/*
 * Shrinks a board to its bottom right 3 x 3 corner by completing one border line at a time.
 * SolveLineByLine checks size and solvability; Run then repeats PlaceLine and ends with
 * SolveCorner. Finished cells are marked in locked_, which the breadth-first walks of MoveTile and
 * MoveGap do not enter. Board changes go through Slide, which also records them, so moves_ leads
 * from the start position to the current one until WithoutReversals shortens it.
 */
#include "solver/LineByLineSolver.h"

#include <deque>
#include <utility>

#include "solver/Neighbours.h"
#include "solver/ThreeByThreeTable.h"

namespace tessaly::solver {

namespace {

class LineByLine {
public:
    explicit LineByLine(const Position& position)
        : position_(position),
          startGap_(position.GapCell()),
          grid_(position.columns, position.rows),
          locked_(static_cast<size_t>(position.CellCount()), false) {}

    std::optional<Solution> Run() {
        int top = 0;
        int left = 0;
        const int columns = position_.columns;
        const int rows = position_.rows;
        // With 5 columns and 4 rows this takes the left column, then the top row (a tie goes to
        // the row), then another column, and 3 x 3 is left.
        while (rows - top > 3 || columns - left > 3) {
            const bool row = rows - top >= columns - left;
            // The line's cells in order, and the step to the cell beside each, inside the rest.
            const int first = top * columns + left;
            const int along = row ? 1 : columns;
            const int across = row ? columns : 1;
            const int length = row ? columns - left : rows - top;
            if (!PlaceLine(first, along, across, length)) return std::nullopt;
            (row ? top : left) += 1;
        }
        if (!SolveCorner(top, left)) return std::nullopt;
        return WithoutReversals(startGap_, moves_);
    }

private:
    // Home cells are numbered one below their tiles: cell 0 belongs to tile 1.
    static int TileFor(int cell) { return cell + 1; }

    void Slide(int cell) {
        position_.Slide(cell);
        moves_.push_back(cell);
    }

    int CellOfTile(int tile) const {
        for (int cell = 0; cell < position_.CellCount(); ++cell) {
            if (position_.tiles[cell] == tile) return cell;
        }
        return -1;
    }

    // The shortest gap walk over unlocked cells that carries the tile to the target.
    bool MoveTile(int tile, int target) {
        const int cells = position_.CellCount();
        // A state is the tile's cell and the gap's cell in one number: on 16 cells, tile at 5 and
        // gap at 15 give 5 * 16 + 15 = 95.
        const auto key = [cells](int tileCell, int gapCell) { return tileCell * cells + gapCell; };
        const int start = key(CellOfTile(tile), position_.GapCell());
        std::vector<int> cameFrom(static_cast<size_t>(cells) * cells, -1);
        // The start points to itself, so it does not count as unseen (-1) and is not queued again.
        cameFrom[start] = start;
        std::deque<int> queue{start};
        int reached = -1;
        while (!queue.empty()) {
            const int state = queue.front();
            queue.pop_front();
            const int tileCell = state / cells;
            const int gapCell = state % cells;
            if (tileCell == target) {
                reached = state;
                break;
            }
            for (int next : grid_.Of(gapCell)) {
                if (locked_[next]) continue;
                // When the gap steps onto the tile, the two swap cells; otherwise the tile stays
                // where it is.
                const int moved = key(next == tileCell ? gapCell : tileCell, next);
                if (cameFrom[moved] >= 0) continue;
                cameFrom[moved] = state;
                queue.push_back(moved);
            }
        }
        if (reached < 0) return false;
        std::vector<int> gapCells;
        // The trail runs from the end back to the start, hence the reversed replay. A tile already
        // at its target gives an empty trail and no moves.
        for (int state = reached; state != start; state = cameFrom[state]) gapCells.push_back(state % cells);
        for (auto cell = gapCells.rbegin(); cell != gapCells.rend(); ++cell) Slide(*cell);
        return true;
    }

    // Brings the gap to the target by the shortest unlocked way, shifting whatever tiles lie on
    // it. Lock the tiles that must stay put before calling; a locked target fails unless the gap
    // is already there.
    bool MoveGap(int target) {
        const int gap = position_.GapCell();
        std::vector<int> cameFrom(static_cast<size_t>(position_.CellCount()), -1);
        cameFrom[gap] = gap;
        std::deque<int> queue{gap};
        while (!queue.empty() && cameFrom[target] < 0) {
            const int cell = queue.front();
            queue.pop_front();
            for (int next : grid_.Of(cell)) {
                if (locked_[next] || cameFrom[next] >= 0) continue;
                cameFrom[next] = cell;
                queue.push_back(next);
            }
        }
        if (cameFrom[target] < 0) return false;
        std::vector<int> path;
        for (int cell = target; cell != gap; cell = cameFrom[cell]) path.push_back(cell);
        for (auto cell = path.rbegin(); cell != path.rend(); ++cell) Slide(*cell);
        return true;
    }

    bool PlaceLine(int first, int along, int across, int length) {
        // Stops before the last two cells: in a line of 4, k takes 0 and 1.
        for (int k = 0; k + 2 < length; ++k) {
            const int cell = first + k * along;
            if (!MoveTile(TileFor(cell), cell)) return false;
            locked_[cell] = true;
        }
        return PlaceLastPair(first + (length - 2) * along, first + (length - 1) * along, across);
    }

    // The last two tiles of a line cannot go in one after the other: the second
    // would have no way in. So the line's last tile waits in the one-but-last
    // cell, its partner beside it, and one turn of the gap swings both home.
    bool PlaceLastPair(int near, int far, int across) {
        const int nearTile = TileFor(near);
        const int farTile = TileFor(far);
        // Without this check a finished pair would be taken apart and put back, adding moves to
        // the par.
        if (position_.tiles[near] == nearTile && position_.tiles[far] == farTile) {
            locked_[near] = locked_[far] = true;
            return true;
        }
        const int beside = near + across;
        if (!MoveTile(farTile, near)) return false;
        locked_[near] = true;
        if (!MoveTile(nearTile, beside)) {
            // The partner is caught in the line's end cell: take it well away, then start over.
            locked_[near] = false;
            // This cell is on the board: the line is cut from the longer side, which still
            // measures at least 4 cells across the line.
            const int away = beside + across;
            if (!MoveTile(nearTile, away)) return false;
            // Holds the partner in place while the line's last tile travels back to near.
            locked_[away] = true;
            const bool farPlaced = MoveTile(farTile, near);
            locked_[away] = false;
            if (!farPlaced) return false;
            locked_[near] = true;
            if (!MoveTile(nearTile, beside)) return false;
        }
        // Both waiting tiles must be locked, or the gap's walk to far could push them out of
        // place.
        locked_[beside] = true;
        if (!MoveGap(far)) return false;
        locked_[near] = locked_[beside] = false;
        // In the top row of a 4 x 4 board near is 2, far 3 and beside 6. Tile 4 waits in cell 2,
        // tile 3 in cell 6, and the gap is in cell 3. Sliding cell 2 sends tile 4 home to cell 3;
        // sliding cell 6 then sends tile 3 home to cell 2.
        Slide(near);
        Slide(beside);
        locked_[near] = locked_[far] = true;
        return true;
    }

    // The 3 x 3 corner left at the bottom right, renumbered as a board of its own.
    bool SolveCorner(int top, int left) {
        const int columns = position_.columns;
        Position corner{3, 3, std::vector<int>(9)};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int tile = position_.tiles[(top + row) * columns + left + column];
                if (tile == 0) continue;
                const int home = tile - 1;
                const int homeRow = home / columns - top;
                const int homeColumn = home % columns - left;
                // A tile whose home lies outside the corner means the lines before it are not
                // complete.
                if (homeRow < 0 || homeRow > 2 || homeColumn < 0 || homeColumn > 2) return false;
                // On 4 x 4 with top and left at 1, tile 11 has its home in row 2, column 2, so row
                // 1, column 1 of the corner, and becomes tile 5.
                corner.tiles[row * 3 + column] = homeRow * 3 + homeColumn + 1;
            }
        }
        std::optional<Solution> solution = ThreeByThreeTable::Instance().Solve(corner);
        if (!solution) return false;
        // Turns corner cells back into board cells: in the same example, corner cell 4 is board
        // cell 10.
        for (int cell : *solution) Slide((top + cell / 3) * columns + left + cell % 3);
        return position_.IsSolved();
    }

    Position position_;
    // Kept from before the first move, because position_'s own gap moves on and WithoutReversals
    // needs the start.
    int startGap_;
    GridNeighbours grid_;
    std::vector<bool> locked_;
    Solution moves_;
};

}  // namespace

std::optional<Solution> SolveLineByLine(const Position& position) {
    if (position.columns < 3 || position.rows < 3 || !position.IsSolvable()) return std::nullopt;
    return LineByLine(position).Run();
}

Solution WithoutReversals(int startGap, const Solution& solution) {
    std::vector<int> gaps{startGap};
    for (int cell : solution) {
        // The list is the gap's route. From 5, the moves 6, 7, 6, 2 give 5, 6, 7; the second 6
        // removes the 7, and the result is 6, 2. Removing one pair can bring another together,
        // which the next moves then cancel too.
        if (gaps.size() >= 2 && cell == gaps[gaps.size() - 2]) {
            gaps.pop_back();
        } else {
            gaps.push_back(cell);
        }
    }
    // The start cell is not removed, as a removal needs two entries, so skipping the first entry
    // is valid even without moves.
    return Solution(gaps.begin() + 1, gaps.end());
}

}  // namespace tessaly::solver
