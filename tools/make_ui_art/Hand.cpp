#include "Artwork.h"
#include "Palette.h"
#include "Polyline.h"

// A white cartoon glove pointing its index finger at the sprite's top-left corner. It is
// drawn upright, finger up, round its own middle, then turned and placed.
namespace tessaly::uiart {

namespace {

constexpr float kOutline = 5;  // how far the ink outline reaches beyond the glove

// The glove's silhouette, every part widened by `grow`: the finger, the fist, the curled
// fingers, the thumb and the cuff.
Path glove(float grow) {
    const auto capsule = [grow](Point from, Point to, float width) {
        return Path::smoothStroke({from, to}, width + 2 * grow);
    };
    Path shape = capsule({-6, -22}, {-6, -76}, 28);
    shape.add(Path::smoothRoundedRect(-26 - grow, -32 - grow, 66 + 2 * grow, 64 + 2 * grow, 20 + grow));
    for (const float y : {-18.0f, 0.0f, 17.0f}) shape.add(capsule({10, y}, {38, y}, 20));
    shape.add(capsule({-32, 6}, {-16, -14}, 22));
    shape.add(Path::smoothRoundedRect(-22 - grow, 28 - grow, 56 + 2 * grow, 26 + 2 * grow, 9 + grow));
    return shape;
}

// Ink lines inside the silhouette: between the curled fingers, round the thumb, along the cuff.
std::vector<Polyline> creases() {
    return {Polyline({20, -9}).to({36, -9}), Polyline({20, 8.5f}).to({36, 8.5f}),
            Polyline({-24, 16}).curveTo({-14, 14}, {-6, 4}, {-6, -8}), Polyline({-14, 36}).to({26, 36})};
}

}  // namespace

void paintHand(Layer& art) {
    // Turned an eighth of a turn anticlockwise, the fingertip (-6, -90) lands near (22, 22).
    constexpr float kScale = 1.12f;
    const Affine place = Affine::place({98, 88}, -kPi / 4, kScale);
    art.shadow(glove(kOutline).transformed(place), rgb(0x000000, 0.25f), 4, {3, 6});
    art.fill(glove(kOutline).transformed(place), palette::kInk);
    const Path silhouette = glove(0).transformed(place);
    art.fill(silhouette, palette::kWhite);
    // Shade along the edges away from the light, which comes from the upper left: what the
    // glove covers but a copy of it nudged towards the light does not.
    Path shade = silhouette;
    shade.hole(glove(0).transformed(Affine::place({94, 85}, -kPi / 4, kScale)));
    art.fill(shade, rgb(0xD5DDE8));
    for (const Polyline& crease : creases())
        art.fill(Path::smoothStroke(crease.transformed(place).points(), 3.5f), palette::kInk);
}

}  // namespace tessaly::uiart
