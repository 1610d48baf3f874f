#include "game/art/sprite_paint.h"

namespace game::sprites {

namespace {

// Paints the rows of `s` (a band of its picture, or all of it).
void PaintBackground(PaintSurface& s, int kind) {
    const float W = static_cast<float>(s.width());
    const float H = static_cast<float>(s.height());
    const float S = s.Scale();
    auto gradient = [&](Color top, Color bottom) { pp::PaintVerticalGradient(s, top, bottom); };
    switch (kind) {
        case 0: {  // quantum: interference of waves
            gradient(Rgb(34, 10, 60), Rgb(6, 4, 22));
            const Vec2 sources[3] = {
                {0.2f * W, 0.25f * H}, {0.85f * W, 0.45f * H}, {0.4f * W, 0.85f * H}};
            s.Shade([&](Vec2 p) {
                float v = 0;
                for (Vec2 c : sources) v += std::sin(Vec2::Distance(p, c) / S * 38);
                float band = Smooth(1.6f, 2.6f, v);
                return Rgb(170, 110, 255, 0.16f * band);
            });
            pp::PaintStarfield(s, 60, S * 0.006f, Rgb(220, 190, 255), 1);
            break;
        }
        case 1: {  // molecular: soft bubbles in water
            gradient(Rgb(8, 58, 78), Rgb(3, 18, 36));
            Scatter rng(2);
            for (int i = 0; i < 26; ++i) {
                Vec2 c{rng.Range(0, W), rng.Range(0, H)};
                float r = S * rng.Range(0.04f, 0.16f);
                pp::PaintGlow(s, c, r, Rgb(120, 230, 255, 0.12f), 1.2f);
                pp::PaintRing(s, c, r * 0.8f, S * 0.004f, Rgb(160, 240, 255, 0.18f));
            }
            break;
        }
        case 2: {  // cellular: tissue
            gradient(Rgb(72, 14, 40), Rgb(24, 4, 18));
            s.Shade([&](Vec2 p) {
                float n = Fbm(p.x / S * 6, p.y / S * 6, 4, 3);
                float cells = 1 - std::fabs(2 * Fbm(p.x / S * 9 + 4, p.y / S * 9, 3, 4) - 1);
                return Rgb(255, 120, 160, 0.1f * n + 0.14f * Smooth(0.82f, 0.96f, cells));
            });
            break;
        }
        case 3: {  // earth: sky and clouds
            gradient(Rgb(36, 110, 190), Rgb(10, 38, 90));
            s.Shade([&](Vec2 p) {
                float n = Fbm(p.x / S * 2.5f, p.y / S * 6, 5, 5);
                return White(0.3f * Smooth(0.52f, 0.8f, n));
            });
            break;
        }
        case 4: {  // solar: near space, warm light from a corner
            gradient(Rgb(12, 14, 38), Rgb(2, 3, 12));
            pp::PaintGlow(s, {W * 1.05f, -H * 0.05f}, S * 1.1f, Rgb(255, 190, 110, 0.3f), 1.8f);
            pp::PaintStarfield(s, 90, S * 0.006f, White(), 6);
            break;
        }
        case 5: {  // stellar: a dense starfield and a faint nebula
            gradient(Rgb(8, 10, 30), Rgb(2, 2, 10));
            s.Shade([&](Vec2 p) {
                float n = Fbm(p.x / S * 2.2f + 2, p.y / S * 2.2f, 5, 7);
                return Rgb(90, 120, 255, 0.22f * Smooth(0.5f, 0.85f, n));
            });
            pp::PaintStarfield(s, 220, S * 0.006f, White(), 8);
            break;
        }
        case 6: {  // galactic: the band of a galaxy across the sky
            gradient(Rgb(20, 8, 36), Rgb(4, 2, 12));
            s.Shade([&](Vec2 p) {
                Vec2 q{p.x / W - 0.5f, p.y / H - 0.5f};
                float across = (q.x * 0.8f + q.y * 0.6f);
                float band = std::exp(-across * across * 40);
                float n = Fbm(p.x / S * 3, p.y / S * 3, 5, 9);
                return Rgb(230, 180, 255,
                           std::clamp(band * (0.25f + 0.5f * n) - 0.05f, 0.0f, 0.6f));
            });
            pp::PaintStarfield(s, 160, S * 0.005f, White(), 10);
            break;
        }
        default: {  // cosmic: the web of filaments between galaxy clusters
            gradient(Rgb(4, 6, 20), Rgb(1, 1, 6));
            s.Shade([&](Vec2 p) {
                float n = Fbm(p.x / S * 3, p.y / S * 3, 5, 11);
                float ridge = 1 - std::fabs(2 * n - 1);
                float web = std::pow(ridge, 6.0f);
                return Rgb(110, 130, 255, std::clamp(web * 0.8f, 0.0f, 0.8f));
            });
            pp::PaintStarfield(s, 70, S * 0.004f, Rgb(200, 210, 255), 12);
            break;
        }
    }
}

}  // namespace

// One picture per scale of the universe, from the quantum foam to the
// cosmic web: deep gradients with the texture of that scale.
Image Background(int w, int h, int kind, int bandRows) {
    Image image = Paint(
        w, h, [kind](Frame& f) { PaintBackground(f.s, kind); }, bandRows);
    w = image.width;
    h = image.height;
    // The edges fade out: a picture that shrinks below the screen during a
    // zoom sinks into the dark behind it instead of showing its frame.
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float band = 0.1f * std::min(W, H);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float edge =
                std::min(std::min(x + 0.5f, W - x - 0.5f), std::min(y + 0.5f, H - y - 0.5f));
            uint8_t* p = image.At(x, y);
            p[3] = static_cast<uint8_t>(std::lround(p[3] * Smooth(0, band, edge)));
        }
    return image;
}
}  // namespace game::sprites
