/*
 * Turns a run's income into a permanent multiplier and restarts the universe to bank it. The tier
 * found from the player's multiplier supplies the curve settings, the goal and the starting
 * object, so these all shift as soon as the multiplier changes. A background loop and the prestige
 * event keep the indicator up to date. BeginPrestige, PrestigeReady and DoPrestigeSequence are the
 * steps in that order; only the last leads on by itself, its tween ending in FinishPrestige, which
 * does the actual reset.
 */
#include "game/economy/prestige_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_background_controller.h"
#include "game/universe/universe_manager.h"

namespace game {
namespace {

// A value the curves cannot give (a tier row left at zeros) earns nothing
// rather than an endless multiplier.
double Finite(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

void PrestigeManager::ColdBoot() {
    if (PrestigeAvailableIndicator != nullptr) {
        PrestigeAvailableIndicator->gameObject().SetActive(false);
        // The indicator turns for ever, half a turn every 4 s.
        engine::Tweens::LocalRotate(*PrestigeAvailableIndicator, 180, 4)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    // CheckLoop refreshes the indicator only while a prestige is possible, so this subscription is
    // what takes it down again after one.
    game->EventManager->onPlayerPrestiged.Subscribe(this, &PrestigeManager::UpdatePrestigeIcon);
    StartRoutine(CheckLoop());
}

// Never returns: it tests at once, then again after each random pause. The pause runs on real
// time, so the slowed time scale of PrestigeReady does not stretch it.
engine::Routine PrestigeManager::CheckLoop() {
    while (true) {
        if (CanPrestige()) {
            UpdatePrestigeIcon();
            FlipIcon();
        }
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(5.0f, 10.0f));
    }
}

// Squeezes the icon's width twice, 1.6 s in sum against the loop's shortest pause of 5 s. Killing
// older tweens first keeps two of them from fighting over the scale, and the closing step to 1
// restores the width whatever a killed tween left behind.
void PrestigeManager::FlipIcon() {
    engine::Transform* icon = game->UIManager->PrestigeIcon;
    if (icon == nullptr) return;
    engine::Tweens::Kill(*icon);
    engine::Sequence flip = engine::Tweens::NewSequence(engine::TweenTarget(*icon));
    flip.Append(engine::Tweens::ScaleX(*icon, 0.1f, 0.3f));
    flip.Append(engine::Tweens::ScaleX(*icon, 0.7f, 0.5f));
    flip.Append(engine::Tweens::ScaleX(*icon, 0.1f, 0.2f));
    flip.Append(engine::Tweens::ScaleX(*icon, 1.0f, 0.6f));
}

void PrestigeManager::UpdatePrestigeIcon() {
    if (PrestigeAvailableIndicator != nullptr)
        PrestigeAvailableIndicator->gameObject().SetActive(CanPrestige());
}

// ---------------------------------------------------------------- tiers

int32_t PrestigeManager::CurrentPrestigeLevel() const {
    // Tiers must be listed with rising maxima, since the first match wins. With maxima 2, 5 and 10
    // a multiplier of 5 is still level 1, 5.1 is level 2, and 12 stays at level 2.
    const auto& tiers = game->Config->PrestigeConfigList;
    if (tiers.empty()) return 0;
    double multiplier = game->PlayerData->PrestigeMultiplier;
    for (size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].TierMaxProfitMultiplier >= multiplier) return static_cast<int32_t>(i);
    return static_cast<int32_t>(tiers.size() - 1);
}

void PrestigeManager::SetCurrentPrestigeLevel(int32_t level) {
    const auto& tiers = game->Config->PrestigeConfigList;
    // An unknown level leaves the multiplier alone. Otherwise the new value falls inside the tier
    // as long as the tier below ends under it: with maxima 5 and 10, level 1 sets 9, which reads
    // back as level 1.
    if (level < 0 || static_cast<size_t>(level) >= tiers.size()) return;
    game->PlayerData->PrestigeMultiplier =
        0.9 * tiers[static_cast<size_t>(level)].TierMaxProfitMultiplier;
}

PrestigeConfig PrestigeManager::CurrentPrestigeConfig() const {
    const auto& tiers = game->Config->PrestigeConfigList;
    if (tiers.empty()) return {};
    return tiers[static_cast<size_t>(CurrentPrestigeLevel())];
}

double PrestigeManager::CurrentPrestigeMultiplier() const {
    return game->PlayerData->PrestigeMultiplier;
}

double PrestigeManager::PreviousLevelProfitMultiplier() const {
    int32_t level = CurrentPrestigeLevel();
    if (level <= 0) return 1;
    return game->Config->PrestigeConfigList[static_cast<size_t>(level - 1)].TierMaxProfitMultiplier;
}

double PrestigeManager::NextLevelProfitMultiplier() const {
    return CurrentPrestigeConfig().TierMaxProfitMultiplier;
}

// ---------------------------------------------------------------- the run's earnings

double PrestigeManager::GetErfProfitMutliplierAccrued() const {
    const PrestigeConfig c = CurrentPrestigeConfig();
    const double t = game->PlayerData->TotalIncomeSinceLastPrestige;
    if (!(t > 0)) return 0;
    const double scale = c.ExpectedMaxDailyIncome * c.DaysToPrestige;
    const double e = c.ErfModifier;
    // Chosen so that an income equal to scale yields ErfMaxBonus * ErfModifier: with a modifier of
    // 0.5, spread is 3 * scale², the root is 2 * scale and a maximum bonus of 10 gives 5. More
    // income climbs towards 10. A modifier of 0 divides by zero, which ends as 0 through Finite.
    const double spread = scale * scale * (1 - e * e) / (e * e);
    return Finite(c.ErfMaxBonus * t / std::sqrt(spread + t * t));
}

double PrestigeManager::GetExponentialProfitMultiplierAccrued() const {
    const PrestigeConfig c = CurrentPrestigeConfig();
    const double t = game->PlayerData->TotalIncomeSinceLastPrestige;
    // The negated tests also turn away NaN, and a zero divisor never reaches the division. With
    // divisor 100 and power 0.5, an income of 400 earns 2; with a positive power this curve has no
    // ceiling.
    if (!(t > 0) || !(c.ExponentialDivisor > 0)) return 0;
    return Finite(std::pow(t / c.ExponentialDivisor, c.ExponentialPower));
}

double PrestigeManager::GetProfitMutliplierAccrued() const {
    const PrestigeConfig c = CurrentPrestigeConfig();
    return Finite(c.ErfWeight * GetErfProfitMutliplierAccrued() +
                  c.ExponentialWeight * GetExponentialProfitMultiplierAccrued());
}

// The bonus previews a gain without changing the tier: from 2 to 10 with a multiplier of 4, a
// bonus of 2 gives (4 - 2 + 2) / 8 = 0.5. The result is not clamped, so a large bonus goes past 1;
// a tier without width counts as full.
float PrestigeManager::GetPrestigeTierProgress(double additionalBonus) const {
    const double previous = PreviousLevelProfitMultiplier();
    const double span = CurrentPrestigeConfig().TierMaxProfitMultiplier - previous;
    if (!(span > 0)) return 1;
    return static_cast<float>((game->PlayerData->PrestigeMultiplier - previous + additionalBonus) /
                              span);
}

double PrestigeManager::GetProgressPercentageForPrestige() const {
    return CurrentPrestigeLevel() > 0 && GetPrestigeTierProgress(0) < 0.5f ? 0.5 : 1.0;
}

// In a tier from 2 to 10, a multiplier of 4 is a quarter of the way, so the goal is 10 * 0.5 = 5;
// from 6 on it is the full 10. CanPrestige holds it against this run's earnings alone, not the
// multiplier already owned.
double PrestigeManager::GetProfitMultiplierGoalForPrestige() const {
    return CurrentPrestigeConfig().TierMaxProfitMultiplier * GetProgressPercentageForPrestige();
}

// The comparison is strict, so without tiers, where earnings and goal are both 0, the answer is
// no.
bool PrestigeManager::CanPrestige() const {
    return !IsPrestiging && GetProfitMutliplierAccrued() > GetProfitMultiplierGoalForPrestige();
}

float PrestigeManager::GetNextPrestigeUnlockProgress() const {
    const double goal = GetProfitMultiplierGoalForPrestige();
    return goal > 0 ? static_cast<float>(GetProfitMutliplierAccrued() / goal) : 0;
}

int32_t PrestigeManager::GetStartingObjectIdAfterPrestige() const {
    return std::max(0, CurrentPrestigeConfig().ResetObjectId);
}

ObjectConfig PrestigeManager::GetObjectConfigAfterPrestige() const {
    const ObjectConfig* config =
        game->MergeableObjectManager->GetObjectConfig(GetStartingObjectIdAfterPrestige());
    return config != nullptr ? *config : ObjectConfig{};
}

float PrestigeManager::GetScaleDecrease() const {
    const ObjectConfig* best = game->MergeableObjectManager->GetObjectConfig(
        game->PlayerData->HighestCurrentObjectIdUnlocked);
    const ObjectConfig start = GetObjectConfigAfterPrestige();
    // A ratio of 1 means no change in size, the answer when the best object is unknown or a
    // diameter is not positive. Diameters of 100 and 2 give 50.
    if (best == nullptr || !(start.RealDiameter > 0) || !(best->RealDiameter > 0)) return 1;
    return static_cast<float>(best->RealDiameter / start.RealDiameter);
}

// ---------------------------------------------------------------- the sequence

namespace {

// The screen cleared for the animation: the tutorial's bare layout without
// its fade overlay.
void BareLayout(Game& game) {
    UIManager& ui = *game.UIManager;
    ui.HideLowerContentUI();
    TutorialManager* tutorial = game.TutorialManager;
    if (tutorial == nullptr) {
        ui.HideBottomTabs();
        return;
    }
    tutorial->BaseTutorialModeUI();
    if (tutorial->TutorialFadeOverlay != nullptr)
        tutorial->TutorialFadeOverlay->gameObject().SetActive(false);
}

}  // namespace

void PrestigeManager::BeginPrestige() {
    // Makes CanPrestige false from here on, so CheckLoop leaves the icon alone until
    // FinishPrestige clears the flag.
    IsPrestiging = true;
    engine::Audio::PlayCue("on-prestige-charge");
    BareLayout(*game);
    if (game->UniverseManager->WallColliders != nullptr)
        game->UniverseManager->WallColliders->SetActive(false);
}

void PrestigeManager::PrestigeReady() {
    // FinishPrestige puts the time scale back to 1 and fades both sprite groups in again; a
    // sequence ended in any other way has to undo both.
    engine::Time::SetTimeScale(kReadyTimeScale);
    engine::Audio::PlayCue("on-prestige-ready");
    UniverseManager& universe = *game->UniverseManager;
    universe.FadeOutGizmos();
    universe.Effects->FadeSprites(SpriteGroup::Obstacles, 0, 0.5f);
    universe.Effects->FadeSprites(SpriteGroup::Doodads, 0, 0.5f);
    game->MergeableObjectManager->MoveAllObjectsTowardsPoint({0, 0});
}

void PrestigeManager::DoPrestigeSequence() {
    PersistenceManager& persistence = *game->PersistenceManager;
    // Written before the hold, which would otherwise keep back this very save.
    persistence.SaveGame();  // 1
    persistence.HoldSaves(true);
    game->AnalyticsManager->LogEvent(AnalyticsEvent::PrestigeStarted);  // 2
    engine::Audio::PlayCue("on-prestige");
    BareLayout(*game);  // 3
    UniverseManager& universe = *game->UniverseManager;
    universe.FadeOutGizmos();
    if (universe.WallColliders != nullptr) universe.WallColliders->SetActive(false);

    // 4: the backgrounds run back to the starting object while the universe
    // shrinks by the ratio of the two objects' sizes.
    const float from = static_cast<float>(game->PlayerData->HighestCurrentObjectIdUnlocked);
    const float to = static_cast<float>(GetStartingObjectIdAfterPrestige());
    const float startScale = universe.RelativeScale();
    // With a size ratio of 50, a scale of 1 shrinks to 0.02. The ratio is cast to float and could
    // underflow to 0, so the floor of 1e-6 keeps the division finite.
    const float endScale = startScale / std::max(GetScaleDecrease(), 1e-6f);
    engine::TweenTarget target(this, *this);
    // One tween drives background and scale together: at k = 0.5, a way from object 40 to object
    // 10 stands at 25.
    engine::Tweens::Value(
        target, 0, 1, kSequenceTime,
        [this, from, to, startScale, endScale](float k) {
            UniverseManager& u = *game->UniverseManager;
            if (u.UniverseBackgroundController != nullptr)
                u.UniverseBackgroundController->SetProgress(from + (to - from) * k);
            u.SetRelativeScale(startScale + (endScale - startScale) * k);
        })
        .SetEase(engine::Ease::InExpo)
        .OnComplete([this] { FinishPrestige(); });  // 5
}

void PrestigeManager::FinishPrestige() {
    engine::Time::SetTimeScale(1);  // 1
    game->MergeableObjectManager->RemoveAllMergeableObjects();
    game->GizmoManager->RemoveAllGizmos();
    game->UIManager->DoFlashEffect(engine::Color::White(), kFlashTime,
                                   engine::Ease::InQuart);  // 2

    PlayerPropertiesData& player = *game->PlayerData;
    // The earnings and the start are read with the old tier and the old income.
    const double accrued = GetProfitMutliplierAccrued();
    const int32_t start = GetStartingObjectIdAfterPrestige();
    player.PrestigeCount += 1;                                               // 3
    player.StartingObjectIdAfterPrestige = start;                            // 4
    // The best object has to be copied before the next line overwrites it with the start.
    player.LastPrestigedAtObjectId = player.HighestCurrentObjectIdUnlocked;  // 5
    player.HighestCurrentObjectIdUnlocked = start;
    player.PrestigeMultiplier += accrued;                                              // 6
    const ObjectConfig* first = game->MergeableObjectManager->GetObjectConfig(start);  // 7
    // The factor leaves the energy just above the price, 1000.01 for a cost of 1000, so rounding
    // cannot put the first object out of reach. An unknown object leaves 0.
    game->SetEnergy((first != nullptr ? first->InitialCost : 0) * 1.00001);

    // The managers reset only now, with the new multiplier, starting object and energy in place
    // for them to read.
    game->UniverseManager->ResetAfterPrestige();  // 8
    game->MergeableObjectManager->ResetAfterPrestige();
    game->GizmoManager->ResetAfterPrestige();
    game->ObjectStoreManager->ResetAfterPrestige();
    game->IncomeTracker->ResetAfterPrestige();
    game->PowerManager->ResetAfterPrestige();
    game->UIManager->ResetAfterPrestige();
    game->ObstacleManager->ResetAfterPrestige();
    game->IncomeGraphManager->ResetAfterPrestige();
    if (game->EnergyBreakdown != nullptr) game->EnergyBreakdown->ResetAfterPrestige();
    UniverseManager& universe = *game->UniverseManager;
    universe.Effects->FadeSprites(SpriteGroup::Obstacles, 1, 0.5f);
    universe.Effects->FadeSprites(SpriteGroup::Doodads, 1, 0.5f);
    if (game->TutorialManager != nullptr)  // 9
        game->TutorialManager->NormalModeUI();
    else
        game->UIManager->ShowBottomTabs();

    PersistenceManager& persistence = *game->PersistenceManager;  // 10
    // The hold must be lifted first, or the finished reset would not be written.
    persistence.HoldSaves(false);
    persistence.SaveGame();
    IsPrestiging = false;
    // Raised after the flag is cleared, so that UpdatePrestigeIcon, which listens to the second
    // event, gets a verdict on the new run rather than a refusal by the flag.
    game->EventManager->onPlayerLevelChanged.Raise();  // 11
    game->EventManager->onPlayerPrestiged.Raise();
}

}  // namespace game
