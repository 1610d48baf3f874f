/*
 * Checks how the unlocked kinds set the universe's scale, how a zoom glides from one scale to the
 * next, and how a progress value picks and sizes a background. Ratios of ten keep the expected
 * sizes down to moving a decimal point. A zoom needs the highest unlocked id and the relative
 * scale target in place before the state changes to Scaling. Initialising afterwards keeps the
 * absolute scale and puts the relative one back at 1.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "game/universe/universe_background.h"
#include "game/universe/universe_background_controller.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using game::UniverseState;
using universetest::Kind;
using universetest::UniverseTest;

// Kind 0 is 100 wide at ratio 1 and each later kind is 5000 wide at ratio 10, so with kind n
// unlocked the absolute scale is 10 to the power n.
std::vector<game::ObjectConfig> TenfoldChain(int count) {
    std::vector<game::ObjectConfig> kinds;
    for (int i = 0; i < count; ++i) {
        kinds.push_back(Kind(i, i == 0 ? 100 : 5000));
        kinds.back().ScaleRatio = i == 0 ? 1 : 10;
    }
    return kinds;
}

TEST_F(UniverseTest, TheAbsoluteScaleIsTheProductOfTheUnlockedRatios) {
    UseKinds(TenfoldChain(5), 3);
    EXPECT_DOUBLE_EQ(universe.AbsoluteScale, 1000);
    MergeableObject& big = Spawn(3, {0, 0});
    MergeableObject& tiny = Spawn(0, {200, 0});
    // Widths are divided by the absolute scale: 5000 / 1000 = 5 and 100 / 1000 = 0.1. The tiny one
    // is still given a transform of 5, its minimum, while its speed of 100 does shrink to 0.1.
    EXPECT_FLOAT_EQ(big.RelativeWidth(), 5);
    EXPECT_FLOAT_EQ(tiny.RelativeWidth(), 0.1f);
    EXPECT_FLOAT_EQ(tiny.MinRelativeWidth(), 5);
    EXPECT_EQ(tiny.transform().localScale(), Vec2(5, 5));
    EXPECT_FLOAT_EQ(tiny.RelativeBaseSpeed(), 0.1f);
}

TEST_F(UniverseTest, AZoomGlidesTheScaleInRealTimeWithTheGameSlowed) {
    UseKinds(TenfoldChain(4), 1);
    StillUniverse();
    MergeableObject& o = Spawn(1, {200, -100});
    o.LocalSpeedMultiplier = 0;
    // The store's unlock: the next kind, then the zoom.
    g.PlayerData->HighestCurrentObjectIdUnlocked = 2;
    universe.RelativeScaleTarget *= g.Config->ObjectConfigList[2].ScaleRatio;
    universe.SetState(UniverseState::Scaling);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    EXPECT_TRUE(o.AlwaysEmitTrail);

    hg.Seconds(1.0);
    EXPECT_EQ(universe.State(), UniverseState::Scaling);
    EXPECT_GT(universe.RelativeScale(), 1);
    EXPECT_LT(universe.RelativeScale(), 10);
    EXPECT_TRUE(o.Trail.emitting);
    hg.Seconds(1.05);
    EXPECT_EQ(universe.State(), UniverseState::Ready);
    EXPECT_FLOAT_EQ(universe.RelativeScale(), 10);
    EXPECT_DOUBLE_EQ(universe.AbsoluteScale, 100);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(o.AlwaysEmitTrail);
    // The universe shrinks towards its centre by the zoom's factor of 10, so (200, -100) becomes
    // (20, -10).
    EXPECT_NEAR(o.RelativePosition().x, 20, 0.01f);
    EXPECT_NEAR(o.RelativePosition().y, -10, 0.01f);
    EXPECT_FLOAT_EQ(o.RelativeWidth(), 50);
    EXPECT_EQ(universe.GizmoCanvasGroup.enabled, true) << "gizmos still fading back in";
    hg.Seconds(0.6);
    EXPECT_EQ(universe.GizmoCanvasGroup.enabled, false);
    EXPECT_FLOAT_EQ(universe.GizmoCanvasGroup.alpha, 1);

    // The next resume derives the same scale from the unlocked kinds.
    universe.Initialize();
    EXPECT_DOUBLE_EQ(universe.AbsoluteScale, 100);
    EXPECT_FLOAT_EQ(universe.RelativeScale(), 1);
}

TEST_F(UniverseTest, BackgroundsShowOnlyWithinTheirRange) {
    g.Config->UniverseBackgroundConfigList = {{4, 6, "bg-stellar", 1, 3},
                                              {0, 2, "bg-not-in-this-build", 1, 1}};
    game::UniverseBackgroundController& controller = *universe.UniverseBackgroundController;
    // Backgrounds are built at the controller's cold boot; build them for these rows.
    controller.Rebuild();
    ASSERT_EQ(controller.UniverseBackgrounds.size(), 1u) << "a picture the build lacks is left out";
    game::UniverseBackground& bg = *controller.UniverseBackgrounds[0];

    struct Case {
        float progress;
        bool visible;
        float scale;
    };
    // Both ends of the range 4 to 6 are inside it. The scale of a hidden picture goes unchecked,
    // so the 0 in those rows has no meaning.
    for (Case c : {Case{3.9f, false, 0}, Case{4, true, 1}, Case{5, true, 2}, Case{6, true, 3},
                   Case{6.1f, false, 0}}) {
        SCOPED_TRACE(c.progress);
        controller.SetProgress(c.progress);
        EXPECT_EQ(bg.BackgroundImage.visible, c.visible);
        if (!c.visible) continue;
        EXPECT_NEAR(bg.transform().localScale().x, c.scale, 1e-5);
        EXPECT_NE(bg.BackgroundImage.sprite, nullptr);
    }
    controller.SetProgress(4.5f);
    // Progress 4.5 is a quarter of the way from 4 to 6, and smoothstep turns 0.25 into 0.15625,
    // which gives a scale of 1.3125 where a straight line would give 1.5.
    EXPECT_NEAR(bg.transform().localScale().x, 1 + 2 * (3 * 0.0625f - 2 * 0.015625f), 1e-5)
        << "smoothstep";
    EXPECT_NEAR(bg.BackgroundImage.alpha, 1, 1e-5);
}

}  // namespace
