// The settings popup with its switches and links, the privacy policy page
// and the rating page, wired into their components.

#include <sstream>
#include <string>
#include <vector>

#include "app/PopupKit.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "ui/ScreenHelpers.h"
#include "ui/UIPopupSettings.h"

namespace tessaly {

namespace {

using popupkit::MakePopup;
using popupkit::Title;

constexpr float kCardWidth = 900.0f;
constexpr float kRowHeight = 112.0f;
// Distance between the centres of neighbouring rows: 112 of row and 16 of gap.
constexpr float kRowStep = 128.0f;
// The slide animation's row holds its caption over a line of buttons.
constexpr float kChoiceRowHeight = 224.0f;
// Keeps the same gap of 16 under the taller row: 224 + 16.
constexpr float kChoiceRowStep = 240.0f;
constexpr engine::Vector2 kSwitchSize{170.0f, 84.0f};
constexpr theme::Swatch kSwitchOffColor = theme::kInkSoft.WithAlpha(0.45f);

// One switch of the settings popup: its caption, the toggle it makes, and what a change does.
struct SwitchRow {
    // The stem of the object names: "Sound" gives "SoundRow" and "SoundToggle".
    const char* name;
    const char* caption;
    const char* icon;
    // Address of the popup's own field, which BuildSettings fills with the toggle once it is made.
    engine::Toggle** toggle;
    // A pointer to a member function; it needs a UIPopupSettings to be called on, which the
    // listener in BuildSettings supplies.
    void (UIPopupSettings::*onChange)(bool);
};

// A pill-shaped switch: the track's sprite and the knob's side follow the state.
engine::Toggle& MakeSwitch(engine::GameObject& row, const std::string& name, const UiArt& art) {
    // Anchored to the row's right edge: the centre lies 85 + 24 = 109 units in, which leaves 24
    // units between the switch and the edge.
    engine::GameObject& object =
        kit::Place(row, name, {1.0f, 0.5f}, {-kSwitchSize.x * 0.5f - 24.0f, 0.0f}, kSwitchSize);
    engine::Image& track = kit::Paint(object, kSwitchOffColor, kSwitchSize.y * 0.5f, true);
    track.type = engine::Image::Type::Sliced;
    track.borderScale = 0.9f;
    // The knob is 84 - 16 = 68 across, so 8 units of track show above and below it. Its centre
    // moves (170 - 84) / 2 = 43 to either side, which is the centre of the pill's round end, so
    // the same 8 units remain at the tip: 85 - 43 - 34.
    const float knobSide = kSwitchSize.y - 16.0f;
    const float knobX = (kSwitchSize.x - kSwitchSize.y) * 0.5f;
    engine::GameObject& on = kit::Place(object, "On", {0.5f, 0.5f}, {knobX, 0.0f}, {knobSide, knobSide});
    kit::Paint(on, theme::kWhite, knobSide * 0.5f);
    engine::GameObject& off = kit::Place(object, "Off", {0.5f, 0.5f}, {-knobX, 0.0f}, {knobSide, knobSide});
    kit::Paint(off, theme::kWhite, knobSide * 0.5f);

    auto& toggle = object.AddComponent<engine::Toggle>();
    auto& look = object.AddComponent<ToggleChange>();
    look.toggleControl = &toggle;
    look.panel = &track;
    // Both pairs list the on state first, then the off state.
    look.OnOff = {&on, &off};
    look.OnOffSpr = {art.Sprite("bar_fill"), art.Sprite("bar_back")};
    // The toggle, its look and the track are components of one object, so the references held here
    // last as long as the toggle does. The track was painted in the off colour above; this
    // listener is what turns it to the accent colour on a change.
    toggle.AddListener([&look, &track](bool isOn) {
        look.OnToggleChange();
        Tint(track, isOn ? theme::kAccent : kSwitchOffColor);
    });
    return toggle;
}

// A row's tinted band with its icon and caption, `height` tall, its centre `y` from the card's.
engine::GameObject& MakeRow(engine::GameObject& card, const std::string& name, float y, float height,
                            const char* caption, const char* icon, const UiArt& art) {
    // 780 wide in a card of 900, so 60 units stay free at either side.
    engine::GameObject& line = kit::Place(card, name, {0.5f, 0.5f}, {0.0f, y}, {780.0f, height});
    kit::Paint(line, theme::kAccent.WithAlpha(0.08f), 32.0f);
    // The icon and caption sit in the row's top band (all of a one-line row).
    const float captionY = (height - kRowHeight) * 0.5f;
    // Without a sprite of that name the row goes without its icon, and the caption keeps its
    // place.
    if (auto sprite = art.Sprite(icon)) {
        // captionY is 0 for a row of 112 and (224 - 112) / 2 = 56 for the slide animation's row,
        // which lifts the icon and caption into the upper half and leaves the lower half to the
        // buttons.
        engine::GameObject& glyph = kit::Place(line, "Icon", {0.0f, 0.5f}, {64.0f, captionY}, {64.0f, 64.0f});
        kit::Paint(glyph, theme::kAccentInk).sprite = sprite;
    }
    // Centred at 344 and 460 wide, the caption runs from 114 to 574 in the row. The icon ends at
    // 96 and a switch begins at 780 - 24 - 170 = 586, so a wider caption box would run under the
    // switch.
    engine::GameObject& text = kit::Place(line, "Caption", {0.0f, 0.5f}, {114.0f + 230.0f, captionY}, {460.0f, 64.0f});
    kit::Text(text, caption, theme::kBodySize * 0.8f, theme::kInk, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    return line;
}

// The slide animation's choices, their buttons' names and captions, left to right.
struct SlideChoice {
    SlideAnimation animation;
    const char* name;
    const char* caption;
};
// The order here sets both the buttons' places and the index by which the listener in
// MakeSlideAnimationRow pairs a button with its choice.
constexpr SlideChoice kSlideChoices[] = {{SlideAnimation::Smooth, "SlideAnimationSmooth", "Smooth"},
                                         {SlideAnimation::Fast, "SlideAnimationFast", "Fast"},
                                         {SlideAnimation::Off, "SlideAnimationOff", "Off"}};

// The slide animation's row: its caption over three buttons, the chosen one lit.
void MakeSlideAnimationRow(engine::GameObject& card, float y, UIPopupSettings& settings, const UiArt& art) {
    engine::GameObject& line =
        MakeRow(card, "SlideAnimationRow", y, kChoiceRowHeight, "Slide animation", "icon_clock", art);
    // No background sprite, so the button is a rounded shape; a corner radius of 44, half the
    // height of 88, makes it a pill.
    kit::ButtonStyle style{theme::kBackground, theme::kInk, {228.0f, 88.0f}, nullptr, nullptr};
    style.cornerRadius = 44.0f;
    style.textSize = 36.0f;
    std::vector<engine::Button*> buttons;
    // Centres at -244, 0 and 244 with buttons 228 wide leave gaps of 16. A fourth choice would
    // need a new start and step, as the row reaches only 390 from its centre.
    float x = -244.0f;
    for (const SlideChoice& choice : kSlideChoices) {
        const SlideAnimation animation = choice.animation;
        // (224 - 112) / 2 = 56 below the row's centre, the middle of its lower half.
        const engine::Vector2 at{x, -(kChoiceRowHeight - kRowHeight) * 0.5f};
        // The choice is captured by value, since the loop's variables are gone by the time of a
        // tap; the popup is captured by reference and must outlive the button.
        buttons.push_back(&kit::MakeButton(line, choice.name, {0.5f, 0.5f}, at, style, choice.caption,
                                           [&settings, animation] { settings.ChooseSlideAnimation(animation); }));
        x += 244.0f;
    }
    // The vector is copied into the listener because the local one ends with this function; the
    // copied pointers still lead to the buttons. Button i belongs to kSlideChoices[i] because the
    // loop above pushed them in that order. The buttons all start in the plain style, and one
    // lights up when slideAnimationShown first reports a choice.
    settings.slideAnimationShown.Connect([buttons](SlideAnimation chosen) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const bool lit = kSlideChoices[i].animation == chosen;
            engine::GameObject& button = buttons[i]->gameObject();
            // The face and the caption are each looked up and skipped if absent, so a button
            // without one of them still gets the other tinted.
            if (auto* face = button.GetComponent<engine::Image>())
                Tint(*face, lit ? theme::kAccent : theme::kBackground);
            engine::GameObject* caption = button.Find("Caption");
            if (auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr) {
                Tint(*label, lit ? theme::kWhite : theme::kInk);
            }
        }
    });
}

void BuildSettings(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    // Title, the switches, the slide animation's choice, the like button and the two
    // links; new switches join the table and the card grows to hold them.
    constexpr float kTop = 220.0f;
    constexpr float kBottom = 440.0f;
    // Must equal the number of entries in the table below. It sizes the array and the card, so a
    // new switch needs it raised; an array longer than its entries would be filled with null
    // names, which std::string cannot be built from.
    constexpr std::size_t kRowCount = 5;
    // Now 220 + 440 + 128 * 5 + 240 = 1540.
    const float height = kTop + kBottom + kRowStep * static_cast<float>(kRowCount) + kChoiceRowStep;
    engine::GameObject* card = nullptr;
    // MakePopup hands back the popup and sets card, which is dereferenced from here on. The table
    // that follows takes addresses of the popup's fields, so it has to come after this call.
    auto& settings = MakePopup<UIPopupSettings>(canvas, "UIPopupSettings", card, {kCardWidth, height});
    const SwitchRow switches[kRowCount] = {
        {"Sound", "Sound effects", "icon_sound_on", &settings.soundToggle, &UIPopupSettings::ToggleSound},
        {"Music", "Music", "icon_music", &settings.musicToggle, &UIPopupSettings::ToggleMusic},
        {"UsageStatistics", "Send anonymous usage statistics", "icon_moves", &settings.usageStatisticsToggle,
         &UIPopupSettings::ToggleUsageStatistics},
        {"DarkTheme", "Dark theme", "icon_moon", &settings.darkThemeToggle, &UIPopupSettings::ToggleDarkTheme},
        {"HoverToSlide", "Hover to slide (free play)", "hand", &settings.hoverToSlideToggle,
         &UIPopupSettings::ToggleHoverToSlide},
    };
    const float top = height * 0.5f;
    Title(*card, "Settings", top - 110.0f);

    // With a height of 1540, top is 770 and the first row's centre is 770 - 220 - 56 = 494. The
    // next ones follow at 366, 238, 110 and -18.
    float y = top - kTop - kRowHeight * 0.5f;
    for (const SwitchRow& row : switches) {
        engine::GameObject& line =
            MakeRow(*card, std::string(row.name) + "Row", y, kRowHeight, row.caption, row.icon, art);
        engine::Toggle& toggle = MakeSwitch(line, std::string(row.name) + "Toggle", art);
        *row.toggle = &toggle;
        // Copied out because row refers to the local table, which is gone when the listener runs.
        // This listener comes on top of the one from MakeSwitch: that one redraws the switch, this
        // one tells the popup.
        const auto onChange = row.onChange;
        toggle.AddListener([&settings, onChange](bool isOn) { (settings.*onChange)(isOn); });
        y -= kRowStep;
    }
    // After the loop y is where a sixth switch would be centred, -146. Adding half a switch step
    // gives that slot's upper edge, -82, and taking off half the taller step gives the centre,
    // -202. The row then reaches from -90 to -314, which keeps the gap of 16 under the last
    // switch, whose lower edge is at -74.
    MakeSlideAnimationRow(*card, y + kRowStep * 0.5f - kChoiceRowStep * 0.5f, settings, art);

    // The upper edge of the space reserved by kBottom: -770 + 440 = -330. The buttons are placed
    // down from it, at -480 and -640, so they keep their distance from the card's lower edge when
    // rows are added.
    const float buttons = -top + kBottom;
    kit::ButtonStyle like{
        theme::kAccentWarm, theme::kWhite, {620.0f, 124.0f}, art.Sprite("button"), art.Sprite("icon_star")};
    kit::MakeButton(*card, "OnLikeButtonClick", {0.5f, 0.5f}, {0.0f, buttons - 150.0f}, like, "I like Tessaly",
                    [&settings] { settings.OnLikeButtonClick(); });
    kit::ButtonStyle link{
        theme::kBackground, theme::kInk, {340.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_trophy")};
    link.textSize = 38.0f;
    kit::MakeButton(*card, "OnRatingButtonClick", {0.5f, 0.5f}, {-185.0f, buttons - 310.0f}, link, "Rate us",
                    [&settings] { settings.OnRatingButtonClick(); });
    // The same style goes on to the second link with another icon. At -185 and 185 with a width of
    // 340 the two links stand 30 apart.
    link.icon = art.Sprite("icon_help");
    kit::MakeButton(*card, "OnPolicyButtonClick", {0.5f, 0.5f}, {185.0f, buttons - 310.0f}, link, "Privacy",
                    [&settings] { settings.OnPolicyButtonClick(); });
    kit::ButtonStyle close{
        theme::kAccentRose, theme::kWhite, {110.0f, 110.0f}, art.Sprite("button_round"), art.Sprite("icon_close")};
    close.cornerRadius = 55.0f;
    // Anchored to the card's top right corner and 110 across, so the button overhangs the card by
    // 55 - 40 = 15 on both sides.
    kit::MakeButton(*card, "OnCloseButtonClick", {1.0f, 1.0f}, {-40.0f, -40.0f}, close, "",
                    [&settings] { settings.OnCloseButtonClick(); });
    // The popup reports the change and the scheme is applied from here, through the engine the
    // popup belongs to.
    settings.darkThemeChanged.Connect(
        [&settings](bool dark) { ApplyScheme(settings.engine(), dark ? theme::Scheme::Dark : theme::Scheme::Light); });
    // The enum's value is the index into the controller's list. Indexing does not grow the list,
    // so it must already have this slot.
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Settings)] = &settings;
}

// The policy, a heading ("# ") or a paragraph per entry.
const std::vector<std::string>& PolicyText() {
    // Built on the first call and shared by reference afterwards. Commas separate the entries:
    // string literals with no comma between them join into one paragraph, so a dropped comma would
    // merge a heading with its text. The "# " prefix is what WrapPolicy looks for.
    static const std::vector<std::string> text = {
        "# What stays on this device",
        "Tessaly keeps your progress on this device: the levels you have opened and solved, your best times and move "
        "counts, your sound, music, statistics and theme switches, and whether you went to rate the game. It is kept "
        "in the "
        "game's data folder and is never sent anywhere.",
        "# Usage statistics",
        "While \"Send anonymous usage statistics\" is on, the game notes what happens in play: a level started, won, "
        "lost or skipped, a hint asked for, a video watched, the game rated, and the days on which the game was "
        "opened. A note holds the event's name, a level number or a count, the time, and a random number for the "
        "session. No name, account, contact, location or device identifier is collected.",
        "The notes wait in a small file on this device (events.sqlite in the data folder). When the device is online "
        "they are sent, over an encrypted connection, to the statistics collector that the publisher of this copy of "
        "the game has set up, and deleted from the device once it has them. Where no collector is set up, nothing "
        "leaves the device.",
        "# Remote settings",
        "The game may fetch tuning values, such as how fast the tiles slide, from the publisher's server. The request "
        "says nothing about you.",
        "# Videos",
        "The reward videos are short promotions drawn by the game itself. Watching one sends nothing beyond the usage "
        "note about it.",
        "# How to stop it",
        "Switch off \"Send anonymous usage statistics\" in the settings. From that moment no event is noted or sent. "
        "To remove everything the game keeps, delete its data folder or uninstall the game.",
        "# Questions",
        "Write to the publisher through its page in the app store (the \"Rate us\" page leads there).",
    };
    return text;
}

// One row of the page. The text of a heading comes without its "# ", and an empty text is a blank
// row. The default for heading lets {line} make a body row and {} a blank one.
struct PolicyLine {
    std::string text;
    bool heading = false;
};

// The policy broken into lines that fit the page, with a blank line before each heading.
std::vector<PolicyLine> WrapPolicy(std::size_t charactersPerLine) {
    std::vector<PolicyLine> lines;
    for (const std::string& entry : PolicyText()) {
        if (entry.starts_with("# ")) {
            // The first heading gets no blank row, so the page does not start with a gap.
            if (!lines.empty()) lines.push_back({});
            lines.push_back({entry.substr(2), true});
            continue;
        }
        // Reading with >> splits at any run of whitespace, so repeated spaces in the text collapse
        // to one.
        std::istringstream words(entry);
        std::string word;
        std::string line;
        while (words >> word) {
            // The 1 is the space that would join the word on. With a limit of 40, "Tessaly keeps
            // your progress on this" has 35 characters and "device:" would make it 35 + 1 + 7 =
            // 43, so that word starts the next line. The check for an empty line stops an overlong
            // word from pushing a blank row before it.
            if (!line.empty() && line.size() + 1 + word.size() > charactersPerLine) {
                lines.push_back({line});
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        // The last line of a paragraph never meets the limit, so it is added here.
        if (!line.empty()) lines.push_back({line});
    }
    return lines;
}

// Keeps the row's label at hand, so that GetCellView can refill the row without searching its
// children.
class PolicyLineCell : public engine::ScrollListCell {
public:
    engine::Label* label = nullptr;
};

// Feeds the policy's lines to its scrolling list, one row per line.
class PolicyLines final : public engine::Component, public engine::ScrollListDataSource {
public:
    // Must be filled before Start, which has the list read them.
    std::vector<PolicyLine> lines;
    float lineHeight = 52.0f;

    int GetNumberOfCells(engine::ScrollList&) override { return static_cast<int>(lines.size()); }
    float GetCellViewSize(engine::ScrollList&, int) override { return lineHeight; }
    // Gets a cell from the list, which is given a function to build one, then writes the line into
    // it. Text, style, colour and size are all set for both kinds of line, because a cell may have
    // shown another line before, and a body line must not keep a heading's look.
    engine::ScrollListCell& GetCellView(engine::ScrollList& list, int dataIndex, int) override {
        // The cast holds because cells under the name "PolicyLine" are built by this function,
        // which gives them a PolicyLineCell. Another kind of cell needs another name.
        auto& cell = static_cast<PolicyLineCell&>(list.GetCellView(
            [height = lineHeight] {
                auto object = std::make_unique<engine::GameObject>("PolicyLine");
                auto& lineCell = object->AddComponent<PolicyLineCell>();
                object->Rect().sizeDelta = {0.0f, height};
                engine::GameObject& text = kit::Fill(*object, "Text");
                text.Rect().SetInsets(28.0f, 20.0f, 0.0f, 0.0f);
                lineCell.label = &kit::Text(text, "", theme::kCaptionSize, theme::kInk);
                lineCell.label->horizontal = engine::HorizontalAlign::Left;
                return object;
            },
            "PolicyLine"));
        const PolicyLine& line = lines[static_cast<std::size_t>(dataIndex)];
        cell.label->SetText(line.text);
        cell.label->style = line.heading ? engine::FontStyle::Bold : engine::FontStyle::Regular;
        Tint(*cell.label, line.heading ? theme::kAccentDark : theme::kInk);
        cell.label->fontSize = line.heading ? theme::kBodySize * 0.9f : theme::kCaptionSize;
        return cell;
    }

    // The list is looked up this late because BuildPolicy adds it to the object after this
    // component.
    void Start() override {
        if (auto* list = gameObject().GetComponent<engine::ScrollList>()) list->ReloadData();
    }
};

void BuildPolicy(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    constexpr engine::Vector2 kSize{kCardWidth, 1500.0f};
    engine::GameObject* card = nullptr;
    auto& policy = MakePopup<UIPopupPolicy>(canvas, "UIPopupPolicy", card, kSize);
    Title(*card, "Privacy policy", kSize.y * 0.5f - 100.0f);

    engine::GameObject& viewport = kit::Place(*card, "PolicyScroll", {0.5f, 0.5f}, {0.0f, 10.0f}, {780.0f, 1120.0f});
    kit::Paint(viewport, theme::kBackground.WithAlpha(0.6f), 24.0f, true);
    auto& lines = viewport.AddComponent<PolicyLines>();
    // The limit of 40 goes with the viewport's width of 780, the text's insets and the caption
    // size; changing one of these calls for another count, as the wrapping measures nothing.
    lines.lines = WrapPolicy(40);
    auto& list = viewport.AddComponent<engine::ScrollList>();
    // The list points to its source without owning it; both are components of the viewport, so
    // they go together.
    list.dataSource = &lines;
    list.paddingTop = 24.0f;
    list.paddingBottom = 24.0f;
    policy.policyList = &list;
    policy.contentPolicy = &viewport.CreateChild("Content").Rect();

    kit::ButtonStyle back{
        theme::kAccent, theme::kWhite, {420.0f, 120.0f}, art.Sprite("button"), art.Sprite("icon_back")};
    kit::MakeButton(*card, "ClosePolicyPopup", {0.5f, 0.0f}, {0.0f, 110.0f}, back, "Back",
                    [&policy] { policy.ClosePolicyPopup(); });
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Policy)] = &policy;
}

void BuildRating(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    engine::GameObject* card = nullptr;
    auto& rating = MakePopup<UIPopupRating>(canvas, "UIPopupRating", card, {kCardWidth, 860.0f});
    engine::GameObject& stars = kit::Place(*card, "Stars", {0.5f, 0.5f}, {0.0f, 250.0f}, {520.0f, 110.0f});
    for (int i = 0; i < 5; ++i) {
        // i - 2 centres the five stars: -208, -104, 0, 104 and 208. At 96 wide they leave gaps of
        // 8 and take 512 of the 520 units.
        engine::GameObject& star = kit::Place(stars, "Star" + std::to_string(i), {0.5f, 0.5f},
                                              {(static_cast<float>(i) - 2.0f) * 104.0f, 0.0f}, {96.0f, 96.0f});
        engine::Image& image = kit::Paint(star, theme::kGold, 48.0f);
        image.sprite = art.Sprite("icon_star");
    }
    Title(*card, "Enjoying Tessaly?", 120.0f);
    engine::GameObject& note = kit::Place(*card, "Note", {0.5f, 0.5f}, {0.0f, 20.0f}, {780.0f, 60.0f});
    kit::Text(note, "A rating in the store helps other players find it", theme::kCaptionSize, theme::kInkSoft);
    kit::ButtonStyle rate{
        theme::kAccentWarm, theme::kWhite, {560.0f, 130.0f}, art.Sprite("button"), art.Sprite("icon_star")};
    kit::MakeButton(*card, "OnRateButtonClick", {0.5f, 0.5f}, {0.0f, -130.0f}, rate, "Rate now",
                    [&rating] { rating.OnRateButtonClick(); });
    kit::ButtonStyle later{
        theme::kBackground, theme::kInk, {420.0f, 110.0f}, art.Sprite("button"), art.Sprite("icon_back")};
    kit::MakeButton(*card, "CloseRatingPopup", {0.5f, 0.5f}, {0.0f, -290.0f}, later, "Not now",
                    [&rating] { rating.CloseRatingPopup(); });
    popups.uiPopupBases[static_cast<int>(UIPopupController::ShowPopup::Rating)] = &rating;
}

}  // namespace

// The three builders do not depend on each other; each makes its own popup and fills its own slot
// in the controller's list, which must already hold those slots.
void BuildSettingsPopups(engine::GameObject& canvas, UIPopupController& popups, const UiArt& art) {
    BuildSettings(canvas, popups, art);
    BuildPolicy(canvas, popups, art);
    BuildRating(canvas, popups, art);
}

}  // namespace tessaly
