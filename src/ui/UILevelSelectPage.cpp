/*
 * Fills a fixed set of buttons from the front of a level list and starts a button's level when it
 * is pressed. The page's Init pairs buttons and levels by position, and each item keeps a pointer
 * to its level for the later press, so the levels must outlive the page's use of them.
 */
#include "ui/UILevelSelectPage.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "levels/LevelData.h"
#include "ui/UILevelSelect.h"

namespace tessaly {

void UILevelSelectItem::OnEnable() {
    // Keeps repeated enabling from adding a second listener, which would start the level twice per
    // press.
    if (clickHooked_ || !levelButton) return;
    levelButton->AddListener([this] { OnButtonPlayClick(); });
    clickHooked_ = true;
}

void UILevelSelectItem::Init(const LevelData& data) {
    levelData = &data;
    if (levelName) levelName->SetText(std::to_string(data.col) + " x " + std::to_string(data.row));
}

void UILevelSelectItem::OnButtonPlayClick() {
    if (levelData) StartChosenLevel(*levelData);
}

void UILevelSelectPage::Init(const std::vector<const LevelData*>& levelDatas) {
    if (levelDatas.size() < uILevelSelectItems.size()) {
        engine().GetLog().Error("The level page " + gameObject().Path() + " has " +
                                std::to_string(uILevelSelectItems.size()) + " buttons but only " +
                                std::to_string(levelDatas.size()) + " levels; the rest stay hidden");
    }
    for (std::size_t i = 0; i < uILevelSelectItems.size(); ++i) {
        UILevelSelectItem* item = uILevelSelectItems[i];
        if (!item) continue;
        // With 7 buttons and 5 levels, buttons 0 to 4 are filled and 5 and 6 are hidden. Levels
        // beyond the last button are ignored.
        const LevelData* level = i < levelDatas.size() ? levelDatas[i] : nullptr;
        item->gameObject().SetActive(level != nullptr);
        if (level) item->Init(*level);
    }
}

}  // namespace tessaly
