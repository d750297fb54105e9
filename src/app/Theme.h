#pragma once
// The game's look in one place: palette and type scale shared by the menu,
// the HUD, the board and the popups. Every palette colour is a swatch with a
// light and a dark face; the player's choice of theme picks one.

#include "engine/Math.h"

namespace tessaly::theme {

using engine::Color;

enum class Scheme { Light, Dark };

// One colour of the palette in both themes; they share the alpha.
struct Swatch {
    Color light;
    Color dark;

    constexpr Color In(Scheme scheme) const { return scheme == Scheme::Dark ? dark : light; }
    constexpr Swatch WithAlpha(float alpha) const { return {light.WithAlpha(alpha), dark.WithAlpha(alpha)}; }
    constexpr bool Varies() const { return light != dark; }
    // The colour of a swatch that looks the same in both themes; any other does not compile.
    consteval Color Either() const { return Varies() ? throw "this colour differs between the themes" : light; }
};

// A colour that stays as it is in the dark theme.
constexpr Swatch Same(unsigned rgb, float alpha = 1.0f) { return {Color::Hex(rgb, alpha), Color::Hex(rgb, alpha)}; }
constexpr Swatch Pair(unsigned light, unsigned dark, float alpha = 1.0f) {
    return {Color::Hex(light, alpha), Color::Hex(dark, alpha)};
}

// Warm paper background with deep teal accents; at night a blue-grey slate
// with the same accents, and the ink turned light.
inline constexpr Swatch kBackground = Pair(0xF6F1E7, 0x161A21);
inline constexpr Swatch kBackgroundPlay = Pair(0xEFE8DA, 0x1A1F28);
inline constexpr Swatch kBackgroundDeep = Pair(0xE6DCCB, 0x11151B);
// Cards, panels and the pale faces of buttons.
inline constexpr Swatch kSurface = Pair(0xFFFFFF, 0x272D39);
// A face that is a step back from the surface: a locked level.
inline constexpr Swatch kSurfaceSunk = Pair(0xE2DBCE, 0x343B49);
inline constexpr Swatch kInk = Pair(0x2E3440, 0xE9ECF2);
inline constexpr Swatch kInkSoft = Pair(0x585F6B, 0xA7AFBD);
// Button faces and marks in the accent colours, deep enough that white words
// on them keep 4.5:1 (a shade deeper still at night).
inline constexpr Swatch kAccent = Pair(0x0F766F, 0x0F7A74);
inline constexpr Swatch kAccentWarm = Pair(0xB05A18, 0xB85C12);
inline constexpr Swatch kAccentRose = Pair(0xC2404F, 0xC2404F);
inline constexpr Swatch kGold = Same(0xF5B82E);
// Words and small marks in an accent colour on a surface: deep by day and
// brighter at night, so that they keep 4.5:1 on paper and on slate.
inline constexpr Swatch kAccentInk = Pair(0x0F766F, 0x3CC2B8);
inline constexpr Swatch kAccentDark = Pair(0x0D6661, 0x6FD6CC);
inline constexpr Swatch kAccentWarmInk = Pair(0xA04C0A, 0xF5A862);
inline constexpr Swatch kAccentRoseInk = Pair(0xC2404F, 0xF08A95);
// Words on gold faces.
inline constexpr Swatch kOnGold = Same(0x2E3440);
// White on accent faces, and pictures shown as they are.
inline constexpr Swatch kWhite = Same(0xFFFFFF);
// Small dark tags with white words (sizes, times, level numbers): darker still at night.
inline constexpr Swatch kBadge = Pair(0x2E3440, 0x11151B);
// Dims the screen under a popup (its alpha fades in).
inline constexpr Swatch kDim = Pair(0x1B2230, 0x000000, 0.0f);
inline constexpr Swatch kShadow = Pair(0x3B2F20, 0x000000, 0.22f);

// The board: a dark wooden tray with cream tiles (a little dimmer at night).
inline constexpr Swatch kBoardFrame = Pair(0x3D4A5C, 0x344052);
inline constexpr Swatch kBoardFrameEdge = Pair(0x52627A, 0x4A5A72);
inline constexpr Swatch kBoardWell = Pair(0x2C3645, 0x222A36);
// The board's slate as ink and faint fills (the lettered title, grooves): pale at night.
inline constexpr Swatch kSlate = Pair(0x3D4A5C, 0xC9D2DE);
inline constexpr Swatch kTileFace = Pair(0xFFF8EC, 0xECE4D6);
inline constexpr Swatch kTileNumber = Same(0x3D4A5C);      // out of place
inline constexpr Swatch kTileNumberHome = Same(0x0A605A);  // in place
inline constexpr Swatch kPictureNumber = Same(0xFFFFFF);
inline constexpr Swatch kPictureNumberHome = Same(0xB8FFF4);
// Behind picture numbers: dark enough that both number colours keep 4.5:1 on any picture.
inline constexpr Swatch kNumberPlate = Same(0x161C28, 0.8f);
inline constexpr Swatch kHint = Same(0xF5B82E, 0.55f);

// Type scale, canvas units.
inline constexpr float kTitleSize = 96.0f;
inline constexpr float kHeadingSize = 64.0f;
inline constexpr float kBodySize = 44.0f;
inline constexpr float kCaptionSize = 34.0f;

}  // namespace tessaly::theme
