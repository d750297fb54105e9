#pragma once
// The level buttons of the level select list and the cells that hold them:
// one item class per mode (numbers, numbers on a picture, picture only), and
// a cell of seven items with its four decorations.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace tessaly {

struct LevelData;

// Opens a chosen level in the progress store, plays the button sound and starts it.
void StartChosenLevel(const LevelData& level);

// The three faces of a level button, numbered as its sprites are.
enum class LevelButtonState { Locked = 0, Open = 1, Next = 2 };

// A button face's colour and its text colour in one state; without art they carry the look alone.
struct LevelButtonLook {
    engine::Color face{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color ink{0.0f, 0.0f, 0.0f, 1.0f};
};

// What the level buttons of every mode share: the level shown, whether it is
// open or the next to play, the marks for solved, timed and video levels, and
// what a press does. Modes 1 and 2 open a locked level for a rewarded video.
class UILevelSelectItemBase : public engine::Component {
public:
    engine::Label* levelName = nullptr;          // the board size, "col x row"
    engine::Label* levelScore = nullptr;         // the best time
    std::vector<engine::GameObject*> scoreObjs;  // shown only for a solved level
    engine::Button* levelButton = nullptr;
    engine::Image* levelImg = nullptr;                          // the button's face
    std::array<std::shared_ptr<engine::Sprite>, 3> buttonSrps;  // locked, open, next to play
    std::array<LevelButtonLook, 3> buttonLooks;                 // in the same order
    std::vector<engine::Label*> inkTexts;                       // labels drawn in the face's text colour
    engine::GameObject* highlight = nullptr;                    // the glow around the level to play next
    engine::GameObject* timeModeIcon = nullptr;                 // marks a timed level
    engine::GameObject* watchAdsIcon = nullptr;                 // marks a level that a video opens

    // Shows a level, or hides the item when there is none.
    void Init(const LevelData* data);
    // Redraws the item from the progress store.
    void RefreshUI();
    // Starts an open level or the next one; asks for a video to open a locked one.
    virtual void OnButtonPlayClick();

    const LevelData* GetLevelData() const { return levelData; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsHigestLv() const { return isHigestLv; }
    LevelButtonState ButtonState() const;

    void OnEnable() override;

protected:
    virtual int Mode() const = 0;
    // Mode 1's levels marked as free: open from the start and never timed.
    virtual bool IsVipLevel() const { return false; }
    // The mode's own rules: pressability, video mark, padlock, picture and size label.
    virtual void ShowModeState(bool solved) = 0;
    bool IsLocked() const { return !isUnlocked && !isHigestLv; }
    void OnButtonClickSuccess();

    const LevelData* levelData = nullptr;
    bool isUnlocked = false;
    bool isHigestLv = false;

private:
    bool clickHooked_ = false;
};

// A level of numbered tiles: the board size on the face, the best time on a tag.
class UILevelSelectItemMode1 : public UILevelSelectItemBase {
public:
    engine::Image* scoreBG = nullptr;  // behind the best time

protected:
    int Mode() const override { return 1; }
    bool IsVipLevel() const override;
    void ShowModeState(bool solved) override;
};

// A level with a picture (modes 2 and 3): the level's preview, its id and a padlock.
class UILevelSelectPictureItem : public UILevelSelectItemBase {
public:
    engine::Label* levelID = nullptr;
    engine::Image* levelPreviewImg = nullptr;
    engine::GameObject* lockIcon = nullptr;

protected:
    void ShowModeState(bool solved) override;
    // What a locked level shows and allows.
    virtual void ShowLockedMarks() = 0;

private:
    void ShowPreview();
};

// A level of numbers on a picture; a video opens a locked one.
class UILevelSelectItemMode2 : public UILevelSelectPictureItem {
protected:
    int Mode() const override { return 2; }
    void ShowLockedMarks() override;
};

// A level of the picture alone; a locked one shows a padlock and cannot be chosen.
class UILevelSelectItemMode3 : public UILevelSelectPictureItem {
public:
    void OnButtonPlayClick() override;

protected:
    int Mode() const override { return 3; }
    void ShowLockedMarks() override;
};

// The four decoration sprites of a cell: two large ones, then two small ones.
using CellDecorations = std::array<std::shared_ptr<engine::Sprite>, 4>;

// One row of the level list: a block of consecutive level items with four
// decorations picked for it. The three modes differ only in their items.
template <class Item>
class UILevelSelectCell : public engine::ScrollListCell {
public:
    using ItemType = Item;

    std::vector<Item*> uISelectLevelItems;  // in display order
    std::array<engine::Image*, 2> bigImgs{};
    std::array<engine::Image*, 2> smallImgs{};

    // Gives item i the level at startingIndex + i (none past the end) and shows the decorations.
    void Init(const std::vector<const LevelData*>& data, int startingIndex, const CellDecorations& imgs) {
        for (std::size_t i = 0; i < uISelectLevelItems.size(); ++i) {
            const std::size_t index = static_cast<std::size_t>(startingIndex) + i;
            if (uISelectLevelItems[i]) uISelectLevelItems[i]->Init(index < data.size() ? data[index] : nullptr);
        }
        Decorate(bigImgs[0], imgs[0]);
        Decorate(bigImgs[1], imgs[1]);
        Decorate(smallImgs[0], imgs[2]);
        Decorate(smallImgs[1], imgs[3]);
    }

    void RefreshUI() {
        for (Item* item : uISelectLevelItems) {
            if (item) item->RefreshUI();
        }
    }

private:
    static void Decorate(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
        if (image) image->sprite = sprite;
    }
};

using UILevelSelectCellMode1 = UILevelSelectCell<UILevelSelectItemMode1>;
using UILevelSelectCellMode2 = UILevelSelectCell<UILevelSelectItemMode2>;
using UILevelSelectCellMode3 = UILevelSelectCell<UILevelSelectItemMode3>;

}  // namespace tessaly
