#pragma once

#include <vector>

#include "SpriteSheet.h"
#include "paint/Layer.h"
#include "paint/Paint.h"

// The UI art: every sprite of the sheet, each drawn by a painter onto a clear layer of its size.
namespace tessaly::uiart {

using namespace tessaly::paint;

using SpritePainter = void (*)(Layer& layer);

// One sprite of the sheet: its name in the game, its size, its painter and, for 9-slice
// sprites, its border.
struct SpriteRecipe {
    const char* name;
    int width;
    int height;
    SpritePainter paint;
    SliceBorder border;
};

// Every sprite, in the order of the sheet's index (Catalogue.cpp).
const std::vector<SpriteRecipe>& uiSprites();

// Glyph icons, white on clear so the game can tint them, 128 pixels square (Icons.cpp).
void paintRestartIcon(Layer& icon);
void paintReplayIcon(Layer& icon);
void paintHintIcon(Layer& icon);
void paintSkipIcon(Layer& icon);
void paintBackIcon(Layer& icon);
void paintNextIcon(Layer& icon);
void paintSettingsIcon(Layer& icon);
void paintPlayIcon(Layer& icon);
void paintLevelsIcon(Layer& icon);
void paintChartIcon(Layer& icon);
void paintLockIcon(Layer& icon);
void paintClockIcon(Layer& icon);
void paintMovesIcon(Layer& icon);
void paintVideoIcon(Layer& icon);
void paintHomeIcon(Layer& icon);
void paintCheckIcon(Layer& icon);
void paintCloseIcon(Layer& icon);
void paintHelpIcon(Layer& icon);
void paintSoundOnIcon(Layer& icon);
void paintSoundOffIcon(Layer& icon);
void paintMusicIcon(Layer& icon);
void paintTrophyIcon(Layer& icon);
void paintStarIcon(Layer& icon);
void paintMoonIcon(Layer& icon);

// The three game modes as little 3x3 puzzles (ModeArt.cpp).
void paintNumbersMode(Layer& art);
void paintPictureNumbersMode(Layer& art);
void paintPictureMode(Layer& art);

// Rewards: the win popup's star and the glint that flies around it (Rewards.cpp).
void paintWinStar(Layer& art);
void paintSparkle(Layer& art);

// The tutorial's pointing hand (Hand.cpp).
void paintHand(Layer& art);

// The title (Logo.cpp).
void paintLogo(Layer& art);

// Near-white frames the game tints: panels, buttons, bars, cards and the tiles' shadow (Frames.cpp).
void paintPanel(Layer& art);
void paintButton(Layer& art);
void paintRoundButton(Layer& art);
void paintBarBack(Layer& art);
void paintBarFill(Layer& art);
void paintTileShadow(Layer& art);
void paintCard(Layer& art);

}  // namespace tessaly::uiart
