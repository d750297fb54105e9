/*
 * Paints a graphic in the colour its swatch has in the current scheme, and remembers the swatch
 * where it varies between schemes. Tint updates the ThemeTint already tied to the graphic or adds
 * one; the free ApplyScheme later walks the Themed components it finds, and each repaints itself.
 */
#include "app/ThemeTint.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "ui/ThemeChoice.h"

namespace tessaly {

theme::Scheme CurrentScheme() { return ThemeChoice::Dark() ? theme::Scheme::Dark : theme::Scheme::Light; }

void ThemeTint::Set(theme::Swatch swatch) {
    swatch_ = swatch;
    if (graphic) graphic->color = swatch.In(CurrentScheme());
}

void ThemeTint::ApplyScheme(theme::Scheme scheme) {
    if (!graphic) return;
    const float alpha = graphic->color.a;
    graphic->color = swatch_.In(scheme).WithAlpha(alpha);
}

void Tint(engine::Graphic& graphic, theme::Swatch swatch) {
    for (ThemeTint* tint : graphic.gameObject().GetComponents<ThemeTint>()) {
        // An object can hold tints for several graphics, so the match is by pointer. A found tint
        // is reused even for a swatch that does not vary; otherwise its old swatch would return at
        // the next theme change.
        if (tint->graphic == &graphic) {
            tint->Set(swatch);
            return;
        }
    }
    if (!swatch.Varies()) {
        graphic.color = swatch.light;
        return;
    }
    auto& tint = graphic.gameObject().AddComponent<ThemeTint>();
    tint.graphic = &graphic;
    tint.Set(swatch);
}

void ApplyScheme(engine::Engine& engine, theme::Scheme scheme) {
    // Plain tints first: the components that restyle a whole state set their colours over them.
    const std::vector<Themed*> themed = engine.FindObjectsOfType<Themed>(true);
    for (Themed* each : themed) {
        if (dynamic_cast<ThemeTint*>(each)) each->ApplyScheme(scheme);
    }
    for (Themed* each : themed) {
        if (!dynamic_cast<ThemeTint*>(each)) each->ApplyScheme(scheme);
    }
}

}  // namespace tessaly
