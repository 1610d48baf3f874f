/*
 * Drives one headless game through the prestige dialog and the sequence behind it, with a picture
 * of each stage from the locked button to the level-up. SetUp builds a small run; the test then
 * changes only the accrued income and presses the button. All shots share that one running game,
 * so their order and the counts passed to ShotOf decide which moment each picture catches.
 */
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/prestige_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/looks_shots.h"

namespace {

class PrestigeLooksShots : public testsupport::LooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        // A skipped test leaves hg empty, and G() dereferences it, so the game is touched only
        // past this return.
        if (IsSkipped()) return;
        hg.emplace();
        game::Game& g = hg->Game();
        for (int kind = 0; kind < 4; ++kind)
            for (int i = 0; i < 3; ++i) g.MergeableObjectManager->CreateMergeableObject(kind);
        g.PlayerData->HighestCurrentObjectIdUnlocked = 4;
        g.PlayerData->PrestigeMultiplier = 1;
    }
    game::Game& G() { return hg->Game(); }
    std::optional<testsupport::HeadlessGame> hg;
};

TEST_F(PrestigeLooksShots, DialogOnTheWayAndReady) {
    G().PlayerData->TotalIncomeSinceLastPrestige = 2e17;
    G().UIManager->PrestigeDialog->Show();
    ShotOf(*hg, "prestige-dialog-locked", 40);
    G().UIManager->PrestigeDialog->Hide();
    // A long first run: far past the first tier's goal.
    G().PlayerData->TotalIncomeSinceLastPrestige = 2e18;
    G().PrestigeManager->UpdatePrestigeIcon();
    ShotOf(*hg, "prestige-hud-ready", 30);
    G().UIManager->PrestigeDialog->Show();
    ShotOf(*hg, "prestige-dialog-ready", 40);
    G().UIManager->PrestigeDialog->PrestigeButton->onClick.Invoke();
    ShotOf(*hg, "prestige-counting-up", 70);
    ShotOf(*hg, "prestige-shrinking", 130);
    ShotOf(*hg, "prestige-flash", 60);
    ShotOf(*hg, "prestige-level-up", 240);
}

}  // namespace
