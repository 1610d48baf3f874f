// Screenshots of the tutorial's pointing arrows, for looking at, not for
// checking. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='StoreArrowLooksShots.*'

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/scene/tutorial_arrow_scene.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/ui/ui_manager.h"
#include "tests/support/looks_shots.h"

namespace {

class StoreArrowLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        StartGame();
        hg_->Frames(30);
    }
};

// One arrow pointing sideways at the options button, one up at the store pane.
TEST_F(StoreArrowLooksShots, TutorialArrowOverTheHud) {
    game::UIManager& ui = *G().UIManager;
    ASSERT_NE(ui.UICanvasRoot, nullptr);
    game::TutorialArrow& down = game::BuildTutorialArrow(*ui.UICanvasRoot, "DownArrow");
    game::TutorialArrow& up = game::BuildTutorialArrow(*ui.UICanvasRoot, "UpArrow");
    if (ui.OptionsButton != nullptr) down.PointAt(&ui.OptionsButton->transform(), {-100, 0}, 90);
    if (ui.ObjectStoreUI != nullptr) up.PointAt(ui.ObjectStoreUI, {0, 0}, 180);
    Shot("tutorial_arrow_over_hud", 20);
}

}  // namespace
