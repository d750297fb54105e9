/*
 * Loads the sprite atlas and looks sprites up in it; each failure leaves the atlas null instead of
 * stopping the start.
 */
#include "app/UiArt.h"

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace tessaly {

UiArt UiArt::Load(engine::Engine& engine) {
    UiArt art;
    engine::Display* display = engine.GetDisplay();
    auto file = engine.GetResources().FindFile("UI/ui", {".json"});
    // Checked before the file, so a run without a display does not warn about missing art.
    if (!display) return art;
    if (!file) {
        engine.GetLog().Warning("The UI art \"UI/ui\" is missing; screens use plain shapes");
        return art;
    }
    if (auto atlas = engine::SpriteAtlas::Load(display->GetRenderer(), *file, engine.GetLog())) {
        // Copies of a UiArt share this one atlas.
        art.atlas_ = std::make_shared<const engine::SpriteAtlas>(std::move(*atlas));
    }
    return art;
}

std::shared_ptr<engine::Sprite> UiArt::Sprite(const std::string& name) const {
    return atlas_ ? atlas_->Find(name) : nullptr;
}

}  // namespace tessaly
