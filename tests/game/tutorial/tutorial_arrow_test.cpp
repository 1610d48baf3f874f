/*
 * Tests a single tutorial arrow on the game's canvas: following a target, bouncing, and holding
 * still while hidden. PointAt shows and places the arrow at once, and later frames keep it at the
 * target's position plus the offset. The bounce is read from ArrowRoot's local position and the
 * pointing from the arrow's own transform, so neither check disturbs the other.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/scene/tutorial_arrow_scene.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vec2;

class TutorialArrowTest : public ::testing::Test {
protected:
    TutorialArrowTest()
        : g(hg.Game()),
          arrow(game::BuildTutorialArrow(*g.UIManager->UICanvasRoot, "TestArrow")),
          target(g.UIManager->UICanvasRoot->gameObject().scene().CreateObject(
              "Target", g.UIManager->UICanvasRoot)) {
        target.transform().SetPosition({100, -200});
    }

    Vec2 Picture() const { return arrow.ArrowRoot->localPosition(); }

    // Declared first because the arrow and the target are created in this game's scene while the
    // later members are initialised.
    testsupport::HeadlessGame hg;
    game::Game& g;
    game::TutorialArrow& arrow;
    engine::GameObject& target;
};

TEST_F(TutorialArrowTest, BuiltHiddenWithItsTipOnTheRootAndFollowsItsTarget) {
    EXPECT_FALSE(arrow.IsShowing());
    EXPECT_EQ(Picture(), Vec2(0, game::kTutorialArrowRise));

    arrow.PointAt(&target.transform(), {0, 300});
    // Placed at once, before any frame: no first frame at the old place.
    EXPECT_TRUE(arrow.IsShowing());
    // The target at (100, -200) plus the offset (0, 300).
    EXPECT_EQ(arrow.transform().position(), Vec2(100, 100));

    target.transform().SetPosition({-50, 0});
    hg.Frames(1);
    EXPECT_EQ(arrow.transform().position(), Vec2(-50, 300));

    arrow.FollowTarget = nullptr;
    target.transform().SetPosition({400, 400});
    hg.Frames(1);
    EXPECT_EQ(arrow.transform().position(), Vec2(-50, 300)) << "no target: it stays put";

    // A target destroyed under it (a promoted card) is let go of.
    arrow.PointAt(&target.transform(), {0, 10});
    // PointAt has already placed the arrow at (400, 400) plus (0, 10). It must keep that place
    // once the target is gone, and FollowTarget must not be left dangling.
    target.scene().Destroy(target);
    hg.Frames(2);
    EXPECT_EQ(arrow.FollowTarget, nullptr);
    EXPECT_EQ(arrow.transform().position(), Vec2(400, 410));
}

TEST_F(TutorialArrowTest, BouncesAndFlipsBackAndForthOverBounceTime) {
    // Set before the first Show, so a leg lasts 0.5 s: midway at 0.25 s, at the root and turned at
    // 0.5 s, back at the full rise at 1 s.
    arrow.BounceTime = 0.5f;
    arrow.Show();
    const float rise = game::kTutorialArrowRise;
    // One leg down to the root and through a half turn, the next leg back.
    hg.Seconds(0.25);
    EXPECT_GT(Picture().y, 0.f);
    EXPECT_LT(Picture().y, rise);
    EXPECT_GT(arrow.FlipDegrees(), 0.f);
    EXPECT_LT(arrow.FlipDegrees(), 180.f);
    hg.Seconds(0.25);
    EXPECT_NEAR(Picture().y, 0, 2);
    EXPECT_NEAR(arrow.FlipDegrees(), 180, 5);
    EXPECT_NEAR(arrow.ArrowRoot->localScale().x, -1, 0.01f) << "turned: seen from behind";
    hg.Seconds(0.5);
    EXPECT_NEAR(Picture().y, rise, 2);
    EXPECT_NEAR(arrow.FlipDegrees(), 0, 5);
}

TEST_F(TutorialArrowTest, HiddenItHoldsStillAndShownAgainItResumesWithoutNewAnimations) {
    arrow.Show();
    hg.Seconds(0.3);
    arrow.Hide();
    const Vec2 held = Picture();
    const float heldFlip = arrow.FlipDegrees();
    hg.Seconds(0.5);
    EXPECT_FALSE(arrow.IsShowing());
    // Compared exactly, since a hidden arrow must not move even slightly.
    EXPECT_EQ(Picture(), held);
    EXPECT_EQ(arrow.FlipDegrees(), heldFlip);

    arrow.Hide();  // hiding a hidden arrow changes nothing
    arrow.Show();
    arrow.PointAt(&target.transform(), {0, 100}, 180);
    hg.Seconds(0.2);
    EXPECT_NE(Picture(), held) << "resumed";
    EXPECT_EQ(arrow.transform().localRotation(), 180.f);
    // Kill returns how many animations it ended. Had the second Show started a new pair, the count
    // would be 4.
    EXPECT_EQ(engine::Tweens::Kill(*arrow.ArrowRoot), 2) << "the same two animations, no more";
}

}  // namespace
