#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

/// Resources the player can be given or asked for. The values are stored in
/// saves; the names are the words of the configuration sheets.
#define MV_RESOURCE_TYPES(X) \
    X(Gem, 0)                \
    X(MergeCoin, 1)          \
    X(IncomeSecond, 2)       \
    X(TimeskipSecond, 3)     \
    X(CommonGizmoCard, 4)    \
    X(RareGizmoCard, 5)      \
    X(EpicGizmoCard, 6)      \
    X(FreeCrate, 7)          \
    X(WoodCrate, 8)          \
    X(CopperCrate, 9)        \
    X(SilverCrate, 10)       \
    X(GoldCrate, 11)         \
    X(PaladiumCrate, 12)     \
    X(FreeResource, 13)      \
    X(None, 14)              \
    X(AutoMerge, 15)         \
    X(AdView, 16)            \
    X(Energy, 17)            \
    X(UpgradeCoin, 19)
MV_DESCRIBED_ENUM(ResourceType, int32_t, MV_RESOURCE_TYPES);

constexpr bool IsCrate(ResourceType t) {
    return t >= ResourceType::FreeCrate && t <= ResourceType::PaladiumCrate;
}

/// Which claim buttons of the idle-income dialog a time skip shows.
#define MV_SKIP_TIME_IDLE_DIALOG_BEHAVIORS(X) X(None, 0) X(HideAd, 1) X(HideGems, 2)
MV_DESCRIBED_ENUM(SkipTimeIdleDialogBehavior, int32_t, MV_SKIP_TIME_IDLE_DIALOG_BEHAVIORS);

}  // namespace game
