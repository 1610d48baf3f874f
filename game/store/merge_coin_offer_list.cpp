/*
 * Makes one list item for each configured store row that rewards Merge Coins, in configuration
 * order, and calls UpdateOnGemsChanged after the base boot.
 */
#include "game/store/merge_coin_offer_list.h"

#include "game/config/config.h"
#include "game/core/game.h"

namespace game {

void MergeCoinOfferList::ColdBoot() {
    BaseListController::ColdBoot();
    UpdateOnGemsChanged();
}

void MergeCoinOfferList::CreateListItems() {
    for (const StoreConfig& row : Game->Config->StoreConfigList)
        if (row.RewardType == ResourceType::MergeCoin)
            AddListItem(StoreItemKind::Resource, row, false);
}

}  // namespace game
