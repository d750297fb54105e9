#include "levels/LevelData.h"

namespace tessaly {

// The smallest board with a tile that can move and an order to restore is 2 x 2.
bool IsPlayable(const LevelData& level) { return level.col >= 2 && level.row >= 2; }

}  // namespace tessaly
