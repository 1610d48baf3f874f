/*
 * Polls the deal list from an endless routine, shifts the saved deadline, and turns a successful
 * offer into a reset followed by a save. The deadline itself lives in the player data and the
 * replacing is done by the list.
 */
#include "game/store/daily_deals_manager.h"

#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"

namespace game {

void DailyDealsManager::Initialize() {
    BaseManager::Resume();
}

void DailyDealsManager::ColdBoot() {
    StartRoutine(CheckRoutine());
}

engine::Routine DailyDealsManager::CheckRoutine() {
    for (;;) {
        // The check runs before the first wait, and the pointer is tested on every pass, so a list
        // set later is picked up.
        if (DailyDealOfferList != nullptr) DailyDealOfferList->RefreshStep();
        co_await engine::WaitForSeconds(kCheckSeconds);
    }
}

void DailyDealsManager::AddTimeUntilRefresh(float seconds) {
    if (game != nullptr && game->PlayerData != nullptr)
        game->PlayerData->DailyDealRefreshAt += seconds;
}

void DailyDealsManager::OnRefreshOffersButtonClicked() {
    if (game == nullptr || game->UIManager == nullptr || game->UIManager->OfferDialog == nullptr)
        return;
    OfferDialog::Offer offer;
    offer.OfferDescription = Helpers::Localize("offer-description-skip-offer-cooldown");
    offer.GemCost = [] { return kRefreshGemCost; };
    offer.MergeCoinCost = [] { return kRefreshMergeCoinCost; };
    offer.AllowAdView = [] { return false; };
    // The callback captures this manager, which must therefore still exist when the dialog calls
    // it.
    offer.OnRewardedCallback = [this](bool success) { OnOfferRewarded(success); };
    game->UIManager->OfferDialog->Show(offer);
}

void DailyDealsManager::OnOfferRewarded(bool success) {
    if (!success || DailyDealOfferList == nullptr) return;
    DailyDealOfferList->ResetDailyDeals();
    // Saving follows the reset so that the save holds the new deals and deadline.
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
}

}  // namespace game
