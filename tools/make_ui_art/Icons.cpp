#include <cmath>

#include "Artwork.h"
#include "Palette.h"
#include "Polyline.h"
#include "Shapes.h"

// The icons are drawn on a 128-pixel square and fill about 80% of it; most are traced with
// a round-ended pen, the rest are solid shapes with softened corners.
namespace tessaly::uiart {

namespace {

constexpr float kPen = 11;  // the weight of traced lines
constexpr Point kMiddle{64, 64};

void trace(Layer& icon, const Polyline& line, float weight = kPen) {
    icon.fill(Path::smoothStroke(line.points(), weight), palette::kWhite);
}

void solid(Layer& icon, const Path& shape) { icon.fill(shape, palette::kWhite); }

// The mirror image across the icon's upright middle line.
Affine mirrored() { return Affine::translate({128, 0}).after(Affine::scale(-1, 1)); }

// A rounded triangle pointing from its base towards `tip`, `along` long and `across` wide.
Path arrowHead(Point tip, float angle, float along, float across) {
    const Point back = polar(tip, along, angle + kPi);
    const Point side = polar({0, 0}, across / 2, angle + kPi / 2);
    return Path::roundedPolygon({tip, back + side, back - side}, 3.5f);
}

// A circular arrow running clockwise round the middle, its head at the top; the replay
// icon uses its mirror image.
void paintCircularArrow(Layer& icon, const Affine& map) {
    const Point centre{64, 66};
    const float radius = 38;
    const float start = -kPi / 2 + 1.0f, end = 1.5f * kPi - 0.25f;
    trace(icon, Polyline::arc(centre, radius, start, end).transformed(map));
    // The head sits astride the circle, its base where the line ends.
    const Point base = polar(centre, radius, end - 0.1f), tip = polar(centre, radius, end + 0.5f);
    const Point along = tip - base;
    solid(icon, arrowHead(tip, std::atan2(along.y, along.x), length(along), 35).transformed(map));
}

// A straight arrow pointing left, which mirrors into one pointing right.
void paintStraightArrow(Layer& icon, const Affine& map) {
    trace(icon, Polyline({62, 30}).to({28, 64}).to({62, 98}).transformed(map), 12);
    trace(icon, Polyline({30, 64}).to({102, 64}).transformed(map), 12);
}

// A loudspeaker facing right, its back at x = 18.
void paintSpeaker(Layer& icon) {
    solid(icon, Path::roundedPolygon({{18, 46}, {38, 46}, {62, 24}, {62, 104}, {38, 82}, {18, 82}}, 6));
}

}  // namespace

void paintRestartIcon(Layer& icon) { paintCircularArrow(icon, Affine{}); }

void paintReplayIcon(Layer& icon) {
    paintCircularArrow(icon, mirrored());
    solid(icon, Path::roundedPolygon({{56, 50}, {80, 66}, {56, 82}}, 4));
}

void paintHintIcon(Layer& icon) {
    const Point bulb{64, 50};
    const float radius = 30;
    trace(icon, Polyline({51, 86}).arcTo(bulb, radius, 0.75f * kPi, 2.25f * kPi).to({77, 86}).to({51, 86}));
    trace(icon, Polyline({56, 103}).to({72, 103}));
    // A glint on the glass.
    trace(icon, Polyline::arc(bulb, 17, 1.1f * kPi, 1.45f * kPi), 7);
}

void paintSkipIcon(Layer& icon) {
    solid(icon, Path::roundedPolygon({{16, 32}, {56, 64}, {16, 96}}, 6));
    solid(icon, Path::roundedPolygon({{54, 32}, {94, 64}, {54, 96}}, 6));
    trace(icon, Polyline({106, 36}).to({106, 92}), 12);
}

void paintBackIcon(Layer& icon) { paintStraightArrow(icon, Affine{}); }

void paintNextIcon(Layer& icon) { paintStraightArrow(icon, mirrored()); }

void paintSettingsIcon(Layer& icon) {
    // Eight teeth round a wheel, traced as one outline so every corner can be softened.
    constexpr int kTeeth = 8;
    constexpr float kTipRadius = 51, kRootRadius = 39, kTipHalfAngle = 0.2f, kRootHalfAngle = 0.3f;
    const float pitch = 2 * kPi / kTeeth;
    std::vector<Point> corners;
    std::vector<float> rounding;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const float angle = pitch * static_cast<float>(tooth);
        corners.insert(
            corners.end(),
            {polar(kMiddle, kRootRadius, angle - kRootHalfAngle), polar(kMiddle, kTipRadius, angle - kTipHalfAngle),
             polar(kMiddle, kTipRadius, angle + kTipHalfAngle), polar(kMiddle, kRootRadius, angle + kRootHalfAngle),
             polar(kMiddle, kRootRadius, angle + pitch / 2)});
        rounding.insert(rounding.end(), {3, 3.5f, 3.5f, 3, 0});
    }
    Path gear = Path::roundedPolygon(corners, rounding);
    solid(icon, gear.hole(Path::smoothCircle(kMiddle, 16)));
}

void paintPlayIcon(Layer& icon) { solid(icon, Path::roundedPolygon({{38, 16}, {112, 64}, {38, 112}}, 12)); }

void paintLevelsIcon(Layer& icon) {
    constexpr float kCell = 28, kGap = 9, kStart = 64 - 1.5f * kCell - kGap;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            solid(icon, Path::smoothRoundedRect(kStart + static_cast<float>(column) * (kCell + kGap),
                                                kStart + static_cast<float>(row) * (kCell + kGap), kCell, kCell, 8));
}

// Three bars rising from a base line: the statistics.
void paintChartIcon(Layer& icon) {
    constexpr float kBar = 22, kGap = 11, kBase = 106, kLeft = 64 - 1.5f * kBar - kGap;
    constexpr float kHeights[] = {34, 60, 84};
    for (int bar = 0; bar < 3; ++bar) {
        const float x = kLeft + static_cast<float>(bar) * (kBar + kGap);
        solid(icon, Path::smoothRoundedRect(x, kBase - kHeights[bar], kBar, kHeights[bar], 6));
    }
    solid(icon, Path::smoothRoundedRect(18, kBase + 6, 92, 8, 4));
}

void paintLockIcon(Layer& icon) {
    trace(icon, Polyline({44, 60}).arcTo({64, 44}, 20, kPi, 2 * kPi).to({84, 60}));
    Path body = Path::smoothRoundedRect(28, 56, 72, 56, 13);
    Path keyhole = Path::smoothCircle({64, 78}, 8);
    keyhole.add(Path::smoothRoundedRect(60, 80, 8, 16, 4));
    solid(icon, body.hole(keyhole));
}

void paintClockIcon(Layer& icon) {
    solid(icon, Path::smoothRing(kMiddle, 49 - kPen, 49));
    trace(icon, Polyline({64, 38}).to({64, 64}).to({84, 76}), 10);
}

void paintMovesIcon(Layer& icon) {
    constexpr float kReach = 48, kHead = 14;
    trace(icon, Polyline({64, 64 - kReach}).to({64, 64 + kReach}), 10);
    trace(icon, Polyline({64 - kReach, 64}).to({64 + kReach, 64}), 10);
    for (int side = 0; side < 4; ++side) {
        const float angle = static_cast<float>(side) * kPi / 2;
        const Point tip = polar(kMiddle, kReach, angle);
        trace(icon,
              Polyline(polar(tip, kHead * std::sqrt(2.0f), angle + 0.75f * kPi))
                  .to(tip)
                  .to(polar(tip, kHead * std::sqrt(2.0f), angle - 0.75f * kPi)),
              10);
    }
}

void paintVideoIcon(Layer& icon) {
    solid(icon, Path::smoothRoundedRect(12, 34, 74, 60, 14));
    solid(icon, Path::roundedPolygon({{90, 56}, {116, 40}, {116, 88}, {90, 72}}, 6));
}

void paintHomeIcon(Layer& icon) {
    trace(icon, Polyline({16, 62}).to({64, 20}).to({112, 62}));
    trace(icon, Polyline({32, 52}).to({32, 106}).to({96, 106}).to({96, 52}));
    trace(icon, Polyline({55, 106}).to({55, 82}).to({73, 82}).to({73, 106}), 10);
}

void paintCheckIcon(Layer& icon) { trace(icon, Polyline({24, 64}).to({52, 92}).to({104, 36}), 15); }

void paintCloseIcon(Layer& icon) {
    trace(icon, Polyline({30, 30}).to({98, 98}), 14);
    trace(icon, Polyline({98, 30}).to({30, 98}), 14);
}

void paintHelpIcon(Layer& icon) {
    solid(icon, Path::smoothRing(kMiddle, 49 - 10, 49));
    const Point hook{64, 52};
    trace(icon, Polyline::arc(hook, 14, 1.1f * kPi, 2.28f * kPi).to({64, 70}).to({64, 73}), 10);
    solid(icon, Path::smoothCircle({64, 89}, 6.5f));
}

void paintSoundOnIcon(Layer& icon) {
    paintSpeaker(icon);
    const Point mouth{62, 64};
    trace(icon, Polyline::arc(mouth, 20, -0.8f, 0.8f), 10);
    trace(icon, Polyline::arc(mouth, 40, -0.8f, 0.8f), 10);
}

void paintSoundOffIcon(Layer& icon) {
    paintSpeaker(icon);
    trace(icon, Polyline({78, 48}).to({108, 80}), 10);
    trace(icon, Polyline({108, 48}).to({78, 80}), 10);
}

void paintMusicIcon(Layer& icon) {
    solid(icon, Path::smoothEllipse({38, 96}, 16, 12, -0.35f));
    solid(icon, Path::smoothEllipse({90, 86}, 16, 12, -0.35f));
    trace(icon, Polyline({50, 94}).to({50, 38}), 9);
    trace(icon, Polyline({102, 84}).to({102, 28}), 9);
    solid(icon, Path::roundedPolygon({{45.5f, 30}, {106.5f, 18}, {106.5f, 36}, {45.5f, 48}}, 3));
}

void paintTrophyIcon(Layer& icon) {
    Path cup;
    cup.moveTo({32, 20}).lineTo({96, 20}).cubicTo({96, 58}, {84, 76}, {64, 78}).cubicTo({44, 76}, {32, 58}, {32, 20});
    solid(icon, cup);
    // Handles either side, the right one the mirror of the left.
    const Polyline handle = Polyline({36, 30}).to({24, 30}).curveTo({12, 30}, {12, 60}, {42, 62});
    trace(icon, handle, 9);
    trace(icon, handle.transformed(mirrored()), 9);
    solid(icon, Path::rect(57, 74, 14, 18));
    solid(icon, Path::smoothRoundedRect(38, 90, 52, 18, 6));
}

void paintMoonIcon(Layer& icon) {
    // A crescent: the disc of `outer` with the disc of `bite` taken out of its upper right.
    const Point outer{58, 68}, bite{84, 46};
    const float outerRadius = 48, biteRadius = 40;
    const Point across = bite - outer;
    const float apart = std::hypot(across.x, across.y);
    const float along = (outerRadius * outerRadius - biteRadius * biteRadius + apart * apart) / (2 * apart);
    const float half = std::sqrt(outerRadius * outerRadius - along * along);
    const Point unit{across.x / apart, across.y / apart};
    const Point chord = outer + Point{unit.x * along, unit.y * along};
    const Point tipA = chord + Point{-unit.y * half, unit.x * half};
    const Point tipB = chord - Point{-unit.y * half, unit.x * half};
    const auto angle = [](Point centre, Point p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    float outerFrom = angle(outer, tipA), outerTo = angle(outer, tipB);
    if (outerTo < outerFrom) outerTo += 2 * kPi;  // the long way round, away from the bite
    float biteFrom = angle(bite, tipB), biteTo = angle(bite, tipA);
    if (biteTo > biteFrom) biteTo -= 2 * kPi;  // back the short way, inside the disc
    Polyline edge = Polyline::arc(outer, outerRadius, outerFrom, outerTo);
    edge.arcTo(bite, biteRadius, biteFrom, biteTo);
    solid(icon, Path::polygon(edge.points()));
}

void paintStarIcon(Layer& icon) {
    solid(icon, Path::roundedPolygon(starCorners({64, 68}, 59, 25), starRounding(7, 3)));
}

}  // namespace tessaly::uiart
