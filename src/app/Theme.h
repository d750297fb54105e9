#pragma once
// The game's look in one place: palette and type scale shared by the menu,
// the HUD, the board and the popups.

#include "engine/Math.h"

namespace tessaly::theme {

using engine::Color;

// Warm paper background with deep teal accents.
inline constexpr Color kBackground = Color::Hex(0xF6F1E7);
inline constexpr Color kBackgroundPlay = Color::Hex(0xEFE8DA);
inline constexpr Color kBackgroundDeep = Color::Hex(0xE6DCCB);
inline constexpr Color kInk = Color::Hex(0x2E3440);
inline constexpr Color kInkSoft = Color::Hex(0x6B7280);
inline constexpr Color kAccent = Color::Hex(0x138A83);
inline constexpr Color kAccentDark = Color::Hex(0x0D6661);
inline constexpr Color kAccentWarm = Color::Hex(0xF2994A);
inline constexpr Color kAccentRose = Color::Hex(0xE25C6A);
inline constexpr Color kGold = Color::Hex(0xF5B82E);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
inline constexpr Color kShadow = Color::Hex(0x3B2F20, 0.22f);

// The board: a dark wooden tray with cream tiles.
inline constexpr Color kBoardFrame = Color::Hex(0x3D4A5C);
inline constexpr Color kBoardFrameEdge = Color::Hex(0x52627A);
inline constexpr Color kBoardWell = Color::Hex(0x2C3645);
inline constexpr Color kTileFace = Color::Hex(0xFFF8EC);
inline constexpr Color kTileNumber = Color::Hex(0x3D4A5C);      // out of place
inline constexpr Color kTileNumberHome = Color::Hex(0x138A83);  // in place
inline constexpr Color kPictureNumber = Color::Hex(0xFFFFFF);
inline constexpr Color kPictureNumberHome = Color::Hex(0xB8FFF4);
// Behind picture numbers: dark enough that both number colours keep 4.5:1 on any picture.
inline constexpr Color kNumberPlate = Color::Hex(0x161C28, 0.8f);
inline constexpr Color kHint = Color::Hex(0xF5B82E, 0.55f);

// Type scale, canvas units.
inline constexpr float kTitleSize = 96.0f;
inline constexpr float kHeadingSize = 64.0f;
inline constexpr float kBodySize = 44.0f;
inline constexpr float kCaptionSize = 34.0f;

}  // namespace tessaly::theme
