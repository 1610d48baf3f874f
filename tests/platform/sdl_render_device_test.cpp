#include "platform/sdl/sdl_render_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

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

    // A turned copy as the frame's first call is not cleared away by the next.
    device->BeginFrame(red);
    platform::QuadDraw turned;
    turned.texture = whole;
    turned.dest = {4, 4, 24, 24};
    turned.angle = 30;
    device->DrawQuad(turned);
    platform::QuadDraw fill;
    fill.dest = {40, 0, 8, 8};
    device->DrawQuad(fill);
    device->EndFrame();
    EXPECT_EQ(PixelAt(*device, 16, 16), blue);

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

// Texels that differ from their neighbours (so that a texel off by one shows),
// see-through in a corner.
platform::TextureDesc Pattern(int w, int h, int seed) {
    platform::TextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.name = "pattern";
    desc.pixels = [=]() {
        platform::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = static_cast<uint8_t>(x * 37 + seed * 11);
                p[1] = static_cast<uint8_t>(y * 53 + seed * 7);
                p[2] = static_cast<uint8_t>((x ^ y) * 29);
                p[3] = x + y < 3 ? 0 : (x > w / 2 ? 255 : 160);
            }
        return image;
    };
    return desc;
}

// What a frame of the test scene shows: a store-like panel, a label on it,
// a turned sprite across tile edges, a trail of plain triangles, something
// moving and maybe a dialog over the panel.
struct Scene {
    const char* what;
    float panelX = 10;
    int label = 0;  // which of the label textures
    float moverX = 20;
    bool dialog = false;
    bool clipped = false;
    // Whether the frame keeps every tile of the frame before.
    bool keepsAll = false;
};

struct SceneTextures {
    platform::TextureId panel, sprite;
    std::vector<platform::TextureId> labels;
};

SceneTextures MakeTextures(platform::RenderDevice& device) {
    SceneTextures t;
    t.panel = device.CreateTexture(Pattern(40, 24, 1));
    t.sprite = device.CreateTexture(Pattern(17, 13, 2));
    for (int i = 0; i < 3; ++i) t.labels.push_back(device.CreateTexture(Pattern(30, 9, 10 + i)));
    return t;
}

void Draw(platform::RenderDevice& device, const SceneTextures& t, const Scene& s) {
    device.BeginFrame({20, 30, 40, 255});
    platform::QuadDraw panel;
    panel.texture = t.panel;
    panel.dest = {s.panelX, 70, 150, 60};
    panel.color = {200, 220, 255, 230};
    device.DrawQuad(panel);
    platform::QuadDraw label;
    label.texture = t.labels[static_cast<size_t>(s.label)];
    label.dest = {s.panelX + 12.5f, 80, 61, 17};
    device.DrawQuad(label);
    platform::QuadDraw sprite;
    sprite.texture = t.sprite;
    sprite.dest = {50.3f, 20.7f, 70, 31};
    sprite.angle = 27;
    sprite.blend = platform::BlendMode::Additive;
    device.DrawQuad(sprite);
    const platform::Vertex trail[4] = {{5, 60, {255, 0, 0, 200}},
                                       {120, 50, {0, 255, 0, 120}},
                                       {125, 57, {0, 0, 255, 90}},
                                       {8, 66, {255, 255, 0, 160}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(platform::kNoTexture, trail, 4, indices, 6, platform::BlendMode::Alpha);
    platform::QuadDraw mover;
    mover.dest = {s.moverX, 40, 9, 9};
    mover.color = {255, 128, 0, 255};
    device.DrawQuad(mover);
    if (s.clipped) {
        const platform::IntRect clip{30, 75, 50, 20};
        device.SetClip(&clip);
        device.DrawQuad(sprite);
        device.SetClip(nullptr);
    }
    if (s.dialog) {
        platform::QuadDraw dialog;
        dialog.texture = t.panel;
        dialog.dest = {60, 60, 90, 50};
        device.DrawQuad(dialog);
    }
    device.EndFrame();
}

platform::Image Pixels(platform::RenderDevice& device) {
    platform::Image image;
    std::string error;
    EXPECT_TRUE(device.ReadPixels(&image, &error)) << error;
    return image;
}

// A device that keeps its frames and draws only the tiles whose drawing
// changed shows what a device drawing every frame whole shows: a changed
// label, a moved panel, a dialog over it and its going, something moving
// under a turned sprite that is drawn again in part.
TEST(SdlRenderDevice, KeptFramesMatchFramesDrawnWhole) {
    std::string error;
    auto kept = platform::SdlRenderDevice::CreateSoftware({200, 150}, &error);
    auto whole = platform::SdlRenderDevice::CreateSoftware({200, 150}, &error);
    ASSERT_TRUE(kept && whole) << error;
    kept->RetainFrames(true);
    const SceneTextures keptTextures = MakeTextures(*kept);
    const SceneTextures wholeTextures = MakeTextures(*whole);

    const Scene scenes[] = {
        {"first frame"},
        {"the same again", 10, 0, 20, false, false, true},
        {"a changed label", 10, 1},
        {"the panel moved", 23.5f, 1},
        {"a dialog over it", 23.5f, 1, 20, true},
        {"the dialog gone", 23.5f, 1},
        {"moving under the turned sprite", 23.5f, 1, 70},
        {"moved on", 23.5f, 1, 75.6f},
        {"drawn within a clip", 23.5f, 1, 75.6f, false, true},
        {"the clip gone", 23.5f, 1, 75.6f},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        Draw(*kept, keptTextures, scene);
        Draw(*whole, wholeTextures, scene);
        EXPECT_EQ(Pixels(*kept).pixels, Pixels(*whole).pixels);
        const std::vector<uint8_t>& redrawn = kept->RedrawnTiles();
        const int count = std::accumulate(redrawn.begin(), redrawn.end(), 0);
        ASSERT_EQ(redrawn.size(), 4u * 10u);  // 200 x 150 in tiles of 64 x 16
        if (scene.keepsAll) {
            EXPECT_EQ(count, 0);
        } else if (&scene != &scenes[0]) {
            EXPECT_LT(count, 40);  // the parts nothing changed in are kept
        }
    }

    // A texture destroyed in the middle of a frame is still drawn by it, and
    // a new one made then does not take its place.
    for (auto* device : {kept.get(), whole.get()}) {
        const SceneTextures& t = device == kept.get() ? keptTextures : wholeTextures;
        device->BeginFrame({20, 30, 40, 255});
        platform::QuadDraw q;
        q.texture = t.labels[2];
        q.dest = {100, 100, 30, 9};
        device->DrawQuad(q);
        device->DestroyTexture(t.labels[2]);
        q.texture = device->CreateTexture(Pattern(30, 9, 20));
        q.dest.y = 120;
        device->DrawQuad(q);
        device->EndFrame();
    }
    EXPECT_EQ(Pixels(*kept).pixels, Pixels(*whole).pixels);
    EXPECT_EQ(kept->TextureCount(), whole->TextureCount());

    // Read before the frame's end, and drawn into after.
    for (auto* device : {kept.get(), whole.get()}) {
        const SceneTextures& t = device == kept.get() ? keptTextures : wholeTextures;
        device->BeginFrame({20, 30, 40, 255});
        platform::QuadDraw q;
        q.texture = t.panel;
        q.dest = {0, 0, 80, 40};
        device->DrawQuad(q);
        Pixels(*device);
        q.dest = {90, 90, 80, 40};
        device->DrawQuad(q);
        device->EndFrame();
    }
    EXPECT_EQ(Pixels(*kept).pixels, Pixels(*whole).pixels);
    Draw(*kept, keptTextures, scenes[0]);
    Draw(*whole, wholeTextures, scenes[0]);
    EXPECT_EQ(Pixels(*kept).pixels, Pixels(*whole).pixels);

    // One the frame being kept does not draw is given back at once (a
    // screen-sized picture replaced by its copy); one it draws, at its end.
    kept->BeginFrame({20, 30, 40, 255});
    platform::QuadDraw q;
    q.texture = keptTextures.labels[0];
    q.dest = {10, 10, 30, 9};
    kept->DrawQuad(q);
    const int before = kept->TextureCount();
    kept->DestroyTexture(keptTextures.labels[1]);
    EXPECT_EQ(kept->TextureCount(), before - 1);
    kept->DestroyTexture(keptTextures.labels[0]);
    EXPECT_EQ(kept->TextureCount(), before - 1);
    kept->EndFrame();
    EXPECT_EQ(kept->TextureCount(), before - 2);
}

}  // namespace
