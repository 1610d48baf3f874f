// The HUD's rules: when the top strip is laid out again, which pane the tabs
// show, the tab bar's widths, the banner's room and the flying icons.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/particle_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"
#include "tests/support/headless_game.h"

namespace {

using game::UIManager;
using TabName = game::BottomTabs::TabName;

// The constructor runs two frames before a test body starts, so the startup work of the screens is
// done when the first check reads them. Tests act through the game's setters or through the UI
// manager and read the result from the widgets.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() : hg({.recordEveryFrame = false}), g(hg.Game()), ui(*g.UIManager) {
        hg.Frames(2);
    }

    // The enabled flag of the layout group tells whether a layout is still asked for, so tests
    // read the flag and need not measure any positions.
    bool LayoutOn() const { return ui.UpperHudLayoutGroup->enabled(); }
    // Past the frame that asked for the layout, so a small change may switch it off.
    void LetTheLayoutRun() { hg.Frames(2); }

    // Members are initialised in the order they are declared. The two references below are taken
    // from this object's game, so it has to stay first.
    testsupport::HeadlessGame hg;
    game::Game& g;
    UIManager& ui;
};

// Two different rules are tested. Energy is compared as a ratio with the value of the last layout,
// while coins and gems are compared by their number of digits.
TEST_F(UIManagerTest, TheTopStripIsLaidOutAgainOnlyAfterAChangeOfMagnitude) {
    g.SetEnergy(0);
    LetTheLayoutRun();
    g.SetEnergy(9);
    EXPECT_TRUE(LayoutOn());
    LetTheLayoutRun();
    g.SetEnergy(95);  // more than ten times 9
    EXPECT_TRUE(LayoutOn());
    EXPECT_EQ(ui.EnergyDisplay->text, "95");
    LetTheLayoutRun();
    // The reference stays at 95, the value of the last layout, and does not move with each small
    // change: 950 is a hundred times the 9.5 before it and still asks for nothing. The quiet range
    // is 9.5 to 950 with both ends included, which is why the first two values sit exactly on its
    // limits.
    for (double energy : {9.5, 950.0, 100.0, 20.0}) {
        g.SetEnergy(energy);
        EXPECT_FALSE(LayoutOn()) << energy;
    }
    // The value before this one was 20, less than three times as large, so the layout here also
    // proves that the comparison is with 95.
    g.SetEnergy(9.4);  // below a tenth of 95
    EXPECT_TRUE(LayoutOn());

    // A new number of digits, not any change, for the coins and the gems.
    struct Step {
        int32_t amount;
        bool relayout;
    };
    const std::function<void(int32_t)> setters[] = {[&](int32_t v) { g.SetMergeCoins(v); },
                                                    [&](int32_t v) { g.SetGems(v); }};
    for (const auto& set : setters) {
        // Each step is judged against the one before it, so the order matters. Going from 10 to 11
        // to 99 keeps two digits and asks for nothing, 100 adds a digit, 0 falls back to one, and
        // a second 0 is no change.
        for (Step step : {Step{9, true}, Step{10, true}, Step{11, false}, Step{99, false},
                          Step{100, true}, Step{0, true}, Step{0, false}}) {
            // The pass asked for by the previous step has to run first. Otherwise the small energy
            // change below could not switch the layout off, and the assertion after it would fail.
            LetTheLayoutRun();
            g.SetEnergy(g.Energy());  // switches the idle layout off
            ASSERT_FALSE(LayoutOn());
            set(step.amount);
            EXPECT_EQ(LayoutOn(), step.relayout) << step.amount;
        }
    }
    EXPECT_EQ(ui.MergeCoinDisplay->text, "0");
}

// A small change normally switches the layout off. If it did so in the frame that asked for a
// pass, the strip would keep its old widths under a much longer number.
TEST_F(UIManagerTest, AChangeOfMagnitudeAndASmallChangeInOneFrameStillLayOut) {
    LetTheLayoutRun();
    g.SetEnergy(5e6);
    g.SetEnergy(5.1e6);  // the same frame: the pass asked for must still run
    EXPECT_TRUE(LayoutOn());
    hg.Frames(2);
    // Two frames later the pass has run, so the same kind of small change is free to switch the
    // layout off again.
    g.SetEnergy(5.2e6);
    EXPECT_FALSE(LayoutOn());
}

// A pane that is not shown is parked at kHiddenPaneY, so the checks read positions, not active
// flags. The lower HUD's toggle is on while no tab is selected and off while the object store
// shows.
TEST_F(UIManagerTest, TabsShowTheirPanesAndTogglingTwiceSelectsNone) {
    // The powers and gizmo panes come with their stores; the object store's is here.
    auto paneY = [](engine::ui::RectTransform* pane) { return pane->anchoredPosition().y; };
    ui.ShowObjectStore();
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    EXPECT_EQ(paneY(ui.ObjectStoreUI), 0);
    EXPECT_FALSE(ui.LowerHudTransformToggle->IsToggledOn());

    // The first call replaces the object store with the gizmo pane, and the second closes that
    // pane. Closing does not remember what was open before, so the selection ends at None.
    ui.ToggleGizmoCollection();
    ui.ToggleGizmoCollection();
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);  // not back to Objects
    EXPECT_EQ(paneY(ui.ObjectStoreUI), UIManager::kHiddenPaneY);
    EXPECT_TRUE(ui.LowerHudTransformToggle->IsToggledOn());

    // From no pane to a store pane it pops in; from pane to pane it does not.
    ui.ShowObjectStore();
    // No frame has run since the call, so this is the first scale of the pop-in. A second later
    // the animation has ended at full size.
    EXPECT_FLOAT_EQ(ui.ObjectStoreUI->localScale().x, UIManager::kPopInScale);
    hg.Seconds(1);
    EXPECT_FLOAT_EQ(ui.ObjectStoreUI->localScale().x, 1);
    ui.ShowPowerStore();
    EXPECT_EQ(paneY(ui.ObjectStoreUI), UIManager::kHiddenPaneY);
    // The power store was selected until now, so this is a change from pane to pane and the scale
    // must be 1 at once, without waiting for frames.
    ui.ShowObjectStore();
    EXPECT_FLOAT_EQ(ui.ObjectStoreUI->localScale().x, 1);
    EXPECT_TRUE(ui.WasShowingBottomStoreUi());

    // Hiding the lower content keeps a memory of the selected tab, unlike toggling a tab off, and
    // the restore call brings that tab back.
    ui.HideLowerContentUI();
    ui.RestorePreviouslySelectedTab();
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
}

TEST_F(UIManagerTest, TheSelectedTabIsWiderAndNoneMakesThemAllEqual) {
    const auto& tabs = ui.BottomTabs->Tabs;
    const float n = static_cast<float>(tabs.size());
    ui.ShowObjectStore();
    hg.Seconds(0.5);
    // The bar keeps its total width of n times kTabWidth: what the selected tab gains is taken
    // equally from the others. With invented numbers, five tabs of 100 and a selected one of 140
    // leave (500 - 140) / 4 = 90 for each other tab. The formula needs at least two tabs.
    const float others =
        (n * game::BottomTabs::kTabWidth - game::BottomTabs::kSelectedTabWidth) / (n - 1);
    for (const game::BottomTab* tab : tabs) {
        const bool selected = tab->TabName == TabName::Objects;
        EXPECT_NEAR(tab->TabRoot->sizeDelta().x,
                    selected ? game::BottomTabs::kSelectedTabWidth : others, 1e-3);
        EXPECT_NEAR(tab->IconRoot->localPosition().y,
                    selected ? game::BottomTabs::tabIconVerticalOffset : 0, 1e-3);
        EXPECT_EQ(tab->LabelRoot->activeSelf(), selected);
    }
    // With nothing selected there is no extra width to share out, so each tab returns to
    // kTabWidth, its icon to the base line, and its label is hidden.
    ui.DeselectAllTabs();
    hg.Seconds(0.5);
    for (const game::BottomTab* tab : tabs) {
        EXPECT_NEAR(tab->TabRoot->sizeDelta().x, game::BottomTabs::kTabWidth, 1e-3);
        EXPECT_NEAR(tab->IconRoot->localPosition().y, 0, 1e-3);
        EXPECT_FALSE(tab->LabelRoot->activeSelf());
    }
}

TEST_F(UIManagerTest, ABannerGetsRoomUnlessTheIntroductionIsRunning) {
    bool shown = false;
    // The three hooks stand in for the banner agent: whether it wants a banner, how high the
    // banner is, and the order to show or hide it, which the test records in a local flag.
    ui.ShouldShowBanner = [] { return true; };
    ui.BannerCanvasHeight = [] { return 150.0f; };
    ui.ShowBanner = [&](bool show) { shown = show; };
    const float hudHeight = ui.ResourcesHudUI->rect().height;

    // The agent says yes throughout this loop, so only the tutorial state can be what holds the
    // banner back. Both the first and the last state of the introduction must do so.
    for (auto state : {game::TutorialState::TutorialStart, game::TutorialState::TutorialEnd}) {
        g.PlayerData->TutorialState = state;
        ui.SetUpBannerAd(0);
        hg.Frames(1);
        EXPECT_FALSE(ui.IsShowingBanner());
        EXPECT_FALSE(shown);
        EXPECT_FLOAT_EQ(ui.ResourcesHudUI->anchoredPosition().y, 0);
        EXPECT_FLOAT_EQ(ui.UniverseArea->offsetMax().y, -hudHeight);
    }

    g.PlayerData->TutorialState = game::TutorialState::Disabled;
    ui.SetUpBannerAd(0);
    // With a time of 0 the new layout is in place when the call returns, so these checks need no
    // frame. The later call passes 0.5 and gets a second to finish sliding.
    EXPECT_TRUE(ui.IsShowingBanner());
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(ui.ResourcesHudUI->offsetMax().y, -150);
    EXPECT_FLOAT_EQ(ui.ResourcesHudUI->rect().height, hudHeight);
    // The universe area starts below both the banner and the HUD. A HUD 100 high, for example,
    // would put its top edge at -150 - 100 = -250. The HUD itself moves down without changing its
    // height.
    EXPECT_FLOAT_EQ(ui.UniverseArea->offsetMax().y, -150 - hudHeight);

    // The banner agent changes its mind: the HUD slides back up.
    ui.ShouldShowBanner = [] { return false; };
    ui.SetUpBannerAd(0.5f);
    hg.Seconds(1);
    EXPECT_FALSE(shown);
    EXPECT_NEAR(ui.ResourcesHudUI->anchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(ui.UniverseArea->offsetMax().y, -hudHeight, 1e-3);
}

TEST_F(UIManagerTest, FlyingIconsAreCountedAsTheHudAsks) {
    struct Case {
        const char* what;
        void (*ask)(UIManager&);
        // A pointer to member names which of the manager's particle systems a case watches, so one
        // loop can serve coins, gems and energy.
        engine::ParticleSystem* UIManager::*doobers;
        int icons;
    };
    // Counts stop at 15, so 40 coins give 15 icons while 3 gems give 3. Energy is a fraction of
    // those 15: 0.3 gives 4.5, and rounding to the even neighbour makes it 4 where rounding half
    // up would make it 5.
    const Case cases[] = {
        {"40 Merge Coins", [](UIManager& m) { m.ShowMergeCoinDoobers(40); },
         &UIManager::MergeCoinDoobers, 15},
        {"3 Gems", [](UIManager& m) { m.ShowGemDoobers(3); }, &UIManager::GemDoobers, 3},
        {"Energy 0.1 (1.5 to even)", [](UIManager& m) { m.ShowEnergyDoobers(0.1f); },
         &UIManager::EnergyDoobers, 2},
        {"Energy 0.3 (4.5 to even)", [](UIManager& m) { m.ShowEnergyDoobers(0.3f); },
         &UIManager::EnergyDoobers, 4},
        {"Energy 1", [](UIManager& m) { m.ShowEnergyDoobers(1); }, &UIManager::EnergyDoobers, 15},
        {"no Gems", [](UIManager& m) { m.ShowGemDoobers(0); }, &UIManager::GemDoobers, 0},
    };
    for (const Case& c : cases) {
        engine::ParticleSystem& doobers = *(ui.*c.doobers);
        hg.Seconds(3);  // the last burst has landed
        ASSERT_EQ(doobers.particleCount(), 0) << c.what;
        c.ask(ui);
        EXPECT_EQ(doobers.particleCount(), c.icons) << c.what;
    }
    // They land on their counter, which pulses.
    ui.ShowGemDoobers(2);
    bool pulsed = false;
    // The pulse is short, so each frame is inspected and the loop ends at the first one that shows
    // it. The 180 frames are only an upper bound, and 1.01 keeps rounding noise from passing as a
    // pulse.
    for (int i = 0; i < 180 && !pulsed; ++i) {
        hg.Frames(1);
        pulsed = ui.GemsDisplay->transform().localScale().x > 1.01f;
    }
    EXPECT_TRUE(pulsed);
}

TEST_F(UIManagerTest, HoldingSomethingSwapsTheTopTexts) {
    ui.ObjectDraggingMode(true);
    EXPECT_TRUE(ui.UpperRightText->gameObject().activeSelf());
    EXPECT_FALSE(ui.UpperCenterText->gameObject().activeSelf());
    EXPECT_TRUE(ui.EnergyUI->activeSelf());
    ui.ObjectDraggingMode(false);
    EXPECT_FALSE(ui.UpperRightText->gameObject().activeSelf());

    // A gizmo takes the centre text and hides the three counters, whereas an object takes the
    // right text and leaves the energy counter visible. Ending the mode has to bring the counters
    // back.
    ui.GizmoDraggingMode(true);
    EXPECT_TRUE(ui.UpperCenterText->gameObject().activeSelf());
    EXPECT_FALSE(ui.UpperRightText->gameObject().activeSelf());
    for (engine::GameObject* counter : {ui.EnergyUI, ui.MergeCoinUI, ui.GemsUI})
        EXPECT_FALSE(counter->activeSelf());
    ui.GizmoDraggingMode(false);
    EXPECT_FALSE(ui.UpperCenterText->gameObject().activeSelf());
    for (engine::GameObject* counter : {ui.EnergyUI, ui.MergeCoinUI, ui.GemsUI})
        EXPECT_TRUE(counter->activeSelf());
}

TEST_F(UIManagerTest, TheHighScoresButtonHidesForItsTestGroupOrTheConfiguration) {
    struct Case {
        bool assigned;  // the player's "no_highscores" record
        bool configHides;
        bool hidden;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    // A group applies while it runs: give the shipped row (switched off) a window.
    for (game::TestGroupConfig& row : g.Config->TestGroupConfigList) row.EndTimestamp = 4e9;
    for (const Case& c : cases) {
        g.TestGroupManager->TestGroupStateData->clear();
        g.TestGroupManager->TestGroupStateData->push_back({"no_highscores", 1, c.assigned});
        // The player belongs to this group in each case, including the one that expects a visible
        // button, so the record must be matched by its name.
        g.TestGroupManager->TestGroupStateData->push_back({"other_group", 1, true});
        g.Config->HideHighScoresButton = c.configHides;
        EXPECT_EQ(ui.ShouldHideHighScoresButton(), c.hidden) << c.assigned << c.configHides;
    }
}

TEST_F(UIManagerTest, ANewPlayerStartsOnTheObjectStoreAndAPlayerPastTheIntroductionOnNoTab) {
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    EXPECT_EQ(ui.ObjectStoreUI->anchoredPosition().y, 0);

    // The state is set before the restart because the starting tab is chosen while the game
    // starts. Afterwards the test reads the game returned by the restart, not the fixture's
    // references.
    g.PlayerData->TutorialState = game::TutorialState::Disabled;
    game::Game& back = hg.Restart();
    hg.Frames(2);
    EXPECT_EQ(back.UIManager->SelectedTabName(), TabName::None);
    EXPECT_EQ(back.UIManager->ObjectStoreUI->anchoredPosition().y, UIManager::kHiddenPaneY);
}

}  // namespace
