#pragma once
// The cells next to each cell of a grid (up, down, left, right where they exist),
// worked out once so the searches need no bounds checks.

#include <span>
#include <vector>

namespace tessaly::solver {

class GridNeighbours {
public:
    GridNeighbours(int columns, int rows) : offsets_(columns * rows + 1, 0) {
        for (int cell = 0; cell < columns * rows; ++cell) {
            const int row = cell / columns;
            const int column = cell % columns;
            if (row > 0) cells_.push_back(cell - columns);
            if (row + 1 < rows) cells_.push_back(cell + columns);
            if (column > 0) cells_.push_back(cell - 1);
            if (column + 1 < columns) cells_.push_back(cell + 1);
            offsets_[cell + 1] = static_cast<int>(cells_.size());
        }
    }

    std::span<const int> Of(int cell) const {
        return {cells_.data() + offsets_[cell], cells_.data() + offsets_[cell + 1]};
    }

private:
    std::vector<int> offsets_;
    std::vector<int> cells_;
};

}  // namespace tessaly::solver
