#include <gtest/gtest.h>

#include "engine/render/procedural/painters.h"
#include "game/art/sprite_paint.h"

namespace {

namespace pp = engine::procedural;

// The first pixel where two images differ, or "" when they are the same.
std::string FirstDifference(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height)
        return "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " against " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int k = 0; k < 4; ++k)
                if (a.At(x, y)[k] != b.At(x, y)[k])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                           std::to_string(k);
    return "";
}

// Shapes that cross band edges, lie wholly outside a band or poke past the
// picture, every blend, a Shade and a full-surface Fill.
void PaintScene(pp::PaintSurface& s) {
    const float W = static_cast<float>(s.width());
    const float H = static_cast<float>(s.height());
    pp::PaintVerticalGradient(s, engine::Color{0.1f, 0.2f, 0.5f, 1},
                              engine::Color{0.9f, 0.3f, 0.1f, 0.6f});
    s.Shade([&](engine::Vec2 p) { return engine::Color{1, 1, 1, 0.3f * p.x / W}; });
    pp::PaintGlow(s, {W * 0.5f, H * 0.4f}, H * 0.3f, engine::Color{1, 0.8f, 0.2f, 0.7f}, 1.5f);
    pp::PaintRing(s, {W * 0.3f, H * 0.7f}, W * 0.2f, 1.5f, engine::Color{0, 1, 0, 0.8f});
    pp::PaintDisc(s, {W * 0.9f, -2}, 6, engine::Color::White(), pp::BlendOp::Add);
    pp::PaintDisc(s, {W * 0.2f, H * 0.2f}, 4, engine::Color::White(), pp::BlendOp::Erase);
    pp::PaintStarfield(s, 20, 3, engine::Color::White(), 5);
    s.Fill(
        [&](engine::Vec2 p) {
            return engine::Vec2::Distance(p, {W, H}) - W * 0.4f;
        },
        [](engine::Vec2, float) {
            return engine::Color{0.5f, 0, 1, 0.5f};
        });
}

// Painting band by band (bands that do not divide the height, one row,
// the whole) writes the same bytes as painting the picture at once.
TEST(PaintBands, BandsWriteTheSamePixelsAsTheWholePicture) {
    const int w = 37;
    const int h = 53;
    pp::PaintSurface whole(w, h);
    PaintScene(whole);
    const engine::Image expected = whole.ToImage();
    for (int rows : {1, 7, 16, 52, 53}) {
        engine::Image banded(w, h);
        pp::PaintSurface s(w, h, 0, rows);
        for (int y = 0; y < h; y += rows) {
            s.SetBand(y, y + rows);
            PaintScene(s);
            s.WriteRows(banded);
        }
        EXPECT_EQ(FirstDifference(banded, expected), "") << rows << " rows a band";
    }
}

TEST(PaintBands, ABandPaintsOnlyItsRowsInThePicturesCoordinates) {
    pp::PaintSurface s(10, 20, 5, 8);
    EXPECT_EQ(s.width(), 10);
    EXPECT_EQ(s.height(), 20);
    EXPECT_FLOAT_EQ(s.Scale(), 10);
    s.Blend(3, 4, engine::Color::White(), 1);  // above the band
    s.Blend(3, 8, engine::Color::White(), 1);  // below it
    s.Blend(3, 6, engine::Color::White(), 1);
    EXPECT_EQ(s.At(3, 4).a, 0);
    EXPECT_EQ(s.At(3, 8).a, 0);
    EXPECT_EQ(s.At(3, 6).a, 1);
    const engine::Image rows = s.ToImage();
    EXPECT_EQ(rows.height, 3);
    EXPECT_EQ(rows.At(3, 1)[3], 255);

    // Rows of the band written over a picture replace what was there; the
    // rest is left alone.
    engine::Image picture(10, 20);
    for (uint8_t& b : picture.pixels) b = 9;
    s.WriteRows(picture);
    EXPECT_EQ(picture.At(3, 4)[0], 9);
    EXPECT_EQ(picture.At(0, 5)[3], 0);
    EXPECT_EQ(picture.At(3, 6)[3], 255);
    EXPECT_EQ(picture.At(3, 8)[0], 9);
}

// Every universe background, painted in small bands, is the picture
// painted at once (random scatter, large glows and Shade included).
TEST(PaintBands, EveryBackgroundIsTheSameBandByBand) {
    for (int kind = 0; kind <= 7; ++kind) {
        const engine::Image whole = game::sprites::Background(45, 80, kind, 80);
        const engine::Image banded = game::sprites::Background(45, 80, kind, 11);
        EXPECT_EQ(FirstDifference(banded, whole), "") << "kind " << kind;
    }
}

}  // namespace
