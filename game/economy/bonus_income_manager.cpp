/*
 * Works out the bonus boost from a start time and a total length in the player's record, and
 * derives time left, meter, tier and multiplier from these on each call. Adding time changes the
 * record and raises an event; the handler then restarts the one waiting routine and redraws the
 * HUD. While a boost runs that routine waits for its end, otherwise it shakes the button now and
 * then.
 */
#include "game/economy/bonus_income_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_text.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"

namespace game {

int BonusIncomeManager::TierCount() const {
    return static_cast<int>(game->Config->BonusIncomeTiers.size());
}

float BonusIncomeManager::BoostTimeRemaining() const {
    const PlayerPropertiesData& p = *game->PlayerData;
    const double elapsed = game->TimeManager->TrustedGameTimestamp() - p.BoostStartTime;
    // Subtracted as doubles and narrowed last: a float holding Unix seconds is only exact to about
    // two minutes.
    return static_cast<float>(std::max(0.0, static_cast<double>(p.BoostTotalDuration) - elapsed));
}

float BonusIncomeManager::MaxBonusTime() const {
    return game->Config->BonusIncomeTierDuration * static_cast<float>(TierCount());
}

float BonusIncomeManager::BoostProgressPercent() const {
    const float max = MaxBonusTime();
    // No tiers or a tier length of 0 would divide by zero below.
    if (max <= 0) return 0;
    return std::clamp(BoostTimeRemaining() / max, 0.0f, 1.0f);
}

float BonusIncomeManager::BonusMultiplier() const {
    const int n = TierCount();
    if (n == 0 || !IsActive()) return 1;
    // Banded on the time left itself, not the float share of the meter,
    // so a boundary (exactly one tier left) falls in the lower tier.
    const float d = game->Config->BonusIncomeTierDuration;
    // With d = 3600, 3600 s left gives ceil(1) - 1 = tier 0, and 5400 s gives ceil(1.5) - 1 = tier
    // 1. The clamp below covers time beyond a full meter, as AddTime sets no limit.
    const int tier = d > 0 ? static_cast<int>(std::ceil(BoostTimeRemaining() / d)) - 1 : n - 1;
    return game->Config->BonusIncomeTiers[static_cast<size_t>(std::clamp(tier, 0, n - 1))];
}

double BonusIncomeManager::IncomeMultiplier() const {
    return IsActive() ? BonusMultiplier() : 1.0;
}

int BonusIncomeManager::CurrentTierIndex() const {
    const int n = TierCount();
    if (n == 0) return 0;
    // Rounds up over n - 1 steps: with 4 tiers, a half-full meter gives ceil(1.5) = 2. Only an
    // empty meter gives 0 when there are several tiers, so this index differs from the one
    // BonusMultiplier uses.
    return static_cast<int>(std::ceil(BoostProgressPercent() * static_cast<float>(n - 1)));
}

float BonusIncomeManager::BoostTimeRemainingOnSuspend() const {
    const PlayerPropertiesData& p = *game->PlayerData;
    return static_cast<float>(static_cast<double>(p.BoostTotalDuration) -
                              (p.LastTrustedTimestamp - p.BoostStartTime));
}

void BonusIncomeManager::AddTime(float seconds) {
    PlayerPropertiesData& p = *game->PlayerData;
    if (IsActive()) {
        // The start stays put: 100 s left of 600, plus 300, makes a total of 900 with 400 left.
        p.BoostTotalDuration += seconds;
    } else {
        // A finished boost needs a new start, or the time since the old one would be taken from
        // the new length.
        p.BoostStartTime = game->TimeManager->TrustedGameTimestamp();
        p.BoostTotalDuration = seconds;
    }
    game->EventManager->onBonusIncomeChanged.Raise();
}

void BonusIncomeManager::ColdBoot() {
    game->EventManager->onBonusIncomeChanged.Subscribe(this,
                                                       &BonusIncomeManager::OnBonusIncomeChanged);
}

void BonusIncomeManager::Resume() {
    BaseManager::Resume();
    OnBonusIncomeChanged();
}

void BonusIncomeManager::OnBonusIncomeChanged() {
    // Without this every change would leave another routine running beside the new one.
    StopAllRoutines();
    // The extra second puts the wake-up past the end, so the check then finds no boost and goes
    // over to shaking. If time is still left, the same check simply starts a new wait.
    if (IsActive())
        StartRoutine(ChangeRoutine(BoostTimeRemaining() + 1));
    else
        StartRoutine(ShakeRoutine());
    UpdateUI();
}

void BonusIncomeManager::Update() {
    if (engine::Time::frameCount() % 60 == 0) UpdateUI();
}

void BonusIncomeManager::UpdateUI() {
    // Update calls this regularly, so it has to cope with a player record that is not there yet.
    if (game == nullptr || game->PlayerData == nullptr) return;
    if (ProgressBarImage != nullptr) ProgressBarImage->fillAmount = BoostProgressPercent();
    if (BoostTimeText == nullptr) return;
    const bool active = IsActive();
    BoostTimeText->gameObject().SetActive(active);
    if (active) BoostTimeText->text = FormatGeneral(BonusMultiplier() * 100.0) + "%";
}

engine::Routine BonusIncomeManager::ShakeRoutine() {
    for (;;) {
        // The wait stands at the top so that the `continue` below still passes through it;
        // otherwise the loop would spin without ever yielding.
        co_await engine::WaitForSeconds(std::uniform_real_distribution<float>(4, 12)(shakeRandom));
        // Reduced motion: the button stays still.
        if (BonusIncomeButton == nullptr || game->PlayerData->Accessibility.ReducedMotion) continue;
        // A short swell and settle: the button nods, then rests at its size.
        engine::Tweens::Kill(*BonusIncomeButton);
        // A tween killed halfway leaves the button at an odd size, so the swell starts again from
        // 1.
        BonusIncomeButton->SetLocalScale(1);
        engine::Tweens::Scale(*BonusIncomeButton, {1.2f, 1.2f}, 0.2f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([button = BonusIncomeButton] {
                engine::Tweens::Scale(*button, {1, 1}, 0.8f).SetEase(engine::Ease::OutElastic);
            });
    }
}

engine::Routine BonusIncomeManager::ChangeRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    game->EventManager->onBonusIncomeChanged.Raise();
}

}  // namespace game
