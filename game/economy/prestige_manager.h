#pragma once
// Regenesis: the run's income earns a permanent Energy multiplier along two
// curves (one saturating, one a power of the income); once it passes the
// tier's goal the player may restart the universe from an earlier object and
// keep the multiplier. The player's level is the tier the multiplier has
// reached. The sequence runs on tweens; saves are held from its first save to
// its last, so a game killed halfway restarts from before it, never from half
// a reset.

#include <cstdint>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/config/config_records.h"
#include "game/core/base_manager.h"

namespace game {

class PrestigeManager : public BaseManager {
public:
    /// Seconds of the universe's shrink before the reset.
    static constexpr float kSequenceTime = 1.3f;
    /// Seconds of the white flash after the reset.
    static constexpr float kFlashTime = 3.3f;
    /// Engine time scale while the objects are pulled in.
    static constexpr float kReadyTimeScale = 0.25f;

    /// HUD image shown while a prestige is possible (set with the scene; may be null).
    engine::Transform* PrestigeAvailableIndicator = nullptr;
    /// From the click on the dialog's button until the sequence ends.
    bool IsPrestiging = false;

    /// The first tier whose TierMaxProfitMultiplier reaches the player's
    /// PrestigeMultiplier; the last tier when none does (0 without tiers).
    int32_t CurrentPrestigeLevel() const;
    /// Sets PrestigeMultiplier to 0.9 × the tier's TierMaxProfitMultiplier.
    void SetCurrentPrestigeLevel(int32_t level);
    /// The tier row at CurrentPrestigeLevel (all zeros without tiers).
    PrestigeConfig CurrentPrestigeConfig() const;
    /// The player's PrestigeMultiplier.
    double CurrentPrestigeMultiplier() const;
    /// 1 at level 0, else the maximum of the tier below.
    double PreviousLevelProfitMultiplier() const;
    double NextLevelProfitMultiplier() const;

    /// The multiplier this run has earned (0 for a curve the tier leaves undefined).
    double GetErfProfitMutliplierAccrued() const;
    double GetExponentialProfitMultiplierAccrued() const;
    double GetProfitMutliplierAccrued() const;
    /// 0.5 in the lower half of a tier above the first, else 1.
    double GetProgressPercentageForPrestige() const;
    double GetProfitMultiplierGoalForPrestige() const;
    bool CanPrestige() const;
    float GetNextPrestigeUnlockProgress() const;
    float GetPrestigeTierProgress(double additionalBonus) const;
    int32_t GetStartingObjectIdAfterPrestige() const;
    ObjectConfig GetObjectConfigAfterPrestige() const;
    /// Diameter of the best object unlocked over the starting object's.
    float GetScaleDecrease() const;

    /// Shows the indicator exactly when a prestige is possible.
    void UpdatePrestigeIcon();
    /// The click on the dialog's button: the sequence is under way.
    void BeginPrestige();
    /// The beat after the count-up: slow time, fade the fixtures, pull the objects in.
    void PrestigeReady();
    /// Held save, then the universe shrinks; FinishPrestige when it is done.
    void DoPrestigeSequence();
    /// Resets the run and keeps the multiplier; saves and raises the events.
    void FinishPrestige();

protected:
    void ColdBoot() override;

private:
    engine::Routine CheckLoop();
    void FlipIcon();
};

}  // namespace game
