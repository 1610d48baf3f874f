/*
 * Lists the instant offer types as one X-macro, from which MV_DESCRIBED_ENUM makes the enum.
 */
#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

#define MV_OFFER_TYPES(X)   \
    X(InstantIncome, 0)     \
    X(InstantGems, 1)       \
    X(InstantMergeCoins, 2) \
    X(InstantGizmo, 3)      \
    X(InstantTimeskip, 4)
MV_DESCRIBED_ENUM(OfferType, int32_t, MV_OFFER_TYPES);

}  // namespace game
