#include "game/economy/income_tracker.h"

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

void IncomeTracker::ClaimIdleIncome(double multiplier) {
    PlayerPropertiesData& p = *game->PlayerData;
    double amount = p.UnclaimedIdleIncome * multiplier;
    p.UnclaimedIdleIncome = 0;
    p.UnclaimedIdleDuration = 0;
    game->SetEnergy(p.Energy + amount);
}

}  // namespace game
