#pragma once

#include <array>
#include <cstddef>

#include "PaintKit.h"

// The scenes of the level pictures. Each painter covers a kPictureSize-square canvas from
// edge to edge; scenes are laid out in pixels of that square.
namespace tessaly::pictures {

inline constexpr int kPictureSize = 1024;
inline constexpr std::size_t kLevelPictureCount = 50;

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

// Countryside and buildings (Countryside.cpp).
void paintWindmillTulips(Canvas& canvas);
void paintFairyCastle(Canvas& canvas);
void paintViaductTrain(Canvas& canvas);
void paintCampfire(Canvas& canvas);
void paintFlowerGarden(Canvas& canvas);
void paintPagodaBlossom(Canvas& canvas);
void paintRedBarn(Canvas& canvas);

// Patterns round a strong central motif (Patterns.cpp).
void paintMandala(Canvas& canvas);
void paintRoseWindow(Canvas& canvas);
void paintKaleidoscope(Canvas& canvas);
void paintRetroSunset(Canvas& canvas);
void paintHeartQuilt(Canvas& canvas);
void paintRainbowArcs(Canvas& canvas);
void paintSwirl(Canvas& canvas);
void paintHexFlower(Canvas& canvas);

// Still lifes and things (Objects.cpp).
void paintFruitBowl(Canvas& canvas);
void paintTeaTime(Canvas& canvas);
void paintBirthdayCake(Canvas& canvas);
void paintGuitar(Canvas& canvas);
void paintRobot(Canvas& canvas);
void paintIceCream(Canvas& canvas);
void paintWindowPlants(Canvas& canvas);

// Animals (Animals.cpp).
void paintButterfly(Canvas& canvas);
void paintOwl(Canvas& canvas);
void paintFox(Canvas& canvas);
void paintCat(Canvas& canvas);
void paintPenguins(Canvas& canvas);
void paintParrot(Canvas& canvas);
void paintLadybird(Canvas& canvas);
void paintFlamingos(Canvas& canvas);

// The level pictures in level order: entry i is the picture named "<i + 1>a".
const std::array<ScenePainter, kLevelPictureCount>& levelPictures();

}  // namespace tessaly::pictures
