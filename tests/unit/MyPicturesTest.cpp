// The player's own pictures on disk: kept at the board's size with a preview,
// found again by the next launch, deleted with their files, and a damaged or
// half-written one never listed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/PictureImport.h"
#include "levels/MyPictures.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::Pixels;
using engine::Rgba;
using tessaly::MyPictures;

// A photo whose left half is red and right half blue.
Pixels Photo(int width, int height) {
    Pixels photo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            photo.At(x, y) = (x < width / 2 ? Rgba{220, 30, 30, 255} : Rgba{30, 30, 220, 255}).Packed();
        }
    }
    return photo;
}

class MyPicturesStoreTest : public ::testing::Test {
protected:
    MyPicturesStoreTest() { log.SetEcho(false); }

    test_support::TemporaryFolder data;
    std::filesystem::path folder = data / "pictures";
    engine::Log log;
};

TEST_F(MyPicturesStoreTest, AKeptPictureIsFoundByTheNextLaunchAtItsKeptSize) {
    {
        MyPictures pictures(folder, log);
        EXPECT_TRUE(pictures.All().empty());
        // The right half of a 3000 x 2000 photo, as a square: kept at 1024 px, blue.
        const MyPictures::Added added = pictures.Add(Photo(3000, 2000), {1500, 0, 1500, 1500});
        ASSERT_TRUE(added.Ok()) << added.refusal;
        EXPECT_EQ(added.name, "my-1");
        // A small crop of a wide board's shape is enlarged to the least kept size.
        EXPECT_EQ(pictures.Add(Photo(300, 200), {0, 0, 200, 100}).name, "my-2");
    }
    MyPictures again(folder, log);
    ASSERT_EQ(again.All().size(), 2u);
    const tessaly::MyPicture& first = again.All()[0];
    EXPECT_EQ(first.name, "my-1");
    EXPECT_EQ(first.width, 1024);
    EXPECT_EQ(first.height, 1024);
    const engine::ImportedPicture kept = engine::ImportPictureFile(first.file);
    ASSERT_TRUE(kept.Ok());
    EXPECT_EQ(Rgba::Of(kept.pixels->At(10, 500)), (Rgba{30, 30, 220, 255}));
    const engine::ImportedPicture preview = engine::ImportPictureFile(first.preview);
    ASSERT_TRUE(preview.Ok());
    EXPECT_EQ(preview.pixels->width, MyPictures::kPreviewSide);

    const tessaly::MyPicture* wide = again.Find("my-2");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, MyPictures::kLeastSide);
    EXPECT_EQ(wide->height, MyPictures::kLeastSide / 2);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(MyPicturesStoreTest, ADamagedPictureIsSkippedWithOneLogLineAndOthersStay) {
    {
        MyPictures pictures(folder, log);
        ASSERT_TRUE(pictures.Add(Photo(400, 400), {0, 0, 400, 400}).Ok());
        ASSERT_TRUE(pictures.Add(Photo(400, 400), {0, 0, 400, 400}).Ok());
    }
    // The first one loses its second half, as a failing disk might leave it.
    const std::filesystem::path damaged = folder / "my-1.png";
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    MyPictures again(folder, log);
    ASSERT_EQ(again.All().size(), 1u);
    EXPECT_EQ(again.All()[0].name, "my-2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "my-1.png is damaged"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    // The damaged picture's name is not given to the next one.
    EXPECT_EQ(again.Add(Photo(300, 300), {0, 0, 300, 300}).name, "my-3");
}

TEST_F(MyPicturesStoreTest, WhatAKillLeftHalfWrittenIsNeverListedAndIsCleared) {
    {
        MyPictures pictures(folder, log);
        ASSERT_TRUE(pictures.Add(Photo(400, 400), {0, 0, 400, 400}).Ok());
    }
    // A kill while the second picture was written: its temporary file, half full, and its preview.
    const std::string whole = test_support::TemporaryFolder::Read(folder / "my-1.png");
    data.Write("pictures/my-2.png.tmp", whole.substr(0, whole.size() / 3));
    data.Write("pictures/my-2.preview.png", test_support::TemporaryFolder::Read(folder / "my-1.preview.png"));
    MyPictures again(folder, log);
    ASSERT_EQ(again.All().size(), 1u);
    EXPECT_EQ(again.All()[0].name, "my-1");
    EXPECT_FALSE(std::filesystem::exists(folder / "my-2.png.tmp"));
    EXPECT_EQ(again.Add(Photo(300, 300), {0, 0, 300, 300}).name, "my-2");
    EXPECT_EQ(again.All().size(), 2u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(MyPicturesStoreTest, RemovingDeletesBothFilesAndTellsTheScreens) {
    MyPictures pictures(folder, log);
    const std::string name = pictures.Add(Photo(400, 400), {0, 0, 400, 400}).name;
    int changes = 0;
    pictures.changed.Connect([&changes] { ++changes; });
    EXPECT_FALSE(pictures.Remove("my-9"));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(pictures.Remove(name));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(pictures.All().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(MyPicturesStoreTest, NothingIsKeptWithoutAFolderOrACrop) {
    MyPictures nowhere({}, log);
    EXPECT_FALSE(nowhere.Add(Photo(100, 100), {0, 0, 100, 100}).Ok());
    MyPictures pictures(folder, log);
    EXPECT_FALSE(pictures.Add(Photo(100, 100), {100, 0, 50, 50}).Ok());
    EXPECT_FALSE(pictures.Add(Pixels{}, {0, 0, 10, 10}).Ok());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(MyPictureNames, OnlyOurOwnNamesCount) {
    for (const char* name : {"my-1", "my-42"}) EXPECT_TRUE(MyPictures::IsMyPictureName(name)) << name;
    for (const char* name : {"1a", "my-", "my-0", "my-01", "my-1x", "my--1", "../my-1", "my-99999999999"}) {
        EXPECT_FALSE(MyPictures::IsMyPictureName(name)) << name;
    }
}

TEST(AtomicFile, ReplacesAFileWholeAndLeavesNoTemporaryBehind) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "kept.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "old", error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "the new contents", error)) << error;
    EXPECT_EQ(test_support::TemporaryFolder::Read(file), "the new contents");
    EXPECT_FALSE(std::filesystem::exists(engine::TemporaryFileFor(file)));
    // Into a folder that is not there, nothing is written and the reason is given.
    EXPECT_FALSE(engine::WriteFileAtomically(folder / "missing" / "kept.bin", "x", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
