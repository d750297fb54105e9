// The statistics screen wired in code: the top bar, the two choosers, the
// figures, the graphs or the list of solves, and the export's answer.

#include <algorithm>
#include <functional>
#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIChart.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupStatistics.h"

namespace tessaly {

namespace {

using engine::GameObject;
using engine::Vector2;

// The column's strips are placed by fixed distances below this bar, so a taller bar means moving
// them as well.
constexpr float kTopBarHeight = 170.0f;
constexpr float kColumnWidth = 1040.0f;  // the choosers, figures and list at most this wide
constexpr float kSideMargin = 30.0f;
// Where the graphs or the list begin on a tall screen. The column's strips end just above:
// choosers 185 to 295, figures 300 to 520, bests 530 to 580, tabs 595 to 691. Moving or growing
// one of them means changing this too.
constexpr float kBodyTop = 700.0f;
// Kept free under the graphs and the list for the export's answer.
constexpr float kFootHeight = 80.0f;
// Kept free under the list's rows; the page buttons' strip takes 90 of it and the other 10 are a
// gap.
constexpr float kPageBarHeight = 100.0f;

// A strip across the parent at `top` units from its top edge, inset by `inset` at either side.
GameObject& Strip(GameObject& parent, const std::string& name, float top, float height, float inset = 0.0f) {
    GameObject& strip = parent.CreateChild(name);
    engine::RectTransform& rect = strip.Rect();
    // Anchored along the parent's whole top edge, so the width follows the parent and sizeDelta.x
    // is what is added to it: an inset of 26 gives the parent's width less 52. The pivot at the
    // top makes the position that of the strip's upper edge, and y points up, hence -top.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {-2.0f * inset, height};
    rect.anchoredPosition = {0.0f, -top};
    return strip;
}

// A child over the share [from, to] of the parent's width, its full height.
GameObject& Share(GameObject& parent, const std::string& name, float from, float to) {
    GameObject& part = parent.CreateChild(name);
    engine::RectTransform& rect = part.Rect();
    // With the anchors at the two shares and no extra size, the part keeps its proportion at
    // whatever width the parent takes.
    rect.anchorMin = {from, 0.0f};
    rect.anchorMax = {to, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return part;
}

engine::Label& LeftText(GameObject& object, const std::string& text, float size, theme::Swatch color,
                        engine::FontStyle style = engine::FontStyle::Regular) {
    engine::Label& label = kit::Text(object, text, size, color, style);
    label.horizontal = engine::HorizontalAlign::Left;
    return label;
}

// Keeps the statistics screen readable on any shape. A tall screen stacks the
// choosers and figures over the graphs or the list; a wide one puts them in a
// column on the left with the graphs or the list beside them. The column and
// the list are never wider than they read well; the three graphs stand side by
// side where their room is wide, one under the other where it is tall.
class StatisticsArrangement : public engine::Component {
public:
    // These pointers are filled in by the builders below. Arrange and ArrangeCharts check them
    // before use, so a part that was not wired is passed over.
    engine::RectTransform* column = nullptr;
    // The graphs must stay in slot 0, whose size ArrangeCharts measures.
    engine::RectTransform* bodies[3] = {};  // the graphs, the list, the words shown without solves
    engine::RectTransform* list = nullptr;
    engine::RectTransform* charts[3] = {};

    void OnEnable() override { Arrange(); }
    // Asks every frame, which is how a resized or turned screen is noticed; Arrange returns at
    // once while the size is unchanged.
    void Update() override { Arrange(); }

private:
    void Arrange() {
        const Vector2 room = gameObject().Rect().Size();
        if (room == seen_) return;
        seen_ = room;
        // On a screen of 1920 by 1080, 1920 is more than 1350, so it is wide: the column gets 1920
        // / 2 - 45 = 915 and the body starts at 60 + 915 = 975. That leaves 915 for the body and
        // 30 at both edges and between the two. On 1080 by 1920 the column gets 1080 - 60 = 1020.
        const bool wide = room.x > room.y * 1.25f;
        const float columnWidth =
            std::min(wide ? room.x / 2 - 1.5f * kSideMargin : room.x - 2 * kSideMargin, kColumnWidth);
        float left = kSideMargin;
        float top = kBodyTop;
        if (column) {
            // Wide, the column hangs on the left edge by its own left side; tall, it is centred.
            // The vertical anchors at 0 and 1 keep it as tall as the screen, so the strips'
            // distances from the top hold in both cases.
            column->anchorMin = {wide ? 0.0f : 0.5f, 0.0f};
            column->anchorMax = {wide ? 0.0f : 0.5f, 1.0f};
            column->pivot = {wide ? 0.0f : 0.5f, 0.5f};
            column->anchoredPosition = {wide ? kSideMargin : 0.0f, 0.0f};
            column->sizeDelta = {columnWidth, 0.0f};
        }
        if (wide) {
            left = 2 * kSideMargin + columnWidth;
            // Beside the column the body needs to clear only the top bar, so it starts at 185,
            // level with the choosers.
            top = kTopBarHeight + 15.0f;
        }
        for (engine::RectTransform* body : bodies) {
            // All three bodies get the same area, since they take turns in it.
            if (body) body->StretchToParent(left, kSideMargin, top, kFootHeight);
        }
        // The list keeps to the column's width under it on a tall screen.
        const float listInset = wide ? 0.0f : std::max(0.0f, (room.x - 2 * kSideMargin - columnWidth) / 2);
        // Has to follow the loop above: the list is also one of the bodies, and this call narrows
        // what the loop gave it. On a tall screen 1400 wide the column stops at 1040, so the inset
        // is (1400 - 60 - 1040) / 2 = 150 and the list is 1040 wide too. The graphs keep the full
        // 1340.
        if (list) list->StretchToParent(left + listInset, kSideMargin + listInset, top, kFootHeight);
        ArrangeCharts();
    }

    // Reads the size of the graphs' area, so it runs after Arrange has stretched the bodies. On a
    // screen of 1920 by 1080 that area is 915 by 815 and the graphs are stacked; on 2800 by 1080
    // it is 1670 by 815, more than 1.6 to 1, and they stand side by side.
    void ArrangeCharts() {
        if (!bodies[0]) return;
        const Vector2 area = bodies[0]->Size();
        const bool sideBySide = area.x > area.y * 1.6f;
        for (int i = 0; i < 3; ++i) {
            if (!charts[i]) continue;
            const float from = static_cast<float>(i) / 3.0f;
            const float to = static_cast<float>(i + 1) / 3.0f;
            // Anchors count from the bottom, so the stacked case turns the shares over: graph 0
            // gets 2/3 to 1, the top third.
            charts[i]->anchorMin = sideBySide ? Vector2{from, 0.0f} : Vector2{0.0f, 1.0f - to};
            charts[i]->anchorMax = sideBySide ? Vector2{to, 1.0f} : Vector2{1.0f, 1.0f - from};
            charts[i]->sizeDelta = {0.0f, 0.0f};
            charts[i]->anchoredPosition = {0.0f, 0.0f};
        }
    }

    // No real size is negative, so the first call lays everything out.
    Vector2 seen_{-1.0f, -1.0f};
};

// The graphs' colours in the theme's scheme.
class ChartTheme : public Themed {
public:
    UIChart* chart = nullptr;

    // The chart holds finished colours, not swatches, so they are worked out again for each
    // scheme. They are matched to the chart's fields by position, and a changed order would swap
    // colours without an error.
    void ApplyScheme(theme::Scheme scheme) override {
        if (!chart) return;
        chart->colors = {theme::kInkSoft.In(scheme),
                         theme::kInk.In(scheme).WithAlpha(0.14f),
                         theme::kInkSoft.In(scheme).WithAlpha(0.75f),
                         theme::kAccentInk.In(scheme),
                         theme::kAccentWarmInk.In(scheme),
                         theme::kGold.In(scheme),
                         theme::kAccent.In(scheme)};
    }
};

// The tab of what shows in the accent colour, the other one plain.
class StatisticsTabs : public Themed {
public:
    UIPopupStatistics* popup = nullptr;
    engine::Button* tabs[2] = {};  // the graphs, the list

    // The popup does not announce a change of tab, so its state is compared each frame and the
    // tabs are repainted when it differs.
    void Update() override {
        if (popup && popup->ListShown() != listShown_) ApplyScheme(CurrentScheme());
    }

    // The scheme is not needed here, because Tint is given swatches. Storing the state first is
    // what ends the comparison in Update until the next change.
    void ApplyScheme(theme::Scheme /*scheme*/) override {
        if (!popup) return;
        listShown_ = popup->ListShown();
        for (int i = 0; i < 2; ++i) {
            if (!tabs[i]) continue;
            // Tab 1 is the list, so it is chosen while the list shows, and tab 0 while it does
            // not.
            const bool chosen = (i == 1) == listShown_;
            engine::GameObject& tab = tabs[i]->gameObject();
            if (auto* face = tab.GetComponent<engine::Image>()) Tint(*face, chosen ? theme::kAccent : theme::kSurface);
            if (engine::GameObject* caption = tab.Find("Caption")) {
                if (auto* label = caption->GetComponent<engine::Label>())
                    Tint(*label, chosen ? theme::kWhite : theme::kInk);
            }
        }
    }

private:
    bool listShown_ = false;
};

// Returns the chart for the popup to fill and passes its outer box back through holder, for
// ArrangeCharts to move. The visible face is inset by 8 within the box, so neighbouring graphs
// show a gap of 16 although their boxes touch.
UIChart& AddChart(GameObject& graphs, const std::string& name, const std::string& title,
                  engine::RectTransform*& holder) {
    GameObject& box = graphs.CreateChild(name);
    holder = &box.Rect();
    GameObject& face = kit::Fill(box, "Face", 8.0f);
    kit::Paint(face, theme::kSurface, 28.0f);
    LeftText(Strip(face, "Title", 14.0f, 48.0f, 26.0f), title, theme::kCaptionSize, theme::kInk,
             engine::FontStyle::Bold);
    GameObject& plot = kit::Fill(face, "Plot");
    // The 70 at the top clears the title, whose strip ends at 14 + 48 = 62.
    plot.Rect().SetInsets(16.0f, 16.0f, 70.0f, 12.0f);
    auto& chart = plot.AddComponent<UIChart>();
    plot.AddComponent<ChartTheme>().chart = &chart;
    // Gives the chart its colours at once, without waiting for a change of scheme. The chart must
    // be set first, as ApplyScheme does nothing without one.
    plot.GetComponent<ChartTheme>()->ApplyScheme(CurrentScheme());
    return chart;
}

void BuildTopBar(GameObject& root, UIPopupStatistics& popup, const UiArt& art) {
    GameObject& bar = Strip(root, "TopBar", 0.0f, kTopBarHeight);
    kit::Paint(bar, theme::kSurface, 0.0f, true);
    // Between the back and export buttons, however narrow the screen.
    GameObject& title = kit::Fill(bar, "Title");
    // The back button ends 160 units from the left and the export button begins 290 from the
    // right, so these insets leave 30 and 20 between them and the title.
    title.Rect().SetInsets(190.0f, 310.0f, 20.0f, 20.0f);
    kit::Text(title, "Statistics", theme::kTitleSize * 0.7f, theme::kInk, engine::FontStyle::Bold);
    // If the icon is missing, the button gets an arrow as its caption, so it is not left blank.
    const auto backIcon = art.Sprite("icon_back");
    kit::ButtonStyle back{
        theme::kBackground, theme::kInk, {120.0f, 120.0f}, art.Sprite("button_round"), backIcon, 60.0f, 60.0f};
    kit::MakeButton(bar, "OnBackButtonClick", {0.0f, 0.5f}, {100.0f, 0.0f}, back, backIcon ? "" : "\u2190",
                    [&popup] { popup.OnBackButtonClick(); });
    kit::ButtonStyle exportStyle{theme::kAccent, theme::kWhite, {260.0f, 100.0f}, art.Sprite("button"), nullptr};
    exportStyle.textSize = 36.0f;
    kit::MakeButton(bar, "ExportCsv", {1.0f, 0.5f}, {-160.0f, 0.0f}, exportStyle, "Export CSV",
                    [&popup] { popup.ExportCsv(); });
}

// "◀ name ▶" over a share of the strip.
engine::Label& Chooser(GameObject& strip, const std::string& name, float from, float to, const UiArt& art,
                       std::function<void()> previous, std::function<void()> next) {
    // The name also goes into the arrows' names, as in "PreviousStatisticsMode", so the two
    // choosers need different ones.
    GameObject& part = Share(strip, name + "Chooser", from, to);
    kit::ButtonStyle arrow{theme::kSurface, theme::kInk, {96.0f, 96.0f}, art.Sprite("button_round"),
                           nullptr,         48.0f,       44.0f};
    kit::MakeButton(part, "PreviousStatistics" + name, {0.0f, 0.5f}, {58.0f, 0.0f}, arrow, "\u25C0",
                    std::move(previous));
    kit::MakeButton(part, "NextStatistics" + name, {1.0f, 0.5f}, {-58.0f, 0.0f}, arrow, "\u25B6", std::move(next));
    GameObject& label = kit::Fill(part, name + "Text");
    // Each arrow reaches 58 + 48 = 106 units in from its side, so the text starts 10 further on.
    // The label stays empty until the popup writes the choice into it.
    label.Rect().SetInsets(116.0f, 116.0f, 0.0f, 0.0f);
    return kit::Text(label, "", theme::kBodySize * 0.9f, theme::kInk, engine::FontStyle::Bold);
}

void BuildFigures(GameObject& column, UIPopupStatistics& popup) {
    // The order is that of figuresText: caption i and value i share a cell, so the popup has to
    // fill the values in this order.
    static constexpr const char* kCaptions[6] = {"Solves", "Best", "ao5", "ao12", "ao100", "Time played"};
    GameObject& panel = Strip(column, "Figures", 300.0f, 220.0f);
    kit::Paint(panel, theme::kSurface, 32.0f);
    for (int i = 0; i < 6; ++i) {
        // Three to a row, the first three on top. For i = 4, "ao100", the column is 4 % 3 = 1, so
        // the cell covers the middle third of the lower half.
        const float from = static_cast<float>(i % 3) / 3.0f;
        GameObject& cell = panel.CreateChild(std::string("Figure") + kCaptions[i]);
        engine::RectTransform& rect = cell.Rect();
        rect.anchorMin = {from, i < 3 ? 0.5f : 0.0f};
        rect.anchorMax = {from + 1.0f / 3.0f, i < 3 ? 1.0f : 0.5f};
        rect.sizeDelta = {0.0f, 0.0f};
        // A cell is half of 220 high; the caption takes 8 to 46 of its 110 units and the value 46
        // to 102.
        kit::Text(Strip(cell, "Caption", 8.0f, 38.0f), kCaptions[i], theme::kCaptionSize * 0.85f, theme::kInkSoft);
        GameObject& value = Strip(cell, "Value", 46.0f, 56.0f, 10.0f);
        popup.figuresText[i] = &kit::Text(value, "", theme::kBodySize, theme::kInk, engine::FontStyle::Bold);
    }
    GameObject& bests = Strip(column, "PersonalBests", 530.0f, 50.0f, 10.0f);
    popup.bestsText = &kit::Text(bests, "", theme::kCaptionSize, theme::kAccentInk, engine::FontStyle::Bold);
}

void BuildTabs(GameObject& column, UIPopupStatistics& popup, const UiArt& art) {
    GameObject& tabs = Strip(column, "Tabs", 595.0f, 96.0f);
    kit::ButtonStyle tab{theme::kSurface, theme::kInk, {300.0f, 90.0f}, art.Sprite("button"), nullptr};
    tab.textSize = 38.0f;
    auto& look = tabs.AddComponent<StatisticsTabs>();
    look.popup = &popup;
    look.tabs[0] = &kit::MakeButton(tabs, "ShowGraphs", {0.5f, 0.5f}, {-160.0f, 0.0f}, tab, "Graphs",
                                    [&popup] { popup.ShowGraphs(); });
    look.tabs[1] = &kit::MakeButton(tabs, "ShowSolveList", {0.5f, 0.5f}, {160.0f, 0.0f}, tab, "Solves",
                                    [&popup] { popup.ShowSolveList(); });
    // Both buttons are made in the plain style, so the chosen one is coloured here, once the popup
    // and both tabs are set.
    look.ApplyScheme(CurrentScheme());
}

void BuildList(GameObject& root, UIPopupStatistics& popup, const UiArt& art, StatisticsArrangement& arrangement) {
    GameObject& list = kit::Fill(root, "SolveList");
    popup.listPanel = &list;
    arrangement.list = &list.Rect();
    // The rows share the room over the page buttons, whatever the screen's height.
    GameObject& rows = kit::Fill(list, "Rows");
    rows.Rect().SetInsets(0.0f, 0.0f, 0.0f, kPageBarHeight);
    constexpr int kRows = UIPopupStatistics::kListRows;
    for (int i = 0; i < kRows; ++i) {
        const std::string name = "OpenSolveReplay" + std::to_string(i + 1);
        GameObject& row = rows.CreateChild(name);
        // Row 0 ends at 1.0, the top, and each further row takes the next equal share down. The
        // insets after this trim 5 above and below, so there are 10 units between rows.
        row.Rect().anchorMin = {0.0f, 1.0f - static_cast<float>(i + 1) / kRows};
        row.Rect().anchorMax = {1.0f, 1.0f - static_cast<float>(i) / kRows};
        row.Rect().SetInsets(0.0f, 0.0f, 5.0f, 5.0f);
        kit::Paint(row, theme::kSurface, 22.0f, true);
        // The index is captured by value and is the row's place on the page, not the solve's place
        // in the whole list; the popup has to add the page. Object names count from 1, so row 0 is
        // "OpenSolveReplay1".
        row.AddComponent<engine::Button>().AddListener([&popup, i] { popup.OpenSolveReplay(i); });
        UIPopupStatistics::ListRow& shown = popup.listRows[static_cast<std::size_t>(i)];
        shown.row = &row;
        // Captures the row by reference, which is fine because it is called only within this pass
        // of the loop. The four parts below take 0.4, 0.2, 0.2 and 0.2 of the width, the whole
        // row.
        auto cell = [&row](const std::string& part, float from, float to) -> GameObject& {
            GameObject& piece = Share(row, part, from, to);
            piece.Rect().SetInsets(24.0f, 8.0f, 0.0f, 0.0f);
            return piece;
        };
        shown.date = &LeftText(cell("Date", 0.0f, 0.4f), "", theme::kCaptionSize, theme::kInkSoft);
        shown.time = &LeftText(cell("Time", 0.4f, 0.6f), "", theme::kCaptionSize, theme::kInk, engine::FontStyle::Bold);
        shown.moves = &LeftText(cell("Moves", 0.6f, 0.8f), "", theme::kCaptionSize, theme::kInk);
        shown.rate = &LeftText(cell("Rate", 0.8f, 1.0f), "", theme::kCaptionSize, theme::kInkSoft);
    }
    GameObject& pages = Strip(list, "Pages", 0.0f, kPageBarHeight - 10.0f);
    // Strip fixes its child to the top edge; the anchors, pivot and position are all replaced here
    // to bring it to the bottom, while the height and the full width stay as set.
    pages.Rect().anchorMin = {0.0f, 0.0f};
    pages.Rect().anchorMax = {1.0f, 0.0f};
    pages.Rect().pivot = {0.5f, 0.0f};
    pages.Rect().anchoredPosition = {0.0f, 0.0f};
    kit::ButtonStyle arrow{theme::kSurface, theme::kInk, {200.0f, 84.0f}, art.Sprite("button"), nullptr};
    arrow.textSize = 36.0f;
    kit::MakeButton(pages, "NewerSolves", {0.0f, 0.5f}, {100.0f, 0.0f}, arrow, "Newer",
                    [&popup] { popup.NewerSolves(); });
    kit::MakeButton(pages, "OlderSolves", {1.0f, 0.5f}, {-100.0f, 0.0f}, arrow, "Older",
                    [&popup] { popup.OlderSolves(); });
    GameObject& page = kit::Fill(pages, "PageText");
    // The page buttons fill 200 units at either end, so the text keeps 10 clear of them.
    page.Rect().SetInsets(210.0f, 210.0f, 0.0f, 0.0f);
    popup.pageText = &kit::Text(page, "", theme::kCaptionSize, theme::kInkSoft);
}

void BuildGraphs(GameObject& root, UIPopupStatistics& popup, StatisticsArrangement& arrangement) {
    GameObject& graphs = kit::Fill(root, "Graphs");
    popup.graphsPanel = &graphs;
    arrangement.bodies[0] = &graphs.Rect();
    // The last argument stores each box in the arrangement. Slot 0 becomes the top or left graph,
    // so the order here is the order on screen.
    popup.timesChart = &AddChart(graphs, "TimesChart", "Times of the last 100 solves", arrangement.charts[0]);
    popup.histogramChart = &AddChart(graphs, "HistogramChart", "How the times fall", arrangement.charts[1]);
    popup.rateChart = &AddChart(graphs, "RateChart", "Moves per second", arrangement.charts[2]);
}

}  // namespace

void BuildStatisticsPopup(GameObject& popupCanvas, UIPopupController& popups, const UiArt& art) {
    // A full-screen sheet that takes every touch; nothing of it lives until shown.
    GameObject& root = kit::Fill(popupCanvas, "UIPopupStatistics");
    // Switched off before the components are added, so the arrangement does not run on parts that
    // are not wired yet; its OnEnable lays the screen out when it is shown.
    root.SetActive(false);
    auto& popup = root.AddComponent<UIPopupStatistics>();
    auto& arrangement = root.AddComponent<StatisticsArrangement>();
    kit::Paint(root, theme::kBackground, 0.0f, true);
    BuildTopBar(root, popup, art);

    // The column: anchored to the middle, as tall as the screen, as wide as reads well.
    GameObject& column = root.CreateChild("Column");
    // A starting shape that Arrange replaces with one fitted to the screen.
    column.Rect().anchorMin = {0.5f, 0.0f};
    column.Rect().anchorMax = {0.5f, 1.0f};
    column.Rect().sizeDelta = {kColumnWidth, 0.0f};
    arrangement.column = &column.Rect();
    GameObject& choosers = Strip(column, "Choosers", 185.0f, 110.0f);
    // The shares 0 to 0.6 and 0.62 to 1 leave a gap of 0.02, about 21 units in a column of 1040.
    popup.modeText = &Chooser(
        choosers, "Mode", 0.0f, 0.6f, art, [&popup] { popup.PreviousStatisticsMode(); },
        [&popup] { popup.NextStatisticsMode(); });
    popup.sizeText = &Chooser(
        choosers, "Size", 0.62f, 1.0f, art, [&popup] { popup.PreviousStatisticsSize(); },
        [&popup] { popup.NextStatisticsSize(); });
    BuildFigures(column, popup);
    BuildTabs(column, popup, art);
    BuildGraphs(root, popup, arrangement);
    BuildList(root, popup, art, arrangement);
    // Has to come after BuildList, which sets listPanel.
    arrangement.bodies[1] = &popup.listPanel->Rect();

    GameObject& empty = kit::Fill(root, "EmptyText");
    arrangement.bodies[2] = &empty.Rect();
    popup.emptyText =
        &kit::Text(empty, "No solves yet: every board you finish shows here", theme::kBodySize, theme::kInkSoft);
    popup.emptyText->wrap = true;
    GameObject& foot = Strip(root, "ExportText", 0.0f, kFootHeight, kSideMargin);
    // Moved from the top edge to the bottom, as the page buttons' strip is, into the space that
    // kFootHeight keeps free.
    foot.Rect().anchorMin = {0.0f, 0.0f};
    foot.Rect().anchorMax = {1.0f, 0.0f};
    foot.Rect().pivot = {0.5f, 0.0f};
    foot.Rect().anchoredPosition = {0.0f, 0.0f};
    popup.exportText = &kit::Text(foot, "", theme::kCaptionSize * 0.9f, theme::kAccentInk);
    popup.exportText->wrap = true;

    constexpr auto kStatistics = static_cast<std::size_t>(UIPopupController::ShowPopup::Statistics);
    // Makes room for this slot if the list is too short. New slots in between are null, and
    // entries already there keep their places.
    if (popups.uiPopupBases.size() <= kStatistics) popups.uiPopupBases.resize(kStatistics + 1, nullptr);
    popups.uiPopupBases[kStatistics] = &popup;
}

}  // namespace tessaly
