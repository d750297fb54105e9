#include "levels/LevelData.h"

namespace tessaly {

namespace {
bool IsBoardSide(int tiles) { return tiles >= kSmallestBoardSide && tiles <= kLargestBoardSide; }
}  // namespace

// The smallest board with a tile that can move and an order to restore is 2 x 2;
// the largest keeps tiles big enough to touch and every count far from overflow.
std::string WhyUnplayable(const LevelData& level) {
    using std::to_string;
    if (!IsBoardSide(level.col) || !IsBoardSide(level.row)) {
        return "has a " + to_string(level.col) + " x " + to_string(level.row) + " board (columns x rows); it needs " +
               to_string(kSmallestBoardSide) + " to " + to_string(kLargestBoardSide) + " tiles a side";
    }
    if (level.id < 0 || level.id > kLargestLevelId) {
        return "has id " + to_string(level.id) + "; ids run from 0 to " + to_string(kLargestLevelId);
    }
    return {};
}

bool IsPlayable(const LevelData& level) { return WhyUnplayable(level).empty(); }

}  // namespace tessaly
