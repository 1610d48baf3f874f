// Screenshots of the gizmo screens as a player sees them, for looking at,
// not for checking: the Gizmos tab's shop (locked kinds, kinds for sale, one
// at its limit), the collection behind the Cards tab, and the info dialog.
// Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='GizmoScreensLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/scroll_rect.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using game::GizmoType;

class GizmoScreensLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        game::Game& g = StartGameAtKind(3);
        g.SetEnergy(12345.6);
        // A bumper placed (at its limit of one), a card of the lazer (open
        // before its level), a few coins: some kinds for sale, some locked.
        g.SetMergeCoins(200);
        g.GizmoManager->PurchaseGizmo(GizmoType::Bumper);
        g.GizmoCollectionManager->IncrementGizmoCards(GizmoType::Bumper, 3);
        g.GizmoCollectionManager->IncrementGizmoCards(GizmoType::Lazer, 1);
        g.SetMergeCoins(30);
        hg_->Frames(30);
    }
};

TEST_F(GizmoScreensLooksShots, TheShopTheCollectionAndTheInfoDialog) {
    game::UIManager& ui = *G().UIManager;
    ui.ShowGizmoStore();
    Shot("gizmo-shop", 60);
    G().GizmoManager->ScrollRect->SetHorizontalNormalizedPosition(1);
    Shot("gizmo-shop-end", 30);

    ui.ShowGizmoCollection();
    Shot("gizmo-collection", 60);
    ui.GizmoCollectionDialog->ScrollRect->SetVerticalNormalizedPosition(0);
    Shot("gizmo-collection-end", 30);

    ui.DeselectAllTabs();
    ui.GizmoInfoDialog->Show(G().GizmoManager->GetGizmoConfigByType(GizmoType::Lazer));
    Shot("gizmo-info-lazer", 60);
    ui.GizmoInfoDialog->Show(G().GizmoManager->GetGizmoConfigByType(GizmoType::Bumper));
    Shot("gizmo-info-bumper", 60);
    // An upgrade from the dialog: the changed rows flash in turn.
    G().SetMergeCoins(100);
    ui.GizmoInfoDialog->GizmoCollectionListItem->OnUpgradeButtonClicked();
    Shot("gizmo-info-bumper-upgraded", 36);
}

}  // namespace
