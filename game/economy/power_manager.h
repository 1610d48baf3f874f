#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/economy/power_type.h"
#include "game/persistence/game_state_data.h"
#include "game/util/enum_counter.h"

namespace game {

/// Not built yet: the timed powers; none can start, it keeps the saved power states.
class PowerManager : public BaseManager {
public:
    /// Product of the strengths of running income powers.
    double IncomeMultiplier = 1;
    /// Running powers per type: starting one counts it up, its clean-up down.
    EnumCounter<PowerType> powerCount;
    /// Running speed or income powers: income earned meanwhile is not idle income.
    int32_t IncomeModifierCount = 0;

    /// Whether a power of `type` is running.
    bool IsPowerActive(PowerType type) const { return powerCount.Get(type) > 0; }
    /// Whether a speed or income power is running (a discount or auto-merge does not count).
    bool IsAnyPowerActive() const { return IncomeModifierCount > 0; }

    void SetPowerStates(std::vector<game::PowerStateData> states) {
        powerStates = std::move(states);
    }
    std::vector<game::PowerStateData> GetPowerStateData() const { return powerStates; }

protected:
    std::vector<game::PowerStateData> powerStates;
};

}  // namespace game
