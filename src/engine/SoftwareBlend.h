#pragma once
// Blending one colour over a part of a picture in memory, to the byte what
// SDL's software renderer gives, eight channels at a time instead of one: a
// full-screen dim under a popup costs a few times less.

#include "engine/DrawList.h"

struct SDL_Surface;

namespace engine {

// Whether BlendFill can draw into `surface` (32-bit ARGB, as the headless
// picture and most windows are).
bool CanBlendFillInto(const SDL_Surface* surface);

// Blends `color` over the pixels of `box` (cut to the surface), as SDL's
// blended fill does: each channel becomes (255 - a) * channel / 255 + colour * a / 255,
// alpha included.
void BlendFill(SDL_Surface* surface, const PixelBox& box, ColorBytes color);

}  // namespace engine
