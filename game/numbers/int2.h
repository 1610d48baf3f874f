#pragma once

#include <cstdint>

#include "engine/math.h"

namespace game {

/// A pair of whole numbers; stored object positions use it.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Int2&) const = default;
    constexpr engine::Vec2 ToVector2() const {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

}  // namespace game
