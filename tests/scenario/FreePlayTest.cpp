// Free play in the real scene: the menu card and the chooser (remembering the last
// choice), a fair board shown at once and untouched until the first move, the
// millisecond clock from the first move to the solving one, the counts of a line
// push, the result with the size's averages, the solve kept once, and "Again".

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "core/FreePlayChoice.h"
#include "core/GameState.h"
#include "core/SolveHistory.h"
#include "engine/WallClock.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"

using tessaly::Board;
using tessaly::FreePlaySetup;
using tessaly::Phase;
using tessaly::SolveRecord;
using tessaly::TimedMove;
using tessaly::Vec2;
using test_support::GameFixture;
using Popup = tessaly::UIPopupController::ShowPopup;

namespace {
constexpr const char* kMenu = "GameCanvas/MainMenu/";
constexpr const char* kChooser = "PopupCanvas/UIPopupFreePlay/Content/";
constexpr const char* kResult = "PopupCanvas/UIPopupFreeResult/Content/";
// 2027-01-03 00:00:00 UTC.
constexpr std::chrono::system_clock::time_point kNewYear{std::chrono::seconds(1798934400)};
}  // namespace

class FreePlayTest : public GameFixture {
protected:
    void SetUp() override {
        Options options;
        options.wallClock = &wallClock_;
        StartEngine(options);
    }

    tessaly::UIGameplayManager& Screens() { return *tessaly::UIGameplayManager::Instance(); }
    Popup OpenPopup() { return tessaly::UIPopupController::Instance()->showPopup; }
    std::string TextAt(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : std::string("(no label at ") + path + ")";
    }
    std::string HudClock() { return TextAt("GameCanvas/GamePanel/TimeCard/textTime"); }
    std::vector<SolveRecord> Solves() { return Controller().Solves().All(); }

    engine::ManualWallClock wallClock_{kNewYear};
};

// Two line pushes from solved (the gap went to the bottom left, then up to the top left):
//   _ 2 3 / 1 5 6 / 4 7 8. Tile 4 pushes 4 and 1 up; tile 8 then pushes 8 and 7 left.
TEST_F(FreePlayTest, ASolveIsTimedFromItsFirstMoveToTheMillisecondAndKeptOnce) {
    FreePlaySetup setup;
    setup.columns = 3;
    setup.rows = 3;
    setup.board = *Board::FromText("3x3:0,2,3/1,5,6/4,7,8");
    Screens().StartFreePlay(setup);
    EXPECT_EQ(Controller().GetPhase(), Phase::Playing) << "in play at once, no scramble to watch";
    EXPECT_EQ(Numbers(), (std::vector<std::vector<int>>{{0, 2, 3}, {1, 5, 6}, {4, 7, 8}}));

    RunSeconds(2.0f);
    EXPECT_EQ(HudClock(), "0.000") << "the clock waits for the first move";
    EXPECT_EQ(Numbers(), (std::vector<std::vector<int>>{{0, 2, 3}, {1, 5, 6}, {4, 7, 8}})) << "untouched";

    TapTile(4);     // the first move, in this frame
    RunFrames(30);  // half a second: the push has long arrived
    EXPECT_EQ(HudClock(), "0.500");
    wallClock_.Advance(std::chrono::milliseconds(2500));
    TapTile(8);  // the solving move, 31 frames after the first
    const std::int64_t expectedMs = std::llround(31 * 1000.0 / 60.0);
    RunSeconds(2.0f);  // the win plays out; the clock has stopped
    EXPECT_EQ(HudClock(), tessaly::SolveTimeText(expectedMs));
    ASSERT_EQ(OpenPopup(), Popup::FreePlayResult);
    EXPECT_EQ(TextAt("GameCanvas/GamePanel/BestCard/textBestTimeScore"), "0.517") << "the size's best, this solve's";

    const std::vector<SolveRecord> solves = Solves();
    ASSERT_EQ(solves.size(), 1u);
    const SolveRecord& solve = solves.front();
    EXPECT_EQ(solve.kind, "free");
    EXPECT_EQ(solve.finishedAtMs, 1798934402500) << "the wall clock at the win";
    EXPECT_EQ(solve.columns, 3);
    EXPECT_EQ(solve.rows, 3);
    EXPECT_EQ(solve.tileMode, 0);
    EXPECT_EQ(solve.picture, "");
    EXPECT_EQ(solve.timeMs, expectedMs);
    EXPECT_EQ(solve.tileSlides, 4) << "each push moved two tiles";
    EXPECT_EQ(solve.lineMoves, 2);
    EXPECT_EQ(solve.startBoard, "3x3:0,2,3/1,5,6/4,7,8");
    EXPECT_EQ(solve.moves, (std::vector<TimedMove>{{Vec2(0, 2), 0}, {Vec2(2, 2), expectedMs}}));

    EXPECT_EQ(TextAt(std::string(kResult) + "TimeRow/timeText"), "0.517");
    EXPECT_EQ(TextAt(std::string(kResult) + "Tile slidesRow/slidesText"), "4");
    EXPECT_EQ(TextAt(std::string(kResult) + "Line movesRow/lineMovesText"), "2");
    EXPECT_EQ(TextAt(std::string(kResult) + "Moves a secondRow/speedText"), "7.74");
    EXPECT_EQ(TextAt(std::string(kResult) + "averagesText"), "3\u00d73 \u2014 best 0.517");

    // Escape (a phone's Back) is the result's "Menu"; the solve is still there once, and the
    // card shows its size's best.
    PressKey("Escape");
    RunSeconds(1.0f);
    EXPECT_EQ(Solves().size(), 1u);
    EXPECT_EQ(tessaly::GameState::Get(), tessaly::State::Menu);
    EXPECT_EQ(TextAt(std::string(kMenu) + "FreePlay/freePlayText"), "3\u00d73 \u2014 best 0.517");

    // "Play" on the card plays that size again at once, and "Size" in its result leads to the chooser.
    TapOn(std::string(kMenu) + "FreePlay/StartLastFreePlay");
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().board.Columns(), 3);
    EXPECT_NE(Controller().board, *setup.board) << "a fair scramble this time";
    PressKey("Escape");  // out of play: the chooser opens over the menu
    RunSeconds(1.0f);
    EXPECT_EQ(OpenPopup(), Popup::FreePlay);
    PressKey("Escape");
    RunSeconds(1.0f);
    EXPECT_EQ(OpenPopup(), Popup::None);
    EXPECT_TRUE(Engine().Find("GameCanvas/MainMenu")->ActiveInHierarchy());
}

TEST_F(FreePlayTest, TheBoardIsAFairScrambleThatTheSeedDecidesAndAgainDrawsANewOne) {
    FreePlaySetup setup;
    setup.columns = 5;
    setup.rows = 3;
    Screens().StartFreePlay(setup);
    const Board first = Controller().board;
    ASSERT_EQ(first.Columns(), 5);
    ASSERT_EQ(first.Rows(), 3);
    EXPECT_TRUE(first.IsSolvable());
    EXPECT_FALSE(first.IsSolved());
    EXPECT_EQ(Controller().attempt.startBoard, first);
    // Each tile stands where the board says, on the non-square grid too.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int number = first.At(Vec2(x, y));
            if (number == 0) continue;
            EXPECT_EQ(Controller().GridMapAt(Vec2(x, y)), &Tile(number)) << x << "," << y;
        }
    }

    Screens().RestartGame();
    EXPECT_NE(Controller().board, first) << "Again draws a new board";
    EXPECT_EQ(Controller().board.Columns(), 5);
    EXPECT_EQ(Controller().GetPhase(), Phase::Playing);

    // Free play's HUD has no hint, skip, undo or time bar; a level after it has them all again.
    auto shown = [this](const std::string& piece) {
        const engine::GameObject* object = Engine().Find("GameCanvas/GamePanel/" + piece);
        return object && object->ActiveInHierarchy();
    };
    EXPECT_FALSE(shown("OnHintButtonClick") || shown("OnSkipLevelButtonClick") || shown("OnUndoButtonClick"));
    EXPECT_TRUE(shown("FreePlayNote"));
    Screens().ToMainMenu();
    StartLevel(1, 4);
    EXPECT_TRUE(shown("OnHintButtonClick") && shown("OnSkipLevelButtonClick") && shown("OnUndoButtonClick"));
    EXPECT_FALSE(shown("FreePlayNote"));
    EXPECT_FALSE(Controller().IsFreePlay());

    // The same seed and the same steps give the same board.
    StartEngine(Options{});
    Screens().StartFreePlay(setup);
    EXPECT_EQ(Controller().board, first);
}

TEST_F(FreePlayTest, TheChooserRemembersTheLastChoiceAndTheCardShowsItsSize) {
    TapOn(std::string(kMenu) + "FreePlay/OpenFreePlayChooser");
    RunSeconds(1.0f);
    ASSERT_EQ(OpenPopup(), Popup::FreePlay);
    EXPECT_EQ(TextAt(std::string(kChooser) + "WidthRow/WidthValue"), "4");
    EXPECT_EQ(TextAt(std::string(kChooser) + "HeightRow/HeightValue"), "4");
    for (int i = 0; i < 12; ++i) TapOn(std::string(kChooser) + "WidthRow/MoreColumns");  // past the largest
    for (int i = 0; i < 3; ++i) TapOn(std::string(kChooser) + "HeightRow/FewerRows");    // past the smallest
    TapOn(std::string(kChooser) + "TilesRow/NextLook");
    TapOn(std::string(kChooser) + "PictureRow/NextPicture");
    EXPECT_EQ(TextAt(std::string(kChooser) + "WidthRow/WidthValue"), "14");
    EXPECT_EQ(TextAt(std::string(kChooser) + "HeightRow/HeightValue"), "3");
    EXPECT_EQ(TextAt(std::string(kChooser) + "TilesRow/TilesValue"), "Numbers on a picture");
    EXPECT_EQ(TextAt(std::string(kChooser) + "PictureRow/PictureValue"), "Picture 2");
    TapOn(std::string(kChooser) + "StartFreePlay");
    RunSeconds(1.0f);
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().board.Columns(), 14);
    EXPECT_EQ(Controller().board.Rows(), 3);
    EXPECT_EQ(Controller().FreePlay()->look, tessaly::TileLook::NumbersOnPicture);
    EXPECT_EQ(Controller().FreePlay()->picture, "2a");
    EXPECT_EQ(TextAt("GameCanvas/GamePanel/textLevel"), "Free play 14\u00d73");

    KillAndRelaunch();
    EXPECT_EQ(TextAt(std::string(kMenu) + "FreePlay/freePlayText"), "14\u00d73");
    TapOn(std::string(kMenu) + "FreePlay/OpenFreePlayChooser");
    RunSeconds(1.0f);
    EXPECT_EQ(TextAt(std::string(kChooser) + "WidthRow/WidthValue"), "14");
    EXPECT_EQ(TextAt(std::string(kChooser) + "HeightRow/HeightValue"), "3");
    EXPECT_EQ(TextAt(std::string(kChooser) + "TilesRow/TilesValue"), "Numbers on a picture");
    EXPECT_EQ(TextAt(std::string(kChooser) + "PictureRow/PictureValue"), "Picture 2");
}

TEST_F(FreePlayTest, TheCardShowsTheLastSizesBestAndAveragesOnceThereAreSolvesEnough) {
    struct Case {
        std::vector<std::int64_t> times;  // 4 x 4 solves, oldest first
        const char* line;
    };
    const Case cases[] = {
        {{}, "4\u00d74"},
        {{16000, 12345}, "4\u00d74 \u2014 best 12.345"},
        {{20000, 12345, 15000, 16000, 14630}, "4\u00d74 \u2014 best 12.345 \u00b7 ao5 15.210"},
        {{9000, 20000, 12345, 15000, 16000, 14630, 16000, 16000, 16000, 16000, 16000, 16048},
         "4\u00d74 \u2014 best 9.000 \u00b7 ao5 16.000 \u00b7 ao12 15.402"},
    };
    for (const Case& test : cases) {
        Options options;
        options.stored = [&test](engine::PreferenceStore& store) {
            tessaly::SolveHistory history(store);
            SolveRecord other;  // another size and another kind: not this card's
            other.kind = "free";
            other.columns = other.rows = 3;
            other.timeMs = 1000;
            other.startBoard = Board(3, 3).ToText();
            history.Add(other);
            other.kind = "daily";
            other.columns = other.rows = 4;
            other.startBoard = Board(4, 4).ToText();
            history.Add(other);
            for (std::int64_t time : test.times) {
                SolveRecord solve;
                solve.kind = "free";
                solve.columns = solve.rows = 4;
                solve.timeMs = time;
                solve.startBoard = Board(4, 4).ToText();
                history.Add(solve);
            }
        };
        StartEngine(options);
        EXPECT_EQ(TextAt(std::string(kMenu) + "FreePlay/freePlayText"), test.line);
    }
}

// The picture looks cut one of the game's pictures over the board (non-square too), and a
// solve keeps which picture and look it was played with; without the picture the tiles are numbers.
TEST_F(FreePlayTest, APictureBoardIsCutFromTheChosenPictureAndItsSolveSaysSo) {
    struct Case {
        tessaly::TileLook look;
        bool display;  // without a display no picture can be loaded
        tessaly::TileType tiles;
        int tileMode;
        const char* picture;
    };
    const Case cases[] = {
        {tessaly::TileLook::Picture, true, tessaly::TileType::Picture, 2, "7a"},
        {tessaly::TileLook::NumbersOnPicture, true, tessaly::TileType::NumberPics, 1, "7a"},
        {tessaly::TileLook::Picture, false, tessaly::TileType::Classic, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.look) * 10 + test.display);
        Options options;
        options.display = test.display;
        StartEngine(options);
        FreePlaySetup setup;
        setup.columns = 4;
        setup.rows = 3;
        setup.look = test.look;
        setup.picture = "7a";
        // One push of three tiles from solved: the gap went to the left end of the bottom row.
        setup.board = *Board::FromText("4x3:1,2,3,4/5,6,7,8/0,9,10,11");
        Screens().StartFreePlay(setup);
        EXPECT_EQ(Controller().slicedPuzzleImage.size(), test.display ? 12u : 0u);
        EXPECT_EQ(Tile(5).tileType, test.tiles);
        TapTile(11);
        RunSeconds(4.0f);  // a solved picture shows whole for a while before the result
        const std::vector<SolveRecord> solves = Solves();
        ASSERT_EQ(solves.size(), 1u);
        EXPECT_EQ(solves.front().tileMode, test.tileMode);
        EXPECT_EQ(solves.front().picture, test.picture);
        EXPECT_EQ(solves.front().tileSlides, 3);
        EXPECT_EQ(solves.front().lineMoves, 1);
        EXPECT_EQ(solves.front().timeMs, 0) << "one move: the clock starts and stops on it";
    }
}
