#include "app/Game.h"

#include "app/DemoScene.h"
#include "engine/Automation.h"
#include "engine/Engine.h"

namespace tessaly {

void RegisterGame(engine::Engine& engine, const Options& /*options*/, engine::Automation& automation) {
    engine.RegisterScene(kDemoSceneName, BuildDemoScene);
    automation.AddDumpField("scene", [&engine] { return nlohmann::ordered_json(engine.ActiveSceneName()); });
    engine.LoadScene(kDemoSceneName);
}

}  // namespace tessaly
