#include "game/store/crate_offer_list_item.h"

#include "game/core/game.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/ui_manager.h"

namespace game {

void CrateOfferListItem::OnClick() {
    if (!IsAvailable()) return;
    StoreListItemBase::OnClick();
    Pay();
    // The grant rolls and awards the crate and saves; the opening comes after.
    Game->IncrementResource(StoreConfig.RewardType, 1);
    SavePurchase();
}

void CrateOfferListItem::OnClickDisplayContents() {
    if (Game == nullptr || Game->UIManager == nullptr) return;
    if (CrateContentsDialog* dialog = Game->UIManager->CrateContentsDialog)
        dialog->Show(StoreConfig, DailyDealStateData, MarkAsCollectedAfterPurchase);
}

}  // namespace game
