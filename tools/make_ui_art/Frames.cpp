#include "Artwork.h"
#include "Palette.h"

// Frames are white or a light grey so that the game's tint gives them their colour; the
// greys become darker shades of that colour, for edges and depth.
namespace tessaly::uiart {

namespace {

Color grey(float level, float alpha = 1) { return {level, level, level, alpha}; }

// A pressable face standing on a darker lip, with a soft shine near its top; both shade
// downwards between the rows `top` and `bottom`.
void paintRaisedFace(Layer& art, const Path& lip, const Path& face, float top, float bottom, const Path& shine) {
    art.fill(lip, LinearGradient({0, top}, {0, bottom}, {grey(0.80f), grey(0.70f)}));
    art.fill(face, LinearGradient({0, top}, {0, bottom}, {grey(0.97f), grey(0.90f)}));
    art.fillInside(face, shine, palette::kWhite, 0.75f);
}

}  // namespace

void paintPanel(Layer& art) {
    const Path body = Path::smoothRoundedRect(16, 10, 224, 224, 48);
    art.shadow(body, grey(0, 0.28f), 7, {0, 8});
    art.fill(body, palette::kWhite);
}

void paintButton(Layer& art) {
    constexpr float kDrop = 8;
    const Path lip = Path::smoothRoundedRect(2, 2 + kDrop, 252, 116, 40);
    const Path face = Path::smoothRoundedRect(2, 2, 252, 108, 40);
    paintRaisedFace(art, lip, face, 2, 126, Path::smoothRoundedRect(16, 8, 224, 34, 17));
}

void paintRoundButton(Layer& art) {
    constexpr float kDrop = 8, kRadius = 71;
    const Path lip = Path::smoothCircle({80, 80 + kDrop / 2}, kRadius);
    const Path face = Path::smoothCircle({80, 80 - kDrop / 2}, kRadius);
    paintRaisedFace(art, lip, face, 5, 155, Path::smoothEllipse({80, 36}, 46, 22));
}

void paintBarBack(Layer& art) {
    // A groove: darker along its upper inside edge, as if sunk into the panel.
    const Path groove = Path::smoothRoundedRect(0, 0, 128, 48, 24);
    art.fill(groove, grey(0.72f));
    art.fillInside(groove, Path::smoothRoundedRect(0, 4, 128, 48, 24), grey(0.86f));
}

void paintBarFill(Layer& art) {
    const Path bar = Path::smoothRoundedRect(0, 0, 128, 48, 24);
    art.fill(bar, LinearGradient({0, 0}, {0, 48}, {grey(0.98f), grey(0.84f)}));
    art.fillInside(bar, Path::smoothRoundedRect(12, 5, 104, 14, 7), palette::kWhite, 0.7f);
}

void paintTileShadow(Layer& art) {
    art.fill(Path::smoothRoundedRect(20, 20, 88, 88, 18), grey(0, 0.5f));
    art.blur(6);
}

void paintCard(Layer& art) {
    const Path outline = Path::smoothRoundedRect(1, 1, 254, 254, 32);
    art.fill(outline, grey(0.86f));
    art.fill(Path::smoothRoundedRect(4, 4, 248, 248, 29), palette::kWhite);
}

}  // namespace tessaly::uiart
