/*
 * Puts the store of a headless game into one visible state after another and captures each with
 * ShotOf under its own name. Both tests start a game of their own, but within a test the steps
 * build on each other: gems, level, scroll position and open dialogs carry over from one shot to
 * the next, so moving a step changes the later pictures.
 */
#include "engine/ui/scroll_rect.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/crate_sequence_controller.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/store_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/looks_shots.h"

namespace {

class StoreLooksShots : public testsupport::LooksShots {};

TEST_F(StoreLooksShots, TheStoreTab) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.SetGems(60);
    g.SetMergeCoins(120);
    g.UIManager->ShowStore();
    ShotOf(hg, "store-daily-deals", 30);
    // One deal taken: it shows as collected.
    g.DailyDealsManager->DailyDealOfferList->ListItems[0]->OnClick();
    hg.Seconds(1);
    // The sequence is clicked on a fixed count, not until it reports an end: 12 clicks with 20
    // frames after each, 240 frames in all.
    for (int i = 0; i < 12; ++i) {
        g.CrateManager->CrateSequenceController->OnClick();
        hg.Frames(20);
    }
    ShotOf(hg, "store-deal-collected", 30);
    // Further down: the crates after the first Regenesis, the coins and skips.
    g.SetPlayerLevel(2);
    // The level is set first, so that listeners to the event already read 2.
    g.EventManager->onPlayerLevelChanged.Raise();
    g.UIManager->StoreDialog->ScrollRect->SetNormalizedPosition({0, 0.45f});
    ShotOf(hg, "store-crates", 10);
    g.UIManager->StoreDialog->ScrollRect->SetNormalizedPosition({0, 0});
    ShotOf(hg, "store-skips", 10);
}

TEST_F(StoreLooksShots, TheCrateContentsAndTheOfferDialog) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.SetGems(60);
    g.SetPlayerLevel(2);
    g.UIManager->ShowStore();
    hg.Frames(5);
    // The cast is not checked at run time, so entry 4, the fifth, has to exist and be a
    // CrateOfferListItem.
    auto* gold = static_cast<game::CrateOfferListItem*>(
        g.UIManager->StoreDialog->CrateOfferList->ListItems[4]);
    gold->OnClickDisplayContents();
    ShotOf(hg, "store-crate-contents", 30);
    g.UIManager->CrateContentsDialog->Hide();

    g.DailyDealsManager->OnRefreshOffersButtonClicked();
    ShotOf(hg, "offer-refresh-deals", 30);
    g.UIManager->OfferDialog->Cancel();
    g.UIManager->DeselectAllTabs();
    hg.Seconds(2);
    g.RandomOfferManager->ShowOfferDialog(1);
    ShotOf(hg, "offer-merge-coins", 30);
    g.UIManager->OfferDialog->Cancel();
    g.RandomOfferManager->ShowOfferButton(0);
    ShotOf(hg, "offer-button", 40);
}

}  // namespace
