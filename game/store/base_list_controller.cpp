/*
 * Keeps a list of store items in step with the objects under one root. ColdBoot empties the root,
 * lets the subclass fill the list through AddListItem, and subscribes UpdateListItems to
 * configuration updates. A subclass that also depends on the Gems balance calls
 * UpdateOnGemsChanged after that.
 */
#include "game/store/base_list_controller.h"

#include "engine/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/store_list_item_base.h"

namespace game {

void BaseListController::ColdBoot() {
    ClearListItems();
    CreateListItems();
    if (HideOnInitialize) gameObject().SetActive(false);
    if (Game != nullptr && Game->EventManager != nullptr)
        Game->EventManager->onConfigUpdated.Subscribe(this, &BaseListController::UpdateListItems);
}

void BaseListController::UpdateOnGemsChanged() {
    if (Game != nullptr && Game->EventManager != nullptr)
        Game->EventManager->onGemsChanged.Subscribe(this, &BaseListController::UpdateListItems);
}

void BaseListController::UpdateListItems() {
    for (StoreListItemBase* item : ListItems) item->UpdateUI();
}

void BaseListController::ClearListItems() {
    // The pointers are dropped before their objects are destroyed, so a refresh later in this
    // frame cannot reach an item on its way out.
    ListItems.clear();
    if (ListItemRoot == nullptr) return;
    engine::Scene& scene = gameObject().scene();
    for (int i = ListItemRoot->childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = ListItemRoot->GetChild(i)->gameObject();
        // Gone from the screen now; the scene removes it at the end of the frame.
        child.SetActive(false);
        scene.Destroy(child);
    }
}

StoreListItemBase* BaseListController::AddListItem(StoreItemKind kind, const StoreConfig& config,
                                                   bool markAsCollectedAfterPurchase,
                                                   DailyDealStateData* record) {
    if (!MakeItem || ListItemRoot == nullptr) return nullptr;
    // The size is read before the item is added, so numbering starts at 0.
    StoreListItemBase* item =
        MakeItem(*ListItemRoot, kind, ItemNamePrefix + std::to_string(ListItems.size()));
    // A failed template adds nothing to the list, which lets UpdateListItems and AvailableCount
    // use the entries without a null check.
    if (item == nullptr) return nullptr;
    item->Game = Game;
    item->StoreConfig = config;
    item->MarkAsCollectedAfterPurchase = markAsCollectedAfterPurchase;
    if (record != nullptr) item->DailyDealStateData = record;
    item->Coldboot();
    ListItems.push_back(item);
    return item;
}

int BaseListController::AvailableCount() const {
    int count = 0;
    for (const StoreListItemBase* item : ListItems)
        if (item->IsAvailable()) ++count;
    return count;
}

}  // namespace game
