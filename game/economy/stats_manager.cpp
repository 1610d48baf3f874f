#include "game/economy/stats_manager.h"

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

void StatsManager::ColdBoot() { ++game->PlayerData->ColdBootCount; }

void StatsManager::Resume() {
    BaseManager::Resume();
    ++game->PlayerData->SessionCount;
}

}  // namespace game
