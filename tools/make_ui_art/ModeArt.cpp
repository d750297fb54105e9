#include <cmath>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"

// Each game mode is shown as a small 3x3 puzzle on a slate tray, one move from solved: tile
// 8 has just slid right, leaving the gap beside it.
namespace tessaly::uiart {

namespace {

constexpr float kTile = 64, kGap = 8, kLip = 5, kTileRadius = 12;
constexpr Point kGridCorner{24, 22};  // the 208-pixel grid on the tray
// The tile in each slot, row by row; 0 is the gap.
constexpr int kLayout[9] = {1, 2, 3, 4, 5, 6, 7, 0, 8};
constexpr float kSceneSize = 3 * kTile;  // the landscape the picture tiles are cut from

struct Disc {
    float x, y, r;
};

int gapSlot() {
    for (int slot = 0; slot < 9; ++slot)
        if (kLayout[slot] == 0) return slot;
    return 8;
}

Point slotCorner(int slot) {
    return kGridCorner + Point{static_cast<float>(slot % 3), static_cast<float>(slot / 3)} * (kTile + kGap);
}

void paintTray(Layer& art) {
    const Path tray = Path::smoothRoundedRect(10, 8, 236, 236, 30);
    art.shadow(tray, rgb(0x000000, 0.35f), 4, {0, 6});
    art.fill(tray, LinearGradient({0, 8}, {0, 244}, {rgb(0x4B5A6F), palette::kSlate, rgb(0x333F4F)}));
    // The gap shows as a hollow in the tray.
    const Point hollow = slotCorner(gapSlot());
    art.fill(Path::smoothRoundedRect(hollow.x, hollow.y, kTile, kTile, kTileRadius), rgb(0x2C3644));
}

// A cream tile standing on its darker edge.
void paintTileBlock(Layer& art, Point corner) {
    art.fill(Path::smoothRoundedRect(corner.x, corner.y + kLip, kTile, kTile - kLip, kTileRadius), palette::kCreamEdge);
    art.fill(Path::smoothRoundedRect(corner.x, corner.y, kTile, kTile - kLip, kTileRadius),
             LinearGradient(corner, corner + Point{0, kTile}, {palette::kWhite, palette::kCream}));
}

// A bright little countryside laid out so that every piece shows something: a cloud, a
// balloon and the sun in the sky; a cottage, a snowy peak and trees; a path through flowers.
Layer paintLandscape() {
    const float size = kSceneSize;
    Layer scene(static_cast<int>(size), static_cast<int>(size));
    scene.fill(Path::rect(0, 0, size, size), LinearGradient({0, 0}, {0, 120}, {rgb(0x5DBDEB), rgb(0xC8EEFC)}));

    Path cloud;
    for (const Disc& puff : {Disc{22, 38, 10}, Disc{36, 30, 14}, Disc{50, 38, 10}, Disc{36, 41, 9}})
        cloud.add(Path::smoothCircle({puff.x, puff.y}, puff.r));
    scene.fill(cloud, palette::kWhite);

    const Point balloon{96, 28};
    const Path envelope = Path::smoothEllipse(balloon, 15, 17);
    scene.fill(envelope, palette::kRose);
    scene.fillInside(envelope, Path::smoothEllipse(balloon, 6, 17), palette::kGold);
    scene.fill(Path::smoothStroke({{87, 40}, {93, 50}}, 1.2f), palette::kSlate);
    scene.fill(Path::smoothStroke({{105, 40}, {99, 50}}, 1.2f), palette::kSlate);
    scene.fill(Path::smoothRoundedRect(92, 49, 8, 7, 2), rgb(0x8A5A36));

    const Point sun{160, 32};
    scene.fill(Path::smoothCircle(sun, 30), RadialGradient(sun, 30, {rgb(0xFFEBA8, 0.9f), rgb(0xFFEBA8, 0)}));
    scene.fill(Path::smoothCircle(sun, 17), palette::kGold);

    // A snowy peak behind the hills.
    const Path peak = Path::roundedPolygon({{40, 124}, {100, 68}, {170, 124}}, 6);
    scene.fill(peak, LinearGradient({0, 68}, {0, 124}, {rgb(0x9AAEDC), rgb(0x7F95C8)}));
    scene.fillInside(peak, Path::polygon({{70, 96}, {100, 62}, {130, 96}, {116, 90}, {100, 98}, {86, 90}}),
                     palette::kWhite);

    scene.fill(Path::below(0, size, size, [](float x) { return 112 + 6 * std::sin(x * 0.04f + 0.5f); }), rgb(0x9ED7A0));
    scene.fill(Path::below(0, size, size, [](float x) { return 132 + 8 * std::sin(x * 0.03f + 2.2f); }),
               LinearGradient({0, 120}, {0, 192}, {rgb(0x6CC46F), rgb(0x3F9A55)}));

    // The cottage, and trees across the valley.
    scene.fill(Path::rect(17, 98, 30, 24), palette::kCream);
    scene.fill(Path::roundedPolygon({{11, 100}, {32, 80}, {53, 100}}, 2), palette::kRose);
    scene.fill(Path::smoothRoundedRect(27, 108, 10, 14, 2), palette::kSlate);
    for (const Disc& crown : {Disc{152, 100, 13}, Disc{176, 108, 10}}) {
        scene.fill(Path::rect(crown.x - 2.5f, crown.y, 5, crown.r + 8), rgb(0x7A5234));
        scene.fill(Path::smoothCircle({crown.x, crown.y}, crown.r), rgb(0x2F8448));
    }

    // A path winding from the front field up to the cottage door, with flowers either side.
    scene.fill(Path::ribbon({{96, 194}, {90, 170}, {62, 150}, {40, 134}, {32, 122}}, 26, 8), rgb(0xF3DDB0));
    for (int i = 0; i < 12; ++i) {
        const float x = 8 + 16 * static_cast<float>(i);
        const float y = 150 + 26 * std::fmod(static_cast<float>(i) * 0.618f, 1.0f) + static_cast<float>(i % 2) * 6;
        scene.fill(Path::smoothCircle({x, y}, 3.4f), i % 3 == 0   ? palette::kGold
                                                     : i % 3 == 1 ? palette::kRose
                                                                  : palette::kWhite);
    }
    return scene;
}

// The face of `tile` filled with its piece of the landscape, inside a thin cream frame.
void paintPictureFace(Layer& art, Point corner, int tile, const Layer& scene) {
    const int home = tile - 1;
    const Point piece{static_cast<float>(home % 3) * kTile, static_cast<float>(home / 3) * kTile};
    const Point shift = piece - corner;
    constexpr float kFrame = 3;
    art.fill(Path::smoothRoundedRect(corner.x + kFrame, corner.y + kFrame, kTile - 2 * kFrame,
                                     kTile - kLip - 2 * kFrame, kTileRadius - kFrame),
             [&](Point p) {
                 return scene.at(static_cast<int>(std::floor(p.x + shift.x)),
                                 static_cast<int>(std::floor(p.y + shift.y)));
             });
}

void paintPuzzle(Layer& art, bool picture, bool numbers) {
    paintTray(art);
    const Layer scene = picture ? paintLandscape() : Layer(0, 0);
    const Lettering digits(0.2f);
    for (int slot = 0; slot < 9; ++slot) {
        const int tile = kLayout[slot];
        if (tile == 0) continue;
        const Point corner = slotCorner(slot);
        paintTileBlock(art, corner);
        if (picture) paintPictureFace(art, corner, tile, scene);
        if (!numbers) continue;
        const char digit = static_cast<char>('0' + tile);
        const Point centre = corner + Point{kTile / 2, (kTile - kLip) / 2};
        if (picture) {
            art.fill(digits.glyph(digit, centre, 30, 3), withAlpha(palette::kInk, 0.85f));
            art.fill(digits.glyph(digit, centre, 30), palette::kWhite);
        } else {
            art.fill(digits.glyph(digit, centre, 32), palette::kSlate);
        }
    }
}

}  // namespace

void paintNumbersMode(Layer& art) { paintPuzzle(art, false, true); }

void paintPictureNumbersMode(Layer& art) { paintPuzzle(art, true, true); }

void paintPictureMode(Layer& art) { paintPuzzle(art, true, false); }

}  // namespace tessaly::uiart
