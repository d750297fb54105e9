#pragma once
// A fixed page of level buttons, the simple alternative to the scrolling
// level list: each button shows a board size and starts its level.

#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace tessaly {

struct LevelData;

// One button of a page: keeps its level, shows its size, starts it when pressed.
class UILevelSelectItem : public engine::Component {
public:
    engine::Label* levelName = nullptr;
    engine::Button* levelButton = nullptr;

    void Init(const LevelData& data);
    void OnButtonPlayClick();
    const LevelData* GetLevelData() const { return levelData; }

    void OnEnable() override;

private:
    const LevelData* levelData = nullptr;
    bool clickHooked_ = false;
};

// A page of level buttons filled from the front of a level list.
class UILevelSelectPage : public engine::Component {
public:
    std::vector<UILevelSelectItem*> uILevelSelectItems;

    // Item i shows level i; items past the end of a short list are hidden.
    void Init(const std::vector<const LevelData*>& levelDatas);
};

}  // namespace tessaly
