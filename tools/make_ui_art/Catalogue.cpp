/*
 * Ties each sprite name to a pixel size, a painter function and a stretch border in one table,
 * which callers read through a shared reference. Nothing is drawn here: a row only stores the
 * painter's address, to be called later with a layer of the row's size.
 */
#include "Artwork.h"

namespace tessaly::uiart {

// Row order matters: inserting or moving a row shifts the index of those after it. Painters draw
// at fixed coordinates, so a new width or height here needs the painter changed too; `mirrored()`
// for icons, say, assumes 128.
const std::vector<SpriteRecipe>& uiSprites() {
    // Built on the first call and then reused. Borders follow from the painters' shapes: the
    // panel's body starts at y = 10 with radius 48, giving 58, and ends 22 above the bottom edge,
    // giving 70.
    static const std::vector<SpriteRecipe> sprites = {
        {"icon_restart", 128, 128, paintRestartIcon, {}},
        {"icon_hint", 128, 128, paintHintIcon, {}},
        {"icon_skip", 128, 128, paintSkipIcon, {}},
        {"icon_back", 128, 128, paintBackIcon, {}},
        {"icon_settings", 128, 128, paintSettingsIcon, {}},
        {"icon_play", 128, 128, paintPlayIcon, {}},
        {"icon_levels", 128, 128, paintLevelsIcon, {}},
        {"icon_chart", 128, 128, paintChartIcon, {}},
        {"icon_lock", 128, 128, paintLockIcon, {}},
        {"icon_clock", 128, 128, paintClockIcon, {}},
        {"icon_moves", 128, 128, paintMovesIcon, {}},
        {"icon_video", 128, 128, paintVideoIcon, {}},
        {"icon_home", 128, 128, paintHomeIcon, {}},
        {"icon_next", 128, 128, paintNextIcon, {}},
        {"icon_replay", 128, 128, paintReplayIcon, {}},
        {"icon_check", 128, 128, paintCheckIcon, {}},
        {"icon_close", 128, 128, paintCloseIcon, {}},
        {"icon_help", 128, 128, paintHelpIcon, {}},
        {"icon_sound_on", 128, 128, paintSoundOnIcon, {}},
        {"icon_sound_off", 128, 128, paintSoundOffIcon, {}},
        {"icon_music", 128, 128, paintMusicIcon, {}},
        {"icon_trophy", 128, 128, paintTrophyIcon, {}},
        {"icon_star", 128, 128, paintStarIcon, {}},
        {"icon_moon", 128, 128, paintMoonIcon, {}},

        {"mode_numbers", 256, 256, paintNumbersMode, {}},
        {"mode_picture_numbers", 256, 256, paintPictureNumbersMode, {}},
        {"mode_picture", 256, 256, paintPictureMode, {}},
        {"win_star", 512, 512, paintWinStar, {}},
        {"sparkle", 64, 64, paintSparkle, {}},
        {"hand", 192, 192, paintHand, {}},
        {"logo", 1000, 320, paintLogo, {}},

        // Borders reach past the rounded corners, and past the panel's shadow and the
        // button's lower lip, so that stretching moves only straight edges.
        {"panel", 256, 256, paintPanel, {64, 64, 58, 70}},
        {"button", 256, 128, paintButton, {48, 48, 48, 58}},
        {"button_round", 160, 160, paintRoundButton, {}},
        {"bar_back", 128, 48, paintBarBack, {24, 24, 0, 0}},
        {"bar_fill", 128, 48, paintBarFill, {24, 24, 0, 0}},
        {"tile_shadow", 128, 128, paintTileShadow, {40, 40, 40, 40}},
        {"card", 256, 256, paintCard, {40, 40, 40, 40}},
    };
    // The vector is static, so the reference outlives the call.
    return sprites;
}

}  // namespace tessaly::uiart
