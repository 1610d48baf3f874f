#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

enum class PowerType : int32_t {
    DragObjects = 0,
    AttractMatches = 1,
    SpeedMultiply = 2,
    IncomeMultiply = 3,
    ObjectDiscount = 4,
    AutoMerge = 5,
};

template <>
struct EnumInfo<PowerType> {
    static constexpr std::string_view kTypeName = "PowerType";
    static constexpr EnumEntry kEntries[] = {
        {"DragObjects", 0},    {"AttractMatches", 1}, {"SpeedMultiply", 2},
        {"IncomeMultiply", 3}, {"ObjectDiscount", 4}, {"AutoMerge", 5},
    };
};

/// The state of one power slot.
enum class PowerState : int32_t { Ready = 0, Executing = 1, Cooling = 2, SelectingNewPower = 3 };

template <>
struct EnumInfo<PowerState> {
    static constexpr std::string_view kTypeName = "PowerState";
    static constexpr EnumEntry kEntries[] = {
        {"Ready", 0}, {"Executing", 1}, {"Cooling", 2}, {"SelectingNewPower", 3}};
};

}  // namespace game
