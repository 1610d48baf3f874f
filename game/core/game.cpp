/*
 * Holds the root object through which managers reach the player's record and each other. Balance
 * setters write the record first and then raise the matching event, so handlers that read back see
 * the new value. Rewards and time skips are built on those setters and on the income average, and
 * Initialize brings the managers up in sequence. The manager pointers are used mostly without null
 * checks, so they must be set before these methods run.
 */
#include "game/core/game.h"

#include <mv_build_settings.h>

#include "engine/application.h"
#include "engine/log.h"
#include "game/ads/ad_manager.h"
#include "game/analytics/attribution_manager.h"
#include "game/cloud/cloud_manager.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/experiment_manager.h"
#include "game/core/test_group_manager.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/economy/prestige_manager.h"
#include "game/economy/stats_manager.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/notifications/push_notification_manager.h"
#include "game/numbers/finite_amount.h"
#include "game/numbers/time_formatter.h"
#include "game/persistence/game_state_data.h"
#include "game/review/privacy_manager.h"
#include "game/store/crate_manager.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/haptics_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

Game* Game::Instance = nullptr;

// PlayerData starts out pointing at the placeholder, so the balance accessors have a record to
// read before the save is loaded.
Game::Game() : placeholderPlayerData(new PlayerPropertiesData()) {
    PlayerData = placeholderPlayerData;
    // The values are assigned by position and must follow the field order of ApiKeys: attribution,
    // analytics, ads.
    Keys = {mv_build::kAttributionAppToken, mv_build::kAnalyticsApiKey, mv_build::kAdsSdkKey};
}

Game::~Game() {
    // The comparison matters when a second root has already woken and taken over Instance:
    // destroying the older one must not clear the newer pointer.
    if (Instance == this) Instance = nullptr;
    // Only the placeholder is owned here; a record that has replaced it in PlayerData is not
    // deleted.
    delete placeholderPlayerData;
}

void Game::Awake() {
    Instance = this;
}

void Game::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

double Game::Energy() const {
    return PlayerData->Energy;
}

void Game::SetEnergy(double value) {
    // The value passes through FiniteAmount before it is stored, so direct writes to the record
    // elsewhere would bypass that step.
    PlayerData->Energy = FiniteAmount(value);
    EventManager->onEnergyChanged.Raise();
}

int32_t Game::MergeCoins() const {
    return PlayerData->MergeCoins;
}

void Game::SetMergeCoins(int32_t value) {
    PlayerData->MergeCoins = value;
    EventManager->onMergeCoinsChanged.Raise();
}

int32_t Game::Gems() const {
    return PlayerData->Gems;
}

void Game::SetGems(int32_t value) {
    PlayerData->Gems = value;
    EventManager->onGemsChanged.Raise();
}

int32_t Game::PlayerLevel() const {
    // Prestige counts from 0 and the player level from 1: prestige 0 is level 1, and
    // SetPlayerLevel(1) stores prestige 0.
    return PrestigeManager->CurrentPrestigeLevel() + 1;
}

void Game::SetPlayerLevel(int32_t value) {
    PrestigeManager->SetCurrentPrestigeLevel(value - 1);
}

double Game::GlobalIncomeMultiplier() const {
    return PowerManager->IncomeMultiplier * BonusIncomeManager->IncomeMultiplier() *
           PrestigeManager->CurrentPrestigeMultiplier();
}

double Game::IncomeSecondToEnergy(int32_t incomeSeconds) const {
    // With a moving average of 50 energy per second, 60 income seconds are worth 3000.
    return IncomeTracker->IdleIncomeTracker.MovingAverage() * incomeSeconds;
}

// Gems, merge coins and energy go through their setters so that listeners are told; a time skip
// adds to the unclaimed idle income instead of paying out energy.
void Game::IncrementResource(ResourceType type, int32_t amount) {
    switch (type) {
        case ResourceType::Gem:
            SetGems(PlayerData->Gems + amount);
            return;
        case ResourceType::MergeCoin:
            SetMergeCoins(PlayerData->MergeCoins + amount);
            return;
        case ResourceType::IncomeSecond: {
            const double before = PlayerData->Energy;
            // The sum is rounded and limited before the difference is taken, so the breakdown
            // records the change in the balance and not the nominal reward. From 1000 energy, a
            // reward of 3000 gives 4000 and records 3000.
            const double after = FiniteAmount(before + IncomeSecondToEnergy(amount));
            SetEnergy(after);
            // The breakdown is optional; the balance changes with or without it.
            if (EnergyBreakdown != nullptr)
                EnergyBreakdown->Record(EnergySource::Of(EnergySourceKind::Reward), after - before);
            return;
        }
        case ResourceType::TimeskipSecond:
            SkipGameTime(static_cast<float>(amount), SkipTimeIdleDialogBehavior::None);
            return;
        case ResourceType::FreeResource:
            return;
        default:
            // IsCrate is a range test over the enum values 7 to 12, so a type inserted between the
            // crates would be granted as one.
            if (IsCrate(type)) {
                // One crate, whatever the amount.
                CrateManager->GrantCrate(type);
                return;
            }
            engine::Log::Info("Unhandled Resource Type: " + EnumName(type));
            return;
    }
}

bool Game::HasResource(ResourceType type, int32_t amount) const {
    switch (type) {
        case ResourceType::Gem:
            // Holding exactly the amount is enough: 5 gems satisfy a request for 5. Nothing is
            // deducted here.
            return PlayerData->Gems >= amount;
        case ResourceType::MergeCoin:
            return PlayerData->MergeCoins >= amount;
        case ResourceType::FreeResource:
            return true;
        // Types without a stored balance in this switch, crates and time rewards among them, count
        // as not held.
        default:
            engine::Log::Warning("Warning: Unhandled Resource Type: " + EnumName(type));
            return false;
    }
}

// Moves the time-dependent managers forward, adds the income of the skipped span to the unclaimed
// total, then shows the dialog. Without a dialog the time and income are still booked.
void Game::SkipGameTime(float timeSeconds, SkipTimeIdleDialogBehavior behavior) {
    TimeManager->SkippedTimeSeconds += timeSeconds;
    // The bonus time advances before BonusMultiplier is read below, so the income uses the
    // multiplier as it stands after the skip.
    BonusIncomeManager->AddTime(timeSeconds);
    DailyDealsManager->AddTimeUntilRefresh(timeSeconds);
    // Kept so that the breakdown receives only this skip's share, not idle income that was already
    // waiting.
    const double unclaimedBefore = PlayerData->UnclaimedIdleIncome;
    // Dividing by the bonus multiplier takes that factor out of the average. An average of 100
    // with a multiplier of 2 over 60 seconds adds 3000.
    PlayerData->UnclaimedIdleIncome = FiniteAmount(
        PlayerData->UnclaimedIdleIncome + IncomeTracker->IdleIncomeTracker.MovingAverage() /
                                              BonusIncomeManager->BonusMultiplier() * timeSeconds);
    PlayerData->UnclaimedIdleDuration += timeSeconds;
    if (EnergyBreakdown != nullptr)
        EnergyBreakdown->NoteSkippedIncome(PlayerData->UnclaimedIdleIncome - unclaimedBefore);

    game::IdleIncomeDialog* dialog = UIManager->IdleIncomeDialog;
    if (dialog == nullptr) return;
    dialog->Show();
    // The duration is the whole unclaimed span, so two skips of an hour without a claim between
    // them read as two hours. Text and buttons are set after Show, which leaves these values as
    // the last ones written.
    dialog->AwayText = "You skipped <color=#CCCCFF>" +
                       TimeFormatter::FormatDurationOneWord(PlayerData->UnclaimedIdleDuration) +
                       "</color> and earned:";
    switch (behavior) {
        // The button flags stay as Show left them.
        case SkipTimeIdleDialogBehavior::None:
            break;
        case SkipTimeIdleDialogBehavior::HideAd:
            dialog->ClaimForGemsButtonShown = true;
            dialog->ClaimForAdButtonShown = false;
            dialog->ClaimButtonShown = true;
            break;
        case SkipTimeIdleDialogBehavior::HideGems:
            dialog->ClaimForGemsButtonShown = false;
            dialog->ClaimForAdButtonShown = false;
            dialog->ClaimButtonShown = true;
            break;
    }
}

std::string Game::PlayerIdShort() const {
    // An id shorter than eight characters is returned whole, and an empty one stays empty, because
    // substr limits the count to what is there.
    return PlayerData->PlayerId.substr(0, 8);
}

bool Game::IsDeveloperBuild() const {
    return engine::Application::isDebugBuild();
}

void Game::Initialize() {
    // The tracking request is issued before attribution resumes, so keep this pair in order.
    PrivacyManager::RequestTrackingPermission();
    AttributionManager->Resume();
    // The managers up to the loading of the save run against the placeholder record. Moving one
    // across that point changes which record it sees, so a new manager needs its place chosen with
    // care.
    MergeableObjectManager->Initialize();
    ObjectStoreManager->Resume();
    GizmoManager->Resume();
    PowerManager->Resume();
    OptionsManager->Initialize();
    IncomeTracker->Initialize();
    AdManager->Resume();
    StatsManager->Resume();
    ConfigManager->Resume();
    RandomOfferManager->Resume();
    BonusIncomeManager->Resume();
    UIManager->Resume();
    TutorialManager->Initialize();
    PushNotificationManager->Initialize();
    GizmoCollectionManager->Resume();
    PrestigeManager->Resume();
    CrateManager->Initialize();
    DailyDealsManager->Initialize();
    IncomeGraphManager->Resume();
    ExperimentManager->Resume();
    HapticsManager->Resume();
    TestGroupManager->Resume();
    CloudManager->Resume();
}

}  // namespace game
