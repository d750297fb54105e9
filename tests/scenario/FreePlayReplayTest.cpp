// Free play's own ways into a replay and out to text: a solve watched again from
// its result and copied as text, and a board pasted from the clipboard into the
// chooser (played when it is a solvable board of a free-play size, else refused
// with the reason and nothing else changed).

#include <gtest/gtest.h>

#include "core/SolveHistory.h"
#include "core/TextNotation.h"
#include "engine/Clipboard.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"
#include "ui/UIReplay.h"

using tessaly::Board;
using tessaly::FreePlaySetup;
using tessaly::Phase;
using tessaly::UIReplay;
using test_support::GameFixture;
using Popup = tessaly::UIPopupController::ShowPopup;

namespace {
constexpr const char* kChooser = "PopupCanvas/UIPopupFreePlay/Content/";
constexpr const char* kResult = "PopupCanvas/UIPopupFreeResult/Content/";

class FreePlayReplayTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    tessaly::UIGameplayManager& Screens() { return *tessaly::UIGameplayManager::Instance(); }
    Popup OpenPopup() { return tessaly::UIPopupController::Instance()->showPopup; }
    engine::MemoryClipboard& Clipboard() { return dynamic_cast<engine::MemoryClipboard&>(Engine().GetClipboard()); }
    // Looks for a label on the object itself and not in its children, so the path must name the
    // label's own object. A missing object or label fails no expectation here, but returns a text
    // with the path that no comparison expects.
    std::string TextAt(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : std::string("(no label at ") + path + ")";
    }
};

// Two line pushes solve it: tile 4 pushes 4 and 1 up (U2), then tile 8 pushes 8 and 7 left (L2).
TEST_F(FreePlayReplayTest, ASolveWatchedAgainFromItsResultPlaysItsOwnMovesAndCopiesAsText) {
    FreePlaySetup setup;
    setup.columns = 3;
    setup.rows = 3;
    // Rows are parted by slashes and 0 is the gap, here in the top left corner. After the first
    // push the board reads 1 2 3/4 5 6/0 7 8, and the second push moves the gap to the bottom
    // right, which solves it.
    setup.board = *Board::FromText("3x3:0,2,3/1,5,6/4,7,8");
    Screens().StartFreePlay(setup);
    TapTile(4);
    // These 30 frames and the one that TapTile runs make the 31 between the two moves. The time
    // expected further down depends on them.
    RunFrames(30);
    TapTile(8);
    RunSeconds(1.5f);
    ASSERT_EQ(OpenPopup(), Popup::FreePlayResult);

    TapOn(std::string(kResult) + "OnCopyBoardButtonClick");
    // The board copied is the one the solve started from, not the solved one now on screen, and it
    // is written with spaces and without the size in front.
    EXPECT_EQ(Clipboard().LastText(), "0 2 3/1 5 6/4 7 8");
    TapOn(std::string(kResult) + "OnCopySolveButtonClick");
    EXPECT_EQ(Clipboard().LastText(), "U2L2");
    EXPECT_EQ(TextAt(std::string(kResult) + "copyNote"), "Solve copied");

    TapOn(std::string(kResult) + "OnWatchAgainButtonClick");
    RunSeconds(1.0f);
    UIReplay& replay = *UIReplay::Instance();
    ASSERT_TRUE(replay.IsShown());
    EXPECT_EQ(replay.GetKind(), UIReplay::Kind::Solve);
    // A line push is one move here, although the two pushes slid four tiles.
    EXPECT_EQ(replay.Timeline().MoveCount(), 2);
    RunSeconds(1.5f);
    EXPECT_TRUE(replay.Timeline().Finished());
    EXPECT_EQ(replay.MovesShown(), 2);
    EXPECT_TRUE(Controller().board.IsSolved());
    // The clock stops where the solve's did: 31 frames from the first move to the second.
    const tessaly::SolveRecord kept = Controller().Solves().All().back();
    // 31 frames at 60 a second are 516.67 ms, kept as 517.
    EXPECT_EQ(kept.timeMs, 517);
    EXPECT_EQ(replay.textClock->Text(), UIReplay::ClockText(static_cast<double>(kept.timeMs)));

    TapOn("GameCanvas/ReplayPanel/OnReplayCloseButtonClick");
    RunSeconds(1.0f);
    EXPECT_EQ(OpenPopup(), Popup::FreePlayResult) << "back to the result";
    TapOn(std::string(kResult) + "OnAgainButtonClick");
    RunSeconds(1.0f);
    EXPECT_TRUE(Controller().IsFreePlay()) << "Again deals a new free-play board after a replay too";
    EXPECT_EQ(Controller().GetPhase(), Phase::Playing);
    EXPECT_EQ(Controller().board.Columns(), 3);
}

TEST_F(FreePlayReplayTest, APastedBoardOfAFreePlaySizeIsPlayedAndAnyOtherTextIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* why;  // empty: played
    };
    // The first two are played, the second to show that width and height may differ. In the third
    // only 7 and 8 are swapped with the gap at home, an odd permutation that no slides can undo.
    // The fourth is a proper board, even a solved one, but too small for free play. The last three
    // fail as text: a single row, a short row and a word.
    const Case cases[] = {
        {"4 1 2/0 5 3/7 8 6", ""},
        {"1 2 3 4/5 6 7 8/9 10 0 11", ""},
        {"1 2 3/4 5 6/8 7 0", "This board cannot be solved"},
        {"1 2/3 0", "Free play is 3 to 14 tiles wide and high; this board is 2\u00D72"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 0", "Not a board: a board is 2 to"},
        {"1 2 3/4 5 6/7 8", "Not a board: row 3 has 2 numbers, the first row 3"},
        {"hello", "Not a board: \"hello\" in row 1 is not a tile number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the menu again, because a board played in the case before would
        // leave the phase at Playing and the check for Idle would fail.
        Screens().ToMainMenu();
        Screens().OpenFreePlayChooser();
        RunSeconds(1.0f);
        ASSERT_EQ(OpenPopup(), Popup::FreePlay);
        Clipboard().PutText(c.text);
        TapOn(std::string(kChooser) + "OnPasteBoardButtonClick");
        RunSeconds(1.0f);
        if (std::string(c.why).empty()) {
            EXPECT_EQ(Controller().GetPhase(), Phase::Playing);
            EXPECT_TRUE(Controller().IsFreePlay());
            // No move has been made since the paste, so writing the board out must give back the
            // very text that was put in.
            EXPECT_EQ(tessaly::TextNotation::BoardToText(Controller().board), c.text);
            continue;
        }
        EXPECT_EQ(OpenPopup(), Popup::FreePlay) << "the chooser stays";
        EXPECT_EQ(Controller().GetPhase(), Phase::Idle) << "nothing is played";
        // Only a part of the note has to match, which lets a case give just the beginning of a
        // longer reason.
        EXPECT_NE(TextAt(std::string(kChooser) + "Note").find(c.why), std::string::npos)
            << TextAt(std::string(kChooser) + "Note");
    }

    // A clipboard that cannot be read says so, and the chooser opens with its own note again.
    Screens().ToMainMenu();
    Screens().OpenFreePlayChooser();
    RunSeconds(1.0f);
    // Refusing applies to reading as well as to copying. It stays on to the end of the test, so
    // the usual note at the last check comes from opening the chooser again and not from a
    // clipboard that works once more.
    Clipboard().SetRefusing(true);
    TapOn(std::string(kChooser) + "OnPasteBoardButtonClick");
    RunFrames(2);
    EXPECT_NE(TextAt(std::string(kChooser) + "Note").find("The clipboard could not be read"), std::string::npos);
    EXPECT_EQ(OpenPopup(), Popup::FreePlay);
    TapOn(std::string(kChooser) + "CloseFreePlay");
    RunSeconds(1.0f);
    Screens().OpenFreePlayChooser();
    RunSeconds(1.0f);
    EXPECT_EQ(TextAt(std::string(kChooser) + "Note"), "A fair scramble; the clock starts with your first move");
}

}  // namespace
