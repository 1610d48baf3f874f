#include "game/store/crate_offer_list.h"

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/resource_type.h"

namespace game {

void CrateOfferList::ColdBoot() {
    BaseListController::ColdBoot();
    UpdateOnGemsChanged();
}

void CrateOfferList::CreateListItems() {
    for (const StoreConfig& row : Game->Config->StoreConfigList) {
        if (row.RewardType == ResourceType::FreeCrate) {
            // The free crate is the store's own; its row only says where it goes.
            StoreConfig free;
            free.CostType = ResourceType::FreeResource;
            free.CostAmount = 0;
            free.RewardType = ResourceType::FreeCrate;
            free.RewardAmount = 1;
            free.RewardDescription = "Free Crate";
            free.RewardSpriteName = "icon-crate-free";  // this game's free crate picture
            AddListItem(StoreItemKind::Crate, free, true);
        } else if (IsCrate(row.RewardType)) {
            AddListItem(StoreItemKind::Crate, row, false);
        }
    }
}

}  // namespace game
