/*
 * Turns a crate type into rewards, credits them to the player and passes the same list to the
 * opening screen. GrantCrate runs the whole path: the matching configuration rows are rolled into
 * rewards, these are awarded and saved, and then they are queued for display. The award has to
 * come before the display, because the screen works out a gizmo's earlier card count by
 * subtracting the reward from the stored one.
 */
#include "game/store/crate_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/numbers/number_helper.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/crate_sequence_controller.h"

namespace game {
namespace {

bool IsCardRarity(ResourceType type) {
    return type == ResourceType::CommonGizmoCard || type == ResourceType::RareGizmoCard ||
           type == ResourceType::EpicGizmoCard;
}

// Why a row cannot be rolled, or empty when it can.
std::string RowFault(const CrateConfig& row) {
    if (row.RewardMin > row.RewardMax) return "its RewardMin is above its RewardMax";
    if (row.CardCountMin < 1 || row.CardCountMin > row.CardCountMax)
        return "its card counts are not a range from 1 up";
    if (row.RewardSnap < 1) return "its RewardSnap is below 1";
    return {};
}

}  // namespace

void CrateManager::Initialize() {
    BaseManager::Resume();
    if (initialized) return;
    initialized = true;
    // Resume runs on each call, but the screen is reset on the first one alone, so a later call
    // does not cut off an opening in progress.
    if (CrateSequenceController != nullptr) CrateSequenceController->Initialize();
}

void CrateManager::GrantCrate(ResourceType type) {
    ++CratesGranted;
    std::vector<CrateReward> rewards = GetCrateRewardsByCrateType(type);
    AwardCrateContents(rewards);
    DisplayCrateContents(type, rewards);
}

std::vector<CrateConfig> CrateManager::GetCrateConfigsByCrateType(ResourceType crateType) const {
    std::vector<CrateConfig> rows;
    for (const CrateConfig& row : game->Config->CrateConfigList)
        if (row.CrateType == crateType) rows.push_back(row);
    return rows;
}

std::vector<CrateReward> CrateManager::GetCrateRewardsByCrateType(ResourceType crateType) {
    std::vector<CrateReward> rewards;
    for (const CrateConfig& row : GetCrateConfigsByCrateType(crateType)) {
        if (const std::string fault = RowFault(row); !fault.empty()) {
            engine::Log::Error("Skipping a " + EnumName(crateType) + " row of " +
                               EnumName(row.RewardType) + ": " + fault + ".");
            continue;
        }
        // The upper bound of Range is exclusive, hence the + 1: a row from 10 to 20 can roll 20.
        int32_t amount = engine::Random::Range(row.RewardMin, row.RewardMax + 1);
        // The total is snapped before it is split, so the single parts need not be multiples of
        // RewardSnap.
        amount = NumberHelper::RoundToNearestMultiple(amount, row.RewardSnap);
        const int32_t parts = engine::Random::Range(row.CardCountMin, row.CardCountMax + 1);
        for (int32_t part : NumberHelper::RandomPartition(amount, parts)) {
            // Empty parts are dropped, so a row can yield fewer cards than the part count it
            // rolled.
            if (part <= 0) continue;
            // The gizmo is drawn anew for each part, so one row can give cards of several gizmos.
            rewards.push_back(
                {row.RewardType, part, GetRandomUnlockedGizmoTypeByRarity(row.RewardType)});
        }
    }
    return rewards;
}

GizmoType CrateManager::GetRandomUnlockedGizmoTypeByRarity(ResourceType rarityType) {
    // Null for other types lets the roll call this for every reward without checking its type
    // first.
    if (!IsCardRarity(rarityType)) return GizmoType::Null;
    std::vector<GizmoType> kinds;
    for (const GizmoConfig& gizmo : game->Config->GizmoConfigList)
        if (gizmo.RarityType == rarityType &&
            game->GizmoCollectionManager->IsUnlocked(gizmo.GizmoType))
            kinds.push_back(gizmo.GizmoType);
    if (!kinds.empty())
        return kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
    engine::Log::Info("No gizmos of rarity:" + EnumName(rarityType) + " unlocked!");
    // Each step goes down one rarity and common ends the search, so the recursion stops after at
    // most three levels. The reward built by the caller keeps its row's rarity type even when the
    // gizmo found here is of a lower one.
    switch (rarityType) {
        case ResourceType::EpicGizmoCard:
            return GetRandomUnlockedGizmoTypeByRarity(ResourceType::RareGizmoCard);
        case ResourceType::RareGizmoCard:
            return GetRandomUnlockedGizmoTypeByRarity(ResourceType::CommonGizmoCard);
        default:
            return GizmoType::Null;
    }
}

void CrateManager::AwardCrateContents(const std::vector<CrateReward>& rewards) {
    for (const CrateReward& reward : rewards) AwardCrateReward(reward);
    // One save after the loop covers the whole crate.
    game->PersistenceManager->SaveGame();
}

void CrateManager::AwardCrateReward(const CrateReward& reward) {
    switch (reward.ResourceType) {
        case ResourceType::Gem:
        case ResourceType::MergeCoin:
        case ResourceType::IncomeSecond:
        case ResourceType::TimeskipSecond:
            game->IncrementResource(reward.ResourceType, reward.RewardAmount);
            return;
        default:
            if (IsCardRarity(reward.ResourceType)) {
                game->GizmoCollectionManager->IncrementGizmoCards(reward.GizmoType,
                                                                  reward.RewardAmount);
                return;
            }
            // Such a reward changes no balance, but it stays in the list that is displayed.
            engine::Log::Warning("Unhandled Crate Reward: " + EnumName(reward.ResourceType));
    }
}

void CrateManager::DisplayCrateContents(ResourceType crateType,
                                        const std::vector<CrateReward>& rewards) {
    if (CrateSequenceController == nullptr) return;
    // The type and the queue must be set before Begin, since the first state reads them for the
    // crate pictures and the card counter.
    CrateSequenceController->CrateType = crateType;
    for (const CrateReward& reward : rewards) CrateSequenceController->QueueReward(reward);
    CrateSequenceController->Begin();
}

}  // namespace game
