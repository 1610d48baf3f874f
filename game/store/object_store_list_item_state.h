#pragma once

#include <cstdint>

#include "game/core/enum_traits.h"

namespace game {

/// The nine states of an object store item.
enum class ObjectStoreListItemState : int32_t {
    Default = 0,
    Locked = 1,
    Normal = 2,
    ZapCharging = 3,
    ReadyToZap = 4,
    Zapping = 5,
    ReadyToPromote = 6,
    Promoting = 7,
    Promoted = 8,
};

template <>
struct EnumInfo<ObjectStoreListItemState> {
    static constexpr std::string_view kTypeName = "ObjectStoreListItemState";
    static constexpr EnumEntry kEntries[] = {
        {"Default", 0},   {"Locked", 1},         {"Normal", 2},
        {"ZapCharging", 3}, {"ReadyToZap", 4},   {"Zapping", 5},
        {"ReadyToPromote", 6}, {"Promoting", 7}, {"Promoted", 8},
    };
};

}  // namespace game
