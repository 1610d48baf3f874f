/*
 * Keeps a level and a card count per gizmo kind and derives from them the level row in force and
 * whether the kind is unlocked. The non-const methods go through GetStateData, which adds a
 * missing record, so even a question can lengthen the list; the const ones only read. Changes are
 * written to the record first and announced through EventManager afterwards, so listeners see the
 * new values.
 */
#include "game/gizmos/gizmo_collection_manager.h"

#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_manager.h"

namespace game {

// The reference points into the vector, so a later call that adds a record can leave it dangling.
// Finish with it before asking about another kind.
GizmoCollectionStateData& GizmoCollectionManager::GetStateData(GizmoType type) {
    // Before a save is handed over there is no list to keep records in; one
    // of our own stands in, so a question asked that early still has an answer.
    if (CollectionData == nullptr) CollectionData = &ownData;
    for (GizmoCollectionStateData& record : *CollectionData)
        if (record.GizmoType == type) return record;
    GizmoCollectionStateData record;
    record.GizmoType = type;
    record.Level = 1;
    record.CardCount = 0;
    CollectionData->push_back(record);
    return CollectionData->back();
}

GizmoLevelConfig GizmoCollectionManager::GetGizmoLevelConfig(GizmoType type) {
    return GetGizmoLevelConfig(type, GetStateData(type).Level);
}

GizmoLevelConfig GizmoCollectionManager::GetGizmoLevelConfig(GizmoType type, int level) const {
    if (game != nullptr && game->Config != nullptr)
        for (const GizmoLevelConfig& row : game->Config->GizmoLevelConfigList)
            if (row.GizmoType == type && row.Level == level) return row;
    engine::Log::Warning("Missing GizmoLevelConfig for GizmoType: " + EnumName(type) +
                         " Level: " + std::to_string(level));
    return {};
}

bool GizmoCollectionManager::IsUnlocked(GizmoType type) {
    return IsUnlocked(GetStateData(type));
}

// With an unlock level of 5, a player at level 3 has the kind with one card and lacks it with
// none; at level 5 no card is needed.
bool GizmoCollectionManager::IsUnlocked(const GizmoCollectionStateData& record) const {
    if (record.CardCount > 0) return true;
    const int32_t unlockLevel =
        game->GizmoManager->GetGizmoConfigByType(record.GizmoType).UnlockPlayerLevel;
    return game->PlayerLevel() >= unlockLevel;
}

void GizmoCollectionManager::UpgradeGizmo(GizmoType gizmoType) {
    // The row is copied before Level rises, because the price is that of the level being left. At
    // level 2 with 12 cards and a CardCost of 10, the kind ends at level 3 with 2 cards.
    const GizmoLevelConfig row = GetGizmoLevelConfig(gizmoType);
    GizmoCollectionStateData& record = GetStateData(gizmoType);
    record.Level += 1;
    record.CardCount -= row.CardCost;
    game->SetMergeCoins(game->MergeCoins() - row.UpgradeCost);
    const int32_t newLevel = record.Level;  // listeners may add records, moving this one
    game->EventManager->onGizmoUpgraded.Raise();
    game->AnalyticsManager->LogEvent(
        AnalyticsEvent::GizmoUpgraded,
        {{"gizmo_type", EnumName(gizmoType)}, {"new_level", newLevel}});
}

void GizmoCollectionManager::IncrementGizmoCards(GizmoType gizmoType, int cardCount) {
    GetStateData(gizmoType).CardCount += cardCount;
    game->EventManager->onGizmoCardReceived.Raise();
}

// Nothing is added here, so a kind that has no record yet is absent from the result. The caller
// gets copies, and changing them leaves the list as it was.
std::vector<GizmoCollectionStateData> GizmoCollectionManager::GetUnlockedGizmoStateData() const {
    std::vector<GizmoCollectionStateData> unlocked;
    if (CollectionData == nullptr) return unlocked;
    for (const GizmoCollectionStateData& record : *CollectionData)
        if (IsUnlocked(record)) unlocked.push_back(record.Clone());
    return unlocked;
}

}  // namespace game
