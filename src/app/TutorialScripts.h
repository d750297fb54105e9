#pragma once
// The tutorial scripts of the game: level 0 of each mode is taught move by
// move, undoing that mode's fixed starting scramble one tile at a time.

#include <vector>

#include "levels/TutorialManager.h"

namespace tessaly {

std::vector<TutorialData> TutorialScripts();

}  // namespace tessaly
