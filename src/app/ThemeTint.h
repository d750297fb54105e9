#pragma once
// How the screens follow the theme: everything painted in a colour that
// differs between the themes carries a Themed component, and changing the
// theme asks each one to take its colours in the new scheme. Text is drawn from white glyphs tinted at
// draw time, so no text needs building again.

#include "app/Theme.h"
#include "engine/Component.h"

namespace engine {
class Engine;
class Graphic;
}  // namespace engine

namespace tessaly {

// The scheme the player's choice (or the desktop) asks for now.
theme::Scheme CurrentScheme();

// Something on screen whose colours depend on the theme. Plain tints take
// their colours first; others (a state's colours, a screen's background) after them.
class Themed : public engine::Component {
public:
    virtual void ApplyScheme(theme::Scheme scheme) = 0;
};

// One graphic in one palette colour.
class ThemeTint : public Themed {
public:
    engine::Graphic* graphic = nullptr;

    // A new colour at once, alpha and all, in the current scheme.
    void Set(theme::Swatch swatch);
    // The colour in `scheme`, keeping the graphic's alpha (it may be fading).
    void ApplyScheme(theme::Scheme scheme) override;

private:
    theme::Swatch swatch_;
};

// Paints `graphic` in `swatch` for the current scheme, and keeps it in that colour
// across theme changes where the swatch has a dark face of its own.
void Tint(engine::Graphic& graphic, theme::Swatch swatch);

// Turns every screen of the running scenes to `scheme`.
void ApplyScheme(engine::Engine& engine, theme::Scheme scheme);

}  // namespace tessaly
