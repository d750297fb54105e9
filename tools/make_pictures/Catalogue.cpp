#include "Scenes.h"

namespace tessaly::pictures {

const std::vector<ScenePainter>& levelPictures() {
    static const std::vector<ScenePainter> pictures = {
        paintMountainsAtDawn,
        paintDesertDunes,
        paintTropicalIsland,
        paintForestLake,
        paintAutumnHills,
        paintVolcano,
        paintWaterfall,
        paintRiceTerraces,
        paintAurora,
        paintSnowyVillage,
        paintSailboatSunset,
        paintLighthouse,
        paintCoralReef,
        paintWhale,
        paintBeachDay,
        paintPirateShip,
        paintHotAirBalloons,
        paintPlanets,
        paintRocket,
        paintCitySkyline,
    };
    return pictures;
}

}  // namespace tessaly::pictures
