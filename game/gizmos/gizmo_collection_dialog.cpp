/*
 * Keeps a scrolling list of gizmo items in step with the game's events. ColdBoot subscribes and
 * then builds the list; card, coin, gem, upgrade and player level events refresh the items in
 * place, while a configuration update rebuilds them. GizmoCollectionListItems holds raw pointers
 * that both the refresh and the upgrade count follow, so it has to be emptied whenever the item
 * objects are destroyed.
 */
#include "game/gizmos/gizmo_collection_dialog.h"

#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/horizontal_list_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void GizmoCollectionDialog::ColdBoot() {
    if (ScrollRect != nullptr)
        ScrollRect->onElasticStretch.AddListener(
            [this](const engine::ui::ElasticStretch& s) { OnElasticStretch(s); });
    EventManager& events = *game->EventManager;
    for (GameEvent* event :
         {&events.onGizmoCardReceived, &events.onMergeCoinsChanged, &events.onGemsChanged,
          &events.onGizmoUpgraded, &events.onPlayerLevelChanged})
        event->Subscribe(this, &GizmoCollectionDialog::UpdateItems);
    events.onConfigUpdated.Subscribe(this, &GizmoCollectionDialog::BuildItems);
    BaseDialog::ColdBoot();
    BuildItems();
}

void GizmoCollectionDialog::Hide() {
    BaseDialog::Hide();
    UIManager* ui = game != nullptr ? game->UIManager : nullptr;
    // Checked so that hiding the dialog leaves a different tab selected if the player has already
    // moved to it.
    if (ui != nullptr && ui->SelectedTabName() == BottomTabs::TabName::Collection)
        ui->DeselectAllTabs();
}

void GizmoCollectionDialog::BuildItems() {
    // Cleared ahead of the early returns, so no path leaves pointers to destroyed items behind.
    GizmoCollectionListItems.clear();
    if (ListItemRoot == nullptr) return;
    // A copy, so the loop stays valid even if destroying a child alters the parent's own list.
    const std::vector<engine::Transform*> children = ListItemRoot->children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
        child->gameObject().scene().Destroy(child->gameObject());
    }
    if (!GizmoCollectionListItemTemplate || game->Config == nullptr) return;
    for (const GizmoConfig& config : game->Config->GizmoConfigList) {
        GizmoCollectionListItem& item = GizmoCollectionListItemTemplate(*ListItemRoot);
        // Game and AllowUpgrades go in before Initialize, which draws the item at once and draws
        // nothing without Game.
        item.Game = game;
        item.AllowUpgrades = AllowUpgrades;
        item.Initialize(config);
        GizmoCollectionListItems.push_back(&item);
    }
}

void GizmoCollectionDialog::UpdateItems() {
    for (GizmoCollectionListItem* item : GizmoCollectionListItems) item->UpdateUI();
}

int GizmoCollectionDialog::UpgradeAvailableCount() const {
    int count = 0;
    // Coins play no part here: a kind counts once its cards suffice, even if the player cannot pay
    // yet.
    for (const GizmoCollectionListItem* item : GizmoCollectionListItems)
        if (!item->IsLocked() && item->IsUpgradeAvailable()) ++count;
    return count;
}

void GizmoCollectionDialog::OnElasticStretch(const engine::ui::ElasticStretch& stretch) {
    // A short pull springs back, as the lower lists' does.
    if (stretch.edge != engine::ui::ScrollEdge::Top || !stretch.released ||
        stretch.amount < HorizontalListManager::kSwipeDownStretch || ScrollRect == nullptr)
        return;
    FadeOutBackground();
    UIManager* ui = game->UIManager;
    if (ui->BottomTabs != nullptr) ui->BottomTabs->SelectTab(BottomTabs::TabName::None);
    engine::Transform* list = &ScrollRect->transform();
    engine::Tweens::Kill(*list);
    // The list returns to its origin only after sliding out, ready for the next opening.
    engine::Tweens::LocalMoveY(*list, kSwipeAwayY, kSwipeAwayTime).OnComplete([list, ui] {
        list->SetLocalPosition({0, 0});
        ui->DeselectAllTabs();
    });
}

}  // namespace game
