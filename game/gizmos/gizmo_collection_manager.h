#pragma once
// The gizmo collection: each kind's level and the cards held for it. A kind
// unlocks at its player level or with its first card; an upgrade spends the
// level's cards and Merge Coins and every placed gizmo of the kind takes the
// new level's stats at once.

#include <vector>

#include "game/config/config_records.h"
#include "game/core/base_manager.h"
#include "game/gizmos/gizmo_type.h"
#include "game/persistence/game_state_data.h"

namespace game {

class GizmoCollectionManager : public BaseManager {
public:
    /// The saved game's own list (handed over at resume step 7).
    std::vector<GizmoCollectionStateData>* CollectionData = nullptr;

    /// The kind's record, created (level 1, no cards) if missing.
    GizmoCollectionStateData& GetStateData(GizmoType type);
    /// The level row at the kind's current level.
    GizmoLevelConfig GetGizmoLevelConfig(GizmoType type);
    /// The level row for `level`; a missing row is logged and reads as zeros.
    GizmoLevelConfig GetGizmoLevelConfig(GizmoType type, int level) const;
    /// Whether the kind can be bought now (player level or a card).
    bool IsUnlocked(GizmoType type);
    /// One level up: the row's cards and coins are spent (the caller checked them).
    void UpgradeGizmo(GizmoType gizmoType);
    void IncrementGizmoCards(GizmoType gizmoType, int cardCount);
    /// The records, in list order, whose kind is unlocked.
    std::vector<GizmoCollectionStateData> GetUnlockedGizmoStateData() const;
    /// Whether a record's kind can be bought now.
    bool IsUnlocked(const GizmoCollectionStateData& record) const;

private:
    /// Holds the records until the save hands its list over.
    std::vector<GizmoCollectionStateData> ownData;
};

}  // namespace game
