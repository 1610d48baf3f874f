#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Measures how fast the player earns Energy: the idle and the realtime rate.
class IncomeTracker : public BaseManager {
public:
    /// One moving average of income per second.
    class Tracker {
    public:
        double MovingAverage() const { return movingAverage; }
        void SetMovingAverage(double value) { movingAverage = value; }

    private:
        double movingAverage = 0;
    };

    Tracker IdleIncomeTracker;
    Tracker RealtimeIncomeTracker;

    void Initialize() { BaseManager::Resume(); }
    /// Pays the unclaimed idle income × `multiplier` and clears both unclaimed fields.
    void ClaimIdleIncome(double multiplier);
};

}  // namespace game
