/*
 * Follows a store card through its life: locked, bought copy by copy, charging, zapping,
 * promoting, and replaced by the next kind. The tests write the saved record and the player's data
 * directly, then let the card notice, mostly through a change of the Energy balance, and read back
 * its state, labels and price. Purchases and zaps create copies in the universe, and merges there
 * count back into the record. Charges run on trusted time and holds on real time, so each test
 * moves the clock its step depends on.
 */
#include "game/store/object_store_list_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/object_info_dialog.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "tests/game/store/store_fixture.h"

namespace {

using game::ObjectStoreListItem;
using game::ObjectStoreListItemState;
using storetest::StoreTest;
using State = ObjectStoreListItemState;

// Both overloads take null as not shown, so a part that is missing and one that is switched off
// read the same.
bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeSelf();
}
bool Shown(const engine::GameObject* o) {
    return o != nullptr && o->activeSelf();
}

TEST_F(StoreTest, CopiesCostAGeometricSumNeverPastTheMaximum) {
    ObjectStoreListItem& item = Item(0);  // 10 × 1.5^k, at most 10
    // A multiplier of 0 stands for Max, other values for that many copies at once. The count is
    // what the card really offers after the maximum has cut it.
    struct Case {
        const char* name;
        int32_t bought;
        int32_t multiplier;
        double energy;
        double cost;
        int32_t count;
        const char* label;
    };
    // Five copies from the start cost 10 + 15 + 22.5 + 33.75 + 50.625 = 131.875. With 7 of 10
    // bought, five is cut to three. Max with 48 Energy takes the three that cost 47.5, while with
    // 4 it still quotes one copy at 10. Labels are cut and not rounded: 131.875 reads 131.
    const Case cases[] = {
        {"the first copy", 0, 1, 1e9, 10, 1, "10"},
        {"the second copy", 1, 1, 1e9, 15, 1, "15"},
        {"five at once", 0, 5, 1e9, 131.875, 5, "131"},
        {"five with three left", 7, 5, 1e9,
         10 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * (1 + 1.5 + 2.25), 3, "811"},
        {"max with too little for one", 0, 0, 4, 10, 1, "10"},
        {"max with enough for three", 0, 0, 48, 47.5, 3, "47.5"},
        {"max stops at the maximum", 8, 0, 1e9,
         10 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 2.5, 2, "640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(0).PurchaseCount = c.bought;
        player.ObjectBuyMultiplier = c.multiplier;
        // The balance goes in last because its change makes the card refresh the labels read
        // below; the record and the multiplier must be in place by then.
        g.SetEnergy(c.energy);
        int32_t count = 0;
        EXPECT_NEAR(item.GetObjectCost(&count), c.cost, 1e-9);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(item.ButtonText->text, c.label);
        EXPECT_EQ(item.PurchaseButton->interactable(), c.energy >= c.cost);
        EXPECT_EQ(Shown(item.PurchaseCountRoot), c.multiplier != 1);
        if (c.multiplier != 1) {
            // The label gives the copies really on offer, so a multiplier of five with three left
            // reads 3x.
            EXPECT_EQ(item.PurchaseCountText->text, std::to_string(c.count) + "x");
        }
    }
    // The discount power's multiplier applies to the whole price.
    Record(0).PurchaseCount = 0;
    player.ObjectBuyMultiplier = 1;
    store.GlobalCostMultiplier = 0.5;
    g.SetEnergy(100);
    // The first copy costs 10, and half of that is 5.
    EXPECT_DOUBLE_EQ(item.GetObjectCost(), 5);
    EXPECT_EQ(item.ButtonText->color, item.DiscountedButtonTextColor);
}

TEST_F(StoreTest, MaxBuysEveryCopyTheBalancePaysForExactly) {
    // A balance equal to the price of k copies buys k, a hair less buys k - 1,
    // whatever rounding the logarithm of the geometric sum does.
    struct Chain {
        double initial;
        double rise;
    };
    // The chains mix steep and nearly flat rises with small and huge prices, since the rounding
    // error differs between them.
    const Chain chains[] = {{10, 1.5}, {10, 1.07}, {2.5e20, 1.15}, {3, 2}, {1e6, 1.1}};
    player.ObjectBuyMultiplier = 0;
    for (const Chain& chain : chains) {
        std::vector<game::ObjectConfig> kinds = storetest::StoreChain(8);
        kinds[0].InitialCost = chain.initial;
        kinds[0].CostIncrease = chain.rise;
        // High enough not to interfere: the tests reach 17 + 40 = 57 copies at most, so the
        // balance alone decides the count.
        kinds[0].MaxCount = 1000;
        UseKinds(kinds);
        ObjectStoreListItem& item = Item(0);
        for (int32_t bought : {0, 3, 17}) {
            Record(0).PurchaseCount = bought;
            for (int32_t k = 1; k <= 40; ++k) {
                SCOPED_TRACE(testing::Message() << chain.initial << " x " << chain.rise << "^n, "
                                                << bought << " bought, " << k << " more");
                const double price = item.GetTotalUpgradeCost(bought, bought + k);
                g.SetEnergy(price);
                int32_t count = 0;
                item.GetObjectCost(&count);
                EXPECT_EQ(count, k);
                EXPECT_TRUE(item.IsAffordable());
                // This is the largest double below the price, the smallest shortfall there can be.
                g.SetEnergy(std::nextafter(price, 0));
                item.GetObjectCost(&count);
                // For k = 1 the balance pays for nothing, yet the card still quotes one copy,
                // hence the lower bound of 1.
                EXPECT_EQ(count, std::max(1, k - 1));
            }
        }
    }
}

TEST_F(StoreTest, BuyingPaysMakesFormingCopiesAndTheMaximumStartsTheCharge) {
    ObjectStoreListItem& item = Item(0);
    universetest::EventCounter purchased(g.EventManager->onObjectPurchased);
    player.ObjectBuyMultiplier = 5;
    g.SetEnergy(1000);
    item.OnClick();
    EXPECT_DOUBLE_EQ(g.Energy(), 1000 - 131.875);
    EXPECT_EQ(Record(0).PurchaseCount, 5);
    EXPECT_EQ(CountOf(0), 5);
    EXPECT_EQ(objects.AllObjects.back()->State(), game::MergeableObjectState::Forming);
    EXPECT_EQ(Cues("on-object-created"), 1) << "five at once is not yet the big sound";
    // The event and the sound come once per purchase, not once per copy.
    EXPECT_EQ(purchased.count, 1);
    EXPECT_EQ(item.TotalCountText->text, "5/10");

    player.ObjectBuyMultiplier = 0;  // Max: the rest, 5 copies, about 1001
    g.SetEnergy(1e6);
    // Read before the tap, so that the end of the charge can be compared with the moment it began.
    double trusted = g.TimeManager->TrustedGameTimestamp();
    item.OnClick();
    EXPECT_EQ(Record(0).PurchaseCount, 10);
    EXPECT_EQ(Cues("on-object-created"), 2);
    EXPECT_EQ(item.State(), State::ZapCharging);
    // The hour counts from the purchase that reached the maximum, and the record keeps the end
    // time, not the time left.
    EXPECT_NEAR(Record(0).ZapReadyAt, trusted + 3600, 1e-6);
    EXPECT_EQ(item.TotalCountText->text, "01:00:00");
    EXPECT_EQ(item.ButtonText->text, "Charging");
    item.OnClick();
    EXPECT_EQ(Record(0).PurchaseCount, 10) << "a charging card sells nothing";

    // More than five at once plays the bigger sound.
    UseKinds(storetest::StoreChain(8));
    Record(0).PurchaseCount = 0;
    player.ObjectBuyMultiplier = 0;
    // A seventh copy would bring the sum to about 321.7, which is more than 300, so Max stops at
    // six.
    g.SetEnergy(300);  // six copies cost 207.8
    Item(0).OnClick();
    EXPECT_EQ(Record(0).PurchaseCount, 6);
    EXPECT_EQ(Cues("on-object-created-multi"), 1);
}

TEST_F(StoreTest, HoldingBuysOnRealTimeFasterAndFaster) {
    ObjectStoreListItem& item = Item(0);
    std::vector<game::ObjectConfig> kinds = storetest::StoreChain(8);
    kinds[0].CostIncrease = 1.0000001;  // nearly flat prices: the hold is what is measured
    kinds[0].MaxCount = 100000;
    // The list is swapped and announced while item is already in use, so this card has to pick up
    // the new prices and maximum from the event.
    g.Config->ObjectConfigList = kinds;
    g.EventManager->onConfigUpdated.Raise();
    g.SetEnergy(1e12);
    // A zoom slows game time; the hold keeps its pace.
    engine::Time::SetTimeScale(0.05f);
    std::vector<float> times;
    item.OnPointerDown();
    // At a scale of 0.05 the eight seconds of holding are just 0.4 seconds of game time, so a hold
    // that ran on game time would fall far short of the counts below.
    const float start = engine::Time::realtimeSinceStartup();
    int32_t bought = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        hg.Frames(1);
        // One entry is made per frame in which the count changed, even if that frame bought more
        // than one copy.
        if (Record(0).PurchaseCount != bought) {
            bought = Record(0).PurchaseCount;
            times.push_back(engine::Time::realtimeSinceStartup() - start);
        }
    }
    item.OnPointerUp();
    // The time scale is static and would slow whatever runs after this test if it were left at
    // 0.05.
    engine::Time::SetTimeScale(1);
    // A steady 0.1 seconds would give about 80 purchases in 8 seconds, so passing 100 already
    // requires the pace to rise.
    ASSERT_GT(times.size(), 100u);
    // Purchases fall on frames 1/60 of a second apart, so the expected time sits half a frame late
    // and a whole frame either way is allowed.
    EXPECT_NEAR(times[0], 0.1f + 0.5f / 60, 1.0f / 60) << "the first repeat waits 0.1 s";
    EXPECT_NEAR(times[1] - times[0], 0.1f, 1.5f / 60) << "then 0.1 s apart";
    float last = times[times.size() - 1] - times[times.size() - 2];
    // 0.03 seconds is 1.8 frames and rounds up to two, about 0.033; the limit of 0.05 is three
    // frames.
    EXPECT_LT(last, 0.05f) << "after 6 s they come every 0.03 s (two frames here)";
    // No later gap may exceed the first one. Gaps are not compared with their neighbours, because
    // rounding to frames can make one slightly longer than the last.
    for (size_t i = 2; i < times.size(); ++i)
        EXPECT_LE(times[i] - times[i - 1], times[1] - times[0] + 1e-4f);
    hg.Frames(30);
    EXPECT_EQ(Record(0).PurchaseCount, bought) << "letting go stops it";
}

TEST_F(StoreTest, MergedCopiesCountTowardsTheMaximumAndEndTheBuyingPhase) {
    UseKinds(storetest::StoreChain(8), 1);
    ObjectStoreListItem& item = Item(1);
    ASSERT_EQ(item.State(), State::Normal);
    // One short of the maximum, so a single merged copy is enough to fill it.
    Record(1).PurchaseCount = item.MaxedObjectCount() - 1;
    g.SetEnergy(0);
    // With speed at zero the copies stay where they are put and keep overlapping until they merge.
    objects.GlobalSpeedModifier = 0;
    // Three overlapping copies glue on their first contacts and merge a second later.
    for (float x : {-15.0f, 0.0f, 15.0f})
        objects.CreateMergeableObject(0)->SetRelativePosition({x, 0});
    // Waits up to three seconds at 60 frames a second and stops on the frame in which the merged
    // copy appears.
    for (int i = 0; i < 180 && CountOf(1) == 0; ++i) hg.Frames(1);
    ASSERT_EQ(CountOf(1), 1);
    EXPECT_EQ(Record(1).MergeCount, 1);
    // The merge goes into its own counter and leaves the purchases alone; the maximum is measured
    // against the sum of the two.
    EXPECT_EQ(Record(1).PurchaseCount, item.MaxedObjectCount() - 1);
    g.SetEnergy(g.Energy() + 1);  // the next change of the balance looks again
    EXPECT_EQ(item.State(), State::ZapCharging);

    // Merges can carry a kind past its maximum before the card looks: a tap
    // in between buys nothing and never pays out a negative price.
    UseKinds(storetest::StoreChain(8), 1);
    // 9 bought and 3 merged make 12 against a maximum of 10, so minus 2 copies are left. Fed into
    // the price formula this would give a negative price, which must come out as zero.
    Record(0).PurchaseCount = 9;
    Record(0).MergeCount = 3;
    Record(0).State = State::Normal;
    // Written past SetEnergy on purpose: the balance event would let the card notice the full
    // count before the tap.
    player.Energy = 100;
    // Starts at -1 so that the zero below shows the count was really written.
    int32_t count = -1;
    EXPECT_EQ(Item(0).GetObjectCost(&count), 0);
    EXPECT_EQ(count, 0);
    Item(0).OnClick();
    EXPECT_EQ(g.Energy(), 100);
    EXPECT_EQ(Record(0).PurchaseCount, 9);
    // The tap buys nothing, but it does make the card look, and the overdue change to charging
    // follows.
    EXPECT_EQ(Item(0).State(), State::ZapCharging);
}

TEST_F(StoreTest, TheFirstKindOfALaterRunNeedsFewerCopies) {
    // The halving applies just to the kind a later run starts with. Starting at kind 3, its 13
    // copies become 13 - 6 = 7, while kind 4 keeps 14. In the first run kind 0 keeps its full 10.
    struct Case {
        int32_t start;
        int32_t id;
        int32_t maxed;
    };
    // MaxCount is 10 + id.
    const Case cases[] = {{0, 0, 10}, {3, 3, 13 - 12 / 2}, {3, 4, 14}, {1, 1, 11 - 10 / 2}};
    for (const Case& c : cases) {
        // The numbers after the chain are the highest kind unlocked and the kind the run starts
        // with.
        UseKinds(storetest::StoreChain(8), c.start, c.start);
        EXPECT_EQ(Item(c.id).MaxedObjectCount(), c.maxed) << c.start << " " << c.id;
    }
}

TEST_F(StoreTest, TheZapSkipOfferPricesLongChargesInCoinsAndShortOnesWithAVideo) {
    ObjectStoreListItem& item = Item(0);
    Record(0).State = State::ZapCharging;
    struct Case {
        double remaining;
        int32_t gems;
        int32_t coins;
        bool ad;
    };
    // 600 s a gem, 60 s a merge coin.
    const Case cases[] = {
        {5 * 3600, 30, 300, false},  {3 * 3600, 18, 0, true}, {4 * 3600, 24, 240, false},
        {4 * 3600 - 1, 24, 0, true}, {1, 1, 0, true},         {0, 0, 0, true}};
    for (const Case& c : cases) {
        // Prices round up: one second still costs 1 Gem, and 4 hours less a second costs 24. The
        // video gives way to coins at exactly 4 hours: 14400 / 60 = 240 coins there, and a second
        // earlier a coin price of 0 with the video allowed.
        Record(0).ZapReadyAt = g.TimeManager->TrustedGameTimestamp() + c.remaining;
        EXPECT_EQ(item.GetZapSkipGemCost(), c.gems) << c.remaining;
        EXPECT_EQ(item.GetMergeCoinSkipCost(), c.coins) << c.remaining;
        EXPECT_EQ(item.AllowAdViewForZapSkip(), c.ad) << c.remaining;
    }
    Record(0).ZapReadyAt = g.TimeManager->TrustedGameTimestamp() + 3600;
    item.OnClick();
    game::OfferDialog& offer = *g.UIManager->OfferDialog;
    ASSERT_TRUE(offer.IsShowing());
    EXPECT_TRUE(offer.AcceptWithGemsButton->gameObject().activeSelf());
    // An hour is 3600 / 600 = 6 Gems.
    EXPECT_EQ(offer.GemButtonText->text, "6");
    // A coin price of 0 means that coins are not offered, not that the skip is free.
    EXPECT_FALSE(offer.AcceptWithMergeCoinsButton->gameObject().activeSelf());
    EXPECT_TRUE(offer.AcceptWithAdButton->gameObject().activeSelf());
    EXPECT_EQ(offer.CurrentOffer()->AdPlacement, game::AdPlacement::ReduceMaxedCooldown);
    offer.Cancel();
    EXPECT_EQ(item.State(), State::ZapCharging) << "cancelled, the charge goes on";

    // Paid: rewarded, then closed, and the zap starts at once.
    item.OnOfferRewarded(false);
    // A reward call that reports failure must leave the charge running.
    EXPECT_EQ(item.State(), State::ZapCharging);
    item.OnOfferRewarded(true);
    EXPECT_EQ(item.State(), State::ReadyToZap);
    universetest::EventCounter zapped(g.EventManager->onObjectZapped);
    // The reward just makes the zap ready and the closing starts it, so the two calls have to come
    // in this order.
    item.OnOfferClosed(true);
    EXPECT_EQ(item.State(), State::Zapping);
    EXPECT_EQ(zapped.count, 1);
    item.OnOfferClosed(false);
    EXPECT_EQ(zapped.count, 1) << "closing again starts nothing";
}

TEST_F(StoreTest, AZapSkipOfferThatLapsesWhileOpenClosesUnpaidAndTheZapStarts) {
    ObjectStoreListItem& item = Item(0);
    Record(0).State = State::ZapCharging;
    Record(0).ZapReadyAt = g.TimeManager->TrustedGameTimestamp() + 3600;
    g.SetGems(50);
    item.OnClick();
    game::OfferDialog& offer = *g.UIManager->OfferDialog;
    ASSERT_TRUE(offer.IsShowing());
    // Counting starts after the dialog is open, so the one event seen below can come just from its
    // closing.
    universetest::EventCounter zapped(g.EventManager->onObjectZapped);
    SkipTrustedTime(3600);  // the charge is over while the player thinks it over
    // The dialog checks its offer every few frames, and one frame more makes sure that a check has
    // happened.
    hg.Frames(game::OfferDialog::kUpdateFrames + 1);
    EXPECT_FALSE(offer.IsShowing());
    EXPECT_EQ(g.Gems(), 50) << "nothing left to pay for";
    EXPECT_EQ(zapped.count, 1) << "the dialog's close starts the zap, as a cancel would";
}

TEST_F(StoreTest, AChargedZapReleasesItsCopiesApartThenTopsUpToWholeGroups) {
    ObjectStoreListItem& item = Item(0);
    // The record and the copies are set up separately and must agree: ten bought and ten in the
    // universe.
    Record(0).PurchaseCount = 10;
    for (int i = 0; i < 10; ++i) objects.CreateNewMergeableObject(g.Config->ObjectConfigList[0]);
    // The balance does not change in value, but setting it makes the card look at its record and
    // find the maximum reached.
    g.SetEnergy(g.Energy());
    ASSERT_EQ(item.State(), State::ZapCharging);
    universetest::EventCounter ready(g.EventManager->onObjectReadyToZap);
    hg.Frames(2);
    EXPECT_EQ(item.State(), State::ZapCharging);
    SkipTrustedTime(3600);
    // One frame is enough, since a charging card compares its end time with trusted time as the
    // frames go by.
    hg.Frames(1);
    EXPECT_EQ(item.State(), State::ReadyToZap);
    EXPECT_EQ(ready.count, 1);
    EXPECT_EQ(item.ButtonText->text, "Zap!");
    EXPECT_EQ(item.TotalCountText->text, "Charged!");

    // The cue count runs on from the start, so the difference is what the zap itself adds.
    int created = Cues("on-object-created");
    item.OnClick();
    EXPECT_EQ(item.State(), State::Zapping);
    EXPECT_EQ(player.Stats.ObjectsZapped, 1);
    std::vector<float> times;
    const float start = engine::Time::realtimeSinceStartup();
    for (int i = 0; i < 120 && item.State() == State::Zapping; ++i) {
        int before = CountOf(0);
        hg.Frames(1);
        // Frames without a new copy are skipped, and so is the last one: when the tenth copy
        // appears the state has already moved on.
        if (CountOf(0) == before || item.State() != State::Zapping) continue;
        times.push_back(engine::Time::realtimeSinceStartup() - start);
        EXPECT_FALSE(Shown(item.PurchaseButton));
        // After the first recorded copy the title reads 9, after the ninth it reads 1.
        EXPECT_EQ(item.TitleText->text, std::to_string(10 - times.size()))
            << "the title counts down";
    }
    ASSERT_EQ(times.size(), 9u) << "the tenth copy ends the zap in its frame";
    // A minimum gap is checked, not an exact one, because copies can appear just on frame
    // boundaries.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], game::ObjectStoreListItem::ZapDelay);
    EXPECT_EQ(item.State(), State::ReadyToPromote);
    EXPECT_TRUE(Record(0).IsZapped);
    EXPECT_EQ(Record(0).ZapCountRemaining, 0);
    // 20 copies leave a remainder of 2 when divided by 3, so one more makes 21 and no copy is left
    // without a group.
    EXPECT_EQ(CountOf(0), 21) << "10 bought, 10 zapped, 1 to make whole groups of 3";
    EXPECT_EQ(Cues("on-object-created") - created, 11);
    EXPECT_EQ(item.ButtonText->text, "Promote");
    EXPECT_FALSE(item.IconButton->interactable());
}

TEST_F(StoreTest, KindsAreZappedInChainOrderFromTheRunsFirst) {
    // Kinds up to 4 are unlocked and the run starts at kind 2, so there is no earlier kind in this
    // run for it to wait for.
    UseKinds(storetest::StoreChain(8), 4, 2);
    for (int32_t id : {2, 3}) {
        Record(id).State = State::ReadyToZap;
        Record(id).ZapReadyAt = 0;
    }
    g.SetEnergy(g.Energy());
    EXPECT_FALSE(Item(2).IsZapBlocked()) << "the run's first kind";
    EXPECT_TRUE(Item(2).PurchaseButton->interactable());
    EXPECT_TRUE(Item(3).IsZapBlocked());
    // Kind 3 is charged as well, so the order alone holds it back.
    EXPECT_FALSE(Item(3).CanBeZapped());
    EXPECT_FALSE(Item(3).PurchaseButton->interactable());
    // It is the promotion of the kind before that lifts the block, not its zap.
    Record(2).IsPromoted = true;
    g.SetEnergy(g.Energy());
    EXPECT_FALSE(Item(3).IsZapBlocked());
    EXPECT_TRUE(Item(3).PurchaseButton->interactable());
}

TEST_F(StoreTest, AFirstUnlockGoesThroughTheDialogPaysItsBonusAndZoomsOut) {
    ObjectStoreListItem& item = Item(1);
    game::ObjectInfoDialog& dialog = *g.UIManager->ObjectInfoDialog;
    g.SetEnergy(50);
    EXPECT_FALSE(item.IsUnlockable());
    // The unlock costs 100, so 50 leaves the button asleep and the title plain, while 150 wakes
    // both.
    EXPECT_FALSE(item.PurchaseButton->interactable());
    EXPECT_EQ(item.TitleText->text, item.ObjectConfig.Name());
    g.SetEnergy(150);
    EXPECT_TRUE(item.PurchaseButton->interactable());
    EXPECT_EQ(item.TitleText->text, "Unlock " + item.ObjectConfig.Name() + "!");
    EXPECT_EQ(item.GemBonusText->text, "+5");
    EXPECT_FALSE(Item(2).IsUnlockable()) << "only the next kind";

    item.OnClick();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.ObjectListItem.Get(), &item);
    // The tap opens the dialog and takes no Energy; state and balance change when the dialog's own
    // button is pressed.
    EXPECT_EQ(item.State(), State::Locked) << "the dialog carries the unlock";
    universetest::EventCounter unlocked(g.EventManager->onObjectUnlocked);
    universetest::EventCounter lowered(g.EventManager->onUniverseLowerDragThresholdReached);
    const int gems = g.Gems();
    dialog.UnlockButton->onClick.Invoke();
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(lowered.count, 1);
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(item.State(), State::Normal);
    // 150 less the unlock price of 100.
    EXPECT_DOUBLE_EQ(g.Energy(), 50);
    EXPECT_EQ(player.HighestCurrentObjectIdUnlocked, 1);
    EXPECT_EQ(player.HighestEverObjectIdUnlocked, 1);
    EXPECT_EQ(g.Gems(), gems + 5);
    EXPECT_EQ(Cues("on-unlocked-object"), 1);
    EXPECT_FALSE(Shown(item.LockIcon));
    EXPECT_FALSE(Shown(item.GemBonusRoot));
    EXPECT_EQ(g.UniverseManager->State(), game::UniverseState::Scaling);
    EXPECT_FLOAT_EQ(g.UniverseManager->RelativeScaleTarget, 1.6f);
    // The unlock starts a zoom that slows game time, which is why holds elsewhere are timed on
    // real time.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    // Saved at once.
    game::GameStateData saved = SavedState();
    EXPECT_EQ(saved.PlayerData.HighestCurrentObjectIdUnlocked, 1);
    // One record for the kind the game began with and one for the kind just unlocked.
    EXPECT_EQ(saved.ObjectStoreData.size(), 2u);
    hg.Seconds(2.5);
    EXPECT_EQ(g.UniverseManager->State(), game::UniverseState::Ready);
    // The zoom has landed on its target, so the scale reached equals the one announced at the
    // unlock.
    EXPECT_FLOAT_EQ(g.UniverseManager->RelativeScale(), 1.6f);
}

TEST_F(StoreTest, ALaterRunsUnlockIsDirectAndPaysTheSmallerBonus) {
    UseKinds(storetest::StoreChain(8), 0);
    // A player who has been as far as kind 5 knows kind 1 already, so its unlock in this run skips
    // the dialog.
    player.HighestEverObjectIdUnlocked = 5;
    ObjectStoreListItem& item = Item(1);
    g.SetEnergy(150);
    EXPECT_FALSE(item.IsFirstUnlock());
    EXPECT_EQ(item.GemBonusText->text, "+1");
    const int gems = g.Gems();
    item.OnClick();
    EXPECT_FALSE(g.UIManager->ObjectInfoDialog->IsShowing());
    EXPECT_EQ(item.State(), State::Normal);
    EXPECT_EQ(g.Gems(), gems + 1);
    // The highest kind ever reached must not be pulled down by unlocking a lower one.
    EXPECT_EQ(player.HighestEverObjectIdUnlocked, 5);

    // A first unlock without a bonus does not count as the highest ever:
    // the kind is new to the player again in the next run.
    std::vector<game::ObjectConfig> kinds = storetest::StoreChain(8);
    kinds[1].FirstUnlockGemBonus = 0;
    UseKinds(kinds, 0);
    g.SetEnergy(150);
    EXPECT_FALSE(Shown(Item(1).GemBonusRoot));
    Item(1).OnClick();
    // The dialog is needed again: the 5 set above no longer counts after UseKinds, and kind 1 is a
    // first unlock once more.
    g.UIManager->ObjectInfoDialog->OnUnlockButtonClicked();
    EXPECT_EQ(player.HighestCurrentObjectIdUnlocked, 1);
    EXPECT_EQ(player.HighestEverObjectIdUnlocked, 0);
    // Still just the 1 Gem from the unlock before, as this kind now carries no bonus.
    EXPECT_EQ(g.Gems(), gems + 1);
}

TEST_F(StoreTest, APromotionPlaysOutAndTheStoreRevealsTheNextKind) {
    ObjectStoreListItem& item = Item(0);
    Record(0).State = State::ReadyToPromote;
    // Sets the balance to what it was, so that the card takes up the state just written into the
    // record.
    g.SetEnergy(g.Energy());
    universetest::EventCounter promoted(g.EventManager->onObjectPromoted);
    universetest::EventCounter after(g.EventManager->onAfterObjectPromoted);
    item.OnClick();
    EXPECT_EQ(item.State(), State::Promoting);
    EXPECT_TRUE(Record(0).IsPromoted);
    EXPECT_EQ(promoted.count, 1);
    EXPECT_EQ(player.Stats.ObjectsPromoted, 1);
    // The store shows five cards, kinds 0 to 4, so kind 5 is next. The card takes over its config
    // at once, while the record being promoted is still that of kind 0.
    EXPECT_EQ(item.ObjectConfig.Id, 5) << "the kind the promotion reveals";
    EXPECT_FALSE(item.PurchaseButton->interactable());
    EXPECT_EQ(Cues("on-object-promoted"), 1);
    hg.Seconds(0.8);
    // Partway through, the card already wears the look of the kind it will become, before the
    // closing event is raised.
    EXPECT_EQ(item.ObjectIcon->material, engine::Material::Grayscale);
    EXPECT_EQ(item.TitleText->text, g.Config->ObjectConfigList[5].Name());
    EXPECT_EQ(after.count, 0);
    // Together with the 0.8 seconds above this makes 2.4, enough for the promotion to end.
    hg.Seconds(1.6);
    EXPECT_EQ(after.count, 1);
    EXPECT_EQ(Record(0).State, State::Promoted);
    // The window has moved on by one, from kinds 0 to 4 to kinds 1 to 5, and still holds five
    // cards.
    ASSERT_EQ(store.StoreListItems.size(), 5u);
    EXPECT_EQ(store.StoreListItems.front()->ObjectConfig.Id, 1);
    EXPECT_EQ(store.StoreListItems.back()->ObjectConfig.Id, 5);
}

TEST_F(StoreTest, AtTheEndOfTheChainCardsRetireAndTheStoreEmptiesCleanly) {
    UseKinds(storetest::StoreChain(6), 5);
    // Promoting kind 0 reveals kind 5, the last; kind 1 then has nothing to reveal.
    Record(0).IsPromoted = true;
    store.RebuildStoreItems();
    ASSERT_EQ(store.StoreListItems.size(), 5u);
    ObjectStoreListItem& one = Item(1);
    Record(1).State = State::ReadyToPromote;
    g.SetEnergy(g.Energy());
    one.OnClick();
    EXPECT_EQ(one.ObjectConfig.Id, 1) << "no next kind: the card shows its own";
    hg.Seconds(2.5);
    // Nothing takes the place of kind 1, so kinds 2 to 5 are left.
    ASSERT_EQ(store.StoreListItems.size(), 4u);
    // Now the window runs past the chain: a card ready to promote retires at once.
    for (int32_t id = 2; id <= 5; ++id) Record(id).State = State::ReadyToPromote;
    g.SetEnergy(g.Energy());
    // A few frames do for four cards, because a card with nothing to reveal skips the long
    // promotion.
    hg.Frames(8);
    EXPECT_TRUE(store.StoreListItems.empty());
    // Kinds 1 to 5 were promoted by the cards. Kind 0 was marked by hand above and so is missing
    // from the count.
    EXPECT_EQ(player.Stats.ObjectsPromoted, 5);
    EXPECT_EQ(store.PurchaseListRoot->childCount(), 0);
    // Promotions that play nothing must still be written to the records.
    for (int32_t id = 0; id <= 5; ++id) EXPECT_TRUE(Record(id).IsPromoted);
}

TEST_F(StoreTest, EachStateShowsItsLabels) {
    ObjectStoreListItem& item = Item(0);
    const std::string name = item.ObjectConfig.Name();
    // Null has its own meaning in each column, so the checks below have to tell it from an empty
    // text.
    struct Case {
        State state;
        const char* title;  // null: the name
        const char* button;
        const char* count;  // null: hidden
        bool buttonShown;
        bool energyShown;
    };
    const Case cases[] = {
        {State::ZapCharging, nullptr, "Charging", "00:10", true, false},
        {State::ReadyToZap, nullptr, "Zap!", "Charged!", true, false},
        {State::Zapping, "4", "Zap!", "Zapping...", false, false},
        {State::ReadyToPromote, nullptr, "Promote", nullptr, true, false},
        {State::Normal, nullptr, "10", "0/10", true, true},
    };
    // Ten seconds ahead gives the 00:10 of the charging row, as no frame runs between here and the
    // check.
    Record(0).ZapReadyAt = g.TimeManager->TrustedGameTimestamp() + 10;
    Record(0).ZapCountRemaining = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        Record(0).State = c.state;
        // Called directly, without a frame, so the state is drawn as written and has no chance to
        // move on. Normal comes last, after the row that hides the count, and so also shows that
        // hidden parts come back.
        item.UpdateDisplay();
        EXPECT_EQ(item.TitleText->text, c.title != nullptr ? std::string(c.title) : name);
        EXPECT_EQ(item.ButtonText->text, c.button);
        EXPECT_EQ(Shown(item.TotalCountRoot), c.count != nullptr);
        if (c.count != nullptr) {
            EXPECT_EQ(item.TotalCountText->text, c.count);
        }
        EXPECT_EQ(Shown(item.PurchaseButton), c.buttonShown);
        EXPECT_EQ(Shown(item.EnergyIcon), c.energyShown);
        EXPECT_FALSE(Shown(item.LockIcon));
        EXPECT_FALSE(Shown(item.GemBonusRoot));
    }
    ObjectStoreListItem& locked = Item(2);
    EXPECT_TRUE(Shown(locked.LockIcon));
    EXPECT_TRUE(Shown(locked.GemBonusRoot));
    EXPECT_EQ(locked.ObjectIcon->material, engine::Material::Grayscale) << "never unlocked";
    // A locked card fades its picture to half, unlike the info dialog, which shows the same kind
    // at full strength.
    EXPECT_FLOAT_EQ(locked.ObjectIcon->color.a, 0.5f);
    EXPECT_EQ(locked.ButtonText->text, "200");
    EXPECT_EQ(locked.TotalCountText->text, "");
}

TEST_F(StoreTest, LongTitlesShrinkToTheirBoxWithoutBreakingAWord) {
    // A later run that starts at the Hydrogen atom, unlockable, and ends at
    // Haemoglobin, the longest name of the shipped chain.
    UseKinds(storetest::StoreChain(12), 4, 5);
    g.SetEnergy(1e6);
    store.UpdateListItems();
    hg.Frames(2);
    // The ends of the window of five: kind 5 has the long unlock title and kind 9 the long name.
    for (int32_t id : {5, 9}) {
        const engine::ui::Text& title = *Item(id).TitleText;
        SCOPED_TRACE(title.text);
        const engine::ui::TextLayout& layout = title.GetLayout();
        // Without fonts no glyphs are laid out and the measurements would mean nothing, so the
        // test is skipped instead of passing.
        if (layout.glyphs.empty()) GTEST_SKIP() << "no fonts on this machine";
        EXPECT_FALSE(layout.brokeWord);
        // Half a unit of slack absorbs rounding in the line heights.
        EXPECT_LE(layout.height, title.rectTransform()->rect().height + 0.5f)
            << "no line hides under the button";
    }
    EXPECT_EQ(Item(5).TitleText->text, "Unlock Hydrogen atom!");
    // Kind 9 is not next in line, so its title stays the bare name despite the large balance.
    EXPECT_EQ(Item(9).TitleText->text, "Haemoglobin");
}

}  // namespace
