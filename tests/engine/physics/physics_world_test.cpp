/*
 * Runs balls and boxes through a headless engine, one fixed step of 1/60 s a frame, and checks the
 * positions, velocities and callbacks that come out. The tests build objects with the fixture's
 * Ball and Box, attach a Recorder where callbacks matter, then advance time with Steps before
 * reading results. Expected values are worked out from plain geometry: a ball's radius is half its
 * diameter, a box reaches half its size either way, and 60 units a second is one unit a step.
 * Tests with several phases put positions and velocities back between them, because the same world
 * carries on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/distance_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Vec2;
using physicstest::PhysicsTest;
using physicstest::Recorder;

// Speeds far beyond what the solver takes in metres per step must still come
// out as the world units that went in.
TEST_F(PhysicsTest, VelocitiesForcesAndImpulsesSpeakWorldUnits) {
    struct Case {
        Vec2 velocity;
    };
    // Sixty steps are one second, so a ball starting at the origin must end at the coordinates of
    // its velocity. The tolerance is 1% plus 0.01, which leaves an axis with no speed a small
    // margin: {120, 0} allows 1.21 on x and 0.01 on y.
    for (Case c : {Case{{120, 0}}, Case{{0, -45}}, Case{{3000, 3000}}}) {
        engine::GameObject& ball = Ball("ball", {0, 0}, 10, c.velocity);
        Steps(60);
        EXPECT_NEAR(ball.transform().position().x, c.velocity.x,
                    0.01f * std::abs(c.velocity.x) + 0.01f);
        EXPECT_NEAR(ball.transform().position().y, c.velocity.y,
                    0.01f * std::abs(c.velocity.y) + 0.01f);
        scene.Destroy(ball);
        Steps(1);
    }

    engine::GameObject& heavy = Ball("heavy", {0, 0}, 10);
    engine::Rigidbody& body = BodyOf(heavy);
    body.SetMass(2);
    // An impulse changes the velocity at once, with no step in between: 300 / mass 2 = 150.
    body.AddForce({300, 0}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 150, 1e-3);
    body.SetVelocity({});
    for (int i = 0; i < 60; ++i) {
        // The force is added anew before each step. With mass 2 it accelerates by 50 units/s^2, so
        // one second from rest gives 50; a force that outlived its step would overshoot that.
        body.AddForce({0, 100});  // 100 units x mass / s^2 for one second
        Steps(1);
    }
    EXPECT_NEAR(body.velocity().y, 50, 0.1);
}

TEST_F(PhysicsTest, SlowObjectsStillBounce) {
    Box("wall", {100, 0}, {20, 400});
    engine::GameObject& ball = Ball("ball", {0, 0}, 20, {30, 0}, 1.0f);
    // The wall's near face is at x = 90, so the ball of radius 10 touches it with its centre at
    // 80, after about 160 steps. The other 80 steps carry it back 40 units, to about x = 40.
    Steps(240);  // 80 units at 30 units/s, then back
    EXPECT_LT(BodyOf(ball).velocity().x, -29);
    EXPECT_LT(ball.transform().position().x, 60);
}

// The time-of-impact pass runs only in steps where some body could pass a
// wall unseen; whichever way a step goes, no ball gets past a wall's middle
// and every one comes back, also beside slow balls that alone would switch
// the pass off.
TEST_F(PhysicsTest, FastBallsNeverPassThroughWalls) {
    struct Case {
        const char* what;
        float wallWidth;
        float speed;  // units a second: 60 = one unit a step
    };
    // The near face is at x = 200 whatever the width, so the ball of radius 5 has 45 units to go
    // before contact. At 120 it moves 2 units a step, at 3000 it moves 50 and at 30000 it moves
    // 500, more than the whole thick wall.
    for (Case c : {Case{"thin wall, fast ball", 2, 3000}, Case{"thin wall, slow ball", 2, 120},
                   Case{"thick wall, very fast ball", 200, 30000},
                   Case{"thick wall, fast ball", 200, 3000}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject& wall = Box("wall", {200 + c.wallWidth / 2, 0}, {c.wallWidth, 2000});
        std::vector<engine::GameObject*> slow;
        for (int i = 0; i < 5; ++i)
            slow.push_back(&Ball("slow", {-300, -200.0f + 100 * i}, 20, {0, 5}));
        engine::GameObject& ball = Ball("ball", {150, 0}, 10, {c.speed, 0}, 1.0f);
        // The position is checked after every step, since a look at the end alone would miss a
        // ball that went through and came back.
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            ASSERT_LT(ball.transform().position().x, 200 + c.wallWidth / 2) << "step " << i;
        }
        EXPECT_LT(BodyOf(ball).velocity().x, 0) << "bounced back";
        EXPECT_LT(ball.transform().position().x, 200.0f);
        // Each case clears its own objects, because a wall left standing would have its near face
        // at the same x = 200 and could stop the next case's ball in place of the new wall.
        scene.Destroy(ball);
        scene.Destroy(wall);
        for (engine::GameObject* o : slow) scene.Destroy(*o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ContactsReachBothSidesAfterTheStep) {
    // The gap between the surfaces is 40 units and closes at 2 a step, so the balls meet after
    // about 20 steps with centres near 20 and 40. That puts the contact point near x = 30 and
    // leaves about 20 steps for stays.
    engine::GameObject& a = Ball("a", {0, 0}, 20, {60, 0});
    engine::GameObject& b = Ball("b", {60, 0}, 20, {-60, 0});
    Recorder& ra = a.AddComponent<Recorder>();
    Recorder& rb = b.AddComponent<Recorder>();
    // Glue them on contact so they stay touching for a while.
    struct Stopper : engine::Component {
        // Only a carries this component, so it has to stop both bodies: thisRigidbody is the
        // receiver's own and rigidbody is the other one's.
        void OnCollisionEnter(const engine::Collision& c) override {
            c.thisRigidbody->SetVelocity({});
            c.rigidbody->SetVelocity({});
        }
    };
    a.AddComponent<Stopper>();
    Steps(40);
    EXPECT_EQ(ra.enters, 1);
    EXPECT_EQ(rb.enters, 1);
    EXPECT_GT(ra.stays, 5);
    // Both sides of a pair are told in the same steps, so their counts must agree exactly.
    EXPECT_EQ(ra.stays, rb.stays);
    EXPECT_EQ(ra.last.collider->gameObject().name, "b");
    EXPECT_EQ(&ra.last.gameObject(), &b);
    // The normal points from the other side toward this one.
    EXPECT_LT(ra.last.contacts[0].normal.x, -0.9f);
    EXPECT_GT(rb.last.contacts[0].normal.x, 0.9f);
    EXPECT_NEAR(ra.last.contacts[0].point.x, 30, 1.0f);

    // Ten steps at 100 units a second open a gap of about 16 units. The exit overwrites the
    // recorder's last collision, which is why its contact count is read as zero afterwards.
    BodyOf(b).SetVelocity({100, 0});
    Steps(10);
    EXPECT_EQ(ra.exits, 1);
    EXPECT_EQ(rb.exits, 1);
    EXPECT_EQ(ra.last.contactCount, 0);
    EXPECT_EQ(world.TouchingCount(), 0);
}

TEST_F(PhysicsTest, TriggersReportEveryStepAndIgnoreEachOther) {
    engine::GameObject& zone = Box("zone", {100, 0}, {40, 40}, true);
    Recorder& rz = zone.AddComponent<Recorder>();
    // The zone covers x from 80 to 120, so the ball of radius 5 overlaps it while its centre is
    // between 75 and 125. At 2 units a step it enters near step 38, leaves near step 63 and ends
    // at 240, well clear.
    engine::GameObject& ball = Ball("ball", {0, 0}, 10, {120, 0});
    Recorder& rb = ball.AddComponent<Recorder>();
    // A trigger riding along with the ball never sees the zone.
    auto& sensor = ball.AddComponent<engine::CircleCollider>();
    sensor.SetTrigger(true);

    Steps(120);
    EXPECT_EQ(rz.triggerEnters, 1);
    EXPECT_EQ(rz.triggerExits, 1);
    // The ball's object has two colliders but hears one enter, from the solid one; the sensor adds
    // none.
    EXPECT_EQ(rb.triggerEnters, 1);
    EXPECT_EQ(rz.lastTrigger->gameObject().name, "ball");
    // 50 units of overlap at 2 units a step: about 25 steps inside.
    EXPECT_GT(rz.triggerStays, 20);
    EXPECT_LT(rz.triggerStays, 30);
    EXPECT_EQ(rz.enters, 0);
}

TEST_F(PhysicsTest, TheCollisionMatrixDecidesWhoMeets) {
    world.SetLayerName(1, "Balls");
    world.SetLayerName(2, "Ghosts");
    world.SetLayerCollision(1, 2, false);
    EXPECT_EQ(world.NameToLayer("Ghosts"), 2);
    // Layers 1 and 2 set bits 1 and 2 of the mask, and a name that no layer has adds no bit.
    EXPECT_EQ(world.GetMask({"Balls", "Ghosts", "Nothing"}), 0b110u);

    engine::GameObject& wall = Box("wall", {60, 0}, {20, 200});
    wall.layer = 2;
    engine::GameObject& ball = Ball("ball", {0, 0}, 20, {120, 0});
    ball.layer = 1;
    Recorder& r = ball.AddComponent<Recorder>();
    // The wall covers x from 50 to 70. With the pair of layers switched off the ball travels its
    // full 120 units and ends beyond it.
    Steps(60);
    EXPECT_EQ(r.enters, 0);
    EXPECT_GT(ball.transform().position().x, 100);

    // Layers are read at every step: back on a colliding layer, it bounces.
    ball.transform().SetPosition({0, 0});
    BodyOf(ball).SetVelocity({120, 0});
    ball.layer = 0;
    // Layer 0 still collides with layer 2, so this time the ball meets the wall with its centre at
    // 40 and cannot get past 60.
    Steps(60);
    EXPECT_EQ(r.enters, 1);
    EXPECT_LT(ball.transform().position().x, 60);
}

TEST_F(PhysicsTest, FullKinematicContactsMeetStaticColliders) {
    engine::GameObject& wall = Box("wall", {100, 0}, {20, 200});
    Recorder& rw = wall.AddComponent<Recorder>();
    engine::GameObject& hand = Ball("hand", {0, 0}, 20);
    engine::Rigidbody& body = BodyOf(hand);
    body.SetKinematic(true);
    body.SetVelocity({120, 0});
    Steps(60);
    EXPECT_EQ(rw.enters, 0) << "a plain kinematic body meets only dynamic bodies";

    body.SetVelocity({});
    // The first pass ends near x = 120, where the hand's left edge is at the wall's right face of
    // 110. It moves back before full contacts are switched on, so that the one enter comes from
    // the second pass.
    hand.transform().SetPosition({0, 0});
    body.SetUseFullKinematicContacts(true);
    body.SetVelocity({120, 0});
    Steps(60);
    EXPECT_EQ(rw.enters, 1);
    EXPECT_GT(rw.stays, 0);
    EXPECT_GT(hand.transform().position().x, 100) << "it is still kinematic: nothing stops it";
    body.SetVelocity({0, 0});
    // The second pass also ends with the hand's edge at the wall's face, so a jump to 300 is what
    // ends the contact for certain.
    hand.transform().SetPosition({300, 0});
    Steps(2);
    EXPECT_EQ(rw.exits, 1);
}

TEST_F(PhysicsTest, CollidersThatGoAwaySendTheirExitsAtOnce) {
    engine::GameObject& ball = Ball("ball", {0, 0}, 20);
    Recorder& rb = ball.AddComponent<Recorder>();
    // The wall's near face is at x = 5 and the ball reaches to 10, so they overlap from the start
    // and no motion is needed for the enter.
    engine::GameObject& wall = Box("wall", {15, 0}, {20, 200});
    Steps(2);
    ASSERT_EQ(rb.enters, 1);

    wall.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(rb.exits, 1) << "before the next step";
    // Enabling the collider again starts a new contact, so the next step reports a second enter
    // rather than a stay.
    wall.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(rb.enters, 2);

    // Destroying from inside a callback, and creating bodies there, is safe;
    // the survivor hears the exit.
    struct Spawner : engine::Component {
        // Whatever enters is destroyed from within its own callback. The new body is placed at
        // (1000, 1000), far from the others, so it adds no contacts of its own.
        void OnCollisionEnter(const engine::Collision& c) override {
            engine::Scene& s = gameObject().scene();
            s.Destroy(c.gameObject());
            engine::GameObject& o = s.CreateObject("spawned");
            o.transform().SetPosition({1000, 1000});
            o.transform().SetLocalScale(5);
            o.AddComponent<engine::Rigidbody>();
            o.AddComponent<engine::CircleCollider>();
        }
    };
    engine::GameObject& victim = Ball("victim", {-40, 0}, 20, {200, 0});
    // The component is added after the wall's enter was delivered, so the victim is the one to
    // trigger it. The victim has a gap of 20 units to cover at about 3.3 a step, which fits in the
    // ten steps.
    ball.AddComponent<Spawner>();
    Steps(10);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_NE(scene.Find("spawned"), nullptr);
    EXPECT_EQ(rb.log.back(), "exit victim");
    (void)victim;
}

TEST_F(PhysicsTest, CollidersFollowTheWorldScaleWithoutLosingContacts) {
    engine::GameObject& a = Ball("a", {0, 0}, 100);
    engine::GameObject& b = Ball("b", {150, 0}, 100);
    // A static b stays at x = 150 while a grows into it, so the distances below remain simple to
    // work out.
    BodyOf(b).SetBodyType(engine::BodyType::Static);
    Recorder& r = a.AddComponent<Recorder>();
    Steps(2);
    EXPECT_EQ(r.enters, 0);

    engine::GameObject& parent = scene.CreateObject("parent");
    b.transform().SetParent(&parent.transform());
    a.transform().SetLocalScale(220);  // radius 110: now touching b (radius 50) at 150
    Steps(2);
    EXPECT_EQ(r.enters, 1);
    EXPECT_NEAR(a.GetComponent<engine::CircleCollider>()->bounds().width, 220, 0.5f);

    // Growing further in place keeps the contact: no second enter.
    a.transform().SetLocalScale(230);
    Steps(2);
    EXPECT_EQ(r.enters, 1);
    EXPECT_EQ(r.exits, 0);
    // A parent's scale counts too: b shrinks to radius 5 and the pair ends.
    parent.transform().SetLocalScale(0.1f);
    // Scaling the parent also scales b's offset from it, so the position is set again. At 150 the
    // radii 115 and 5 add up to 120 and no longer reach.
    b.transform().SetPosition({150, 0});
    Steps(2);
    EXPECT_EQ(r.exits, 1);
}

TEST_F(PhysicsTest, DistanceJointsHoldTheirLengthBothWays) {
    engine::GameObject& a = Ball("a", {0, 0}, 20);
    engine::GameObject& b = Ball("b", {100, 0}, 20);
    auto& joint = a.AddComponent<engine::DistanceJoint>();
    joint.SetConnectedBody(&BodyOf(b));
    // The automatic settings are off so that the joint works to the given 60 and not to the 100
    // units the balls start apart; the first 30 steps have to pull them together.
    joint.SetAutoConfigureDistance(false);
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetDistance(60);
    Steps(30);
    EXPECT_TRUE(joint.IsActive());
    EXPECT_NEAR(Vec2::Distance(a.transform().position(), b.transform().position()), 60, 1.0f);

    // Unchecked, ten steps at this speed would add about 67 units to the distance.
    BodyOf(b).SetVelocity({400, 0});  // pull apart
    Steps(10);
    EXPECT_NEAR(Vec2::Distance(a.transform().position(), b.transform().position()), 60, 1.5f);
    BodyOf(a).SetVelocity({400, 0});  // push together (they do not collide while joined)
    BodyOf(b).SetVelocity({-400, 0});
    Steps(10);
    EXPECT_NEAR(Vec2::Distance(a.transform().position(), b.transform().position()), 60, 1.5f);

    // The partner is destroyed while the joint is disabled, so enabling it is the moment when the
    // joint has to find that there is nothing left to hold.
    joint.SetEnabled(false);
    EXPECT_FALSE(joint.IsActive());
    scene.Destroy(b);
    Steps(1);
    joint.SetEnabled(true);
    Steps(2);
    EXPECT_FALSE(joint.IsActive()) << "a joint whose partner is gone stays broken";
}

TEST_F(PhysicsTest, HingeMotorsTurnTheirWheel) {
    engine::GameObject& wheel = Ball("wheel", {0, 0}, 100);
    // No connected body is set, so the wheel hangs on the world itself.
    auto& hinge = wheel.AddComponent<engine::HingeJoint>();
    hinge.SetUseMotor(true);
    hinge.SetMotorSpeed(-360);
    // The torque limit is high enough for the wheel to reach its speed within 30 steps, and later
    // to reverse from -360 to 180 in as many.
    hinge.SetMaxMotorTorque(1e7f);
    Steps(30);
    EXPECT_NEAR(BodyOf(wheel).angularVelocity(), -360, 1.0f);
    EXPECT_NEAR(wheel.transform().position().x, 0, 0.01f) << "pinned to the world at its anchor";
    hinge.SetMotorSpeed(180);
    Steps(30);
    EXPECT_NEAR(hinge.jointSpeed(), 180, 1.0f);
}

TEST_F(PhysicsTest, QueriesFindShapesByLayer) {
    engine::GameObject& box = Box("box", {100, 0}, {40, 20});
    engine::GameObject& ball = Ball("ball", {0, 100}, 20);
    ball.layer = 3;
    Steps(1);
    auto* boxCollider = box.GetComponent<engine::BoxCollider>();
    auto* ballCollider = ball.GetComponent<engine::CircleCollider>();

    // The box covers x from 80 to 120 and y from -10 to 10. From x = 75 a radius of 6 reaches 81
    // and hits, while 4 reaches only 79.
    EXPECT_EQ(world.OverlapCircle({75, 0}, 6), boxCollider);
    EXPECT_EQ(world.OverlapCircle({75, 0}, 4), nullptr);
    EXPECT_EQ(world.OverlapCircle({0, 95}, 1, 1u << 3), ballCollider);
    EXPECT_EQ(world.OverlapCircle({0, 95}, 1, 1u << 0), nullptr);
    EXPECT_EQ(world.OverlapPoint({110, 5}), boxCollider);
    std::vector<engine::Collider*> all;
    // The box's nearest corner (80, 10) is 50 units from the centre and the ball's surface about
    // 61, both within 100.
    EXPECT_EQ(world.OverlapCircleAll({50, 50}, 100, all), 2);

    // Closest points: on the surface from outside, the point itself inside.
    Vec2 outside = boxCollider->ClosestPoint({100, 50});
    EXPECT_NEAR(outside.x, 100, 1e-3);
    EXPECT_NEAR(outside.y, 10, 1e-3);
    EXPECT_EQ(boxCollider->ClosestPoint({110, 5}), Vec2(110, 5));
    Vec2 onCircle = ballCollider->ClosestPoint({0, 0});
    EXPECT_NEAR(onCircle.y, 90, 1e-3);

    engine::RaycastHit hit;
    ASSERT_TRUE(world.CircleCast({0, 0}, 5, {1, 0}, 200, &hit));
    EXPECT_EQ(hit.collider, boxCollider);
    // The distance is how far the circle's centre travels: its edge starts at 5 and the box at 80,
    // so 75. The hit point lies on the box's surface.
    EXPECT_NEAR(hit.distance, 75, 1.0f);
    EXPECT_NEAR(hit.point.x, 80, 1.0f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    EXPECT_FALSE(world.CircleCast({0, 0}, 5, {1, 0}, 50, &hit));
    ASSERT_TRUE(world.CircleCast({90, 0}, 5, {-1, 0}, 10, &hit));
    EXPECT_EQ(hit.distance, 0) << "a start inside is a hit at once";
    std::vector<engine::RaycastHit> hits;
    // The wide circle already overlaps the ball where it starts, and reaches the box only on its
    // way; both count.
    EXPECT_EQ(world.CircleCastAll({-100, 0}, 150, {1, 0}, 400, hits), 2);
}

TEST_F(PhysicsTest, SleepTeleportAndTypeChanges) {
    engine::GameObject& ball = Ball("ball", {0, 0}, 20, {100, 0});
    engine::Rigidbody& body = BodyOf(ball);
    Steps(1);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Sleeping drops the velocity, so the ball needs a new one after it wakes.
    EXPECT_EQ(body.velocity(), Vec2());
    Vec2 at = ball.transform().position();
    Steps(10);
    EXPECT_EQ(ball.transform().position(), at);
    body.WakeUp();
    body.SetVelocity({0, 60});
    ball.transform().SetPosition({500, 500});  // a teleport by the game
    Steps(60);
    EXPECT_NEAR(ball.transform().position().x, 500, 1e-3);
    EXPECT_NEAR(ball.transform().position().y, 560, 0.1);

    body.SetKinematic(true);
    // The mass is set while the body is kinematic and shows only once it is dynamic again: 40 / 4
    // = 10.
    body.SetMass(4);
    body.SetKinematic(false);
    body.SetVelocity({});
    body.AddForce({40, 0}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 10, 1e-3) << "the mass survives a trip through kinematic";
}

}  // namespace
