/*
 * Drives gizmos with a finger through press, move and release, and checks who wins the press,
 * where the held gizmo may go and what the screen shows meanwhile. Gizmos come from test templates
 * whose trigger collider lets the finger find them, and share the universe with mergeable objects.
 * A press must come before moves and a release after them, since the bounds image and hint text
 * live as long as the hold.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/drag_layer.h"
#include "tests/game/gizmos/gizmo_fixture.h"
#include "tests/game/universe/drag_fixture.h"

namespace {

using game::GizmoType;
using gizmotest::TestGizmo;
using gizmotest::TestTemplate;

class GizmoDragTest : public universetest::DragTest {
protected:
    game::GizmoManager& gizmos = *g.GizmoManager;

    // The base setup comes first because the lines below replace parts of the game it prepares.
    // Level rows and templates must both be in place before Place is called, as creation needs the
    // template and the cooldown comes from the row.
    void SetUp() override {
        DragTest::SetUp();
        StillUniverse();
        g.Config->GizmoLevelConfigList = {gizmotest::LevelRow(GizmoType::Bumper, 1, 4, 1),
                                          gizmotest::LevelRow(GizmoType::SpeedPad, 1, 4, 1)};
        gizmos.GizmoTemplates[GizmoType::Bumper] = TestTemplate(GizmoType::Bumper);
        gizmos.GizmoTemplates[GizmoType::SpeedPad] = TestTemplate(GizmoType::SpeedPad);
    }

    // Needs a kind whose template SetUp registered: the cast relies on that template making a
    // TestGizmo, and the result is used without a null check. The position is set after creation,
    // so it replaces whatever creation chose.
    TestGizmo& Place(GizmoType kind, engine::Vec2 at) {
        auto& gizmo = static_cast<TestGizmo&>(*gizmos.CreateGizmoAndInitialize(kind));
        gizmo.SetRelativePosition(at);
        return gizmo;
    }
};

TEST_F(GizmoDragTest, AGizmoOverAnObjectIsPickedHeldInsideTheFrameAndPutDown) {
    const engine::Vec2 at{0, 100};
    game::MergeableObject& object = Spawn(0, at);
    TestGizmo& gizmo = Place(GizmoType::Bumper, at);
    // Set before the press, because the hint starts to appear letter by letter when the drag
    // begins.
    gizmo.hint = "Draw circles to turn";
    game::UIManager& ui = *g.UIManager;
    universetest::EventCounter started(g.EventManager->onUniverseDragStarted);
    universetest::EventCounter ended(g.EventManager->onUniverseDragEnded);
    // Taken as a baseline so the test asserts a growth of one, whatever the count was beforehand.
    const int dragged = Dragged();

    Down(gizmo.DragPosition());
    ASSERT_TRUE(gizmo.IsBeingDragged());
    EXPECT_FALSE(object.IsBeingDragged());
    EXPECT_EQ(started.count, 1);
    EXPECT_TRUE(gizmos.GizmoBoundsImage->activeSelf());
    ASSERT_NE(ui.UpperCenterText, nullptr);
    EXPECT_TRUE(ui.UpperCenterText->gameObject().activeSelf());
    hg.Seconds(1);  // 20 letters at 0.03 s each
    EXPECT_EQ(ui.UpperCenterText->text, "Draw circles to turn");

    // Pulled far to the lower right, it stops at the frame's corner less its size.
    Move({3000, -3000});
    // The clamp works on the gizmo's centre. With a size of 100 x 60 it stops 50 left of the right
    // edge and 30 above the bottom edge, y growing upwards.
    const engine::Rect frame = gizmos.GizmoBoundsRect;
    EXPECT_NEAR(gizmo.RelativePosition().x, frame.xMax() - gizmo.Size.x / 2, 1e-3);
    EXPECT_NEAR(gizmo.RelativePosition().y, frame.yMin() + gizmo.Size.y / 2, 1e-3);

    // The finger lets go far outside the frame, and the drag must still end cleanly with one ended
    // event.
    Up({3000, -3000});
    EXPECT_FALSE(gizmo.IsBeingDragged());
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(Dragged(), dragged + 1);
    EXPECT_FALSE(gizmos.GizmoBoundsImage->activeSelf());
    EXPECT_FALSE(ui.UpperCenterText->gameObject().activeSelf());
}

TEST_F(GizmoDragTest, AnObjectOverAFloorGizmoIsPickedFirst) {
    const engine::Vec2 at{-100, 150};
    game::MergeableObject& object = Spawn(0, at);
    TestGizmo& pad = Place(GizmoType::SpeedPad, at);
    EXPECT_EQ(pad.transform().parent(), gizmos.GizmoFloor);
    EXPECT_EQ(pad.DragPriority(), game::DragLayer::GizmoFloor);
    // Pad and object share the same spot, so the press hits both and the drag priority has to
    // decide. For a bumper at an object's spot the outcome is the reverse.
    Down(pad.DragPosition());
    EXPECT_TRUE(object.IsBeingDragged());
    EXPECT_FALSE(pad.IsBeingDragged());
    Up(pad.DragPosition());
}

TEST_F(GizmoDragTest, AGizmoHeldLowEnoughRaisesTheLowerThresholdAsAnObjectDoes) {
    // A frame that reaches below the threshold.
    gizmos.GizmoBoundsRect = {-500, -700, 1000, 1400};
    // The frame set above spans y from -700 to 700, so a gizmo 60 high can be held at -500 without
    // being clamped. The threshold must then lie between the two held heights, -300 and -500.
    TestGizmo& gizmo = Place(GizmoType::Bumper, {200, 0});
    universetest::EventCounter lower(g.EventManager->onUniverseLowerDragThresholdReached);
    Down(gizmo.DragPosition());
    Move({200, -300});
    EXPECT_EQ(lower.count, 0);
    Move({200, -500});
    // At least one, since the event may be raised again while the gizmo stays low.
    EXPECT_GE(lower.count, 1);
    Up({200, -500});
}

}  // namespace
