#pragma once

#include "engine/math.h"

namespace game {

/// A pair of 64-bit floats (positions that must not lose precision).
struct Double2 {
    double x = 0;
    double y = 0;

    static constexpr Double2 Zero() { return {0, 0}; }

    constexpr Double2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Double2 operator/(double s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Double2&) const = default;
    /// Each component narrowed to a 32-bit float.
    constexpr engine::Vec2 ToVector2() const {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

}  // namespace game
