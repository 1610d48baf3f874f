#include "platform/sdl/sdl_render_device.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::Rgba8;

// A w x h texture: opaque blue, except the columns from `clearFrom` on, which are
// fully transparent.
platform::TextureDesc Picture(int w, int h, int clearFrom) {
    platform::TextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.name = "picture";
    desc.pixels = [=]() {
        platform::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.At(x, y);
                p[2] = 255;
                p[3] = x < clearFrom ? 255 : 0;
            }
        return image;
    };
    return desc;
}

Rgba8 PixelAt(platform::SdlRenderDevice& device, int x, int y) {
    platform::Image image;
    std::string error;
    EXPECT_TRUE(device.ReadPixels(&image, &error)) << error;
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The clear is left until the first call, which skips it only when it covers
// the whole surface with opaque texels; see-through texels still blend, also
// in a texture whose other texels are opaque.
TEST(SdlRenderDevice, ClearsUnlessAnOpaqueCopyCoversTheSurfaceAndBlendsSeeThroughTexels) {
    std::string error;
    auto device = platform::SdlRenderDevice::CreateSoftware({64, 32}, &error);
    ASSERT_TRUE(device) << error;
    const platform::TextureId half = device->CreateTexture(Picture(64, 32, 40));
    const platform::TextureId whole = device->CreateTexture(Picture(64, 32, 64));
    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 blue{0, 0, 255, 255};
    const platform::IntRect all{0, 0, 64, 32};

    struct Case {
        const char* what;
        platform::TextureId texture;
        platform::FRect dest;
        Rgba8 left, right;  // pixels (10, 10) and (50, 10)
    };
    const Case cases[] = {
        {"nothing drawn", platform::kNoTexture, {}, red, red},
        {"opaque over all", whole, {0, 0, 64, 32}, blue, blue},
        {"opaque over the left half", whole, {0, 0, 32, 32}, blue, red},
        {"see-through on the right", half, {0, 0, 64, 32}, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A frame of green first, so a skipped clear would show.
        device->BeginFrame({0, 255, 0, 255});
        device->EndFrame();
        device->BeginFrame(red);
        device->SetClip(&all);
        if (c.texture != platform::kNoTexture) {
            platform::QuadDraw q;
            q.texture = c.texture;
            q.dest = c.dest;
            device->DrawQuad(q);
        }
        device->EndFrame();
        EXPECT_EQ(PixelAt(*device, 10, 10), c.left);
        EXPECT_EQ(PixelAt(*device, 50, 10), c.right);
    }

    // A tinted or faded copy of opaque texels is still blended over the clear.
    device->BeginFrame(red);
    platform::QuadDraw q;
    q.texture = whole;
    q.dest = {0, 0, 64, 32};
    q.color = {255, 255, 255, 128};
    device->DrawQuad(q);
    device->EndFrame();
    const Rgba8 mixed = PixelAt(*device, 10, 10);
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
}

}  // namespace
