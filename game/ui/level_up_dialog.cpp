/*
 * Answers a change of player level by showing the new level and settling what it brings: the first
 * configured gizmo whose unlock level matches or, failing that, one reward drawn from the crate
 * list. Show only chooses and displays; a drawn reward is credited when Accept runs, with
 * PendingRewardType carrying the choice from one to the other. Both are reached through the hooks
 * that ColdBoot sets up.
 */
#include "game/ui/level_up_dialog.h"

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/asset_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/persistence/persistence_manager.h"
#include "game/util/helpers.h"

namespace game {

void LevelUpDialog::ColdBoot() {
    game->EventManager->onPlayerLevelChanged.Subscribe(this, &LevelUpDialog::Show);
    if (AcceptButton != nullptr) AcceptButton->onClick.AddListener([this] { Accept(); });
    BaseDialog::ColdBoot();
}

void LevelUpDialog::Show() {
    BaseDialog::Show();
    const int32_t level = game->PlayerLevel();
    if (HeadlineText != nullptr) HeadlineText->text = "You reached level " + std::to_string(level);
    // Reset before anything is chosen, so the early returns below leave nothing for Accept to
    // grant.
    PendingRewardType = ResourceType::Gem;
    if (GizmoCardRoot != nullptr) {
        engine::Scene& scene = gameObject().scene();
        // Clears the cards of an earlier showing. Counting down keeps the remaining indices valid
        // even if a destroyed child leaves the list at once.
        for (int i = GizmoCardRoot->childCount() - 1; i >= 0; --i)
            scene.Destroy(GizmoCardRoot->GetChild(i)->gameObject());
    }
    for (const GizmoConfig& gizmo : game->Config->GizmoConfigList) {
        if (gizmo.UnlockPlayerLevel != level) continue;
        if (DescriptionText != nullptr) DescriptionText->text = "New gizmo available!";
        if (RewardImage != nullptr) RewardImage->gameObject().SetActive(false);
        if (GizmoCardRoot != nullptr && GizmoCardTemplate) {
            // The kind's card from the collection, with its live picture.
            GizmoCollectionListItem& card = GizmoCardTemplate(*GizmoCardRoot);
            // Both fields are set before Initialize, so they are in place when it runs.
            card.Game = game;
            card.AllowUpgrades = false;
            card.Initialize(gizmo);
            if (ItemText != nullptr) ItemText->text = "";
        } else if (ItemText != nullptr) {
            ItemText->text = gizmo.Name;
        }
        return;
    }
    const std::vector<ResourceType>& rewards = game->Config->LevelUpCrateRewards;
    if (rewards.empty()) {
        if (DescriptionText != nullptr) DescriptionText->text = "";
        if (ItemText != nullptr) ItemText->text = "";
        if (RewardImage != nullptr) RewardImage->gameObject().SetActive(false);
        return;
    }
    // The bound passed is the size itself, so the index relies on Range leaving its upper end out:
    // three rewards give 0, 1 or 2.
    PendingRewardType =
        rewards[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rewards.size())))];
    if (DescriptionText != nullptr)
        DescriptionText->text = "You got 1 " + Helpers::ToHumanReadable(PendingRewardType, 1);
    if (ItemText != nullptr) ItemText->text = "";
    if (RewardImage != nullptr) {
        RewardImage->gameObject().SetActive(true);
        RewardImage->sprite = game->AssetManager->GetResourceSprite(PendingRewardType);
    }
}

void LevelUpDialog::Accept() {
    // Gem (0) stands for nothing pending: the level brought a gizmo.
    if (static_cast<int32_t>(PendingRewardType) > 0) {
        const ResourceType type = PendingRewardType;
        // Cleared before the grant, so a second click finds nothing pending and cannot grant
        // twice.
        PendingRewardType = ResourceType::Gem;
        game->IncrementResource(type, 1);
        game->PersistenceManager->SaveGame();
    }
    Hide();
}

}  // namespace game
