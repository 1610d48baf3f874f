#pragma once
// The store's time skips.

#include "game/store/base_list_controller.h"

namespace game {

class TimeSkipOfferList : public BaseListController {
public:
    void ColdBoot() override;
    void CreateListItems() override;
};

}  // namespace game
