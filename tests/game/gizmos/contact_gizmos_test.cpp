// The gizmos that act by contact or trigger, placed in the headless universe
// among real objects: kicks, beams, pads, slides, traps, their cycles, an
// upgrade taking effect at once, and their saved records.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "game/gizmos/arc_slicer_gizmo.h"
#include "game/gizmos/bumper_gizmo.h"
#include "game/gizmos/directional_wall_gizmo.h"
#include "game/gizmos/energy_beam_gizmo.h"
#include "game/gizmos/energy_box_gizmo.h"
#include "game/gizmos/fly_trap_gizmo.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/gizmos/lazer_gizmo.h"
#include "game/gizmos/slide_gizmo.h"
#include "game/gizmos/speed_pad_gizmo.h"
#include "game/scene/contact_gizmo_templates.h"
#include "game/time/time_manager.h"
#include "game/universe/drag_layer.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::ContactGizmoTemplates;
using game::Gizmo;
using game::GizmoState;
using game::GizmoType;
using game::MergeableObject;
using universetest::UniverseTest;

// Places gizmos in a quiet universe and watches what real objects do to them. Buy goes through the
// manager and Build wires up a bare template, and both return the gizmo already placed and
// initialised. Gizmos and objects hang under different roots, so objects are put near a gizmo
// through Beside or SpawnBeside, not by copying its coordinates.
class ContactGizmoTest : public UniverseTest {
protected:
    // Bound while the fixture is constructed, before SetUp runs, so the base class must have its
    // game ready by then.
    game::GizmoManager& gizmos = *g.GizmoManager;

    void SetUp() override {
        UniverseTest::SetUp();
        StillUniverse();
    }

    double Now() const { return g.TimeManager->TrustedGameTimestamp(); }

    /// A gizmo of a kind the manager makes, placed at `at` (gizmo root or
    /// floor units) with `orientation`, bought now.
    template <class G>
    G& Buy(GizmoType type, Vec2 at, int32_t orientation = 0) {
        Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(type);
        EXPECT_NE(gizmo, nullptr) << game::EnumName(type);
        // The cast proves that the manager's template for this type carries the class the test
        // asked for.
        auto* kind = dynamic_cast<G*>(gizmo);
        EXPECT_NE(kind, nullptr);
        kind->SetRelativePosition(at);
        kind->SetOrientation(orientation);
        return *kind;
    }

    /// A gizmo built straight from its template under the gizmo root (the
    /// kinds the manager never makes), wired and initialised.
    template <class G>
    G& Build(G& gizmo, Vec2 at, int32_t orientation = 0) {
        // The same order is used further down to restore a saved gizmo: references first, then the
        // level values, then the placement, and Initialize last, when everything it may read has
        // been set.
        gizmo.Game = &g;
        gizmo.GizmoManager = &gizmos;
        gizmo.UpdateConfigs();
        gizmo.CreationTime = Now();
        gizmo.SetRelativePosition(at);
        gizmo.SetOrientation(orientation);
        gizmo.Initialize();
        return gizmo;
    }

    /// The merge root's point `offset` world units from the gizmo.
    Vec2 Beside(const Gizmo& gizmo, Vec2 offset) const {
        // Goes through world space, so the offset stays right even where the gizmo's parent and
        // the merge root differ in position or scale.
        return objects.MergeRoot->InverseTransformPoint(gizmo.transform().position() + offset);
    }

    /// An object of kind `id` `offset` from the gizmo, moving at `velocity`.
    MergeableObject& SpawnBeside(const Gizmo& gizmo, Vec2 offset, Vec2 velocity = {},
                                 int32_t id = 0) {
        return Spawn(id, Beside(gizmo, offset), velocity);
    }

    void SetLevel(GizmoType type, int32_t level) {
        // Writes the level straight into the collection's record, with no cards or cost involved.
        // UpdateGizmos then passes it to gizmos already placed; one bought afterwards starts with
        // the new level, as the bumper test relies on.
        g.GizmoCollectionManager->GetStateData(type).Level = level;
        gizmos.UpdateGizmos();
    }

    /// Runs frames until `done` or `limit` frames; returns whether it came true.
    bool FramesUntil(const std::function<bool()>& done, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // The loop asks before each frame, so the effect of its last frame has not been looked at
        // yet when it runs out. A condition that already holds costs no frame at all.
        return done();
    }
};

TEST_F(ContactGizmoTest, EveryTemplateCarriesItsKindOnAColliderThatThePickerFinds) {
    struct Case {
        // The builders return references to different classes; this signature takes them all
        // because each converts to Gizmo&.
        std::function<Gizmo&(engine::Transform&)> build;
        GizmoType type;
        int32_t priority;
        std::string hint;
        bool madeByManager;
    };
    const std::string aim = "Drag in a circle to aim";
    const Case cases[] = {
        {ContactGizmoTemplates::Bumper, GizmoType::Bumper, game::DragLayer::Gizmo, "", true},
        {ContactGizmoTemplates::Lazer, GizmoType::Lazer, game::DragLayer::Gizmo, aim, true},
        {ContactGizmoTemplates::DirectionalWall, GizmoType::DirectionalWall, game::DragLayer::Gizmo,
         "Drag in a circle to rotate", true},
        {ContactGizmoTemplates::ArcSlicer, GizmoType::ArcSlicer, game::DragLayer::Gizmo,
         "Drag in a circle to change rotation", true},
        {ContactGizmoTemplates::SpeedPad, GizmoType::SpeedPad, game::DragLayer::GizmoFloor, "",
         true},
        {ContactGizmoTemplates::Slide, GizmoType::Slide, game::DragLayer::GizmoFloor,
         "Drag in a circle to change direction", true},
        {ContactGizmoTemplates::EnergyBox, GizmoType::EnergyBox, game::DragLayer::Gizmo, "", true},
        {ContactGizmoTemplates::FlyTrap, GizmoType::FlyTrap, game::DragLayer::Gizmo, "", false},
        {ContactGizmoTemplates::EnergyBeam, GizmoType::EnergyBeam, game::DragLayer::Gizmo, aim,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.type));
        // Nothing is wired or initialised here, so type, drag priority, hint and size must already
        // be right on the bare template.
        Gizmo& gizmo = c.build(*gizmos.GizmoRoot);
        EXPECT_EQ(gizmo.Type(), c.type);
        EXPECT_TRUE(gizmo.gameObject().activeSelf());
        EXPECT_NE(gizmo.gameObject().GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(gizmo.DragPriority(), c.priority);
        EXPECT_EQ(gizmo.GizmoRotationHintText(), c.hint);
        EXPECT_GT(gizmo.Size.x, 0);
        // Compares two booleans: a template is registered exactly for the kinds the manager makes.
        // For the two others CreateGizmo answers null, as checked after the loop.
        EXPECT_EQ(gizmos.GizmoTemplates.count(c.type) == 1, c.madeByManager);
        gizmo.gameObject().scene().Destroy(gizmo.gameObject());
    }
    EXPECT_EQ(gizmos.CreateGizmo(GizmoType::FlyTrap), nullptr);
    EXPECT_EQ(gizmos.CreateGizmo(GizmoType::EnergyBeam), nullptr);
}

TEST_F(ContactGizmoTest, ABumperKicksAnObjectStraightAwayByItsForceThenCools) {
    struct Case {
        int32_t level;
        float force;
        Vec2 from;  // where the object starts, from the bumper
    };
    const Case cases[] = {{1, 1.0f, {-130, 0}}, {10, 1.9f, {90, 90}}, {1, 1.0f, {0, -140}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(GizmoType::Bumper, c.level);
        auto& bumper = Buy<game::BumperGizmo>(GizmoType::Bumper, {0, 200});
        ASSERT_EQ(bumper.GizmoLevelConfig.Force, c.force);
        EXPECT_EQ(bumper.State(), GizmoState::Cooling) << "bought: it starts cooling";
        bumper.SetState(GizmoState::Active);
        const int cues = Cues("bumper-hit");
        // Aimed at the bumper's centre, so a kick straight away sends the object back along the
        // line it came on, from whichever side it started.
        const Vec2 toward = -c.from.Normalized();
        MergeableObject& o = SpawnBeside(bumper, c.from, toward * 60, 1);
        // Pushed far into the future, so the 0 checked below can only come from the hit.
        o.energyProductionReadyAt = 1e9f;
        ASSERT_TRUE(FramesUntil([&] { return bumper.State() == GizmoState::Cooling; }));
        Frames(1);
        EXPECT_EQ(Cues("bumper-hit"), cues + 1);
        EXPECT_EQ(o.energyProductionReadyAt, 0) << "its next wall bounce pays at once";
        const Vec2 away = (o.transform().position() - bumper.transform().position()).Normalized();
        const Vec2 v = o.Body->velocity();
        // The dot product of two unit vectors is the cosine of the angle between them; above 0.98
        // the object flies within about 11 degrees of straight away.
        EXPECT_GT(Vec2::Dot(v.Normalized(), away), 0.98f);
        // The kick (300 x Force, whatever the mass) plus the bounce of 60 units/s.
        EXPECT_NEAR(v.Length(), 300 * c.force + 0.9f * 60, 25);

        // While cooling the next object only bounces off.
        MergeableObject& next = SpawnBeside(bumper, -c.from, -toward * 60, 0);
        Frames(40);
        EXPECT_EQ(Cues("bumper-hit"), cues + 1);
        // A kick would add at least 300, so a speed under 100 shows a plain bounce.
        EXPECT_LT(next.Body->velocity().Length(), 100);
        // The frames since the hit already count towards the cooldown, so a full CooldownTime from
        // here is certain to run past its end.
        hg.Seconds(bumper.GizmoLevelConfig.CooldownTime);
        EXPECT_EQ(bumper.State(), GizmoState::Active);
        bumper.Remove();
        objects.RemoveAllMergeableObjects();
        Frames(1);
    }
}

TEST_F(ContactGizmoTest, AHitByAHeldObjectDoesNothingAndTheGizmoStaysReady) {
    auto& bumper = Buy<game::BumperGizmo>(GizmoType::Bumper, {-250, 200});
    auto& box = Buy<game::EnergyBoxGizmo>(GizmoType::EnergyBox, {250, 200});
    for (Gizmo* gizmo : std::vector<Gizmo*>{&bumper, &box}) {
        SCOPED_TRACE(game::EnumName(gizmo->Type()));
        gizmo->SetState(GizmoState::Active);
        const double energy = g.Energy();
        MergeableObject& held = SpawnBeside(*gizmo, {-110, 0}, {120, 0});
        // The velocity alone would cover 100 of the 110 units in 50 frames (120 a second at 60
        // frames a second), enough to bring the two into contact. Being held is therefore what
        // must keep the gizmo from reacting, not distance.
        held.SetIsBeingDragged(true);
        Frames(50);
        EXPECT_EQ(gizmo->State(), GizmoState::Active);
        EXPECT_EQ(g.Energy(), energy);
        held.SetIsBeingDragged(false);
        held.Remove();
    }
    EXPECT_EQ(Cues("bumper-hit"), 0);
}

TEST_F(ContactGizmoTest, AnEnergyBoxPaysItsMultiplierOnceAndChargesAgainAfterItsCooldown) {
    auto& box = Buy<game::EnergyBoxGizmo>(GizmoType::EnergyBox, {0, 200});
    ASSERT_NE(box.CooldownIndicator, nullptr);
    const float cooldown = box.GizmoLevelConfig.CooldownTime;
    box.SetState(GizmoState::Active);
    EXPECT_EQ(box.CooldownIndicator->fillAmount, 1);
    MergeableObject& o = SpawnBeside(box, {-120, 0}, {80, 0});
    // The payout is the object's own income per bounce times the box's multiplier. Both balance
    // and income are read before the hit, so the expected sum does not depend on what the hit
    // changes.
    const double perBounce = o.GetEnergyProducedPerBounce();
    const double energy = g.Energy();
    ASSERT_TRUE(FramesUntil([&] { return box.State() == GizmoState::Cooling; }));
    EXPECT_DOUBLE_EQ(g.Energy() - energy, perBounce * box.GizmoLevelConfig.EnergyMultiplier);
    EXPECT_EQ(Cues("bumper-hit"), 1);

    // Cooling: a second hit pays nothing, and the ring fills with the cooldown.
    MergeableObject& second = SpawnBeside(box, {120, 0}, {-80, 0});
    // Half a cooldown after the hit the ring must stand near one half; the tolerance of 0.05
    // covers the frames that the steps in between take.
    hg.Seconds(cooldown / 2);
    EXPECT_DOUBLE_EQ(g.Energy() - energy, perBounce * box.GizmoLevelConfig.EnergyMultiplier);
    EXPECT_NEAR(box.CooldownIndicator->fillAmount, 0.5f, 0.05f);
    // The extra tenth of a second moves the check past the switch back to Active and off the very
    // frame on which it happens.
    hg.Seconds(cooldown / 2 + 0.1);
    EXPECT_EQ(box.State(), GizmoState::Active);
    EXPECT_EQ(box.CooldownIndicator->fillAmount, 1);
    (void)second;
}

TEST_F(ContactGizmoTest, ALazerPaysEachObjectOncePerEntryWhileItsBeamIsOn) {
    auto& lazer = Buy<game::LazerGizmo>(GizmoType::Lazer, {0, 0});
    ASSERT_NE(lazer.Beam, nullptr);
    const game::GizmoLevelConfig level = lazer.GizmoLevelConfig;
    EXPECT_EQ(lazer.State(), GizmoState::Cooling);
    EXPECT_FALSE(lazer.Beam->activeSelf());

    // Off: an object in the beam's path pays nothing.
    MergeableObject& o = SpawnBeside(lazer, {0, 150});
    const double perBounce = o.GetEnergyProducedPerBounce();
    const double start = g.Energy();
    Frames(10);
    EXPECT_EQ(g.Energy(), start);

    // On: the beam lights up on the object (an entry), then it rests there.
    lazer.SetState(GizmoState::Active);
    EXPECT_TRUE(lazer.Beam->activeSelf());
    Frames(30);
    const double once = perBounce * level.EnergyMultiplier;
    EXPECT_DOUBLE_EQ(g.Energy() - start, once);
    EXPECT_EQ(Cues("lazer-hit"), 1);
    EXPECT_EQ(lazer.ObjectsInBeam().Count(), 1);

    // Out and back in: a second entry.
    o.SetRelativePosition(Beside(lazer, {200, 150}));
    // Frames have to run between the two moves, or no physics step would find the object outside
    // the beam and its return would not count as an entry.
    Frames(3);
    o.SetRelativePosition(Beside(lazer, {0, 150}));
    Frames(3);
    EXPECT_DOUBLE_EQ(g.Energy() - start, 2 * once);

    // The working period ends after ActiveTime, the next begins after CooldownTime.
    lazer.SetState(GizmoState::Active);
    hg.Seconds(level.ActiveTime + 0.1);
    EXPECT_EQ(lazer.State(), GizmoState::Cooling);
    EXPECT_FALSE(lazer.Beam->activeSelf());
    hg.Seconds(level.CooldownTime + 0.1);
    EXPECT_EQ(lazer.State(), GizmoState::Active);
    // The three payments are the beam lighting up on the object, the object's return, and the beam
    // coming back after its cooldown. Going dark ends the object's stay, so the next lighting is
    // an entry again although the object never moved.
    EXPECT_DOUBLE_EQ(g.Energy() - start, 3 * once) << "the beam came back on the resting object";
}

TEST_F(ContactGizmoTest, SpeedPadsBoostOnceWhereTheyOverlapAndLeavingEitherEndsIt) {
    auto& a = Buy<game::SpeedPadGizmo>(GizmoType::SpeedPad, {0, 0});
    auto& b = Buy<game::SpeedPadGizmo>(GizmoType::SpeedPad, {100, 0});
    const float speed = a.GizmoLevelConfig.Speed;
    ASSERT_GT(speed, 1);
    MergeableObject& o = SpawnBeside(a, {50, 0});
    Frames(2);
    // The pads stand at 0 and 100 and both cover the object at 50. The modifier is Speed once, not
    // Speed squared, and the list shared by the pads holds the object a single time.
    EXPECT_FLOAT_EQ(o.LocalSpeedModifier, speed);
    EXPECT_EQ(game::SpeedPadGizmo::objectList().size(), 1u);

    // Off pad a, still on pad b: the boost is over.
    o.SetRelativePosition(Beside(a, {160, 0}));
    // The object is now 160 from the centre of pad a and 60 from that of pad b. Leaving a clears
    // the boost, and b, which it entered earlier, does not give it again.
    Frames(2);
    EXPECT_FLOAT_EQ(o.LocalSpeedModifier, 1);
    EXPECT_FALSE(game::SpeedPadGizmo::IsBoosted(o));

    // Back on pad a, then an upgrade while boosted: leaving gives back what was given.
    o.SetRelativePosition(Beside(a, {0, -400}));
    Frames(2);
    o.SetRelativePosition(Beside(a, {-30, 0}));
    Frames(2);
    ASSERT_FLOAT_EQ(o.LocalSpeedModifier, speed);
    // The pad's Speed changes while the object still carries the old boost. Leaving must undo the
    // factor that was given; undoing the current one would not bring the modifier back to 1.
    SetLevel(GizmoType::SpeedPad, 10);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, a.GizmoLevelConfig.Size);
    o.SetRelativePosition(Beside(a, {0, -400}));
    Frames(2);
    EXPECT_FLOAT_EQ(o.LocalSpeedModifier, 1);

    // A pad taken away under an object ends its boost too.
    o.SetRelativePosition(Beside(a, {-30, 0}));
    Frames(2);
    ASSERT_GT(o.LocalSpeedModifier, 1);
    a.Remove();
    Frames(1);
    EXPECT_FLOAT_EQ(o.LocalSpeedModifier, 1);
    // The list belongs to the class and not to one pad, so an entry left behind would outlive the
    // pad that made it and mark the object as boosted.
    EXPECT_TRUE(game::SpeedPadGizmo::objectList().empty());
    (void)b;
}

TEST_F(ContactGizmoTest, ASlidePushesAlongItsUpDirectionForEveryOrientation) {
    struct Case {
        int32_t orientation;
        Vec2 direction;
    };
    // Orientation counts quarter turns counter-clockwise from up: 1 points left, 2 down, 3 right.
    // A negative value turns the other way, so -1 and 3 push in the same direction.
    const Case cases[] = {{0, {0, 1}}, {1, {-1, 0}}, {2, {0, -1}}, {3, {1, 0}}, {-1, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        auto& slide = Buy<game::SlideGizmo>(GizmoType::Slide, {0, 0}, c.orientation);
        MergeableObject& o = SpawnBeside(slide, {0, 0}, {}, 2);
        Frames(2);
        // Sampled once the object is already on the slide, so the difference below holds a quarter
        // second of steady push and not the moment of entry.
        const Vec2 before = o.Body->velocity();
        hg.Seconds(0.25);
        const Vec2 gained = o.Body->velocity() - before;
        // 500 x Force units/s^2 whatever the mass, for a quarter second.
        EXPECT_NEAR(Vec2::Dot(gained, c.direction), 125, 15);
        // This cross product is the part of the gain that points sideways, which has to stay close
        // to nothing.
        EXPECT_NEAR(std::fabs(c.direction.x * gained.y - c.direction.y * gained.x), 0, 2);
        slide.Remove();
        objects.RemoveAllMergeableObjects();
        Frames(1);
    }
}

TEST_F(ContactGizmoTest, AFlyTrapHoldsOneObjectAndLetsGoWhenItIsPulledAway) {
    auto& trap = Build(ContactGizmoTemplates::FlyTrap(*gizmos.GizmoRoot), {0, 100});
    EXPECT_EQ(trap.ConnectedInstanceId(), -1);
    EXPECT_TRUE(trap.TrapReadyImage->activeSelf());
    MergeableObject& first = SpawnBeside(trap, {50, 0}, {0, 80});
    Frames(2);
    ASSERT_EQ(trap.Tethered(), &first);
    EXPECT_EQ(trap.ConnectedInstanceId(), first.InstanceId);
    EXPECT_TRUE(trap.TrapActiveImage->activeSelf());
    EXPECT_FALSE(trap.TrapReadyImage->activeSelf());
    EXPECT_TRUE(trap.Joint->enabled());
    EXPECT_FLOAT_EQ(trap.Joint->distance(), game::FlyTrapGizmo::JointDistance);

    // A second object passes through: the trap is full.
    MergeableObject& second = SpawnBeside(trap, {-50, 0}, {0, -80});
    hg.Seconds(1);
    EXPECT_EQ(trap.Tethered(), &first);
    // The joint keeps the distance, not the place: after a second of circling the object is still
    // about 40 units from the trap.
    EXPECT_NEAR((first.transform().position() - trap.transform().position()).Length(), 40, 5);

    // Yanked beyond 80 units: free again.
    first.SetRelativePosition(Beside(trap, {300, 0}));
    // One frame is enough for the trap to let go, because 300 units is far beyond its limit of 80.
    Frames(1);
    EXPECT_EQ(trap.Tethered(), nullptr);
    EXPECT_FALSE(trap.Joint->enabled());
    EXPECT_TRUE(trap.TrapReadyImage->activeSelf());

    // Tethering by instance number; a negative one is ignored.
    trap.SetConnectedInstanceId(second.InstanceId);
    // No frame runs between these calls and their checks, so they show what the setter does by
    // itself, apart from the trap's rule about distance.
    EXPECT_EQ(trap.Tethered(), &second);
    trap.SetConnectedInstanceId(-1);
    EXPECT_EQ(trap.Tethered(), &second);
    // Taking away the held object must also clear the link, or the trap would stay full with
    // nothing in it and catch no other.
    second.Remove();
    Frames(2);
    EXPECT_EQ(trap.ConnectedInstanceId(), -1);
}

TEST_F(ContactGizmoTest, AnEnergyBeamPaysTheFirstObjectThatCrossesItThenGoesOut) {
    auto& beam = Build(ContactGizmoTemplates::EnergyBeam(*gizmos.GizmoRoot), {0, 100});
    ASSERT_EQ(beam.Beam->name, "Beam");
    // The configuration has no rows for a kind that is never made.
    beam.GizmoLevelConfig.CooldownTime = 5;
    beam.GizmoLevelConfig.EnergyMultiplier = 2;
    // The level values are in place before the beam is switched on, so its payment and the
    // cooldown after it use them: here twice the object's income per bounce.
    beam.SetState(GizmoState::Active);
    MergeableObject& o = SpawnBeside(beam, {0, -120}, {0, 90});
    const double paid = o.GetEnergyProducedPerBounce() * beam.GizmoLevelConfig.EnergyMultiplier;
    const double start = g.Energy();
    ASSERT_TRUE(FramesUntil([&] { return beam.State() == GizmoState::Cooling; }));
    EXPECT_DOUBLE_EQ(g.Energy() - start, paid);
    // Unlike the lazer, which stays lit and pays for every new entry, this beam goes dark with its
    // first payment.
    EXPECT_FALSE(beam.Beam->activeSelf());
    EXPECT_EQ(Cues("lazer-hit"), 1);
}

TEST_F(ContactGizmoTest, AnArcSlicerSpinsTheWayTheLastCircleWasDrawn) {
    auto& slicer = Buy<game::ArcSlicerGizmo>(GizmoType::ArcSlicer, {0, 0});
    const float speed = 150 * slicer.GizmoLevelConfig.Speed;
    struct Case {
        bool clockwise;
        int32_t orientation;
        float degreesPerSecond;
    };
    // For this kind the orientation stores the sense of the spin and not an angle: 1 is clockwise
    // with a negative speed, 0 counter-clockwise with a positive one. The third case shows that
    // the sense can be switched back.
    const Case cases[] = {{true, 1, -speed}, {false, 0, speed}, {true, 1, -speed}};
    int cues = Cues("on-object-orientation");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
        slicer.OnRotateGesture(c.clockwise);
        EXPECT_EQ(slicer.Orientation(), c.orientation);
        EXPECT_EQ(slicer.RotationSpeed(), c.degreesPerSecond);
        EXPECT_EQ(Cues("on-object-orientation"), ++cues);
        const float before = slicer.transform().localRotation();
        Frames(30);
        float turned = slicer.transform().localRotation() - before;
        // The angle may wrap within the half second, so the difference is folded into -180 to 180:
        // going from 350 to 65 reads as -285 and becomes 75. This works as long as the slicer
        // turns less than half a circle in 30 frames.
        turned = std::remainder(turned, 360.0f);
        EXPECT_NEAR(turned, c.degreesPerSecond * 0.5f, 2);
    }
}

TEST_F(ContactGizmoTest, AnUpgradeReachesPlacedGizmosAtOnce) {
    auto& lazer = Buy<game::LazerGizmo>(GizmoType::Lazer, {0, 0});
    auto& wall = Buy<game::DirectionalWallGizmo>(GizmoType::DirectionalWall, {200, 0});
    auto& pad = Buy<game::SpeedPadGizmo>(GizmoType::SpeedPad, {-200, 0});
    EXPECT_FLOAT_EQ(lazer.Beam->transform().localScale().y, 1);
    SetLevel(GizmoType::Lazer, 5);
    SetLevel(GizmoType::DirectionalWall, 10);
    SetLevel(GizmoType::SpeedPad, 6);
    // No frame runs between the upgrades and these checks, so the new values must arrive within
    // UpdateGizmos itself and not on a later update.
    EXPECT_FLOAT_EQ(lazer.Beam->transform().localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(lazer.GizmoLevelConfig.EnergyMultiplier, 4);
    EXPECT_FLOAT_EQ(wall.transform().localScale().y, 1.9f);
    EXPECT_FLOAT_EQ(pad.transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(pad.GizmoLevelConfig.Speed, 2);
    // Size has to follow the scale as well; otherwise the wall would be treated as having its
    // template length after it has grown.
    EXPECT_GT(wall.Size.y, ContactGizmoTemplates::kDeflectorLength);
}

TEST_F(ContactGizmoTest, EveryKindComesBackFromItsSavedRecordAsItWasPlaced) {
    // The arc slicer spins: its angle is its own, not its orientation's.
    constexpr float kOwnAngle = 1e6f;
    struct Case {
        std::function<Gizmo&(engine::Transform&)> build;
        int32_t orientation;
        float rotation;  // the angle it stands at
    };
    // Most kinds stand at 90 degrees per step, so -1 is -90 and 3 is 270. The wall does not follow
    // that plain rule: its orientation 1 stands at 135. kOwnAngle is only a marker that leaves the
    // slicer out of the angle check.
    const Case cases[] = {
        {ContactGizmoTemplates::Bumper, 0, 0},
        {ContactGizmoTemplates::Lazer, -1, -90},
        {ContactGizmoTemplates::DirectionalWall, 1, 135},
        {ContactGizmoTemplates::SpeedPad, 2, 180},
        {ContactGizmoTemplates::Slide, 3, 270},
        {ContactGizmoTemplates::EnergyBox, 0, 0},
        {ContactGizmoTemplates::FlyTrap, 2, 180},
        {ContactGizmoTemplates::EnergyBeam, 1, 90},
        {ContactGizmoTemplates::ArcSlicer, 1, kOwnAngle},
    };
    for (const Case& c : cases) {
        Gizmo& placed = Build(c.build(*gizmos.GizmoRoot), {123.456789f, -77.25f}, c.orientation);
        SCOPED_TRACE(game::EnumName(placed.Type()));
        // Backdated, so that a restore which stamped the present time instead of the saved one
        // would fail the comparison of CreationTime below.
        placed.CreationTime = Now() - 10.5;
        const game::GizmoStateData saved = placed.GetStateData();
        EXPECT_EQ(saved.Type, placed.Type());
        EXPECT_EQ(saved.Orientation, c.orientation);
        EXPECT_NEAR(saved.RelativePosition.x, 123.457f, 1e-3f);

        Gizmo& restored = c.build(*gizmos.GizmoRoot);
        restored.Game = &g;
        restored.GizmoManager = &gizmos;
        restored.UpdateConfigs();
        restored.SetStateData(saved);
        restored.Initialize();
        // Saving the restored gizmo must give the same record again; a difference here would let a
        // gizmo drift a little with every save and load.
        const game::GizmoStateData again = restored.GetStateData();
        EXPECT_EQ(again.Type, saved.Type);
        EXPECT_EQ(again.Orientation, saved.Orientation);
        EXPECT_EQ(again.RelativePosition, saved.RelativePosition);
        EXPECT_EQ(again.CreationTime, saved.CreationTime);
        EXPECT_EQ(restored.Orientation(), c.orientation);
        if (c.rotation != kOwnAngle) {
            // The remainder treats angles a full turn apart as equal, so 270 and -90 both pass for
            // the slide whichever form the transform reports.
            EXPECT_NEAR(std::remainder(restored.transform().localRotation() - c.rotation, 360.0f),
                        0, 1e-3f);
        }
        // Cycling kinds pick up their cooldown's phase from the purchase.
        EXPECT_EQ(restored.State(), placed.Cycle() == game::GizmoCycle::None ? GizmoState::Active
                                                                             : GizmoState::Cooling);
        Frames(1);
    }
}

TEST_F(ContactGizmoTest, DisplayPicturesRunWithoutTheUniverse) {
    engine::GameObject& image = g.gameObject().scene().CreateObject("ImageRoot");
    g.gameObject().scene().CreateObject("Placeholder", &image.transform());
    const GizmoType kinds[] = {
        GizmoType::Bumper,   GizmoType::Lazer, GizmoType::DirectionalWall, GizmoType::ArcSlicer,
        GizmoType::SpeedPad, GizmoType::Slide, GizmoType::EnergyBox};
    for (GizmoType type : kinds) {
        SCOPED_TRACE(game::EnumName(type));
        Gizmo* shown = gizmos.CreateDisplayOnlyGizmo(type, image.transform());
        ASSERT_NE(shown, nullptr);
        // A picture is marked DisplayOnly and cannot be dragged; it exists under the image root
        // alone and takes no part in play.
        EXPECT_TRUE(shown->DisplayOnly);
        EXPECT_FALSE(shown->IsDraggable());
        hg.Seconds(1);
        if (auto* lazer = dynamic_cast<game::LazerGizmo*>(shown)) {
            EXPECT_TRUE(lazer->Beam->activeSelf()) << "a picture keeps its beam on";
        }
        if (type == GizmoType::EnergyBox) {
            EXPECT_EQ(shown->State(), GizmoState::Cooling);
        }
        // Ten more seconds let the picture keep running, and even then it must not turn up in the
        // manager's list, which holds the gizmos placed in the universe.
        hg.Seconds(10);
        EXPECT_TRUE(gizmos.AllGizmos.empty());
    }
}

}  // namespace
