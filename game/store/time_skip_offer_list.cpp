/*
 * Adds a time skip item for each config row that rewards TimeskipSecond, in config order, and runs
 * UpdateOnGemsChanged after the base cold boot.
 */
#include "game/store/time_skip_offer_list.h"

#include "game/config/config.h"
#include "game/core/game.h"

namespace game {

void TimeSkipOfferList::ColdBoot() {
    BaseListController::ColdBoot();
    UpdateOnGemsChanged();
}

void TimeSkipOfferList::CreateListItems() {
    for (const StoreConfig& row : Game->Config->StoreConfigList)
        if (row.RewardType == ResourceType::TimeskipSecond)
            AddListItem(StoreItemKind::TimeSkip, row, false);
}

}  // namespace game
