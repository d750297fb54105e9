#pragma once
// The level select popup wired in code, and its part of the automation dump.

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace tessaly {

class UIPopupController;
class UiArt;

// The full-screen level list "UIPopupLevels": the title, the back button, the
// scrolling list and the cell templates of the three modes; registered as popup 0.
void BuildLevelSelectPopup(engine::GameObject& popupCanvas, UIPopupController& popups, const UiArt& art);

// The open level list: mode, title and the level buttons in view with their
// state, marks and rectangles (canvas units of 1080 x 1920, origin top-left);
// null while the list is closed.
nlohmann::ordered_json DumpLevelSelect();

}  // namespace tessaly
