#pragma once
// Writing to the pieces a scene hands its screens, any of which the scene may
// have left out: a label's text, an object shown or hidden; nothing happens
// for a piece that is not there.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace tessaly {

inline void SetText(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace tessaly
