#include "game/config/config_manager.h"

#include "game/config/config.h"
#include "game/core/game.h"

namespace game {

ConfigManager::ConfigManager() = default;
ConfigManager::~ConfigManager() = default;

void ConfigManager::ColdBoot() {
    holders.push_back(std::make_unique<Config>());
    game->Config = holders.back().get();
}

}  // namespace game
