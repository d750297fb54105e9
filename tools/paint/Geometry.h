#pragma once

#include <cmath>
#include <numbers>

namespace tessaly::paint {

inline constexpr float kPi = std::numbers::pi_v<float>;

// A position or offset on the picture, in pixels from the top-left corner.
struct Point {
    float x = 0;
    float y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Point operator*(float s, Point a) { return {a.x * s, a.y * s}; }
};

inline float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

inline constexpr Point lerp(Point a, Point b, float t) { return a + (b - a) * t; }

// The point at `radius` from `centre` in direction `angle` (radians, clockwise from +x on screen).
inline Point polar(Point centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// An affine map of the plane, used to place, turn and mirror shapes drawn around the origin.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The map that applies `first`, then this one.
    constexpr Affine after(const Affine& first) const {
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    static constexpr Affine translate(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
    static constexpr Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float angle) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Turns by `angle` about `pivot`, for shapes drawn in place.
    static Affine rotateAbout(Point pivot, float angle) {
        return translate(pivot).after(rotate(angle)).after(translate(Point{} - pivot));
    }
    // Turns by `angle` and scales by `size` about the origin, then moves the origin to `at`.
    static Affine place(Point at, float angle = 0, float size = 1) {
        return translate(at).after(rotate(angle)).after(scale(size, size));
    }
};

}  // namespace tessaly::paint
