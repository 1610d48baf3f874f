/*
 * Puts a gold crate into a headless game and takes shots of its opening: the arrival, the first
 * reveal, then up to four cards.
 */
#include <optional>

#include "game/core/game.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_sequence_controller.h"
#include "tests/support/looks_shots.h"

namespace {

class CrateLooksShots : public testsupport::LooksShots {};

TEST_F(CrateLooksShots, AGoldCrateOpening) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.IncrementResource(game::ResourceType::GoldCrate, 1);
    game::CrateSequenceController& opening = *g.CrateManager->CrateSequenceController;
    ShotOf(hg, "crate-arriving", 10);
    ShotOf(hg, "crate-first-reveal", 30);
    for (int card = 1; card <= 4 && opening.State() != game::CrateSequenceControllerState::Inactive;
         ++card) {
        // The loop ends early once the sequence is Inactive, so a crate with fewer cards gives
        // fewer shots.
        hg.Seconds(3);
        ShotOf(hg, "crate-card-" + std::to_string(card), 1);
        opening.OnClick();
    }
}

}  // namespace
