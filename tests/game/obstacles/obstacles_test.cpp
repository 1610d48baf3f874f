/*
 * Runs obstacle sets inside a headless universe and checks what they do to mergeable objects.
 * ObstacleManager turns the current obstacle number into a template, which builds an ObstacleSet
 * under ObstacleRoot; the tests either load a shipped set, swap in small templates of their own,
 * or place a single trigger area. Frames are then run, because movers and trigger areas take
 * effect as the game steps, and the objects' position, velocity and speed factors are read back.
 * Parts with settings are built inactive or set up before use, since some values are read when a
 * component wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "game/obstacles/acceleration_field.h"
#include "game/obstacles/dead_zone.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/obstacles/obstacle_set.h"
#include "game/obstacles/rotator.h"
#include "game/obstacles/translator.h"
#include "game/scene/obstacle_set_templates.h"
#include "game/scene/physics_layers.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using game::ObstacleManager;
using game::ObstacleSet;
using game::ObstacleSetTemplates;
using game::Translator;
using game::TranslatorType;
using universetest::UniverseTest;

// Adds obstacle helpers to the universe fixture, whose game `g`, object manager `objects` and
// Spawn the tests use directly.
class ObstacleTest : public UniverseTest {
protected:
    // The base fixture is constructed before this member, so `g` is ready when the reference is
    // bound.
    ObstacleManager& obstacles = *g.ObstacleManager;

    /// Makes obstacle number `n` the current one and places its set, as a
    /// prestige into that run would.
    ObstacleSet* Load(int32_t n) {
        // ResetAfterPrestige moves on by one before it places the set, so the number is set one
        // too low first: Load(3) stores 2 and ends at 3.
        obstacles.SetCurrentObstacleId(n - 1);
        obstacles.ResetAfterPrestige();
        return obstacles.CurrentObstacleSet();
    }

    /// A trigger area of `size` at `center` (universe units) carrying a T.
    template <class T>
    T& Area(Vec2 center, Vec2 size, float angle = 0) {
        engine::GameObject& area =
            g.gameObject().scene().CreateObject("Area", obstacles.ObstacleRoot);
        area.layer = game::PhysicsLayers::Default;
        area.transform().SetLocalPosition(center);
        area.transform().SetLocalRotation(angle);
        auto& box = area.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        // T is added last, so the box already has its size and trigger flag when T starts up. The
        // angle given above is in degrees.
        return area.AddComponent<T>();
    }
};

// A template that only names its set, to tell which one was placed.
ObstacleManager::ObstacleSetTemplate Named(const std::string& name) {
    // The name is captured by copy: the template is stored in the manager and called after the
    // argument is gone.
    return [name](engine::Transform& parent) -> ObstacleSet& {
        return parent.gameObject().scene().CreateObject(name, &parent).AddComponent<ObstacleSet>();
    };
}

// The remainder must not be negative. In C++ -1 % 3 is -1, which is no index; it has to become 2,
// the set "C".
TEST_F(ObstacleTest, TheObstacleNumberPicksItsTemplateModuloTheirCount) {
    obstacles.ObstacleSetTemplates = {Named("A"), Named("B"), Named("C")};
    struct Case {
        int32_t number;
        const char* set;
    };
    // An edited save with a negative number still gets a set.
    const Case cases[] = {{0, "A"}, {3, "A"}, {6, "A"}, {1, "B"}, {5, "C"}, {-1, "C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ObstacleSet* set = Load(c.number);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->gameObject().name, c.set);
        EXPECT_EQ(obstacles.CurrentObstacleId(), c.number);
    }
    // A frame is run before counting, so that the replaced sets have had the chance to leave the
    // root.
    Frames(1);
    EXPECT_EQ(obstacles.ObstacleRoot->childCount(), 1) << "each prestige replaces the set";

    // A scale left on the root would shrink the next set too, so a prestige has to put it back to
    // 1. The last case left the number at -1, hence 0 and "A" afterwards.
    obstacles.ObstacleRoot->SetLocalScale(Vec2{0.5f, 0.5f});
    obstacles.ResetAfterPrestige();
    EXPECT_EQ(obstacles.ObstacleRoot->localScale(), (Vec2{1, 1}));
    EXPECT_EQ(obstacles.CurrentObstacleId(), 0);
    EXPECT_EQ(obstacles.CurrentObstacleSet()->gameObject().name, "A");

    obstacles.ToggleNextObstacle();
    EXPECT_EQ(obstacles.CurrentObstacleSet()->gameObject().name, "B");
    // Clearing places the first template's set again, though the number stays 1, so set and number
    // no longer match here.
    obstacles.ClearObstacles();
    EXPECT_EQ(obstacles.CurrentObstacleSet()->gameObject().name, "A");
    EXPECT_EQ(obstacles.CurrentObstacleId(), 1) << "clearing keeps the number";

    // With no templates there is nothing to take a remainder by. The current set is then null, and
    // the point query must cope with that and answer false.
    obstacles.ObstacleSetTemplates.clear();
    obstacles.ToggleNextObstacle();
    EXPECT_EQ(obstacles.CurrentObstacleSet(), nullptr);
    EXPECT_FALSE(obstacles.ObstacleColliderContainsPoint({0, 0}));
}

TEST_F(ObstacleTest, EveryShippedSetStandsOnTheObstacleLayerAndLeavesRoomForNewObjects) {
    const auto templates = ObstacleSetTemplates::All();
    ASSERT_GE(templates.size(), 6u);
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(i);
        ObstacleSet* set = Load(static_cast<int32_t>(i));
        ASSERT_NE(set, nullptr);
        std::vector<engine::Collider*> colliders;
        set->gameObject().GetComponentsInChildren(colliders);
        EXPECT_EQ(colliders.empty(), i == 0) << "the first run has the open universe";
        for (const engine::Collider* c : colliders)
            EXPECT_EQ(c->gameObject().layer, game::PhysicsLayers::Default);
        // Built whole before waking: a translator sees its offset.
        std::vector<Translator*> movers;
        set->gameObject().GetComponentsInChildren(movers);
        for (const Translator* t : movers)
            EXPECT_EQ(t->EndPosition() - t->StartPosition(), t->PositionOffset);
        // The points are random, so several are drawn for each set. They come in MergeRoot's local
        // space, while the collider query takes world space, hence the TransformPoint.
        for (int k = 0; k < 20; ++k) {
            Vec2 p = objects.GetRandomPointNotInsideOfObstacle();
            EXPECT_FALSE(
                obstacles.ObstacleColliderContainsPoint(objects.MergeRoot->TransformPoint(p)));
        }
    }
}

TEST_F(ObstacleTest, ObjectsBounceOffABar) {
    Load(1);  // the lanes: a bar stands at x -350 from the floor up to y -130
    MergeableObject& o = Spawn(0, {-200, -400}, {-300, 0});
    // Sixty frames are one second. Unhindered, the object would go from x -200 to about -500, so
    // being right of -350 and moving right means it hit the bar.
    Frames(60);
    EXPECT_GT(o.Body->velocity().x, 0);
    EXPECT_GT(o.RelativePosition().x, -350);
}

TEST_F(ObstacleTest, APointOnATurningArmCountsWhereTheArmIsNow) {
    ObstacleSet* set = Load(3);  // the cross, arms 330 long
    ASSERT_NE(set, nullptr);
    engine::Transform& cross = *set->transform().Find("Cross");
    const Vec2 hub = cross.localPosition();
    cross.SetLocalRotation(0);
    Frames(1);  // let the physics step see it
    // The frame just run may have turned the cross, so the angle is set to 0 again before the
    // points are checked.
    cross.SetLocalRotation(0);
    // 250 from the hub lies within the arm's 330. The same distance at 45 degrees falls in the gap
    // between two arms, so each point is covered in just one of the two positions.
    const Vec2 onArm = objects.MergeRoot->TransformPoint(hub + Vec2{250, 0});
    const Vec2 turnedArm =
        objects.MergeRoot->TransformPoint(hub + Vec2{250, 0}.Rotated(engine::kPi / 4));
    EXPECT_TRUE(obstacles.ObstacleColliderContainsPoint(onArm));
    EXPECT_FALSE(obstacles.ObstacleColliderContainsPoint(turnedArm));
    // Turned by game code in this frame, before any physics step.
    cross.SetLocalRotation(45);
    // No frame has run since the turn, so the query has to use the transform as it is now, not the
    // pose of the last physics step.
    EXPECT_FALSE(obstacles.ObstacleColliderContainsPoint(onArm));
    EXPECT_TRUE(obstacles.ObstacleColliderContainsPoint(turnedArm));
}

TEST_F(ObstacleTest, TranslatorsGoOutAndBackOrGlideAndJump) {
    struct Case {
        TranslatorType behavior;
        double seconds;
        float along;  // share of the offset from the start
    };
    // Duration is the whole cycle. PingPong reaches the far end at 10 of 20 seconds and is home at
    // 20; Loop needs all 20 to get across and then jumps back, so at 21 seconds it is 1 / 20 =
    // 0.05 along.
    const Case cases[] = {
        {TranslatorType::PingPong, 5, 0.5f},  {TranslatorType::PingPong, 10, 1},
        {TranslatorType::PingPong, 15, 0.5f}, {TranslatorType::PingPong, 20, 0},
        {TranslatorType::Loop, 10, 0.5f},     {TranslatorType::Loop, 19.5, 0.975f},
        {TranslatorType::Loop, 21, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.behavior)) + " after " +
                     std::to_string(c.seconds));
        engine::GameObject& part =
            g.gameObject().scene().CreateObject("Part", obstacles.ObstacleRoot);
        part.transform().SetLocalPosition({-300, 100});
        // Inactive while it is set up, so the translator wakes with its offset, duration and
        // behavior already in place.
        part.SetActive(false);
        auto& t = part.AddComponent<Translator>();
        t.Duration = 20;
        t.PositionOffset = {600, 0};
        t.Behavior = c.behavior;
        part.SetActive(true);
        hg.Seconds(c.seconds);
        // PingPong covers 600 units in 10 seconds, about one unit a frame, so the tolerance of 1.5
        // allows for being one frame off.
        EXPECT_NEAR(part.transform().localPosition().x, -300 + 600 * c.along, 1.5f);
        EXPECT_EQ(part.transform().localPosition().y, 100);
        g.gameObject().scene().Destroy(part);
    }
}

TEST_F(ObstacleTest, ASetStartsItsMoversAtOneSharedRandomPhasePerKind) {
    obstacles.ObstacleSetTemplates = {[](engine::Transform& parent) -> ObstacleSet& {
        engine::Scene& scene = parent.gameObject().scene();
        engine::GameObject& root = scene.CreateObject("Movers", &parent);
        // The root stays inactive until all movers exist: the set can give a phase only to movers
        // it finds when it wakes.
        root.SetActive(false);
        ObstacleSet& set = root.AddComponent<ObstacleSet>();
        for (float speed : {10.0f, 20.0f})
            scene.CreateObject("Turn", &root.transform())
                .AddComponent<game::Rotator>()
                .RotationSpeed = speed;
        for (float duration : {10.0f, 40.0f}) {
            auto& t = scene.CreateObject("Slide", &root.transform()).AddComponent<Translator>();
            t.Duration = duration;
            t.PositionOffset = {100, 0};
        }
        root.SetActive(true);
        return set;
    }};
    ObstacleSet* set = Load(0);
    ASSERT_NE(set, nullptr);
    std::vector<game::Rotator*> turns;
    std::vector<Translator*> slides;
    set->gameObject().GetComponentsInChildren(turns);
    set->gameObject().GetComponentsInChildren(slides);
    // The checks below count on creation order: index 0 is the rotator of speed 10 and the
    // translator of 10 seconds.
    ASSERT_EQ(turns.size(), 2u);
    ASSERT_EQ(slides.size(), 2u);
    // Rotators share a phase in time, not an angle, so twice the speed means twice the angle.
    // Translators share the fraction of their cycle, whatever their duration.
    EXPECT_FLOAT_EQ(turns[1]->transform().localRotation(),
                    2 * turns[0]->transform().localRotation());
    const float phase = slides[0]->Progress();
    EXPECT_EQ(slides[1]->Progress(), phase);
    // The phase is where they run on from, not a picture of one frame.
    Frames(60);
    // One second is 0.1 of a 10-second cycle and 0.025 of a 40-second one. Progress wraps at 1, so
    // a phase of 0.95 is expected at 0.05.
    EXPECT_NEAR(slides[0]->Progress(), phase + 0.1f - (phase + 0.1f >= 1 ? 1 : 0), 1e-3f);
    EXPECT_NEAR(slides[1]->Progress(), phase + 0.025f - (phase + 0.025f >= 1 ? 1 : 0), 1e-3f);
}

TEST_F(ObstacleTest, DeadZonesTakeOneUnitOfSpeedOnceHoweverManyOverlap) {
    // The zones span x -300 to 300 and -100 to 500, both y -600 to -200. The boosted object starts
    // in the overlap, the plain one outside both.
    Area<game::DeadZone>({0, -400}, {600, 400});
    Area<game::DeadZone>({200, -400}, {600, 400});
    // A speed pad of Speed 2 has doubled this one's factor: it keeps 1 inside.
    MergeableObject& boosted = Spawn(1, {100, -400}, {0, 150});
    boosted.LocalSpeedModifier = 2;
    MergeableObject& plain = Spawn(0, {-400, -100}, {150, 0});
    Frames(2);
    // Two zones cover it, but only one unit is taken: 2 becomes 1, not 0.
    EXPECT_EQ(boosted.LocalSpeedModifier, 1);
    EXPECT_EQ(boosted.MinimumSpeed(), boosted.RelativeBaseSpeed());
    EXPECT_EQ(plain.LocalSpeedModifier, 1) << "not inside yet";

    // The plain one drifts into the zones and, with nothing to drive it, coasts to rest.
    plain.SetRelativePosition({-250, -400});
    Frames(2);
    EXPECT_EQ(plain.LocalSpeedModifier, 0);
    hg.Seconds(20);
    EXPECT_LT(plain.Body->velocity().Length(), 1.0f);
    EXPECT_LT(plain.RelativePosition().x, 400);

    // Leaving one of two overlapping zones ends the effect.
    boosted.SetRelativePosition({400, -400});
    Frames(2);
    EXPECT_EQ(boosted.LocalSpeedModifier, 2);
    // The list is reached through the class, not through one zone, which lets overlapping zones
    // agree on who is already slowed. The plain object is the one left in it.
    EXPECT_EQ(game::DeadZone::objectList().Count(), 1);
}

TEST_F(ObstacleTest, ASetThatGoesAwayGivesBackTheSpeedItTook) {
    ObstacleSet* set = Load(2);  // the slow pool, 640 x 400
    ASSERT_NE(set, nullptr);
    MergeableObject& o = Spawn(0, set->transform().Find("DeadZone")->localPosition(), {50, 0});
    Frames(2);
    ASSERT_EQ(o.LocalSpeedModifier, 0);
    obstacles.ClearObstacles();
    // No frame runs after the clearing, so the object cannot have left the zone by moving; the
    // zone's own removal has to hand the speed back.
    EXPECT_EQ(o.LocalSpeedModifier, 1);
}

// Kinds 0 and 2 must gain the same speed, so the push is an acceleration, not a force divided by
// mass. Turning the field by 90 degrees turns its up direction from (0, 1) to (-1, 0).
TEST_F(ObstacleTest, AccelerationFieldsPushAlongTheirUpDirectionWhateverTheMass) {
    struct Case {
        float angle;
        int32_t kind;
        Vec2 direction;
    };
    const Case cases[] = {{0, 0, {0, 1}}, {0, 2, {0, 1}}, {90, 0, {-1, 0}}};
    engine::GameObject* last = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " kind " + std::to_string(c.kind));
        objects.RemoveAllMergeableObjects();
        if (last != nullptr) {
            // Switched off before it is destroyed, so the old field cannot push the next case's
            // object as well.
            last->SetActive(false);
            g.gameObject().scene().Destroy(*last);
        }
        auto& field = Area<game::AccelerationField>({0, -100}, {1000, 1000}, c.angle);
        field.Strength = 1;
        last = &field.gameObject();
        // Slower than its minimum speed, yet nothing speeds it up inside.
        MergeableObject& o = Spawn(c.kind, {0, -100}, {0, 0});
        // Two frames let the field notice the object; the speed gained is measured only from then
        // on.
        Frames(2);
        EXPECT_EQ(o.LocalSpeedMultiplier, 0);
        Vec2 before = o.Body->velocity();
        hg.Seconds(0.5);
        Vec2 gained = o.Body->velocity() - before;
        // 400 units/s^2 for half a second, less a little linear damping.
        EXPECT_NEAR(Vec2::Dot(gained, c.direction), 190, 20);
        // The cross product is the gain sideways to the field, which should be close to none.
        EXPECT_NEAR(std::fabs(c.direction.x * gained.y - c.direction.y * gained.x), 0, 2);
        // The field reaches from y -600 to 400, so 700 is well outside and the multiplier must
        // return to 1.
        o.SetRelativePosition({0, 700});
        Frames(2);
        EXPECT_EQ(o.LocalSpeedMultiplier, 1);
    }
}

}  // namespace
