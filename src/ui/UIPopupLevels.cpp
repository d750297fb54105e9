/*
 * Builds the scrolling list of one mode's levels and serves its cells on demand. ShowPopup calls
 * Init, which checks the settings, collects pointers to the catalogue's levels, makes this object
 * the list's data source and reloads it. The list then calls back for the number, size and view of
 * cells, and FillCell maps a cell's index to a run of levels. The callbacks read levelMode,
 * levelDatas and levelCount, so these must be in place before the reload. The content height is
 * trimmed afterwards.
 */
#include "ui/UIPopupLevels.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {

// How much of the last cell's height stays unused, by how many of its places are empty.
float TrimFor(int missingPlaces) {
    // The more places are empty, the more is cut; the tests run from the largest count down, so 3
    // empty places give 350.
    if (missingPlaces >= 4) return 650.0f;
    if (missingPlaces >= 2) return 350.0f;
    if (missingPlaces == 1) return 150.0f;
    return 100.0f;
}

}  // namespace

std::string UIPopupLevels::TitleOf(int mode) {
    switch (mode) {
        case 2: return "Level Pic";
        case 3: return "Level Daily";
        default: return "Level Classic";
    }
}

// Only stores the mode. The cells read it as well, so set it just before a show, which gathers the
// matching levels.
void UIPopupLevels::SetLevelMode(int mode) { levelMode = mode; }

void UIPopupLevels::ShowPopup(bool /*doFadeIn*/) {
    gameObject().SetActive(true);
    Init(levelMode);
}

void UIPopupLevels::HidePopup(bool /*doFadeOut*/) { gameObject().SetActive(false); }

void UIPopupLevels::Init(int mode) {
    // An unknown mode falls back to 1 here, so that the title, the levels and the cell template
    // agree.
    if (mode < 1 || mode > 3) {
        engine().GetLog().Error("The level list has no mode " + std::to_string(mode) + "; showing mode 1");
        mode = 1;
    }
    if (numberOfCellsPerRow < 1) {
        engine().GetLog().Error("The level list cannot hold " + std::to_string(numberOfCellsPerRow) +
                                " levels per cell; using " + std::to_string(kDefaultCellsPerRow));
        numberOfCellsPerRow = kDefaultCellsPerRow;
    }
    levelMode = mode;
    if (titleText) titleText->SetText(TitleOf(mode));

    levelDatas.clear();
    if (const LevelManager* catalogue = LevelManager::Instance()) {
        // Addresses are kept, not copies, so the catalogue's levels must stay where they are while
        // the list uses them.
        for (const LevelData& level : catalogue->LevelsOfMode(mode)) levelDatas.push_back(&level);
    }
    levelCount = static_cast<int>(levelDatas.size());

    if (!scroller) {
        engine().GetLog().Error("The level list has no scroll list to fill");
        return;
    }
    scroller->dataSource = this;
    scroller->ReloadData(0.0f);
    // Must follow the reload, because it shortens the height the content has at that moment.
    CheckMissingLevel();
}

void UIPopupLevels::CheckMissingLevel() {
    engine::GameObject* content = scroller ? scroller->Content() : nullptr;
    if (!content) return;
    // With 7 per cell, 38 levels need 6 cells, or 42 places, which leaves 4 empty and trims 650.
    const int missing = CellCount() * numberOfCellsPerRow - levelCount;
    engine::RectTransform& rect = content->Rect();
    // Subtracts from the current height, so a second call without a reload would shorten it again.
    // The floor of 0 covers an empty or very short list.
    rect.SetHeight(std::max(0.0f, rect.Size().y - TrimFor(missing)));
}

void UIPopupLevels::OnBackButtonClick() {
    HidePopup(true);
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->ToMainMenu();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

int UIPopupLevels::CellCount() const {
    if (numberOfCellsPerRow < 1 || levelCount <= 0) return 0;
    // Rounds up so that a partly filled last cell counts: 15 levels at 7 per cell give 21 / 7 = 3.
    return (levelCount + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
}

int UIPopupLevels::GetNumberOfCells(engine::ScrollList& /*list*/) { return CellCount(); }

float UIPopupLevels::GetCellViewSize(engine::ScrollList& /*list*/, int /*dataIndex*/) { return kCellViewSize; }

engine::ScrollListCell& UIPopupLevels::GetCellView(engine::ScrollList& list, int dataIndex, int /*cellIndex*/) {
    // Each mode has its own reuse name, which keeps recycled views of different cell classes
    // apart.
    switch (levelMode) {
        case 2: return FillCell<UILevelSelectCellMode2>(list, levelItemCellViewMode2, "LevelCellMode2", dataIndex);
        case 3: return FillCell<UILevelSelectCellMode3>(list, levelItemCellViewMode3, "LevelCellMode3", dataIndex);
        default: return FillCell<UILevelSelectCellMode1>(list, levelItemCellViewMode1, "LevelCellMode1", dataIndex);
    }
}

template <class Cell>
engine::ScrollListCell& UIPopupLevels::FillCell(engine::ScrollList& list,
                                                const engine::ScrollList::CellTemplate& cellTemplate,
                                                const std::string& reuseIdentifier, int dataIndex) {
    engine::ScrollListCell& view = list.GetCellView(cellTemplate, reuseIdentifier);
    // Cell 2 with 7 per cell covers levels 14 to 20. The end is used only for the name and may
    // pass the last level; the cell's Init hides the surplus items.
    const int start = dataIndex * numberOfCellsPerRow;
    const int end = start + numberOfCellsPerRow - 1;
    view.gameObject().SetName("LevelItem_" + std::to_string(start) + " to " + std::to_string(end));
    const CellDecorations decorations = PickDecorations();
    // A template of the wrong class is logged and its view returned unfilled, since the list needs
    // a reference back in either case.
    if (auto* cell = dynamic_cast<Cell*>(&view)) {
        cell->Init(levelDatas, start, decorations);
    } else {
        engine().GetLog().Error("The cell template \"" + reuseIdentifier + "\" makes no level cell of mode " +
                                std::to_string(levelMode));
    }
    return view;
}

// A new pick every time the list asks for a cell's view, so cells look different as they scroll by.
CellDecorations UIPopupLevels::PickDecorations() {
    engine::Random& random = engine().GetRandom();
    auto pick = [&random](const std::vector<std::shared_ptr<engine::Sprite>>& choices) {
        // An empty choice gives a null sprite, which also clears the decoration a recycled cell
        // had before.
        if (choices.empty()) return std::shared_ptr<engine::Sprite>();
        // The index stays in bounds only if Range leaves out its upper limit.
        return choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(choices.size())))];
    };
    return {pick(bigBgs_1), pick(bigBgs_2), pick(smallBgs_1), pick(smallBgs_2)};
}

}  // namespace tessaly
