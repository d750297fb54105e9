#pragma once
// The tile template: the object tree every board tile is made from.

#include <memory>

#include "engine/GameObject.h"

namespace tessaly {

// A fresh tile: shadow, the numbered face, the picture face and two hint marks.
std::unique_ptr<engine::GameObject> MakeTile();

}  // namespace tessaly
