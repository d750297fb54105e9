/*
 * Ties level numbers to scene painters through one constant table: the position in the list is the
 * level, with index 0 painting level 1. The table is handed out by reference and lives for the
 * whole program, so a caller can keep that reference. Moving an entry changes the picture a level
 * gets.
 */
#include "Scenes.h"

namespace tessaly::pictures {

namespace {

// Families take turns, so that neighbouring levels never look alike.
constexpr std::array kLevelOrder = {
    // 1 to 10
    paintTropicalIsland,
    paintCat,
    paintHotAirBalloons,
    paintHeartQuilt,
    paintLighthouse,
    paintBirthdayCake,
    paintMountainsAtDawn,
    paintOwl,
    paintWindmillTulips,
    paintRocket,
    // 11 to 20
    paintCoralReef,
    paintMandala,
    paintFairyCastle,
    paintFox,
    paintIceCream,
    paintDesertDunes,
    paintPlanets,
    paintPirateShip,
    paintButterfly,
    paintTeaTime,
    // 21 to 30
    paintForestLake,
    paintRainbowArcs,
    paintViaductTrain,
    paintPenguins,
    paintRobot,
    paintVolcano,
    paintWhale,
    paintRoseWindow,
    paintFlowerGarden,
    paintParrot,
    // 31 to 40
    paintGuitar,
    paintAutumnHills,
    paintCitySkyline,
    paintKaleidoscope,
    paintCampfire,
    paintLadybird,
    paintFruitBowl,
    paintSnowyVillage,
    paintBeachDay,
    paintRetroSunset,
    // 41 to 50
    paintPagodaBlossom,
    paintFlamingos,
    paintWindowPlants,
    paintWaterfall,
    paintSailboatSunset,
    paintSwirl,
    paintRedBarn,
    paintAurora,
    paintRiceTerraces,
    paintHexFlower,
};
// The array takes its size from the list, so a dropped entry shrinks it instead of leaving a null
// painter at the end.
static_assert(kLevelOrder.size() == kLevelPictureCount, "every level picture needs a scene, and every scene a level");

}  // namespace

const std::array<ScenePainter, kLevelPictureCount>& levelPictures() { return kLevelOrder; }

}  // namespace tessaly::pictures
