/*
 * Builds the main menu as a tree of plain objects under the canvas and lays it out for tall and
 * for wide screens. BuildMainMenu makes the pieces at their tall-screen places, stores pointers to
 * the labels that change in the UIGameplayManager, and gives the buttons handlers that call back
 * into it or into a popup. ArrangeMenuForLandscape then finds the same pieces by their object
 * names and registers a second place for those it finds, so it must run after the menu is built.
 * The names are therefore a contract between the two functions.
 */
#include <string>

#include "app/SceneBehaviours.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "core/FreePlayChoice.h"
#include "ui/ScreenLayout.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupStatistics.h"

namespace tessaly {

namespace {

// One row of the table that both layouts walk. The mode counts from 1: it is the suffix of the
// card's object names, the argument of its handlers and, less one, the index into kModeNames.
struct ModeCard {
    int mode;
    const char* icon;
    const char* blurb;
    theme::Swatch accent;
    theme::Swatch accentInk;  // its words on the card
};

// The order here is the order on screen, from the top down, in both layouts.
constexpr ModeCard kCards[] = {
    {1, "mode_numbers", "Classic numbered tiles", theme::kAccent, theme::kAccentInk},
    {2, "mode_picture_numbers", "Numbers on a picture", theme::kAccentWarm, theme::kAccentWarmInk},
    {3, "mode_picture", "Picture only, no numbers", theme::kAccentRose, theme::kAccentRoseInk},
};

// Centre of the first card, measured up from the middle of the menu. With the step of 350 the
// three cards stand at 320, -30 and -380, and cards 330 high leave a gap of 20 between them.
constexpr float kFirstCardY = 320.0f;
constexpr float kCardStep = 350.0f;
constexpr float kShadowDrop = 10.0f;
// The free-play card under the three modes: lower, since it has no picture.
constexpr engine::Vector2 kFreeCardSize{960.0f, 210.0f};
constexpr float kFreeCardGap = 20.0f;
// Must agree with the height of 330 that BuildCard writes out for its panel and shadow: the place
// of the free-play card and the landscape stack are both worked out from this constant. The drop
// below comes to 165 + 20 + 105 = 290.
constexpr float kModeCardHeight = 330.0f;
// Its centre below the centre of the last mode card.
constexpr float kFreeCardDrop = kModeCardHeight / 2.0f + kFreeCardGap + kFreeCardSize.y / 2.0f;
// The round buttons at the foot of the menu (help, statistics, pictures, settings) on a wide
// screen, and on a tall one, where they stand right of the board of the day's button.
constexpr float kRoundButtonStep = 200.0f;
// Buttons 120 wide at steps of 140 leave gaps of 20. Starting from the middle they stand at 0,
// 140, 280 and 420, so the last one ends at 480, level with the right edge of the 960-wide cards.
constexpr float kFootRoundSide = 120.0f;
constexpr float kFootRoundX = 0.0f;
constexpr float kFootRoundStep = 140.0f;

// Returns the manager's pointer itself by reference, so that BuildCard can assign the label it has
// just made. A mode other than 1 or 2 lands on the third pointer, so a fourth card would overwrite
// that of mode 3.
engine::Label*& ModeLabel(UIGameplayManager& screens, int mode) {
    if (mode == 1) return screens.mode1HighLevelText;
    if (mode == 2) return screens.mode2HighLevelText;
    return screens.mode3HighLevelText;
}

// The shadow and the panel are siblings under the menu, the shadow made first so that it lies
// beneath. As the shadow is no child of the panel, whoever moves one must move the other too, as
// ArrangeMenuForLandscape does.
void BuildCard(engine::GameObject& menu, const ModeCard& card, float y, UIGameplayManager& screens, const UiArt& art) {
    const std::string suffix = std::to_string(card.mode);
    engine::GameObject& shadow =
        kit::Place(menu, "CardShadow" + suffix, {0.5f, 0.5f}, {0.0f, y - kShadowDrop}, {960.0f, 330.0f});
    kit::Paint(shadow, theme::kShadow, 48.0f);
    engine::GameObject& panel = kit::Place(menu, "Mode" + suffix, {0.5f, 0.5f}, {0.0f, y}, {960.0f, 330.0f});
    kit::Paint(panel, theme::kSurface, 48.0f);
    engine::GameObject& stripe = kit::Place(panel, "Accent", {0.0f, 0.5f}, {14.0f, 0.0f}, {28.0f, 250.0f});
    kit::Paint(stripe, card.accent, 14.0f);

    engine::GameObject& icon = kit::Place(panel, "Icon", {0.0f, 0.5f}, {160.0f, 0.0f}, {220.0f, 220.0f});
    // The faint square of the accent colour is what remains when the art has no such icon. With a
    // sprite the tint turns white, so that the picture keeps its own colours.
    engine::Image& iconImage = kit::Paint(icon, card.accent.WithAlpha(0.15f), 40.0f);
    iconImage.sprite = art.Sprite(card.icon);
    iconImage.preserveAspect = true;
    if (iconImage.sprite) Tint(iconImage, theme::kWhite);

    // The text column starts at 560 - 260 = 300 from the panel's left edge, clear of the icon,
    // which ends at 270. The Play button below starts at the same 300.
    engine::GameObject& title = kit::Place(panel, "Title", {0.0f, 0.5f}, {560.0f, 95.0f}, {520.0f, 76.0f});
    engine::Label& titleText = kit::Text(title, UIGameplayManager::kModeNames[card.mode - 1],
                                         theme::kHeadingSize * 0.85f, theme::kInk, engine::FontStyle::Bold);
    titleText.horizontal = engine::HorizontalAlign::Left;
    engine::GameObject& blurb = kit::Place(panel, "Blurb", {0.0f, 0.5f}, {560.0f, 38.0f}, {520.0f, 46.0f});
    kit::Text(blurb, card.blurb, theme::kCaptionSize, theme::kInkSoft).horizontal = engine::HorizontalAlign::Left;

    engine::GameObject& next =
        kit::Place(panel, "mode" + suffix + "HighLevelText", {0.0f, 0.5f}, {560.0f, -10.0f}, {520.0f, 40.0f});
    // Placeholder wording until the manager writes through the pointer stored below.
    engine::Label& nextText = kit::Text(next, "Level 1", theme::kCaptionSize, card.accentInk, engine::FontStyle::Bold);
    nextText.horizontal = engine::HorizontalAlign::Left;
    ModeLabel(screens, card.mode) = &nextText;

    kit::ButtonStyle play{card.accent, theme::kWhite, {300.0f, 104.0f}, art.Sprite("button"), art.Sprite("icon_play")};
    // Copied into the handlers, so that each card's buttons keep their own mode. The manager is
    // held by reference and must outlive the menu.
    const int mode = card.mode;
    kit::MakeButton(panel, "StartPlayHighestLevel" + suffix, {0.0f, 0.5f}, {450.0f, -92.0f}, play, "Play",
                    [&screens, mode] { screens.StartPlayHighestLevel(mode); });
    kit::ButtonStyle levels{
        theme::kBackground, theme::kInk, {250.0f, 104.0f}, art.Sprite("button"), art.Sprite("icon_levels")};
    // Play covers 300 to 600 and this button 620 to 870, which leaves 20 between them and 90 to
    // the panel's right edge.
    kit::MakeButton(panel, "OpenSelectLevelPopup" + suffix, {0.0f, 0.5f}, {745.0f, -92.0f}, levels, "Levels",
                    [&screens, mode] { screens.OpenSelectLevelPopup(mode); });
}

// Free play: any size, a fair scramble and a clock to the millisecond; the line shows the
// last size chosen with its best and averages.
void BuildFreePlayCard(engine::GameObject& menu, float y, UIGameplayManager& screens, const UiArt& art) {
    engine::GameObject& shadow =
        kit::Place(menu, "CardShadowFree", {0.5f, 0.5f}, {0.0f, y - kShadowDrop}, kFreeCardSize);
    kit::Paint(shadow, theme::kShadow, 48.0f);
    engine::GameObject& panel = kit::Place(menu, "FreePlay", {0.5f, 0.5f}, {0.0f, y}, kFreeCardSize);
    kit::Paint(panel, theme::kSurface, 48.0f);
    engine::GameObject& stripe = kit::Place(panel, "Accent", {0.0f, 0.5f}, {14.0f, 0.0f}, {28.0f, 150.0f});
    kit::Paint(stripe, theme::kGold, 14.0f);
    engine::GameObject& title = kit::Place(panel, "Title", {0.0f, 0.5f}, {320.0f, 42.0f}, {540.0f, 76.0f});
    kit::Text(title, "Free play", theme::kHeadingSize * 0.85f, theme::kInk, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    engine::GameObject& line = kit::Place(panel, "freePlayText", {0.0f, 0.5f}, {320.0f, -40.0f}, {540.0f, 46.0f});
    // The text is a placeholder, a 4 by 4 size with the multiplication sign written as an escape.
    // The manager gets the label's pointer to replace it.
    engine::Label& lineText =
        kit::Text(line, "4\u00d74", theme::kCaptionSize, theme::kInkSoft, engine::FontStyle::Bold);
    lineText.horizontal = engine::HorizontalAlign::Left;
    screens.freePlayText = &lineText;

    kit::ButtonStyle play{theme::kGold, theme::kOnGold, {260.0f, 84.0f}, art.Sprite("button"), art.Sprite("icon_play")};
    play.textSize = 40.0f;
    kit::MakeButton(panel, "StartLastFreePlay", {1.0f, 0.5f}, {-160.0f, 46.0f}, play, "Play",
                    [&screens] { screens.StartLastFreePlay(); });
    kit::ButtonStyle choose{
        theme::kBackground, theme::kInk, {260.0f, 84.0f}, art.Sprite("button"), art.Sprite("icon_levels")};
    choose.textSize = 40.0f;
    kit::MakeButton(panel, "OpenFreePlayChooser", {1.0f, 0.5f}, {-160.0f, -50.0f}, choose, "Size",
                    [&screens] { screens.OpenFreePlayChooser(); });
    // Beside the title: the statistics of the last size chosen.
    kit::ButtonStyle chart{theme::kBackground,       theme::kInk, {84.0f, 84.0f}, art.Sprite("button_round"),
                           art.Sprite("icon_chart"), 42.0f};
    // Sits inside the right part of the title's box, which runs from 50 to 590, so a longer title
    // would run under it. Without the chart icon the button shows a word, as it would otherwise be
    // blank.
    kit::MakeButton(
        panel, "OpenFreePlayStatistics", {0.0f, 0.5f}, {400.0f, 42.0f}, chart, chart.icon ? "" : "Stats", [&screens] {
            // Both the controller and the popup are looked up at the tap, not when the menu is
            // built, and the tap does nothing if either is absent.
            UIPopupController* popups = UIPopupController::Instance();
            auto* statistics =
                popups ? popups->GetPopup<UIPopupStatistics>(UIPopupController::ShowPopup::Statistics) : nullptr;
            if (!statistics) return;
            // Read afresh at the tap, so that the statistics follow a size chosen after the menu
            // was built.
            const FreePlaySetup last = FreePlayChoice::Load(screens.engine().Preferences());
            statistics->OpenOn({std::string(kSolveKindFree), 0, last.columns, last.rows});
        });
}

}  // namespace

// Anchors decide what a piece holds on to: the logo and tagline hang from the top edge, the cards
// from the middle, and the round buttons and the saving notice stand on the bottom edge.
void BuildMainMenu(engine::GameObject& canvas, UIGameplayManager& screens, const UiArt& art) {
    engine::GameObject& menu = kit::Fill(canvas, "MainMenu");
    menu.AddComponent<MenuMusic>();
    screens.mainmenuPanel = &menu;

    engine::GameObject& logo = kit::Place(menu, "Logo", {0.5f, 1.0f}, {0.0f, -250.0f}, {940.0f, 270.0f});
    // Without the logo art the name is written out in the same box, so the layout does not change.
    if (auto sprite = art.Sprite("logo")) {
        engine::Image& image = kit::Paint(logo, theme::kWhite);
        image.sprite = sprite;
        image.preserveAspect = true;
    } else {
        kit::Text(logo, "TESSALY", theme::kTitleSize * 1.4f, theme::kSlate, engine::FontStyle::Bold);
    }
    engine::GameObject& tagline = kit::Place(menu, "Tagline", {0.5f, 1.0f}, {0.0f, -420.0f}, {900.0f, 60.0f});
    kit::Text(tagline, "Slide every tile back home", theme::kBodySize, theme::kInkSoft);
    // On the canvas itself, so that it shows over the level being played as well.
    engine::GameObject& notice = kit::Place(canvas, "SavingNotice", {0.5f, 0.0f}, {0.0f, 40.0f}, {1000.0f, 50.0f});
    kit::Text(notice, "Progress can't be saved here: it ends with this game", theme::kCaptionSize,
              theme::kAccentRoseInk, engine::FontStyle::Bold);
    notice.SetActive(false);
    // The component sits on the canvas and not on the notice it points to, because the notice
    // itself starts inactive.
    SavingNotice& savingNotice = canvas.AddComponent<SavingNotice>();
    savingNotice.notice = &notice;

    float y = kFirstCardY;
    for (const ModeCard& card : kCards) {
        BuildCard(menu, card, y, screens, art);
        y -= kCardStep;
    }
    // The loop has already stepped once past the last card, so y is -730. Adding the step back
    // gives -380, and the drop of 290 puts the free-play card at -670, its top edge 20 below the
    // last mode card.
    BuildFreePlayCard(menu, y + kCardStep - kFreeCardDrop, screens, art);

    // One style serves all four buttons. Only the icon changes between them, so each button has to
    // be made before the next icon is set.
    kit::ButtonStyle round{theme::kSurface,
                           theme::kInk,
                           {kFootRoundSide, kFootRoundSide},
                           art.Sprite("button_round"),
                           art.Sprite("icon_settings"),
                           kFootRoundSide / 2.0f};
    // Right of the board of the day's button (BuildBoardOfTheDayButton): help, statistics, pictures, settings.
    kit::MakeButton(menu, "OnSettingButtonClick", {0.5f, 0.0f}, {kFootRoundX + 3.0f * kFootRoundStep, 100.0f}, round,
                    "", [&screens] { screens.OnSettingButtonClick(); });
    round.icon = art.Sprite("icon_help");
    kit::MakeButton(menu, "DoShowPopup7", {0.5f, 0.0f}, {kFootRoundX, 100.0f}, round, "", [] {
        if (UIPopupController* popups = UIPopupController::Instance()) popups->DoShowPopup(7);
    });
    round.icon = art.Sprite("icon_chart");
    kit::MakeButton(menu, "OpenStatistics", {0.5f, 0.0f}, {kFootRoundX + kFootRoundStep, 100.0f}, round,
                    round.icon ? "" : "Stats", [] {
                        if (UIPopupController* popups = UIPopupController::Instance())
                            popups->DoShowPopup(UIPopupController::ShowPopup::Statistics, true);
                    });
    round.icon = art.Sprite("mode_picture");
    kit::MakeButton(menu, "OpenMyPictures", {0.5f, 0.0f}, {kFootRoundX + 2.0f * kFootRoundStep, 100.0f}, round, "", [] {
        if (UIMyPictures* pictures = UIMyPictures::Instance()) pictures->OpenList();
    });
}

// Positions given here apply to landscape; the tall layout stays as BuildMainMenu placed it.
void ArrangeMenuForLandscape(engine::GameObject& menu, ScreenLayout& layout) {
    // The left column: the logo over the tagline over the round buttons, centred on its height.
    const engine::Vector2 left{0.25f, 0.5f};
    // A name that is not found is passed over silently. That lets the day's button, which
    // BuildMainMenu does not make, be absent, but it also means that a renamed piece just stays at
    // its tall-screen place.
    auto move = [&menu, &layout](const std::string& name, engine::Vector2 anchor, engine::Vector2 offset) {
        if (engine::GameObject* piece = menu.Find(name)) layout.MoveInLandscape(piece->Rect(), anchor, offset);
    };
    move("Logo", left, {0.0f, 280.0f});
    move("Tagline", left, {0.0f, 85.0f});
    move("DoShowPopup7", left, {-1.5f * kRoundButtonStep, -200.0f});
    move("OpenStatistics", left, {-0.5f * kRoundButtonStep, -200.0f});
    move("OpenMyPictures", left, {0.5f * kRoundButtonStep, -200.0f});
    move("OnSettingButtonClick", left, {1.5f * kRoundButtonStep, -200.0f});
    move("OnBoardOfTheDayClick", left, {0.0f, -350.0f});
    // The right column: the three cards over the free-play card, the whole stack on the centre line.
    const float stack = 3.0f * kModeCardHeight + 2.0f * (kCardStep - kModeCardHeight) + kFreeCardGap + kFreeCardSize.y;
    // The stack is 990 + 40 + 20 + 210 = 1260 high, so its top is at 630 and the first card's
    // centre at 465. The others follow at 115 and -235.
    float y = stack / 2.0f - kModeCardHeight / 2.0f;
    for (const ModeCard& card : kCards) {
        const std::string suffix = std::to_string(card.mode);
        move("Mode" + suffix, {0.75f, 0.5f}, {0.0f, y});
        move("CardShadow" + suffix, {0.75f, 0.5f}, {0.0f, y - kShadowDrop});
        y -= kCardStep;
    }
    // Undoes the loop's last step and applies the drop: -585 + 350 - 290 = -525. The free-play
    // card then ends at -630, as far below the middle as the stack starts above it.
    y += kCardStep - kFreeCardDrop;
    move("FreePlay", {0.75f, 0.5f}, {0.0f, y});
    move("CardShadowFree", {0.75f, 0.5f}, {0.0f, y - kShadowDrop});
}

}  // namespace tessaly
