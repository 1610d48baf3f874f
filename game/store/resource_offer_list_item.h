#pragma once
// An offer of Gems or Merge Coins: the price on the buy button, the amount
// bought beside the picture.

#include "game/store/store_list_item_base.h"

namespace game {

class ResourceOfferListItem : public StoreListItemBase {
public:
    /// The amount bought (set with the scene, may be null).
    ResourceDisplay* RewardResourceDisplay = nullptr;

    void OnClick() override;
    void UpdateUI() override;
};

}  // namespace game
