/*
 * Checks the arithmetic that ties a rectangle's anchors, pivot, anchored position and size to its
 * local rectangle and local position. The tests use a bare scene with no canvas, layout pass or
 * frames, so each setter's effect must be readable straight away. They change one side of the
 * relation, such as the parent's size or the local position, and check that the other side
 * follows.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

// Creates the object with a RectTransform in place of the plain transform. Without a parent it
// becomes a root.
RectTransform& Make(engine::Scene& scene, const char* name, engine::Transform* parent = nullptr) {
    return scene.CreateObjectWith<RectTransform>(name, parent).transformAs<RectTransform>();
}

TEST(RectTransform, PlacesItselfByAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        // Anchors are fractions of the parent, from (0, 0) at its bottom left to (1, 1) at its top
        // right. Where the two anchors differ on an axis, sizeDelta is added to the span between
        // them instead of being the size itself.
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Measured from the pivot, which is why a pivot at the top left gives a rectangle that
        // starts at y -40 and ends at 0.
        Rect rect;           // local rectangle
        Vec2 localPosition;  // pivot in the parent's space (parent 400 x 200, centred pivot)
    };
    // The parent's corners are at (-200, -100) and (200, 100). The top-left case starts from
    // (-200, 100) and adds (5, -5), giving (-195, 95). The stretched case is 400 - 20 by 200 - 10.
    // The bottom strip hangs from y -100 and adds 8, giving -92.
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {80, 40},
         {0, -40, 80, 40},
         {-195, 95}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {-200, 0, 400, 30}, {0, -92}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no case inherits settings from the one before.
        engine::Scene scene;
        RectTransform& parent = Make(scene, "parent");
        parent.SetSizeDelta({400, 200});
        RectTransform& child = Make(scene, "child", &parent);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child.rect(), c.rect) << c.what;
        EXPECT_EQ(child.localPosition(), c.localPosition) << c.what;
    }
}

TEST(RectTransform, KeepsItsAnchoredPlaceWhenTheParentResizes) {
    engine::Scene scene;
    RectTransform& parent = Make(scene, "parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& topRight = Make(scene, "badge", &parent);
    topRight.SetAnchors({1, 1}, {1, 1});
    topRight.SetSizeDelta({20, 20});
    topRight.SetAnchoredPosition({-10, -10});
    RectTransform& fill = Make(scene, "fill", &parent);
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    RectTransform& grandchild = Make(scene, "label", &fill);
    grandchild.SetAnchors({0, 0.5f}, {0, 0.5f});
    grandchild.SetSizeDelta({10, 10});
    grandchild.SetAnchoredPosition({15, 0});

    // Only the parent is touched, and the change has to pass through fill to reach the grandchild.
    // The badge goes to (300 - 10, 150 - 10), and the label to -300 + 15 = -285.
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(topRight.localPosition(), (Vec2{290, 140}));
    EXPECT_EQ(topRight.anchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(fill.rect().Size(), (Vec2{600, 300}));
    EXPECT_EQ(grandchild.localPosition(), (Vec2{-285, 0}));
}

TEST(RectTransform, MovingTheLocalPositionMovesTheAnchoredPosition) {
    // Tweens and SetParent move the transform directly; the anchors must not snap it back.
    engine::Scene scene;
    RectTransform& parent = Make(scene, "parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& pane = Make(scene, "pane", &parent);
    pane.SetAnchors({0.5f, 0}, {0.5f, 0});
    pane.SetAnchoredPosition({0, 50});
    pane.SetLocalPosition({0, -1500});
    // The anchor is the bottom centre, at y -100, so a local y of -1500 lies 1400 below it.
    EXPECT_EQ(pane.anchoredPosition(), (Vec2{0, -1400}));
    // Positions are worked out from the anchors again here. If the move had not been carried into
    // the anchored position, the pane would jump back to -50.
    parent.Apply();
    EXPECT_EQ(pane.localPosition(), (Vec2{0, -1500}));
    parent.SetSizeDelta({400, 400});  // the bottom anchor moves down 100
    EXPECT_EQ(pane.localPosition(), (Vec2{0, -1600}));
}

TEST(RectTransform, OffsetsAndEdgeInsetsSetTheEdges) {
    engine::Scene scene;
    RectTransform& parent = Make(scene, "parent");
    parent.SetSizeDelta({1080, 1920});
    RectTransform& area = Make(scene, "universe", &parent);
    area.SetAnchors({0, 0}, {1, 1});
    // Each offset moves one corner from its anchor: the minimum pushes the bottom left inwards,
    // and the maximum pulls the top right in with a negative value.
    area.SetOffsetMin({0, 300});   // 300 free at the bottom
    area.SetOffsetMax({0, -120});  // 120 free at the top (a banner)
    EXPECT_EQ(area.rect().Size(), (Vec2{1080, 1500}));
    EXPECT_EQ(area.offsetMin(), (Vec2{0, 300}));
    EXPECT_EQ(area.offsetMax(), (Vec2{0, -120}));
    Vec2 corners[4];
    area.GetWorldCorners(corners);
    // Corner 0 is the bottom left, -960 + 300 = -660. Corner 2 is the top right, 960 - 120 = 840.
    EXPECT_EQ(corners[0], (Vec2{-540, -660}));
    EXPECT_EQ(corners[2], (Vec2{540, 840}));

    RectTransform& strip = Make(scene, "strip", &parent);
    strip.SetInsetAndSizeFromParentEdge(engine::ui::Edge::Top, 120, 150);
    EXPECT_NEAR(strip.WorldBounds().yMax(), 960 - 120, 1e-3);
    EXPECT_NEAR(strip.WorldBounds().height, 150, 1e-3);
}

TEST(RectTransform, HitsFollowScaleAndRotation) {
    engine::Scene scene;
    RectTransform& button = Make(scene, "button");
    button.SetSizeDelta({200, 100});
    EXPECT_TRUE(button.ContainsWorldPoint({95, 45}));
    // The half size shrinks from 100 x 50 to 80 x 40, so the same point now falls outside.
    button.SetLocalScale(0.8f);
    EXPECT_FALSE(button.ContainsWorldPoint({95, 45}));
    button.SetLocalScale(1);
    // A quarter turn swaps the half sizes to 50 x 100. The scale was put back first so that the
    // turn alone decides the result.
    button.SetLocalRotation(90);
    EXPECT_TRUE(button.ContainsWorldPoint({45, 95}));
    EXPECT_FALSE(button.ContainsWorldPoint({95, 45}));
}

}  // namespace
