#pragma once
// The generated UI art (icons, panels, the star, the logo), looked up by name.
// Without a display, or before the art exists, lookups give null and the
// screens fall back to plain rounded shapes.

#include <memory>
#include <string>

#include "engine/Texture.h"

namespace engine {
class Engine;
}

namespace tessaly {

class UiArt {
public:
    static UiArt Load(engine::Engine& engine);

    std::shared_ptr<engine::Sprite> Sprite(const std::string& name) const;

private:
    std::shared_ptr<const engine::SpriteAtlas> atlas_;
};

}  // namespace tessaly
