// The universe's floor and the open object store: objects stay above the
// store's cards while it is open, and get the whole universe back when it
// closes.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/core/game.h"
#include "game/scene/universe_scene.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_floor.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vec2;

constexpr float kBottom = -game::UniverseScene::kHeight / 2;

TEST(UniverseFloor, TheOpenStoreLiftsTheFloorAndWhatLiesBehindIt) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.UIManager->ShowObjectStore();
    hg.Frames(30);
    game::UniverseFloor& floor = *g.UniverseManager->Floor;
    const float open = floor.FloorY();
    EXPECT_GT(open, kBottom + 200) << "the store's pane covers the lower part of the universe";

    // An object behind the cards, heading down: lifted onto the floor, heading up.
    g.MergeableObjectManager->GlobalSpeedModifier = 0;
    game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(0);
    o->SetRelativePosition({100, kBottom + 60});
    o->Body->SetVelocity({30, -200});
    hg.Frames(1);
    const float radius = o->transform().localScale().y / 2;
    EXPECT_GE(o->RelativePosition().y - radius, open - 1);
    EXPECT_GT(o->Body->velocity().y, 0);
    for (int i = 0; i < 120; ++i) {
        hg.Frames(1);
        ASSERT_GE(o->RelativePosition().y - radius, open - 2)
            << "frame " << i;  // the wall holds it
    }

    // A held object cannot be taken behind the cards either.
    o->SetIsBeingDragged(true);
    o->OnDragStart(o->DragPosition());
    o->SetRelativePosition({0, kBottom + 20});
    o->OnDrag({});
    EXPECT_GE(o->RelativePosition().y, open);
    o->OnDrop({});
    o->SetIsBeingDragged(false);

    // Closed, the store gives the universe its floor back.
    g.UIManager->DeselectAllTabs();
    hg.Frames(60);
    EXPECT_FLOAT_EQ(floor.FloorY(), kBottom);
}

}  // namespace
