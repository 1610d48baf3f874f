#include "game/economy/prestige_manager.h"

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

int32_t PrestigeManager::CurrentPrestigeLevel() const {
    const auto& tiers = game->Config->PrestigeConfigList;
    if (tiers.empty()) return 0;
    double multiplier = game->PlayerData->PrestigeMultiplier;
    for (size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].TierMaxProfitMultiplier >= multiplier) return static_cast<int32_t>(i);
    return static_cast<int32_t>(tiers.size() - 1);
}

void PrestigeManager::SetCurrentPrestigeLevel(int32_t level) {
    const auto& tiers = game->Config->PrestigeConfigList;
    if (level < 0 || static_cast<size_t>(level) >= tiers.size()) return;
    game->PlayerData->PrestigeMultiplier =
        0.9 * tiers[static_cast<size_t>(level)].TierMaxProfitMultiplier;
}

double PrestigeManager::CurrentPrestigeMultiplier() const {
    return game->PlayerData->PrestigeMultiplier;
}

}  // namespace game
