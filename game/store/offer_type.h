#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

enum class OfferType : int32_t {
    InstantIncome = 0,
    InstantGems = 1,
    InstantMergeCoins = 2,
    InstantGizmo = 3,
    InstantTimeskip = 4,
};

template <>
struct EnumInfo<OfferType> {
    static constexpr std::string_view kTypeName = "OfferType";
    static constexpr EnumEntry kEntries[] = {
        {"InstantIncome", 0}, {"InstantGems", 1}, {"InstantMergeCoins", 2},
        {"InstantGizmo", 3},  {"InstantTimeskip", 4},
    };
};

}  // namespace game
