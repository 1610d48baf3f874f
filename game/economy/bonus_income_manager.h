#pragma once
// The bonus income boost: a meter of time the player fills with gems or
// videos, draining in trusted game time; the more time is left, the higher
// the tier and its Energy multiplier. The boost lives only in the player's
// record (its start and total length), so it needs no timer, survives
// restarts and drains while the game is closed.

#include <random>

#include "engine/routine.h"
#include "game/core/base_manager.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BonusIncomeManager : public BaseManager {
public:
    // The HUD's bonus button, its meter and its label; set with the scene (may be null).
    engine::Transform* BonusIncomeButton = nullptr;
    engine::ui::Image* ProgressBarImage = nullptr;
    engine::ui::Text* BoostTimeText = nullptr;

    /// Seconds left now, never below 0.
    float BoostTimeRemaining() const;
    bool IsActive() const { return BoostTimeRemaining() > 0; }
    /// A full meter: one tier's time per tier.
    float MaxBonusTime() const;
    /// Time left as a share of a full meter, 0 to 1.
    float BoostProgressPercent() const;
    /// The multiplier of the tier whose band of time holds the time left:
    /// (0, d] the lowest, (d, 2d] the next... (1 without a boost or tiers).
    virtual float BonusMultiplier() const;
    /// BonusMultiplier while a boost runs, else 1.
    virtual double IncomeMultiplier() const;
    /// Which gem price a full tier costs now.
    int CurrentTierIndex() const;
    /// Boost seconds left at the last save; negative once it had run out
    /// (the idle income computation wants the sign).
    virtual float BoostTimeRemainingOnSuspend() const;
    /// Lengthens a running boost by `seconds`, or starts one of `seconds` now.
    virtual void AddTime(float seconds);

    void ColdBoot() override;
    void Resume() override;
    void OnBonusIncomeChanged();
    /// The HUD meter and its label (every 60th frame, and on every change).
    void UpdateUI();
    void Update() override;

private:
    /// Draws the eye to the button while no boost runs.
    engine::Routine ShakeRoutine();
    /// Announces the end of the boost about a second after it comes.
    engine::Routine ChangeRoutine(float seconds);
    int TierCount() const;
    /// The shake's own dice: a cosmetic wait must not move the seeded
    /// stream the universe plays from.
    std::minstd_rand shakeRandom{4242};
};

}  // namespace game
