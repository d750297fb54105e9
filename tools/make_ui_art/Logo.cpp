#include <iterator>
#include <string_view>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"
#include "Shapes.h"

// The title as a row of sliding tiles in a slate tray, one letter to a tile. The last slot
// is empty and the Y is sliding towards it, as on a board one move from solved.
namespace tessaly::uiart {

namespace {

constexpr std::string_view kTitle = "TESSALY";
constexpr float kTile = 112, kGap = 8, kLip = 8, kTileRadius = 22, kLetterHeight = 72;
constexpr Point kFirstSlot{24, 104};
constexpr float kSlide = 26;  // how far the Y has moved towards the gap

// One accent colour per letter, in turn.
constexpr Color kLetterColours[] = {palette::kTeal, palette::kOrange, palette::kRose, palette::kGold};

// Where the tile of letter `index` lies.
Point tileCorner(std::size_t index) {
    const Point slot = kFirstSlot + Point{static_cast<float>(index) * (kTile + kGap), 0};
    return index + 1 == kTitle.size() ? slot + Point{kSlide, 0} : slot;
}

Point slotCorner(int slot) { return kFirstSlot + Point{static_cast<float>(slot) * (kTile + kGap), 0}; }

void paintTray(Layer& art) {
    const Path tray = Path::smoothRoundedRect(10, 90, 980, 140, 36);
    art.shadow(tray, rgb(0x000000, 0.3f), 7, {0, 10});
    art.fill(tray, rgb(0x2F3A49));
    art.fill(Path::smoothRoundedRect(16, 96, 968, 128, 31),
             LinearGradient({0, 96}, {0, 224}, {rgb(0x4B5A6F), palette::kSlate, rgb(0x36425A)}));
    // Hollows under the last two slots: the empty one, and the one the Y is leaving.
    for (int slot = 6; slot < 8; ++slot) {
        const Point corner = slotCorner(slot);
        art.fill(Path::smoothRoundedRect(corner.x, corner.y, kTile, kTile, kTileRadius), rgb(0x2A3443));
    }
}

void paintLetterTile(Layer& art, Point corner, char letter, Color colour, const Lettering& lettering) {
    art.fill(Path::smoothRoundedRect(corner.x, corner.y + kLip, kTile, kTile - kLip, kTileRadius), palette::kCreamEdge);
    const Path face = Path::smoothRoundedRect(corner.x, corner.y, kTile, kTile - kLip, kTileRadius);
    art.fill(face, LinearGradient(corner, corner + Point{0, kTile}, {palette::kWhite, palette::kCream}));
    // Chunky letters: a darker copy a few pixels lower gives them depth.
    const Point centre = corner + Point{kTile / 2, (kTile - kLip) / 2 - 2};
    art.fill(lettering.glyph(letter, centre + Point{0, 5}, kLetterHeight), darker(colour, 0.3f));
    art.fill(lettering.glyph(letter, centre, kLetterHeight), colour);
}

}  // namespace

void paintLogo(Layer& art) {
    paintTray(art);
    // All the shadows first, so that none falls across a neighbouring tile.
    Path tiles;
    for (std::size_t i = 0; i < kTitle.size(); ++i) {
        const Point corner = tileCorner(i);
        tiles.add(Path::smoothRoundedRect(corner.x, corner.y, kTile, kTile, kTileRadius));
    }
    art.shadow(tiles, rgb(0x000000, 0.35f), 3, {0, 4});
    const Lettering lettering(0.23f);
    for (std::size_t i = 0; i < kTitle.size(); ++i)
        paintLetterTile(art, tileCorner(i), kTitle[i], kLetterColours[i % std::size(kLetterColours)], lettering);
    // Glints of light on the tray's corners.
    art.fill(glint({30, 96}, 24, 3.5f, -kPi / 2), palette::kGold);
    art.fill(glint({972, 222}, 20, 3, -kPi / 2), palette::kWhite);
    art.fill(glint({942, 84}, 12, 2, -kPi / 2), palette::kGold);
}

}  // namespace tessaly::uiart
