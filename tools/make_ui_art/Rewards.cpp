/*
 * Paints the win star and the sparkle from back to front, so the order of the fills matters. The
 * star is a darker rim with a smaller body on top, then facets and highlights; the sparkle is a
 * soft halo under two crossed glints.
 */
#include "Artwork.h"
#include "Palette.h"
#include "Shapes.h"

namespace tessaly::uiart {

void paintWinStar(Layer& art) {
    const Point centre{256, 276};
    constexpr float kOuter = 238, kInner = 122, kRim = 18;
    const std::vector<Point> corners = starCorners(centre, kOuter, kInner);
    const Path outer = Path::roundedPolygon(corners, starRounding(44, 26));
    // The inset keeps the corner order, tips at even indexes and valleys at odd ones. Both
    // starRounding() and the facet loop rely on that.
    const std::vector<Point> innerCorners = insetCorners(corners, kRim);
    // Insetting tightens the curve at a tip and widens it at a valley, so the radii become 26 and
    // 44, which keeps the rim an even 18 wide round the bends.
    const Path body = Path::roundedPolygon(innerCorners, starRounding(44 - kRim, 26 + kRim));

    art.shadow(outer, rgb(0x6B3A00, 0.3f), 6, {0, 10});
    art.fill(outer, LinearGradient({0, 40}, {0, 470}, {rgb(0xF0AE2A), rgb(0xD9861A), rgb(0xB8610C)}));
    art.fill(body, RadialGradient({226, 220}, 280, {rgb(0xFFE27A), rgb(0xFFC52E), rgb(0xF39A16)}));
    // Facets: the clockwise half of every point a shade darker, as if the star were pressed
    // into five ridges.
    for (std::size_t tip = 0; tip < 10; tip += 2)
        art.fillInside(body,
                       Path::polygon({centre, innerCorners[tip] + (innerCorners[tip] - centre) * 0.2f,
                                      innerCorners[tip + 1] + (innerCorners[tip + 1] - centre) * 0.2f}),
                       rgb(0xE08A10), 0.22f);
    // A glossy sheen across the upper half, and a bright glint on the upper left.
    art.fillInside(body, Path::smoothEllipse({220, 190}, 170, 96, -0.3f),
                   LinearGradient({0, 100}, {0, 280}, {rgb(0xFFFFFF, 0.5f), rgb(0xFFFFFF, 0)}));
    art.fill(Path::smoothEllipse({162, 214}, 26, 11, -0.62f), palette::kWhite, 0.9f);
    art.fill(Path::smoothCircle({196, 186}, 7), palette::kWhite, 0.9f);
}

void paintSparkle(Layer& art) {
    const Point centre{32, 32};
    art.fill(Path::smoothCircle(centre, 20),
             RadialGradient(centre, 20, {withAlpha(palette::kGold, 0.55f), withAlpha(palette::kGold, 0)}));
    // The small diagonal glint goes down first, so the long upright one covers its middle.
    art.fill(glint(centre, 17, 3, kPi / 4), rgb(0xFFE7A6), 0.85f);
    // White holds to 0.3 of the radius, 9 pixels out, then turns to gold by the tips.
    art.fill(glint(centre, 30, 4.5f, -kPi / 2),
             RadialGradient(centre, 30, {{0, palette::kWhite}, {0.3f, palette::kWhite}, {1, palette::kGold}}));
    art.fill(Path::smoothCircle(centre, 4), palette::kWhite);
}

}  // namespace tessaly::uiart
