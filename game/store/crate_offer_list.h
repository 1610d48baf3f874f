#pragma once
// The store's crates: the free crate (offered again at every start) and the crates for sale.

#include "game/store/base_list_controller.h"

namespace game {

class CrateOfferList : public BaseListController {
public:
    void ColdBoot() override;
    void CreateListItems() override;
};

}  // namespace game
