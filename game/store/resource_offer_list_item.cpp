/*
 * Shows the amount a store row grants, and on a click takes payment, adds the reward and saves.
 */
#include "game/store/resource_offer_list_item.h"

#include "game/core/game.h"
#include "game/ui/resource_display.h"

namespace game {

void ResourceOfferListItem::UpdateUI() {
    StoreListItemBase::UpdateUI();
    if (RewardResourceDisplay != nullptr) {
        RewardResourceDisplay->SetAmount(StoreConfig.RewardAmount);
        // The picture shows what it is: the amount alone, centred.
        RewardResourceDisplay->SetResourceType(ResourceType::FreeResource);
    }
}

// An unavailable offer stops before any payment. Saving comes last, so that payment and reward are
// both done by then.
void ResourceOfferListItem::OnClick() {
    if (!IsAvailable()) return;
    StoreListItemBase::OnClick();
    Pay();
    Game->IncrementResource(StoreConfig.RewardType, StoreConfig.RewardAmount);
    SavePurchase();
}

}  // namespace game
