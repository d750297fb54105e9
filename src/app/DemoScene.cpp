/*
 * Builds a one-canvas scene by hand: a background, two lines of text and a card holding a counter
 * label and a button. Small helpers create the centred children and give them shapes or text, and
 * the builder then hands the button and label to the screen component through its public pointers.
 * From there a tap runs the listener set up in Awake, which raises the count and rewrites the
 * label.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kBackground = Color::Hex(0xEEF2F7);
constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kShadow = Color::Hex(0x1F2A44, 0.08f);
constexpr Color kInk = Color::Hex(0x26324D);
constexpr Color kMutedInk = Color::Hex(0x6B7690);
constexpr Color kAccent = Color::Hex(0x4F7CEC);
constexpr Color kOnAccent = Color::Hex(0xFFFFFF);

// A child pinned to the parent's centre, offset by `position` (y up).
GameObject& Place(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
    GameObject& child = parent.CreateChild(std::move(name));
    child.Rect().SetAnchor({0.5f, 0.5f});
    child.Rect().anchoredPosition = position;
    child.Rect().SetSize(size);
    return child;
}

// Returns the new image so the caller can go on adjusting it, as the background and the card do to
// switch off raycastTarget.
engine::Image& AddShape(GameObject& object, Color color, float cornerRadius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Label& AddText(GameObject& object, std::string text, float fontSize, engine::FontStyle style, Color color) {
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.style = style;
    label.color = color;
    return label;
}

}  // namespace

void UIDemoScreen::Awake() {
    // The button has to be assigned before Awake runs, because this is the one place where the
    // listener is added; a null button leaves the screen working without counting.
    if (buttonCount) buttonCount->AddListener([this] { OnCountButtonClick(); });
    // The label is built with an empty text, so this puts "Taps: 0" there before the first tap.
    RefreshCount();
}

void UIDemoScreen::OnCountButtonClick() {
    ++taps_;
    RefreshCount();
}

void UIDemoScreen::RefreshCount() {
    if (textCount) textCount->SetText("Taps: " + std::to_string(taps_));
}

// Canvas
//   Background                     the soft page colour, edge to edge
//   TextTitle, TextSubtitle        the name of the game and what this screen is
//   CardShadow, Card               a rounded white card in the middle
//     TextCount                    "Taps: N"
//     ButtonCount (+ Text)         the rounded button that counts
std::vector<std::unique_ptr<GameObject>> BuildDemoScene(engine::Engine&) {
    auto canvas = std::make_unique<GameObject>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;

    GameObject& background = canvas->CreateChild("Background");
    background.Rect().StretchToParent();
    // A backdrop has nothing to react to, so it is kept out of the hit test for touches.
    AddShape(background, kBackground, 0.0f).raycastTarget = false;

    GameObject& title = Place(*canvas, "TextTitle", {0.0f, 480.0f}, {960.0f, 180.0f});
    AddText(title, "Tessaly", 140.0f, engine::FontStyle::Bold, kInk);
    GameObject& subtitle = Place(*canvas, "TextSubtitle", {0.0f, 350.0f}, {960.0f, 80.0f});
    AddText(subtitle, "Engine demo", 56.0f, engine::FontStyle::Regular, kMutedInk);

    const Vector2 cardSize{840.0f, 720.0f};
    // The same size as the card but 12 units lower (-192 against -180, with y up), and created
    // first so that the card covers all but its lower edge.
    GameObject& shadow = Place(*canvas, "CardShadow", {0.0f, -192.0f}, cardSize);
    AddShape(shadow, kShadow, 56.0f).raycastTarget = false;
    GameObject& card = Place(*canvas, "Card", {0.0f, -180.0f}, cardSize);
    AddShape(card, kCard, 56.0f).raycastTarget = false;

    GameObject& count = Place(card, "TextCount", {0.0f, 150.0f}, {720.0f, 140.0f});
    auto& textCount = AddText(count, "", 96.0f, engine::FontStyle::Bold, kInk);

    GameObject& button = Place(card, "ButtonCount", {0.0f, -140.0f}, {560.0f, 180.0f});
    // The radius of 90 is half the height of 180, which makes both ends full half circles. This
    // shape keeps raycastTarget as it is, since the button needs the touches.
    AddShape(button, kAccent, 90.0f);
    auto& buttonCount = button.AddComponent<engine::Button>();
    GameObject& caption = button.CreateChild("Text");
    caption.Rect().StretchToParent();
    AddText(caption, "Tap me", 64.0f, engine::FontStyle::Bold, kOnAccent);

    // Comes last because its pointers refer to the button and label made above. They don't own
    // anything: the canvas's object tree does, and the returned list owns the canvas.
    auto& screen = canvas->AddComponent<UIDemoScreen>();
    screen.buttonCount = &buttonCount;
    screen.textCount = &textCount;

    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(canvas));
    return roots;
}

}  // namespace tessaly
