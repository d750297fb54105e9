/*
 * Contrast compares the luminances of two colours; since Luminance ignores alpha, a translucent
 * colour has to go through Over first.
 */
#pragma once
// WCAG relative luminance and contrast ratio, and a translucent colour laid over another.

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace test_support {

inline double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
inline double Luminance(engine::Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
inline double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant. White against black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
inline engine::Color Over(engine::Color top, engine::Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1.0f};
}

}  // namespace test_support
