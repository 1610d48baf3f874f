/*
 * Checks the game root's rules for resources, level, income and time skips on a headless game that
 * the fixture starts for each test. Tests act through the Game's own methods and read the outcome
 * from PlayerData, the managers, event counters or the captured log. Where a rule depends on
 * configuration or an income rate, the test sets it first, so the expected figure can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/store/crate_manager.h"
#include "game/time/time_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::ResourceType;

struct Counter {
    int calls = 0;
    void Count() { ++calls; }
};

class GameRoot : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
};

TEST_F(GameRoot, ResourceSettersStoreThenRaiseTheirEvent) {
    Counter energy, coins, gems;
    g.EventManager->onEnergyChanged.Subscribe(&energy, &Counter::Count);
    g.EventManager->onMergeCoinsChanged.Subscribe(&coins, &Counter::Count);
    g.EventManager->onGemsChanged.Subscribe(&gems, &Counter::Count);

    g.SetEnergy(12.5);
    g.IncrementResource(ResourceType::MergeCoin, 3);
    g.IncrementResource(ResourceType::Gem, 7);
    g.IncrementResource(ResourceType::Gem, -2);
    EXPECT_EQ(g.PlayerData->Energy, 12.5);
    EXPECT_EQ(g.MergeCoins(), 3);
    EXPECT_EQ(g.Gems(), 5);
    // One event for each change, not for each unit: the 3 coins make one call, and the gems' +7
    // and -2 make two.
    EXPECT_EQ(energy.calls, 1);
    EXPECT_EQ(coins.calls, 1);
    EXPECT_EQ(gems.calls, 2);
}

TEST_F(GameRoot, UnhandledResourceTypesAreLoggedNeverFatal) {
    hg.Log().Clear();
    double before = g.Energy();
    g.IncrementResource(ResourceType::Energy, 100);
    g.IncrementResource(ResourceType::AdView, 1);
    EXPECT_EQ(g.Energy(), before);
    EXPECT_EQ(hg.Log().Count("Unhandled Resource Type: Energy"), 1);
    EXPECT_EQ(hg.Log().Count("Unhandled Resource Type: AdView"), 1);

    // An unhandled type answers false even for an amount of 0, which Gem passes with an empty
    // balance.
    EXPECT_FALSE(g.HasResource(ResourceType::Energy, 0));
    EXPECT_EQ(hg.Log().Count("Warning: Unhandled Resource Type: Energy"), 1);
}

TEST_F(GameRoot, HasResourceRules) {
    g.SetGems(0);
    g.SetMergeCoins(4);
    EXPECT_TRUE(g.HasResource(ResourceType::Gem, 0));
    EXPECT_FALSE(g.HasResource(ResourceType::Gem, 1));
    EXPECT_TRUE(g.HasResource(ResourceType::MergeCoin, 4));
    EXPECT_FALSE(g.HasResource(ResourceType::MergeCoin, 5));
    EXPECT_TRUE(g.HasResource(ResourceType::FreeResource, 1000000));
}

TEST_F(GameRoot, ACrateIsOneCrateWhateverTheAmount) {
    int before = g.CrateManager->CratesGranted;
    g.IncrementResource(ResourceType::WoodCrate, 5);
    EXPECT_EQ(g.CrateManager->CratesGranted, before + 1);
    g.IncrementResource(ResourceType::FreeResource, 5);
    EXPECT_EQ(g.CrateManager->CratesGranted, before + 1);
}

TEST_F(GameRoot, PlayerLevelIsThePrestigeTierPlusOne) {
    game::Config& config = *g.Config;
    config.PrestigeConfigList.resize(4);
    for (size_t i = 0; i < 4; ++i)
        config.PrestigeConfigList[i].TierMaxProfitMultiplier = 10.0 * (i + 1);
    // The tiers end at 10, 20, 30 and 40. A multiplier of 1 is below the first limit, which is
    // tier 0 and so level 1.
    g.PlayerData->PrestigeMultiplier = 1;
    EXPECT_EQ(g.PlayerLevel(), 1);
    g.SetPlayerLevel(3);
    // Level 3 is tier index 2, whose limit is 30. The setter stores 27, above the 20 of the tier
    // before and below 30, so PlayerLevel reads back 3.
    EXPECT_DOUBLE_EQ(g.PlayerData->PrestigeMultiplier, 0.9 * 30);
    EXPECT_EQ(g.PlayerLevel(), 3);
}

TEST_F(GameRoot, IncomeSecondsAreWorthTheIdleRate) {
    g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(2.5);
    // From an empty balance, the energy read below is the award alone: 60 s at 2.5 a second is
    // 150.
    g.SetEnergy(0);
    g.IncrementResource(ResourceType::IncomeSecond, 60);
    EXPECT_DOUBLE_EQ(g.Energy(), 150);
}

// A boost of fixed multiplier, to see SkipGameTime divide by it.
struct FixedBoost : game::BonusIncomeManager {
    float added = 0;
    void AddTime(float s) override { added += s; }
    float BonusMultiplier() const override { return 2; }
};

TEST_F(GameRoot, SkippingTimeMovesTrustedTimeAndOffersTheIdleIncome) {
    FixedBoost& boost = hg.Host().Engine().scene().CreateObject("boost").AddComponent<FixedBoost>();
    g.BonusIncomeManager = &boost;
    g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(10);
    g.PlayerData->UnclaimedIdleIncome = 0;
    g.PlayerData->UnclaimedIdleDuration = 0;
    double trustedBefore = g.TimeManager->TrustedGameTimestamp();
    double networkBefore = g.TimeManager->TrustedNetworkTimestamp();

    g.SkipGameTime(3600, game::SkipTimeIdleDialogBehavior::HideGems);
    EXPECT_DOUBLE_EQ(g.TimeManager->TrustedGameTimestamp(), trustedBefore + 3600);
    EXPECT_DOUBLE_EQ(g.TimeManager->TrustedNetworkTimestamp(), networkBefore);
    EXPECT_FLOAT_EQ(boost.added, 3600);
    // The average of 10 is divided by the boost's 2 before the 3600 s are counted: 5 a second
    // makes 18000.
    EXPECT_DOUBLE_EQ(g.PlayerData->UnclaimedIdleIncome, 10.0 / 2 * 3600);
    EXPECT_FLOAT_EQ(g.PlayerData->UnclaimedIdleDuration, 3600);
}

TEST_F(GameRoot, PlayerIdIsAUuidAndItsShortFormTheFirstEight) {
    const std::string& id = g.PlayerData->PlayerId;
    // Fatal on failure, because the characters below are read by index. 36 is 32 hex digits and
    // four dashes.
    ASSERT_EQ(id.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    // The third group of a UUID opens with its version digit, 4 for a random one.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(g.PlayerIdShort(), id.substr(0, 8));
}

}  // namespace
