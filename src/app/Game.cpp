#include "app/Game.h"

#include <memory>
#include <optional>
#include <string>

#include "app/DemoScene.h"
#include "app/GameDump.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "levels/OperationLevelData.h"
#include "ui/ThemeChoice.h"
#include "ui/UIGameplayManager.h"
#include "ui/UILoading.h"

namespace tessaly {

namespace {
// The level the command line names, or null with `why` saying its list has none.
// The game scene loads the lists later, behind the loading screen; this reads
// the mode's list on its own so a wrong level is refused before anything starts.
std::optional<LevelData> ChosenLevel(engine::Engine& engine, const LevelChoice& choice, std::string& why) {
    engine::Log quiet;  // the game scene reports damaged lists itself
    quiet.SetEcho(false);
    const engine::Resources& resources = engine.GetResources();
    const LevelDataWrapper list = choice.mode == 1   ? OperationLevelData::LoadLevelsMode1(resources, quiet)
                                  : choice.mode == 2 ? OperationLevelData::LoadLevelsMode2(resources, quiet)
                                                     : OperationLevelData::LoadLevelsMode3(resources, quiet);
    const std::size_t count = list.LevelDataList.size();
    if (choice.id >= 0 && static_cast<std::size_t>(choice.id) < count) return list.LevelDataList[choice.id];
    why = "there is no level " + std::to_string(choice.id) + " in mode " + std::to_string(choice.mode) + " (it has " +
          std::to_string(count) + " levels, from 0)";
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
    loading->onSceneTakenOver = [record, level, loading] {
        *record = {1.0f, loading->LoadTime(), loading->DotsLit(), true};
        if (!level) return;
        // The game scene's own record of the level, which its screens keep pointing at.
        const LevelManager* levels = LevelManager::Instance();
        UIGameplayManager* screens = UIGameplayManager::Instance();
        if (!levels || !screens) return;
        const std::vector<LevelData>& list = levels->LevelsOfMode(level->mode);
        if (level->id >= 0 && static_cast<std::size_t>(level->id) < list.size()) {
            screens->StartLevelWhenShown(list[static_cast<std::size_t>(level->id)]);
        }
    };
    return {};
}

}  // namespace tessaly
