// A player's photo read from its bytes: turned upright whichever way the
// camera held it, and refused with a message when it is not a usable picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/PictureHeader.h"
#include "engine/PictureImport.h"
#include "support/TestPictures.h"

namespace {

using engine::ImportPicture;
using engine::Rgba;
using test_support::PhotoColor;

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr PhotoColor kRed{230, 20, 20}, kGreen{20, 200, 20}, kBlue{20, 20, 230}, kWhite{250, 250, 250};

bool Near(Rgba seen, PhotoColor wanted) {
    return std::abs(seen.r - wanted.r) < 40 && std::abs(seen.g - wanted.g) < 40 && std::abs(seen.b - wanted.b) < 40;
}

// How a camera stores a landscape photo whose upright quadrants are red, green
// (top) and blue, white (bottom), for each orientation tag: the stored size and
// the stored quadrants top-left, top-right, bottom-left, bottom-right.
struct StoredPhoto {
    int orientation;
    bool turned;  // stored as a portrait
    PhotoColor topLeft, topRight, bottomLeft, bottomRight;
};

const StoredPhoto kStoredPhotos[] = {
    {1, false, kRed, kGreen, kBlue, kWhite},  // as seen
    {2, false, kGreen, kRed, kWhite, kBlue},  // mirrored left to right
    {3, false, kWhite, kBlue, kGreen, kRed},  // upside down
    {4, false, kBlue, kWhite, kRed, kGreen},  // mirrored top to bottom
    {5, true, kRed, kBlue, kGreen, kWhite},   // mirrored along the diagonal
    {6, true, kGreen, kWhite, kRed, kBlue},   // the camera turned a quarter anticlockwise
    {7, true, kWhite, kGreen, kBlue, kRed},   // mirrored along the other diagonal
    {8, true, kBlue, kRed, kWhite, kGreen},   // the camera turned a quarter clockwise
};

TEST(PictureImport, EveryExifOrientationComesOutUpright) {
    constexpr int kWide = 64, kHigh = 32;
    for (const StoredPhoto& stored : kStoredPhotos) {
        for (const bool bigEndian : {true, false}) {
            SCOPED_TRACE("orientation " + std::to_string(stored.orientation) + (bigEndian ? " MM" : " II"));
            const int width = stored.turned ? kHigh : kWide;
            const int height = stored.turned ? kWide : kHigh;
            const std::string jpeg = test_support::WithOrientation(
                test_support::JpegPhoto(width, height,
                                        [&](int x, int y) {
                                            const bool right = x >= width / 2, bottom = y >= height / 2;
                                            return bottom ? (right ? stored.bottomRight : stored.bottomLeft)
                                                          : (right ? stored.topRight : stored.topLeft);
                                        }),
                stored.orientation, bigEndian);
            EXPECT_EQ(engine::ReadPictureHeader(BytesOf(jpeg)).orientation, stored.orientation);

            const engine::ImportedPicture imported = ImportPicture(BytesOf(jpeg));
            ASSERT_TRUE(imported.Ok()) << imported.refusal;
            const engine::Pixels& seen = *imported.pixels;
            ASSERT_EQ(seen.width, kWide);
            ASSERT_EQ(seen.height, kHigh);
            EXPECT_TRUE(Near(Rgba::Of(seen.At(kWide / 4, kHigh / 4)), kRed));
            EXPECT_TRUE(Near(Rgba::Of(seen.At(3 * kWide / 4, kHigh / 4)), kGreen));
            EXPECT_TRUE(Near(Rgba::Of(seen.At(kWide / 4, 3 * kHigh / 4)), kBlue));
            EXPECT_TRUE(Near(Rgba::Of(seen.At(3 * kWide / 4, 3 * kHigh / 4)), kWhite));
        }
    }
}

// A header with its IHDR (PNG) or SOF (JPEG) size written over, as a damaged or hostile file has it.
std::string WithSize(std::string file, int width, int height) {
    auto put16 = [&file](std::size_t at, int value) {
        file[at] = static_cast<char>((value >> 8) & 0xFF);
        file[at + 1] = static_cast<char>(value & 0xFF);
    };
    if (file.starts_with("\x89PNG")) {
        for (std::size_t at : {16u, 20u}) put16(at, 0), put16(at + 2, at == 16 ? width : height);
        return file;
    }
    for (std::size_t at = 2; at + 9 < file.size();) {
        const auto marker = static_cast<unsigned char>(file[at + 1]);
        const std::size_t length =
            (static_cast<unsigned char>(file[at + 2]) << 8) | static_cast<unsigned char>(file[at + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            put16(at + 5, height);
            put16(at + 7, width);
            return file;
        }
        at += 2 + length;
    }
    return file;
}

// The file with a run of bytes written over just after a marker, its structure left whole.
std::string Scrambled(std::string file, const std::string& marker) {
    const std::size_t at = file.find(marker);
    if (at == std::string::npos) return file;
    for (std::size_t i = at + marker.size() + 4; i < std::min(file.size(), at + marker.size() + 20); ++i)
        file[i] = '\xFF';
    return file;
}

TEST(PictureImport, RefusesWhatIsNoUsablePictureWithAMessage) {
    const auto plain = [](int, int) { return PhotoColor{90, 120, 150}; };
    const std::string png = test_support::PngPhoto(40, 30, plain);
    const std::string jpeg = test_support::JpegPhoto(40, 30, plain);
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"a text file", "Dear diary, today I took a photo.", "not a picture"},
        {"no bytes at all", "", "not a picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a picture"},
        {"a JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), "damaged or cut short"},
        {"a JPEG without its scan", jpeg.substr(0, 200), "damaged or cut short"},
        {"a PNG cut in half", png.substr(0, png.size() / 2), "damaged or cut short"},
        {"a PNG whose pixels are garbage", Scrambled(png, "IDAT"), "damaged or cut short"},
        {"a JPEG whose header is garbage", Scrambled(jpeg, "\xFF\xC4"), "damaged or cut short"},
        {"a PNG of 0 x 0", WithSize(png, 0, 0), "empty (0 x 0 pixels)"},
        {"a JPEG of 0 x 30", WithSize(jpeg, 0, 30), "empty (0 x 30 pixels)"},
        {"a PNG claiming 41 megapixels", WithSize(png, 8000, 5125), "too large to use (41.0 megapixels; at most 40.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ImportedPicture imported = ImportPicture(BytesOf(c.bytes));
        EXPECT_FALSE(imported.Ok());
        EXPECT_NE(imported.refusal.find(c.message), std::string::npos) << imported.refusal;
    }
    // The same photos whole are read.
    EXPECT_TRUE(ImportPicture(BytesOf(png)).Ok());
    EXPECT_TRUE(ImportPicture(BytesOf(jpeg)).Ok());
}

TEST(PictureImport, RefusesARealPhotoOfFortyOneMegapixels) {
    // 8000 x 5125 = 41,000,000 pixels, one colour so it stays small on disk.
    const std::string large = test_support::JpegPhoto(
        8000, 5125,
        [](int, int) {
            return PhotoColor{10, 80, 40};
        },
        50);
    ASSERT_LT(large.size(), engine::kLargestPictureFileBytes);
    const engine::ImportedPicture imported = ImportPicture(BytesOf(large));
    EXPECT_FALSE(imported.Ok());
    EXPECT_NE(imported.refusal.find("41.0 megapixels"), std::string::npos) << imported.refusal;
}

TEST(PictureImport, RefusesAFileOverFiftyMegabytesUnread) {
    std::string huge = test_support::JpegPhoto(8, 8, [](int, int) { return PhotoColor{1, 2, 3}; });
    huge.resize(engine::kLargestPictureFileBytes + 1, '\0');
    const engine::ImportedPicture imported = ImportPicture(BytesOf(huge));
    EXPECT_FALSE(imported.Ok());
    EXPECT_NE(imported.refusal.find("too large to use (50.0 MB; at most 50.0 MB)"), std::string::npos)
        << imported.refusal;
}

TEST(PictureImport, TransparencyIsLaidOverWhite) {
    engine::Pixels clear(2, 1);
    clear.At(0, 0) = Rgba{0, 0, 0, 0}.Packed();
    clear.At(1, 0) = Rgba{200, 0, 0, 255}.Packed();
    const auto png = engine::EncodePng(clear);
    ASSERT_TRUE(png);
    const engine::ImportedPicture imported = ImportPicture(BytesOf(*png));
    ASSERT_TRUE(imported.Ok()) << imported.refusal;
    EXPECT_EQ(Rgba::Of(imported.pixels->At(0, 0)), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Rgba::Of(imported.pixels->At(1, 0)), (Rgba{200, 0, 0, 255}));
}

TEST(PictureImport, ExifReaderGivesUpOnBrokenDirectories) {
    struct Case {
        const char* what;
        std::string tiff;
    };
    const std::string good = test_support::ExifSegment(6, false).substr(10);
    std::string pointsAway = good;
    pointsAway[4] = '\x7F';  // IFD0 far past the end
    // Only the first entry is there, the count claims thousands.
    std::string manyEntries = good.substr(0, 8 + 2 + 12);
    manyEntries[8] = '\xFF', manyEntries[9] = '\xFF';
    std::string outOfRange = good;
    outOfRange[8 + 2 + 12 + 8] = 9;
    const Case cases[] = {
        {"empty", ""},
        {"no byte order", "XX" + good.substr(2)},
        {"not 42", good.substr(0, 2) + "\x2B" + good.substr(3)},
        {"directory past the end", pointsAway},
        {"more entries than bytes", manyEntries},
        {"orientation 9", outOfRange},
        {"cut inside the directory", good.substr(0, 16)},
    };
    EXPECT_EQ(engine::ExifOrientation(BytesOf(good)), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ExifOrientation(BytesOf(c.tiff)), 1);
    }
}

TEST(PictureCropScale, AveragesThePixelsEachOutputPixelCovers) {
    engine::Pixels stripes(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            stripes.At(x, y) = x % 2 == 0 ? Rgba{0, 0, 0, 255}.Packed() : Rgba{200, 100, 50, 255}.Packed();
    }
    const engine::Pixels half = engine::CropScaled(stripes, {0, 0, 4, 2}, 2, 1);
    ASSERT_EQ(half.width, 2);
    EXPECT_EQ(Rgba::Of(half.At(0, 0)), (Rgba{100, 50, 25, 255}));
    EXPECT_EQ(Rgba::Of(half.At(1, 0)), (Rgba{100, 50, 25, 255}));
    // A crop of one column, enlarged, repeats it.
    const engine::Pixels column = engine::CropScaled(stripes, {1, 0, 1, 2}, 3, 3);
    for (std::uint32_t pixel : column.data) EXPECT_EQ(Rgba::Of(pixel), (Rgba{200, 100, 50, 255}));
    // A crop reaching past the picture is clipped to it.
    EXPECT_EQ(engine::CropScaled(stripes, {3, 1, 10, 10}, 1, 1).data.front(), stripes.At(3, 1));
    EXPECT_EQ(engine::CropScaled(stripes, {9, 9, 2, 2}, 1, 1).width, 0);
}

}  // namespace
