#pragma once

#include <cstdint>

#include "game/core/base_manager.h"

namespace game {

/// Prestige tiers and the income multiplier. Not built yet: Regenesis itself.
class PrestigeManager : public BaseManager {
public:
    /// The first tier whose TierMaxProfitMultiplier reaches the player's
    /// PrestigeMultiplier; the last tier when none does (0 without tiers).
    int32_t CurrentPrestigeLevel() const;
    /// Sets PrestigeMultiplier to 0.9 × the tier's TierMaxProfitMultiplier.
    void SetCurrentPrestigeLevel(int32_t level);
    /// The player's PrestigeMultiplier.
    double CurrentPrestigeMultiplier() const;
};

}  // namespace game
