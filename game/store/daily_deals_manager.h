#pragma once

#include <vector>

#include "game/core/base_manager.h"
#include "game/persistence/game_state_data.h"

namespace game {

/// Not built yet: the daily deals; it keeps the saved deals and moves their refresh time.
class DailyDealsManager : public BaseManager {
public:
    void Initialize() { BaseManager::Resume(); }
    /// Moves the next refresh `seconds` later (skipped game time leaves the wait unchanged).
    void AddTimeUntilRefresh(float seconds);
    /// The saved game's own list (handed over at resume step 7).
    std::vector<DailyDealStateData>* DealStates = nullptr;
};

}  // namespace game
