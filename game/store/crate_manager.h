#pragma once

#include "game/core/base_manager.h"
#include "game/core/resource_type.h"

namespace game {

/// Not built yet: no rewards are drawn or shown; GrantCrate only counts the crates.
class CrateManager : public BaseManager {
public:
    void Initialize() { BaseManager::Resume(); }
    /// Grants one crate of `type`: draws its rewards, awards them and shows them.
    virtual void GrantCrate(ResourceType type) { ++CratesGranted; }

    int CratesGranted = 0;
};

}  // namespace game
