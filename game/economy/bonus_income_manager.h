#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: the bonus-income boost; the multipliers stay 1, AddTime does nothing.
class BonusIncomeManager : public BaseManager {
public:
    /// Lengthens a running boost by `seconds`, or starts one of `seconds`.
    virtual void AddTime(float seconds) {}
    /// The multiplier of the current tier (1 without a boost).
    virtual float BonusMultiplier() const { return 1; }
    /// BonusMultiplier while a boost runs, else 1.
    virtual double IncomeMultiplier() const { return 1; }
    /// Boost seconds left at the last save (may be negative).
    virtual float BoostTimeRemainingOnSuspend() const { return 0; }
};

}  // namespace game
