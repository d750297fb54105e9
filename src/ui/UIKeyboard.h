#pragma once
// What the keys do, as a player on a desktop (or a phone's Back button) expects:
// the arrows slide the tile beside the gap that way, one move as a tap would;
// Escape and Back go back one step (the top popup closes, a level leaves for the
// menu through the back button, the main menu asks before quitting); Tab moves
// a visible focus over the buttons on top, Enter presses the focused one.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace tessaly {

class GameController;
class UIPopupBase;

class UIKeyboard : public engine::Component {
public:
    // The board the arrows play (none: they do nothing).
    GameController* gameController = nullptr;
    // Set by the scene.
    engine::Canvas* focusCanvas = nullptr;       // the overlay the focus ring is drawn on
    engine::RectTransform* focusRing = nullptr;  // the ring, hidden while nothing has the focus
    UIPopupBase* quitPopup = nullptr;            // asks before the game quits

    void Update() override;

    // The button with the focus, if any.
    engine::Button* Focused() const { return focused_.get(); }

private:
    void Slide(int columnStep, int rowStep);
    void Back();
    // Presses the button of that name on the screen, as a tap would, when no popup is open.
    void PressScreenButton(std::string_view name);
    void MoveFocus(bool backwards);
    void PressFocused();
    void PlaceRing();
    // The buttons a player can reach now: those of the top popup, or of the screen when none is open.
    std::vector<engine::Button*> ReachableButtons() const;
    // The popup on top, unless it is already leaving.
    UIPopupBase* TopPopup() const;

    engine::Ref<engine::Button> focused_;
};

}  // namespace tessaly
