#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// The timed powers and their slots.
class PowerManager : public BaseManager {
public:
    /// Product of the strengths of running income powers.
    double IncomeMultiplier = 1;

    void SetPowerStates(std::vector<game::PowerStateData> states) { powerStates = std::move(states); }
    std::vector<game::PowerStateData> GetPowerStateData() const { return powerStates; }

protected:
    std::vector<game::PowerStateData> powerStates;
};

}  // namespace game
