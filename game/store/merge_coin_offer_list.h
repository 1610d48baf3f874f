#pragma once
// The store's Merge Coin offers; each can be bought again and again.

#include "game/store/base_list_controller.h"

namespace game {

class MergeCoinOfferList : public BaseListController {
public:
    void ColdBoot() override;
    void CreateListItems() override;
};

}  // namespace game
