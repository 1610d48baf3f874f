/*
 * Keeps the item states in one X-macro list that MV_DESCRIBED_ENUM expands, so adding a state
 * means adding one row here, with its number written out.
 */
#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

/// The nine states of an object store item.
#define MV_OBJECT_STORE_LIST_ITEM_STATES(X) \
    X(Default, 0)                           \
    X(Locked, 1)                            \
    X(Normal, 2)                            \
    X(ZapCharging, 3)                       \
    X(ReadyToZap, 4)                        \
    X(Zapping, 5)                           \
    X(ReadyToPromote, 6)                    \
    X(Promoting, 7)                         \
    X(Promoted, 8)
MV_DESCRIBED_ENUM(ObjectStoreListItemState, int32_t, MV_OBJECT_STORE_LIST_ITEM_STATES);

}  // namespace game
