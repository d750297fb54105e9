/*
 * Holds the level lists of three modes and answers which level comes next or is the furthest open.
 * Manager::Awake triggers the loading, and lookups then hand out references and pointers into the
 * lists. Reloading or regenerating a list replaces its contents, so levels obtained earlier must
 * not be kept across it.
 */
#include "levels/LevelManager.h"

#include "levels/LevelListGenerator.h"
#include "levels/OperationLevelData.h"
#include "levels/PlayerData.h"

namespace tessaly {

void LevelManager::InitData() {
    engine::Resources& resources = engine().GetResources();
    engine::Log& log = engine().GetLog();
    levelTimeWrapper = OperationLevelData::LoadLevelsTimeData(resources, log);
    levelMode1Wrapper = OperationLevelData::LoadLevelsMode1(resources, log);
    levelMode2Wrapper = OperationLevelData::LoadLevelsMode2(resources, log);
    levelMode3Wrapper = OperationLevelData::LoadLevelsMode3(resources, log);
}

// Takes its limits from levelTimeWrapper, so InitData must have run first; otherwise the table is
// empty and boards get DEFAULT_LEVEL_TIME.
void LevelManager::CreateDataMode1() { levelMode1Wrapper.LevelDataList = GenerateLevelsMode1(levelTimeWrapper); }

void LevelManager::CreateDataMode2() { levelMode2Wrapper.LevelDataList = GenerateLevelsMode2(levelTimeWrapper); }

const std::vector<LevelData>& LevelManager::LevelsOfMode(int mode) const {
    // Static, so the reference returned for an unknown mode outlives the call.
    static const std::vector<LevelData> none;
    switch (mode) {
        case 1: return levelMode1Wrapper.LevelDataList;
        case 2: return levelMode2Wrapper.LevelDataList;
        case 3: return levelMode3Wrapper.LevelDataList;
        default: return none;
    }
}

// Treats the id as an index: in a list of 60, id 58 gives entry 59, while id 59 gives back
// previousLevel itself. The result may therefore refer to the argument, which must not be a
// temporary.
const LevelData& LevelManager::GetNextLevel(const LevelData& previousLevel) const {
    const std::vector<LevelData>& list = LevelsOfMode(previousLevel.mode);
    // Widened before adding, so the largest int id cannot overflow.
    const long long next = static_cast<long long>(previousLevel.id) + 1;
    if (next < 0 || next >= static_cast<long long>(list.size())) return previousLevel;
    return list[static_cast<std::size_t>(next)];
}

const LevelData* LevelManager::GetHighestLevel(int mode) const {
    const PlayerData* playerData = PlayerData::Instance();
    // Without player data, -1 makes the search below look for id 0.
    const int highest = playerData ? playerData->GetHighestLevelPlayed(mode) : -1;
    const std::vector<LevelData>& list = LevelsOfMode(mode);
    if (list.empty()) return nullptr;
    // With 60 levels, a highest of 58 searches for id 59; a highest of 59 falls through to the
    // last entry.
    if (highest + 1 < static_cast<int>(list.size())) {
        for (const LevelData& level : list) {
            if (level.id == highest + 1) return &level;
        }
        return nullptr;
    }
    return &list.back();
}

const LevelData* LevelManager::GetFirstLevel() const {
    return levelMode2Wrapper.LevelDataList.empty() ? nullptr : &levelMode2Wrapper.LevelDataList.front();
}

std::shared_ptr<engine::Sprite> LevelManager::GetSpritePreview(const std::string& name) {
    // Loaded on the first request; if the loader yields nothing, the next request tries again.
    if (!levelPreviewImgs && loadPreviews) levelPreviewImgs = loadPreviews();
    return levelPreviewImgs ? levelPreviewImgs->Find(name) : nullptr;
}

void Manager::Awake() {
    engine().Time().targetFrameRate = 60;
    playerData = PlayerData::Instance();
    levelManager = LevelManager::Instance();
    if (playerData) playerData->InitData();
    if (levelManager) levelManager->InitData();
}

}  // namespace tessaly
