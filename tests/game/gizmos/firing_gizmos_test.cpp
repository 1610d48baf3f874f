// The gizmos that spin or fire: the flywheel's motor and saved spin, the
// pulse guns' one shot per cooldown, what each shot pays and when it fades,
// and the seeker missile's choice of target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "game/gizmos/flywheel_gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/lazer_pulse.h"
#include "game/gizmos/pulse_lazer_gizmo.h"
#include "game/gizmos/seeker_gizmo.h"
#include "game/gizmos/seeker_missle.h"
#include "game/gizmos/sonic_pulse.h"
#include "game/gizmos/sonic_pulse_gizmo.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_manager.h"
#include "game/scene/firing_gizmo_templates.h"
#include "game/scene/physics_layers.h"
#include "game/time/time_manager.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::FiringGizmoTemplates;
using game::Gizmo;
using game::GizmoState;
using game::GizmoType;

// Runs spinning and firing gizmos in a stepped headless universe and checks what they launch, pay
// and leave behind. A test places a gizmo, writes its level row or swaps its shot template, then
// steps frames or seconds and reads the counters. Gizmo and shot positions are given in the gizmo
// root's units, and objects spawn in the merge root's, so InMergeRoot brings both into one set of
// coordinates. Guns placed with Place fire by themselves; those from Silent leave the shots to the
// test.
class FiringGizmoTest : public universetest::UniverseTest {
protected:
    // Bound while the fixture is constructed, before SetUp runs, so the base fixture must already
    // have made the manager by then.
    game::GizmoManager& gizmos = *g.GizmoManager;

    void SetUp() override {
        UniverseTest::SetUp();
        StillUniverse();
    }

    double Now() const { return g.TimeManager->TrustedGameTimestamp(); }

    /// A placed gizmo of `type` at `position` (universe units), bought now.
    template <class T>
    T& Place(GizmoType type, Vec2 position) {
        Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(type);
        // ASSERT_NE returns without a value, so it cannot stand in a function that returns a
        // reference. EXPECT_NE records the failure instead.
        EXPECT_NE(gizmo, nullptr);
        gizmo->SetRelativePosition(position);
        auto* kind = dynamic_cast<T*>(gizmo);
        EXPECT_NE(kind, nullptr);
        return *kind;
    }

    /// A gizmo that holds its fire, so a test can fire its shots by hand.
    template <class T>
    T& Silent(GizmoType type, Vec2 position) {
        T& gizmo = Place<T>(type, position);
        // Paused is also the state a zoom leaves a gun in: it launches nothing until resumed, so
        // payments counted later come from the shot made by hand.
        gizmo.SetState(GizmoState::Paused);
        return gizmo;
    }

    /// A shot of `gizmo` launched at `position` (universe units), turned by
    /// `angle` degrees (0 flies up).
    template <class P>
    P& Shoot(P& shot, Gizmo& gizmo, Vec2 position, float angle, float speed) {
        // Launch takes a world point, hence the transform. Positive angles turn counter-clockwise:
        // 90 flies left and -90 flies right.
        shot.Launch(gizmo, gizmos.GizmoRoot->TransformPoint(position), angle, speed);
        return shot;
    }

    // The number of payments, not an amount of Energy: a pulse that pays three objects adds three.
    int EnergyPaid() const { return static_cast<int>(effects.energyTexts.size()); }

    /// Shots under the gizmo root.
    int Shots() const {
        // Collected by the shots' base class, so pulses, waves and missiles count alike. A fading
        // shot still exists and can be counted until its object is gone.
        std::vector<game::GizmoProjectile*> shots;
        gizmos.GizmoRoot->gameObject().GetComponentsInChildren(shots);
        return static_cast<int>(shots.size());
    }

    /// A point of the gizmo root (universe units) in the merge root's units.
    Vec2 InMergeRoot(Vec2 gizmoRootPoint) const {
        // Goes through world space: out of the gizmo root, then into the merge root. An object
        // spawned at the converted {0, -400} so lies straight above a shot launched from {0,
        // -500}.
        return objects.MergeRoot->InverseTransformPoint(
            gizmos.GizmoRoot->TransformPoint(gizmoRootPoint));
    }
};

// ---------------------------------------------------------------- flywheel

TEST_F(FiringGizmoTest, TheFlywheelsMotorTakesItsRowAndSpinsTheWayTheCircleWasDrawn) {
    auto& wheel = Place<game::FlywheelGizmo>(GizmoType::Flywheel, {0, 200});
    ASSERT_NE(wheel.Flywheel, nullptr);
    ASSERT_NE(wheel.MotorJoint, nullptr);
    EXPECT_EQ(wheel.GizmoRotationHintText(), "Drag in a circle to change rotation");

    // No frame runs between these writes and the first checks, so it is the rotate gesture that
    // carries the row to the wheel and its motor. Mass 0.5 gives a body of 3.5, the torque limit
    // is then 3.5 * 4000 * 1.5 = 21000, and Speed 0.5 gives 180 degrees a second.
    wheel.GizmoLevelConfig.Mass = 0.5f;
    wheel.GizmoLevelConfig.Force = 1.5f;
    wheel.GizmoLevelConfig.Speed = 0.5f;
    struct Case {
        bool clockwise;
        int32_t orientation;
        float angle;
        float motorSpeed;  // the hinge's, counter-clockwise positive
    };
    // Clockwise goes first because a newly placed wheel already spins counter-clockwise; each
    // gesture thus has a direction to change.
    for (Case c : {Case{true, 1, 90, -180}, Case{false, 0, 0, 180}}) {
        SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
        wheel.OnRotateGesture(c.clockwise);
        EXPECT_EQ(wheel.Orientation(), c.orientation);
        EXPECT_FLOAT_EQ(wheel.transform().localRotation(), c.angle);
        EXPECT_FLOAT_EQ(wheel.Flywheel->mass(), 3.5f);
        EXPECT_FLOAT_EQ(wheel.MotorJoint->maxMotorTorque(), 3.5f * 4000 * 1.5f);
        EXPECT_TRUE(wheel.MotorJoint->useMotor());
        EXPECT_FLOAT_EQ(wheel.MotorJoint->motorSpeed(), c.motorSpeed);
        // The gizmo's own spin has the opposite sign to the hinge's: clockwise is +180 here and
        // -180 on the motor.
        EXPECT_FLOAT_EQ(wheel.SpinDegreesPerSecond(), -c.motorSpeed);
        // The wheel comes up to the motor's speed and holds it.
        hg.Seconds(6);
        // In the second pass the wheel starts near -180, so the motor has to brake it and bring it
        // up to +180 within the six seconds.
        EXPECT_NEAR(wheel.Flywheel->angularVelocity(), c.motorSpeed, 5);
    }
}

TEST_F(FiringGizmoTest, TheFlywheelFlingsAnObjectThatMeetsItsSpokes) {
    auto& wheel = Place<game::FlywheelGizmo>(GizmoType::Flywheel, {0, 0});
    hg.Seconds(5);  // up to speed, counter-clockwise
    // Guards the setup: with a slow wheel the fling below would prove nothing.
    ASSERT_GT(wheel.Flywheel->angularVelocity(), 300);
    // Coming in slowly from the right, where a counter-clockwise rim moves up.
    game::MergeableObject& o = Spawn(0, InMergeRoot({170, 0}), {-60, 0});
    Frames(60);
    // The object arrives at a speed of 60, so more than 150 means the spokes added to it rather
    // than just turning it back.
    EXPECT_GT(o.Body->velocity().Length(), 150);
}

// ---------------------------------------------------------------- the records

TEST_F(FiringGizmoTest, EveryFiringKindComesBackFromItsRecordWithItsTurnAndSpin) {
    auto& wheel = Place<game::FlywheelGizmo>(GizmoType::Flywheel, {-300, 300});
    // Clockwise is orientation 1, so the four gizmos hold the turns 1, -1, 2 and 3. A record given
    // to the wrong gizmo would show up in the comparison.
    wheel.OnRotateGesture(true);
    Place<game::PulseLazerGizmo>(GizmoType::PulseLazer, {-100, 300}).SetOrientation(-1);
    Place<game::SonicPulseGizmo>(GizmoType::SonicPulse, {100, 300}).SetOrientation(2);
    Place<game::SeekerGizmo>(GizmoType::Seeker, {300, 300}).SetOrientation(3);
    // Gives the wheel time to gain speed, so that the record holds a real spin and not zero.
    hg.Seconds(2);
    // Through the save's own text and the resume's step that places gizmos.
    game::PersistenceManager& persistence = *g.PersistenceManager;
    game::GameStateData state;
    std::string error;
    ASSERT_TRUE(game::FromJson(persistence.SaveManager->Execute(), state, &error)) << error;
    const std::vector<game::GizmoStateData> saved = state.Gizmos;
    ASSERT_EQ(saved.size(), 4u);
    // Records keep the order of placing, so index 0 is the flywheel. Its Float1 holds the spin
    // with the hinge's sign, negative for clockwise.
    EXPECT_LT(saved[0].Float1, -100) << "the wheel spins clockwise";

    gizmos.RemoveAllGizmos();
    Frames(1);
    // The resume step builds its gizmos from GameData, so the records have to be put there before
    // it is called.
    persistence.GameData->Gizmos = saved;
    persistence.ResumeManager->CreateGizmosFromGameData();
    // Read before any frame runs: no physics step has changed the restored spin yet, which is why
    // it can be held to 1e-3.
    const std::vector<game::GizmoStateData> restored = gizmos.GetGizmoStateData();
    ASSERT_EQ(restored.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(game::EnumName(saved[i].Type));
        EXPECT_EQ(restored[i].Type, saved[i].Type);
        EXPECT_EQ(restored[i].RelativePosition, saved[i].RelativePosition);
        EXPECT_EQ(restored[i].Orientation, saved[i].Orientation);
        EXPECT_EQ(restored[i].CreationTime, saved[i].CreationTime);
        EXPECT_NEAR(restored[i].Float1, saved[i].Float1, 1e-3);
        EXPECT_FLOAT_EQ(gizmos.AllGizmos[i]->transform().localRotation(),
                        static_cast<float>(saved[i].Orientation) * 90);
    }
    auto& again = dynamic_cast<game::FlywheelGizmo&>(*gizmos.AllGizmos[0]);
    EXPECT_FLOAT_EQ(again.MotorJoint->motorSpeed(), -360) << "still driven clockwise";
    // Still spinning at the saved rate after the first step.
    Frames(1);
    // The motor has also acted during that one step, so the spin is allowed to differ by 20 from
    // the saved rate.
    EXPECT_NEAR(again.Flywheel->angularVelocity(), saved[0].Float1, 20);
    EXPECT_NEAR((again.Flywheel->position() - again.transform().position()).Length(), 0, 0.5f)
        << "the wheel sits on its axle where the gizmo was put";
}

// ---------------------------------------------------------------- the pulse guns

// Counts in `fired` each pulse the pulse gun `gizmo` (a lazer's or a sonic
// one) fires.
void CountPulses(Gizmo& gizmo, int& fired) {
    // Swaps the gun's template for one that counts and then builds a real pulse. The two guns need
    // separate branches because their templates return different shot types. The counter is
    // captured by reference and must outlive the last shot the gun fires.
    if (auto* lazer = dynamic_cast<game::PulseLazerGizmo*>(&gizmo)) {
        lazer->PulseTemplate = [&fired](engine::Transform& parent) -> game::LazerPulse& {
            ++fired;
            return FiringGizmoTemplates::CreateLazerPulse(parent);
        };
    } else {
        // A cast to a reference throws on a mismatch, so a gizmo that is neither gun stops the
        // test instead of leaving the count at zero.
        dynamic_cast<game::SonicPulseGizmo&>(gizmo).PulseTemplate =
            [&fired](engine::Transform& parent) -> game::SonicPulse& {
            ++fired;
            return FiringGizmoTemplates::CreateSonicWave(parent);
        };
    }
}

TEST_F(FiringGizmoTest, APulseGunFiresOncePerCooldown) {
    for (GizmoType type : {GizmoType::PulseLazer, GizmoType::SonicPulse}) {
        SCOPED_TRACE(game::EnumName(type));
        // Removes the gun of the previous pass before any more time runs: its template still
        // refers to that pass's counter, which is out of scope by now.
        gizmos.RemoveAllGizmos();
        Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(type);
        ASSERT_NE(gizmo, nullptr);
        // Aimed at the left wall, clear of everything.
        gizmo->SetRelativePosition({0, 500});
        gizmo->SetOrientation(1);
        EXPECT_EQ(gizmo->GizmoRotationHintText(), "Drag in a circle to aim");
        int fired = 0;
        CountPulses(*gizmo, fired);
        const float cooldown = gizmo->GizmoLevelConfig.CooldownTime;
        // The half second of slack below has to stay short of another cooldown. With a cooldown of
        // 4 the shots come at about 4, 8 and 12, the run ends at 12.5, and a fourth would need 16.
        ASSERT_GT(cooldown, 1);
        hg.Seconds(cooldown * 3 + 0.5);
        EXPECT_EQ(fired, 3);
        EXPECT_EQ(gizmo->State(), GizmoState::Cooling);
    }
}

TEST_F(FiringGizmoTest, AfterAZoomAPulseGunCoolsAWholeCooldownBeforeItFires) {
    for (GizmoType type : {GizmoType::PulseLazer, GizmoType::SonicPulse}) {
        SCOPED_TRACE(game::EnumName(type));
        gizmos.RemoveAllGizmos();
        Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(type);
        ASSERT_NE(gizmo, nullptr);
        gizmo->SetRelativePosition({0, 500});
        gizmo->SetOrientation(1);
        int fired = 0;
        CountPulses(*gizmo, fired);
        const float cooldown = gizmo->GizmoLevelConfig.CooldownTime;
        hg.Seconds(cooldown + 0.2);
        ASSERT_EQ(fired, 1);
        // A zoom clears the shots in flight and holds the gun until it ends.
        hg.Seconds(cooldown * 0.25);  // the shot still in flight
        // Without a shot in flight at this point, the later check that none is left would pass for
        // nothing.
        ASSERT_EQ(Shots(), 1);
        gizmos.ClearProjectiles();
        EXPECT_EQ(gizmo->State(), GizmoState::Paused);
        // Long enough for two more shots, had the gun not been held.
        hg.Seconds(cooldown * 2);
        EXPECT_EQ(Shots(), 0) << "faded out and gone";
        EXPECT_EQ(fired, 1);
        gizmos.ResumePausedGizmos();
        // Tells a fresh cooldown from a continued one. With a cooldown of 4 the gun had cooled 1.2
        // s before the zoom, so the old one would end 2.8 s after resuming. At 3.8 s nothing may
        // have been fired; at 4.2 s the new one has ended.
        hg.Seconds(cooldown - 0.2);
        EXPECT_EQ(fired, 1) << "a whole cooldown after the zoom, not the rest of the old one";
        hg.Seconds(0.4);
        EXPECT_EQ(fired, 2);
    }
}

TEST_F(FiringGizmoTest, AGunShootsFromItsMuzzleAlongItsAimAtItsRowsSpeed) {
    auto& lazer = Place<game::PulseLazerGizmo>(GizmoType::PulseLazer, {0, 0});
    lazer.GizmoLevelConfig.Speed = 1.5f;
    lazer.SetOrientation(1);  // aimed left
    game::LazerPulse* pulse = lazer.Fire();
    ASSERT_NE(pulse, nullptr);
    // The shot hangs under the gizmo root and not under its gun, so turning or moving the gun does
    // not carry it along.
    EXPECT_EQ(&pulse->transform().parent()->gameObject(), &gizmos.GizmoRoot->gameObject());
    EXPECT_EQ(pulse->gameObject().layer, game::PhysicsLayers::GizmoProjectiles);
    EXPECT_FLOAT_EQ(pulse->Speed, 300);
    EXPECT_EQ(pulse->ParentGizmo.Get(), &lazer);
    const Vec2 muzzle = lazer.ProjectileSpawnPoint->position();
    // The muzzle lies to the left of the gun's centre, which shows that the aim turns the spawn
    // point as well as the flight.
    EXPECT_LT(muzzle.x, lazer.transform().position().x - 50);
    EXPECT_NEAR((pulse->transform().position() - muzzle).Length(), 0, 1e-3);
    Frames(30);
    const Vec2 moved = pulse->transform().position() - muzzle;
    // Thirty frames are half a second: 300 * 0.5 = 150 units to the left. The tolerance of 6 is a
    // little over one frame's travel of 5.
    EXPECT_NEAR(moved.x, -150, 6);
    EXPECT_NEAR(moved.y, 0, 1e-3);

    auto& sonic = Place<game::SonicPulseGizmo>(GizmoType::SonicPulse, {0, -300});
    sonic.GizmoLevelConfig.Mass = 2;
    game::SonicPulse* wave = sonic.Fire();
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->Body->mass(), 3);
    Frames(30);
    EXPECT_NEAR(wave->Body->velocity().y, 200, 1);
    EXPECT_NEAR(wave->Body->velocity().x, 0, 1e-3);
}

// ---------------------------------------------------------------- the shots

TEST_F(FiringGizmoTest, ALazerPulsePaysThreeObjectsAndFadesOnTheThird) {
    auto& lazer = Silent<game::PulseLazerGizmo>(GizmoType::PulseLazer, {0, -600});
    lazer.GizmoLevelConfig.EnergyMultiplier = 2;
    std::vector<game::MergeableObject*> column;
    // Objects stand at y -400, -200, 0 and 200. From -500 at speed 600 the pulse could travel 1200
    // units in two seconds, well past the fourth, so only its fading can keep that one unpaid.
    for (int i = 0; i < 4; ++i) column.push_back(&Spawn(0, InMergeRoot({0, -400.0f + 200 * i})));
    const double perBounce = column[0]->GetEnergyProducedPerBounce();
    auto& pulse =
        Shoot(FiringGizmoTemplates::CreateLazerPulse(*gizmos.GizmoRoot), lazer, {0, -500}, 0, 600);
    // The reference turns empty when the shot is destroyed, so it can be asked about the shot when
    // `pulse` no longer may be.
    engine::Ref<game::LazerPulse> alive(&pulse);
    const double energy = g.Energy();
    hg.Seconds(2);
    ASSERT_EQ(EnergyPaid(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(column[i]->energyPerBounce, perBounce * 2) << i;
    EXPECT_EQ(column[3]->energyPerBounce, 0) << "the fourth is never reached";
    // The balance has to rise by exactly the three payments, each doubled by the gun's multiplier.
    EXPECT_DOUBLE_EQ(g.Energy() - energy, 3 * perBounce * 2);
    EXPECT_EQ(Cues("lazer-hit"), 3);
    EXPECT_FALSE(alive) << "faded and gone";
    // Passed through without pushing anything.
    for (auto* o : column) EXPECT_LT(o->Body->velocity().Length(), 1);
}

TEST_F(FiringGizmoTest, AShotThatMeetsAWallFirstFadesOutWithoutPaying) {
    auto& lazer = Silent<game::PulseLazerGizmo>(GizmoType::PulseLazer, {0, 0});
    auto& sonic = Silent<game::SonicPulseGizmo>(GizmoType::SonicPulse, {0, -300});
    Spawn(0, InMergeRoot({0, 400}));  // out of the way: above, while the shots fly sideways
    auto& pulse =
        Shoot(FiringGizmoTemplates::CreateLazerPulse(*gizmos.GizmoRoot), lazer, {300, 0}, -90, 600);
    // Nearer its wall, so it is still fading when the pulse gets to its own.
    auto& wave = Shoot(FiringGizmoTemplates::CreateSonicWave(*gizmos.GizmoRoot), sonic,
                       {-400, -300}, 90, 600);
    std::vector<game::GizmoProjectile*> shots{&pulse, &wave};
    // Stops on the first frame the pulse fades, while both shots still exist. The wave has about
    // 100 units less to fly, a sixth of a second at speed 600, which is shorter than its 0.3 s
    // fade. The cap of 60 frames ends the loop if no wall is met.
    for (int frame = 0; frame < 60 && !pulse.IsFading(); ++frame) Frames(1);
    for (game::GizmoProjectile* shot : shots) {
        SCOPED_TRACE(shot->gameObject().name);
        EXPECT_TRUE(shot->IsFading());
        EXPECT_EQ(shot->Speed, 0);
    }
    EXPECT_EQ(EnergyPaid(), 0);
    EXPECT_EQ(Cues("lazer-hit"), 0);
    EXPECT_GT(pulse.transform().position().x, 480) << "at the right wall";
    EXPECT_LT(wave.transform().position().x, -480) << "at the left wall";
    // With its collider off and its body out of the simulation, the fading wave can no longer push
    // an object.
    EXPECT_FALSE(wave.Collider->enabled());
    EXPECT_FALSE(wave.Body->simulated());
    EXPECT_FALSE(pulse.TriggerCollider->enabled());

    // The skin fades to nothing over 0.3 s, then the shot is gone.
    engine::Ref<game::GizmoProjectile> kept(&pulse);
    float last = pulse.Skin->color.a;
    // Twelve frames are 0.2 s, inside the 0.3 s fade, so the shot must still be there. It is
    // checked before the skin is read, since `pulse` would dangle once the shot is gone.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        ASSERT_TRUE(kept);
        EXPECT_LE(pulse.Skin->color.a, last);
        last = pulse.Skin->color.a;
    }
    hg.Seconds(0.2);
    EXPECT_FALSE(kept);
}

TEST_F(FiringGizmoTest, ASonicPulseShovesPaysOnceAndLetsTheNextWallBouncePay) {
    auto& sonic = Silent<game::SonicPulseGizmo>(GizmoType::SonicPulse, {0, -600});
    sonic.GizmoLevelConfig.EnergyMultiplier = 3;
    game::MergeableObject& near = Spawn(0, InMergeRoot({0, -300}));
    game::MergeableObject& far = Spawn(0, InMergeRoot({0, 200}));
    // Far beyond the length of the test, so waiting cannot end this cooldown. If the object can
    // produce again at the end, the pulse cleared it.
    near.energyProductionReadyAt = engine::Time::time() + 100;  // as if it had just bounced
    ASSERT_FALSE(near.CanProduceEnergy());
    auto& wave =
        Shoot(FiringGizmoTemplates::CreateSonicWave(*gizmos.GizmoRoot), sonic, {0, -500}, 0, 400);
    wave.Body->SetMass(1.5f);
    // At speed 400 the wave covers at most 240 units, from y -500 to -260: enough to meet the near
    // object at -300, far too little for the one at 200.
    hg.Seconds(0.6);
    ASSERT_EQ(EnergyPaid(), 1);
    // Paid at three times the bounce value although the object was still in its wall cooldown: a
    // pulse does not wait for that.
    EXPECT_DOUBLE_EQ(near.energyPerBounce, near.GetEnergyProducedPerBounce() * 3);
    EXPECT_EQ(far.energyPerBounce, 0);
    EXPECT_TRUE(near.CanProduceEnergy()) << "the wall cooldown was cleared";
    EXPECT_GT(near.Body->velocity().y, 50) << "shoved along the pulse";
    EXPECT_EQ(Cues("lazer-hit"), 1);
}

TEST_F(FiringGizmoTest, ASeekerMissileKeepsItsTargetUntilItIsGoneThenTakesTheNearest) {
    auto& seeker = Silent<game::SeekerGizmo>(GizmoType::Seeker, {0, -500});
    seeker.GizmoLevelConfig.Force = 2;
    game::MergeableObject& first = Spawn(0, InMergeRoot({-300, 100}));
    game::MergeableObject& second = Spawn(0, InMergeRoot({400, 500}));
    auto& missile = Shoot(FiringGizmoTemplates::CreateSeekerMissle(*gizmos.GizmoRoot), seeker,
                          {0, -400}, 0, 100);
    missile.Game = &g;
    Frames(1);
    // From {0, -400} the first object is about 580 units away and the second about 985.
    EXPECT_EQ(missile.target.Get(), &first);
    // Heads for it: its up axis points at the target.
    const Vec2 toFirst = (first.transform().position() - missile.transform().position());
    const Vec2 up = missile.transform().TransformDirection(Vec2::Up());
    // The cross product is the distance times the sine of the angle between the two directions, so
    // 0.02 allows an error of about one degree.
    EXPECT_NEAR(up.x * toFirst.y - up.y * toFirst.x, 0, toFirst.Length() * 0.02f);

    // Another object comes much nearer: the missile stays on its first target.
    second.SetRelativePosition(InMergeRoot({150, -380}));
    Frames(5);
    EXPECT_EQ(missile.target.Get(), &first);

    // Its target merges away: the nearest one left.
    first.Remove();
    Frames(2);
    EXPECT_EQ(missile.target.Get(), &second);
    EXPECT_EQ(EnergyPaid(), 0);

    // It catches that one: a plain bounce's Energy, a kick, an explosion, gone.
    engine::Ref<game::SeekerMissle> alive(&missile);
    // Stops at the first payment, so the kick is read right after the hit. The cap is 150 frames,
    // or two and a half seconds.
    for (int frame = 0; frame < 150 && EnergyPaid() == 0; ++frame) Frames(1);
    ASSERT_EQ(EnergyPaid(), 1);
    EXPECT_DOUBLE_EQ(second.energyPerBounce, second.GetEnergyProducedPerBounce());
    // The kick is an impulse of 300 * Force * relative mass, and dividing by the body's mass turns
    // it into speed. The row's Force is 2 here.
    EXPECT_NEAR(second.Body->velocity().Length(),
                300 * 2 * second.RelativeMass() / second.Body->mass(), 30);
    EXPECT_NE(universe.DoodadRoot->Find("SeekerExplosion"), nullptr);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(missile.IsFading());
    hg.Seconds(0.35);
    EXPECT_FALSE(alive);
}

TEST_F(FiringGizmoTest, ASeekerLaunchesAMissileEachTimeItTurnsActive) {
    auto& seeker = Place<game::SeekerGizmo>(GizmoType::Seeker, {0, -300});
    EXPECT_EQ(seeker.GizmoRotationHintText(), "");
    int launched = 0;
    seeker.MissileTemplate = [&launched](engine::Transform& parent) -> game::SeekerMissle& {
        ++launched;
        return FiringGizmoTemplates::CreateSeekerMissle(parent);
    };
    // A launch comes at the end of each cooldown. With a cooldown of 5 and an active time of 2,
    // launches fall at 5 and 12, and the checks at 5.2 and 12.2.
    const float cycle = seeker.GizmoLevelConfig.CooldownTime + seeker.GizmoLevelConfig.ActiveTime;
    hg.Seconds(seeker.GizmoLevelConfig.CooldownTime + 0.2);
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(seeker.State(), GizmoState::Active);
    EXPECT_TRUE(seeker.ActiveLight->activeSelf());
    hg.Seconds(cycle);
    EXPECT_EQ(launched, 2);
}

// ---------------------------------------------------------------- display-only gizmos

TEST_F(FiringGizmoTest, AShopPicturesShotsStayInThePictureAndFadeAfterOneSecond) {
    engine::Scene& scene = g.gameObject().scene();
    engine::Transform& image = scene.CreateObject("ImageRoot").transform();
    scene.CreateObject("Placeholder", &image);
    // An object right in front of the picture is never paid by its shots.
    Spawn(0, objects.MergeRoot->InverseTransformPoint({0, 250}));

    Gizmo* gizmo = gizmos.CreateDisplayOnlyGizmo(GizmoType::PulseLazer, image);
    ASSERT_NE(gizmo, nullptr);
    auto& lazer = dynamic_cast<game::PulseLazerGizmo&>(*gizmo);
    std::vector<engine::Ref<game::LazerPulse>> shots;
    lazer.PulseTemplate = [&shots](engine::Transform& parent) -> game::LazerPulse& {
        game::LazerPulse& pulse = FiringGizmoTemplates::CreateLazerPulse(parent);
        // Kept as a reference that empties itself, because the shot is gone before the test has
        // finished asking about it.
        shots.emplace_back(&pulse);
        return pulse;
    };
    for (int frame = 0; frame < 240 && shots.empty(); ++frame) Frames(1);
    ASSERT_EQ(shots.size(), 1u);
    game::LazerPulse& pulse = *shots[0];
    EXPECT_FLOAT_EQ(pulse.LifeTime, 1);
    // A pictured gun's shot goes under the picture and takes the gun's layer, where a placed gun's
    // goes under the gizmo root on the projectiles' layer.
    EXPECT_EQ(pulse.transform().parent(), &image);
    EXPECT_EQ(pulse.gameObject().layer, lazer.gameObject().layer);
    // Copied now, since the shot may no longer be there to ask after the wait.
    const float fired = pulse.initTime;
    // The reference is tested before IsFading is called through it. The cap is two seconds, twice
    // the shot's life.
    for (int frame = 0; frame < 120 && shots[0] && !shots[0]->IsFading(); ++frame) Frames(1);
    EXPECT_NEAR(engine::Time::time() - fired, 1, 0.05);
    hg.Seconds(0.4);
    EXPECT_FALSE(shots[0]);
    EXPECT_EQ(EnergyPaid(), 0);

    // A pictured seeker launches nothing.
    Gizmo* pod = gizmos.CreateDisplayOnlyGizmo(GizmoType::Seeker, image);
    ASSERT_NE(pod, nullptr);
    int launched = 0;
    dynamic_cast<game::SeekerGizmo&>(*pod).MissileTemplate =
        [&launched](engine::Transform& parent) -> game::SeekerMissle& {
        ++launched;
        return FiringGizmoTemplates::CreateSeekerMissle(parent);
    };
    // More than one full cycle: a placed seeker would have launched once its cooldown was over.
    hg.Seconds(pod->GizmoLevelConfig.CooldownTime + pod->GizmoLevelConfig.ActiveTime + 0.5);
    EXPECT_EQ(launched, 0);
}

}  // namespace
