/*
 * Draws every catalogue sprite at half size and checks the pixels against rules chosen by name
 * prefix: "obj-" sprites are round and one unit wide, "bg-" sprites are opaque near the corner and
 * 1920 units high. A second test feeds a hand-made white disc to the resampler and checks its
 * colour and alpha at several sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_ops.h"
#include "engine/render/sprite.h"
#include "game/art/sprite_catalog.h"

namespace {

// Takes fractions from 0 to 1, where 1 is the last pixel and not one past it. With a width of 64,
// 0.5 gives 31.5, cut to column 31.
int Alpha(const engine::Image& image, float fx, float fy) {
    return image.At(static_cast<int>(fx * (image.width - 1)),
                    static_cast<int>(fy * (image.height - 1)))[3];
}

TEST(SpriteCatalog, EveryNameIsRegisteredAndDrawsAtAnySize) {
    engine::SpriteRegistry registry;
    game::RegisterGameSprites(registry);
    // Equal counts together with the lookups below also catch a registered sprite that is absent
    // from the name list.
    ASSERT_EQ(registry.All().size(), game::GameSpriteNames().size());
    for (std::string_view name : game::GameSpriteNames()) {
        const engine::Sprite* sprite = registry.Find(std::string(name));
        ASSERT_NE(sprite, nullptr) << name;
        const bool object = name.substr(0, 4) == "obj-";
        const bool background = name.substr(0, 3) == "bg-";
        // Half size keeps this quick; the painters work in proportions.
        const int w = sprite->Width() / 2;
        const int h = sprite->Height() / 2;
        engine::Image image = sprite->Source()->PixelsAt(w, h);
        ASSERT_EQ(image.width, w) << name;
        long long ink = 0;
        for (size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i];
        // A fully opaque image would sum to 255 * w * h, so the bar is an average coverage of 5
        // percent.
        EXPECT_GT(ink, 255LL * w * h / 20) << name << " draws (almost) nothing";
        if (object) {
            // Round bodies: solid in the middle, clear in the corners, as their colliders are.
            EXPECT_GT(Alpha(image, 0.5f, 0.5f), 120) << name;
            EXPECT_EQ(Alpha(image, 0, 0), 0) << name;
            EXPECT_EQ(Alpha(image, 1, 1), 0) << name;
            EXPECT_FLOAT_EQ(sprite->WorldSize().x, 1)
                << name;  // the object's scale is its diameter
        }
        if (background) {
            EXPECT_EQ(Alpha(image, 0.1f, 0.1f), 255) << name;
            EXPECT_FLOAT_EQ(sprite->WorldSize().y, 1920) << name;
        }
        const engine::SpriteBorder& b = sprite->Border();
        // Opposite borders may meet but not overlap, or the stretchable middle would get a
        // negative size.
        EXPECT_LE(b.left + b.right, sprite->Width()) << name;
        EXPECT_LE(b.bottom + b.top, sprite->Height()) << name;
    }
}

TEST(SpriteCatalog, ShrinkingKeepsColourAndDoesNotDarkenEdges) {
    // A white disc on transparent: a shrunk copy must stay white at its soft edge.
    engine::Image disc(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = disc.At(x, y);
            bool inside = (x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30 * 30;
            // Outside pixels are black as well as transparent, so averaging colour without
            // weighting by alpha would pull the edge towards grey.
            p[0] = p[1] = p[2] = inside ? 255 : 0;
            p[3] = inside ? 255 : 0;
        }
    for (int size : {32, 21, 5}) {
        engine::Image small = engine::Resample(disc, size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (small.At(x, y)[3] > 0) {
                    EXPECT_EQ(small.At(x, y)[0], 255) << size << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(small.At(size / 2, size / 2)[3], 255);
        // At size 5 a corner pixel covers about 12.8 source pixels each way, which reaches into
        // the disc; at 21 it covers about 3 and stays clear.
        if (size > 5) {
            EXPECT_EQ(small.At(0, 0)[3], 0);
        }
    }
}

}  // namespace
