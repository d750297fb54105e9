#include "app/Game.h"

#include <string>

#include "app/DemoScene.h"
#include "app/GameDump.h"
#include "app/GameScene.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "levels/LevelManager.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {
// The level the command line names, or null with `why` saying the list has none.
const LevelData* ChosenLevel(const LevelChoice& choice, std::string& why) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        why = "the levels are not loaded";
        return nullptr;
    }
    const std::vector<LevelData>& list = levels->LevelsOfMode(choice.mode);
    if (choice.id < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(choice.id)];
    why = "there is no level " + std::to_string(choice.id) + " in mode " + std::to_string(choice.mode) + " (it has " +
          std::to_string(list.size()) + " levels, from 0)";
    return nullptr;
}
}  // namespace

std::string RegisterGame(engine::Engine& engine, const Options& options, engine::Automation& automation) {
    engine.RegisterScene(kDemoSceneName, BuildDemoScene);
    engine.RegisterScene(kMainGameScene, BuildMainGame);
    automation.AddDumpField("scene", [&engine] { return nlohmann::ordered_json(engine.ActiveSceneName()); });
    if (options.demo) {
        engine.LoadScene(kDemoSceneName);
        return {};
    }
    AddGameDumpFields(automation);
    engine.LoadScene(kMainGameScene);
    if (!options.level) return {};
    std::string why;
    const LevelData* level = ChosenLevel(*options.level, why);
    if (!level) return why;
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->StartLevelWhenShown(*level);
    return {};
}

}  // namespace tessaly
