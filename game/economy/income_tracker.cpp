/*
 * Derives income per second from changes in the player's Energy. An energy event is compared with
 * the balance and clock remembered at the previous one. A gain small enough to be ordinary goes
 * into the realtime average and, with no drag or power to distort it, into the idle one; then the
 * reference point moves on. ColdBoot sets the size limit and subscribes the handlers. Update
 * measures nothing: it draws the displayed rate towards the realtime average.
 */
#include "game/economy/income_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/power_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/finite_amount.h"
#include "game/numbers/number_helper.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

// At least one slot is made whatever the count, because the ring size serves as a divisor and a
// modulus below.
IncomeTracker::Tracker::Tracker(int32_t sampleCount, float sampleDuration)
    : sampleDuration(sampleDuration), samples(static_cast<size_t>(std::max(1, sampleCount)), 0.0) {}

// Gains gather until their time reaches the sample duration, then become one sample. With a
// duration of 1, 5 Energy over 0.4 s waits; 7 more over 0.8 s closes the window with 12 / 1.2 = 10
// per second.
void IncomeTracker::Tracker::LogDelta(double valueDelta, float timeDelta) {
    deltaValueTotal += valueDelta;
    deltaTimeTotal += timeDelta;
    if (deltaTimeTotal < sampleDuration) return;
    LogSample(deltaValueTotal / deltaTimeTotal);
    deltaValueTotal = 0;
    deltaTimeTotal = 0;
}

void IncomeTracker::Tracker::LogSample(double value) {
    double& slot = samples[static_cast<size_t>(sampleIndex) % samples.size()];
    // The old value must leave the sum before the slot is overwritten, since slot is a reference
    // into the ring.
    sampleSum -= slot;
    slot = value;
    sampleSum += value;
    ++sampleIndex;
}

// Divides by the full ring, so slots not yet written count as zeros: three samples of 10 in 15
// slots give 30 / 15 = 2.
double IncomeTracker::Tracker::MovingAverage() const {
    return sampleSum / static_cast<double>(samples.size());
}

void IncomeTracker::Tracker::SetMovingAverage(double value) {
    std::fill(samples.begin(), samples.end(), value);
    sampleIndex = 0;
    deltaValueTotal = 0;
    deltaTimeTotal = 0;
    sampleSum = static_cast<double>(samples.size()) * value;
}

double IncomeTracker::Tracker::CalculatedAverage() const {
    double sum = 0;
    for (double s : samples) sum += s;
    return sum / static_cast<double>(samples.size());
}

void IncomeTracker::Initialize() {
    BaseManager::Resume();
    LogLastEnergyUpdate();
    // The HUD starts from the idle rate and glides towards the realtime one.
    CurrentIncomeRateDisplayed = IdleIncomeTracker.MovingAverage();
}

void IncomeTracker::ColdBoot() {
    // The limit is set before subscribing, because no gain passes into an average while it is 0.
    UpdateMaxEnergyDelta();
    EventManager& events = *game->EventManager;
    events.onEnergyChanged.Subscribe(this, &IncomeTracker::OnEnergyChanged);
    events.onObjectUnlocked.Subscribe(this, &IncomeTracker::UpdateMaxEnergyDelta);
    // A new level is a new prestige multiplier: the largest plain gain moves with it.
    events.onPlayerLevelChanged.Subscribe(this, &IncomeTracker::UpdateMaxEnergyDelta);
    events.onBonusIncomeChanged.Subscribe(this, &IncomeTracker::OnBonusIncomeChanged);
}

void IncomeTracker::OnEnergyChanged() {
    PlayerPropertiesData& player = *game->PlayerData;
    energyDelta = player.Energy - lastEnergyValue;
    timeDelta = engine::Time::time() - lastEnergyUpdateTime;
    // The statistic is the net change of the balance: spending lowers it.
    player.Stats.EnergyGenerated = FiniteAmount(player.Stats.EnergyGenerated + energyDelta);
    if (energyDelta > 0) {
        // With a limit of 100 and a power multiplier of 2, a gain of 150 misses the idle average
        // but enters the realtime one, whose limit is 200.
        if (energyDelta <= MaxEnergyDelta && IncomeQualifiesForIdleIncome())
            IdleIncomeTracker.LogDelta(energyDelta, timeDelta);
        if (energyDelta <= MaxEnergyDelta * game->PowerManager->IncomeMultiplier)
            RealtimeIncomeTracker.LogDelta(energyDelta, timeDelta);
        player.TotalIncomeSinceLastPrestige =
            FiniteAmount(player.TotalIncomeSinceLastPrestige + energyDelta);
    }
    // Spending and oversized gains move the reference point too, so the next delta holds just what
    // changed since this event.
    LogLastEnergyUpdate();
}

void IncomeTracker::UpdateMaxEnergyDelta() {
    MaxEnergyDelta = game->MergeableObjectManager->GetHighestObjectUnlockedConfig().IncomeValue *
                     game->GlobalIncomeMultiplier() * 10;
}

void IncomeTracker::LogLastEnergyUpdate() {
    lastEnergyValue = game->PlayerData->Energy;
    lastEnergyUpdateTime = engine::Time::time();
}

bool IncomeTracker::IncomeQualifiesForIdleIncome() const {
    return !game->UIManager->IsDraggingObject() && !game->PowerManager->IsAnyPowerActive();
}

void IncomeTracker::ClaimIdleIncome(double multiplier) {
    PlayerPropertiesData& player = *game->PlayerData;
    const double before = player.Energy;
    player.Energy = FiniteAmount(player.Energy + player.UnclaimedIdleIncome * multiplier);
    if (game->EnergyBreakdown != nullptr)
        game->EnergyBreakdown->RecordIdleClaim(player.Energy - before, player.UnclaimedIdleIncome);
    // Cleared after the payout and its breakdown have read it; a second claim then pays 0.
    player.UnclaimedIdleIncome = 0;
    player.UnclaimedIdleDuration = 0;
}

float IncomeTracker::PredictTimeToEarnIncome(double amount) const {
    return static_cast<float>(amount / std::max(1.0, IdleIncomeTracker.MovingAverage()));
}

void IncomeTracker::ResetAfterPrestige() {
    game->PlayerData->TotalIncomeSinceLastPrestige = 0;
    CurrentIncomeRateDisplayed = 0;
    UpdateMaxEnergyDelta();
    // The first change of the new run is measured from a balance of 0, not from what the record
    // holds at this moment.
    lastEnergyValue = 0;
    lastEnergyUpdateTime = engine::Time::time();
    IdleIncomeTracker.SetMovingAverage(0);
    RealtimeIncomeTracker.SetMovingAverage(0);
}

// There are ten buckets to a power of ten: 1100 gives floor(30.41) = 30 and 1300 gives
// floor(31.14) = 31. NaN fails the test below as well and lands in the lowest bucket.
int32_t IncomeTracker::IncomeRateBucket(double rate) {
    // log10 of 0 is minus infinity, which has no integer: it is the lowest bucket.
    if (!(rate > 0)) return std::numeric_limits<int32_t>::min();
    double bucket = std::floor(std::log10(rate) * 10);
    // Infinity is capped here, as casting a double beyond the integer's range is undefined.
    return static_cast<int32_t>(
        std::min(bucket, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void IncomeTracker::UpdateIncomeRateUI() {
    CurrentIncomeRateDisplayed =
        NumberHelper::LerpDouble(CurrentIncomeRateDisplayed, RealtimeIncomeTracker.MovingAverage(),
                                 engine::Time::deltaTime());
    if (engine::ui::Text* label = game->UIManager->IncomeRateText)
        label->text = DoubleExtension::ToLetterSuffix(CurrentIncomeRateDisplayed) + "/s";
    // The fitter is switched after the label has its new text, and the next frame in the same
    // bucket turns it off again.
    int32_t bucket = IncomeRateBucket(CurrentIncomeRateDisplayed);
    bool changed = bucket != lastIncomeRateDigits;
    if (changed) lastIncomeRateDigits = bucket;
    if (IncomeRateContentSizeFitter != nullptr) IncomeRateContentSizeFitter->SetEnabled(changed);
}

void IncomeTracker::Update() {
    if (HasColdBooted()) UpdateIncomeRateUI();
}

}  // namespace game
