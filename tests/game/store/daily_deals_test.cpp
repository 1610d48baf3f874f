/*
 * Drives the six daily deals of a headless game through buying, restarting, waiting and the paid
 * refresh. The deals are saved records in one vector and the list items on screen point into it,
 * so a purchase marks the record itself and a restart brings the mark back. Titles reduces a set
 * to strings, which lets a test tell an unchanged set from a replaced one. Two clocks matter: the
 * device clock, which may jump without effect, and trusted time, against which the refresh falls
 * due.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/daily_deals_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/offer_dialog.h"
#include "platform/backend.h"
#include "tests/game/store/store_test_support.h"

namespace {

using game::DailyDealStateData;
using game::ResourceType;
using Type = platform::PlatformEvent::Type;

class DailyDealsTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    // A pointer, not a reference, because Restart hands back another game and the tests then point
    // g at it. List, Deals and Titles read g at each call and so follow along.
    game::Game* g = &hg.Game();

    game::DailyDealOfferList& List() const { return *g->DailyDealsManager->DailyDealOfferList; }
    std::vector<DailyDealStateData>& Deals() const { return *g->DailyDealsManager->DealStates; }
    // What the six deals are, to tell one set from the next.
    std::vector<std::string> Titles() const {
        // The collected flag is left out on purpose of the strings, so buying a deal does not make
        // the set look different.
        std::vector<std::string> titles;
        for (const DailyDealStateData& d : Deals())
            titles.push_back(d.Title + " " + std::to_string(d.InputAmount) + " " +
                             std::to_string(d.OutputAmount));
        return titles;
    }
};

TEST_F(DailyDealsTest, ANewGameOffersSixDealsTheFreeCrateFirstWithinTheGroupLimits) {
    ASSERT_EQ(Deals().size(), 6u);
    ASSERT_EQ(List().ListItems.size(), 6u);
    EXPECT_EQ(Deals()[0].OutputRewardType, ResourceType::FreeCrate);
    EXPECT_EQ(Deals()[0].InputRewardType, ResourceType::FreeResource);
    std::map<std::string, int> groups;
    for (const DailyDealStateData& d : Deals()) ++groups[d.GroupId];
    // A group from which no deal was drawn gets a count of zero from the map and passes.
    for (const game::DailyDealConfig& row : g->Config->DailyDealsConfigList)
        EXPECT_LE(groups[row.GroupId], row.GroupMax) << row.GroupId;
    // Every deal is the saved record itself, bought once.
    for (size_t i = 0; i < 6; ++i) {
        // Addresses are compared, not values: an item holding a copy would mark the copy as
        // collected and leave the save untouched.
        EXPECT_EQ(List().ListItems[i]->DailyDealStateData, &Deals()[i]);
        EXPECT_TRUE(List().ListItems[i]->MarkAsCollectedAfterPurchase);
    }
    // The 5 seconds allow for the time the game has already run since the deals were drawn.
    EXPECT_GT(List().GetTimeUntilRefresh(), g->Config->DailyDealsRefreshInterval - 5);
    EXPECT_TRUE(g->UIManager->BottomTabs->IsShowingCrateBubble()) << "new deals raise the bubble";
}

TEST_F(DailyDealsTest, PricesAndRewardsAreSnappedDrawsAndGroupsStayUnderTheirLimit) {
    game::DailyDealConfig row;
    row.CostResourceType = ResourceType::Gem;
    row.CostMin = 10;
    row.CostMax = 30;
    row.CostSnap = 10;
    row.RewardResourceType = ResourceType::MergeCoin;
    row.RewardMin = 40;
    row.RewardMax = 80;
    row.RewardSnap = 20;
    std::set<int> prices, rewards;
    for (int i = 0; i < 200; ++i) {
        // This makes one deal from the given row without touching the six on offer, so it can be
        // called as often as needed.
        DailyDealStateData d = List().GetDailyDealStateDataFromDailyDealConfig(row);
        prices.insert(d.InputAmount);
        rewards.insert(d.OutputAmount);
    }
    // With three possible values, 200 draws leave practically no chance of missing one. Both ends
    // of the range must turn up: a cost of 10 to 30 in steps of 10 gives 10, 20 and 30.
    EXPECT_EQ(prices, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(rewards, (std::set<int>{40, 60, 80}));

    // Two rows of group "a", one of them at a time; the rest "b".
    game::DailyDealConfig free = g->Config->DailyDealsConfigList.front();
    // All three are copies of the row above, so they differ just in group, group limit and lottery
    // value.
    game::DailyDealConfig a1 = row, a2 = row, b = row;
    a1.GroupId = a2.GroupId = "a";
    a1.GroupMax = a2.GroupMax = 1;
    a1.LotteryMax = 45;
    a2.LotteryMax = 90;
    b.GroupId = "b";
    // Six is enough for group b to fill the rest of the set once group a has given its single
    // deal.
    b.GroupMax = 6;
    b.LotteryMax = 100;
    free.LotteryMax = 0;
    g->Config->DailyDealsConfigList = {free, a1, a2, b};
    for (int round = 0; round < 20; ++round) {
        List().ResetDailyDeals();
        int inA = 0;
        // The comparison adds 1 for a deal of group a and 0 otherwise.
        for (const DailyDealStateData& d : Deals()) inA += d.GroupId == "a";
        EXPECT_LE(inA, 1);
    }
}

TEST_F(DailyDealsTest, ADealBoughtOnceStaysBoughtAfterARestart) {
    g->SetGems(100);
    game::StoreListItemBase& free = *List().ListItems[0];
    free.OnClick();
    EXPECT_TRUE(Deals()[0].IsCollected);
    EXPECT_TRUE(free.IsCollectedRoot->activeSelf());
    // The stored state is read straight after the click, with no frame in between, so a save put
    // off until later would fail here.
    EXPECT_TRUE(storetest::StoredState(hg).DailyDealData.at(0).IsCollected) << "saved at once";
    const std::vector<std::string> before = Titles();
    const int crates = g->CrateManager->CratesGranted;
    free.OnClick();
    // The second click on a collected deal must not grant another crate, so the counter stays
    // where the first click left it.
    EXPECT_EQ(g->CrateManager->CratesGranted, crates);

    g = &hg.Restart(60);
    EXPECT_EQ(Titles(), before) << "the same deals until the period is over";
    // The item has to be fetched again, since free still refers to the list of the game before the
    // restart.
    game::StoreListItemBase& again = *List().ListItems[0];
    EXPECT_TRUE(again.DailyDealStateData->IsCollected);
    EXPECT_TRUE(again.IsCollectedRoot->activeSelf());
    EXPECT_FALSE(again.IsAvailable());
    again.OnClick();
    // This counter belongs to the restarted game, where no crate has been granted yet, so zero
    // shows that the click gave nothing.
    EXPECT_EQ(g->CrateManager->CratesGranted, 0);
    EXPECT_EQ(g->UIManager->BottomTabs->GetBadgeCount(game::BottomTabs::TabName::Store), 0);
}

TEST_F(DailyDealsTest, OnlyTrustedTimeBringsNewDeals) {
    const std::vector<std::string> first = Titles();
    const double left = List().GetTimeUntilRefresh();

    // The device clock two days on, no time server: the game keeps its own time.
    hg.Send(Type::Pause);
    hg.Clock().Advance(2 * 86400);
    hg.Send(Type::Unpause);
    hg.Seconds(3);
    EXPECT_EQ(Titles(), first);
    // Of the two days and three seconds, just the three seconds the game ran are taken off the
    // wait.
    EXPECT_NEAR(List().GetTimeUntilRefresh(), left - 3, 1);

    // A time skip moves trusted time on, and the refresh with it.
    g->SkipGameTime(3600, game::SkipTimeIdleDialogBehavior::None);
    // No frame has run since the last check, so the same value is expected: the skipped hour must
    // not shorten the wait.
    EXPECT_NEAR(List().GetTimeUntilRefresh(), left - 3, 1);
    hg.Seconds(3);
    EXPECT_EQ(Titles(), first);

    // Real time running out: the check (every 2 s) replaces all six and raises the bubble.
    g->UIManager->BottomTabs->HideCrateBubble();
    g->PlayerData->DailyDealRefreshAt = g->TimeManager->TrustedGameTimestamp() + 1;
    // One second until the refresh is due and up to two until the next check make three at most,
    // so 3.5 seconds cover both.
    hg.Seconds(3.5);
    EXPECT_NE(Titles(), first);
    EXPECT_EQ(Deals().size(), 6u);
    EXPECT_EQ(Deals()[0].OutputRewardType, ResourceType::FreeCrate);
    EXPECT_GT(List().GetTimeUntilRefresh(), g->Config->DailyDealsRefreshInterval - 5);
    // The bubble was hidden before the wait, so seeing it now shows that this refresh raised it.
    EXPECT_TRUE(g->UIManager->BottomTabs->IsShowingCrateBubble());
}

TEST_F(DailyDealsTest, ThePaidRefreshReplacesTheDealsAndRestartsThePeriod) {
    game::OfferDialog& offer = *g->UIManager->OfferDialog;
    struct Case {
        int gems, coins;
        bool withGems;
    };
    // Each balance is exactly the price, 10 Gems or 500 coins, so the zeros checked after the
    // payment show that the full price was taken and nothing more.
    for (Case c : {Case{10, 0, true}, Case{0, 500, false}}) {
        SCOPED_TRACE(c.withGems);
        // The free crate is collected first, otherwise finding it uncollected after the refresh
        // would prove nothing.
        List().ListItems[0]->OnClick();
        hg.Seconds(5);
        g->SetGems(c.gems);  // after the free crate's own Gems and coins
        g->SetMergeCoins(c.coins);
        const std::vector<std::string> before = Titles();
        g->DailyDealsManager->OnRefreshOffersButtonClicked();
        ASSERT_TRUE(offer.IsShowing());
        EXPECT_FALSE(offer.AcceptWithAdButton->gameObject().activeSelf()) << "no video for it";
        if (c.withGems)
            offer.OnAcceptWithGems();
        else
            offer.OnAcceptWithMergeCoins();
        EXPECT_EQ(g->Gems(), 0);
        EXPECT_EQ(g->MergeCoins(), 0);
        EXPECT_NE(Titles(), before);
        EXPECT_FALSE(Deals()[0].IsCollected) << "the free crate is offered again";
        EXPECT_GT(List().GetTimeUntilRefresh(), g->Config->DailyDealsRefreshInterval - 1);
        game::GameStateData saved = storetest::StoredState(hg);
        EXPECT_EQ(saved.PlayerData.Gems, 0);
        EXPECT_EQ(saved.PlayerData.MergeCoins, 0);
        EXPECT_FALSE(saved.DailyDealData.at(0).IsCollected);
    }
    // A deal's contents on screen when the deals change: the dialog goes with the deal.
    game::CrateContentsDialog& contents = *g->UIManager->CrateContentsDialog;
    // The cast relies on the free crate being the first deal, because a crate's item is the one
    // that can display contents.
    static_cast<game::CrateOfferListItem*>(List().ListItems[0])->OnClickDisplayContents();
    ASSERT_TRUE(contents.IsShowing());
    List().ResetDailyDeals();
    EXPECT_FALSE(contents.IsShowing());
    const int crates = g->CrateManager->CratesGranted;
    // A purchase click that arrives after the dialog has lost its deal must not buy the old deal
    // or the one that took its place.
    contents.OnPurchaseClicked();
    EXPECT_EQ(g->CrateManager->CratesGranted, crates);

    // Cancelled: nothing changes.
    const std::vector<std::string> before = Titles();
    g->DailyDealsManager->OnRefreshOffersButtonClicked();
    offer.Cancel();
    EXPECT_EQ(Titles(), before);
}

}  // namespace
