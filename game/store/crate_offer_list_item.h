#pragma once
// A crate offer: buying it pays and grants one crate, which opens at once
// (the crate's contents are awarded and saved before the opening shows).

#include "game/store/store_list_item_base.h"

namespace game {

class CrateOfferListItem : public StoreListItemBase {
public:
    void OnClick() override;
    /// Shows what the crate can hold, with this offer's price and buy button.
    void OnClickDisplayContents();
};

}  // namespace game
