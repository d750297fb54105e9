#pragma once
// The level select popup: every level of one mode in a long recycling scroll
// list, in cells of seven level buttons, each cell with its own decorations.

#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/ui/ScrollList.h"
#include "ui/UILevelSelect.h"
#include "ui/UIPopupController.h"

namespace engine {
class Label;
}

namespace tessaly {

struct LevelData;

// The list of one mode's levels, shown over the whole screen. It is the
// scroll list's data source; each show rebuilds it from the catalogue and
// the progress store.
class UIPopupLevels : public UIPopupBase, public engine::ScrollListDataSource {
public:
    static constexpr float kCellViewSize = 1725.0f;  // UI units per cell
    static constexpr int kDefaultCellsPerRow = 7;

    engine::Label* titleText = nullptr;
    engine::ScrollList* scroller = nullptr;
    engine::ScrollList::CellTemplate levelItemCellViewMode1;
    engine::ScrollList::CellTemplate levelItemCellViewMode2;
    engine::ScrollList::CellTemplate levelItemCellViewMode3;
    int numberOfCellsPerRow = kDefaultCellsPerRow;            // levels per cell
    std::vector<std::shared_ptr<engine::Sprite>> bigBgs_1;    // choices for a cell's first large decoration
    std::vector<std::shared_ptr<engine::Sprite>> bigBgs_2;    // its second large one
    std::vector<std::shared_ptr<engine::Sprite>> smallBgs_1;  // its first small one
    std::vector<std::shared_ptr<engine::Sprite>> smallBgs_2;  // its second small one
    int levelMode = 1;
    int levelCount = 0;
    std::vector<const LevelData*> levelDatas;  // the mode's levels, in catalogue order

    // "Level Classic", "Level Pic" or "Level Daily".
    static std::string TitleOf(int mode);

    void SetLevelMode(int mode) override;
    // Shows the popup at once (no slide, no dimming) and fills the list for levelMode.
    void ShowPopup(bool doFadeIn) override;
    void HidePopup(bool doFadeOut) override;
    // Fills the list with the mode's levels, scrolled to the top.
    void Init(int mode);
    // Shortens the scroll length after the last row by how many places the last cell leaves empty.
    void CheckMissingLevel();
    void OnBackButtonClick();

    int GetNumberOfCells(engine::ScrollList& list) override;
    float GetCellViewSize(engine::ScrollList& list, int dataIndex) override;
    engine::ScrollListCell& GetCellView(engine::ScrollList& list, int dataIndex, int cellIndex) override;

private:
    int CellCount() const;
    // A view of the cell class from the template, named after its levels and filled.
    template <class Cell>
    engine::ScrollListCell& FillCell(engine::ScrollList& list, const engine::ScrollList::CellTemplate& cellTemplate,
                                     const std::string& reuseIdentifier, int dataIndex);
    CellDecorations PickDecorations();
};

}  // namespace tessaly
