#include "platform/sdl/software_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::BlendMode;
using platform::IntRect;
using platform::Rgba8;

struct Channels {
    double b, g, r, a;
};

Channels Split(uint32_t p) {
    return {static_cast<double>(p & 0xff), static_cast<double>((p >> 8) & 0xff),
            static_cast<double>((p >> 16) & 0xff), static_cast<double>(p >> 24)};
}

// What one pixel should become, in plain arithmetic.
Channels Expected(Channels s, Channels d, Rgba8 tint, BlendMode blend) {
    s = {s.b * tint.b / 255, s.g * tint.g / 255, s.r * tint.r / 255, s.a * tint.a / 255};
    const double a = s.a / 255;
    switch (blend) {
        case BlendMode::Opaque:
            return s;
        case BlendMode::Alpha:
            return {s.b * a + d.b * (1 - a), s.g * a + d.g * (1 - a), s.r * a + d.r * (1 - a),
                    s.a + d.a * (1 - a)};
        case BlendMode::Additive:
            return {std::min(255.0, s.b * a + d.b), std::min(255.0, s.g * a + d.g),
                    std::min(255.0, s.r * a + d.r), d.a};
    }
    return d;
}

// Texels whose alphas are often clear or opaque (as in sprites), otherwise anything.
std::vector<uint32_t> Texels(std::mt19937& random, int count) {
    std::vector<uint32_t> out(static_cast<size_t>(count));
    for (uint32_t& t : out) {
        t = random() & 0x00ffffffu;
        const uint32_t pick = random() % 4;
        const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
        t |= alpha << 24;
    }
    return out;
}

void ExpectNear(uint32_t got, Channels want, int x, int y) {
    const Channels g = Split(got);
    const double diff = std::max({std::fabs(g.b - want.b), std::fabs(g.g - want.g),
                                  std::fabs(g.r - want.r), std::fabs(g.a - want.a)});
    EXPECT_LE(diff, 1.5) << "pixel " << x << "," << y << " got " << std::hex << got;
}

// Scaled and one-to-one copies, every blend, tinted or not, clipped, partly
// off the target and with rows of lengths that are not whole groups of
// four: every pixel is what the plain formula gives, and nothing outside
// the clip changes.
TEST(SoftwareBlit, CopiesMatchThePlainFormulaForEveryPixel) {
    struct Case {
        const char* what;
        IntRect from, to, clip;
        Rgba8 tint;
        BlendMode blend;
    };
    const Rgba8 white{};
    const Rgba8 faded{255, 255, 255, 100};
    const Rgba8 tinted{200, 90, 30, 180};
    const IntRect all{0, 0, 40, 30};
    const Case cases[] = {
        {"alpha one to one", {0, 0, 16, 16}, {3, 2, 16, 16}, all, white, BlendMode::Alpha},
        {"alpha stretched", {2, 1, 5, 7}, {1, 1, 23, 19}, all, white, BlendMode::Alpha},
        {"alpha shrunk, faded", {0, 0, 16, 16}, {5, 4, 7, 9}, all, faded, BlendMode::Alpha},
        {"alpha tinted, clipped",
         {0, 0, 16, 16},
         {-6, -3, 37, 29},
         {4, 5, 13, 11},
         tinted,
         BlendMode::Alpha},
        {"additive tinted", {1, 1, 14, 14}, {2, 3, 30, 21}, all, tinted, BlendMode::Additive},
        {"additive untinted, off the edge",
         {0, 0, 16, 16},
         {30, 20, 17, 15},
         all,
         white,
         BlendMode::Additive},
        {"opaque one to one", {0, 0, 16, 16}, {0, 0, 16, 16}, all, white, BlendMode::Opaque},
        {"opaque tinted, stretched", {3, 3, 6, 6}, {2, 2, 21, 13}, all, tinted, BlendMode::Opaque},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> texels = Texels(random, 16 * 16);
        std::vector<uint32_t> pixels = Texels(random, 40 * 30);
        const std::vector<uint32_t> before = pixels;
        platform::SoftwareCopy({pixels.data(), 40, 40, 30}, c.clip, {texels.data(), 16, 16, 16},
                               c.from, c.to, c.tint, c.blend);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const size_t at = static_cast<size_t>(y) * 40 + static_cast<size_t>(x);
                const bool drawn = x >= std::max(c.to.x, c.clip.x) &&
                                   x < std::min(c.to.x + c.to.w, c.clip.x + c.clip.w) &&
                                   y >= std::max(c.to.y, c.clip.y) &&
                                   y < std::min(c.to.y + c.to.h, c.clip.y + c.clip.h);
                if (!drawn) {
                    ASSERT_EQ(pixels[at], before[at]) << "pixel " << x << "," << y;
                    continue;
                }
                // The texel under the pixel's centre.
                const int tx =
                    c.from.x + static_cast<int>(std::floor((x - c.to.x + 0.5) * c.from.w / c.to.w));
                const int ty =
                    c.from.y + static_cast<int>(std::floor((y - c.to.y + 0.5) * c.from.h / c.to.h));
                const uint32_t texel = texels[static_cast<size_t>(ty) * 16 + tx];
                ExpectNear(pixels[at], Expected(Split(texel), Split(before[at]), c.tint, c.blend),
                           x, y);
            }
    }
}

// Turned copies: a pixel is drawn when its centre, turned back about the
// rectangle's centre, lies in the rectangle, and shows the texel there
// (mirrored when asked); pixels whose centre lies on an edge or between two
// texels may go either way.
TEST(SoftwareBlit, TurnedCopiesShowTheTexelUnderEachPixelCentre) {
    struct Case {
        const char* what;
        float degrees;
        bool flipX, flipY;
        platform::FRect from, where;
        IntRect clip;
        Rgba8 tint;
        BlendMode blend;
    };
    const IntRect all{0, 0, 40, 30};
    const Case cases[] = {
        {"a quarter turn",
         90,
         false,
         false,
         {0, 0, 16, 16},
         {8, 4, 20, 12},
         all,
         {},
         BlendMode::Alpha},
        {"thirty degrees, mirrored across",
         30,
         true,
         false,
         {2, 0, 12, 16},
         {5, 3, 27, 19},
         all,
         {255, 255, 255, 140},
         BlendMode::Alpha},
        {"backwards, mirrored down, clipped",
         -200,
         false,
         true,
         {0, 4, 16, 9},
         {-3, 6, 33, 15},
         {6, 2, 21, 17},
         {90, 200, 255, 255},
         BlendMode::Additive},
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> texels = Texels(random, 16 * 16);
        std::vector<uint32_t> pixels = Texels(random, 40 * 30);
        const std::vector<uint32_t> before = pixels;
        platform::SoftwareCopyTurned(
            {pixels.data(), 40, 40, 30}, c.clip, {texels.data(), 16, 16, 16},
            {c.from, c.where, c.degrees, c.flipX, c.flipY}, c.tint, c.blend);
        const double rad = c.degrees * 3.14159265358979323846 / 180;
        const double hx = c.where.w / 2.0, hy = c.where.h / 2.0;
        int drawn = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const size_t at = static_cast<size_t>(y) * 40 + static_cast<size_t>(x);
                const double t = x + 0.5 - (c.where.x + hx), s = y + 0.5 - (c.where.y + hy);
                // Across and down the rectangle, 0 to 1.
                const double u = (t * std::cos(rad) + s * std::sin(rad) + hx) / (2 * hx);
                const double v = (s * std::cos(rad) - t * std::sin(rad) + hy) / (2 * hy);
                const double tu = c.from.x + (c.flipX ? 1 - u : u) * c.from.w;
                const double tv = c.from.y + (c.flipY ? 1 - v : v) * c.from.h;
                const auto near = [](double a) { return std::fabs(a - std::round(a)) < 1e-3; };
                if (near(tu) || near(tv) || near(u) || near(v)) continue;
                const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                                    y < c.clip.y + c.clip.h;
                if (!inClip || u < 0 || u >= 1 || v < 0 || v >= 1) {
                    ASSERT_EQ(pixels[at], before[at]) << "pixel " << x << "," << y;
                    continue;
                }
                ++drawn;
                const uint32_t texel = texels[static_cast<size_t>(std::floor(tv)) * 16 +
                                              static_cast<size_t>(std::floor(tu))];
                ExpectNear(pixels[at], Expected(Split(texel), Split(before[at]), c.tint, c.blend),
                           x, y);
            }
        EXPECT_GT(drawn, 100);
    }
}

TEST(SoftwareBlit, FillsMatchThePlainFormulaWithinTheClip) {
    const IntRect rects[] = {{2, 1, 13, 3}, {-4, 6, 9, 2}, {10, 7, 30, 1}};
    const IntRect clip{0, 0, 20, 9};
    const Rgba8 colours[] = {{40, 200, 90, 255}, {40, 200, 90, 130}, {250, 120, 10, 60}};
    const BlendMode blends[] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque};
    std::mt19937 random(3);
    for (BlendMode blend : blends)
        for (Rgba8 colour : colours) {
            SCOPED_TRACE(static_cast<int>(blend));
            SCOPED_TRACE(static_cast<int>(colour.a));
            std::vector<uint32_t> pixels = Texels(random, 24 * 10);
            const std::vector<uint32_t> before = pixels;
            platform::SoftwareFill({pixels.data(), 24, 24, 10}, clip, rects, 3, colour, blend);
            const uint32_t packed = (uint32_t{colour.a} << 24) | (uint32_t{colour.r} << 16) |
                                    (uint32_t{colour.g} << 8) | colour.b;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 24; ++x) {
                    const size_t at = static_cast<size_t>(y) * 24 + static_cast<size_t>(x);
                    const bool inRect =
                        std::any_of(std::begin(rects), std::end(rects), [&](const IntRect& r) {
                            return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                        });
                    if (!inRect || x >= clip.w || y >= clip.h) {
                        ASSERT_EQ(pixels[at], before[at]) << "pixel " << x << "," << y;
                        continue;
                    }
                    ExpectNear(pixels[at], Expected(Split(packed), Split(before[at]), {}, blend), x,
                               y);
                }
        }
}

}  // namespace
