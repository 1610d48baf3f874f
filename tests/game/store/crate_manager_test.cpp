/*
 * Rolls crate rewards from config rows written by the tests, then follows one crate from its grant
 * to its last card. Row builds a config line, the fixture puts a list of them in place of the
 * game's own, and the crate manager turns them into rewards. Total adds these up per resource,
 * since one row may be split over several cards. In the grant test the order matters: the rewards
 * reach the player's data as soon as the crate is added, and the sequence controller afterwards
 * just shows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_sequence_controller.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::CrateConfig;
using game::CrateReward;
using game::ResourceType;
using State = game::CrateSequenceControllerState;

// The crate is fixed to WoodCrate, so a test that rolls these rows has to ask for that type. The
// last two numbers bound how many cards the amount is split into.
CrateConfig Row(ResourceType reward, int min, int max, int snap, int partsMin, int partsMax) {
    CrateConfig row;
    row.CrateType = ResourceType::WoodCrate;
    row.RewardType = reward;
    row.RewardMin = min;
    row.RewardMax = max;
    row.RewardSnap = snap;
    row.CardCountMin = partsMin;
    row.CardCountMax = partsMax;
    return row;
}

// Members are initialised in the order written: g comes from hg and crates from g, so hg has to
// stay first.
struct CrateTest : ::testing::Test {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::CrateManager& crates = *g.CrateManager;

    void Rows(std::vector<CrateConfig> rows) { g.Config->CrateConfigList = std::move(rows); }
    int Total(const std::vector<CrateReward>& rewards, ResourceType type) {
        int total = 0;
        for (const CrateReward& r : rewards)
            if (r.ResourceType == type) total += r.RewardAmount;
        return total;
    }
};

TEST_F(CrateTest, EveryRowRollsItsRangeSnappedAndSplitIntoItsCards) {
    Rows({Row(ResourceType::MergeCoin, 10, 20, 5, 1, 1),
          Row(ResourceType::CommonGizmoCard, 6, 10, 1, 2, 3)});
    std::map<int, int> coins;
    double cardSum = 0;
    constexpr int kRolls = 3000;
    for (int i = 0; i < kRolls; ++i) {
        std::vector<CrateReward> rewards =
            crates.GetCrateRewardsByCrateType(ResourceType::WoodCrate);
        int coinCards = 0;
        for (const CrateReward& r : rewards)
            if (r.ResourceType == ResourceType::MergeCoin) ++coinCards;
        // The coin row asks for 1 to 1 parts, so a second coin card would mean the amount was
        // split against its row.
        ASSERT_EQ(coinCards, 1) << "one part holds the whole amount";
        ++coins[Total(rewards, ResourceType::MergeCoin)];
        const int cards = Total(rewards, ResourceType::CommonGizmoCard);
        ASSERT_GE(cards, 6);
        ASSERT_LE(cards, 10);
        cardSum += cards;
        for (const CrateReward& r : rewards) {
            if (r.ResourceType != ResourceType::CommonGizmoCard) continue;
            EXPECT_GT(r.RewardAmount, 0) << "empty parts make no card";
            EXPECT_NE(r.GizmoType, game::GizmoType::Null)
                << "a common gizmo is unlocked at level 1";
        }
    }
    // 10..20 snapped to fives: 10 and 20 take the ends of the range, 15 the middle.
    EXPECT_EQ(coins.size(), 3u);
    // Indexing the map adds a missing key with a zero, so the size is checked before this loop and
    // a value that was not rolled fails here.
    for (int v : {10, 15, 20}) EXPECT_GT(coins[v], 0) << v;
    // Uniform 6..10: a mean of 8 within a few hundredths over 3000 rolls.
    EXPECT_NEAR(cardSum / kRolls, 8.0, 0.1);
}

TEST_F(CrateTest, ARowThatCannotBeRolledIsSkippedWithOneLine) {
    // Each Gem row breaks one thing: a range running backwards from 5 to 2, a snap of 0, a part
    // count of 0. The coin row is valid and must still be rolled after them.
    Rows({Row(ResourceType::Gem, 5, 2, 1, 1, 1), Row(ResourceType::Gem, 1, 2, 0, 1, 1),
          Row(ResourceType::Gem, 1, 2, 1, 0, 0), Row(ResourceType::MergeCoin, 3, 3, 1, 1, 1)});
    std::vector<CrateReward> rewards = crates.GetCrateRewardsByCrateType(ResourceType::WoodCrate);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].ResourceType, ResourceType::MergeCoin);
    EXPECT_EQ(rewards[0].RewardAmount, 3);
    EXPECT_EQ(hg.Log().CountContaining("Skipping a WoodCrate row of Gem"), 3);
}

TEST_F(CrateTest, ACardOfARarityNotYetUnlockedFallsToTheRarityBelow) {
    // At level 1 only common gizmos are unlocked.
    for (int i = 0; i < 20; ++i) {
        // The pick is random, hence the repeated rolls. A request for an epic card steps down
        // through rare to common, and the two log lines checked below show both steps.
        game::GizmoType kind =
            crates.GetRandomUnlockedGizmoTypeByRarity(ResourceType::EpicGizmoCard);
        const game::GizmoConfig config =
            *std::find_if(g.Config->GizmoConfigList.begin(), g.Config->GizmoConfigList.end(),
                          [kind](const game::GizmoConfig& c) { return c.GizmoType == kind; });
        EXPECT_EQ(config.RarityType, ResourceType::CommonGizmoCard);
    }
    EXPECT_GE(hg.Log().CountContaining("No gizmos of rarity:EpicGizmoCard unlocked!"), 1);
    EXPECT_GE(hg.Log().CountContaining("No gizmos of rarity:RareGizmoCard unlocked!"), 1);
    // Gem is a resource but no card rarity, so there is no lower rarity to fall to and the answer
    // is Null.
    EXPECT_EQ(crates.GetRandomUnlockedGizmoTypeByRarity(ResourceType::Gem), game::GizmoType::Null);
}

TEST_F(CrateTest, AGrantedCrateIsAwardedAndSavedBeforeItOpensCardByCard) {
    // Equal minimum and maximum take the chance out: 15 coins in one part and 4 cards in two parts
    // make three reveals.
    Rows({Row(ResourceType::MergeCoin, 15, 15, 1, 1, 1),
          Row(ResourceType::CommonGizmoCard, 4, 4, 1, 2, 2)});
    const int coins = g.PlayerData->MergeCoins;
    g.IncrementResource(ResourceType::WoodCrate, 1);
    EXPECT_EQ(g.PlayerData->MergeCoins, coins + 15);
    int cards = 0;
    for (const auto& record : g.PersistenceManager->GameData->GizmoCollectionData)
        cards += record.CardCount;
    // Which gizmo was drawn is random, so the cards are summed over the whole collection.
    EXPECT_EQ(cards, 4);

    game::CrateSequenceController& opening = *crates.CrateSequenceController;
    EXPECT_EQ(opening.State(), State::Opening);
    EXPECT_FALSE(g.UIManager->UpperHudLayoutGroup->gameObject().activeSelf());
    int shown = 0;
    // The limit of 20 turns keeps a sequence that gets stuck from hanging the test.
    for (int taps = 0; taps < 20 && opening.State() != State::Inactive; ++taps) {
        hg.Seconds(0.6);  // the crate arrives; a reveal is under way or done
        if (opening.State() == State::ShowingNextCard) opening.OnClick();  // finish it
        // The state is read afresh here, so a reveal finished by the tap above can be counted and
        // dismissed in the same turn.
        if (opening.State() == State::WaitingForNextCard) {
            ++shown;
            opening.OnClick();
        }
    }
    EXPECT_EQ(shown, 3) << "the coins and two card parts";
    EXPECT_EQ(opening.State(), State::Inactive);
    EXPECT_TRUE(g.UIManager->UpperHudLayoutGroup->gameObject().activeSelf());

    // The rewards were in the save before the opening ended.
    game::Game& again = hg.Restart();
    // g and crates were bound to the game before the restart, so the check goes through the
    // reference Restart returned.
    EXPECT_EQ(again.PlayerData->MergeCoins, coins + 15);
}

}  // namespace
