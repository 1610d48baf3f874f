#include "game/store/daily_deals_manager.h"

#include "game/core/game.h"

namespace game {

void DailyDealsManager::AddTimeUntilRefresh(float seconds) {
    if (game != nullptr && game->PlayerData != nullptr)
        game->PlayerData->DailyDealRefreshAt += seconds;
}

}  // namespace game
