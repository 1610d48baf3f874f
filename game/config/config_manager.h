#pragma once

#include <memory>
#include <string>

#include "game/core/base_manager.h"

namespace game {

struct Config;

/// Decides which configuration text the game runs with.
class ConfigManager : public BaseManager {
public:
    ConfigManager();
    ~ConfigManager() override;

    /// The configuration text shipped with the game.
    std::string DefaultConfigTextAsset;

protected:
    void ColdBoot() override;

    // Holders that have been Game.Config; kept alive for the process because
    // their lists may still be referenced.
    std::vector<std::unique_ptr<Config>> holders;
};

}  // namespace game
