/*
 * Runs the free-play chooser and the popup that shows a finished solve. The chooser edits its own
 * setup in choice_, redraws through ShowChoice after each change, and hands a copy to the game
 * screens once its content has left. A pasted board takes a side path: the click asks the
 * clipboard, Update polls for the answer, and PlayPasted either starts the board or puts the
 * reason in the note line. The result popup draws what SetSolve stored, so SetSolve has to run
 * before ShowPopup.
 */
#include "ui/UIPopupFreePlay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/FreePlayChoice.h"
#include "core/TextNotation.h"
#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/LevelManager.h"
#include "levels/MyPictures.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIMyPictures.h"
#include "ui/UIReplay.h"

namespace tessaly {

namespace {

// Looked up on each call because the callbacks below run later, after a popup has left; each
// caller tests for null.
UIGameplayManager* Screens() { return UIGameplayManager::Instance(); }

// A label the scene has not wired up is skipped.
void SetText(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Indexed by the number of the TileLook, so the order has to follow that enum and the count has to
// match the 3 in ChangeLook.
constexpr const char* kLookNames[] = {"Numbers", "Numbers on a picture", "Picture only"};

// Every picture the chooser steps through: the game's own, then the player's.
std::vector<std::string> PictureChoices() {
    std::vector<std::string> names;
    for (int number = 1; number <= FreePlayChoice::kPictureCount; ++number) {
        names.push_back(FreePlayChoice::PictureName(number));
    }
    // The player's pictures have to follow the game's: ShowChoice subtracts kPictureCount from a
    // place in this list to number them.
    if (UIMyPictures* mine = UIMyPictures::Instance()) {
        for (const MyPicture& picture : mine->Store().All()) names.push_back(picture.name);
    }
    return names;
}

}  // namespace

void UIPopupFreePlay::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    // The scene's own text is taken before a refusal can overwrite the label, so that each later
    // opening can put it back.
    if (noteText && note_.empty()) note_ = noteText->Text();
    ShowNote(note_);
    // Drops a paste still waiting from an earlier opening, so that a late answer cannot start a
    // board now.
    pasting_ = false;
    choice_ = FreePlayChoice::Load(engine().Preferences());
    // A picture of the player's deleted since gives way to the game's first.
    const std::vector<std::string> choices = PictureChoices();
    // ShowChoice turns the name's place in this list into a number, so the name has to be in the
    // list before it runs.
    if (std::find(choices.begin(), choices.end(), choice_.picture) == choices.end()) {
        choice_.picture = FreePlayChoice::PictureName(1);
    }
    ShowChoice();
    SlideIn(UIPopupController::ShowPopup::FreePlay, doFadeIn);
}

void UIPopupFreePlay::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupFreePlay::ChangeColumns(int by) {
    // A step past either end leaves the value at that end; width and height do not go round as
    // looks and pictures do.
    choice_.columns = std::clamp(choice_.columns + by, FreePlaySetup::kSmallestSide, FreePlaySetup::kLargestSide);
    ShowChoice();
}

void UIPopupFreePlay::ChangeRows(int by) {
    choice_.rows = std::clamp(choice_.rows + by, FreePlaySetup::kSmallestSide, FreePlaySetup::kLargestSide);
    ShowChoice();
}

void UIPopupFreePlay::ChangeLook(int by) {
    // The three looks go round.
    const int look = ((static_cast<int>(choice_.look) + by) % 3 + 3) % 3;
    choice_.look = static_cast<TileLook>(look);
    ShowChoice();
}

void UIPopupFreePlay::ChangePicture(int by) {
    const std::vector<std::string> choices = PictureChoices();
    const auto found = std::find(choices.begin(), choices.end(), choice_.picture);
    // A name no longer in the list counts as the first entry, so a step of 1 leads to the second.
    const int at = found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
    const int count = static_cast<int>(choices.size());
    choice_.picture = choices[static_cast<std::size_t>(((at + by) % count + count) % count)];
    ShowChoice();
}

void UIPopupFreePlay::SelectPicture(const std::string& name) {
    choice_.picture = name;
    // ShowChoice hides the picture row for plain numbers, so the picture just chosen would not be
    // seen without this change of look.
    if (choice_.look == TileLook::Numbers) choice_.look = TileLook::NumbersOnPicture;
    ShowChoice();
}

void UIPopupFreePlay::ShowChoice() {
    SetText(columnsText, std::to_string(choice_.columns));
    SetText(rowsText, std::to_string(choice_.rows));
    SetText(lookText, kLookNames[static_cast<int>(choice_.look)]);
    const bool mine = MyPictures::IsMyPictureName(choice_.picture);
    UIMyPictures* myPictures = UIMyPictures::Instance();
    if (mine) {
        const std::vector<std::string> choices = PictureChoices();
        const auto at = std::find(choices.begin(), choices.end(), choice_.picture) - choices.begin();
        // The player's first picture stands at index kPictureCount, which gives "My picture 1".
        SetText(pictureText, "My picture " + std::to_string(at - FreePlayChoice::kPictureCount + 1));
    } else {
        SetText(pictureText, "Picture " + std::to_string(FreePlayChoice::PictureNumber(choice_.picture)));
    }
    if (pictureRow) pictureRow->SetActive(choice_.look != TileLook::Numbers);
    if (picturePreview) {
        LevelManager* levels = LevelManager::Instance();
        if (mine) {
            picturePreview->sprite = myPictures ? myPictures->Preview(choice_.picture) : nullptr;
        } else {
            picturePreview->sprite = levels ? levels->GetSpritePreview(choice_.picture) : nullptr;
        }
        // The alpha follows the sprite, so a picture without a preview leaves the image invisible.
        picturePreview->color.a = picturePreview->sprite ? 1.0f : 0.0f;
    }
}

void UIPopupFreePlay::OnPlayButtonClick() {
    // The callback gets its own copy, so it plays the setup as it was at the click.
    const FreePlaySetup setup = choice_;
    CloseThen(true, true, [setup] {
        if (Screens()) Screens()->StartFreePlay(setup);
    });
}

void UIPopupFreePlay::OnCloseButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->ToMainMenu();
    });
}

void UIPopupFreePlay::OnPasteBoardButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
    // The request goes out before Update reads the state; otherwise Update could take the result
    // of an earlier paste for this one.
    engine().GetClipboard().Paste();
    pasting_ = true;
    // Handles an answer that is there already; if there is none yet, this call asks for the frame
    // that continues the polling.
    Update();
}

void UIPopupFreePlay::Update() {
    if (!pasting_) return;
    engine::Clipboard& clipboard = engine().GetClipboard();
    switch (clipboard.LastPaste()) {
        // pasting_ stays set, and the requested frame brings Update back even if nothing else on
        // the screen needs drawing.
        case engine::Clipboard::PasteState::Waiting: engine().RequestFrameIn(engine::Engine::kIdlePollSeconds); return;
        case engine::Clipboard::PasteState::Pasted:
            // Cleared first, so one paste is played or refused once.
            pasting_ = false;
            PlayPasted(clipboard.PastedText());
            return;
        case engine::Clipboard::PasteState::Refused:
        // Idle after a request means that no text came, so it ends the wait with the same note as
        // a refusal.
        case engine::Clipboard::PasteState::Idle:
            pasting_ = false;
            ShowNote("The clipboard could not be read: allow the game to paste, or copy the board again");
            return;
    }
}

// A board that can be read may still be refused for its size, so the game starts only if there is
// a board and why is still empty. On a refusal the popup stays open with the reason in its note.
void UIPopupFreePlay::PlayPasted(const std::string& text) {
    std::string why;
    const std::optional<Board> board = TextNotation::BoardFromText(text, &why);
    // Starts from the current choice to keep its look and picture; choice_ itself is untouched, so
    // the steppers still show the player's own size after a paste.
    FreePlaySetup setup = choice_;
    if (board) {
        setup.columns = board->Columns();
        setup.rows = board->Rows();
        setup.board = *board;
        if (!setup.SizeIsPlayable()) {
            why = "Free play is " + std::to_string(FreePlaySetup::kSmallestSide) + " to " +
                  std::to_string(FreePlaySetup::kLargestSide) + " tiles wide and high; this board is " +
                  std::to_string(setup.columns) + "\u00D7" + std::to_string(setup.rows);
        }
    }
    if (!board || !why.empty()) {
        ShowNote(why);
        return;
    }
    // No button sound here, as the paste button played it when pressed.
    CloseThen(true, false, [setup] {
        if (Screens()) Screens()->StartFreePlay(setup);
    });
}

void UIPopupFreePlay::ShowNote(const std::string& text) {
    if (!noteText) return;
    noteText->SetText(text);
}

void UIPopupFreeResult::SetSolve(const SolveRecord& solve, const SolveAverages& averages) {
    solve_ = solve;
    // Worked out once per solve. It stays empty when the solve cannot be written as text, and
    // Update then hides the copy button.
    solveText_ = TextNotation::SolveToText(solve).value_or(std::string());
    averages_ = averages;
}

void UIPopupFreeResult::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    copyNote.Clear();
    // Sets the buttons before the slide starts, so they do not change while the popup comes in.
    Update();
    if (solve_) {
        SetText(sizeText, std::to_string(solve_->columns) + "\u00d7" + std::to_string(solve_->rows) + " free play");
        SetText(timeText, SolveTimeText(solve_->timeMs));
        SetText(slidesText, std::to_string(solve_->tileSlides));
        SetText(lineMovesText, std::to_string(solve_->lineMoves));
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.2f", solve_->MovesPerSecond());
        SetText(speedText, speed);
        std::string averages = AveragesLine(solve_->columns, solve_->rows, averages_);
        // The average of 100 joins the line only once there is one.
        if (averages_.averageOf100) averages += " \u00b7 ao100 " + SolveTimeText(*averages_.averageOf100);
        SetText(averagesText, averages);
    }
    SlideIn(UIPopupController::ShowPopup::FreePlayResult, doFadeIn);
}

void UIPopupFreeResult::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupFreeResult::Update() {
    if (watchAgainButton) watchAgainButton->SetActive(replay && solve_);
    if (copySolveButton) copySolveButton->SetActive(!solveText_.empty());
    copyNote.Show(engine().GetClipboard());
}

void UIPopupFreeResult::OnWatchAgainButtonClick() {
    if (!replay || !solve_) return;
    // Copied because the callback runs after the content has left, when SetSolve may have replaced
    // solve_.
    const SolveRecord solve = *solve_;
    CloseThen(true, true, [this, solve] {
        const auto showAgain = [this] {
            if (popupCtr) popupCtr->DoShowPopup(UIPopupController::ShowPopup::FreePlayResult, true);
        };
        // Watch receives the way back to this popup. If there is no replay or Watch returns false,
        // the popup returns at once, so the player is not left without it.
        if (!replay || !replay->Watch(solve, showAgain)) showAgain();
    });
}

void UIPopupFreeResult::OnCopyBoardButtonClick() {
    // The record keeps the start board as text, which is read back and rewritten in the
    // clipboard's notation. Without a solve or a readable board nothing is copied.
    const std::optional<Board> start = solve_ ? Board::FromText(solve_->startBoard) : std::nullopt;
    if (start) copyNote.Copy(engine().GetClipboard(), TextNotation::BoardToText(*start), "board");
}

void UIPopupFreeResult::OnCopySolveButtonClick() {
    if (!solve_) return;
    copyNote.Copy(engine().GetClipboard(), solveText_, "solve");
}

void UIPopupFreeResult::OnAgainButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->RestartGame();
    });
}

void UIPopupFreeResult::OnChooseButtonClick() {
    CloseThen(true, true, [] {
        if (!Screens()) return;
        // The main menu comes first, so the chooser opens from the same screen that its close
        // button leads back to.
        Screens()->ToMainMenu();
        Screens()->OpenFreePlayChooser();
    });
}

void UIPopupFreeResult::OnMenuButtonClick() {
    CloseThen(true, true, [] {
        if (Screens()) Screens()->ToMainMenu();
    });
}

}  // namespace tessaly
