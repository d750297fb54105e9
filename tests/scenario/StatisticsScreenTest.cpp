// The statistics screen on the real scene: reached from the menu, the figures
// and graphs of the chosen group, the choosers, the list newest first asking
// for replays, the export, a solve added while it shows, and every screen shape.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/Theme.h"
#include "core/SolveHistory.h"
#include "core/SolvesCsv.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/CsvReader.h"
#include "support/FramePixels.h"
#include "support/GameFixture.h"
#include "support/TemporaryFolder.h"
#include "ui/ThemeChoice.h"
#include "ui/UIChart.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupStatistics.h"
#include "ui/UIReplay.h"

namespace {

using tessaly::SolveRecord;
using tessaly::UIPopupStatistics;

constexpr std::int64_t kFirstWin = 1798934400000;  // 2027-01-03 00:00 UTC
// Root of the screen in the scene; Text and Press put it before the shorter paths the tests give.
constexpr const char* kScreen = "PopupCanvas/UIPopupStatistics";

// The n-th solve of the history, won n minutes after midnight.
SolveRecord Solve(int n, std::string_view kind, int columns, int rows, std::int64_t timeMs, int slides,
                  std::string level = "") {
    // The board, the moves and the counts are set independently: a solve may claim 24 slides and
    // still hold one recorded move. Figures can thus be chosen freely while the replay stays
    // short.
    SolveRecord solve;
    solve.kind = std::string(kind);
    solve.columns = columns;
    solve.rows = rows;
    solve.level = std::move(level);
    solve.timeMs = timeMs;
    solve.tileSlides = slides;
    solve.lineMoves = slides;
    solve.finishedAtMs = kFirstWin + 60000LL * n;
    // Both boards are one slide from solved. Any width other than 3 gets the 4x4 board, so a
    // further size would need a board of its own here.
    solve.startBoard = columns == 3 ? "3x3:1,2,3/4,5,6/7,0,8" : "4x4:1,2,3,4/5,6,7,8/9,10,11,12/13,14,0,15";
    // The single move names the bottom right cell, at the very end of the solve. On 7, 0, 8 it is
    // cell (2, 2): the 8 slides left and the board is solved.
    solve.moves = {{{columns - 1, rows - 1}, timeMs}};
    return solve;
}

// Six free-play 3x3 solves, two 4x4 ones, and a won level of mode 1.
std::vector<SolveRecord> History() {
    // Solves are added oldest first, and each call builds the same list again, so tests can
    // compare what the screen hands out with History() itself. The expected figures below depend
    // on these times and on their order.
    std::vector<SolveRecord> solves;
    for (std::int64_t time : {10000, 5000, 40000, 20000, 30000, 12000}) {
        // The number is taken before the solve is added, so the six are numbered 1 to 6 and the 12
        // s one is won at 00:06.
        solves.push_back(Solve(static_cast<int>(solves.size()) + 1, tessaly::kSolveKindFree, 3, 3, time, 24));
    }
    solves.push_back(Solve(7, tessaly::kSolveKindFree, 4, 4, 61234, 80));
    solves.push_back(Solve(8, tessaly::kSolveKindFree, 4, 4, 55000, 70));
    solves.push_back(Solve(9, tessaly::kSolveKindLevel, 3, 3, 9000, 20, "1:0"));
    return solves;
}

class StatisticsScreenTest : public test_support::GameFixture {
protected:
    void StartWithHistory(Options options = {}, std::string theme = "light") {
        // The callback already in the options is copied into the new one before being replaced;
        // otherwise a test's own preferences would be lost. It runs first, so the theme and the
        // solves are written on top of what it stored.
        options.stored = [theme, before = options.stored](engine::PreferenceStore& store) {
            if (before) before(store);
            store.SetString(tessaly::ThemeChoice::kKeyTheme, theme);
            // This history is a short-lived one that works on the store it is given; the solves
            // reach the game through the preferences, not through this object.
            tessaly::SolveHistory history(store);
            for (const SolveRecord& solve : History()) history.Add(solve);
        };
        StartEngine(options);
        RunSeconds(1.0f);
    }

    // Gives the tests the popup itself for what cannot be read from the scene by path, such as its
    // page, its signal and its history.
    UIPopupStatistics& Screen() {
        auto* popups = tessaly::UIPopupController::Instance();
        auto* popup = popups->GetPopup<UIPopupStatistics>(tessaly::UIPopupController::ShowPopup::Statistics);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // An object that is not found fails the test with its path, and the text comes back empty
    // instead of a null label being read. An object without a label also gives an empty text,
    // which then shows up in the caller's comparison.
    std::string Text(const std::string& path) {
        const engine::GameObject* object = Engine().Find(std::string(kScreen) + "/" + path);
        EXPECT_NE(object, nullptr) << path;
        const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "";
    }

    // The caption is part of the object's name, spaces included: "Time played" looks for
    // "FigureTime played".
    std::string Figure(const std::string& caption) { return Text("Column/Figures/Figure" + caption + "/Value"); }

    void Press(const std::string& button) { TapOn(std::string(kScreen) + "/" + button); }
};

TEST_F(StatisticsScreenTest, OpensFromTheMenuOnTheFirstGroupWithItsFigures) {
    StartWithHistory();
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    ASSERT_TRUE(Engine().Find(kScreen)->ActiveInHierarchy());
    EXPECT_EQ(tessaly::UIPopupController::Instance()->showPopup, tessaly::UIPopupController::ShowPopup::Statistics);

    // No group has been chosen yet, so the screen opens on free play at 3x3 although the newest
    // solve of the history is a level.
    EXPECT_EQ(Text("Column/Choosers/ModeChooser/ModeText"), "Free play");
    EXPECT_EQ(Text("Column/Choosers/SizeChooser/SizeText"), "3\u00D73");
    EXPECT_EQ(Figure("Solves"), "6");
    EXPECT_EQ(Figure("Best"), "5.000");
    // The last five: 5, 40, 20, 30, 12 s; without 5 and 40: 20.667 s.
    EXPECT_EQ(Figure("ao5"), "20.667");
    // Six solves are too few for an average of twelve, and a dash stands in for the figure.
    EXPECT_EQ(Figure("ao12"), "\u2013");
    // The sum of the six: 10 + 5 + 40 + 20 + 30 + 12 = 117 s.
    EXPECT_EQ(Figure("Time played"), "1 min 57 s");
    // The first solve is a best by default and the second beats it; none of the later four is
    // under 5 s, so the chain ends there.
    EXPECT_EQ(Text("Column/PersonalBests"), "Personal bests: 10.000 \u2192 5.000");
    // The graphs draw the group: six solves, a best marked twice.
    const auto* times =
        Engine().Find(std::string(kScreen) + "/Graphs/TimesChart/Face/Plot")->GetComponent<tessaly::UIChart>();
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(times->Shown().lines.size(), 3u);
    EXPECT_EQ(times->Shown().lines[0].values.size(), 6u);
    EXPECT_EQ(times->Shown().marks.size(), 2u);

    // Escape goes back to the menu.
    PressKey("Escape");
    EXPECT_FALSE(Engine().Find(kScreen)->ActiveInHierarchy());
    EXPECT_TRUE(Engine().Find("GameCanvas/MainMenu")->ActiveInHierarchy());
}

TEST_F(StatisticsScreenTest, TheChoosersStepThroughSizesAndKindsOfPlay) {
    StartWithHistory();
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    struct Step {
        const char* button;
        const char* mode;
        const char* size;
        const char* solves;
        const char* best;
    };
    // The steps build on one another: each starts from the group the one before left, so their
    // order matters. There are two kinds of play, and stepping back from the first wraps to the
    // last. The level group has a single size, so its size arrow leads back to the same one.
    const Step steps[] = {
        {"Column/Choosers/SizeChooser/NextStatisticsSize", "Free play", "4\u00D74", "2", "55.000"},
        {"Column/Choosers/SizeChooser/NextStatisticsSize", "Free play", "3\u00D73", "6", "5.000"},  // round again
        {"Column/Choosers/ModeChooser/NextStatisticsMode", "Zuvuva Zevuviv", "3\u00D73", "1", "9.000"},
        {"Column/Choosers/SizeChooser/PreviousStatisticsSize", "Zuvuva Zevuviv", "3\u00D73", "1", "9.000"},
        {"Column/Choosers/ModeChooser/PreviousStatisticsMode", "Free play", "3\u00D73", "6", "5.000"},
        {"Column/Choosers/ModeChooser/PreviousStatisticsMode", "Zuvuva Zevuviv", "3\u00D73", "1", "9.000"},
    };
    for (const Step& step : steps) {
        Press(step.button);
        EXPECT_EQ(Text("Column/Choosers/ModeChooser/ModeText"), step.mode) << step.button;
        EXPECT_EQ(Text("Column/Choosers/SizeChooser/SizeText"), step.size) << step.button;
        EXPECT_EQ(Figure("Solves"), step.solves) << step.button;
        EXPECT_EQ(Figure("Best"), step.best) << step.button;
    }
}

TEST_F(StatisticsScreenTest, OpenedOnAGroupItShowsThatOneAndTheFirstWhenItHasNoSolve) {
    StartWithHistory();
    // The group is kind, mode, columns and rows; free play goes with mode 0.
    Screen().OpenOn({"free", 0, 4, 4});
    EXPECT_EQ(Text("Column/Choosers/SizeChooser/SizeText"), "4\u00D74");
    EXPECT_EQ(Figure("Solves"), "2");
    // Closed in between, so that the second group is asked for on a new opening and not on a
    // screen already showing 4x4.
    Screen().OnBackButtonClick();
    // No 7x5 solve exists, so the screen falls back to the first group rather than showing an
    // empty one.
    Screen().OpenOn({"free", 0, 7, 5});
    EXPECT_EQ(Text("Column/Choosers/SizeChooser/SizeText"), "3\u00D73");
    EXPECT_EQ(Figure("Solves"), "6");
}

TEST_F(StatisticsScreenTest, TheFreePlayCardOpensOnTheLastSizeChosen) {
    Options options;
    // These preferences go in through the callback that StartWithHistory keeps and runs before its
    // own. The size must differ from 3x3, or the card could not be told from the plain menu
    // button, which opens on the first group.
    options.stored = [](engine::PreferenceStore& store) {
        store.SetInt("freePlayColumns", 4);
        store.SetInt("freePlayRows", 4);
    };
    StartWithHistory(options);
    TapOn("GameCanvas/MainMenu/FreePlay/OpenFreePlayStatistics");
    EXPECT_EQ(Text("Column/Choosers/ModeChooser/ModeText"), "Free play");
    EXPECT_EQ(Text("Column/Choosers/SizeChooser/SizeText"), "4\u00D74");
    EXPECT_EQ(Figure("Best"), "55.000");
}

TEST_F(StatisticsScreenTest, TheListShowsNewestFirstAndAsksForTheReplayOfTheSolvePicked) {
    StartWithHistory();
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    std::vector<SolveRecord> asked;
    // The screen only announces the solve that was picked; collecting the records shows both how
    // often it asks and for which solve.
    Screen().replayRequested.Connect([&asked](const SolveRecord& solve) { asked.push_back(solve); });
    Press("Column/Tabs/ShowSolveList");
    EXPECT_FALSE(Engine().Find(std::string(kScreen) + "/Graphs")->ActiveInHierarchy());
    ASSERT_TRUE(Engine().Find(std::string(kScreen) + "/SolveList")->ActiveInHierarchy());

    // Newest first: the 12 s solve, then the 30 s one; six rows shown, four hidden.
    EXPECT_EQ(Text("SolveList/Rows/OpenSolveReplay1/Time"), "12.000");
    EXPECT_EQ(Text("SolveList/Rows/OpenSolveReplay1/Moves"), "24 moves");
    // The rate is slides over seconds: 24 / 12 = 2.00.
    EXPECT_EQ(Text("SolveList/Rows/OpenSolveReplay1/Rate"), "2.00/s");
    EXPECT_EQ(Text("SolveList/Rows/OpenSolveReplay1/Date"), "2027-01-03 00:06");
    EXPECT_EQ(Text("SolveList/Rows/OpenSolveReplay2/Time"), "30.000");
    EXPECT_TRUE(Engine().Find(std::string(kScreen) + "/SolveList/Rows/OpenSolveReplay6")->ActiveInHierarchy());
    EXPECT_FALSE(Engine().Find(std::string(kScreen) + "/SolveList/Rows/OpenSolveReplay7")->ActiveInHierarchy());
    // The count is that of the chosen group, six of the nine stored solves.
    EXPECT_EQ(Text("SolveList/Pages/PageText"), "1\u20136 of 6");

    Press("SolveList/Rows/OpenSolveReplay2");
    // The size is checked first and ends the test on failure, since the next line reads the first
    // element.
    ASSERT_EQ(asked.size(), 1u);
    // Row 2 is the fifth solve won, index 4 of a list that runs oldest first.
    EXPECT_EQ(asked[0], History()[4]);  // the 30 s solve, moves and all
    // Another page that is not there keeps the first one.
    Press("SolveList/Pages/OlderSolves");
    // Pages count from 0. The six solves fit on the first, so there is no older page to go to.
    EXPECT_EQ(Screen().Page(), 0);
}

TEST_F(StatisticsScreenTest, ASolvePickedInTheListReplaysAndClosingTheReplayComesBack) {
    StartWithHistory();
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    Press("Column/Tabs/ShowSolveList");
    Press("SolveList/Rows/OpenSolveReplay1");
    const tessaly::UIReplay* replay = tessaly::UIReplay::Instance();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->IsShown());
    EXPECT_EQ(replay->Timeline().MoveCount(), 1);  // the newest solve's one move
    // The statistics step aside while the replay shows, and must come back once it is closed.
    EXPECT_FALSE(Engine().Find(kScreen)->ActiveInHierarchy());
    // The recorded move is stamped at 12 s, the whole length of the solve, so it counts as shown
    // only once the replay has run that far.
    RunSeconds(13.0f);  // the 12 s solve plays to its end
    EXPECT_EQ(replay->MovesShown(), 1);
    tessaly::UIReplay::Instance()->OnReplayCloseButtonClick();
    RunSeconds(1.0f);
    EXPECT_FALSE(replay->IsShown());
    EXPECT_TRUE(Engine().Find(kScreen)->ActiveInHierarchy());
    // It returns to the list the solve was picked from, not to the graphs the screen opens with.
    EXPECT_TRUE(Screen().ListShown());
}

TEST_F(StatisticsScreenTest, ExportCsvWritesEverySolveIntoTheDataFolderAndSaysWhere) {
    StartWithHistory();
    test_support::TemporaryFolder folder;
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    Press("ExportText");  // nothing there to press: the line is only words
    Press("TopBar/ExportCsv");
    // No export folder has been set at this point, so the press must end in a message and not in a
    // file.
    EXPECT_EQ(Text("ExportText"), "Not exported: this game keeps no files");

    // Set while the screen is already open: the folder is looked up at the press, so the same
    // button now works without reopening.
    Engine().GetPlatform().SetExportFolder(folder.Path());
    Press("TopBar/ExportCsv");
    const auto file = folder.Path() / UIPopupStatistics::kExportName;
    // Nine is the whole history, 6 + 2 + 1, although the screen shows just the free-play 3x3
    // group.
    EXPECT_EQ(Text("ExportText"), "9 solves saved to " + file.string());
    // Read as binary so that line endings are compared exactly as written; text mode would
    // translate them on some platforms.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), tessaly::SolvesToCsv(History()));
    const auto rows = test_support::ReadCsv(text.str());
    ASSERT_TRUE(rows);
    // One heading row and nine solves. Reading the file back with a separate reader also checks
    // that it parses as CSV, beyond matching the game's own writer.
    EXPECT_EQ(rows->size(), 10u);
    // No half-written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tessaly-solves.csv.partial"));
}

TEST_F(StatisticsScreenTest, ASolveAddedWhileTheScreenShowsIsCountedAtOnce) {
    StartWithHistory();
    tessaly::SolveHistory history(Engine().Preferences());
    // The screen is pointed at the test's own history before it opens, so that the solve added
    // below goes into the very object it is showing.
    Screen().history = &history;
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    EXPECT_EQ(Figure("Solves"), "6");
    history.Add(Solve(10, tessaly::kSolveKindFree, 3, 3, 4000, 30));
    // One frame is enough for the new solve to be noticed; nothing is pressed or reopened.
    RunFrames(1);
    EXPECT_EQ(Figure("Solves"), "7");
    EXPECT_EQ(Figure("Best"), "4.000");
    // 40, 20, 30, 12, 4 s without 4 and 40: 20.667 s.
    EXPECT_EQ(Figure("ao5"), "20.667");
    Screen().OnBackButtonClick();
    // The history is a local and dies at the end of this test, before the fixture is torn down, so
    // the screen must not keep pointing at it.
    Screen().history = nullptr;
}

TEST_F(StatisticsScreenTest, WithoutSolvesItSaysSoAndDrawsNoGraph) {
    // Started without StartWithHistory, so no solve has been stored.
    StartEngine();
    RunSeconds(1.0f);
    TapOn("GameCanvas/MainMenu/OpenStatistics");
    EXPECT_TRUE(Engine().Find(std::string(kScreen) + "/EmptyText")->ActiveInHierarchy());
    EXPECT_EQ(Text("Column/Choosers/ModeChooser/ModeText"), "No solves yet");
    EXPECT_EQ(Figure("Solves"), "0");
    // The count can be a plain 0, but without a solve there is no best time, so that figure is a
    // dash.
    EXPECT_EQ(Figure("Best"), "\u2013");
    Press("Column/Choosers/ModeChooser/NextStatisticsMode");  // nothing to choose: nothing breaks
    EXPECT_EQ(Figure("Solves"), "0");
}

TEST_F(StatisticsScreenTest, EveryScreenShapeKeepsTheButtonsInsideAndApart) {
    // Sizes are in physical pixels, and pixelsPerDp turns them into the sizes in the names: 1080 x
    // 2400 at 3 is 360 x 800, and 2745 x 1236 at 3 is 915 x 412.
    struct Shape {
        const char* name;
        int width;
        int height;
        float pixelsPerDp;
        engine::SafeAreaInsets safe{};
    };
    const Shape shapes[] = {
        {"the drawn phone", 1080, 1920, 3.0f},
        {"a notched 360 x 800 phone", 1080, 2400, 3.0f, {0.0f, 0.0f, 144.0f, 72.0f}},
        {"a 915 x 412 phone on its side", 2745, 1236, 3.0f, {132.0f, 0.0f, 0.0f, 63.0f}},
        {"a 768 x 1024 tablet", 768, 1024, 1.0f},
        {"a 1024 x 768 tablet", 1024, 768, 1.0f},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Options options;
        options.display = true;
        options.displayWidth = shape.width;
        options.displayHeight = shape.height;
        options.pixelsPerDp = shape.pixelsPerDp;
        options.safeArea = shape.safe;
        // Each shape gets a newly started engine, since the display is part of the start options.
        StartWithHistory(options);
        TapOn("GameCanvas/MainMenu/OpenStatistics");
        // The two tabs show different buttons in the same space, so each is laid out and measured
        // on its own.
        for (const char* tab : {"Column/Tabs/ShowGraphs", "Column/Tabs/ShowSolveList"}) {
            Press(tab);
            // The part of the display left once the insets are taken off all four sides; buttons
            // are held to this and not to the display's edges.
            const engine::Rect safe{shape.safe.left, shape.safe.top, shape.width - shape.safe.left - shape.safe.right,
                                    shape.height - shape.safe.top - shape.safe.bottom};
            std::vector<std::pair<std::string, engine::Rect>> seen;
            for (const engine::Button* button : Engine().Find(kScreen)->GetComponentsInChildren<engine::Button>()) {
                const engine::Rect rect = Engine().ScreenRectOf(button->gameObject());
                const std::string name = button->gameObject().Name();
                // Half a pixel of slack on each side lets rounding in the layout pass, but nothing
                // that could be seen.
                EXPECT_GE(rect.x, safe.x - 0.5f) << name;
                EXPECT_GE(rect.y, safe.y - 0.5f) << name;
                EXPECT_LE(rect.xMax(), safe.xMax() + 0.5f) << name;
                EXPECT_LE(rect.yMax(), safe.yMax() + 0.5f) << name;
                // A button is compared with those met before it, so every pair is checked once and
                // none with itself.
                for (const auto& [other, otherRect] : seen) {
                    // Two boxes are apart when one ends before the other begins, either across or
                    // down. One of the four is enough: buttons side by side may share the same
                    // height.
                    const bool apart = rect.xMax() <= otherRect.x + 0.5f || otherRect.xMax() <= rect.x + 0.5f ||
                                       rect.yMax() <= otherRect.y + 0.5f || otherRect.yMax() <= rect.y + 0.5f;
                    EXPECT_TRUE(apart) << name << " overlaps " << other;
                }
                // The least number expected below keeps the loop from passing on an empty screen:
                // 2 + 4 + 2 = 8 buttons with the graphs, and the list adds six rows and two page
                // buttons, making 16.
                seen.emplace_back(name, rect);
            }
            // The back and export buttons, four arrows, two tabs; and on the list its rows and page buttons.
            EXPECT_GE(seen.size(), std::string(tab) == "Column/Tabs/ShowGraphs" ? 8u : 16u);
            // The graphs lie inside the screen too, and never on top of each other.
            if (std::string(tab) == "Column/Tabs/ShowGraphs") {
                const engine::Rect times =
                    Engine().ScreenRectOf(*Engine().Find(std::string(kScreen) + "/Graphs/TimesChart"));
                const engine::Rect rates =
                    Engine().ScreenRectOf(*Engine().Find(std::string(kScreen) + "/Graphs/RateChart"));
                EXPECT_GE(times.y, safe.y - 0.5f);
                EXPECT_LE(rates.yMax(), safe.yMax() + 0.5f);
                // A graph could fit inside the screen by being squeezed flat, so it must also keep
                // a least size, in pixels.
                EXPECT_GT(times.width, 200.0f);
                EXPECT_GT(times.height, 100.0f);
            }
        }
    }
}

// How many pixels of the box have this colour, give or take a little blending.
int PixelsOf(const std::vector<std::uint8_t>& frame, int width, const engine::Rect& box, engine::Color color) {
    // The width is that of the whole frame, needed to step from row to row, and not that of the
    // box. The box must lie inside the frame, for its corners are used as indexes without being
    // clipped.
    int count = 0;
    // Turns a channel from 0..1 into a byte, rounding to the nearest: 0.5 gives 127.5 + 0.5, which
    // is 128.
    const auto wanted = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            // Four bytes per pixel; the fourth is skipped, and the first three are compared one by
            // one, so a large miss in one channel is not made up for by the others.
            const std::uint8_t* pixel = &frame[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool close = std::abs(pixel[0] - wanted(color.r)) <= 6 && std::abs(pixel[1] - wanted(color.g)) <= 6 &&
                               std::abs(pixel[2] - wanted(color.b)) <= 6;
            count += close;
        }
    }
    return count;
}

TEST_F(StatisticsScreenTest, TheGraphsAreDrawnInEitherThemeAndRedrawOnlyWhereTheyChange) {
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        // The colours looked for must come from the same scheme as the theme stored for the game,
        // or the counts would be of the other theme's colours.
        const tessaly::theme::Scheme scheme =
            std::string(theme) == "dark" ? tessaly::theme::Scheme::Dark : tessaly::theme::Scheme::Light;
        Options options;
        options.display = true;
        options.drawFrames = true;
        StartWithHistory(options, theme);
        TapOn("GameCanvas/MainMenu/OpenStatistics");
        RunFrames(2);
        // Copied before anything else is pressed, since the checks below all read this one picture
        // of the 3x3 group.
        const std::vector<std::uint8_t> frame = test_support::FramePixels(Engine());
        // The box is the plot alone, without the card around it, so that a caption or a border in
        // the same colour is not counted.
        const engine::Rect times =
            Engine().ScreenRectOf(*Engine().Find(std::string(kScreen) + "/Graphs/TimesChart/Face/Plot"));
        const engine::Rect histogram =
            Engine().ScreenRectOf(*Engine().Find(std::string(kScreen) + "/Graphs/HistogramChart/Face/Plot"));
        // The ao5 line (two points, one segment), the personal bests' gold, the histogram's bars.
        EXPECT_GT(PixelsOf(frame, 1080, times, tessaly::theme::kAccentInk.In(scheme)), 100);
        // The thresholds are floors and not exact counts: smoothing at the edges blends some
        // pixels out of the tolerance. Thin lines and small marks get low floors, the filled bars
        // a much higher one.
        EXPECT_GT(PixelsOf(frame, 1080, times, tessaly::theme::kGold.In(scheme)), 50);
        const engine::Color bars = tessaly::theme::kAccent.In(scheme);
        EXPECT_GT(PixelsOf(frame, 1080, histogram, bars), 2000) << "no bars";
        // The card's face under the graphs is the theme's surface.
        EXPECT_GT(PixelsOf(frame, 1080, times, tessaly::theme::kSurface.In(scheme)), times.width * times.height / 2);
        // A new group drawn only where it differs looks the same as one drawn whole.
        Press("Column/Choosers/SizeChooser/NextStatisticsSize");
        // One frame draws the change from six solves to two; the picture is then compared with a
        // complete redraw, where a single differing pixel would mean that something old was left
        // standing.
        RunFrames(1);
        EXPECT_EQ(test_support::DifferenceFromWholeRedraw(Engine()), 0);
    }
}

}  // namespace
