/*
 * Keeps two lists in step: the records in StoreData and the cards in StoreListItems, which hold
 * raw pointers into those records. A rebuild runs in a fixed order: drop the cards, fit the
 * records to the window, create cards for the unpromoted ones, then refresh them. Lighter events,
 * such as a change of Energy or Merge Coins, only refresh the existing cards. Without StoreData
 * the queries give zero, null or an empty list, and a rebuild leaves no cards.
 */
#include "game/store/object_store_manager.h"

#include <algorithm>
#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/object_store_list_item.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

// The first build comes before the subscriptions. A promotion is handled in two steps:
// onObjectPromoted refreshes the current cards, and onAfterObjectPromoted rebuilds them, because
// the window has moved and the promoted kind loses its card.
void ObjectStoreManager::ColdBoot() {
    AddSwipeEvents();
    RebuildStoreItems();
    EventManager& events = *game->EventManager;
    events.onObjectUnlocked.Subscribe(this, &ObjectStoreManager::OnObjectUnlocked);
    events.onConfigUpdated.Subscribe(this, &ObjectStoreManager::OnConfigUpdated);
    events.onMergeCoinsChanged.Subscribe(this, &ObjectStoreManager::UpdateListItems);
    events.onEnergyChanged.Subscribe(this, &ObjectStoreManager::UpdateListItems);
    events.onObjectPromoted.Subscribe(this, &ObjectStoreManager::UpdateListItems);
    events.onAfterObjectPromoted.Subscribe(this, &ObjectStoreManager::RebuildStoreItems);
    if (game->IsDeveloperBuild() && engine::Application::isEditor()) m_EnableMaxUpgradesMode = true;
}

void ObjectStoreManager::Resume() {
    BaseManager::Resume();
    UpdateListItems();
    UpdatePurchaseCountButtonText();
}

// Counted from the records on each call, so the window follows a changed IsPromoted flag without a
// separate counter to maintain.
int32_t ObjectStoreManager::PromotedObjectCount() const {
    if (StoreData == nullptr) return 0;
    return static_cast<int32_t>(
        std::count_if(StoreData->begin(), StoreData->end(),
                      [](const StoreItemStateData& d) { return d.IsPromoted; }));
}

int32_t ObjectStoreManager::MaxConcurrentObjectCount() const {
    return game->Config->MaxConcurrentObjects;
}

// With a first kind of 1, two promoted and five concurrent, the end is 1 + 2 + 5 - 1 = 7. If kinds
// 1 and 2 are the promoted ones, cards 3 to 7 remain, which is five.
int32_t ObjectStoreManager::MaxVisibleObjectId() const {
    return game->PlayerData->StartingObjectIdAfterPrestige + PromotedObjectCount() +
           MaxConcurrentObjectCount() - 1;
}

void ObjectStoreManager::RebuildStoreItems() {
    ClearPurchaseListItems();
    ExtendStoreData();
    CreatePurchaseListItems();
    UpdateListItems();
}

void ObjectStoreManager::ClearPurchaseListItems() {
    // Cards go at the end of the frame; until then they must not reach a
    // record, because the list may grow (and move) right after this.
    for (ObjectStoreListItem* item : StoreListItems) {
        // A null StoreItemData also marks the card as dead for an UpdateListItems loop that is
        // still walking its copy of the list.
        item->StoreItemData = nullptr;
        item->SetEnabled(false);
    }
    StoreListItems.clear();
    if (PurchaseListRoot == nullptr) return;
    // Walks a copy of the children, so the loop doesn't depend on what Destroy does to the
    // parent's own list. It covers whatever sits under the root, not just the listed cards.
    std::vector<engine::Transform*> children = PurchaseListRoot->children();
    for (engine::Transform* child : children)
        child->gameObject().scene().Destroy(child->gameObject());
}

// Call this only after ClearPurchaseListItems: erase and push_back can move the records and leave
// the cards' pointers dangling. New records follow the order of the configuration rows, which
// becomes the order of the cards. Records whose id has no row are left untouched.
void ObjectStoreManager::ExtendStoreData() {
    if (StoreData == nullptr) return;
    const int32_t first = game->PlayerData->StartingObjectIdAfterPrestige;
    for (const ObjectConfig& config : game->Config->ObjectConfigList) {
        const int32_t id = config.Id;
        auto entry = std::find_if(StoreData->begin(), StoreData->end(),
                                  [id](const StoreItemStateData& d) { return d.Id == id; });
        // Taken before the erase, which invalidates the iterator. Since it stays true afterwards,
        // a record dropped by the first test can't be added again by the second.
        const bool has = entry != StoreData->end();
        if ((id < first || id > MaxVisibleObjectId()) && has) StoreData->erase(entry);
        if (id >= first && id <= MaxVisibleObjectId() && !has) {
            StoreItemStateData fresh;
            fresh.Id = id;
            StoreData->push_back(fresh);
        }
    }
}

void ObjectStoreManager::CreatePurchaseListItems() {
    if (StoreData == nullptr || !ItemTemplate || PurchaseListRoot == nullptr) return;
    // Iterates by reference because each card keeps the address of its record; a copy would leave
    // it pointing at a dead local.
    for (StoreItemStateData& entry : *StoreData) {
        if (entry.IsPromoted) continue;
        const ObjectConfig* config = game->MergeableObjectManager->GetObjectConfig(entry.Id);
        if (config == nullptr) {
            // A record of a kind this configuration no longer has: nothing to sell.
            engine::Log::Error("No object config for the store entry of id " +
                               std::to_string(entry.Id));
            continue;
        }
        ObjectStoreListItem& item = ItemTemplate(*PurchaseListRoot);
        // The slot in the row holds the item; the card inside it is what a
        // script taps: StoreItem<id>/PurchaseButton.
        item.gameObject().name = "StoreSlot" + std::to_string(entry.Id);
        if (item.Container != nullptr)
            item.Container->gameObject().name = "StoreItem" + std::to_string(entry.Id);
        // The links, the configuration copy and the record are filled in before Initialize, so the
        // card has its data when it sets itself up.
        item.StoreManager = this;
        item.Game = game;
        item.MergeableObjectManager = game->MergeableObjectManager;
        item.ObjectConfig = *config;
        item.StoreItemData = &entry;
        item.Initialize();
        StoreListItems.push_back(&item);
    }
}

// Pointers in the copy stay usable through a rebuild because destruction waits for the end of the
// frame. The test is repeated after the maximum check, since that call may have retired this very
// card. Cards created by such a rebuild are not in the copy; RebuildStoreItems refreshes them
// itself.
void ObjectStoreManager::UpdateListItems() {
    // An item may promote itself while it is refreshed, which rebuilds the
    // list: walk a copy and skip the cards that went away.
    std::vector<ObjectStoreListItem*> items = StoreListItems;
    for (ObjectStoreListItem* item : items) {
        if (item->IsDestroying() || item->StoreItemData == nullptr) continue;
        item->CheckTransitionFromNormalToMaxed();
        if (item->IsDestroying() || item->StoreItemData == nullptr) continue;
        item->UpdateDisplay();
    }
}

// The pointer goes into the vector, so don't keep it across a rebuild or a reset.
StoreItemStateData* ObjectStoreManager::GetStoreData(int32_t objectId) const {
    if (StoreData == nullptr) return nullptr;
    for (StoreItemStateData& d : *StoreData)
        if (d.Id == objectId) return &d;
    return nullptr;
}

ObjectStoreListItem* ObjectStoreManager::GetListItemByObjectId(int32_t objectId) const {
    for (ObjectStoreListItem* item : StoreListItems)
        if (item->ObjectConfig.Id == objectId) return item;
    return nullptr;
}

// Window records above the highest unlocked kind are left out; ExtendStoreData appends fresh ones
// for whichever are missing at a rebuild.
std::vector<StoreItemStateData> ObjectStoreManager::GetStoreDataForSaving() const {
    std::vector<StoreItemStateData> saved;
    if (StoreData == nullptr) return saved;
    const int32_t highest = game->PlayerData->HighestCurrentObjectIdUnlocked;
    for (const StoreItemStateData& d : *StoreData)
        if (d.Id <= highest) saved.push_back(d);
    return saved;
}

void ObjectStoreManager::OnPurchaseCountToggled() {
    switch (game->PlayerData->ObjectBuyMultiplier) {
        case 1:
            SetPurchaseMultiplier(5);
            return;
        case 5:
            SetPurchaseMultiplier(m_EnableMaxUpgradesMode ? 0 : 1);
            return;
        // Takes 0 ("Max") back to 1, and brings any unexpected stored value into the cycle as
        // well.
        default:
            SetPurchaseMultiplier(1);
            return;
    }
}

// The value is stored before the event is raised, so listeners, the label and the cards all read
// the new multiplier.
void ObjectStoreManager::SetPurchaseMultiplier(int32_t count) {
    game->PlayerData->ObjectBuyMultiplier = count;
    game->EventManager->onObjectPurchaseMultipleChanged.Raise();
    UpdatePurchaseCountButtonText();
    UpdateListItems();
}

void ObjectStoreManager::UpdatePurchaseCountButtonText() {
    engine::ui::Text* label = game->UIManager->PurchaseCountButtonText;
    if (label == nullptr) return;
    int32_t multiplier = game->PlayerData->ObjectBuyMultiplier;
    label->text = multiplier == 0 ? "Max" : std::to_string(multiplier) + "x";
}

// Only the card goes. Its record stays in StoreData, so a later rebuild makes a card again unless
// the record is promoted or has left the window.
void ObjectStoreManager::RemoveListItem(ObjectStoreListItem& item) {
    StoreListItems.erase(std::remove(StoreListItems.begin(), StoreListItems.end(), &item),
                         StoreListItems.end());
    item.gameObject().scene().Destroy(item.gameObject());
}

void ObjectStoreManager::ResetAfterPrestige() {
    // Runs while the old records still exist, because it refreshes the old cards, which read them.
    SetPurchaseMultiplier(1);
    // The cards must let go of their records before the list is emptied below.
    ClearPurchaseListItems();
    if (StoreData != nullptr) StoreData->clear();
    RebuildStoreItems();
}

// Cards hold their own copy of the configuration row, so new values reach them only through this
// assignment. A card whose kind has no row keeps its old copy.
void ObjectStoreManager::OnConfigUpdated() {
    const std::vector<ObjectConfig>& configs = game->Config->ObjectConfigList;
    for (ObjectStoreListItem* item : StoreListItems) {
        const int32_t id = item->ObjectConfig.Id;
        auto row = std::find_if(configs.begin(), configs.end(),
                                [id](const ObjectConfig& c) { return c.Id == id; });
        if (row != configs.end()) item->ObjectConfig = *row;
    }
    UpdateListItems();
}

}  // namespace game
