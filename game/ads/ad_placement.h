#pragma once
// Where a rewarded advert is shown from; the value's name is the placement
// text the advert service and the analytics events receive.

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

#define MV_AD_PLACEMENTS(X)      \
    X(IdleIncome2x, 0)           \
    X(ReduceMaxedCooldown, 1)    \
    X(ReducePowerCooldown, 2)    \
    X(BonusIncome2x, 3)          \
    X(OfferInstantIncome, 4)     \
    X(OfferInstantGems, 5)       \
    X(OfferInstantMergeCoins, 6) \
    X(OfferInstantGizmo, 7)      \
    X(OfferInstantTimeSkip, 8)   \
    X(OfferAutoMerge, 9)         \
    X(BannerAdTop, 10)
MV_DESCRIBED_ENUM(AdPlacement, int32_t, MV_AD_PLACEMENTS);

}  // namespace game
