#pragma once
// The level catalogue: the level lists of the three modes and the time table,
// loaded once at start-up, and the answers the game asks of them.

#include <functional>
#include <memory>
#include <string>

#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "levels/LevelData.h"
#include "levels/PlayerData.h"

namespace tessaly {

class LevelManager : public engine::Singleton<LevelManager> {
public:
    LevelDataWrapper levelMode1Wrapper;
    LevelDataWrapper levelMode2Wrapper;
    LevelDataWrapper levelMode3Wrapper;
    LevelTimeWrapper levelTimeWrapper;
    // Preview pictures of the levels by name; set by the scene. Where they come after the
    // start (the page brings them after the first board), `loadPreviews` is tried on each ask.
    std::shared_ptr<const engine::SpriteAtlas> levelPreviewImgs;
    std::function<std::shared_ptr<const engine::SpriteAtlas>()> loadPreviews;

    // Loads the time table, then the lists of modes 1, 2 and 3.
    void InitData();
    // Replace the mode's list with the generated one (an authoring aid).
    void CreateDataMode1();
    void CreateDataMode2();

    // The level after `previousLevel` in its mode; the level itself when it is the last.
    const LevelData& GetNextLevel(const LevelData& previousLevel) const;
    // The level to play next in a mode (after the run of solved levels), or null.
    const LevelData* GetHighestLevel(int mode) const;
    // The first level of mode 2, started on the very first run; null when the list is empty.
    const LevelData* GetFirstLevel() const;
    // The preview sprite of a picture, or null.
    std::shared_ptr<engine::Sprite> GetSpritePreview(const std::string& name);

    // The list of a mode; an empty list for other modes.
    const std::vector<LevelData>& LevelsOfMode(int mode) const;
};

// Start-up of the game scene: fixes the frame rate and loads the progress and the catalogue.
class Manager : public engine::Singleton<Manager> {
public:
    PlayerData* playerData = nullptr;
    LevelManager* levelManager = nullptr;

    void Awake() override;
};

}  // namespace tessaly
