// Screenshots of the whole screen as a player sees it, for looking at, not
// for checking: the HUD in normal play, while an object is held, and over
// every obstacle set. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='HudLooksShots.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/render_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/cloud/cloud_manager.h"
#include "game/cloud/remote_reward_model.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/offline_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using engine::Vec2;
using game::MergeableObject;

class HudLooksShots : public testsupport::LooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        hg_ = std::make_unique<testsupport::HeadlessGame>(testsupport::HeadlessGameOptions{
            .developerBuild = developer_, .recordEveryFrame = false});
        hg_->Backend().SetWindowSize({540, 960});
        game::Game& g = G();
        // A player a few kinds in: some Energy, a few coins and gems.
        g.PlayerData->HighestCurrentObjectIdUnlocked = 3;
        g.UniverseManager->Initialize();
        g.SetEnergy(12345.6);
        g.SetMergeCoins(7);
        g.SetGems(24);
        for (int i = 0; i < 9; ++i) {
            MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(i % 4);
            o->SetRelativePosition(
                {-380.0f + 95 * i, -500.0f + static_cast<float>((i * 311) % 1000)});
            o->Body->SetVelocity(
                {static_cast<float>((i * 37) % 120 - 60), static_cast<float>((i * 53) % 120 - 60)});
        }
        hg_->Frames(60);
    }

    game::Game& G() { return hg_->Game(); }

    void Shot(const std::string& name, int frames = 1) { ShotOf(*hg_, name, frames); }

    bool developer_ = false;
    std::unique_ptr<testsupport::HeadlessGame> hg_;
};

// The same player on a developer build.
class DeveloperLooksShots : public HudLooksShots {
protected:
    DeveloperLooksShots() { developer_ = true; }
};

TEST_F(DeveloperLooksShots, OptionsWithTheDeveloperTools) {
    G().UIManager->OptionsDialog->Show();
    Shot("dialog-options-developer", 30);
}

TEST_F(HudLooksShots, NormalPlayAndHolding) {
    Shot("hud-normal");
    MergeableObject& held = *G().MergeableObjectManager->GetMergeableObjectsInUniverse(2).front();
    held.SetIsBeingDragged(true);
    held.OnDragStart(held.DragPosition());
    hg_->Frames(40);  // the name types in
    held.OnDrag({150, 100});
    Shot("hud-holding", 2);
    held.OnDrop({});
    G().UIManager->DeselectAllTabs();
    Shot("hud-no-tab", 30);
}

TEST_F(HudLooksShots, LongCardTitles) {
    // A run that starts at the Hydrogen atom, which can be unlocked: its card
    // asks for the unlock in a long title; Haemoglobin is the longest name.
    game::Game& g = G();
    g.PlayerData->StartingObjectIdAfterPrestige = 5;
    g.PlayerData->HighestCurrentObjectIdUnlocked = 4;
    g.PlayerData->HighestEverObjectIdUnlocked = 9;
    g.SetEnergy(1e7);
    g.ObjectStoreManager->ResetAfterPrestige();
    g.UIManager->ShowObjectStore();
    Shot("store-titles-start", 30);
    g.ObjectStoreManager->ScrollRect->SetHorizontalNormalizedPosition(1);
    Shot("store-titles-end", 30);
    // The longest name of the chain in the info dialog's title.
    std::vector<game::ObjectConfig>& kinds = g.Config->ObjectConfigList;
    const auto longest = std::max_element(
        kinds.begin(), kinds.end(),
        [](const auto& a, const auto& b) { return a.Name().size() < b.Name().size(); });
    game::ObjectStoreListItem& item = *g.ObjectStoreManager->GetListItemByObjectId(9);
    item.ObjectConfig = *longest;
    g.UIManager->ObjectInfoDialog->Show(item);
    Shot("info-dialog-longest-name", 30);
}

TEST_F(HudLooksShots, EveryObstacleSet) {
    game::ObstacleManager& obstacles = *G().ObstacleManager;
    const int sets = static_cast<int>(obstacles.ObstacleSetTemplates.size());
    for (int n = 0; n < sets; ++n) {
        // The set of the run after number n - 1's prestige.
        obstacles.SetCurrentObstacleId(n - 1);
        obstacles.ResetAfterPrestige();
        Shot("hud-obstacles-" + std::to_string(n), 90);
    }
}

TEST_F(HudLooksShots, ShellDialogs) {
    game::UIManager& ui = *G().UIManager;
    ui.OptionsDialog->Show();
    Shot("dialog-options", 30);
    ui.OptionsDialog->ToggleSound();
    ui.OptionsDialog->ToggleHaptics();
    Shot("dialog-options-muted", 2);
    ui.OptionsDialog->ShowHelpDialog();
    Shot("dialog-help", 30);
    ui.HelpDialog->Hide();
    ui.TooltipDialog->ShowString(
        "Zapping a maxed kind gives free copies of it; promote it to reveal the next object.");
    Shot("dialog-tooltip", 30);
    ui.TooltipDialog->Hide();
    // What an operator's grant shows when it arrives.
    ui.TooltipDialog->ShowString(G().CloudManager->RemoteRewardModel->AwardMessage(
        {{game::ResourceType::Gem, 50}, {game::ResourceType::MergeCoin, 1}}));
    Shot("dialog-remote-reward", 30);
    ui.TooltipDialog->Hide();
    ui.ForceUpgradeDialog->Show("", "");
    Shot("dialog-force-upgrade", 30);
    ui.ForceUpgradeDialog->Hide();
    ui.QuitDialog->Show();
    Shot("dialog-quit", 30);
}

TEST_F(HudLooksShots, EconomyDialogs) {
    game::Game& g = G();
    game::UIManager& ui = *g.UIManager;
    game::IdleIncomeDialog& idle = *ui.IdleIncomeDialog;
    // Three hours away at 42/s: every claim offered and affordable.
    g.PlayerData->UnclaimedIdleIncome = 42 * 3 * 3600.0;
    g.PlayerData->UnclaimedIdleDuration = 3 * 3600;
    idle.Show();
    Shot("dialog-idle-income", 30);
    // Too few gems and no advert yet.
    g.SetGems(0);
    g.AdManager->SimulatedVideoAdAgent->SetFill(game::SimulatedAdFill::NoFill);
    Shot("dialog-idle-income-disabled", 2);
    // A time skip paid with gems offers only the plain claim.
    idle.Claim1x();
    g.SkipGameTime(3600, game::SkipTimeIdleDialogBehavior::HideGems);
    Shot("dialog-idle-income-skip", 150);  // after the first claim's Energy has flown
    idle.Claim1x();
    ui.OfflineDialog->Show();
    Shot("dialog-offline", 150);
    ui.OfflineDialog->Hide();
    // Five hours of a twelve-hour meter: the middle tier lit.
    g.SetGems(24);
    g.Config->BonusIncomeTiers = {2, 3, 4};
    g.Config->BonusIncomeTierDuration = 4 * 3600;
    ui.BonusIncomeDialog->CreateTierSections();
    g.BonusIncomeManager->AddTime(5 * 3600);
    ui.BonusIncomeDialog->Show();
    Shot("dialog-bonus-income", 60);
}

TEST_F(HudLooksShots, EveryTabWithItsBadge) {
    game::UIManager& ui = *G().UIManager;
    game::BottomTabs& tabs = *ui.BottomTabs;
    // Counts as the screens will give them; only the object store counts today.
    int count = 1;
    for (game::BottomTab* tab : tabs.Tabs) tab->SetBadgeCount(count++);
    tabs.ShowCrateBubble();
    for (game::BottomTab* tab : tabs.Tabs) {
        tabs.SelectTab(tab->TabName);
        ui.UpdateLowerContentUI();
        Shot("tab-" + std::string(game::EnumName(tab->TabName)), 30);
    }
    ui.DeselectAllTabs();
    Shot("tab-none", 30);
    // A locked tab's answer, floating up over the bar.
    ui.ShowTabHint(*tabs.FindTab(game::BottomTabs::TabName::Powers));
    Shot("floating-text", 20);
}

}  // namespace
