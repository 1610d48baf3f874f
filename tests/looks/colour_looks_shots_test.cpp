// Screenshots of a busy universe in each colour-vision mode and with the
// kinds' numbers on, and of the HUD's buttons in each mode (the options
// dialog, the store tab, an offer), for looking at, not for checking. Written only when
// MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy
//       ./build/dev/tests/mergeverse_looks --gtest_filter='ColourLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "game/accessibility/accessibility_options.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/random_offer_manager.h"
#include "game/ui/base_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using game::ColourVisionMode;
using game::GizmoType;

// SetUp is inherited, and the tests start the game themselves because they need different starting
// points. They need no skip check, since GoogleTest does not run a test's body once SetUp has
// skipped.
class ColourLooksShots : public testsupport::GameLooksShots {
protected:
    // Seven kinds on screen (the top one and six below it), two of each (three would merge),
    // and a gizmo of most kinds.
    void Busy(int top) {
        // Needs a top of at least 6, or the lowest kind would be negative: 12 gives kinds 6 to 12,
        // and 30 gives 24 to 30. The unlocked kind is set before Initialize so that the universe
        // is set up for it.
        game::Game& g = G();
        g.PlayerData->HighestCurrentObjectIdUnlocked = top;
        g.UniverseManager->Initialize();
        int n = 0;
        for (int id = top - 6; id <= top; ++id)
            for (int copy = 0; copy < 2; ++copy, ++n) {
                game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(id);
                // The loop header still advances n, so a kind that could not be made does not
                // shift the places of those after it. For n = 6 the place is x = -400 + 822 % 800
                // = -378 and y = -450 + 866 = 416.
                if (o == nullptr) continue;
                o->SetRelativePosition({-400.0f + static_cast<float>((n * 137) % 800),
                                        -450.0f + static_cast<float>((n * 311) % 1000)});
            }
        const GizmoType gizmos[] = {
            GizmoType::Bumper,     GizmoType::Lazer,      GizmoType::SpeedPad, GizmoType::EnergyBox,
            GizmoType::Flywheel,   GizmoType::PulseLazer, GizmoType::FlyTrap,  GizmoType::Slide,
            GizmoType::SonicPulse, GizmoType::Seeker};
        int k = 0;
        for (GizmoType type : gizmos) {
            game::Gizmo* gizmo = g.GizmoManager->CreateGizmoAndInitialize(type);
            if (gizmo == nullptr) continue;
            // A grid of three columns, filled row by row; k / 3 is a whole-number division. For k
            // = 4 that is column 1, row 1, at (0, -320). Here k counts just the gizmos that were
            // made, so a missing one leaves no gap.
            gizmo->SetRelativePosition({-330.0f + 330.0f * static_cast<float>(k % 3),
                                        -620.0f + 300.0f * static_cast<float>(k / 3)});
            ++k;
        }
        hg_->Frames(40);
    }

    // Stores both settings before raising the event, so listeners that read the player's data find
    // the new values. Both are written on each call, so neither carries over from the previous
    // picture.
    void Choose(ColourVisionMode mode, bool numbers) {
        game::Game& g = G();
        g.PlayerData->Accessibility.ColourVision = mode;
        g.PlayerData->Accessibility.ShowKindNumbers = numbers;
        g.EventManager->onAccessibilityChanged();
    }
};

TEST_F(ColourLooksShots, ABusyUniverseInEachMode) {
    StartGame();
    Busy(12);
    for (ColourVisionMode mode : {ColourVisionMode::Normal, ColourVisionMode::Protanopia,
                                  ColourVisionMode::Deuteranopia, ColourVisionMode::Tritanopia}) {
        // Recolours the running universe instead of building a new one, so the pictures show the
        // same objects and can be compared.
        Choose(mode, false);
        Shot("colour-" + std::string(game::EnumName(mode)), 2);
    }
    // The loop ends in Tritanopia, so Normal has to be chosen again for the plain picture with
    // numbers.
    Choose(ColourVisionMode::Normal, true);
    Shot("colour-numbers", 2);
    Choose(ColourVisionMode::Deuteranopia, true);
    Shot("colour-numbers-deuteranopia", 2);
}

TEST_F(ColourLooksShots, LaterKindsWithNumbers) {
    StartGame();
    Busy(30);
    // Taken twice in one mode, without and then with numbers, so that the numbers are the one
    // setting that differs.
    Choose(ColourVisionMode::Protanopia, false);
    Shot("colour-later-protanopia", 2);
    Choose(ColourVisionMode::Protanopia, true);
    Shot("colour-later-numbers", 2);
}

TEST_F(ColourLooksShots, TheHudsButtonsInEachMode) {
    game::Game& g = StartGameAtKind(3);
    g.SetEnergy(12345.6);
    g.SetMergeCoins(7);
    g.SetGems(60);
    hg_->Frames(30);
    game::UIManager& ui = *g.UIManager;
    for (ColourVisionMode mode : {ColourVisionMode::Normal, ColourVisionMode::Protanopia,
                                  ColourVisionMode::Deuteranopia, ColourVisionMode::Tritanopia}) {
        // Chosen while no dialog or tab is open, so what is shown next opens with the mode already
        // set.
        Choose(mode, false);
        const std::string name = game::EnumName(mode);
        ui.OptionsDialog->Show();
        Shot("colour-hud-options-" + name, 40);
        while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
        ui.ShowObjectStore();
        Shot("colour-hud-store-" + name, 40);
        // Clears the store pane before the offer appears, so that it does not show behind it. The
        // loop after the offer closes that too, and the next mode starts from the bare HUD.
        ui.DeselectAllTabs();
        g.RandomOfferManager->ShowOfferDialog(1);
        Shot("colour-hud-offer-" + name, 40);
        while (game::BaseDialog* top = ui.TopDialog()) top->Hide();
    }
}

}  // namespace
