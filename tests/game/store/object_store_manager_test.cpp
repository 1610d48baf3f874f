/*
 * Checks the list of object kinds for sale against two parallel views: the cards in StoreListItems
 * and the records behind them in GetStoreDataList. Cards form a sliding window over unpromoted
 * kinds, while records outlive promotion, so the two lists agree at first and then drift apart.
 * The tests edit a record or the player's data directly, then raise the event or call the method
 * that makes the manager react, and read both views again. The later tests follow the records
 * through prestige, saving, a restart and a new configuration.
 */
#include "game/store/object_store_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "tests/game/store/store_fixture.h"

namespace {

using game::ObjectStoreListItemState;
using storetest::StoreTest;

// Keeps the order of the cards, so comparisons with it check the sequence as well as the
// membership.
std::vector<int32_t> ListedIds(const game::ObjectStoreManager& store) {
    std::vector<int32_t> ids;
    for (const game::ObjectStoreListItem* item : store.StoreListItems)
        ids.push_back(item->ObjectConfig.Id);
    return ids;
}

// Reads the records rather than the cards; a promoted kind still shows up here after it has left
// ListedIds.
std::vector<int32_t> RecordIds(const game::ObjectStoreManager& store) {
    std::vector<int32_t> ids;
    for (const game::StoreItemStateData& d : *store.GetStoreDataList()) ids.push_back(d.Id);
    return ids;
}

TEST_F(StoreTest, TheWindowHoldsFiveUnpromotedKindsAndSlidesWithEachPromotion) {
    EXPECT_EQ(store.MaxVisibleObjectId(), 4);
    EXPECT_EQ(ListedIds(store), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Item(0).name(), "StoreSlot0");
    EXPECT_EQ(Item(0).Container->gameObject().name, "StoreItem0");
    EXPECT_EQ(Item(0).State(), ObjectStoreListItemState::Normal);
    EXPECT_EQ(Item(1).State(), ObjectStoreListItemState::Locked);

    Record(0).IsPromoted = true;
    // Writing the flag alone tells the manager nothing; the event is what makes it move the
    // window, here from 0-4 to 1-5.
    g.EventManager->onAfterObjectPromoted.Raise();
    EXPECT_EQ(store.MaxVisibleObjectId(), 5);
    EXPECT_EQ(ListedIds(store), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RecordIds(store), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}))
        << "the promoted record stays";
    hg.Frames(1);
    EXPECT_EQ(store.PurchaseListRoot->childCount(), 5) << "the old cards are gone";

    // The end of the chain: the window runs past it and no record is made for kinds that do not
    // exist.
    for (int id = 1; id <= 4; ++id) Record(id).IsPromoted = true;
    // Kinds 0 to 4 are promoted by now, so the window starts at 5. Five places would reach 9, but
    // the chain ends at 7 and three cards remain.
    store.RebuildStoreItems();
    EXPECT_EQ(ListedIds(store), (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(StoreTest, APrestigeStartsFreshRecordsFromTheRunsFirstKindAtOneCopyPerTap) {
    // The count, the multiplier and the discount are moved off their defaults first, so the checks
    // below can tell a reset value from an untouched one.
    Record(0).PurchaseCount = 7;
    store.SetPurchaseMultiplier(5);
    player.StartingObjectIdAfterPrestige = 3;
    store.GlobalCostMultiplier = 0.5;
    store.ResetAfterPrestige();
    // Five records counted from the starting kind 3 give 3 to 7; kinds 0 to 2 get none.
    EXPECT_EQ(RecordIds(store), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    for (const game::StoreItemStateData& d : *store.GetStoreDataList()) {
        EXPECT_EQ(d.PurchaseCount, 0);
        EXPECT_FALSE(d.IsPromoted);
    }
    EXPECT_EQ(player.ObjectBuyMultiplier, 1);
    EXPECT_EQ(g.UIManager->PurchaseCountButtonText->text, "1x");
    EXPECT_EQ(store.GlobalCostMultiplier, 0.5) << "the discount power's business";
}

TEST_F(StoreTest, ThePurchaseCountButtonAlternatesAndMaxIsForDevelopers) {
    universetest::EventCounter changed(g.EventManager->onObjectPurchaseMultipleChanged);
    // A reference to the live text, so each later check sees the current label without fetching it
    // again.
    const std::string& label = g.UIManager->PurchaseCountButtonText->text;
    store.OnPurchaseCountToggled();
    EXPECT_EQ(label, "5x");
    store.OnPurchaseCountToggled();
    EXPECT_EQ(label, "1x");
    EXPECT_EQ(changed.count, 2);

    store.m_EnableMaxUpgradesMode = true;
    // From 1x, the first press gives 5x and the second Max, which the player's data holds as
    // multiplier 0. A third press wraps round to 1x.
    store.OnPurchaseCountToggled();
    store.OnPurchaseCountToggled();
    EXPECT_EQ(label, "Max");
    EXPECT_EQ(player.ObjectBuyMultiplier, 0);
    store.OnPurchaseCountToggled();
    EXPECT_EQ(label, "1x");
}

TEST_F(StoreTest, TheButtonShowsOnceThePlayerHasPrestiged) {
    engine::GameObject& button = *g.UIManager->PurchaseCountButton;
    g.UIManager->ShowObjectStore();
    EXPECT_FALSE(button.activeSelf());
    player.PrestigeCount = 1;
    g.UIManager->UpdatePurchaseCountUI();
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(StoreTest, TheSaveKeepsUnlockedKindsAndTheLiveListStaysWhole) {
    game::PersistenceManager& persistence = *g.PersistenceManager;
    ASSERT_EQ(store.GetStoreDataList(), &persistence.GameData->ObjectStoreData)
        << "the tree's own list";
    // With kind 1 as the highest unlocked, the save should hold the records of 0 and 1 and leave
    // out 2, 3 and 4, hence the size of 2 below.
    player.HighestCurrentObjectIdUnlocked = 1;
    player.HighestEverObjectIdUnlocked = 1;
    Record(1).State = ObjectStoreListItemState::Normal;
    Record(1).PurchaseCount = 2;
    game::ObjectStoreListItem* locked = &Item(3);
    // Taken before saving because cards point straight into the record list. Were the locked
    // records dropped from the live list instead of from what is written, this pointer would no
    // longer lead to kind 3.
    game::StoreItemStateData* lockedRecord = locked->StoreItemData;

    persistence.SaveGame();
    game::GameStateData saved = SavedState();
    ASSERT_EQ(saved.ObjectStoreData.size(), 2u);
    EXPECT_EQ(saved.ObjectStoreData[1].PurchaseCount, 2);
    // The cards of locked kinds still hold their records.
    EXPECT_EQ(store.GetStoreDataList()->size(), 5u);
    EXPECT_EQ(locked->StoreItemData, lockedRecord);
    EXPECT_EQ(lockedRecord->Id, 3);
    g.SetEnergy(g.Energy() + 1);  // every card refreshes

    // After a restart the locked kinds' records are made afresh.
    game::Game& next = hg.Restart();
    game::ObjectStoreManager& restored = *next.ObjectStoreManager;
    EXPECT_EQ(RecordIds(restored), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(restored.GetStoreData(1)->PurchaseCount, 2);
    EXPECT_EQ(restored.StoreListItems.size(), 5u);
}

TEST_F(StoreTest, ANewConfigurationReplacesOnlyEachCardsKind) {
    Record(0).PurchaseCount = 3;
    std::vector<game::ObjectConfig> kinds = storetest::StoreChain(8);
    kinds[0].InitialCost = 20;
    g.Config->ObjectConfigList = kinds;
    g.EventManager->onConfigUpdated.Raise();
    EXPECT_EQ(Item(0).ObjectConfig.InitialCost, 20);
    EXPECT_EQ(Item(0).State(), ObjectStoreListItemState::Normal);
    EXPECT_EQ(Record(0).PurchaseCount, 3);
    // The new base price meets the old purchase count: 20 raised by half three times is 67.5.
    EXPECT_DOUBLE_EQ(Item(0).GetObjectCost(), 20 * 1.5 * 1.5 * 1.5);
}

}  // namespace
