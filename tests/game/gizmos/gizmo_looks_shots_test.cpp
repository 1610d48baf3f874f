// Screenshots of gizmos for looking at them, not for checking them: a held
// gizmo with the placement frame, over the object store and the gizmo store.
// Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='GizmoLooksShots.*'

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/ui/ui_manager.h"
#include "tests/game/gizmos/gizmo_fixture.h"
#include "tests/support/looks_shots.h"

namespace {

class GizmoLooksShots : public testsupport::LooksShots {};

TEST_F(GizmoLooksShots, AHeldGizmoShowsThePlacementFrame) {
    for (bool gizmoStore : {false, true}) {
        testsupport::HeadlessGame hg;
        game::Game& g = hg.Game();
        game::GizmoManager& gizmos = *g.GizmoManager;
        gizmos.GizmoTemplates[game::GizmoType::Bumper] =
            gizmotest::TestTemplate(game::GizmoType::Bumper);
        if (gizmoStore) g.UIManager->ShowGizmoStore();
        hg.Frames(30);
        game::Gizmo& gizmo = *gizmos.CreateGizmoAndInitialize(game::GizmoType::Bumper);
        // A plain card stands for the kind's picture.
        auto& skin = gizmo.gameObject().AddComponent<engine::SpriteRenderer>();
        skin.sprite = game::SceneSprite("ui-panel");
        skin.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        skin.size = gizmo.Size;
        skin.SetSortingLayerName(game::SortingLayerTable::Gizmos);
        gizmo.SetRelativePosition({300, -200});
        gizmo.OnDragStart(gizmo.DragPosition());
        ShotOf(hg, gizmoStore ? "gizmo-held-over-gizmo-store" : "gizmo-held", 40);
    }
}

}  // namespace
