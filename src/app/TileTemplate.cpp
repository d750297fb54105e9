#include "app/TileTemplate.h"

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "core/TileController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/NumberPlateFit.h"

namespace tessaly {

namespace {
// Gap between neighbouring tiles, as a share of the tile.
constexpr float kGapShare = 0.035f;
constexpr float kCornerShare = 0.14f;
// The margin round a picture number on tiles too small for the sized insets (canvas units).
constexpr float kSmallTileNumberInset = 6.0f;

// Makes a child that keeps its margin as a share of the parent, whatever the parent's size. The
// anchors run from 0.035 to 0.965 with no extra size, so on a 100-unit tile the child is 93 units
// wide with 3.5 free on each side.
engine::GameObject& Inset(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.CreateChild(name);
    child.Rect().anchorMin = {kGapShare, kGapShare};
    child.Rect().anchorMax = {1.0f - kGapShare, 1.0f - kGapShare};
    child.Rect().sizeDelta = {};
    return child;
}
}  // namespace

std::unique_ptr<engine::GameObject> MakeTile() {
    auto tile = std::make_unique<engine::GameObject>("Tile");
    tile->Rect().sizeDelta = {100.0f, 100.0f};
    // An invisible touch area covering the whole cell.
    kit::Paint(*tile, theme::kWhite.WithAlpha(0.0f), 0.0f, true);
    auto& controller = tile->AddComponent<TileController>();
    controller.tileRect = &tile->Rect();

    engine::GameObject& shadow = tile->CreateChild("Shadow");
    shadow.Rect().sizeDelta = {100.0f, 100.0f};
    engine::GameObject& shadowShape = Inset(shadow, "Shape");
    kit::Paint(shadowShape, theme::kShadow.WithAlpha(0.45f)).cornerFraction = kCornerShare;
    controller.tileShadow = &shadow.Rect();

    engine::GameObject& normal = Inset(*tile, "Normal");
    kit::Paint(normal, theme::kTileFace).cornerFraction = kCornerShare;
    // A numbered tile's hint lights its face under the number, which stays as dark as ever.
    engine::GameObject& numberHint = kit::Fill(normal, "HintMode1");
    kit::Paint(numberHint, theme::kHint).cornerFraction = kCornerShare;
    numberHint.SetActive(false);
    controller.hints[0] = &numberHint;
    engine::GameObject& number = kit::Fill(normal, "NumberText");
    engine::Label& numberText = kit::Text(number, "", 40.0f, theme::kTileNumber, engine::FontStyle::Bold);
    numberText.heightFraction = 0.46f;
    controller.normalPuzzle = &normal;
    controller.numberText = &numberText;
    controller.textColors[0] = theme::kTileNumber.Either();
    controller.textColors[1] = theme::kTileNumberHome.Either();

    engine::GameObject& picture = tile->CreateChild("Picture");
    picture.Rect().StretchToParent();
    engine::GameObject& part = Inset(picture, "ImagePart");
    auto& imagePart = part.AddComponent<engine::Image>();
    imagePart.raycastTarget = false;
    engine::GameObject& result = kit::Fill(picture, "ImageResult");
    auto& imageResult = result.AddComponent<engine::Image>();
    imageResult.raycastTarget = false;
    controller.imagePuzzle = &picture;
    controller.imagePart = &imagePart;
    controller.imageResult = &imageResult;

    // A picture tile's hint lights the picture; its number's plate stays above it.
    engine::GameObject& pictureHint = Inset(*tile, "HintMode2");
    kit::Paint(pictureHint, theme::kHint).cornerFraction = kCornerShare;
    pictureHint.SetActive(false);
    controller.hints[1] = &pictureHint;

    // A picture tile's number sits on a dark plate above the picture and the hint's
    // highlight, so it reads on any picture; small tiles keep a margin round it.
    engine::GameObject& numberLayer = kit::Fill(*tile, "PictureNumber");
    engine::GameObject& plate = numberLayer.CreateChild("NumberPlate");
    engine::Image& plateImage = kit::Paint(plate, theme::kNumberPlate);
    plateImage.cornerFraction = 0.25f;
    // Shown only once a number is set on a picture tile, so a plain tile never flashes it.
    plate.SetActive(false);
    engine::GameObject& pictureNumber = kit::Fill(numberLayer, "NumberTextImage", kSmallTileNumberInset);
    engine::Label& numberTextImage =
        kit::Text(pictureNumber, "", 30.0f, theme::kPictureNumber, engine::FontStyle::Bold);
    numberTextImage.heightFraction = 0.42f;
    numberTextImage.horizontal = engine::HorizontalAlign::Left;
    numberTextImage.vertical = engine::VerticalAlign::Top;
    controller.numberTextImage = &numberTextImage;
    controller.textColorsImage[0] = theme::kPictureNumber.Either();
    controller.textColorsImage[1] = theme::kPictureNumberHome.Either();
    numberLayer.AddComponent<NumberPlateFit>().Follow(numberTextImage, plate);
    return tile;
}

}  // namespace tessaly
