// Screenshots of the accessibility choices at work, for looking at: every
// dialog and every tab at the largest text size, the HUD in high contrast,
// the keyboard's focus ring, and a zoom and a busy universe with reduced
// motion. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='AccessLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/looks/access_dialog_openers.h"
#include "tests/support/looks_shots.h"

namespace {

using game::MergeableObject;

class AccessLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        // A skip inside the base SetUp returns from that function alone, so the check after it is
        // needed to stop this one before it touches a game that was not started.
        LooksShots::SetUp();
        if (IsSkipped()) return;
        // A player a few kinds in, with something in every dialog.
        game::Game& g = StartGameAtKind(3);
        g.SetEnergy(12345.6);
        g.SetMergeCoins(7);
        g.SetGems(60);
        g.SetPlayerLevel(2);
        // 42 a second over three hours: 42 * 10800 = 453600 Energy, matching the duration set next
        // to it.
        g.PlayerData->UnclaimedIdleIncome = 42 * 3 * 3600.0;
        g.PlayerData->UnclaimedIdleDuration = 3 * 3600;
        // Nine objects of kinds 0 to 3, spread without randomness so that the pictures repeat: x
        // runs from -380 to 380 in steps of 95, and y jumps about within 1000 units, for example i
        // = 4 gives 1244 % 1000 - 500 = -256.
        for (int i = 0; i < 9; ++i) {
            MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(i % 4);
            o->SetRelativePosition(
                {-380.0f + 95 * i, -500.0f + static_cast<float>((i * 311) % 1000)});
        }
        hg_->Frames(60);
    }
    // Writes all three settings, so an argument left out switches its setting off instead of
    // keeping it. The data is changed first and then applied, as ApplyAccessibility takes no
    // arguments.
    void Choose(int textPercent, bool highContrast = false, bool reducedMotion = false) {
        game::AccessibilityData& a = G().PlayerData->Accessibility;
        a.TextScalePercent = textPercent;
        a.HighContrastHud = highContrast;
        a.ReducedMotion = reducedMotion;
        G().UIManager->ApplyAccessibility();
    }
    // Takes a copy to edit, turning "force upgrade" into "force-upgrade" for the picture's name.
    static std::string Slug(std::string name) {
        for (char& c : name)
            if (c == ' ') c = '-';
        return name;
    }
};

TEST_F(AccessLooksShots, EveryDialogAtTheLargestText) {
    Choose(150);
    game::UIManager& ui = *G().UIManager;
    for (const testsupport::DialogCase& c : testsupport::EveryDialog(*hg_)) {
        c.show();
        Shot("access-150-" + Slug(c.name), 40);
        while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
        // An opener can leave more than one dialog open or a tab selected. Closing dialogs until
        // none is on top and then clearing the tabs keeps one case out of the next picture.
        ui.DeselectAllTabs();
    }
}

TEST_F(AccessLooksShots, EveryTabAtTheLargestText) {
    Choose(150);
    game::UIManager& ui = *G().UIManager;
    for (game::BottomTab* tab : ui.BottomTabs->Tabs) {
        ui.BottomTabs->SelectTab(tab->TabName);
        ui.UpdateLowerContentUI();
        Shot("access-150-tab-" + std::string(game::EnumName(tab->TabName)), 40);
    }
    ui.DeselectAllTabs();
    Shot("access-150-hud", 40);
    // The widest amounts the counters show.
    G().SetEnergy(999.9e33);
    G().SetMergeCoins(9999);
    G().SetGems(9999);
    Shot("access-150-hud-wide", 40);
}

TEST_F(AccessLooksShots, HighContrastHud) {
    Choose(100, true);
    Shot("access-contrast-hud", 10);
    G().UIManager->ShowObjectStore();
    Shot("access-contrast-store", 40);
    // High contrast has to be passed again, or its default would turn it off. The store stays
    // open, so this picture shows an open pane taking on the larger text.
    Choose(150, true);
    Shot("access-contrast-150-store", 10);
}

TEST_F(AccessLooksShots, TheChoicesWithTheKeyboardFocus) {
    game::UIManager& ui = *G().UIManager;
    ui.OptionsDialog->Show();
    hg_->Frames(30);
    // The root is asked for at each step because it depends on what is open; the moves further
    // down start from the accessibility dialog and, once everything is closed, from the HUD.
    for (int i = 0; i < 6; ++i) ui.Focus.Move(*ui.FocusRoot(), true);
    Shot("access-focus-options", 2);
    ui.OptionsDialog->ShowAccessibilityDialog();
    hg_->Frames(30);
    for (int i = 0; i < 4; ++i) ui.Focus.Move(*ui.FocusRoot(), true);
    Shot("access-focus-choices", 2);
    // Uses the dialog's own setters instead of Choose, so the choices are changed the way its
    // controls change them, with the dialog in view.
    ui.AccessibilityDialog->SetTextScalePercent(125);
    ui.AccessibilityDialog->ToggleReducedMotion();
    Shot("access-choices-125", 10);
    while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
    ui.Focus.Move(*ui.FocusRoot(), true);
    Shot("access-focus-hud", 2);
}

TEST_F(AccessLooksShots, ABusyUniverseWithAndWithoutReducedMotion) {
    game::Game& g = G();
    for (const bool reduced : {false, true}) {
        Choose(100, false, reduced);
        // Every object paying at once: the popups.
        for (int id = 0; id < 4; ++id)
            for (MergeableObject* o : g.MergeableObjectManager->GetMergeableObjectsInUniverse(id))
                o->ProduceEnergy(1);
        Shot(std::string("access-motion-") + (reduced ? "reduced" : "full") + "-popups", 3);
        // Gives the first round's popups time to go before the second round pays out in the same
        // universe.
        hg_->Seconds(2);
    }
}

// Halfway through the zoom to the next kind.
TEST_F(AccessLooksShots, HalfwayThroughAFullZoom) {
    // The target and the unlocked kind are in place before the state changes, so the zoom starts
    // with them. The fixture began at kind 3, which makes 4 the next one.
    G().UniverseManager->RelativeScaleTarget = 10;
    G().PlayerData->HighestCurrentObjectIdUnlocked = 4;
    G().UniverseManager->SetState(game::UniverseState::Scaling);
    Shot("access-motion-full-zoom-halfway", 60);
}

TEST_F(AccessLooksShots, HalfwayThroughAReducedZoom) {
    Choose(100, false, true);
    G().UniverseManager->RelativeScaleTarget = 10;
    G().PlayerData->HighestCurrentObjectIdUnlocked = 4;
    G().UniverseManager->SetState(game::UniverseState::Scaling);
    // A quarter of the full zoom's 60, for the same halfway point. If either zoom's length
    // changes, its number here must change too.
    Shot("access-motion-reduced-zoom-halfway", 15);
}

}  // namespace
