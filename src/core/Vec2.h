#pragma once
// The board's cells are the levels' cells (the tutorial names them too).
#include "levels/Vec2.h"
