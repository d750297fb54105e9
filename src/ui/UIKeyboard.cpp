/*
 * Turns the keys pressed in a frame into what a tap would do: the arrows ask the board for a
 * slide, and the other keys click a button found in the scene. The buttons are searched for afresh
 * at each use, by ReachableButtons, which narrows them to the popup TopPopup finds, so a key
 * cannot press what a popup covers. Between frames only the focused button is remembered, and it
 * is checked against that list before it is pressed or ringed.
 */
#include "ui/UIKeyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/GameController.h"
#include "core/GameState.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/Keyboard.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPopupController.h"

namespace tessaly {

namespace {

// The buttons that mean "back" on a popup, the first found winning.
constexpr std::array<std::string_view, 4> kPopupBackButtons = {"OnCloseButtonClick", "OnBackButtonClick",
                                                               "OnStayButtonClick", "OnMenuButtonClick"};
// The screens' own back buttons: in a level, on the end-of-game panel, and in a replay.
constexpr std::array<std::string_view, 3> kScreenBackButtons = {"OnInGameBackButtonClick", "CloseCompleteGameMenu",
                                                                "OnReplayCloseButtonClick"};

// The slash after the root keeps siblings apart: "Menu/Shop2/Buy" is not under "Menu/Shop". The
// size test comes first so that reading the character after the root stays in range; the root
// itself does not count as under itself.
bool IsUnder(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

bool IsBackButton(std::string_view name, bool onPopup) {
    if (!onPopup)
        return std::find(kScreenBackButtons.begin(), kScreenBackButtons.end(), name) != kScreenBackButtons.end();
    return name.starts_with("Close") ||
           std::find(kPopupBackButtons.begin(), kPopupBackButtons.end(), name) != kPopupBackButtons.end();
}

// The player's own pictures' screens cover the game: the arrows slide nothing under them.
bool PicturesShown() {
    const UIMyPictures* pictures = UIMyPictures::Instance();
    return pictures && pictures->IsShowing();
}

// Lower wins: 0 for a name starting with "Close", then 1 to 4 by place in kPopupBackButtons. A
// popup with both OnStayButtonClick (3) and OnMenuButtonClick (4) is therefore left by staying.
int BackRank(std::string_view name) {
    if (name.starts_with("Close")) return 0;
    const auto found = std::find(kPopupBackButtons.begin(), kPopupBackButtons.end(), name);
    return 1 + static_cast<int>(found - kPopupBackButtons.begin());
}

}  // namespace

void UIKeyboard::Update() {
    // Keys are handled one after another, so a later key in the same frame already meets the popup
    // or focus that an earlier one changed.
    for (const engine::KeyPress& key : engine().Keys().PressedThisFrame()) {
        if (key.name == "Left")
            Slide(-1, 0);
        else if (key.name == "Right")
            Slide(1, 0);
        else if (key.name == "Up")
            Slide(0, -1);
        else if (key.name == "Down")
            Slide(0, 1);
        else if (key.name == "Escape" || key.name == "AC Back")
            Back();
        else if (key.name == "Backspace" || (key.name == "Z" && key.control))
            PressScreenButton("OnUndoButtonClick");
        else if (key.name == "Tab")
            MoveFocus(key.shift);
        else if (key.name == "Return" || key.name == "Keypad Enter" || key.name == "Space")
            PressFocused();
    }
    // Placed after the keys, and in frames without any, so the ring follows a focus moved just now
    // and a button that moves or goes out of reach.
    PlaceRing();
}

// The tile beside the gap on the side the arrow comes from moves the arrow's way, as if tapped.
void UIKeyboard::Slide(int columnStep, int rowStep) {
    GameController* controller = gameController;
    if (!controller || GameState::Get() != State::Play || TopPopup() || PicturesShown()) return;
    const Vec2 gap = controller->board.Gap();
    // The tile lies opposite to the arrow: for Left (-1, 0) with the gap at (2, 1), the cell is
    // (3, 1), whose tile moves left into the gap. Where GridMapAt finds no tile, nothing is
    // requested.
    const Vec2 cell(gap.x - columnStep, gap.y - rowStep);
    if (const TileController* tile = controller->GridMapAt(cell)) controller->RequestSlide(cell, tile->moveSpeed);
}

void UIKeyboard::Back() {
    // The pictures' screens get the key first; when they report that they used it, nothing below
    // them goes back as well.
    if (UIMyPictures* pictures = UIMyPictures::Instance(); pictures && pictures->Back()) return;
    const std::vector<engine::Button*> reachable = ReachableButtons();
    const bool onPopup = TopPopup() != nullptr;
    engine::Button* back = nullptr;
    for (engine::Button* button : reachable) {
        const std::string& name = button->gameObject().Name();
        if (!IsBackButton(name, onPopup)) continue;
        // On a popup the lowest rank wins and a tie keeps the earlier button in reading order; on
        // a screen the first match stays.
        if (!back || (onPopup && BackRank(name) < BackRank(back->gameObject().Name()))) back = button;
    }
    if (back) {
        back->Click();
    } else if (!onPopup && quitPopup && GameState::Get() == State::Menu) {
        quitPopup->ShowPopup(true);
    }
}

void UIKeyboard::PressScreenButton(std::string_view name) {
    // Needed because under a popup ReachableButtons lists the popup's own buttons, and the key is
    // meant for the screen's.
    if (TopPopup()) return;
    for (engine::Button* button : ReachableButtons()) {
        if (button->gameObject().Name() == name) {
            button->Click();
            return;
        }
    }
}

void UIKeyboard::MoveFocus(bool backwards) {
    const std::vector<engine::Button*> reachable = ReachableButtons();
    if (reachable.empty()) {
        focused_ = {};
        return;
    }
    // A focus that is gone or out of reach is not found, and the walk starts over: at the first
    // button, or at the last when going backwards.
    const auto current = std::find(reachable.begin(), reachable.end(), focused_.get());
    int index = 0;
    if (current != reachable.end()) {
        const int count = static_cast<int>(reachable.size());
        // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: with 5 buttons, from index 0, (0 + 4) % 5 gives 4.
        index = (static_cast<int>(current - reachable.begin()) + (backwards ? count - 1 : 1)) % count;
    } else if (backwards) {
        index = static_cast<int>(reachable.size()) - 1;
    }
    focused_ = reachable[index];
}

void UIKeyboard::PressFocused() {
    engine::Button* button = focused_.get();
    const std::vector<engine::Button*> reachable = ReachableButtons();
    // The focus outlives a popup opening over its button, so it has to be reachable at this moment
    // to be pressed.
    if (button && std::find(reachable.begin(), reachable.end(), button) != reachable.end()) button->Click();
}

UIPopupBase* UIKeyboard::TopPopup() const {
    UIPopupBase* top = nullptr;
    // Objects come in drawing order: the last open popup is the one on top.
    for (UIPopupBase* popup : engine().FindObjectsOfType<UIPopupBase>()) {
        if (popup->IsOpen()) top = popup;
    }
    return top;
}

std::vector<engine::Button*> UIKeyboard::ReachableButtons() const {
    const UIPopupBase* top = TopPopup();
    const std::string popupPath = top ? top->gameObject().Path() : std::string();
    // A popup that has left keeps its object, out of sight: its buttons are out of reach.
    std::vector<std::string> closedPopups;
    for (const UIPopupBase* popup : engine().FindObjectsOfType<UIPopupBase>()) {
        if (!popup->IsOpen()) closedPopups.push_back(popup->gameObject().Path());
    }
    std::vector<std::pair<engine::Rect, engine::Button*>> found;
    for (engine::Button* button : engine().FindObjectsOfType<engine::Button>()) {
        if (!button->interactable || !button->IsActiveAndEnabled()) continue;
        const std::string path = button->gameObject().Path();
        if (top && !IsUnder(path, popupPath)) continue;
        if (std::any_of(closedPopups.begin(), closedPopups.end(),
                        [&path](const std::string& root) { return IsUnder(path, root); }))
            continue;
        const engine::Rect rect = engine().ScreenRectOf(button->gameObject());
        // A button without an area on the screen can't be tapped, so it takes no focus either.
        if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
        found.emplace_back(rect, button);
    }
    // Reading order: rows from the top, each from the left.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Centres are rounded to bands of 40, so slightly uneven buttons share a row: y 85 and 95
        // both give 2 and are ordered by x, while 110 gives 3. Comparing bands rather than
        // distances keeps the order consistent, as sorting requires.
        const float rowA = std::round(a.first.Center().y / 40.0f);
        const float rowB = std::round(b.first.Center().y / 40.0f);
        return rowA != rowB ? rowA < rowB : a.first.Center().x < b.first.Center().x;
    });
    std::vector<engine::Button*> buttons;
    for (const auto& entry : found) buttons.push_back(entry.second);
    return buttons;
}

// The ring sits over the focused button on the overlay canvas, in canvas units from its top left.
void UIKeyboard::PlaceRing() {
    if (!focusRing || !focusCanvas) return;
    engine::Button* button = focused_.get();
    const std::vector<engine::Button*> reachable = button ? ReachableButtons() : std::vector<engine::Button*>{};
    const bool shown = button && std::find(reachable.begin(), reachable.end(), button) != reachable.end();
    if (!shown) {
        // Only a focus whose button no longer exists is cleared. One merely out of reach is kept,
        // and its ring returns when the button can be reached again.
        if (!button) focused_ = {};
        focusRing->Owner().SetActive(false);
        return;
    }
    const engine::Rect rect = engine().ScreenRectOf(button->gameObject());
    const float scale = focusCanvas->scaleFactor > 0.0f ? focusCanvas->scaleFactor : 1.0f;
    constexpr float kMargin = 14.0f;
    focusRing->SetAnchor({0.0f, 1.0f});
    // Screen positions grow downwards and anchored ones upwards, hence the minus. At scale 2, a
    // 200 by 80 button centred on (300, 100) puts the ring at (150, -50), sized 128 by 68 with the
    // margins.
    focusRing->anchoredPosition = {rect.Center().x / scale, -rect.Center().y / scale};
    focusRing->sizeDelta = {rect.width / scale + 2.0f * kMargin, rect.height / scale + 2.0f * kMargin};
    focusRing->Owner().SetActive(true);
}

}  // namespace tessaly
