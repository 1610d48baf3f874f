#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/renderer_picture.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/render_harness.h"

namespace {

const engine::Sprite& Solid(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    return engine::SpriteRegistry::Global().Register(name, 64, 64, [=](int w, int h) {
        engine::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = 255;
            }
        return image;
    });
}

// A world sprite below a picture draws in the canvas's order (over the card
// behind it, under the label after it), inside the mask above it, and never
// on its own among the world's renderers.
TEST(RendererPicture, DrawsTheSpritesBelowItInTheCanvasOrderClippedByItsMask) {
    testsupport::RenderHarness h;
    engine::Scene& scene = h.Scene();
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& canvas = ui.CreateCanvas("Canvas");
    ui.CreateImage("Card", canvas.transform(), &Solid("pic-card", 0, 0, 255),
                   engine::Color::White(), {}, {600, 600});
    engine::ui::RectTransform& area = ui.CreateRect("Area", canvas.transform(), {}, {200, 200});
    area.gameObject().AddComponent<engine::ui::RectMask2D>();
    engine::ui::RectTransform& root = ui.CreateStretched("ImageRoot", area);
    auto& picture = root.gameObject().AddComponent<engine::ui::RendererPicture>();
    engine::GameObject& shown = scene.CreateObject("Shown", &root);
    shown.transform().SetLocalScale(8);  // 512 units wide, far past the mask
    auto& sprite = shown.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = &Solid("pic-sprite", 255, 0, 0);
    ui.CreateImage("Label", canvas.transform(), &Solid("pic-label", 0, 255, 0),
                   engine::Color::White(), {0, 250}, {100, 50});
    scene.FinishLoading();
    h.Frames(1);

    std::vector<std::string> order;
    for (const std::string& t : h.DrawnTextures())
        if (t.rfind("pic-", 0) == 0) order.push_back(t.substr(0, t.find('@')));
    EXPECT_EQ(order, (std::vector<std::string>{"pic-card", "pic-sprite", "pic-label"}))
        << "drawn once, in the canvas's order";
    EXPECT_FALSE(sprite.IsDrawnAlone());

    // Inside the mask the sprite, beside it the card (1080 x 1920 canvas).
    platform::Image pixels = h.Pixels();
    EXPECT_EQ(pixels.At(540, 960)[0], 255);
    EXPECT_EQ(pixels.At(540 + 200, 960)[2], 255) << "clipped to the picture's area";
    EXPECT_EQ(pixels.At(540 + 200, 960)[0], 0);

    // The picture's alpha fades what it draws.
    picture.color.a = 0.5f;
    h.Frames(1);
    pixels = h.Pixels();
    EXPECT_NEAR(pixels.At(540, 960)[0], 128, 3);
    EXPECT_NEAR(pixels.At(540, 960)[2], 127, 3);
}

}  // namespace
