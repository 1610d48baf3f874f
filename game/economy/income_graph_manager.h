#pragma once

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Not built yet: nothing samples the income rate; it only keeps the saved graph data.
class IncomeGraphManager : public BaseManager {
public:
    void SetPersistedData(game::IncomeGraphData data) { persisted = std::move(data); }
    const game::IncomeGraphData& PersistedData() const { return persisted; }

protected:
    game::IncomeGraphData persisted;
};

}  // namespace game
