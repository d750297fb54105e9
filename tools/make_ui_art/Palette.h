#pragma once

#include "paint/Color.h"

// The game's colours, shared by the coloured UI art.
namespace tessaly::uiart::palette {

inline constexpr paint::Color kTeal = paint::rgb(0x138A83);
inline constexpr paint::Color kOrange = paint::rgb(0xF2994A);
inline constexpr paint::Color kRose = paint::rgb(0xE25C6A);
inline constexpr paint::Color kGold = paint::rgb(0xF5B82E);
inline constexpr paint::Color kSlate = paint::rgb(0x3D4A5C);
// The tiles: a warm cream face over a darker edge.
inline constexpr paint::Color kCream = paint::rgb(0xFFF4E0);
inline constexpr paint::Color kCreamEdge = paint::rgb(0xE6CFA8);
// Outlines of the cartoon art, a near-black slate.
inline constexpr paint::Color kInk = paint::rgb(0x27303D);
inline constexpr paint::Color kWhite = paint::rgb(0xFFFFFF);

}  // namespace tessaly::uiart::palette
