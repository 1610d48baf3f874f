/*
 * Exercises the store dialog in a headless game: its crate, Merge Coin and time skip lists, the
 * buying of their items, the level that unlocks crates, and the contents dialog that sells the
 * same crates. Most tests pick an item by its position in a list, set the Gems, call the click
 * handler directly and compare the balance with the stored save. The handlers run without going
 * through the button, so the item itself has to refuse a purchase it cannot allow. Item positions
 * follow the rows of the store configuration, and reordering those rows changes which item a test
 * buys.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/merge_coin_offer_list.h"
#include "game/store/time_skip_offer_list.h"
#include "game/time/time_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/resource_display.h"
#include "tests/game/store/store_test_support.h"

namespace {

using game::ResourceType;
using storetest::ItemOf;

class StoreDialogTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    // This reference and the store below are bound to the first game. After a restart a test must
    // use the game that Restart returns.
    game::Game& g = hg.Game();
    game::StoreDialog& store = *g.UIManager->StoreDialog;

    std::string Title(const game::StoreListItemBase& item) const { return item.TitleText->text; }
    // Both parts matter: a collected item hides its button altogether, while one that is too
    // expensive may keep it visible but not pressable.
    bool Buyable(const game::StoreListItemBase& item) const {
        return item.PurchaseButton->gameObject().activeSelf() &&
               item.PurchaseButton->IsInteractable();
    }
};

TEST_F(StoreDialogTest, TheListsHoldTheirRowsOfTheStoreSheet) {
    // Crates: the store's own free crate, then the five for sale.
    ASSERT_EQ(store.CrateOfferList->ListItems.size(), 6u);
    const game::StoreListItemBase& free = ItemOf(store.CrateOfferList, 0);
    EXPECT_EQ(free.StoreConfig.CostType, ResourceType::FreeResource);
    EXPECT_EQ(free.StoreConfig.RewardType, ResourceType::FreeCrate);
    EXPECT_TRUE(free.MarkAsCollectedAfterPurchase);
    EXPECT_EQ(Title(free), "Free Crate");
    EXPECT_EQ(free.CostResourceDisplay->AmountText->text, "Free");
    EXPECT_TRUE(Buyable(free)) << "free is always affordable";
    EXPECT_EQ(ItemOf(store.CrateOfferList, 5).StoreConfig.RewardType, ResourceType::PaladiumCrate);
    EXPECT_FALSE(ItemOf(store.CrateOfferList, 5).MarkAsCollectedAfterPurchase);

    ASSERT_EQ(store.MergeCoinOfferList->ListItems.size(), 3u);
    EXPECT_EQ(Title(ItemOf(store.MergeCoinOfferList, 0)), "Pile of Merge Coins");
    ASSERT_EQ(store.TimeSkipOfferList->ListItems.size(), 3u);
    // The length goes into the title, in the item's own copy of the row.
    EXPECT_EQ(Title(ItemOf(store.TimeSkipOfferList, 0)), "Skip 60 min");
    // The shared row must keep its {0}. If the title were filled in on the row itself, the
    // placeholder would be gone here.
    EXPECT_EQ(g.Config->StoreConfigList.back().RewardDescription, "Skip {0}");
}

TEST_F(StoreDialogTest, AnOfferIsBuyableExactlyWhenItsPriceIsThere) {
    game::StoreListItemBase& coins = ItemOf(store.MergeCoinOfferList, 0);  // 10 gems
    ASSERT_EQ(coins.StoreConfig.CostAmount, 10);
    // One Gem short of the price of 10; the exact amount is tried further down, which pins the
    // comparison at "at least the price".
    g.SetGems(9);
    EXPECT_FALSE(Buyable(coins));
    EXPECT_FALSE(coins.IsAvailable());
    // Calls the handler even though the button is not buyable, so this tests the item's own
    // refusal.
    coins.OnClick();
    EXPECT_EQ(g.Gems(), 9) << "refused without the price";
    g.SetGems(10);  // raises onGemsChanged
    EXPECT_TRUE(Buyable(coins));
}

TEST_F(StoreDialogTest, PurchasesArePaidGrantedAndSavedAtOnce) {
    // The balance runs through the whole test: 200, then 180 after two piles at 10, 160 after the
    // crate at 20, and 155 after the time skip at 5.
    g.SetGems(200);
    const int coins = g.MergeCoins();

    // Merge Coins: bought again and again.
    game::StoreListItemBase& pile = ItemOf(store.MergeCoinOfferList, 0);
    pile.OnClick();
    pile.OnClick();
    EXPECT_EQ(g.Gems(), 180);
    // Two piles of 50 coins each.
    EXPECT_EQ(g.MergeCoins(), coins + 100);
    EXPECT_TRUE(Buyable(pile));
    // Read from storage, with no save requested by the test, so the purchase itself must have
    // written it.
    game::GameStateData saved = storetest::StoredState(hg);
    EXPECT_EQ(saved.PlayerData.Gems, 180);
    EXPECT_EQ(saved.PlayerData.MergeCoins, coins + 100);

    // A wood crate: paid, and its contents already in the save before it opens.
    game::StoreListItemBase& wood = ItemOf(store.CrateOfferList, 1);
    const int crates = g.CrateManager->CratesGranted;
    wood.OnClick();
    EXPECT_EQ(g.CrateManager->CratesGranted, crates + 1);
    EXPECT_EQ(storetest::StoredState(hg).PlayerData.Gems, 160);

    // A time skip paid in Gems: the idle dialog pays it out, without its own gem offer.
    game::StoreListItemBase& skip = ItemOf(store.TimeSkipOfferList, 0);
    const double skipped = g.TimeManager->SkippedTimeSeconds;
    skip.OnClick();
    EXPECT_EQ(g.TimeManager->SkippedTimeSeconds, skipped + 3600);
    game::IdleIncomeDialog& idle = *g.UIManager->IdleIncomeDialog;
    EXPECT_TRUE(idle.IsShowing());
    EXPECT_FALSE(idle.ClaimForGemsButtonShown);
    // Read again, because the earlier copy predates the crate and the time skip.
    saved = storetest::StoredState(hg);
    EXPECT_EQ(saved.PlayerData.Gems, 155);
    EXPECT_EQ(saved.PlayerData.SkippedTime, skipped + 3600);
}

TEST_F(StoreDialogTest, TheStoresFreeCrateIsTakenOnceAStartAndOfferedAgainAfter) {
    game::StoreListItemBase& free = ItemOf(store.CrateOfferList, 0);
    free.OnClick();
    EXPECT_TRUE(free.IsCollectedRoot->activeSelf());
    EXPECT_FALSE(free.PurchaseButton->gameObject().activeSelf());
    // Counted after the first click, so the comparison below measures the second click alone.
    const int crates = g.CrateManager->CratesGranted;
    free.OnClick();
    EXPECT_EQ(g.CrateManager->CratesGranted, crates) << "taken already";

    game::Game& again = hg.Restart();
    // Looks the item up in the restarted game, since the one clicked above belongs to the previous
    // game.
    EXPECT_TRUE(ItemOf(again.UIManager->StoreDialog->CrateOfferList, 0).IsAvailable());
}

TEST_F(StoreDialogTest, CratesWaitForTheirLevelWithABannerThatNamesIt) {
    // These two conditions carry the test: at level 1 with an unlock level of 2 the crates start
    // out hidden. They are asserted so that a changed setting fails here and not in a confusing
    // way further down.
    ASSERT_EQ(g.Config->CrateStoreUnlockLevel, 2);
    ASSERT_EQ(g.PlayerLevel(), 1);
    EXPECT_FALSE(store.IsShowingCrates());
    EXPECT_FALSE(store.CrateOfferList->gameObject().activeSelf());
    EXPECT_TRUE(store.UnlockAtLevelRoot->activeSelf());
    EXPECT_EQ(store.UnlockAtLevelText->text, "Crates unlock at level 2");

    g.SetPlayerLevel(2);
    // The list and the banner are expected to switch once this event has been raised, without
    // reopening the store.
    g.EventManager->onPlayerLevelChanged.Raise();
    EXPECT_TRUE(store.CrateOfferList->gameObject().activeSelf());
    EXPECT_FALSE(store.UnlockAtLevelRoot->activeSelf());
}

TEST_F(StoreDialogTest, TheStoreTabOpensTheStoreAndAPullDownClosesIt) {
    game::UIManager& ui = *g.UIManager;
    ui.ToggleStore();
    EXPECT_TRUE(store.IsShowing());
    ui.ToggleStore();
    EXPECT_FALSE(store.IsShowing());

    ui.ShowStore();
    ASSERT_TRUE(store.IsShowing());
    // Remembered before any pull, to show at the end that closing leaves the list where it started
    // and not shifted for the next opening.
    const engine::Vec2 rest = store.ScrollRect->transform().localPosition();
    // One unit below the closing distance, the largest whole step that must not close the store.
    store.OnElasticStretch(
        {engine::ui::ScrollEdge::Top, game::StoreDialog::kCloseStretch - 1, true});
    hg.Seconds(0.5);
    EXPECT_TRUE(store.IsShowing()) << "a short pull springs back";
    // Exactly the closing distance already counts, so the limit is inclusive.
    store.OnElasticStretch({engine::ui::ScrollEdge::Top, game::StoreDialog::kCloseStretch, true});
    hg.Seconds(0.5);
    EXPECT_FALSE(store.IsShowing());
    // Closing by a pull must clear the selected tab as well, or the tab bar would still show the
    // store as open.
    EXPECT_EQ(ui.SelectedTabName(), game::BottomTabs::TabName::None);
    EXPECT_EQ(store.ScrollRect->transform().localPosition(), rest);
}

TEST_F(StoreDialogTest, TheContentsDialogListsTheRowsAndBuysTheCrate) {
    game::CrateContentsDialog& contents = *g.UIManager->CrateContentsDialog;
    // Replaces the crate table with known contents. The gold row is there to show that the
    // description leaves out the rows of other crates.
    g.Config->CrateConfigList = {
        {ResourceType::WoodCrate, ResourceType::CommonGizmoCard, 3, 3, 1, 1, 1},
        {ResourceType::WoodCrate, ResourceType::Gem, 5, 10, 1, 1, 1},
        {ResourceType::GoldCrate, ResourceType::EpicGizmoCard, 1, 2, 1, 1, 1}};
    // Equal bounds are written as one number, 3 and 3 as "3", and different ones as a range, 5 and
    // 10 as "5 - 10".
    EXPECT_EQ(contents.ContentsDescription(ResourceType::WoodCrate),
              "<color=#ffffff>3</color> Common Cards\n<color=#ffffff>5 - 10</color> Gems");

    // The cast is unchecked and relies on the crate list holding CrateOfferListItem objects; the
    // wood crate sits at position 1, after the free one.
    auto& wood = static_cast<game::CrateOfferListItem&>(ItemOf(store.CrateOfferList, 1));
    // Five more than the crate costs, so the 5 Gems left over can be told apart from those the
    // crate awards.
    g.SetGems(25);
    wood.OnClickDisplayContents();
    ASSERT_TRUE(contents.IsShowing());
    EXPECT_EQ(contents.Item->TitleText->text, "Wood Crate");
    EXPECT_EQ(contents.Item->CostResourceDisplay->AmountText->text, "20");
    const int crates = g.CrateManager->CratesGranted;
    contents.OnPurchaseClicked();
    EXPECT_FALSE(contents.IsShowing());
    EXPECT_EQ(g.CrateManager->CratesGranted, crates + 1);
    // Paid 20 and the crate's 5 to 10 Gems awarded: both in the save already.
    EXPECT_GE(g.Gems(), 5 + 5);
    EXPECT_LE(g.Gems(), 5 + 10);
    // The award varies between 5 and 10, so the save is compared with the live balance and not
    // with a fixed number.
    EXPECT_EQ(storetest::StoredState(hg).PlayerData.Gems, g.Gems());

    // The store's free crate bought here shows as taken in the store too.
    auto& free = static_cast<game::CrateOfferListItem&>(ItemOf(store.CrateOfferList, 0));
    free.OnClickDisplayContents();
    contents.OnPurchaseClicked();
    // The purchase went through the contents dialog, yet the collected state is checked on the
    // store's own item, which must not be offered a second time.
    EXPECT_TRUE(free.DailyDealStateData->IsCollected);
    EXPECT_TRUE(free.IsCollectedRoot->activeSelf());
}

}  // namespace
