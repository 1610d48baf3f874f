/*
 * Shows one crate offer with its possible contents and lets the player buy it there. Show loads
 * the offer into the one reused Item and keeps a borrowed pointer to its record, which also tells
 * whether there is anything to buy. A purchase click runs the item's own OnClick, refreshes the
 * store's lists and hides the dialog. A reset of the daily deals hides it too and drops the
 * pointer.
 */
#include "game/ui/crate_contents_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/daily_deals_manager.h"
#include "game/ui/store_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

void CrateContentsDialog::ColdBoot() {
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onDailyDealsReset.Subscribe(this, &CrateContentsDialog::OnDealsReset);
    if (Item != nullptr) {
        Item->Game = game;
        if (Item->PurchaseButton != nullptr)
            Item->PurchaseButton->onClick.AddListener([this] { OnPurchaseClicked(); });
    }
    BaseDialog::ColdBoot();
}

void CrateContentsDialog::Show(const StoreConfig& config, DailyDealStateData* record,
                               bool markAsCollectedAfterPurchase) {
    // Without a record there is nothing to buy into, so the dialog does not open.
    if (Item == nullptr || record == nullptr) return;
    Item->Game = game;
    Item->StoreConfig = config;
    Item->DailyDealStateData = record;
    Item->MarkAsCollectedAfterPurchase = markAsCollectedAfterPurchase;
    // Comes after all the fields are set, so the item is not drawn with the previous offer's
    // values.
    Item->UpdateUI();
    if (ContentsText != nullptr) ContentsText->text = ContentsDescription(config.RewardType);
    BaseDialog::Show();
}

std::string CrateContentsDialog::ContentsDescription(ResourceType crateType) const {
    std::string text;
    if (game == nullptr || game->CrateManager == nullptr) return text;
    for (const CrateConfig& row : game->CrateManager->GetCrateConfigsByCrateType(crateType)) {
        if (!text.empty()) text += "\n";
        // Equal bounds give a single number: 3 and 3 read "3", while 2 and 5 read "2 - 5".
        const std::string range =
            row.RewardMin == row.RewardMax
                ? std::to_string(row.RewardMin)
                : std::to_string(row.RewardMin) + " - " + std::to_string(row.RewardMax);
        text += "<color=#ffffff>" + range + "</color> " +
                Helpers::ToHumanReadable(row.RewardType, row.RewardMax);
    }
    return text;
}

void CrateContentsDialog::OnDealsReset() {
    // A deal shown here is gone with its record: the offer is no longer there to buy.
    if (IsShowing()) Hide();
    // Cleared even when the dialog is hidden, because the item keeps its pointer after Hide and
    // the record may be gone.
    if (Item != nullptr) Item->DailyDealStateData = nullptr;
}

void CrateContentsDialog::OnPurchaseClicked() {
    // After a reset the record is null, so a late click buys nothing.
    if (Item == nullptr || Item->DailyDealStateData == nullptr || !Item->IsAvailable()) return;
    Item->OnClick();
    if (game->DailyDealsManager != nullptr &&
        game->DailyDealsManager->DailyDealOfferList != nullptr)
        game->DailyDealsManager->DailyDealOfferList->UpdateListItems();
    // The store's own free crate keeps its record in its item: show it taken there too.
    if (game->UIManager != nullptr && game->UIManager->StoreDialog != nullptr &&
        game->UIManager->StoreDialog->CrateOfferList != nullptr)
        game->UIManager->StoreDialog->CrateOfferList->UpdateListItems();
    // The dialog closes after any attempt that got past the checks above; no result of OnClick is
    // read.
    Hide();
}

}  // namespace game
