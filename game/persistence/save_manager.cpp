#include "game/persistence/save_manager.h"

#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/core/game.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/notifications/push_notification_manager.h"
#include "game/numbers/double_extension.h"
#include "game/numbers/number_text.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {
namespace {

// The corruption message shows the rate in letter-suffix form, as every
// Energy amount is shown.
std::string RateText(double rate) {
    return DoubleExtension::ToLetterSuffix(rate);
}

}  // namespace

std::string SaveManager::Execute() {
    if (PersistenceManager->ShouldSkipSaveInEditor()) {
        engine::Log::Info("SKIPPING SAVE IN EDITOR!");
        return "Skipping Save In Editor";
    }
    // The tree's PlayerData is the game's own record, so this updates both.
    Gather(*PersistenceManager->GameData);

    game->PushNotificationManager->Suspend();

    if (IsGameDataCorrupt()) return "Error";
    return StorePersistentData();
}

void SaveManager::Gather(GameStateData& data) const {
    PlayerPropertiesData& player = data.PlayerData;
    player.IdleIncomeRate = game->IncomeTracker->IdleIncomeTracker.MovingAverage();
    player.RealtimeIncomeRate = game->IncomeTracker->RealtimeIncomeTracker.MovingAverage();
    player.LastTrustedTimestamp = game->TimeManager->TrustedGameTimestamp();
    player.SkippedTime = game->TimeManager->SkippedTimeSeconds;

    // The gizmo collection, the deals, the test groups and the store records
    // are the tree's own lists already; the rest are fresh snapshots from
    // their owners.
    data.MergeableObjects = game->MergeableObjectManager->GetMergeableObjectStateData();
    data.Gizmos = game->GizmoManager->GetGizmoStateData();
    data.PowerStateData = game->PowerManager->GetPowerStateData();
    data.IncomeGraphData = game->IncomeGraphManager->PersistedData();
}

GameStateData SaveManager::Snapshot() const {
    GameStateData copy = *PersistenceManager->GameData;
    Gather(copy);
    copy.ObjectStoreData = game->ObjectStoreManager->GetStoreDataForSaving();
    return copy;
}

bool SaveManager::IsGameDataCorrupt() {
    const GameStateData& data = *PersistenceManager->GameData;
    double rate = data.PlayerData.IdleIncomeRate;
    if (!data.MergeableObjects.empty() || !(rate > 0)) return false;
    std::string message = "Corrupt state due to object count (0) and income rate (" +
                          RateText(rate) + "), skipping save!";
    game->AnalyticsManager->LogEvent("ErrorCorruptGameState", {{"fail_message", message}});
    engine::Log::Info(message);
    return true;
}

std::string SaveManager::StorePersistentData() {
    // The store's cards hold the records of the tree's own list, locked kinds
    // included, so that list stays whole: the save's part of it (the unlocked
    // kinds) stands in for it only while the text is made. Swapping moves no
    // record.
    GameStateData& data = *PersistenceManager->GameData;
    std::vector<StoreItemStateData> saved = game->ObjectStoreManager->GetStoreDataForSaving();
    std::swap(data.ObjectStoreData, saved);
    ++data.SaveSequence;
    std::string json = ToJson(data, &PersistenceManager->Carried);
    std::swap(data.ObjectStoreData, saved);
    PersistenceManager->SaveGameStateData(json);
    if (PersistenceManager->Verbose) engine::Log::Info("Game Saved With State:\n" + json);
    return json;
}

}  // namespace game
