/*
 * Lists each enum's names and numbers once as an X-macro, from which the described enum is built,
 * so a new entry is added there alone.
 */
#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

#define MV_POWER_TYPES(X) \
    X(DragObjects, 0)     \
    X(AttractMatches, 1)  \
    X(SpeedMultiply, 2)   \
    X(IncomeMultiply, 3)  \
    X(ObjectDiscount, 4)  \
    X(AutoMerge, 5)
MV_DESCRIBED_ENUM(PowerType, int32_t, MV_POWER_TYPES);

/// The state of one power slot.
#define MV_POWER_STATES(X) X(Ready, 0) X(Executing, 1) X(Cooling, 2) X(SelectingNewPower, 3)
MV_DESCRIBED_ENUM(PowerState, int32_t, MV_POWER_STATES);

}  // namespace game
