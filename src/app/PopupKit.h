#pragma once
// What every popup card of the scene is made of: a full-screen root that
// stays inactive until shown, the sliding content with its shadow and face,
// and the title lines on it.

#include <functional>
#include <string>

#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/UiArt.h"
#include "ui/UIPopupController.h"

namespace tessaly::popupkit {

inline constexpr engine::Vector2 kCardSize{900.0f, 1040.0f};

// A popup: a full-screen object (inactive until shown) with its sliding card.
template <class Popup>
Popup& MakePopup(engine::GameObject& canvas, const std::string& name, engine::GameObject*& card,
                 engine::Vector2 size = kCardSize) {
    engine::GameObject& root = kit::Fill(canvas, name);
    auto& popup = root.AddComponent<Popup>();
    engine::GameObject& content = kit::Place(root, "Content", {0.5f, 0.5f}, {0.0f, UIPopupBase::kHiddenY}, size);
    engine::GameObject& shadow = kit::Place(content, "Shadow", {0.5f, 0.5f}, {0.0f, -14.0f}, size);
    kit::Paint(shadow, theme::kShadow.WithAlpha(0.35f), 56.0f);
    engine::GameObject& face = kit::Fill(content, "Card");
    kit::Paint(face, theme::kSurface, 56.0f, true);
    popup.popupContent = &content.Rect();
    root.SetActive(false);
    card = &content;
    return popup;
}

inline engine::Label& Title(engine::GameObject& card, const std::string& text, float y,
                            float size = theme::kTitleSize * 0.8f, theme::Swatch color = theme::kInk,
                            const std::string& name = "Title") {
    engine::GameObject& title = kit::Place(card, name, {0.5f, 0.5f}, {0.0f, y}, {820.0f, size * 1.4f});
    return kit::Text(title, text, size, color, engine::FontStyle::Bold);
}

// A figure of a result card: its caption on the left, its value (the label returned) on the right.
inline engine::Label& FigureRow(engine::GameObject& card, const std::string& caption, const std::string& labelName,
                                float y, theme::Swatch accent, float valueSize) {
    engine::GameObject& row = kit::Place(card, caption + "Row", {0.5f, 0.5f}, {0.0f, y}, {760.0f, 96.0f});
    kit::Paint(row, accent.WithAlpha(0.10f), 32.0f);
    engine::GameObject& name = kit::Place(row, "Caption", {0.0f, 0.5f}, {210.0f, 0.0f}, {360.0f, 60.0f});
    kit::Text(name, caption, theme::kBodySize, theme::kInkSoft, engine::FontStyle::Bold).horizontal =
        engine::HorizontalAlign::Left;
    engine::GameObject& value = kit::Place(row, labelName, {1.0f, 0.5f}, {-180.0f, 0.0f}, {320.0f, 80.0f});
    engine::Label& label = kit::Text(value, "", valueSize, accent, engine::FontStyle::Bold);
    label.horizontal = engine::HorizontalAlign::Right;
    return label;
}

// "Watch again": a solve played back on its own board; hidden until there is one to play.
inline engine::GameObject& WatchAgainButton(engine::GameObject& card, engine::Vector2 at, float width, const UiArt& art,
                                            std::function<void()> watch) {
    kit::ButtonStyle style{theme::kAccent.WithAlpha(0.14f),
                           theme::kAccentDark,
                           {width, 100.0f},
                           art.Sprite("button"),
                           art.Sprite("icon_play")};
    style.textSize = 34.0f;
    engine::GameObject& button =
        kit::MakeButton(card, "OnWatchAgainButtonClick", {0.5f, 0.5f}, at, style, "Watch again", std::move(watch))
            .gameObject();
    button.SetActive(false);
    return button;
}

// "Copy board" and "Copy solve" side by side at the height, and the note under them of how the copy went.
struct CopyRow {
    engine::GameObject* board = nullptr;
    engine::GameObject* solve = nullptr;  // hidden until the solve is known
    engine::Label* note = nullptr;
};
inline CopyRow MakeCopyRow(engine::GameObject& card, float y, const UiArt& art, std::function<void()> copyBoard,
                           std::function<void()> copySolve) {
    kit::ButtonStyle copy{theme::kBackground, theme::kInk, {300.0f, 84.0f}, art.Sprite("button"), nullptr};
    copy.textSize = 32.0f;
    CopyRow row;
    row.board = &kit::MakeButton(card, "OnCopyBoardButtonClick", {0.5f, 0.5f}, {-160.0f, y}, copy, "Copy board",
                                 std::move(copyBoard))
                     .gameObject();
    row.solve = &kit::MakeButton(card, "OnCopySolveButtonClick", {0.5f, 0.5f}, {160.0f, y}, copy, "Copy solve",
                                 std::move(copySolve))
                     .gameObject();
    row.solve->SetActive(false);
    engine::GameObject& note = kit::Place(card, "copyNote", {0.5f, 0.5f}, {0.0f, y - 70.0f}, {780.0f, 44.0f});
    row.note = &kit::Text(note, "", theme::kCaptionSize * 0.85f, theme::kInkSoft);
    return row;
}

}  // namespace tessaly::popupkit
