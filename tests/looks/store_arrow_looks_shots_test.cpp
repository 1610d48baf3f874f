// Screenshots of the tutorial's pointing arrows, for looking at, not for
// checking. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='StoreArrowLooksShots.*'

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/tutorial_arrow_scene.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/store_arrow_controller.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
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

// The store scrolled to its middle: the first card is ready to promote off
// the left edge and the next kind to unlock lies off the right edge.
TEST_F(StoreArrowLooksShots, BothEdgeArrowsOverAScrolledStore) {
    game::Game& g = G();
    g.Config->MaxConcurrentObjects = 8;
    g.PlayerData->HighestCurrentObjectIdUnlocked = 4;
    game::ObjectStoreManager& store = *g.ObjectStoreManager;
    store.RebuildStoreItems();
    ASSERT_GT(store.StoreListItems.size(), 6u);
    store.StoreListItems.front()->SetState(game::ObjectStoreListItemState::ReadyToPromote);
    hg_->Frames(5);
    store.ScrollRect->SetHorizontalNormalizedPosition(0.45f);
    g.SetEnergy(1e12);
    // A whole leg of the flip on: the pictures face the player again.
    Shot("store_arrows_both_edges", 60);
    const game::StoreArrowController& arrows = *g.UIManager->StoreArrowController;
    EXPECT_NE(arrows.LeftListItem, nullptr);
    EXPECT_NE(arrows.RightListItem, nullptr);
}

// The zap lesson's first line: the tardigrade speaks, the arrow over the
// first card, which is ready to be zapped.
TEST_F(StoreArrowLooksShots, TheZapLessonPointsAtTheFirstCard) {
    game::Game& g = G();
    g.PlayerData->ZapTutorialCompleted = false;
    g.ObjectStoreManager->StoreListItems.front()->SetState(
        game::ObjectStoreListItemState::ReadyToZap);
    g.ObjectStoreManager->UpdateListItems();
    g.EventManager->onObjectReadyToZap.Raise();
    ASSERT_EQ(g.TutorialManager->State(), game::TutorialState::ExplainZapStart);
    Shot("zap_lesson_first_card", 240);
}

}  // namespace
