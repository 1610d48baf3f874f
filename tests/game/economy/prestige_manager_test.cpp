/*
 * Checks the prestige rules and the sequence that applies them in a headless game: the goal and
 * level the tiers give, the two income curves, what a reset clears and keeps, and what the save
 * holds when the game stops midway. The tests overwrite the configured tiers and the player's
 * multiplier and income, then read the manager's answers or click the dialog's button and let time
 * run. After a restart the checks read the game that Restart returns, not the fixture's
 * references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/prestige_manager.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/crate_manager.h"
#include "game/store/object_store_manager.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/game/universe/universe_fixture.h"
#include "tests/support/headless_game.h"

namespace {

using game::PrestigeConfig;

// A tier whose earnings are the run's income itself (the power curve with
// divisor and power 1), so a test names the accrued multiplier directly.
PrestigeConfig LinearTier(double max, int resetObject = 0) {
    PrestigeConfig t;
    t.TierMaxProfitMultiplier = max;
    t.ResetObjectId = resetObject;
    t.ExponentialWeight = 1;
    t.ExponentialDivisor = 1;
    t.ExponentialPower = 1;
    return t;
}

// hg has to stay the first member: members are initialised in declaration order, and each
// reference below is taken from the game it has already built.
struct PrestigeTest : ::testing::Test {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::PrestigeManager& prestige = *g.PrestigeManager;
    game::PlayerPropertiesData& player = *g.PlayerData;

    void Tiers(std::vector<PrestigeConfig> tiers) {
        g.Config->PrestigeConfigList = std::move(tiers);
    }
    void Run(double multiplier, double accrued) {
        player.PrestigeMultiplier = multiplier;
        player.TotalIncomeSinceLastPrestige = accrued;
    }
    // Clicks the dialog's button and plays the whole sequence out.
    void PlayRegenesis() {
        g.UIManager->PrestigeDialog->Show();
        g.UIManager->PrestigeDialog->PrestigeButton->onClick.Invoke();
        // Waits for the sum of all phases plus a spare second, so the checks that follow see the
        // finished reset and not its last frames.
        hg.Seconds(game::PrestigeDialog::kCountUpTime + game::PrestigeDialog::kContentFadeTime +
                   game::PrestigeDialog::kPauseTime + game::PrestigeManager::kSequenceTime + 1);
    }
};

TEST_F(PrestigeTest, TheGoalAndTheTierProgressFollowTheTiers) {
    struct Case {
        const char* what;
        double multiplier, accrued;
        bool can;
        double goal;
        float tierProgress;
        int level;
    };
    Tiers({LinearTier(2), LinearTier(10), LinearTier(50)});
    // Tier progress is the multiplier's share of the way from the previous tier's maximum to this
    // one's: 3.5 gives (3.5 - 2) / (10 - 2) = 0.1875. It is not capped, so 80 gives (80 - 10) /
    // (50 - 10) = 1.75. The goal must be exceeded, not just met: 2 against a goal of 2 is refused.
    const Case cases[] = {
        {"level 0 needs more than the tier maximum", 1, 2, false, 2, 0, 0},
        {"just above it", 1, 2.01, true, 2, 0, 0},
        {"lower half of a higher tier: half the maximum", 3.5, 5.5, true, 5, 0.1875f, 1},
        {"upper half: the whole maximum", 9, 9.5, false, 10, 0.875f, 1},
        {"above every tier keeps the last", 80, 0, false, 50, 1.75f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.multiplier, c.accrued);
        EXPECT_EQ(prestige.CurrentPrestigeLevel(), c.level);
        EXPECT_DOUBLE_EQ(prestige.GetProfitMultiplierGoalForPrestige(), c.goal);
        EXPECT_NEAR(prestige.GetPrestigeTierProgress(0), c.tierProgress, 1e-6);
        EXPECT_EQ(prestige.CanPrestige(), c.can);
    }
}

TEST_F(PrestigeTest, TheSaturatingCurveGivesHalfItsCeilingAtTheExpectedIncome) {
    PrestigeConfig t;
    t.TierMaxProfitMultiplier = 100;
    t.ErfWeight = 1;
    t.ErfModifier = 0.5;
    t.ErfMaxBonus = 8;
    t.ExpectedMaxDailyIncome = 1e6;
    t.DaysToPrestige = 3;
    Tiers({t});
    // The expected income is the daily maximum times the days, 1e6 x 3 = 3e6. There the curve
    // gives half of ErfMaxBonus, 8 / 2 = 4; a million times more income only brings it close to 8.
    Run(1, 3e6);
    EXPECT_NEAR(prestige.GetProfitMutliplierAccrued(), 4, 1e-9);
    Run(1, 3e12);
    EXPECT_NEAR(prestige.GetProfitMutliplierAccrued(), 8, 1e-3) << "it approaches the ceiling";
    // A tier row left at zeros earns nothing rather than an endless multiplier.
    Tiers({PrestigeConfig{}});
    EXPECT_EQ(prestige.GetProfitMutliplierAccrued(), 0);
    EXPECT_FALSE(prestige.CanPrestige());
}

TEST_F(PrestigeTest, RegenesisResetsTheRunAndKeepsWhatLasts) {
    // The two tiers carry different reset objects, so a reset that read the tier being entered
    // would restart at 1 instead of 0.
    Tiers({LinearTier(2, -1), LinearTier(10, 1)});
    for (int kind = 0; kind < 3; ++kind) g.MergeableObjectManager->CreateMergeableObject(kind);
    player.HighestCurrentObjectIdUnlocked = 3;
    player.HighestEverObjectIdUnlocked = 3;
    player.Gems = 7;
    player.MergeCoins = 40;
    ASSERT_NE(g.GizmoManager->CreateGizmoAndInitialize(game::GizmoType::Bumper), nullptr);
    g.GizmoCollectionManager->IncrementGizmoCards(game::GizmoType::Bumper, 3);
    // An accrued 2.01 just clears the first tier's goal of 2. Regenesis adds it to the multiplier,
    // 1 + 2.01 = 3.01, which is past the first tier's maximum and so puts the player in the second
    // tier, shown as level 2.
    Run(1, 2.01);
    const int cratesBefore = g.CrateManager->CratesGranted;
    int levelRaises = 0;
    {
        // Counts only what is raised while the sequence plays; the number is copied out because
        // the counter ends with this block.
        universetest::EventCounter levels(g.EventManager->onPlayerLevelChanged);
        PlayRegenesis();
        levelRaises = levels.count;
    }

    EXPECT_FALSE(prestige.IsPrestiging);
    EXPECT_EQ(player.PrestigeCount, 1);
    EXPECT_NEAR(player.PrestigeMultiplier, 3.01, 1e-9);
    EXPECT_EQ(player.StartingObjectIdAfterPrestige, 0) << "a reset object of -1 restarts at 0";
    EXPECT_EQ(player.LastPrestigedAtObjectId, 3);
    EXPECT_EQ(player.HighestCurrentObjectIdUnlocked, 0);
    EXPECT_EQ(player.HighestEverObjectIdUnlocked, 3);
    // The new run starts with the price of object 0 and a thousandth of a percent on top, enough
    // for the first purchase with almost nothing left over.
    EXPECT_DOUBLE_EQ(player.Energy, g.Config->ObjectConfigList[0].InitialCost * 1.00001);
    EXPECT_EQ(player.TotalIncomeSinceLastPrestige, 0);
    EXPECT_EQ(player.Gems, 7);
    EXPECT_EQ(player.MergeCoins, 40);
    EXPECT_TRUE(g.MergeableObjectManager->AllObjects.empty());
    EXPECT_TRUE(g.GizmoManager->AllGizmos.empty()) << "placed gizmos go";
    EXPECT_EQ(g.GizmoCollectionManager->GetStateData(game::GizmoType::Bumper).CardCount, 3)
        << "the collection stays";
    // The hold on saves has to end with the sequence, or progress made in the new run would stay
    // out of the save.
    EXPECT_FALSE(g.PersistenceManager->SavesHeld());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(levelRaises, 1);

    // The level-up greets the new level with the gizmo it unlocks.
    game::LevelUpDialog& levelUp = *g.UIManager->LevelUpDialog;
    ASSERT_TRUE(levelUp.IsShowing());
    EXPECT_EQ(levelUp.HeadlineText->text, "You reached level 2");
    EXPECT_EQ(levelUp.DescriptionText->text, "New gizmo available!");
    levelUp.AcceptButton->onClick.Invoke();
    // The gizmo is this level's whole reward, so accepting it brings no crate as well.
    EXPECT_EQ(g.CrateManager->CratesGranted, cratesBefore);
    // A level without a gizmo brings one reward of the list, granted once.
    g.Config->GizmoConfigList.clear();
    g.Config->LevelUpCrateRewards = {game::ResourceType::WoodCrate};
    levelUp.Show();
    EXPECT_EQ(levelUp.DescriptionText->text, "You got 1 Wood Crate");
    levelUp.AcceptButton->onClick.Invoke();
    // Calling Accept directly makes the check independent of whether the button still takes
    // clicks.
    levelUp.Accept();
    EXPECT_EQ(g.CrateManager->CratesGranted - cratesBefore, 1) << "a second tap grants nothing";

    // What the save holds is the new run.
    game::Game& again = hg.Restart();
    EXPECT_EQ(again.PlayerData->PrestigeCount, 1);
    EXPECT_NEAR(again.PlayerData->PrestigeMultiplier, 3.01, 1e-9);
}

// The save made as the sequence begins holds the run as it was: count 0, multiplier 1, income 2.5.
// Later saves are held back, so a universe caught halfway through the reset is not written, and a
// restart returns to the point before the click.
TEST_F(PrestigeTest, AGameStoppedDuringTheSequenceRestartsFromBeforeIt) {
    Tiers({LinearTier(2)});
    g.MergeableObjectManager->CreateMergeableObject(1);
    player.HighestCurrentObjectIdUnlocked = 2;
    Run(1, 2.5);
    g.UIManager->PrestigeDialog->Show();
    g.UIManager->PrestigeDialog->PrestigeButton->onClick.Invoke();
    // Into the shrink: the sequence has saved and holds every later save.
    hg.Seconds(game::PrestigeDialog::kCountUpTime + game::PrestigeDialog::kContentFadeTime +
               game::PrestigeDialog::kPauseTime + 0.5);
    ASSERT_TRUE(g.PersistenceManager->SavesHeld());
    EXPECT_FALSE(g.UIManager->PrestigeDialog->OnBack()) << "the sequence cannot be closed";
    ASSERT_EQ(player.PrestigeCount, 0);

    game::Game& again = hg.Restart();  // the quit on the way out takes no save
    EXPECT_EQ(again.PlayerData->PrestigeCount, 0);
    EXPECT_DOUBLE_EQ(again.PlayerData->PrestigeMultiplier, 1);
    EXPECT_EQ(again.PlayerData->HighestCurrentObjectIdUnlocked, 2);
    EXPECT_NEAR(again.PlayerData->TotalIncomeSinceLastPrestige, 2.5, 1e-9);
    EXPECT_EQ(again.MergeableObjectManager->AllObjects.size(), 1u);
    // Nothing is stuck: the run can take its Regenesis again.
    again.Config->PrestigeConfigList = {LinearTier(2)};
    EXPECT_FALSE(again.PrestigeManager->IsPrestiging);
    EXPECT_TRUE(again.PrestigeManager->CanPrestige());
}

TEST_F(PrestigeTest, TheDialogShowsTheWayToTheGoal) {
    Tiers({LinearTier(2)});
    Run(1, 1);
    game::PrestigeDialog& dialog = *g.UIManager->PrestigeDialog;
    dialog.Show();
    EXPECT_EQ(dialog.CurrentLevelText->text, "Level 1");
    // Both figures are multipliers in percent: the goal of 2 reads +200% and the accrued 1 reads
    // +100%.
    EXPECT_EQ(dialog.ButtonText->text, "Regenesis at +200% (now +100%)");
    EXPECT_FALSE(dialog.PrestigeButton->interactable());
    // Raising the event directly does not ask whether the button is interactable, so the refusal
    // below the goal has to come from the handler.
    dialog.PrestigeButton->onClick.Invoke();
    EXPECT_FALSE(prestige.IsPrestiging) << "a locked button starts nothing";
    Run(1, 2.5);
    // The dialog is already open, so UpdateUI has to carry the new income into its text and
    // button.
    dialog.UpdateUI();
    EXPECT_EQ(dialog.ButtonText->text, "Regenesis");
    EXPECT_TRUE(dialog.PrestigeButton->interactable());
}

}  // namespace
