#include "app/LevelSelectView.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "levels/LevelData.h"
#include "ui/UILevelSelect.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupLevels.h"
#include "ui/VideoButtonDim.h"

namespace tessaly {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Json = nlohmann::ordered_json;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kTopBarHeight = 230.0f;
constexpr float kButtonSide = 240.0f;
constexpr float kFaceRadius = 52.0f;
constexpr float kPictureInset = 16.0f;
constexpr float kHangingY = -128.0f;  // tags that hang from a button's lower edge
using theme::Swatch;

// A colour seen through a share of another: opaque shapes draw without seams where translucent ones overlap.
constexpr Color Mix(Color under, Color over, float share) {
    return {under.r + (over.r - under.r) * share, under.g + (over.g - under.g) * share,
            under.b + (over.b - under.b) * share, 1.0f};
}
constexpr Swatch Mix(Swatch under, Swatch over, float share) {
    return {Mix(under.light, over.light, share), Mix(under.dark, over.dark, share)};
}

// Where the seven buttons of a cell sit, centres measured from the cell's top
// edge: a path zigzagging down. The lowest rows sit close together so the
// trimmed end of the list never cuts a button.
constexpr Vector2 kItemPlaces[] = {{-290.0f, 210.0f},  {20.0f, 410.0f},   {300.0f, 620.0f}, {40.0f, 840.0f},
                                   {-290.0f, 1060.0f}, {-20.0f, 1300.0f}, {290.0f, 1360.0f}};

// The decorations fill the corners the path leaves free.
struct DecorationPlace {
    const char* name;
    Vector2 centre;  // from the cell's top edge
    float side;
};
constexpr DecorationPlace kBigPlaces[] = {{"bigImg1", {310.0f, 200.0f}, 280.0f},
                                          {"bigImg2", {-260.0f, 1590.0f}, 300.0f}};
constexpr DecorationPlace kSmallPlaces[] = {{"smallImg1", {-330.0f, 640.0f}, 170.0f},
                                            {"smallImg2", {330.0f, 1010.0f}, 170.0f}};

// A level button's face and text colours in one state, in both themes.
struct ButtonLookSwatches {
    Swatch face;
    Swatch ink;
};
using ButtonLooks = std::array<ButtonLookSwatches, 3>;

std::array<LevelButtonLook, 3> LooksIn(const ButtonLooks& looks, theme::Scheme scheme) {
    std::array<LevelButtonLook, 3> chosen;
    for (std::size_t state = 0; state < looks.size(); ++state) {
        chosen[state] = {looks[state].face.In(scheme), looks[state].ink.In(scheme)};
    }
    return chosen;
}

// How one mode's buttons look: its accent, and the faces of the three states.
struct ModeLook {
    Swatch accent;
    std::array<std::shared_ptr<engine::Sprite>, 3> buttonSprites;
    ButtonLooks buttonLooks;
    bool slicedFace = false;
};

// Keeps a level button's state colours in the theme's scheme.
class LevelButtonTheme : public Themed {
public:
    UILevelSelectItemBase* item = nullptr;
    ButtonLooks looks;

    void ApplyScheme(theme::Scheme scheme) override {
        if (!item) return;
        item->buttonLooks = LooksIn(looks, scheme);
        item->RefreshUI();
    }
};

// Dedicated state sprites when the art has all three; otherwise one rounded
// face tinted per state: grey when locked, white when open, the accent when next.
ModeLook LookOf(Swatch accent, const UiArt& art) {
    ModeLook look{accent, {}, {}, false};
    auto locked = art.Sprite("level_locked");
    auto open = art.Sprite("level_open");
    auto next = art.Sprite("level_next");
    if (locked && open && next) {
        look.buttonSprites = {locked, open, next};
        look.buttonLooks = {ButtonLookSwatches{theme::kWhite, theme::kInkSoft},
                            ButtonLookSwatches{theme::kWhite, theme::kInk},
                            ButtonLookSwatches{theme::kWhite, theme::kWhite}};
        return look;
    }
    auto face = art.Sprite("button");
    look.buttonSprites = {face, face, face};
    look.slicedFace = face != nullptr;
    look.buttonLooks = {ButtonLookSwatches{theme::kSurfaceSunk, theme::kInkSoft},
                        ButtonLookSwatches{theme::kSurface, theme::kInk}, ButtonLookSwatches{accent, theme::kWhite}};
    return look;
}

std::vector<std::shared_ptr<engine::Sprite>> SpritesNamed(const UiArt& art, const std::string& prefix) {
    std::vector<std::shared_ptr<engine::Sprite>> found;
    for (int i = 1; i <= 3; ++i) {
        if (auto sprite = art.Sprite(prefix + std::to_string(i))) found.push_back(sprite);
    }
    return found;
}

engine::Image& Round(GameObject& object, Swatch color) {
    engine::Image& image = kit::Paint(object, color);
    image.cornerFraction = 0.5f;
    return image;
}

// An icon from the art, or a text symbol standing in for it.
void Glyph(GameObject& parent, const std::shared_ptr<engine::Sprite>& icon, const std::string& symbol, float side,
           Swatch color, Vector2 offset = {}) {
    GameObject& glyph = kit::Place(parent, "Glyph", kCentre, offset, {side, side});
    if (icon) {
        engine::Image& image = kit::Paint(glyph, color);
        image.sprite = icon;
        image.preserveAspect = true;
    } else {
        kit::Text(glyph, symbol, side * 0.8f, color, engine::FontStyle::Bold);
    }
}

// A clock face's hands, drawn where the art has no clock icon.
void ClockHands(GameObject& face, Swatch color) {
    kit::Paint(kit::Place(face, "HourHand", kCentre, {7.0f, 0.0f}, {18.0f, 6.0f}), color, 3.0f);
    kit::Paint(kit::Place(face, "MinuteHand", kCentre, {0.0f, 9.0f}, {6.0f, 24.0f}), color, 3.0f);
}

// A padlock drawn from shapes, where the art has no lock icon.
void Padlock(GameObject& parent, Swatch metal, Swatch hole) {
    kit::Paint(kit::Place(parent, "Shackle", kCentre, {0.0f, 14.0f}, {46.0f, 50.0f}), metal, 23.0f);
    kit::Paint(kit::Place(parent, "ShackleHole", kCentre, {0.0f, 12.0f}, {24.0f, 34.0f}), hole, 12.0f);
    kit::Paint(kit::Place(parent, "Body", kCentre, {0.0f, -14.0f}, {64.0f, 48.0f}), metal, 12.0f);
    kit::Paint(kit::Place(parent, "Keyhole", kCentre, {0.0f, -12.0f}, {12.0f, 18.0f}), hole, 6.0f);
}

// A round mark with a white rim, as on a button's corner.
struct Badge {
    GameObject& mark;    // the whole mark, to show or hide
    GameObject& middle;  // its coloured middle, for the glyph or number
};

Badge MakeBadge(GameObject& parent, const std::string& name, Vector2 offset, float diameter, Swatch fill) {
    GameObject& mark = kit::Place(parent, name, kCentre, offset, {diameter, diameter});
    Round(mark, theme::kWhite);
    GameObject& middle = kit::Fill(mark, "Fill", diameter * 0.09f);
    Round(middle, fill);
    return {mark, middle};
}

// An item's glow, shadow and pressable face, named after the press handler.
template <class Item>
Item& BeginItem(GameObject& cell, int index, const ModeLook& look) {
    const Vector2 place = kItemPlaces[index];
    GameObject& root =
        kit::Place(cell, "Item" + std::to_string(index), {0.5f, 1.0f}, {place.x, -place.y}, {300.0f, 300.0f});
    auto& item = root.AddComponent<Item>();
    GameObject& glow = kit::Place(root, "highlight", kCentre, {}, {300.0f, 300.0f});
    kit::Paint(glow, Mix(theme::kBackground, look.accent, 0.22f), 84.0f);
    item.highlight = &glow;
    kit::Paint(kit::Place(root, "Shadow", kCentre, {0.0f, -10.0f}, {kButtonSide, kButtonSide}), theme::kShadow,
               kFaceRadius);

    GameObject& button = kit::Place(root, "OnButtonPlayClick", kCentre, {}, {kButtonSide, kButtonSide});
    item.levelImg = &kit::Paint(button, look.buttonLooks[1].face, kFaceRadius, true);
    if (look.slicedFace) {
        item.levelImg->type = engine::Image::Type::Sliced;
        item.levelImg->borderScale = 0.5f;
    }
    item.levelButton = &button.AddComponent<engine::Button>();
    item.buttonSrps = look.buttonSprites;
    item.buttonLooks = LooksIn(look.buttonLooks, CurrentScheme());
    auto& restyle = root.AddComponent<LevelButtonTheme>();
    restyle.item = &item;
    restyle.looks = look.buttonLooks;
    return item;
}

// Mode 1's face: the board size, large, in the face's text colour.
void BuildFace(UILevelSelectItemMode1& item, const ModeLook& look, const UiArt& /*art*/) {
    GameObject& name = kit::Place(item.levelButton->gameObject(), "levelName", kCentre, {0.0f, 4.0f}, {208.0f, 96.0f});
    item.levelName = &kit::Text(name, "3 x 3", 60.0f, look.buttonLooks[1].ink, engine::FontStyle::Bold);
    item.inkTexts = {item.levelName};
}

// A picture level's face: the preview over its placeholder, the padlock, the
// size on a dark tag and the level id on the top-left corner.
void BuildFace(UILevelSelectPictureItem& item, const ModeLook& /*look*/, const UiArt& art) {
    GameObject& button = item.levelButton->gameObject();
    // Seen while the picture is hidden: a locked level keeps its picture a surprise.
    GameObject& placeholder = kit::Fill(button, "Placeholder", kPictureInset);
    kit::Paint(placeholder, theme::Same(0x000000, 0.07f), kFaceRadius - kPictureInset);
    GameObject& mystery = kit::Place(placeholder, "Mystery", kCentre, {0.0f, 14.0f}, {120.0f, 120.0f});
    kit::Text(mystery, "?", 104.0f, theme::kInk.WithAlpha(0.2f), engine::FontStyle::Bold);
    GameObject& preview = kit::Fill(button, "levelPreviewImg", kPictureInset);
    item.levelPreviewImg = &kit::Paint(preview, theme::kWhite);
    item.levelPreviewImg->preserveAspect = true;

    GameObject& lock = kit::Place(button, "lockIcon", kCentre, {0.0f, 6.0f}, {116.0f, 116.0f});
    Round(lock, theme::kBadge);
    if (auto icon = art.Sprite("icon_lock")) {
        Glyph(lock, icon, "", 64.0f, theme::kWhite);
    } else {
        Padlock(lock, theme::kWhite, theme::kBadge);
    }
    item.lockIcon = &lock;

    GameObject& size = kit::Place(button, "levelName", kCentre, {0.0f, -70.0f}, {150.0f, 48.0f});
    Round(size, theme::kBadge);
    item.levelName = &kit::Text(size, "3 x 3", 28.0f, theme::kWhite, engine::FontStyle::Bold);

    const Badge id = MakeBadge(button, "levelID", {-104.0f, 104.0f}, 76.0f, theme::kBadge);
    item.levelID = &kit::Text(id.middle, "0", 32.0f, theme::kWhite, engine::FontStyle::Bold);
}

// The marks of every mode: the clock of a timed level, the best time of a
// solved one and the video offer of a locked one. Returns the time's tag.
engine::Image& AddMarks(UILevelSelectItemBase& item, const UiArt& art) {
    GameObject& button = item.levelButton->gameObject();
    const Badge clock = MakeBadge(button, "timeModeIcon", {104.0f, 104.0f}, 68.0f, theme::kAccentWarm);
    if (auto icon = art.Sprite("icon_clock")) {
        Glyph(clock.middle, icon, "", 34.0f, theme::kWhite);
    } else {
        ClockHands(clock.middle, theme::kWhite);
    }
    item.timeModeIcon = &clock.mark;

    GameObject& score = kit::Place(button, "Score", kCentre, {0.0f, kHangingY}, {180.0f, 58.0f});
    engine::Image& scoreTag = Round(score, theme::kBadge);
    scoreTag.raycastTarget = true;
    Glyph(score, art.Sprite("icon_star"), "\u2605", 34.0f, theme::kGold, {-58.0f, 0.0f});
    GameObject& time = kit::Place(score, "levelScore", kCentre, {18.0f, 0.0f}, {116.0f, 44.0f});
    item.levelScore = &kit::Text(time, "00:00", 32.0f, theme::kWhite, engine::FontStyle::Bold);
    item.scoreObjs = {&score};

    // The pills hang below the button's face but are part of it: a tap on them presses the button.
    GameObject& video = kit::Place(button, "watchAdsIcon", kCentre, {0.0f, kHangingY}, {200.0f, 58.0f});
    Round(video, theme::kAccentRose).raycastTarget = true;
    video.AddComponent<VideoButtonDim>();
    Glyph(video, art.Sprite("icon_video"), "\u25B6", 30.0f, theme::kWhite, {-64.0f, 0.0f});
    GameObject& caption = kit::Place(video, "Caption", kCentre, {18.0f, 0.0f}, {130.0f, 44.0f});
    kit::Text(caption, "Unlock", 30.0f, theme::kWhite, engine::FontStyle::Bold);
    item.watchAdsIcon = &video;
    return scoreTag;
}

engine::Image& Decoration(GameObject& cell, const DecorationPlace& place, Swatch color) {
    GameObject& object =
        kit::Place(cell, place.name, {0.5f, 1.0f}, {place.centre.x, -place.centre.y}, {place.side, place.side});
    engine::Image& image = Round(object, color);
    image.preserveAspect = true;
    return image;
}

// What a cell's decorations look like: the art's sprites, or soft shapes without art.
struct DecorationLook {
    Swatch big;
    Swatch small;
};

// A cell of seven level items over its four decorations.
template <class Cell>
std::unique_ptr<GameObject> MakeCell(const ModeLook& look, const DecorationLook& decorations, const UiArt& art) {
    using Item = typename Cell::ItemType;
    auto object = std::make_unique<GameObject>("LevelCell");
    auto& cell = object->AddComponent<Cell>();
    cell.bigImgs = {&Decoration(*object, kBigPlaces[0], decorations.big),
                    &Decoration(*object, kBigPlaces[1], decorations.big)};
    cell.smallImgs = {&Decoration(*object, kSmallPlaces[0], decorations.small),
                      &Decoration(*object, kSmallPlaces[1], decorations.small)};
    for (int index = 0; index < static_cast<int>(std::size(kItemPlaces)); ++index) {
        Item& item = BeginItem<Item>(*object, index, look);
        BuildFace(item, look, art);
        engine::Image& scoreTag = AddMarks(item, art);
        if constexpr (std::is_same_v<Item, UILevelSelectItemMode1>) item.scoreBG = &scoreTag;
        cell.uISelectLevelItems.push_back(&item);
    }
    return object;
}

// A strip across the top of its parent.
GameObject& TopStrip(GameObject& parent, const std::string& name, float height, float fromTop = 0.0f) {
    GameObject& strip = parent.CreateChild(name);
    engine::RectTransform& rect = strip.Rect();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    rect.anchoredPosition = {0.0f, -fromTop};
    return strip;
}

const char* StateName(LevelButtonState state) {
    switch (state) {
        case LevelButtonState::Locked: return "locked";
        case LevelButtonState::Open: return "open";
        case LevelButtonState::Next: return "next";
    }
    return "locked";
}

bool Shows(const GameObject* object) { return object && object->ActiveInHierarchy(); }

// Rounded to hundredths, as the rest of the dump.
double Tidy(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

Json ItemJson(const UILevelSelectItemBase& item, const engine::Rect& rect) {
    const bool solved = !item.scoreObjs.empty() && Shows(item.scoreObjs.front());
    Json marks = Json::array();
    if (solved) marks.push_back("solved");
    if (Shows(item.timeModeIcon)) marks.push_back("timed");
    if (Shows(item.watchAdsIcon)) marks.push_back("video");
    const auto* picture = dynamic_cast<const UILevelSelectPictureItem*>(&item);
    if (picture && Shows(picture->lockIcon)) marks.push_back("lock");
    const bool sizeShown = item.levelName && Shows(&item.levelName->gameObject());
    return {{"id", item.GetLevelData()->id},
            {"state", StateName(item.ButtonState())},
            {"marks", marks},
            {"best", solved && item.levelScore ? Json(item.levelScore->Text()) : Json(nullptr)},
            {"size", sizeShown ? Json(item.levelName->Text()) : Json(nullptr)},
            {"pressable", item.levelButton->interactable},
            {"rect", Json::array({Tidy(rect.x), Tidy(rect.y), Tidy(rect.width), Tidy(rect.height)})}};
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

void BuildLevelSelectPopup(GameObject& popupCanvas, UIPopupController& popups, const UiArt& art) {
    // A full-screen sheet that takes every touch; nothing of it lives until shown.
    GameObject& root = kit::Fill(popupCanvas, "UIPopupLevels");
    root.SetActive(false);
    auto& popup = root.AddComponent<UIPopupLevels>();
    kit::Paint(root, theme::kBackground, 0.0f, true);

    // The list under the top bar; a clear face lets touches between the buttons scroll it.
    GameObject& viewport = kit::Fill(root, "scroller");
    viewport.Rect().SetInsets(0.0f, 0.0f, kTopBarHeight, 0.0f);
    kit::Paint(viewport, theme::kBackground.WithAlpha(0.0f), 0.0f, true);
    viewport.AddComponent<engine::RectMask>();
    viewport.CreateChild("Content");
    popup.scroller = &viewport.AddComponent<engine::ScrollList>();

    // The top bar with its soft shadow over the list.
    kit::Paint(TopStrip(root, "TopBarShadow", 14.0f, kTopBarHeight), theme::kShadow.WithAlpha(0.12f));
    GameObject& bar = TopStrip(root, "TopBar", kTopBarHeight);
    kit::Paint(bar, theme::kSurface, 0.0f, true);
    GameObject& title = kit::Place(bar, "titleText", kCentre, {0.0f, -10.0f}, {660.0f, 100.0f});
    popup.titleText =
        &kit::Text(title, UIPopupLevels::TitleOf(1), theme::kTitleSize * 0.75f, theme::kInk, engine::FontStyle::Bold);
    const auto backIcon = art.Sprite("icon_back");
    kit::ButtonStyle back{
        theme::kBackground, theme::kInk, {130.0f, 130.0f}, art.Sprite("button_round"), backIcon, 65.0f, 64.0f};
    kit::MakeButton(bar, "OnBackButtonClick", {0.0f, 0.5f}, {105.0f, -10.0f}, back, backIcon ? "" : "\u2190",
                    [&popup] { popup.OnBackButtonClick(); });

    // Decorations: the art's sprites when it has them, soft shapes otherwise.
    popup.bigBgs_1 = SpritesNamed(art, "deco_big1_");
    popup.bigBgs_2 = SpritesNamed(art, "deco_big2_");
    popup.smallBgs_1 = SpritesNamed(art, "deco_small1_");
    popup.smallBgs_2 = SpritesNamed(art, "deco_small2_");
    const bool decorationArt =
        !popup.bigBgs_1.empty() && !popup.bigBgs_2.empty() && !popup.smallBgs_1.empty() && !popup.smallBgs_2.empty();
    const DecorationLook shapes{Mix(theme::kBackground, theme::kAccent, 0.07f),
                                Mix(theme::kBackground, theme::kGold, 0.14f)};
    const DecorationLook decorations = decorationArt ? DecorationLook{theme::kWhite, theme::kWhite} : shapes;

    // One cell template per mode, each in the accent of its main-menu card.
    const ModeLook classic = LookOf(theme::kAccent, art);
    const ModeLook pictureNumbers = LookOf(theme::kAccentWarm, art);
    const ModeLook pictureOnly = LookOf(theme::kAccentRose, art);
    popup.levelItemCellViewMode1 = [classic, decorations, art] {
        return MakeCell<UILevelSelectCellMode1>(classic, decorations, art);
    };
    popup.levelItemCellViewMode2 = [pictureNumbers, decorations, art] {
        return MakeCell<UILevelSelectCellMode2>(pictureNumbers, decorations, art);
    };
    popup.levelItemCellViewMode3 = [pictureOnly, decorations, art] {
        return MakeCell<UILevelSelectCellMode3>(pictureOnly, decorations, art);
    };

    constexpr auto kLevels = static_cast<std::size_t>(UIPopupController::ShowPopup::Levels);
    if (popups.uiPopupBases.size() <= kLevels) popups.uiPopupBases.resize(kLevels + 1, nullptr);
    popups.uiPopupBases[kLevels] = &popup;
}

Json DumpLevelSelect() {
    const UIPopupController* popups = UIPopupController::Instance();
    auto* levels = popups ? popups->GetPopup<UIPopupLevels>(UIPopupController::ShowPopup::Levels) : nullptr;
    if (!levels || !levels->gameObject().ActiveInHierarchy() || !levels->scroller) return nullptr;

    engine::Engine& engine = levels->engine();
    const Vector2 screen = engine.ScreenSize();
    const engine::Rect view = engine.ScreenRectOf(levels->scroller->gameObject());
    Json items = Json::array();
    for (const engine::ScrollListCell* cell : levels->scroller->ActiveCells()) {
        for (const UILevelSelectItemBase* item : cell->gameObject().GetComponentsInChildren<UILevelSelectItemBase>()) {
            if (!item->GetLevelData() || !item->levelButton) continue;
            const engine::Rect onScreen = engine.ScreenRectOf(item->levelButton->gameObject());
            if (!Overlaps(onScreen, view)) continue;
            const engine::Rect canvas{onScreen.x * 1080.0f / screen.x, onScreen.y * 1920.0f / screen.y,
                                      onScreen.width * 1080.0f / screen.x, onScreen.height * 1920.0f / screen.y};
            items.push_back(ItemJson(*item, canvas));
        }
    }
    return {{"mode", levels->levelMode},
            {"title", levels->titleText ? Json(levels->titleText->Text()) : Json(nullptr)},
            {"levelCount", levels->levelCount},
            {"scroll", Tidy(levels->scroller->ScrollPosition())},
            {"items", items}};
}

}  // namespace tessaly
