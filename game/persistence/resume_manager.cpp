/*
 * Turns the stored save back into a running game. The first Execute of a process loads the text
 * into PersistenceManager->GameData, fills gaps from the new-player defaults and hands the
 * managers values from that tree or pointers into it; later runs go on with the tree in memory.
 * Each run then restarts the clock, credits the time away as idle income and initializes the
 * universe. Gizmos and objects are rebuilt on the first run alone, and entries of a kind that
 * cannot be made go back as text into PersistenceManager->Carried for the next save.
 */
#include "game/persistence/resume_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/files/serialization_helper.h"
#include "game/files/uuid.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/locale/locale_manager.h"
#include "game/notifications/push_notification_manager.h"
#include "game/numbers/finite_amount.h"
#include "game/numbers/number_text.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"

namespace game {

void ResumeManager::Execute() {
    // Later resumes of the same run find the universe as the suspend left it.
    // Rebuilding it from the save would put every object back where it last
    // noted its place (up to two seconds earlier), send it off in a new
    // direction and undo its glued group, so only the first one builds it.
    const bool buildUniverse = coldBoot;
    if (coldBoot) {
        coldBoot = false;                             // 1
        game->AnalyticsManager->Resume();             // 2
        game->ConfigManager->Resume();                // 3
        engine::Application::SetTargetFrameRate(60);  // 4
        // Needs the configuration resumed above, because a missing or unreadable save is replaced
        // by defaults built from game->Config.
        LoadPersistentGameStateData();                // 5
        SetMissingGameDataDefaults();                 // 6

        GameStateData& data = *PersistenceManager->GameData;  // 7
        game->TimeManager->SkippedTimeSeconds = data.PlayerData.SkippedTime;
        // PlayerData, CollectionData, DealStates and TestGroupStateData point into the tree and
        // are not copies. Replacing GameData after this point would leave them dangling unless
        // they are handed out again, which is why loading and filling in defaults come first.
        game->PlayerData = &data.PlayerData;
        game->ObjectStoreManager->SetStoreData(&data.ObjectStoreData);
        game->PowerManager->SetPowerStates(data.PowerStateData);
        // CalculateIdleIncome reads this average back in step 14, so the time away is paid at the
        // rate the game had when it was saved.
        game->IncomeTracker->IdleIncomeTracker.SetMovingAverage(data.PlayerData.IdleIncomeRate);
        game->IncomeTracker->RealtimeIncomeTracker.SetMovingAverage(
            data.PlayerData.RealtimeIncomeRate);
        game->GizmoCollectionManager->CollectionData = &data.GizmoCollectionData;
        game->DailyDealsManager->DealStates = &data.DailyDealData;
        game->IncomeGraphManager->SetPersistedData(data.IncomeGraphData);
        game->TestGroupManager->TestGroupStateData = &data.TestGroupData;

        if (game->UIManager->IdleIncomeDialog != nullptr)
            game->UIManager->IdleIncomeDialog->Initialize();  // 8
        if (PersistenceManager->Verbose)                      // 9
            engine::Log::Info("Resuming Game With State:\n" + ToJson(data));
    }
    game->LocaleManager->Resume();                                          // 10
    game->TimeManager->Initialize(game->PlayerData->LastTrustedTimestamp);  // 11
    game->AssetManager->Resume();                                           // 12
    // coldBoot is already false here, which is why its value was copied into buildUniverse at the
    // top.
    if (buildUniverse) {                                                    // 13
        // Clears what the scene already holds, so that step 16 does not add the restored objects
        // and gizmos on top of it.
        game->MergeableObjectManager->RemoveAllMergeableObjects();
        game->GizmoManager->RemoveAllGizmos();
    }
    // Measures the time away with the clock initialized in step 11 and pays it at the tracker's
    // idle rate, so it has to stay behind both.
    ProcessIdleIncome();                  // 14
    game->UniverseManager->Initialize();  // 15
    game->ObstacleManager->Initialize();
    if (buildUniverse) {  // 16
        CreateGizmosFromGameData();
        CreateMergeableObjectsFromGameData();
    }
    game->Initialize();                                          // 17
    game->PushNotificationManager->Resume();                     // 18
    if (isNewInstall) game->EventManager->onNewInstall.Raise();  // 19
    TrackReturnFromIdleSnapshot();                               // 20
}

// The parsed state is only a test and is dropped. The text itself is stored as given, so members
// this build does not know stay in it, and GameData is not touched here.
bool ResumeManager::SetRawPlayerData(const std::string& data) {
    // Both copies are replaced, so text that would not load is refused
    // rather than allowed to wipe the save.
    GameStateData state;
    std::string error;
    if (!FromJson(data, state, &error)) {
        engine::Log::Error("Not storing the given game state, it does not read as one: " + error);
        return false;
    }
    PersistenceManager->SaveGameStateData(data);
    return true;
}

void ResumeManager::LoadPersistentGameStateData() {
    if (auto text = PersistenceManager->LoadGameStateData()) {
        // Read into a separate object and moved into place only on success, so a half-read state
        // never becomes GameData.
        auto loaded = std::make_unique<GameStateData>();
        std::string error;
        if (FromJson(*text, *loaded, &error)) {
            PersistenceManager->GameData = std::move(loaded);
            PersistenceManager->Carried =
                CollectUnknownMembersText(GameStateData::Describe(), *text);
            // Entry i of each text list belongs to entry i of the parsed list. The two Create
            // methods rely on that match to carry back the text of an entry they cannot build.
            storedObjects_ = ListEntriesText(*text, "b");
            storedGizmos_ = ListEntriesText(*text, "c");
            return;
        }
        engine::Log::Error("The stored game state could not be read, starting a new game: " +
                           error);
    }
    // A missing save and an unreadable one both end here, and both count as a new install.
    isNewInstall = true;
    PersistenceManager->GameData = std::make_unique<GameStateData>(GetDefaultGameData());
    // The defaults begin at TutorialStart, so a start without tutorials has to override that state
    // and mark each tutorial as completed.
    if (!NewGameTutorial) {
        PlayerPropertiesData& p = PersistenceManager->GameData->PlayerData;
        p.TutorialState = TutorialState::Disabled;
        p.IntroTutorialCompleted = true;
        p.ZapTutorialCompleted = true;
        p.RandomOfferTutorialCompleted = true;
        p.PrestigeReadyTutorialCompleted = true;
        p.FirstPrestigeTutorialCompleted = true;
    }
}

void ResumeManager::SetMissingGameDataDefaults() {
    // A state saved without "j" or "k" reads with an empty graph and an empty
    // group list; an empty graph has nothing worth keeping either.
    GameStateData& data = *PersistenceManager->GameData;
    // Building the defaults also generates a player id, which is thrown away with the rest; only
    // the graph and the test groups are ever taken from here.
    GameStateData defaults = GetDefaultGameData();
    const std::vector<std::string>& values = data.IncomeGraphData.DataValues;
    // One value that is no number replaces the entire graph, its range included, and not just that
    // value.
    if (values.empty() || !SerializationHelper::ToFloatList(values))
        data.IncomeGraphData = defaults.IncomeGraphData;
    if (data.TestGroupData.empty()) data.TestGroupData = defaults.TestGroupData;
}

// Fields not set here keep the initial values of GameStateData. The configuration has to be
// loaded, as the starting amounts, powers and graph size come from it.
GameStateData ResumeManager::GetDefaultGameData() const {
    const Config& config = *game->Config;
    GameStateData data;
    PlayerPropertiesData& p = data.PlayerData;
    p.TutorialState = TutorialState::TutorialStart;
    p.StartingObjectIdAfterPrestige = 0;
    p.Energy = config.StartingEnergy;
    p.Gems = config.StartingGems;
    p.MergeCoins = config.StartingMergeCoins;
    p.SoundIsMuted = false;
    p.HapticsIsMuted = false;
    p.PrestigeMultiplier = 1;
    p.ObjectBuyMultiplier = 1;
    p.PlayerId = GenerateUuid();
    p.CurrentLanguage = LocaleLanguage::EN;
    p.InstallTimestamp = game->TimeManager->LocalTimestamp();
    for (int32_t index : config.StartingPowers) {
        // An index outside PowerConfigList is skipped, so a player may start with fewer powers
        // than are configured: with 3 entries in the list, the indexes 0, 3 and -1 give one slot.
        if (index < 0 || static_cast<size_t>(index) >= config.PowerConfigList.size()) continue;
        game::PowerStateData slot;
        slot.PowerState = PowerState::Ready;
        slot.StateEnterTrustedGameTime = 0;
        slot.PowerConfig = config.PowerConfigList[static_cast<size_t>(index)];
        data.PowerStateData.push_back(slot);
    }
    data.IncomeGraphData.YMin = 0;
    data.IncomeGraphData.YMax = 1;
    // The points are stored as text, hence "0". Without the max, a negative setting would turn
    // into a huge size_t.
    data.IncomeGraphData.DataValues.assign(
        static_cast<size_t>(std::max(0, config.IncomeGraphDataPoints)), "0");
    return data;
}

float ResumeManager::GetFullTimeAway() const {
    return static_cast<float>(game->TimeManager->TrustedGameTimestamp() -
                              PersistenceManager->GameData->PlayerData.LastTrustedTimestamp);
}

// Only the upper end is limited. A clock that reads earlier than the last save gives a negative
// time, which passes through to CalculateIdleIncome.
float ResumeManager::GetCappedTimeAway() const {
    return std::min(GetFullTimeAway(), game->Config->MaxTimeAway);
}

// Splits the time away into stretches by bonus tier and adds up rate * multiplier * seconds. With
// rate 10, tiers {2, 3} of 100 seconds, 150 seconds of boost and 200 away, tier 1 pays 50 seconds
// at 3 (1500), tier 0 pays 100 seconds at 2 (2000) and the last 50 seconds pay the plain rate
// (500), 4000 in all.
double ResumeManager::CalculateIdleIncome(float timeAway) {
    const Config& config = *game->Config;
    double rate = game->IncomeTracker->IdleIncomeTracker.MovingAverage();
    double remaining = timeAway;
    double boost = game->BonusIncomeManager->BoostTimeRemainingOnSuspend();
    double boosted = std::min(boost, static_cast<double>(timeAway));
    double result = 0;
    const double tierDuration = config.BonusIncomeTierDuration;
    bool verbose = PersistenceManager->Verbose;
    if (verbose)
        engine::Log::Info("timeAway: " + FormatGeneral(timeAway) +
                          " boostDurationOnSuspend: " + FormatGeneral(boost) +
                          "\nboostedIdleIncomeTime:" + FormatGeneral(boosted) +
                          " incomeRate: " + FormatGeneral(rate));
    // The boost runs down while the player is away, so the time begins in the highest tier the
    // boost reaches and falls from there.
    for (int i = static_cast<int>(config.BonusIncomeTiers.size()) - 1; i >= 0; --i) {
        if (!(boost > i * tierDuration) || !(boosted > 0)) continue;
        // The top tier takes all boost above its start, even more than one tierDuration. Unless
        // the time away runs out first, the subtraction below leaves boost at exactly i *
        // tierDuration, where the next lower tier ends.
        double t = std::min(boost - i * tierDuration, remaining);
        double multiplier = config.BonusIncomeTiers[static_cast<size_t>(i)];
        result += rate * multiplier * t;
        boosted -= t;
        boost -= t;
        remaining -= t;
        if (verbose)
            engine::Log::Info("bonusMultiplier: " + FormatGeneral(multiplier) +
                              " bonusTimeThisTier:" + FormatGeneral(t));
    }
    // Time beyond the boost earns the plain rate. A negative timeAway makes boosted negative,
    // skips the tiers and arrives here whole: rate 10 and -5 seconds give -50, which is reported
    // and returned as 0.
    result += rate * remaining;
    if (result < 0) {
        game->AnalyticsManager->LogEvent("ErrorIdleIncomeNegative");
        result = 0;
    }
    if (verbose)
        engine::Log::Info("While away for " + FormatGeneral(timeAway) + " seconds, you gained " +
                          FormatGeneral(result) + " Energy.");
    return result;
}

void ResumeManager::ProcessIdleIncome() {
    PlayerPropertiesData& p = *game->PlayerData;
    // Added and not assigned, since income from an earlier resume may still wait to be collected.
    // The income uses the capped time and the duration the full one: with a cap of 7200, 10000
    // seconds away pay for 7200 but count as 10000.
    p.UnclaimedIdleIncome =
        FiniteAmount(p.UnclaimedIdleIncome + CalculateIdleIncome(GetCappedTimeAway()));
    p.UnclaimedIdleDuration += GetFullTimeAway();
    IdleIncomeDialog* dialog = game->UIManager->IdleIncomeDialog;
    // Both tests look at the accumulated totals, so an amount left uncollected earlier counts too.
    // Both are strict: a duration of exactly MinTimeAwayForIdleDialog does not open the dialog.
    if (dialog != nullptr && p.UnclaimedIdleDuration > game->Config->MinTimeAwayForIdleDialog &&
        p.UnclaimedIdleIncome > 1) {
        // Held in the record until the player collects it, so a game that
        // ends with the dialog open offers it again at the next start.
        dialog->Show();
        return;
    }
    // With no dialog shown there is nothing for the player to collect from, so the amount is
    // claimed at once.
    game->IncomeTracker->ClaimIdleIncome(1);
}

void ResumeManager::CreateGizmosFromGameData() {
    GizmoManager& gizmos = *game->GizmoManager;
    const std::vector<GizmoStateData>& stored = PersistenceManager->GameData->Gizmos;
    // As with objects, only the first resume has the stored texts.
    const bool fromStoredText = storedGizmos_.size() == stored.size();
    for (size_t i = 0; i < stored.size(); ++i) {
        const GizmoStateData& saved = stored[i];
        if (!gizmos.CanCreateGizmo(saved.Type)) {
            // Kept for a build that has the kind: the next save writes it back as it was.
            engine::Log::Warning(
                "A stored gizmo of kind " + EnumName(saved.Type) +
                " cannot be made in this build; it is kept in the save as it was.");
            // When the list sizes differ, text i may belong to another gizmo, so nothing is
            // carried.
            if (fromStoredText)
                PersistenceManager->Carried.entries["c"].push_back(storedGizmos_[i]);
            continue;
        }
        Gizmo* gizmo = gizmos.CreateGizmo(saved.Type);
        if (gizmo == nullptr) continue;
        gizmo->SetStateData(saved);
        // A save from a larger placement area, or edited by hand: the gizmo
        // comes back inside. Rounding the saved position may put a gizmo
        // on the edge a hair outside, which is not worth a line.
        gizmo->CalculateDragBounds();
        // Uses the bounds calculated just above, which in turn need the saved state applied first.
        gizmo->ConstrainToBounds();
        const engine::Vec2 inside = gizmo->RelativePosition();
        if (engine::Vec2::Distance(inside, saved.RelativePosition) > kGizmoEdgeTolerance)
            engine::Log::Warning("A stored " + EnumName(saved.Type) + " gizmo lay outside the " +
                                 "placement area at (" + std::to_string(saved.RelativePosition.x) +
                                 ", " + std::to_string(saved.RelativePosition.y) +
                                 "); it was moved inside, to (" + std::to_string(inside.x) + ", " +
                                 std::to_string(inside.y) + ").");
        // Comes last, so that the gizmo initializes with its restored state and its final
        // position.
        gizmo->Initialize();
    }
    // Once emptied, the size no longer matches a filled list, so a later call cannot carry the
    // same texts twice.
    storedGizmos_.clear();
}

void ResumeManager::CreateMergeableObjectsFromGameData() {
    MergeableObjectManager& objects = *game->MergeableObjectManager;
    // Restarting the numbering relies on Execute having removed the earlier objects first.
    objects.NextInstanceId = 0;
    const engine::Rect& universe = objects.mergeRootRect;
    // A save can hold more objects than the universe can carry: thousands of
    // overlapping bodies make millions of contacts, the physics runs out of
    // memory on them, and the game would fail at every start from then on.
    const std::vector<MergeableObjectStateData>& stored =
        PersistenceManager->GameData->MergeableObjects;
    // A negative setting restores nothing; cast directly to size_t, it would be a limit that is
    // never reached.
    const size_t limit = static_cast<size_t>(std::max(0, game->Config->MaxObjectsInUniverse));
    if (stored.size() > limit)
        engine::Log::Warning("The save holds " + std::to_string(stored.size()) +
                             " objects; restoring the first " + std::to_string(limit) +
                             " and dropping " + std::to_string(stored.size() - limit) + ".");
    // Only the first resume has the stored texts; later ones rebuild from the
    // game's own snapshot, which holds only objects that exist.
    bool fromStoredText = storedObjects_.size() == stored.size();
    // Entries past the limit are neither created nor carried, so the next save no longer has them:
    // of 500 stored with a limit of 300, the last 200 are gone.
    const size_t kept = std::min(stored.size(), limit);
    for (size_t i = 0; i < kept; ++i) {
        const MergeableObjectStateData& saved = stored[i];
        MergeableObject* object = objects.CreateMergeableObject(saved.Id);
        if (object == nullptr) {
            // A kind this configuration does not have (logged): kept for a
            // configuration that does.
            if (fromStoredText)
                PersistenceManager->Carried.entries["b"].push_back(storedObjects_[i]);
            continue;
        }
        object->SetState(MergeableObjectState::Normal);
        engine::Vec2 position = saved.RelativePosition.ToVector2();
        object->SetRelativePosition(position);
        object->SavedRelativePosition = position;
        object->RandomizeDirection();
        // An object outside the universe gets a random place in it, unlike a gizmo, which is moved
        // back inside its bounds. The move happens in every build, the log line only in the
        // editor.
        if (!universe.Contains(position)) {
            if (engine::Application::isEditor()) engine::Log::Info("Object Outside Of Bounds!");
            object->RandomizePositionWithinUniverse();
        }
    }
    storedObjects_.clear();
}

void ResumeManager::TrackReturnFromIdleSnapshot() {
    PlayerPropertiesData& p = *game->PlayerData;
    double now = game->TimeManager->LocalTimestamp();
    // Exactly 28800 seconds is still too soon. If the local clock was set back, the difference is
    // negative and nothing is sent until the clock passes the old mark by the full interval.
    if (now - p.LastSentSessionEventAt <= kReturnFromIdleInterval) return;
    p.LastSentSessionEventAt = now;
    game->AnalyticsManager->LogEvent("ReturnFromIdle");
}

}  // namespace game
