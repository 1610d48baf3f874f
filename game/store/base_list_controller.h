#pragma once
// A list of store offers under one root: built once at the store's cold
// boot, refreshed in place when the configuration or a balance changes.
// The items come from the scene's template for their kind.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/config/config_records.h"
#include "game/persistence/game_state_data.h"

namespace game {

class Game;
class StoreListItemBase;

/// The three looks of a store item.
enum class StoreItemKind { Crate, Resource, TimeSkip };

class BaseListController : public engine::Component {
public:
    /// Makes an item of `kind` named `name` under `root` (set with the scene).
    using ItemTemplate = std::function<StoreListItemBase*(engine::Transform& root, StoreItemKind,
                                                          const std::string& name)>;

    game::Game* Game = nullptr;
    std::vector<StoreListItemBase*> ListItems;
    /// The items' parent (set with the scene).
    engine::Transform* ListItemRoot = nullptr;
    bool HideOnInitialize = false;
    ItemTemplate MakeItem;
    /// Items are named this and their place in the list: "Deal0", "Deal1"...
    std::string ItemNamePrefix = "Item";

    /// Clears, creates the items, hides when so flagged; items refresh on
    /// every configuration update.
    virtual void ColdBoot();
    virtual void CreateListItems() {}
    /// Every item's UpdateUI.
    virtual void UpdateListItems();
    /// A new empty list; every child of the root goes.
    void ClearListItems();
    /// An item of `kind` for `config`, cold-booted and in the list; with a
    /// record, the item is that deal's. Null without a template.
    StoreListItemBase* AddListItem(StoreItemKind kind, const StoreConfig& config,
                                   bool markAsCollectedAfterPurchase,
                                   DailyDealStateData* record = nullptr);
    /// How many items can be bought now.
    int AvailableCount() const;

protected:
    /// Items also refresh when the Gems balance changes.
    void UpdateOnGemsChanged();
};

}  // namespace game
