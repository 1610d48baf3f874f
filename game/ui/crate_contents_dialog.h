#pragma once
// What a crate can hold, shown over the store before it is bought: the
// crate offer itself (title, picture, price, buy button) and one line per
// row of the crate's kind, "2 - 5 Rare Cards". Buying here is the offer's
// own purchase.

#include <string>

#include "game/config/config_records.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Text;
}

namespace game {

class CrateOfferListItem;

class CrateContentsDialog : public BaseDialog {
public:
    // Set with the scene.
    CrateOfferListItem* Item = nullptr;
    engine::ui::Text* ContentsText = nullptr;

    void ColdBoot() override;
    using BaseDialog::Show;
    /// Shows the offer of `config`, buying into `record`.
    void Show(const StoreConfig& config, DailyDealStateData* record,
              bool markAsCollectedAfterPurchase);
    /// The lines of the crate kind's rows, joined by line breaks.
    std::string ContentsDescription(ResourceType crateType) const;
    /// Buys, refreshes the daily deals and hides.
    void OnPurchaseClicked();

private:
    /// New deals: a deal shown here is no longer for sale.
    void OnDealsReset();
};

}  // namespace game
