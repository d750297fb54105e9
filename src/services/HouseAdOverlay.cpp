/*
 * Builds and animates the full-screen advert, and the short notice that follows an early close.
 * BuildHouseAdOverlay puts together a canvas whose components then run by themselves: the
 * promotion draws its board, the countdown calls onRewarded, and the close button, clicked
 * directly or through HouseAdKeys, calls onClose. All timing here uses unscaledDeltaTime, because
 * the advert's owner sets the game's time scale to zero while the overlay is up.
 */
#include "services/HouseAdOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {

// Above the game's canvases and popups.
constexpr int kOverlaySortOrder = 1000;
constexpr engine::Color kBackdrop{0.07f, 0.09f, 0.16f, 1.0f};
constexpr engine::Color kBoardColor{0.15f, 0.19f, 0.32f, 1.0f};
constexpr engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kAccent{0.98f, 0.74f, 0.22f, 1.0f};
constexpr std::array<engine::Color, 8> kTileColors = {{{0.93f, 0.38f, 0.36f, 1},
                                                       {0.98f, 0.62f, 0.27f, 1},
                                                       {0.97f, 0.82f, 0.30f, 1},
                                                       {0.52f, 0.80f, 0.40f, 1},
                                                       {0.30f, 0.75f, 0.72f, 1},
                                                       {0.33f, 0.58f, 0.91f, 1},
                                                       {0.56f, 0.45f, 0.88f, 1},
                                                       {0.86f, 0.43f, 0.74f, 1}}};
// The gap walks this loop of cells around the board, one slide every kSlideSeconds.
constexpr std::array<int, 8> kGapPath = {8, 7, 4, 5, 2, 1, 0, 3};
constexpr double kSlideSeconds = 0.45;

// With the pivot at the centre, offset is the distance from the anchor point to the middle of the
// child, whatever its size.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(name);
    engine::RectTransform& rect = child.Rect();
    rect.SetAnchor(anchor);
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return child;
}

engine::Label& Caption(engine::GameObject& object, const std::string& text, float size, engine::Color color,
                       engine::FontStyle style) {
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.style = style;
    return label;
}

}  // namespace

void HousePromotion::Update() { elapsed_ += engine().Time().unscaledDeltaTime; }

void HousePromotion::Draw(engine::DrawContext& context, const engine::Rect& screenRect) {
    const float alpha = context.alpha * color.a;
    const float side = std::min(screenRect.width, screenRect.height);
    // The largest square that fits the given rectangle, centred in it.
    const engine::Rect board{screenRect.Center().x - side / 2, screenRect.Center().y - side / 2, side, side};
    context.renderer.FillRoundedRect(board, side * 0.06f, kBoardColor.WithAlpha(alpha));

    // Which slide is under way and how far along it is.
    const double slides = elapsed_ / kSlideSeconds;
    // After 1.0 s, 1.0 / 0.45 gives 2.22 slides: step 2, with 0.22 of that slide done. After 4.0 s
    // the quotient is 8.89, which wraps to step 0 at 0.89.
    const int step = static_cast<int>(slides) % static_cast<int>(kGapPath.size());
    const float progress = static_cast<float>(slides - std::floor(slides));
    // Smoothstep: the slide starts and ends slowly. A progress of 0.25 becomes about 0.16, while
    // 0, 0.5 and 1 stay as they are.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    // Replay the loop to this step: each slide moves the tile at the next path cell into the gap.
    std::array<int, 9> cells{};  // cell -> tile (0 for the gap)
    for (int cell = 0; cell < 8; ++cell) cells[cell] = cell + 1;
    cells[8] = 0;
    // The board is rebuilt on each draw, so elapsed_ is the only state of the animation. At step
    // 2, tile 8 has gone from cell 7 to 8 and tile 5 from cell 4 to 7, which leaves the gap at
    // cell 4 and tile 6 in cell 5 as the one now moving.
    for (int done = 0; done < step; ++done) {
        const int gap = kGapPath[done];
        const int from = kGapPath[(done + 1) % kGapPath.size()];
        std::swap(cells[gap], cells[from]);
    }
    const int gap = kGapPath[step];
    const int moving = kGapPath[(step + 1) % kGapPath.size()];

    const float margin = side * 0.04f;
    // Three cells and four margins fill the side: for a side of 720 the margin is 28.8 and each
    // cell 201.6.
    const float cellSide = (side - margin * 4) / 3;
    auto cellOrigin = [&](int cell) {
        return engine::Vector2{board.x + margin + (cell % 3) * (cellSide + margin),
                               board.y + margin + (cell / 3) * (cellSide + margin)};
    };
    for (int cell = 0; cell < 9; ++cell) {
        const int tile = cells[cell];
        if (tile == 0) continue;
        engine::Vector2 at = cellOrigin(cell);
        // The moving tile still belongs to its old cell in the array; only its drawn position runs
        // toward the gap. The swap appears in the replay once the step goes up.
        if (cell == moving) {
            const engine::Vector2 to = cellOrigin(gap);
            at = {at.x + (to.x - at.x) * eased, at.y + (to.y - at.y) * eased};
        }
        // A gentle pulse, so the promotion breathes even between slides.
        const float pulse = 0.9f + 0.1f * static_cast<float>(std::sin(elapsed_ * 3.0 + tile));
        // Tiles count from 1 because 0 marks the gap, so the colour index is one less.
        const engine::Color base = kTileColors[static_cast<std::size_t>(tile - 1)];
        // The pulse runs between 0.8 and 1.0 and scales the colour alone, leaving the alpha as the
        // canvas gave it.
        context.renderer.FillRoundedRect({at.x, at.y, cellSide, cellSide}, cellSide * 0.14f,
                                         engine::Color{base.r * pulse, base.g * pulse, base.b * pulse, alpha});
    }
}

// The early return keeps onFinished to a single call, and clamping at zero means a long frame
// cannot leave a negative time.
void HouseAdCountdown::Update() {
    if (finished_) return;
    secondsLeft = std::max(0.0f, secondsLeft - engine().Time().unscaledDeltaTime);
    finished_ = secondsLeft <= 0.0f;
    Show();
    if (!finished_) return;
    // Calls a copy, so the callback may replace onFinished or destroy this component without
    // destroying the function that is running.
    if (auto finished = onFinished) finished();
}

void HouseAdCountdown::Show() {
    if (!label) return;
    // Rounded up, so 4.2 s left reads as 5. The number does not reach 0, because at zero seconds
    // finished_ is set and the other text takes over.
    label->SetText(finished_ ? "Reward earned!"
                             : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void HouseAdKeys::OnEnable() { engine().Keys().Hold(this); }

void HouseAdKeys::OnDisable() { engine().Keys().Release(this); }

void HouseAdKeys::Update() {
    for (const engine::KeyPress& key : engine().Keys().PressedFor(this)) {
        if ((key.name == "Escape" || key.name == "AC Back") && close) {
            // The click runs the close listener, which may destroy this overlay, so the loop ends
            // here and further presses in the same frame are left alone.
            close->Click();
            return;
        }
    }
}

void HouseAdNotice::Update() {
    shown_ += engine().Time().unscaledDeltaTime;
    // Fully there for most of its time, then gone in the last half second.
    const float fade = std::clamp((kSeconds - shown_) / 0.5f, 0.0f, 1.0f);
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(fade);
    // The notice removes itself; the advert that builds it keeps no reference.
    if (shown_ >= kSeconds) engine().Destroy(gameObject());
}

// The engine owns the returned root, and the caller ends the advert by destroying it. onRewarded
// runs at most once, but onClose is a plain button listener and can be called again on a further
// click, so it has to tolerate repeats.
engine::GameObject& BuildHouseAdOverlay(engine::Engine& engine, float countdownSeconds,
                                        std::function<void()> onRewarded, std::function<void()> onClose) {
    auto root = std::make_unique<engine::GameObject>("HouseAd");
    root->AddComponent<engine::Canvas>().sortOrder = kOverlaySortOrder;
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;

    // The backdrop takes every touch, so nothing reaches the game beneath.
    engine::GameObject& backdrop = root->CreateChild("Backdrop");
    backdrop.Rect().StretchToParent(0, 0, 0, 0);
    auto& shade = backdrop.AddComponent<engine::Image>();
    shade.color = kBackdrop;
    shade.raycastTarget = true;

    Caption(Child(backdrop, "Title", {0.5f, 0.5f}, {0, 640}, {900, 140}), "Tessaly", 120, kAccent,
            engine::FontStyle::Bold);
    Caption(Child(backdrop, "Tagline", {0.5f, 0.5f}, {0, 500}, {900, 80}), "Slide the tiles. Solve the picture.", 52,
            kInk, engine::FontStyle::Regular);
    // Not a touch target itself, so touches on the board land on the backdrop behind it.
    Child(backdrop, "Promotion", {0.5f, 0.5f}, {0, 20}, {720, 720}).AddComponent<HousePromotion>().raycastTarget =
        false;

    engine::GameObject& countdownObject = Child(backdrop, "Countdown", {0.5f, 0.5f}, {0, -520}, {900, 100});
    auto& countdown = countdownObject.AddComponent<HouseAdCountdown>();
    // The caption starts empty and gets its text from the countdown's first Update.
    countdown.label = &Caption(countdownObject, "", 60, kInk, engine::FontStyle::Bold);
    countdown.secondsLeft = countdownSeconds;
    countdown.onFinished = std::move(onRewarded);

    // Anchored to the corner with its centre 100 units in from both edges, so the 120-unit button
    // leaves a gap of 40.
    engine::GameObject& close = Child(backdrop, "Close", {1.0f, 1.0f}, {-100, -100}, {120, 120});
    auto& face = close.AddComponent<engine::Image>();
    face.color = engine::Color{1, 1, 1, 0.22f};
    face.cornerFraction = 0.5f;
    face.raycastTarget = true;
    Caption(Child(close, "Cross", {0.5f, 0.5f}, {0, 0}, {120, 120}), "X", 64, kInk, engine::FontStyle::Bold);
    auto& closeButton = close.AddComponent<engine::Button>();
    closeButton.AddListener(std::move(onClose));
    // The keys click the same button, so both ways of closing run one listener. The pointer stays
    // valid when root is moved below, as only ownership changes hands.
    root->AddComponent<HouseAdKeys>().close = &closeButton;

    engine::GameObject& placed = engine.AddRoot(std::move(root));
    // The overlay has to outlast a scene change: game time is restored through Close or the
    // advert's destructor, and both look for a living overlay first.
    engine.DontDestroyOnLoad(placed);
    return placed;
}

engine::GameObject& BuildForfeitNotice(engine::Engine& engine) {
    auto root = std::make_unique<engine::GameObject>("HouseAdNotice");
    root->AddComponent<engine::Canvas>().sortOrder = kOverlaySortOrder;
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;
    // HouseAdNotice looks this group up to fade the whole notice; without it the text would stay
    // solid and then vanish at once.
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<HouseAdNotice>();

    // A pill in the middle of the screen that lets every touch through.
    engine::GameObject& pill = Child(*root, "Pill", {0.5f, 0.5f}, {0, 0}, {860, 130});
    auto& face = pill.AddComponent<engine::Image>();
    face.color = kBackdrop.WithAlpha(0.92f);
    face.cornerFraction = 0.5f;
    face.raycastTarget = false;
    Caption(Child(pill, "Text", {0.5f, 0.5f}, {0, 0}, {820, 110}), "Closed early: reward forfeited", 52, kInk,
            engine::FontStyle::Bold)
        .raycastTarget = false;

    engine::GameObject& placed = engine.AddRoot(std::move(root));
    // Kept across scene loads, so a close handler that changes the scene does not cut the message
    // short.
    engine.DontDestroyOnLoad(placed);
    return placed;
}

}  // namespace tessaly
