/*
 * Follows single objects from contact to merge: gluing, releasing a surplus member, paying for the
 * merge, keeping speed, seeking partners and being dragged. Objects that are glued share one group
 * list and are held by distance joints, and a group that reaches its merge count changes to the
 * Merging state and later leaves one object of the next kind. Most cases still the universe first,
 * then set velocities by hand and run frames, so that the outcome depends on the contact under
 * test. The drag cases call the draggable methods directly, without a drag manager.
 */
#include <gtest/gtest.h>

#include "engine/physics/distance_joint.h"
#include "engine/physics/physics_world.h"
#include "game/core/event_manager.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using game::MergeableObjectState;
using universetest::Kind;
using universetest::UniverseTest;

// A joint is a component of only one of the two objects it connects, so callers add the counts of
// both. A joint already marked for destruction can still be in the component list and is left out.
int JointCount(const MergeableObject& o) {
    int n = 0;
    for (const auto& c : o.gameObject().components()) {
        auto* j = dynamic_cast<engine::DistanceJoint*>(c.get());
        if (j != nullptr && !j->IsDestroying()) ++n;
    }
    return n;
}

// Sends two objects of one kind into each other and runs until they touch.
void Collide(MergeableObject& a, MergeableObject& b) {
    // This only sets the speeds, and the caller runs the frames. The two must stand apart, since
    // the direction comes from the difference of their positions. From 160 apart, circles 100 wide
    // have a gap of 60, which closes at 400 a second in about nine frames.
    Vec2 d = (b.RelativePosition() - a.RelativePosition()).Normalized();
    a.Body->SetVelocity(d * 200);
    b.Body->SetVelocity(d * -200);
}

TEST_F(UniverseTest, ObjectsGlueOnlyOnceTheirMergedKindIsUnlocked) {
    UseKinds({Kind(0, 100), Kind(1, 160), Kind(2, 240)}, 0);
    StillUniverse();
    MergeableObject& a = Spawn(0, {-80, 0});
    MergeableObject& b = Spawn(0, {80, 0});
    EXPECT_FALSE(a.IsMergeable());
    Collide(a, b);
    Frames(20);
    // An object on its own has a group too, with itself as the one member. Being glued therefore
    // means sharing the same list, and that is what the pointer comparison tests.
    EXPECT_EQ(a.GroupedObjects->size(), 1u);
    EXPECT_NE(a.GroupedObjects, b.GroupedObjects);
    EXPECT_EQ(JointCount(a) + JointCount(b), 0);

    // Unlocked, the next contact glues them, and a held object makes it a
    // manual glue.
    g.PlayerData->HighestCurrentObjectIdUnlocked = 1;
    // The first contact pushed the pair apart, so both are put back to meet under the same
    // conditions as before.
    a.SetRelativePosition({-80, 0});
    b.SetRelativePosition({80, 0});
    // Setting the flag alone marks the object as held. Nothing calls the drag's start here, so the
    // object keeps moving with the speed it is given.
    a.SetIsBeingDragged(true);
    universetest::EventCounter manual(g.EventManager->onObjectsManuallyGlued);
    Collide(a, b);
    Frames(20);
    EXPECT_EQ(a.GroupedObjects, b.GroupedObjects);
    EXPECT_EQ(a.GroupedObjects->size(), 2u);
    EXPECT_EQ(JointCount(a) + JointCount(b), 1)
        << "both receive the contact; the second does nothing more";
    EXPECT_EQ(Cues("on-glued"), 1);
    EXPECT_EQ(manual.count, 1);
    EXPECT_EQ(g.PlayerData->Stats.ObjectsManuallyGlued, 1);
    ASSERT_EQ(effects.flashes.size(), 1u);
    EXPECT_EQ(effects.flashes[0], a.Config.SpriteColor);
    // Glued at half a diameter: they overlap and stay together.
    Frames(30);
    EXPECT_NEAR(Vec2::Distance(a.transform().position(), b.transform().position()), 50, 1.5f);
    EXPECT_EQ(a.State(), MergeableObjectState::Normal)
        << "two of a merge count of 3 wait for a third";
}

TEST_F(UniverseTest, AGroupOfFourReleasesItsFirstMemberAndMergesThree) {
    StillUniverse();
    MergeableObject& a = Spawn(0, {-130, 0});
    MergeableObject& b = Spawn(0, {-80, 0});
    MergeableObject& c = Spawn(0, {130, 0});
    MergeableObject& d = Spawn(0, {80, 0});
    // Gluing puts the other side's group first, so this list begins with b and the next one with
    // d. When the pairs meet, the one that does the gluing decides whose first member leads the
    // joined list.
    a.GlueTo(b);
    c.GlueTo(d);
    ASSERT_EQ(a.GroupedObjects->size(), 2u);
    // Both members of a pair get the same speed, so their joint is not strained on the way to the
    // other pair.
    for (MergeableObject* o : {&a, &b}) o->Body->SetVelocity({150, 0});
    for (MergeableObject* o : {&c, &d}) o->Body->SetVelocity({-150, 0});
    Frames(20);

    // b and d touched: the joined list starts with the other side's group,
    // whose first member is let go.
    int merging = 0;
    MergeableObject* released = nullptr;
    for (MergeableObject* o : {&a, &b, &c, &d}) {
        if (o->State() == MergeableObjectState::Merging)
            ++merging;
        else
            released = o;
    }
    ASSERT_EQ(merging, 3);
    // Which of the two handles the contact first is not fixed, so either may be let go. The outer
    // two, a and c, may not.
    ASSERT_TRUE(released == &b || released == &d);
    EXPECT_EQ(released->GroupedObjects->size(), 1u);
    EXPECT_EQ(JointCount(*released), 0);

    // Read while the three are still merging, before the coin is paid.
    int coins = g.MergeCoins();
    Frames(150);
    EXPECT_EQ(CountOf(1), 1);
    EXPECT_EQ(CountOf(0), 1);
    // The same object must still be there. A new one of the same kind would give the right count
    // but not this pointer.
    EXPECT_EQ(objects.GetMergeableObjectsInUniverse(0)[0], released);
    EXPECT_EQ(g.MergeCoins(), coins + 1);
}

// Captures the group the moment the merged object is paid for.
struct MergeWatcher {
    game::MergeableObjectManager* objects = nullptr;
    Vec2 meanPosition;
    Vec2 meanVelocity;
    int raised = 0;
    void OnMerged() {
        ++raised;
        Vec2 p, v;
        int n = 0;
        for (MergeableObject* o : objects->AllObjects) {
            if (o->State() != MergeableObjectState::Merging) continue;
            p += o->transform().position();
            v += o->Body->velocity();
            ++n;
        }
        meanPosition = p / static_cast<float>(n);
        meanVelocity = v / static_cast<float>(n);
    }
};

TEST_F(UniverseTest, AMergePaysOneCoinAndMakesOneObjectAtTheMeanMovingAtTwiceItsBaseSpeed) {
    StillUniverse();
    MergeableObject& a = Spawn(0, {-100, 100});
    MergeableObject& b = Spawn(0, {-50, 100});
    a.GlueTo(b);
    MergeableObject& c = Spawn(0, {100, 130});
    a.Body->SetVelocity({40, 0});
    b.Body->SetVelocity({40, 0});
    c.Body->SetVelocity({-200, -30});
    // The event calls back into this local object, so it has to be unsubscribed before the test
    // ends. That is done ahead of the assertions, which may leave the test early.
    MergeWatcher watcher{&objects};
    g.EventManager->onObjectsMerged.Subscribe(&watcher, &MergeWatcher::OnMerged);
    int coins = g.MergeCoins();

    // One frame at a time, so the loop stops in the very frame that brings the new object, before
    // physics or damping can change its starting speed.
    for (int i = 0; i < 200 && CountOf(1) == 0; ++i) Frames(1);
    g.EventManager->onObjectsMerged.Unsubscribe(&watcher, &MergeWatcher::OnMerged);
    ASSERT_EQ(watcher.raised, 1);
    ASSERT_EQ(CountOf(1), 1);
    EXPECT_EQ(CountOf(0), 0);
    MergeableObject& merged = *objects.GetMergeableObjectsInUniverse(1)[0];
    EXPECT_EQ(g.MergeCoins(), coins + 1);
    EXPECT_EQ(g.PlayerData->Stats.ObjectsMerged, 1);
    EXPECT_EQ(effects.mergeCoinTexts.size(), 1u);
    EXPECT_EQ(Cues("on-merge"), 1);

    // Where it appeared and how it leaves (no step has run since).
    ASSERT_EQ(effects.mergeEffects.size(), 1u);
    EXPECT_NEAR(effects.mergeEffects[0].x, watcher.meanPosition.x, 1e-3);
    EXPECT_NEAR(effects.mergeEffects[0].y, watcher.meanPosition.y, 1e-3);
    // The coin text stands a little closer to the middle than the merge itself: a merge at x 100
    // would show it at 93.
    EXPECT_NEAR(effects.mergeCoinTexts[0].x, 0.93f * watcher.meanPosition.x, 1e-3);
    Vec2 v = merged.Body->velocity();
    float expected = 2 * merged.RelativeBaseSpeed();
    EXPECT_NEAR(v.Length(), expected, 1e-3);
    // A dot product of 0.99 allows about eight degrees between the group's mean direction and that
    // of the merged object.
    EXPECT_GT(Vec2::Dot(v.Normalized(), watcher.meanVelocity.Normalized()), 0.99f);
}

TEST_F(UniverseTest, MinimumSpeedIsKeptAndNeverCapped) {
    MergeableObject& o = Spawn(0, {0, 0});
    float minimum = o.MinimumSpeed();
    ASSERT_NEAR(minimum, 100, 1e-3);
    struct Case {
        Vec2 velocity;
        Vec2 expected;
    };
    // A speed of (30, 40) has length 50, half the minimum of 100, so it is doubled to (60, 80) and
    // keeps its direction. At 500 it is above the minimum and stays. A zero velocity has no
    // direction to scale and stays zero.
    for (Case c : {Case{{30, 40}, {60, 80}}, Case{{0, 500}, {0, 500}}, Case{{0, 0}, {0, 0}}}) {
        o.Body->SetVelocity(c.velocity);
        o.MaintainMinimumVelocity();
        EXPECT_NEAR(o.Body->velocity().x, c.expected.x, 1e-3);
        EXPECT_NEAR(o.Body->velocity().y, c.expected.y, 1e-3);
    }
    // In play, damping slows it and every frame brings it back.
    o.Body->SetVelocity({10, 0});
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_NEAR(o.Body->velocity().Length(), minimum, 1e-2);
    }
    // The speed factors multiply in: a dead zone's 0 lets it come to rest.
    o.LocalSpeedModifier = 0;
    // Ten seconds of damping with a minimum of zero, so nothing brings the speed back up.
    Frames(600);
    EXPECT_LT(o.Body->velocity().Length(), 10);
}

TEST_F(UniverseTest, TinyKindsSeekEachOtherAndMerge) {
    // A width of 4 is below the limit of 5 that the assertion names, and a merge count of 2 makes
    // this one pair enough for a merge.
    UseKinds({Kind(0, 4, 2), Kind(1, 160), Kind(2, 240)}, 1);
    MergeableObject& a = Spawn(0, {-300, 200});
    MergeableObject& b = Spawn(0, {300, -200});
    ASSERT_LT(a.RelativeWidth(), 5);
    Frames(1);
    EXPECT_TRUE(a.isAutoMerging);
    EXPECT_EQ(a.gameObject().layer,
              engine::PhysicsWorld::Current()->NameToLayer("ObjectsAutoMerging"));
    EXPECT_EQ(a.SeekTarget.Get(), &b);
    EXPECT_EQ(b.SeekTarget.Get(), &a);
    // Half the best kind's speed over the absolute scale.
    EXPECT_NEAR(a.Body->velocity().Length(), 50, 0.5f);

    // The two start about 721 apart and close at twice 50 a second, which takes a little over
    // seven seconds. Fifteen leave ample time for the merge itself.
    Frames(60 * 15);
    EXPECT_EQ(CountOf(0), 0);
    EXPECT_EQ(CountOf(1), 1);
}

TEST_F(UniverseTest, AGluedPairTurnsToTheLoneObjectThatSeeksIt) {
    // Minimum speed 100, seeking speed 50: the lone one alone cannot catch
    // a pair that runs away from it.
    UseKinds({Kind(0, 100), Kind(1, 160), Kind(2, 240)}, 2);
    // These objects are 100 wide, too large to seek each other because of their size, so automatic
    // merging is switched on by hand.
    objects.AutoMergeEnabled = true;
    MergeableObject& a = Spawn(0, {200, 300}, {70, 70});
    MergeableObject& b = Spawn(0, {250, 300}, {70, 70});
    MergeableObject& lone = Spawn(0, {-200, -300});
    a.GlueTo(b);
    // The pair starts at about 99 a second, moving away from the lone object. Within three frames
    // both members must have turned round and taken the seeking speed.
    Frames(3);
    for (MergeableObject* o : {&a, &b}) {
        Vec2 toward = (lone.RelativePosition() - o->RelativePosition()).Normalized();
        EXPECT_GT(Vec2::Dot(o->Body->velocity().Normalized(), toward), 0.9f) << o->InstanceId;
        EXPECT_NEAR(o->Body->velocity().Length(), 50, 1) << o->InstanceId;
    }
    Frames(60 * 10);
    EXPECT_EQ(CountOf(0), 0);
    EXPECT_EQ(CountOf(1), 1);
}

TEST_F(UniverseTest, PickingUpAGluedObjectReleasesItAndThrowsAreCapped) {
    StillUniverse();
    MergeableObject& a = Spawn(0, {-50, 0});
    MergeableObject& b = Spawn(0, {0, 0});
    MergeableObject& c = Spawn(0, {300, 300});
    MergeableObject& lone = Spawn(1, {-300, -300});
    a.GlueTo(b);
    // Kept to show the lift: the start of a drag raises the object by 40 from here.
    Vec2 before = b.DragPosition();

    b.SetIsBeingDragged(true);
    b.OnDragStart(before);
    EXPECT_EQ(b.GroupedObjects->size(), 1u);
    EXPECT_EQ(a.GroupedObjects->size(), 1u);
    EXPECT_EQ(JointCount(a) + JointCount(b), 0);
    EXPECT_EQ(Cues("on-unglue"), 1);
    ASSERT_EQ(effects.typedTexts.size(), 1u);
    EXPECT_EQ(effects.typedTexts[0],
              b.Config.Name() + "\n<size=36><color=#dfdfdf>.5 Meters</color></size>");
    EXPECT_TRUE(b.Body->isKinematic());
    EXPECT_NEAR(b.DragPosition().y, before.y + 40, 1e-3);
    // Lines to the two partners of its kind, none to the other kind.
    EXPECT_TRUE(objects.MergeIndicatorLines.visible);
    // Two partners, a and c, give two points each. The released a is a partner again as soon as it
    // is unglued.
    EXPECT_EQ(objects.MergeIndicatorLines.points.size(), 4u);

    // Dragged far outside, it stays inside the drag bounds; throws are capped.
    b.SetDragPosition({5000, 0});
    b.OnDrag({10000, 0});
    // The width of 1080 less the object's 100 and a margin of 15, halved, gives 482.5 to either
    // side of the middle.
    EXPECT_NEAR(b.RelativePosition().x, (1080 - 100 - 15) / 2.0f, 1e-3);
    EXPECT_NEAR(b.Body->velocity().x, 5 * b.RelativeBaseSpeed(), 1e-2);
    b.OnDrop({0, -3000});
    b.SetIsBeingDragged(false);
    EXPECT_FALSE(b.Body->isKinematic());
    EXPECT_NEAR(b.Body->velocity().y, -5 * b.RelativeBaseSpeed(), 1e-2);
    // Dropping stores the object's place for the save, so a drag is kept even if nothing else
    // updates it.
    EXPECT_EQ(b.SavedRelativePosition, b.RelativePosition());
    EXPECT_FALSE(objects.MergeIndicatorLines.visible);
    EXPECT_EQ(effects.draggingModes, (std::vector<bool>{true, false}));
    (void)c;
    (void)lone;
}

TEST_F(UniverseTest, AHeldObjectPullsItsPartnersHarderWhenNear) {
    StillUniverse();
    MergeableObject& held = Spawn(0, {0, 0});
    MergeableObject& near = Spawn(0, {200, 0});
    MergeableObject& far = Spawn(0, {-400, 0});
    MergeableObject& other = Spawn(1, {0, 300});
    held.SetIsBeingDragged(true);
    held.OnDragStart(held.DragPosition());
    // The drag's start lifted the object by 40. Putting it back at the origin makes the distances
    // exactly 200 and 400.
    held.SetDragPosition({0, 0});
    held.OnDrag({});
    // A single frame, because the partners start to move at once and the ratio of their distances
    // would change with them.
    Frames(1);
    float vn = near.Body->velocity().x;
    float vf = far.Body->velocity().x;
    EXPECT_LT(vn, 0) << "toward the held object";
    EXPECT_GT(vf, 0);
    // The far one is twice as distant, so its pull is a quarter, and after one frame from rest the
    // speeds stand in the same ratio of 4.
    EXPECT_NEAR(-vn / vf, 4, 0.1) << "inverse square of the distance";
    EXPECT_EQ(other.Body->velocity(), Vec2()) << "another kind is not pulled";
}

}  // namespace
