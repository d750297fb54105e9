#pragma once
// A cell of the board: x the column (0 at the left), y the row (0 at the top).

#include <cstdint>

namespace tessaly {

struct Vec2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vec2() = default;
    // Column first, then row.
    constexpr Vec2(std::int32_t column, std::int32_t row) : x(column), y(row) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2& operator+=(Vec2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace tessaly
