#include "app/Game.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "app/GameDump.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "core/FreePlaySetup.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "levels/OperationLevelData.h"
#include "ui/ThemeChoice.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIGameplayManager.h"
#include "ui/UILoading.h"
#include "ui/UIMyPictures.h"

namespace tessaly {

namespace {
// The ids of a level list, runs written as ranges: "0-1, 5-40".
std::string IdRanges(const std::vector<LevelData>& levels) {
    std::vector<int> ids;
    for (const LevelData& level : levels) ids.push_back(level.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string text;
    for (std::size_t first = 0; first < ids.size();) {
        std::size_t last = first;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(ids[first]);
        if (last > first) text += "-" + std::to_string(ids[last]);
        first = last + 1;
    }
    return text;
}

// The level of this id in a list, or null.
const LevelData* LevelWithId(const std::vector<LevelData>& levels, int id) {
    const auto found =
        std::find_if(levels.begin(), levels.end(), [id](const LevelData& level) { return level.id == id; });
    return found == levels.end() ? nullptr : &*found;
}

// The level the command line names (by its id), or null with `why` saying its list has none.
// The game scene loads the lists later, behind the loading screen; this reads
// the mode's list on its own so a wrong level is refused before anything starts.
std::optional<LevelData> ChosenLevel(engine::Engine& engine, const LevelChoice& choice, std::string& why) {
    engine::Log quiet;  // the game scene reports damaged lists itself
    quiet.SetEcho(false);
    const engine::Resources& resources = engine.GetResources();
    const LevelDataWrapper list = choice.mode == 1   ? OperationLevelData::LoadLevelsMode1(resources, quiet)
                                  : choice.mode == 2 ? OperationLevelData::LoadLevelsMode2(resources, quiet)
                                                     : OperationLevelData::LoadLevelsMode3(resources, quiet);
    if (const LevelData* level = LevelWithId(list.LevelDataList, choice.id)) return *level;
    why = "there is no level " + std::to_string(choice.id) + " in mode " + std::to_string(choice.mode);
    why += list.LevelDataList.empty() ? " (it has no levels)" : " (its ids are " + IdRanges(list.LevelDataList) + ")";
    return std::nullopt;
}

// What the loading screen showed, kept for dumps after it has gone.
struct LoadingRecord {
    float progress = 0.0f;
    float loadTime = 0.0f;
    int dotsLit = 0;
    bool takenOver = false;
};

nlohmann::ordered_json DumpLoading(LoadingRecord& record) {
    if (const UILoading* loading = UILoading::Instance()) {
        record = {loading->Progress(), loading->LoadTime(), loading->DotsLit(), loading->HasTakenOver()};
    }
    return {{"progress", record.progress},
            {"loadTime", record.loadTime},
            {"dotsLit", record.dotsLit},
            {"takenOver", record.takenOver}};
}
}  // namespace

std::string RegisterGame(engine::Engine& engine, const Options& options, engine::Automation& automation) {
    engine.RegisterScene(kDemoSceneName, BuildDemoScene);
    engine.RegisterScene(kLoadingScene, BuildLoadingScene);
    engine.RegisterScene(kMainGameScene, BuildMainGame, MainGameFiles);
    automation.AddDumpField("scene", [&engine] { return nlohmann::ordered_json(engine.ActiveSceneName()); });
    if (options.demo) {
        engine.LoadScene(kDemoSceneName);
        return {};
    }
    auto record = std::make_shared<LoadingRecord>();
    AddGameDumpFields(automation, [record] { return record->takenOver; });
    automation.AddDumpField("loading", [record] { return DumpLoading(*record); });
    // Ready once the game scene is up and no file it asked for is still on its way.
    automation.SetReadyCondition(
        [record, &engine] { return record->takenOver && !engine.GetDeferredFiles().AnyArriving(); });

    std::optional<LevelData> level;
    if (options.level) {
        std::string why;
        level = ChosenLevel(engine, *options.level, why);
        if (!level) return why;
    }

    if (options.darkTheme) ThemeChoice::SetDark(*options.darkTheme);
    engine.LoadScene(kLoadingScene);
    UILoading* loading = UILoading::Instance();
    if (!loading) return {};
    std::optional<FreePlaySetup> freePlay;
    if (options.freePlay) {
        freePlay.emplace();
        freePlay->columns = options.freePlay->columns;
        freePlay->rows = options.freePlay->rows;
    }
    loading->onSceneTakenOver = [record, level, freePlay, daily = options.daily, loading, photo = options.picture] {
        *record = {1.0f, loading->LoadTime(), loading->DotsLit(), true};
        if (UIMyPictures* pictures = UIMyPictures::Instance(); pictures && !photo.empty()) pictures->Import(photo);
        if (const UIBoardOfTheDay* day = UIBoardOfTheDay::Instance(); daily && day) {
            if (UIGameplayManager* screens = UIGameplayManager::Instance())
                screens->StartFreePlayWhenShown(UIBoardOfTheDay::SetupOf(day->Today()));
            return;
        }
        if (freePlay) {
            if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->StartFreePlayWhenShown(*freePlay);
            return;
        }
        if (!level) return;
        // The game scene's own record of the level, which its screens keep pointing at.
        const LevelManager* levels = LevelManager::Instance();
        UIGameplayManager* screens = UIGameplayManager::Instance();
        if (!levels || !screens) return;
        if (const LevelData* chosen = LevelWithId(levels->LevelsOfMode(level->mode), level->id))
            screens->StartLevelWhenShown(*chosen);
    };
    return {};
}

}  // namespace tessaly
