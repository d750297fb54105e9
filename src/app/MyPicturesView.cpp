// The player's own pictures: the crop chooser, the "My pictures" list with its
// delete question, and the note that says why a photo was refused.

#include <string>

#include "app/HostLoop.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPictureCrop.h"

namespace tessaly {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
// Slots of 300 at steps of 330 leave 30 between neighbours, and three columns span 960.
constexpr float kSlotSide = 300.0f;
constexpr float kSlotStep = 330.0f;

// A full-screen layer that takes every tap meant for what is under it.
engine::GameObject& Layer(engine::GameObject& canvas, const std::string& name, theme::Swatch backdrop) {
    engine::GameObject& root = kit::Fill(canvas, name);
    // The last argument makes the backdrop take taps; the layer has to be painted for this even
    // where its colour hides little.
    kit::Paint(root, backdrop, 0.0f, true);
    root.SetActive(false);
    return root;
}

// The box is half as high again as the text size, which leaves room for the line. The object is
// named "Title" whatever the text, so the name is unique only within its parent.
engine::Label& Heading(engine::GameObject& parent, const std::string& text, engine::Vector2 anchor, float y,
                       theme::Swatch ink, float size = theme::kHeadingSize) {
    engine::GameObject& title = kit::Place(parent, "Title", anchor, {0.0f, y}, {960.0f, size * 1.5f});
    return kit::Text(title, text, size, ink, engine::FontStyle::Bold);
}

// No icon name means no lookup and a null sprite, which leaves a button with words alone.
kit::ButtonStyle Wide(const UiArt& art, theme::Swatch face, theme::Swatch ink, const char* icon = nullptr) {
    return {face, ink, {400.0f, 120.0f}, art.Sprite("button"), icon ? art.Sprite(icon) : nullptr};
}

// A thin edge of the frame, stretched along one side of it.
void FrameEdge(engine::GameObject& frame, const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
               engine::Vector2 size) {
    // The two anchors share one coordinate, across the edge, and span the other, along it. The
    // size adds to that span: for the left edge {6, 0} is 6 wide and exactly as high as the frame,
    // so the edge follows when the frame is resized. Taking the pivot from anchorMin makes the
    // thickness grow inwards, as with the right edge, whose pivot x is 1.
    engine::GameObject& edge = frame.CreateChild(name);
    engine::RectTransform& rect = edge.Rect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = {anchorMin.x, anchorMin.y};
    rect.sizeDelta = size;
    kit::Paint(edge, theme::kWhite);
}

// The chooser component does the work and this function hands it the pieces as pointers. The
// shades and the frame are children of the photo, so their places are relative to it and they
// travel with it.
void BuildCropChooser(engine::GameObject& canvas, UIPictureCrop& chooser, const UiArt& art) {
    engine::GameObject& root = Layer(canvas, "PictureCrop", theme::kBoardWell);
    chooser.root = &root;
    Heading(root, "Choose the part to keep", {0.5f, 1.0f}, -170.0f, theme::kWhite);
    engine::GameObject& area = kit::Place(root, "PhotoArea", kCentre, {0.0f, 60.0f}, {1000.0f, 1200.0f});
    chooser.photoArea = &area.Rect();
    engine::GameObject& photo = kit::Place(area, "Photo", kCentre, {}, {1000.0f, 1000.0f});
    // Painted to take touches, since the gestures component sits on this object.
    kit::Paint(photo, theme::kWhite, 0.0f, true);
    photo.AddComponent<CropGestures>().chooser = &chooser;
    chooser.photo = &photo.Rect();
    // The order is fixed: the index in this list is also the index into the chooser's shades, so
    // left, right, top and bottom must not be swapped on one side alone.
    const char* shadeNames[4] = {"ShadeLeft", "ShadeRight", "ShadeTop", "ShadeBottom"};
    for (int side = 0; side < 4; ++side) {
        engine::GameObject& shade = photo.CreateChild(shadeNames[side]);
        kit::Paint(shade, theme::kDim.WithAlpha(0.6f));
        chooser.shades[side] = &shade.Rect();
    }
    // Made after the shades so that its white edges lie over them.
    engine::GameObject& frame = photo.CreateChild("Frame");
    chooser.frame = &frame.Rect();
    FrameEdge(frame, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {6.0f, 0.0f});
    FrameEdge(frame, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {6.0f, 0.0f});
    FrameEdge(frame, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 6.0f});
    FrameEdge(frame, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 6.0f});

    engine::GameObject& hint = kit::Place(root, "Hint", {0.5f, 0.0f}, {0.0f, 330.0f}, {960.0f, 60.0f});
    kit::Text(hint, "Drag to move the frame, pinch or scroll to zoom", theme::kCaptionSize, theme::kWhite);
    kit::MakeButton(root, "CancelPicture", {0.5f, 0.0f}, {-220.0f, 170.0f}, Wide(art, theme::kSurface, theme::kInk),
                    "Cancel", [&chooser] { chooser.Cancel(); });
    kit::MakeButton(root, "UsePicture", {0.5f, 0.0f}, {220.0f, 170.0f},
                    Wide(art, theme::kAccent, theme::kWhite, "icon_play"), "Use", [&chooser] { chooser.Use(); });
}

// Builds one page of slots once; the same slots serve whichever page is shown. It appends to the
// component's slot list, so a second call on the same component would leave twice as many entries.
void BuildList(engine::GameObject& canvas, UIMyPictures& pictures, const UiArt& art) {
    engine::GameObject& root = Layer(canvas, "MyPictures", theme::kBackground);
    pictures.listRoot = &root;
    Heading(root, "My pictures", {0.5f, 1.0f}, -200.0f, theme::kInk, theme::kTitleSize * 0.8f);
    for (int slot = 0; slot < UIMyPictures::kPerPage; ++slot) {
        // The remainder picks the column and the whole-number division picks the row. Slot 5 gives
        // 5 % 3 - 1 = 1 and 5 / 3 = 1, so it stands at x 330 and y 380 - 330 = 50.
        const float x = static_cast<float>(slot % 3 - 1) * kSlotStep;
        const float y = 380.0f - static_cast<float>(slot / 3) * kSlotStep;
        // Object names count from 1, while the handlers pass the slot counted from 0, which
        // matches its index in the slot list.
        const std::string number = std::to_string(slot + 1);
        engine::GameObject& place = kit::Place(root, "Slot" + number, kCentre, {x, y}, {kSlotSide, kSlotSide});
        kit::ButtonStyle face{theme::kSurface, theme::kInk, {kSlotSide, kSlotSide}, nullptr, nullptr, 24.0f};
        engine::Button& play = kit::MakeButton(place, "PlayMyPicture" + number, kCentre, {}, face, "",
                                               [&pictures, slot] { pictures.Pick(slot); });
        // The preview is the button's own face, not a child of it. The pointer is used without a
        // check, so MakeButton must put an Image on the button's object.
        engine::Image* preview = play.gameObject().GetComponent<engine::Image>();
        // Replaces the surface colour of the button style, which would otherwise tint the player's
        // picture.
        preview->color = engine::Color{1, 1, 1, 1};
        preview->preserveAspect = true;
        kit::ButtonStyle remove{theme::kAccentRose,       theme::kWhite, {96.0f, 96.0f}, art.Sprite("button_round"),
                                art.Sprite("icon_close"), 48.0f};
        // A sibling of the play button, made later so that it lies on top and takes its own taps.
        // Its centre is 20 inside the corner and its half width is 48, so it sticks out by 28,
        // just short of the 30 between slots.
        kit::MakeButton(place, "DeleteMyPicture" + number, {1.0f, 1.0f}, {-20.0f, -20.0f}, remove, "",
                        [&pictures, slot] { pictures.AskDelete(slot); });
        pictures.slots.push_back({&place, preview});
    }
    engine::GameObject& empty = kit::Place(root, "NoPictures", kCentre, {0.0f, 120.0f}, {900.0f, 300.0f});
    engine::Label& emptyText = kit::Text(
        empty,
        kInBrowser ? "No pictures yet. Choose a photo to play it as a picture puzzle."
                   : "No pictures yet. Drop a PNG or JPEG photo on the window to play it as a picture puzzle.",
        theme::kBodySize, theme::kInkSoft);
    // Either sentence is too long for one line of the 900-wide box.
    emptyText.wrap = true;
    pictures.emptyNote = &empty;
    engine::GameObject& page = kit::Place(root, "PageText", kCentre, {0.0f, -640.0f}, {300.0f, 60.0f});
    pictures.pageText = &kit::Text(page, "", theme::kBodySize, theme::kInkSoft);
    kit::ButtonStyle arrow{theme::kSurface, theme::kInk, {120.0f, 120.0f}, art.Sprite("button_round"), nullptr, 60.0f};
    // The current page is asked for at the tap, so the same handler serves from whichever page the
    // list has reached.
    pictures.previousPage =
        &kit::MakeButton(root, "PreviousPictures", kCentre, {-300.0f, -640.0f}, arrow, "<", [&pictures] {
             pictures.ShowPage(pictures.Page() - 1);
         }).gameObject();
    pictures.nextPage = &kit::MakeButton(root, "NextPictures", kCentre, {300.0f, -640.0f}, arrow, ">", [&pictures] {
                             pictures.ShowPage(pictures.Page() + 1);
                         }).gameObject();
    // In the browser two buttons 400 wide share the foot at -220 and 220, with 40 between them.
    // Elsewhere photos are dropped on the window, so Back stands alone in the middle.
    const float backX = kInBrowser ? -220.0f : 0.0f;
    kit::MakeButton(root, "CloseMyPictures", {0.5f, 0.0f}, {backX, 170.0f},
                    Wide(art, theme::kSurface, theme::kInk, "icon_back"), "Back",
                    [&pictures] { pictures.CloseList(); });
    // An ordinary condition and not a preprocessor one, so ChooseAPhoto must be declared in every
    // build, even where the button is not made.
    if (kInBrowser) {
        kit::MakeButton(root, "ChooseAPhoto", {0.5f, 0.0f}, {220.0f, 170.0f}, Wide(art, theme::kAccent, theme::kWhite),
                        "Choose a photo", ChooseAPhoto);
    }
}

// A card over a dimmed screen, for a question or a note.
engine::GameObject& Card(engine::GameObject& canvas, const std::string& name, engine::GameObject*& root,
                         engine::Vector2 size) {
    // Two objects come out of this: the layer goes into the caller's root pointer, as the thing to
    // show or hide, and the card is returned, as the parent for the contents. Hiding the card
    // alone would leave the dimmed layer taking taps.
    engine::GameObject& layer = Layer(canvas, name, theme::kDim.WithAlpha(0.6f));
    root = &layer;
    engine::GameObject& card = kit::Place(layer, "Content", kCentre, {}, size);
    kit::Paint(card, theme::kSurface, 56.0f, true);
    return card;
}

// The preview and the message text are left empty here; the component gets pointers to them to
// fill in before it shows either card.
void BuildQuestions(engine::GameObject& canvas, UIMyPictures& pictures, const UiArt& art) {
    engine::GameObject& ask = Card(canvas, "DeletePictureAsk", pictures.askRoot, {860.0f, 820.0f});
    Heading(ask, "Delete this picture?", kCentre, 300.0f, theme::kInk);
    engine::GameObject& preview = kit::Place(ask, "Preview", kCentre, {0.0f, 40.0f}, {320.0f, 320.0f});
    pictures.askPreview = &kit::Paint(preview, theme::kWhite);
    pictures.askPreview->preserveAspect = true;
    kit::MakeButton(ask, "KeepPicture", kCentre, {-200.0f, -280.0f}, Wide(art, theme::kSurfaceSunk, theme::kInk),
                    "Keep", [&pictures] { pictures.KeepPicture(); });
    kit::MakeButton(ask, "ConfirmDelete", kCentre, {200.0f, -280.0f}, Wide(art, theme::kAccentRose, theme::kWhite),
                    "Delete", [&pictures] { pictures.ConfirmDelete(); });

    engine::GameObject& note = Card(canvas, "PictureMessage", pictures.messageRoot, {900.0f, 640.0f});
    Heading(note, "This photo can't be used", kCentre, 220.0f, theme::kInk);
    engine::GameObject& text = kit::Place(note, "Message", kCentre, {0.0f, 20.0f}, {780.0f, 240.0f});
    pictures.messageText = &kit::Text(text, "", theme::kBodySize, theme::kInkSoft);
    pictures.messageText->wrap = true;
    kit::MakeButton(note, "DismissPictureMessage", kCentre, {0.0f, -220.0f}, Wide(art, theme::kAccent, theme::kWhite),
                    "OK", [&pictures] { pictures.DismissMessage(); });
}

}  // namespace

// Both components live on the canvas, while the layers they show start inactive beneath it. The
// first component's reference is still used after the second is added, so adding a component must
// not move earlier ones.
UIMyPictures& BuildMyPictures(engine::GameObject& canvas, const UiArt& art) {
    // Lowest first: the list, the crop chooser over it (a photo dropped while the list shows), the cards.
    auto& pictures = canvas.AddComponent<UIMyPictures>();
    BuildList(canvas, pictures, art);
    auto& chooser = canvas.AddComponent<UIPictureCrop>();
    BuildCropChooser(canvas, chooser, art);
    pictures.cropChooser = &chooser;
    BuildQuestions(canvas, pictures, art);
    return pictures;
}

}  // namespace tessaly
