#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/core/game_layer.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/game/gizmos/gizmo_fixture.h"

namespace gizmotest {
namespace {

using game::GizmoState;
using game::GizmoType;

TEST_F(GizmoTest, ACyclingGizmoKeepsThePhaseOfItsCooldownFromWhenItWasBought) {
    // Bought 10.5 s ago with a cooldown of 4: two whole cooldowns have
    // passed, so it resumes 2.5 s into the third.
    auto& gizmo = static_cast<TestGizmo&>(*gizmos.CreateGizmo(GizmoType::Bumper));
    gizmo.CreationTime = Now() - 10.5;
    gizmo.Initialize();
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);
    EXPECT_NEAR(gizmo.StateEnterTrustedGameTime(), Now() - 2.5, 1e-6);

    Skip(1.4);  // 3.9 s and a frame: still cooling
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);
    Skip(0.2);
    EXPECT_EQ(gizmo.State(), GizmoState::Active);
    Skip(1.1);  // its working period is 1 s
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);

    // Paused waits however long it takes; the zoom's end sets it cooling.
    gizmo.SetState(GizmoState::Paused);
    Skip(100);
    EXPECT_EQ(gizmo.State(), GizmoState::Paused);
    g.UniverseManager->FadeInGizmos();
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);
    EXPECT_NEAR(gizmo.StateElapsedTrustedGameTime(), 0, 1e-3);
}

TEST_F(GizmoTest, APurchaseStampedAfterNowStartsAFreshCooldown) {
    // The clock ran back since the purchase: counting the phase from a time
    // still to come would hold the gizmo for longer than its cooldown.
    auto& gizmo = static_cast<TestGizmo&>(*gizmos.CreateGizmo(GizmoType::Bumper));
    gizmo.CreationTime = Now() + 1000;
    gizmo.Initialize();
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);
    EXPECT_NEAR(gizmo.StateEnterTrustedGameTime(), Now(), 1e-6);
    Skip(4.1);
    EXPECT_EQ(gizmo.State(), GizmoState::Active);
}

TEST_F(GizmoTest, AZoomHidesTheGizmosAndBringsThemBackCoolingAfterIt) {
    TestGizmo& gizmo = Make();
    auto& skin = gizmo.gameObject().AddComponent<engine::SpriteRenderer>();
    skin.color = {1, 1, 1, 0.8f};
    gizmo.SetState(GizmoState::Paused);  // as clearing its projectile leaves it
    game::UniverseManager& universe = *g.UniverseManager;
    universe.RelativeScaleTarget = 10;
    universe.SetState(game::UniverseState::Scaling);
    hg.Frames(1);
    EXPECT_EQ(skin.color.a, 0);
    hg.Seconds(universe.ZoomOutTime + 1);
    EXPECT_EQ(universe.State(), game::UniverseState::Ready);
    EXPECT_NEAR(skin.color.a, 0.8f, 1e-4);  // back to its own alpha
    EXPECT_EQ(gizmo.State(), GizmoState::Cooling);
}

TEST_F(GizmoTest, AGizmoWithoutAWorkingPeriodStaysActiveOnceItHasCooled) {
    gizmos.GizmoTemplates[GizmoType::Bumper] =
        TestTemplate(GizmoType::Bumper, game::GizmoCycle::ActsOnce);
    TestGizmo& gizmo = Make();
    Skip(4.1);
    EXPECT_EQ(gizmo.State(), GizmoState::Active);
    Skip(60);
    EXPECT_EQ(gizmo.State(), GizmoState::Active);
}

// Velocity samples of `speed` turning by `step` radians each, starting at `angle`.
std::vector<engine::Vec2> Circle(float angle, float step, int count, float speed = 100) {
    std::vector<engine::Vec2> samples;
    for (int i = 0; i < count; ++i, angle += step)
        samples.push_back({std::cos(angle) * speed, std::sin(angle) * speed});
    return samples;
}

TEST_F(GizmoTest, DrawingAFullCircleTurnsTheGizmoAQuarter) {
    TestGizmo& gizmo = Make();
    gizmo.ResetGesture();
    // 32 turns of 0.2 rad are 6.2 rad, just short of a circle; the 33rd completes it.
    for (engine::Vec2 v : Circle(0, 0.2f, 32)) gizmo.TrackRotateGesture(v);
    EXPECT_EQ(gizmo.Orientation(), 0);
    gizmo.TrackRotateGesture(Circle(32 * 0.2f, 0, 1)[0]);
    EXPECT_EQ(gizmo.Orientation(), 1);
    EXPECT_FLOAT_EQ(gizmo.transform().localRotation(), 90);
    EXPECT_EQ(gizmo.gestureTheta, 0);
    EXPECT_EQ(hg.Audio().Count("on-object-orientation"), 1);

    // The same circle drawn the other way turns it back.
    for (engine::Vec2 v : Circle(0, -0.2f, 34)) gizmo.TrackRotateGesture(v);
    EXPECT_EQ(gizmo.Orientation(), 0);
}

TEST_F(GizmoTest, ASharpReversalOrSlowSamplesDoNotCountTowardsACircle) {
    TestGizmo& gizmo = Make();
    gizmo.ResetGesture();
    for (engine::Vec2 v : Circle(0, 0.2f, 21)) gizmo.TrackRotateGesture(v);
    EXPECT_NEAR(gizmo.gestureTheta, 4.0f, 1e-3);

    // Slower than the square root of the threshold: neither counted nor kept.
    const engine::Vec2 last = gizmo.lastVelocity;
    gizmo.TrackRotateGesture({0, -3});
    EXPECT_NEAR(gizmo.gestureTheta, 4.0f, 1e-3);
    EXPECT_EQ(gizmo.lastVelocity.x, last.x);
    EXPECT_EQ(gizmo.lastVelocity.y, last.y);

    // Straight on (no cross product): nothing is added.
    gizmo.TrackRotateGesture(last * 2);
    EXPECT_NEAR(gizmo.gestureTheta, 4.0f, 1e-3);

    // A turn of more than a radian between two samples starts over (the
    // last sample pointed at 4 rad; this one at 1.5 rad).
    gizmo.TrackRotateGesture(Circle(1.5f, 0, 1)[0]);
    EXPECT_EQ(gizmo.gestureTheta, 0);
    for (engine::Vec2 v : Circle(1.5f, 0.2f, 25)) gizmo.TrackRotateGesture(v);
    EXPECT_EQ(gizmo.Orientation(), 0);
}

TEST_F(GizmoTest, TurningClockwiseRunsThroughNegativeStepsBackToZero) {
    TestGizmo& gizmo = Make();
    for (int expected : {-1, -2, -3, 0}) {
        gizmo.OnRotateGesture(true);
        EXPECT_EQ(gizmo.Orientation(), expected);
        EXPECT_FLOAT_EQ(gizmo.transform().localRotation(), expected * 90.0f);
    }
    gizmo.SetOrientation(3);
    gizmo.OnRotateGesture(false);
    EXPECT_EQ(gizmo.Orientation(), 0);
}

TEST_F(GizmoTest, AHeldGizmoStaysInsideTheFrameWithItsTurnedFootprint) {
    // The frame is 1000 x 1030 about (0, 185); the gizmo is 100 x 60.
    gizmos.GizmoBoundsRect = {-500, -330, 1000, 1030};
    struct Case {
        int32_t orientation;
        engine::Vec2 corner;  // where a pull far to the lower right ends
    };
    for (Case c : {Case{0, {450, -300}}, Case{1, {470, -280}}, Case{-1, {470, -280}},
                   Case{2, {450, -300}}}) {
        TestGizmo& gizmo = Make();
        gizmo.SetOrientation(c.orientation);
        gizmo.CalculateDragBounds();
        gizmo.SetRelativePosition({2000, -2000});
        gizmo.ConstrainToBounds();
        EXPECT_NEAR(gizmo.RelativePosition().x, c.corner.x, 1e-3) << c.orientation;
        EXPECT_NEAR(gizmo.RelativePosition().y, c.corner.y, 1e-3) << c.orientation;
        // A position inside stays where it is.
        gizmo.SetRelativePosition({10, 20});
        gizmo.ConstrainToBounds();
        EXPECT_EQ(gizmo.RelativePosition().x, 10);
        EXPECT_EQ(gizmo.RelativePosition().y, 20);
    }
}

TEST_F(GizmoTest, MadeGizmosAppearNearTheCentreAndUnknownKindsAreRefused) {
    TestGizmo& gizmo = Make();
    const float d = gizmo.RelativePosition().Length();
    EXPECT_LE(d, game::GizmoManager::kMaxAppearDistance);
    EXPECT_EQ(gizmo.Orientation(), 0);
    EXPECT_EQ(gizmo.GizmoLevelConfig.CooldownTime, 4);
    EXPECT_EQ(gizmo.GizmoConfig.GizmoType, GizmoType::Bumper);
    EXPECT_NEAR(gizmo.CreationTime, Now(), 1e-6);
    EXPECT_EQ(&gizmo.transform().parent()->gameObject(), &gizmos.GizmoRoot->gameObject());
    EXPECT_EQ(gizmos.AllGizmos.size(), 1u);
    // The tutorial finds the appear effect by its name under the gizmo root.
    auto effects = [this] {
        int n = 0;
        for (engine::Transform* child : gizmos.GizmoRoot->children())
            n += child->gameObject().name == game::GizmoManager::AppearEffectName;
        return n;
    };
    EXPECT_EQ(effects(), 1);
    hg.Seconds(gizmos.AppearEffectLifetime + 0.1);
    EXPECT_EQ(effects(), 0);

    for (GizmoType kind : {GizmoType::FlyTrap, GizmoType::EnergyBeam, GizmoType::Seeker,
                           static_cast<GizmoType>(99)}) {
        hg.Log().Clear();
        EXPECT_EQ(gizmos.CreateGizmoAndInitialize(kind), nullptr);
        EXPECT_EQ(
            hg.Log().CountContaining("Unhandled Gizmo Creation Type: " + game::EnumName(kind)), 1);
        EXPECT_EQ(hg.Log().CountContaining("Null gizmo:" + game::EnumName(kind)), 1);
    }
    EXPECT_EQ(gizmos.AllGizmos.size(), 1u);

    // A kind without a row takes the list's first.
    EXPECT_EQ(gizmos.GetGizmoConfigByType(GizmoType::Slide).GizmoType, GizmoType::Bumper);
}

TEST_F(GizmoTest, ADisplayGizmoLivesInItsPictureOnTheUiLayerOutsideTheList) {
    engine::GameObject& picture = g.gameObject().scene().CreateObject("Picture");
    engine::GameObject& old = g.gameObject().scene().CreateObject("Old", &picture.transform());
    old.transform().SetLocalScale({0.5f, 0.25f});
    game::Gizmo* shown = gizmos.CreateDisplayOnlyGizmo(GizmoType::Bumper, picture.transform());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->DisplayOnly);
    EXPECT_FALSE(shown->IsDraggable());
    EXPECT_TRUE(gizmos.AllGizmos.empty());
    EXPECT_EQ(shown->transform().parent(), &picture.transform());
    EXPECT_EQ(shown->transform().localScale().x, 0.5f);
    EXPECT_EQ(shown->transform().localScale().y, 0.25f);
    EXPECT_EQ(shown->RelativePosition().Length(), 0);
    EXPECT_EQ(shown->gameObject().layer, game::LayerOf(game::GameLayer::UI));
    hg.Frames(1);
    EXPECT_EQ(picture.transform().children().size(), 1u);  // the old picture is gone
}

TEST_F(GizmoTest, PrestigeRemovesEveryPlacedGizmoAndALevelChangeReachesThemAtOnce) {
    TestGizmo& first = Make();
    Make();
    EXPECT_EQ(first.GizmoLevelConfig.CooldownTime, 4);
    collection.GetStateData(GizmoType::Bumper).CardCount = 10;
    g.SetMergeCoins(50);
    collection.UpgradeGizmo(GizmoType::Bumper);
    EXPECT_EQ(first.GizmoLevelConfig.CooldownTime, 3);

    gizmos.ResetAfterPrestige();
    EXPECT_TRUE(gizmos.AllGizmos.empty());
    EXPECT_TRUE(gizmos.GetGizmoStateData().empty());
    hg.Frames(1);
    int left = 0;
    for (engine::Transform* child : gizmos.GizmoRoot->children())
        left += child->gameObject().GetComponent<game::Gizmo>() != nullptr;
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace gizmotest
