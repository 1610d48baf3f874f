#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "platform/estimated_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

// A still background's copy must show exactly the texels the stretched
// texture showed there: the part's pixel (x, y) is the nearest texel of the
// texture for the scale, stretched to the drawn size.
TEST(TextureCache, APartIsTheStretchedTextureCutWhereTheScreenIs) {
    // Pixel (x, y) of the painting carries x in red and y in green.
    const engine::Sprite& sprite =
        engine::SpriteRegistry::Global().Register("test-part", 64, 32, [](int w, int h) {
            engine::Image image(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t* p = image.At(x, y);
                    p[0] = static_cast<uint8_t>(x);
                    p[1] = static_cast<uint8_t>(y);
                    p[3] = 255;
                }
            return image;
        });
    std::string error;
    auto device = platform::SdlRenderDevice::CreateSoftware({40, 20}, &error);
    ASSERT_TRUE(device) << error;
    platform::EstimatedFontService fonts;
    engine::TextureCache cache(*device, fonts);

    // The 64 x 32 texture of scale 1 drawn 128 x 64, the screen's part at (10, 6).
    const platform::IntRect part{10, 6, 40, 20};
    const engine::TextureRef texture = cache.ForSpritePart(sprite, 1, 128, 64, part);
    ASSERT_NE(texture.id, platform::kNoTexture);
    EXPECT_EQ(texture.width, 40);
    EXPECT_EQ(texture.height, 20);
    EXPECT_EQ(cache.ForSpritePart(sprite, 1, 128, 64, part).id, texture.id) << "kept";

    device->BeginFrame({0, 0, 0, 255});
    platform::QuadDraw q;
    q.texture = texture.id;
    q.dest = {0, 0, 40, 20};
    device->DrawQuad(q);
    device->EndFrame();
    platform::Image frame;
    ASSERT_TRUE(device->ReadPixels(&frame, &error)) << error;
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 40; x += 3) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            EXPECT_EQ(frame.At(x, y)[0], (10 + x) / 2);
            EXPECT_EQ(frame.At(x, y)[1], (6 + y) / 2);
        }

    // Another part replaces the kept one.
    const engine::TextureRef moved = cache.ForSpritePart(sprite, 1, 128, 64, {0, 0, 40, 20});
    EXPECT_NE(moved.id, platform::kNoTexture);
    EXPECT_EQ(device->TextureCount(), 1);
    // Parts outside the drawn picture make nothing.
    EXPECT_EQ(cache.ForSpritePart(sprite, 1, 128, 64, {100, 0, 40, 20}).id, platform::kNoTexture);
}

// Once a still picture is copied, its stretched texture is given back: a
// screen-sized background would otherwise be held twice. Asked for again
// (the picture moves), it is painted afresh.
TEST(TextureCache, MakingAPartGivesBackTheStretchedTextureOfItsScale) {
    int paintings = 0;
    const engine::Sprite& sprite = engine::SpriteRegistry::Global().Register(
        "test-part-stretched", 32, 16, [&paintings](int w, int h) {
            ++paintings;
            engine::Image image(w, h);
            for (uint8_t& b : image.pixels) b = 200;
            return image;
        });
    std::string error;
    auto device = platform::SdlRenderDevice::CreateSoftware({40, 20}, &error);
    ASSERT_TRUE(device) << error;
    platform::EstimatedFontService fonts;
    engine::TextureCache cache(*device, fonts);

    const engine::TextureRef other = cache.ForSprite(sprite, 0.5f);  // another scale stays
    const engine::TextureRef stretched = cache.ForSprite(sprite, 2);
    ASSERT_NE(stretched.id, platform::kNoTexture);
    const int before = paintings;
    ASSERT_NE(cache.ForSpritePart(sprite, 2, 128, 64, {10, 6, 40, 20}).id, platform::kNoTexture);
    EXPECT_EQ(device->TextureCount(), 2) << "the part and the other scale's texture";
    EXPECT_EQ(cache.ForSprite(sprite, 0.5f).id, other.id);

    EXPECT_NE(cache.ForSprite(sprite, 2).id, platform::kNoTexture);
    EXPECT_EQ(paintings, before + 2) << "the part, then the stretched texture again";
    EXPECT_EQ(device->TextureCount(), 3);
}

}  // namespace
