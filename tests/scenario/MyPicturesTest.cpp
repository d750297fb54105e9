// The player's own pictures in the real scene: a dropped photo opens the crop
// chooser the right way up, a drag moves the frame and the wheel zooms it,
// "Use" keeps the part chosen (found again after a relaunch), a refused file
// says why and changes nothing, and a delete asks first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PictureImport.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"
#include "support/TemporaryFolder.h"
#include "support/TestPictures.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPictureCrop.h"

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

}  // namespace
