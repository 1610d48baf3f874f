/*
 * Places sprites in a scene, runs frames on a headless harness and inspects the recorded draws:
 * their order, rectangles, angles, clipping and texture names. Most tests share AddSprite to build
 * the scene and look quads up by sprite name. Expected screen values come from a 1080 x 1920
 * canvas with its origin at the centre and y pointing up, while screen y points down from the top.
 * Real pixels are made in one test only, through the harness's Pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Vec2;
using testsupport::SolidSprite;

// The renderer keeps the sprite's address, so the sprite passed in must outlive the scene's use of
// it.
engine::SpriteRenderer& AddSprite(engine::Scene& scene, const engine::Sprite& sprite, Vec2 at,
                                  float scale, const char* layer = "Default", int order = 0) {
    engine::GameObject& o = scene.CreateObject(sprite.Name());
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = &sprite;
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

// Gives the names of the test sprites in the order they were drawn. Only textures whose name
// starts with "test-" count, and the size after '@' is cut off, so "test-sized@32" becomes
// "test-sized".
std::vector<std::string> SpriteOrder(const testsupport::RenderHarness& h) {
    std::vector<std::string> names;
    for (const std::string& t : h.DrawnTextures())
        if (t.rfind("test-", 0) == 0) names.push_back(t.substr(0, t.find('@')));
    return names;
}

TEST(RenderSystem, DrawsBackToFrontByLayerThenOrderThenSceneOrder) {
    testsupport::RenderHarness h;
    engine::SortingLayers::Set({"Background", "Default", "Front"});
    auto& scene = h.Scene();
    scene.FinishLoading();
    // The orders pull against the layers on purpose: -5 in Front must still come last and 99 in
    // Background first. The unknown layer's order of 1 falls between the 0 and the 3 of Default,
    // which shows that it sorts there.
    AddSprite(scene, SolidSprite("test-front", 255, 0, 0), {}, 1, "Front", -5);
    AddSprite(scene, SolidSprite("test-late", 0, 255, 0), {}, 1, "Default", 3);
    AddSprite(scene, SolidSprite("test-early", 0, 0, 255), {}, 1, "Default", 0);
    AddSprite(scene, SolidSprite("test-second", 0, 0, 255), {}, 1, "Default", 0);
    AddSprite(scene, SolidSprite("test-back", 9, 9, 9), {}, 1, "Background", 99);
    AddSprite(scene, SolidSprite("test-unknown-layer", 9, 9, 9), {}, 1, "NoSuchLayer", 1);
    h.Frames(1);
    EXPECT_EQ(SpriteOrder(h),
              (std::vector<std::string>{"test-back", "test-early", "test-second",
                                        "test-unknown-layer", "test-late", "test-front"}));
}

TEST(RenderSystem, PlacesSpritesByPositionScaleRotationAndPivot) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    const engine::Sprite& sprite = SolidSprite("test-place", 200, 200, 200, 100);
    auto& r = AddSprite(h.Scene(), sprite, {100, 200}, 2);
    r.transform().SetLocalRotation(30);
    h.Frames(1);
    auto quads = h.QuadsNamed("test-place");
    ASSERT_EQ(quads.size(), 1u);
    const auto& q = quads[0].quad;
    // World (100, 200) is 100 right of and 200 above the centre of a 1080 x 1920 screen.
    EXPECT_NEAR(q.dest.x + q.dest.w / 2, 540 + 100, 0.01);
    EXPECT_NEAR(q.dest.y + q.dest.h / 2, 960 - 200, 0.01);
    // The rectangle is the sprite before rotation, 100 units times scale 2; the turn is carried by
    // the angle alone.
    EXPECT_NEAR(q.dest.w, 200, 0.01);
    EXPECT_NEAR(q.angle, -30, 1e-4);  // counter-clockwise in the world is clockwise on screen

    // A pivot at the lower left puts the sprite's centre up and to the right of the position.
    const engine::Sprite& corner = engine::SpriteRegistry::Global().Register(
        "test-corner", 100, 100, [](int w, int hgt) { return engine::Image(w, hgt); }, {0, 0});
    // The position (0, 0) is screen point (540, 960). As the sprite's lower left corner it puts
    // the left edge at 540 and the top 100 pixels higher, at 860.
    AddSprite(h.Scene(), corner, {0, 0}, 1);
    h.Frames(1);
    auto c = h.QuadsNamed("test-corner");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].quad.dest.x, 540, 0.01);
    EXPECT_NEAR(c[0].quad.dest.y, 960 - 100, 0.01);
}

TEST(RenderSystem, LetterboxesTheCanvasIntoAnyWindow) {
    struct Case {
        platform::WindowSize window;
        platform::IntRect viewport;
    };
    // The smaller of the two window ratios sets the scale. For 900 x 600 that is 600 / 1920 =
    // 0.3125, so the canvas is 337.5 wide, rounded to 338, and the bar on the left is (900 - 338)
    // / 2 = 281.
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{900, 600}, {281, 0, 338, 600}},   // wide: bars left and right
        {{400, 1000}, {0, 144, 400, 711}},  // tall: bars above and below
    };
    for (const Case& c : cases) {
        testsupport::RenderHarness h(c.window);
        h.Scene().FinishLoading();
        AddSprite(h.Scene(), SolidSprite("test-fill", 255, 255, 255), {}, 1080.0f / 64);
        h.Frames(1);
        EXPECT_EQ(engine::Screen::Viewport(), c.viewport)
            << c.window.width << "x" << c.window.height;
        // Nothing is drawn in the bars: every draw is clipped to the viewport.
        bool clipped = false;
        // Each clip command replaces the result of the one before, so the last one recorded
        // decides.
        for (const auto& d : h.Device().Draws())
            if (d.kind == platform::RecordedDraw::Kind::Clip)
                clipped = d.clipOn && d.clip == c.viewport;
        EXPECT_TRUE(clipped);
        // The canvas maps onto the viewport, centre to centre.
        Vec2 centre = engine::Screen::CanvasToScreen({0, 0});
        EXPECT_NEAR(centre.x, c.viewport.x + c.viewport.w / 2.0f, 0.5f);
        EXPECT_NEAR(centre.y, c.viewport.y + c.viewport.h / 2.0f, 0.5f);
        // A corner of the canvas goes to the screen and back, which would show an error in offset
        // or scale that the centre alone could hide.
        Vec2 back = engine::Screen::ScreenToCanvas(engine::Screen::CanvasToScreen({540, -960}));
        EXPECT_NEAR(back.x, 540, 0.01f);
        EXPECT_NEAR(back.y, -960, 0.01f);
    }
}

TEST(RenderSystem, MakesTexturesAtTheDrawnSizeAndPixelsOnlyForAScreenshot) {
    testsupport::RenderHarness h({270, 480});
    h.Scene().FinishLoading();
    int painted = 0;
    const engine::Sprite& sprite =
        engine::SpriteRegistry::Global().Register("test-sized", 256, 256, [&](int w, int hh) {
            ++painted;
            engine::Image image(w, hh);
            for (size_t i = 0; i < image.pixels.size(); i += 4) {
                image.pixels[i] = 255;
                image.pixels[i + 1] = 128;
                image.pixels[i + 3] = 255;
            }
            return image;
        });
    AddSprite(h.Scene(), sprite, {}, 0.5f);  // 128 units = 32 pixels at a quarter scale
    h.Frames(3);
    auto quads = h.QuadsNamed("test-sized");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(h.Device().TextureName(quads[0].texture), "test-sized@32");
    EXPECT_EQ(painted, 0);  // recording alone makes no pixels

    platform::Image frame = h.Pixels();
    EXPECT_EQ(painted, 1);
    // The sprite covers 32 pixels around the middle of the 270 x 480 frame, so (135, 240) is
    // inside it and (10, 10) is far outside.
    const uint8_t* centre = frame.At(135, 240);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 128);
    EXPECT_EQ(centre[2], 0);
    const uint8_t* outside = frame.At(10, 10);  // the camera's background
    EXPECT_LT(outside[0], 40);
    h.Pixels();
    EXPECT_EQ(painted, 1);  // a texture makes its pixels once
}

TEST(RenderSystem, SkipsInactiveDisabledAndOffScreenRenderers) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    const engine::Sprite& sprite = SolidSprite("test-skip", 1, 2, 3);
    // Five renderers share one sprite and four must be skipped: an inactive object, a disabled
    // renderer, one at x = 5000 where the screen ends at 540, and a child whose parent is
    // inactive. The one quad left is the sprite at (10, 10).
    AddSprite(h.Scene(), sprite, {}, 1).gameObject().SetActive(false);
    AddSprite(h.Scene(), sprite, {}, 1).SetEnabled(false);
    AddSprite(h.Scene(), sprite, {5000, 0}, 1);
    engine::GameObject& parent = h.Scene().CreateObject("parent");
    AddSprite(h.Scene(), sprite, {}, 1).transform().SetParent(&parent.transform());
    parent.SetActive(false);
    AddSprite(h.Scene(), sprite, {10, 10}, 1);
    h.Frames(1);
    EXPECT_EQ(h.QuadsNamed("test-skip").size(), 1u);
}

TEST(RenderSystem, CameraPansAndZoomsTheWorld) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& cam = h.Scene().CreateObject("camera");
    auto& camera = cam.AddComponent<engine::Camera>();
    // The size is half the visible height, so 480 in place of 960 doubles everything on screen.
    // The sprite is 50 units above the camera and appears 100 pixels above the centre, and its 64
    // units become 128 pixels.
    camera.orthographicSize = 480;  // twice as close
    cam.transform().SetPosition({100, 0});
    AddSprite(h.Scene(), SolidSprite("test-cam", 1, 1, 1), {100, 50}, 1);
    h.Frames(1);
    auto q = h.QuadsNamed("test-cam");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].quad.dest.x + q[0].quad.dest.w / 2, 540, 0.01);
    EXPECT_NEAR(q[0].quad.dest.y + q[0].quad.dest.h / 2, 960 - 100, 0.01);
    EXPECT_NEAR(q[0].quad.dest.w, 128, 0.01);
    // The way back must undo both pan and zoom: 100 pixels above the centre is 50 units, and the
    // camera's x of 100 is added again.
    Vec2 world = camera.ScreenToWorldPoint({540, 860});
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 50, 1e-3);
}

}  // namespace
