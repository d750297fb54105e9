#pragma once

#include "paint/Canvas.h"
#include "paint/Image.h"

// The level pictures are painted with the shared toolkit in tools/paint, whose names the
// scenes use unqualified.
namespace tessaly::pictures {
using namespace tessaly::paint;
}  // namespace tessaly::pictures
