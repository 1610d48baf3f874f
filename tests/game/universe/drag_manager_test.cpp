/*
 * Drives the drag manager with a simulated finger and checks what it picks up, how it carries and
 * throws it, and when it lets go. Down, Move and Up each queue a pointer event and run one frame,
 * in which the manager acts on its target through the draggable interface. The results are read
 * from the target's own state, the UI manager, the drag statistics and the recorded effects. After
 * a spawn, a frame must run before the first touch, since touch queries see the last physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_builder.h"
#include "game/ui/ui_manager.h"
#include "game/universe/drag_layer.h"
#include "tests/game/universe/drag_fixture.h"

namespace {

using engine::Vec2;
using game::DragLayer;
using game::MergeableObject;
using game::MergeableObjectState;
using universetest::DragTest;
using universetest::Kind;
using universetest::TestDraggable;

TEST_F(DragTest, TheFingerPicksGizmosOverObjectsOverFloorGizmosAndLowerKindsFirst) {
    StillUniverse();
    const Vec2 at{100, 200};
    struct Case {
        const char* name;
        std::vector<int32_t> handles;  // priorities of stand-in gizmos at the finger
        std::vector<int32_t> kinds;    // objects at the finger
        // Both lists share one number: 0 is the first handle, -1 the first object and -2 the
        // second. In the last case the objects are kinds 1 and 0, so -2 means the kind 0 object,
        // which was spawned later.
        int picked;                    // index into handles, or -1 - index into kinds
    };
    const Case cases[] = {
        {"a gizmo over an object", {DragLayer::Gizmo}, {0}, 0},
        {"an object over a speed pad", {DragLayer::GizmoFloor}, {0}, -1},
        {"two objects: the lower kind", {}, {1, 0}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objects.RemoveAllMergeableObjects();
        std::vector<TestDraggable*> handles;
        for (int32_t priority : c.handles) handles.push_back(&Handle(at, priority));
        std::vector<MergeableObject*> bodies;
        // Two objects stand 15 to the left and 15 to the right of the finger. Being equally near,
        // they leave only the kind to decide between them.
        for (size_t i = 0; i < c.kinds.size(); ++i)
            bodies.push_back(&Spawn(c.kinds[i], at + Vec2{i == 0 ? -15.0f : 15.0f, 0}));
        Frames(1);  // the queries see the last physics step
        // The statistic keeps counting through the cases, so each case compares with its own
        // starting value.
        int dragged = Dragged();

        Down(at);
        // Counting what is held, besides checking its index, catches a touch that picks up two
        // things or none.
        int held = 0;
        for (size_t i = 0; i < handles.size(); ++i) {
            if (!handles[i]->held) continue;
            ++held;
            EXPECT_EQ(static_cast<int>(i), c.picked);
            EXPECT_EQ(handles[i]->starts, 1);
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]->IsBeingDragged()) continue;
            ++held;
            EXPECT_EQ(-1 - static_cast<int>(i), c.picked);
        }
        EXPECT_EQ(held, 1);
        EXPECT_TRUE(g.UIManager->IsDraggingObject());

        Up(at);
        EXPECT_EQ(Dragged(), dragged + 1) << "every drop counts, gizmos' too";
        EXPECT_FALSE(g.UIManager->IsDraggingObject());
        for (TestDraggable* h : handles) {
            EXPECT_FALSE(h->held);
            // This covers the handles that were not picked as well: they have had neither a start
            // nor a drop, so both counts are 0.
            EXPECT_EQ(h->drops, h->starts);
            // A handle left behind would lie under the finger in the next case and could be picked
            // there.
            g.gameObject().scene().Destroy(h->gameObject());
        }
        for (MergeableObject* o : bodies) EXPECT_FALSE(o->IsBeingDragged());
    }
}

TEST_F(DragTest, ATouchThatBeginsOnAButtonPicksNothingUntilTheFingerLifts) {
    StillUniverse();
    engine::ui::UIBuilder ui(g.gameObject().scene());
    engine::ui::Canvas& canvas = ui.CreateCanvas("TestCanvas");
    // The button's top edge is at y 360; the object reaches from 330 to 430.
    ui.CreateButton("Button", canvas.transform(), "Buy", nullptr, engine::Color::White(), {0, 300},
                    {200, 120});
    MergeableObject& o = Spawn(0, {0, 380});
    Frames(1);

    // The button spans y 240 to 360. A touch at 340 lies on both it and the object, and one at 365
    // lies on the object alone but is still taken as the button's. Only 400 is far enough from the
    // edge to pick.
    struct Case {
        const char* name;
        Vec2 touch;
        bool picks;
    };
    const Case cases[] = {
        {"on the button, the object under it", {0, 340}, false},
        {"5 off the button's edge", {0, 365}, false},
        {"40 off it", {0, 400}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(c.touch);
        EXPECT_EQ(o.IsBeingDragged(), c.picks);
        Up(c.touch);
    }

    // Sliding off the button onto the object does not pick it up either.
    Down({0, 340});
    // What counts is where the touch began. Both moves end on the object, well clear of the
    // button, and still pick nothing. A new touch at the same place does pick it up.
    Move({0, 400});
    Move({0, 405});
    EXPECT_FALSE(o.IsBeingDragged());
    EXPECT_EQ(drag.DragTarget(), nullptr);
    Up({0, 405});
    Down({0, 400});
    EXPECT_TRUE(o.IsBeingDragged());
    Up({0, 400});
}

TEST_F(DragTest, AHeldObjectFollowsTheFingerAndIsThrownWithItsSpeedUpToTheCap) {
    StillUniverse();
    // At 60 frames a second, 4 units a frame is 240 a second, and a ninth more is about 267,
    // inside the first range. The second finger moves at 1200 a second, far above the cap, so both
    // of its limits are 500.
    struct Case {
        float step;  // finger movement a frame, units
        float minSpeed;
        float maxSpeed;
    };
    // The base speed is 100, the cap five times that. A steady finger reads
    // about a ninth faster than it moves: the reference point trails it.
    const Case cases[] = {{4, 240, 280}, {20, 500, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        objects.RemoveAllMergeableObjects();
        // The recorder outlives a case. Without clearing it, the exact comparisons at the end of
        // the loop would also see the entries of the case before.
        effects.draggingModes.clear();
        effects.typedTexts.clear();
        MergeableObject& o = Spawn(0, {-200, 0});
        Frames(1);
        Down({-200, 0});
        ASSERT_TRUE(o.IsBeingDragged());
        EXPECT_TRUE(o.Body->isKinematic());
        EXPECT_NEAR(o.RelativePosition().y, 40, 1e-3f) << "lifted above the finger";
        Vec2 finger{-200, 0};
        for (int i = 0; i < 10; ++i) {
            finger.x += c.step;
            Move(finger);
            EXPECT_NEAR(Vec2::Distance(o.DragPosition(), finger + Vec2{0, 40}), 0, 1e-3f);
        }
        Up(finger);
        EXPECT_FALSE(o.IsBeingDragged());
        EXPECT_FALSE(o.Body->isKinematic());
        Vec2 v = o.Body->velocity();
        EXPECT_GE(v.x, c.minSpeed - 1e-2f);
        EXPECT_LE(v.Length(), c.maxSpeed + 1e-2f);
        EXPECT_NEAR(v.y, 0, 1);
        // The dragging mode is entered once and left once, however many moves lie between.
        EXPECT_EQ(effects.draggingModes, (std::vector<bool>{true, false}));
        ASSERT_EQ(effects.typedTexts.size(), 1u);
        EXPECT_EQ(effects.typedTexts[0], o.DragInfoText());
    }
}

TEST_F(DragTest, AHeldObjectPullsItsPartnersAndShowsLinesToThem) {
    StillUniverse();
    MergeableObject& held = Spawn(0, {-200, 0});
    MergeableObject& partner = Spawn(0, {200, 0});
    MergeableObject& other = Spawn(1, {0, 400});
    Frames(1);
    Down({-200, 0});
    Frames(60);
    const auto& lines = objects.MergeIndicatorLines;
    EXPECT_TRUE(lines.visible);
    // A spoke is stored as a pair of points, and the second of the pair is the held object's
    // position. The object of the other kind adds none.
    ASSERT_EQ(lines.points.size(), 2u) << "one spoke, to the one partner";
    EXPECT_EQ(lines.points[1], held.DragPosition());
    EXPECT_LT(partner.RelativePosition().x, 195) << "drawn toward the held object";
    EXPECT_EQ(other.RelativePosition(), (Vec2{0, 400}));
    Up({-200, 0});
    EXPECT_FALSE(lines.visible);
}

TEST_F(DragTest, AnObjectThatBeginsToMergeIsDroppedAtOnceAndTheTouchIsSpent) {
    // A merge count of 2 lets a single contact complete the group, so the merge begins while the
    // finger is still down.
    UseKinds({Kind(0, 100, 2), Kind(1, 160, 2), Kind(2, 240, 2)}, 1);
    StillUniverse();
    MergeableObject& held = Spawn(0, {-300, 0});
    MergeableObject& target = Spawn(0, {0, 0});
    MergeableObject& next = Spawn(1, {300, 400});
    Frames(1);
    Down({-300, 0});
    ASSERT_TRUE(held.IsBeingDragged());
    // The object is held 40 above the finger, so a finger at -40 carries it along y 0, straight
    // into the target.
    Vec2 finger{-300, -40};
    // The circles are 100 wide and touch when their centres are 100 apart, so about 14 moves of 15
    // are enough, fewer as the target is drawn closer. The 40 is only a bound that ends the loop
    // if nothing merges.
    for (int i = 0; i < 40 && held.IsBeingDragged(); ++i) {
        finger.x += 15;
        Move(finger);
    }
    EXPECT_EQ(held.State(), MergeableObjectState::Merging);
    EXPECT_EQ(target.State(), MergeableObjectState::Merging);
    EXPECT_FALSE(held.IsBeingDragged());
    EXPECT_EQ(drag.DragTarget(), nullptr);
    EXPECT_EQ(Dragged(), 1);
    EXPECT_GT(held.Body->velocity().x, 0) << "dropped with the last measured velocity";
    EXPECT_EQ(g.PlayerData->Stats.ObjectsManuallyGlued, 1);

    // The finger, still down, passes over another object: nothing until it lifts.
    Move({300, 400});
    Move({300, 400});
    EXPECT_FALSE(next.IsBeingDragged());
    Up({300, 400});
    Down({300, 400});
    EXPECT_TRUE(next.IsBeingDragged());
    Up({300, 400});
    // The forced drop counted once and this ordinary one makes two. Lifting the spent finger in
    // between added nothing.
    EXPECT_EQ(Dragged(), 2);
}

TEST_F(DragTest, AnObjectRemovedWhileHeldIsLetGo) {
    StillUniverse();
    MergeableObject& o = Spawn(0, {0, 0});
    Frames(1);
    Down({0, 0});
    ASSERT_TRUE(o.IsBeingDragged());
    objects.RemoveAllMergeableObjects();
    // The object is gone from here on, so the test no longer reads it. The moves give the manager
    // frames in which to notice the loss while the finger is still down.
    Move({10, 0});
    Move({20, 0});
    EXPECT_EQ(drag.DragTarget(), nullptr);
    EXPECT_FALSE(g.UIManager->IsDraggingObject());
    EXPECT_EQ(effects.draggingModes.back(), false);
    Up({20, 0});
}

}  // namespace
