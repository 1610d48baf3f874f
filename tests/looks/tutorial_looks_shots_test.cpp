// Screenshots of the introduction at ten of its steps, for looking at, not for
// checking: the narrator's and the tardigrade's lines, the action line, the
// next button and the arrow over what the step asks for. Written only when
// MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='TutorialLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/looks_shots.h"

namespace {

using S = game::TutorialState;

class TutorialLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        StartGame({.tutorial = true});
        hg_->Frames(10);
    }

    // Goes to `state` and shoots it once its line is typed out and the
    // arrow's bounce has had a moment.
    void ShotAt(S state, const std::string& name, int settle = 90) {
        game::TutorialManager& tutorial = *G().TutorialManager;
        tutorial.SetState(state);
        for (int i = 0; i < 60 * 20 && tutorial.IsTyping(); ++i) hg_->Frames(1);
        Shot(name, settle);
    }
};

TEST_F(TutorialLooksShots, TheConversationBeforeTheBigBang) {
    ShotAt(S::IntroText1, "tutorial_03_intro_text");
    ShotAt(S::DialogTardigrade1, "tutorial_09_tardigrade_says_hi");
    ShotAt(S::DialogPlayer2, "tutorial_10_player_answers");
}

TEST_F(TutorialLooksShots, TheArrowOverTheHudAndTheStore) {
    G().SetEnergy(12);
    ShotAt(S::EnergyIntroText, "tutorial_18_energy_counter");
    ShotAt(S::ShowPurchaseButtons, "tutorial_20_first_card", 60);
    G().SetEnergy(30);
    ShotAt(S::WaitForMoneyText, "tutorial_28_unlock_the_next_kind");
    G().SetMergeCoins(3);
    ShotAt(S::WaitForMerges, "tutorial_31_merges_to_go");
    G().SetMergeCoins(15);
    ShotAt(S::WaitUntilGizmoTabSelected, "tutorial_33_gizmos_tab");
}

TEST_F(TutorialLooksShots, PowersAndTheBonus) {
    ShotAt(S::WaitUntilPowerActivated, "tutorial_37_first_power");
    ShotAt(S::PressBonusIncomeButton, "tutorial_40_bonus_button");
    G().UIManager->BonusIncomeDialog->Show();
    ShotAt(S::ActivateBonusIncome, "tutorial_41_free_bonus");
}

// The same conversation on a large phone's screen.
TEST_F(TutorialLooksShots, TheConversationOnALargeScreen) {
    hg_->Backend().SetWindowSize({1080, 1920});
    ShotAt(S::DialogTardigrade3, "tutorial_11_large_screen");
}

}  // namespace
