#pragma once
// Crates: every grant of a crate resource rolls its contents from the crate
// rows of the configuration (on the game's seeded randomness), awards them
// at once and saves, and only then plays the opening that reveals them card
// by card; closing the game during the opening loses only the show.

#include <vector>

#include "game/config/config_records.h"
#include "game/core/base_manager.h"
#include "game/core/resource_type.h"
#include "game/gizmos/gizmo_type.h"
#include "game/store/crate_reward.h"

namespace game {

class CrateSequenceController;

class CrateManager : public BaseManager {
public:
    /// The opening screen (set with the scene; may be null: then nothing is shown).
    game::CrateSequenceController* CrateSequenceController = nullptr;

    /// On its first call hides the opening screen.
    void Initialize();
    /// Roll, award (and save), display.
    virtual void GrantCrate(ResourceType type);

    std::vector<CrateConfig> GetCrateConfigsByCrateType(ResourceType crateType) const;
    /// The roll. A row that cannot be rolled (a minimum above its maximum, a
    /// part count below 1, a snap below 1) is skipped with one log line.
    std::vector<CrateReward> GetCrateRewardsByCrateType(ResourceType crateType);
    /// An unlocked gizmo of the card's rarity (one rarity lower when there is
    /// none, logged); Null for a type that is not a card rarity.
    GizmoType GetRandomUnlockedGizmoTypeByRarity(ResourceType rarityType);
    /// Each reward in order, then the game is saved.
    void AwardCrateContents(const std::vector<CrateReward>& rewards);
    void AwardCrateReward(const CrateReward& reward);
    void DisplayCrateContents(ResourceType crateType, const std::vector<CrateReward>& rewards);

    /// Crates granted since the start (all kinds).
    int CratesGranted = 0;

private:
    bool initialized = false;
};

}  // namespace game
