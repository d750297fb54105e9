// The player's own pictures in the real scene: a dropped photo opens the crop
// chooser the right way up, a drag moves the frame and the wheel zooms it,
// "Use" keeps the part chosen (found again after a relaunch), a refused file
// says why and changes nothing, and a delete asks first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Board.h"
#include "core/FreePlaySetup.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PictureImport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/Contrast.h"
#include "support/GameFixture.h"
#include "support/TemporaryFolder.h"
#include "support/TestPictures.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPictureCrop.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"

namespace {

using tessaly::UIMyPictures;
using test_support::PhotoColor;

constexpr const char* kCanvas = "PopupCanvas/";

// A landscape photo, left half orange and right half teal, as seen upright.
PhotoColor Halves(int x, int width) { return x < width / 2 ? PhotoColor{240, 130, 20} : PhotoColor{20, 150, 140}; }

class MyPicturesSceneTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        Options options;
        options.display = true;
        options.dataFolder = data.Path();
        StartEngine(options);
    }

    UIMyPictures& Pictures() { return *UIMyPictures::Instance(); }
    tessaly::UIPictureCrop& Chooser() { return *Pictures().cropChooser; }
    std::filesystem::path PicturesFolder() const { return data / "pictures"; }

    // A file written beside the data folder, dropped on the window as a player would.
    void Drop(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(data / "dropped");
        const std::filesystem::path file = test_support::WriteBytes(data / "dropped" / name, bytes);
        Engine().DropFile(file);
        RunFrames(2);
    }

    // A 1200 x 800 photo that the camera stored as a portrait, to be turned a quarter clockwise.
    void DropTurnedPhoto() {
        const std::string stored =
            test_support::JpegPhoto(800, 1200, [](int, int y) { return Halves(1199 - y, 1200); });
        Drop("holiday.jpg", test_support::WithOrientation(stored, 6));
    }

    engine::Vector2 CentreOf(const std::string& path) {
        const engine::GameObject* object = Engine().Find(kCanvas + path);
        EXPECT_NE(object, nullptr) << path;
        return object ? Engine().ScreenRectOf(*object).Center() : engine::Vector2{};
    }

    test_support::TemporaryFolder data;
};

TEST_F(MyPicturesSceneTest, ADroppedPhotoIsCutWhereTheFrameWasMovedAndZoomedAndKept) {
    DropTurnedPhoto();
    ASSERT_EQ(Pictures().Shown(), "crop");
    ASSERT_NE(Chooser().Picture(), nullptr);
    EXPECT_EQ(Chooser().Picture()->width, 1200);  // upright: landscape
    EXPECT_EQ(Chooser().Picture()->height, 800);
    // The largest square, in the middle.
    EXPECT_EQ(Chooser().Crop()->Rect(), (engine::PixelRect{200, 0, 800, 800}));

    // The wheel zooms in twice about the middle; a drag to the right moves the frame there.
    const engine::Vector2 photo = CentreOf("PictureCrop/PhotoArea/Photo");
    Engine().QueuePointer({engine::PointerInput::Kind::Wheel, photo, 0, 2.0f});
    RunFrames(1);
    const engine::PixelRect zoomed = Chooser().Crop()->Rect();
    EXPECT_NEAR(zoomed.width, 800 / (1.1 * 1.1), 2);
    EXPECT_EQ(zoomed.width, zoomed.height);
    Press(photo);
    for (int step = 1; step <= 10; ++step) {
        MoveTo({photo.x + 60.0f * step, photo.y});
        RunFrames(1);
    }
    Release({photo.x + 600.0f, photo.y});
    RunFrames(1);
    const engine::PixelRect moved = Chooser().Crop()->Rect();
    EXPECT_EQ(moved.x + moved.width, 1200);  // against the right edge, no further
    EXPECT_EQ(moved.width, zoomed.width);

    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    EXPECT_EQ(Pictures().Shown(), "list");
    ASSERT_EQ(Pictures().Store().All().size(), 1u);
    const tessaly::MyPicture kept = Pictures().Store().All()[0];
    EXPECT_EQ(kept.width, moved.width);  // below the largest kept size: kept as cut
    // Cut across the two halves where the frame stood: orange on the left, teal on the right.
    const engine::ImportedPicture file = engine::ImportPictureFile(kept.file);
    ASSERT_TRUE(file.Ok());
    const engine::Rgba left = engine::Rgba::Of(file.pixels->At(2, 2));
    const engine::Rgba right = engine::Rgba::Of(file.pixels->At(file.pixels->width - 3, 2));
    EXPECT_GT(left.r, 200);
    EXPECT_LT(right.r, 60);
    EXPECT_GT(right.g, 110);
    EXPECT_TRUE(Engine().Find(std::string(kCanvas) + "MyPictures/Slot1")->ActiveSelf());
    EXPECT_FALSE(Engine().Find(std::string(kCanvas) + "MyPictures/Slot2")->ActiveSelf());

    // The next launch lists it, with its preview.
    SetUp();
    ASSERT_EQ(Pictures().Store().All().size(), 1u);
    EXPECT_EQ(Pictures().Store().All()[0].name, kept.name);
    Pictures().OpenList();
    RunFrames(1);
    EXPECT_NE(Pictures().slots[0].preview->sprite, nullptr);
}

TEST_F(MyPicturesSceneTest, RefusedFilesSayWhyAndChangeNothing) {
    // One picture kept already, which must stay as it is.
    DropTurnedPhoto();
    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    TapOn(std::string(kCanvas) + "MyPictures/CloseMyPictures");
    const std::string keptBytes = test_support::TemporaryFolder::Read(Pictures().Store().All()[0].file);
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(PicturesFolder()), {});

    const std::string jpeg = test_support::JpegPhoto(64, 48, [](int x, int) { return Halves(x, 64); });
    std::string empty = test_support::PngPhoto(4, 4, [](int, int) { return PhotoColor{1, 2, 3}; });
    for (int at : {16, 17, 18, 19, 20, 21, 22, 23}) empty[at] = 0;  // IHDR: 0 x 0
    std::string huge = test_support::PngPhoto(4, 4, [](int, int) { return PhotoColor{1, 2, 3}; });
    huge[18] = '\x1F', huge[19] = '\x40', huge[22] = '\x14', huge[23] = '\x05';  // 8000 x 5125
    struct Case {
        const char* file;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"notes.txt", "just words", "not a picture the game can read"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), "damaged or cut short"},
        {"nothing.png", empty, "empty (0 x 0 pixels)"},
        {"poster.png", huge, "too large to use (41.0 megapixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Drop(c.file, c.bytes);
        EXPECT_EQ(Pictures().Shown(), "message");
        EXPECT_NE(Pictures().Message().find(c.message), std::string::npos) << Pictures().Message();
        EXPECT_EQ(Chooser().Picture(), nullptr);
        EXPECT_EQ(Pictures().Store().All().size(), 1u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PicturesFolder()), {}), filesBefore);
        EXPECT_EQ(test_support::TemporaryFolder::Read(Pictures().Store().All()[0].file), keptBytes);
        PressKey("Escape");
        EXPECT_EQ(Pictures().Shown(), "");
    }
}

TEST_F(MyPicturesSceneTest, CancelKeepsNothingAndADeleteAsksFirst) {
    DropTurnedPhoto();
    TapOn(std::string(kCanvas) + "PictureCrop/CancelPicture");
    EXPECT_EQ(Pictures().Shown(), "");
    EXPECT_TRUE(Pictures().Store().All().empty());
    EXPECT_FALSE(std::filesystem::exists(PicturesFolder()) && !std::filesystem::is_empty(PicturesFolder()));

    DropTurnedPhoto();
    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    DropTurnedPhoto();
    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    ASSERT_EQ(Pictures().Store().All().size(), 2u);

    TapOn(std::string(kCanvas) + "MyPictures/Slot1/DeleteMyPicture1");
    EXPECT_EQ(Pictures().Shown(), "ask");
    EXPECT_EQ(Pictures().Asking(), "my-1");
    TapOn(std::string(kCanvas) + "DeletePictureAsk/Content/KeepPicture");
    EXPECT_EQ(Pictures().Shown(), "list");
    EXPECT_EQ(Pictures().Store().All().size(), 2u);

    TapOn(std::string(kCanvas) + "MyPictures/Slot1/DeleteMyPicture1");
    TapOn(std::string(kCanvas) + "DeletePictureAsk/Content/ConfirmDelete");
    ASSERT_EQ(Pictures().Store().All().size(), 1u);
    EXPECT_EQ(Pictures().Store().All()[0].name, "my-2");
    EXPECT_FALSE(std::filesystem::exists(PicturesFolder() / "my-1.png"));
    EXPECT_FALSE(std::filesystem::exists(PicturesFolder() / "my-1.preview.png"));
    EXPECT_FALSE(Engine().Find(std::string(kCanvas) + "MyPictures/Slot2")->ActiveSelf());
}

TEST_F(MyPicturesSceneTest, APinchZoomsTheFrame) {
    DropTurnedPhoto();
    const engine::Vector2 photo = CentreOf("PictureCrop/PhotoArea/Photo");
    // Two fingers 200 px apart move to 400 px apart: the frame halves.
    auto finger = [this](engine::PointerInput::Kind kind, int id, engine::Vector2 at) {
        Engine().QueuePointer({kind, at, id, 0.0f, engine::PointerInput::Device::Touch});
    };
    finger(engine::PointerInput::Kind::Down, 1, {photo.x - 100.0f, photo.y});
    finger(engine::PointerInput::Kind::Down, 2, {photo.x + 100.0f, photo.y});
    RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        finger(engine::PointerInput::Kind::Move, 1, {photo.x - 100.0f - 10.0f * step, photo.y});
        finger(engine::PointerInput::Kind::Move, 2, {photo.x + 100.0f + 10.0f * step, photo.y});
        RunFrames(1);
    }
    finger(engine::PointerInput::Kind::Up, 1, {photo.x - 200.0f, photo.y});
    finger(engine::PointerInput::Kind::Up, 2, {photo.x + 200.0f, photo.y});
    RunFrames(1);
    EXPECT_NEAR(Chooser().Crop()->Rect().width, 400, 40);
}

// A photo of the two colours white numbers read worst on: white above, yellow below.
std::string PaleJpeg() {
    return test_support::JpegPhoto(900, 900, [](int, int y) {
        return y < 450 ? PhotoColor{255, 255, 255} : PhotoColor{255, 240, 0};
    });
}

TEST_F(MyPicturesSceneTest, AKeptPictureIsPlayedInFreePlayWithReadableNumbersItsHintAndItsNameInTheSolve) {
    Drop("pale.jpg", PaleJpeg());
    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    // Picked from the list (reached from the menu): free play at once, on the last size (4 x 4), numbers on it.
    TapOn(std::string(kCanvas) + "MyPictures/Slot1/PlayMyPicture1");
    RunFrames(2);
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().FreePlay()->picture, "my-1");
    EXPECT_EQ(Controller().FreePlay()->look, tessaly::TileLook::NumbersOnPicture);
    ASSERT_TRUE(Controller().useImage);
    ASSERT_NE(Controller().completeImage, nullptr);
    EXPECT_EQ(Controller().completeImage->texture->Width(), 900);  // the kept picture, cut as kept

    // Every number stands on its plate, 4.5 : 1 against the plate over the piece it covers.
    const engine::Pixels kept = *engine::ImportPictureFile(Pictures().Store().All()[0].file).pixels;
    for (int number = 1; number < 16; ++number) {
        SCOPED_TRACE("tile " + std::to_string(number));
        tessaly::TileController& tile = Tile(number);
        const engine::GameObject* plate = Engine().Find(tile.gameObject().Path() + "/PictureNumber/NumberPlate");
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->ActiveInHierarchy());
        const engine::Rect piece = tile.imagePart->sprite->source;
        const engine::Rgba under = engine::Rgba::Of(
            kept.At(static_cast<int>(piece.x + piece.width / 2), static_cast<int>(piece.y + piece.height / 2)));
        const engine::Color pictureColour{under.r / 255.0f, under.g / 255.0f, under.b / 255.0f, 1.0f};
        const engine::Color plateColour = plate->GetComponent<engine::Image>()->color;
        EXPECT_GE(test_support::Contrast(tile.numberTextImage->color, test_support::Over(plateColour, pictureColour)),
                  4.5);
    }

    // The hint shows the whole picture for two seconds.
    const engine::GameObject* hint = Engine().Find("GameCanvas/GamePanel/OnHintButtonClick");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveInHierarchy());
    TapOn("GameCanvas/GamePanel/OnHintButtonClick");
    ASSERT_NE(Controller().completeImgRect, nullptr);
    EXPECT_TRUE(Controller().completeImgRect->Owner().ActiveInHierarchy());
    EXPECT_EQ(Controller().completeImgRect->Owner().GetComponent<engine::Image>()->sprite, Controller().completeImage);
    RunSeconds(2.6f);
    EXPECT_FALSE(Controller().completeImgRect->Owner().ActiveInHierarchy());

    // Solved (from two pushes away), the solve names the picture.
    tessaly::FreePlaySetup nearly = *Controller().FreePlay();
    nearly.columns = 3;
    nearly.rows = 3;
    nearly.look = tessaly::TileLook::Picture;
    nearly.board = *tessaly::Board::FromText("3x3:0,2,3/1,5,6/4,7,8");
    tessaly::UIGameplayManager::Instance()->StartFreePlay(nearly);
    ASSERT_EQ(Numbers(), (std::vector<std::vector<int>>{{0, 2, 3}, {1, 5, 6}, {4, 7, 8}}));
    TapTile(4);
    RunFrames(20);
    TapTile(8);
    RunSeconds(4.0f);  // a picture's win shows the whole picture first
    EXPECT_EQ(Numbers(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}));
    const std::vector<tessaly::SolveRecord> solves = Controller().Solves().All();
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].picture, "my-1");
    EXPECT_EQ(solves[0].tileMode, 2);
}

TEST_F(MyPicturesSceneTest, TheFreePlayChooserCutsANewPictureToItsBoardAndStepsFromTheGamesPicturesToIt) {
    tessaly::UIGameplayManager::Instance()->OpenFreePlayChooser();
    RunSeconds(1.0f);
    auto* chooser = tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupFreePlay>(
        tessaly::UIPopupController::ShowPopup::FreePlay);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->IsOpen());
    chooser->ChangeRows(-1);  // 4 wide, 3 high
    TapOn("PopupCanvas/UIPopupFreePlay/Content/OpenMyPicturesForFreePlay");
    EXPECT_EQ(Pictures().Shown(), "list");
    DropTurnedPhoto();
    // The frame has the board's shape: the whole height of the 1200 x 800 photo, 4 : 3.
    EXPECT_EQ(Chooser().Crop()->Rect(), (engine::PixelRect{67, 0, 1067, 800}));
    TapOn(std::string(kCanvas) + "PictureCrop/UsePicture");
    TapOn(std::string(kCanvas) + "MyPictures/Slot1/PlayMyPicture1");
    EXPECT_EQ(Pictures().Shown(), "");
    ASSERT_TRUE(chooser->IsOpen()) << "picked for the chooser, not played";
    EXPECT_EQ(chooser->Choice().picture, "my-1");
    EXPECT_EQ(chooser->Choice().look, tessaly::TileLook::NumbersOnPicture);
    EXPECT_EQ(chooser->pictureText->Text(), "My picture 1");
    EXPECT_NE(chooser->picturePreview->sprite, nullptr);
    chooser->ChangePicture(-1);
    EXPECT_EQ(chooser->pictureText->Text(), "Picture 50");
    chooser->ChangePicture(2);
    EXPECT_EQ(chooser->pictureText->Text(), "Picture 1") << "round past the player's one";
    chooser->ChangePicture(-1);
    EXPECT_EQ(chooser->Choice().picture, "my-1");

    // Played, the board is 4 x 3 and cut from the whole kept picture.
    TapOn("PopupCanvas/UIPopupFreePlay/Content/StartFreePlay");
    RunSeconds(1.0f);
    ASSERT_TRUE(Controller().IsFreePlay());
    EXPECT_EQ(Controller().board.Columns(), 4);
    EXPECT_EQ(Controller().board.Rows(), 3);
    EXPECT_EQ(Controller().completeImage->texture->Width(), 1024);
    EXPECT_EQ(Controller().completeImage->texture->Height(), 768);
    EXPECT_EQ(Tile(1).imagePart->sprite->source.width, 256.0f);
}

}  // namespace
