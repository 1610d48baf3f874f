/*
 * Counts cold boots and sessions and adds up play time in the player's data, and measures the
 * install's age on the trusted clock.
 */
#include "game/economy/stats_manager.h"

#include "engine/time.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"

namespace game {

void StatsManager::ColdBoot() {
    ++game->PlayerData->ColdBootCount;
}

void StatsManager::Resume() {
    BaseManager::Resume();
    ++game->PlayerData->SessionCount;
}

void StatsManager::Update() {
    // Frames may come before the player data exists; ColdBoot and Resume need it in place.
    if (game->PlayerData == nullptr) return;
    float frame = engine::Time::unscaledDeltaTime();
    if (frame < kLongestCountedFrame) game->PlayerData->SecondsInApp += frame;
}

double StatsManager::SecondsSinceInstall() const {
    return game->TimeManager->TrustedGameTimestamp() - game->PlayerData->InstallTimestamp;
}

}  // namespace game
