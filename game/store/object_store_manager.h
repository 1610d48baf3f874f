#pragma once
// The object store: the horizontal list of cards from which the player buys
// copies of objects with Energy, unlocks the next kind, zaps and promotes.
// The store covers a sliding window of the object chain: from the run's
// first kind, MaxConcurrentObjects kinds that are not promoted, so each
// promotion moves the window's upper end one kind along.

#include <functional>
#include <vector>

#include "game/persistence/game_state_data.h"
#include "game/ui/horizontal_list_manager.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectStoreListItem;

class ObjectStoreManager : public HorizontalListManager {
public:
    /// Builds one card under `parent` and returns its item (the card
    /// template's factory, set with the scene).
    using ItemFactory = std::function<ObjectStoreListItem&(engine::Transform& parent)>;

    /// Parent of the cards (the scroll view's content).
    engine::Transform* PurchaseListRoot = nullptr;
    ItemFactory ItemTemplate;
    /// The live cards, in store order; promoted entries have none.
    std::vector<ObjectStoreListItem*> StoreListItems;
    /// Multiplies every object's cost; only the discount power changes it.
    double GlobalCostMultiplier = 1;
    /// Allows the "Max" purchase mode (a developer build in the editor).
    bool m_EnableMaxUpgradesMode = false;

    /// The per-kind store records. The list is the game state's own (resume
    /// step 7); the cards point into it, so it changes only while no card lives.
    void SetStoreData(std::vector<StoreItemStateData>* data) { StoreData = data; }
    std::vector<StoreItemStateData>* GetStoreDataList() const { return StoreData; }

    int32_t PromotedObjectCount() const;
    int32_t MaxConcurrentObjectCount() const;
    /// The upper end of the window: first kind of the run + promoted + concurrent − 1.
    int32_t MaxVisibleObjectId() const;

    /// Every start and resume, right after the object manager; the first one builds the list.
    void Resume() override;
    /// Clears the cards, brings the records to the window and makes the cards anew.
    void RebuildStoreItems();
    void ClearPurchaseListItems();
    /// Drops records outside the window and appends fresh ones for kinds in it.
    void ExtendStoreData();
    void CreatePurchaseListItems();
    /// Every card: the maximum check, then its display.
    void UpdateListItems();
    /// The record of kind `objectId`, or null.
    StoreItemStateData* GetStoreData(int32_t objectId) const;
    /// The card of kind `objectId`, or null.
    ObjectStoreListItem* GetListItemByObjectId(int32_t objectId) const;
    /// A copy of the records of unlocked kinds, in order: what the save keeps.
    std::vector<StoreItemStateData> GetStoreDataForSaving() const;
    /// The HUD's purchase-count button: 1 → 5 → (Max when allowed) → 1.
    void OnPurchaseCountToggled();
    /// 1, 5, or 0 for "Max".
    void SetPurchaseMultiplier(int32_t count);
    /// "1x", "5x" or "Max" on the HUD button.
    void UpdatePurchaseCountButtonText();
    /// Takes the card out of the list and destroys it.
    void RemoveListItem(ObjectStoreListItem& item);
    /// A new run: multiplier 1, fresh records from the run's first kind.
    void ResetAfterPrestige();
    /// New configuration: each card takes its kind's new row; states stay.
    void OnConfigUpdated();
    void OnObjectUnlocked() { UpdateListItems(); }

protected:
    void ColdBoot() override;

private:
    std::vector<StoreItemStateData>* StoreData = nullptr;
};

}  // namespace game
