#pragma once

#include "Canvas.h"

#include <vector>

// The scenes of the level pictures. Each painter covers a kPictureSize-square canvas from
// edge to edge; scenes are laid out in pixels of that square.
namespace tessaly::pictures {

inline constexpr int kPictureSize = 1024;

using ScenePainter = void (*)(Canvas& canvas);

// Landscapes (Landscapes.cpp).
void paintMountainsAtDawn(Canvas& canvas);
void paintDesertDunes(Canvas& canvas);
void paintTropicalIsland(Canvas& canvas);
void paintForestLake(Canvas& canvas);
void paintAutumnHills(Canvas& canvas);
void paintVolcano(Canvas& canvas);
void paintWaterfall(Canvas& canvas);
void paintRiceTerraces(Canvas& canvas);
void paintAurora(Canvas& canvas);
void paintSnowyVillage(Canvas& canvas);

// Sea and shore (SeaScenes.cpp).
void paintSailboatSunset(Canvas& canvas);
void paintLighthouse(Canvas& canvas);
void paintCoralReef(Canvas& canvas);
void paintWhale(Canvas& canvas);
void paintBeachDay(Canvas& canvas);
void paintPirateShip(Canvas& canvas);

// Sky and space (SkyScenes.cpp).
void paintHotAirBalloons(Canvas& canvas);
void paintPlanets(Canvas& canvas);
void paintRocket(Canvas& canvas);
void paintCitySkyline(Canvas& canvas);

// The level pictures in level order: entry i is the picture named "<i + 1>a".
const std::vector<ScenePainter>& levelPictures();

}  // namespace tessaly::pictures
