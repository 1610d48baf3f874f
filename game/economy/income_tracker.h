#pragma once
// How fast the player earns Energy. Every change of the balance is watched;
// ordinary gains feed two moving averages of income per second: the idle
// rate (what the universe earns unattended: no dragging, no powers, no lump
// sums), which everything that values time in Energy reads, and the
// realtime rate (powers included), which the HUD shows.

#include <cstdint>
#include <vector>

#include "game/core/base_manager.h"

namespace engine::ui {
class ContentSizeFitter;
}

namespace game {

class IncomeTracker : public BaseManager {
public:
    /// One moving average of income per second over a ring of samples. A
    /// sample is the mean rate of a window of gains that covers at least the
    /// sample duration; the window closes on the gain that brings it there.
    class Tracker {
    public:
        /// A ring of `sampleCount` zeros; each sample covers at least
        /// `sampleDuration` seconds.
        Tracker(int32_t sampleCount, float sampleDuration);

        /// Adds one observed gain of `valueDelta` Energy over `timeDelta` seconds.
        void LogDelta(double valueDelta, float timeDelta);
        /// Writes one sample (Energy per second) into the next slot of the ring.
        void LogSample(double value);
        /// The running mean of the ring.
        double MovingAverage() const;
        /// Fills the whole ring with `value` and drops the open window.
        void SetMovingAverage(double value);
        /// The mean added up afresh from every slot (no drift of the running sum).
        double CalculatedAverage() const;

        /// Samples written since the last reset.
        int32_t SampleIndex() const { return sampleIndex; }
        const std::vector<double>& Samples() const { return samples; }

    private:
        int32_t sampleIndex = 0;
        float sampleDuration;
        std::vector<double> samples;
        double sampleSum = 0;
        double deltaValueTotal = 0;
        float deltaTimeTotal = 0;
    };

    static constexpr int32_t kSampleCount = 15;
    static constexpr float kSampleDuration = 1;

    /// The largest single gain that counts as ordinary income.
    double MaxEnergyDelta = 0;
    /// The smoothed rate the HUD shows, Energy per second.
    double CurrentIncomeRateDisplayed = 0;
    Tracker IdleIncomeTracker{kSampleCount, kSampleDuration};
    Tracker RealtimeIncomeTracker{kSampleCount, kSampleDuration};
    /// Sizes the HUD's income label; switched on only for a frame when the
    /// rate's magnitude moves (set with the scene, may be null).
    engine::ui::ContentSizeFitter* IncomeRateContentSizeFitter = nullptr;

    /// Every start and resume (the game's manager order); the first call subscribes.
    void Initialize();
    /// Handler of onEnergyChanged: logs the change into the averages and totals.
    void OnEnergyChanged();
    /// The threshold: the best unlocked kind's income × the global multiplier × 10.
    void UpdateMaxEnergyDelta();
    void OnBonusIncomeChanged() { UpdateMaxEnergyDelta(); }
    /// Remembers the current balance and game clock as the last observed change.
    void LogLastEnergyUpdate();
    /// No object is being dragged and no speed or income power runs.
    bool IncomeQualifiesForIdleIncome() const;
    /// Pays the unclaimed idle income × `multiplier` straight into the
    /// player's record (no onEnergyChanged) and clears both unclaimed fields.
    /// The payout then counts with the next observed change of Energy.
    void ClaimIdleIncome(double multiplier);
    /// Seconds the idle rate takes to earn `amount` (a rate below 1/s counts as 1/s).
    float PredictTimeToEarnIncome(double amount) const;
    /// A new run: totals, threshold, clock and both averages start again.
    void ResetAfterPrestige();
    /// Glides the HUD's rate towards the realtime average and shows it.
    void UpdateIncomeRateUI();

    void Update() override;

    /// floor(log10(rate) × 10): the label is laid out again only when this changes.
    static int32_t IncomeRateBucket(double rate);

protected:
    void ColdBoot() override;

private:
    double lastEnergyValue = 0;
    float lastEnergyUpdateTime = 0;
    double energyDelta = 0;
    float timeDelta = 0;
    int32_t lastIncomeRateDigits = 0;
};

}  // namespace game
