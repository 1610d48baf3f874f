#include "game/art/sprite_paint.h"

namespace game::sprites {

namespace {

// Obstacles are neon tubes: a dark core inside a bright rim, in greys that
// each set tints. A bar is this profile across its width and a cap the same
// profile turned about the bar's end, so the two meet without a seam. Opaque:
// the bar is drawn over the inner half of its caps.
Color TubeProfile(float d) {
    float rim = Smooth(0.62f, 0.8f, d);
    float core = 0.42f + 0.2f * (1 - d * d);
    float v = core + (1 - core) * rim;
    return Color(v, v, v, 1);
}
}  // namespace

Image ObstacleBar(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float half = f.s.height() * 0.5f;
        f.s.Shade([&](Vec2 p) {
            float dist = std::fabs(p.y - half);
            float coverage = std::clamp(half - dist, 0.0f, 1.0f);
            Color c = TubeProfile(std::min(dist / half, 1.0f));
            return c.WithAlpha(c.a * coverage);
        });
    });
}

Image ObstacleCap(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float radius = f.U(0.5f) - 0.5f;
        f.s.Shade([&](Vec2 p) {
            float dist = Vec2::Distance(p, f.c);
            float coverage = std::clamp(radius - dist + 0.5f, 0.0f, 1.0f);
            Color c = TubeProfile(std::min(dist / radius, 1.0f));
            return c.WithAlpha(c.a * coverage);
        });
    });
}

// The axle of a turning part: a bright disc with a dark ring and a bolt.
Image ObstacleHub(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 2);
        SphereLook look;
        look.ambient = 0.55f;
        pp::PaintSphere(f.s, f.c, f.U(0.36f), look);
        pp::PaintRing(f.s, f.c, f.U(0.25f), f.U(0.05f), Rgb(40, 40, 60, 0.8f));
        pp::PaintPolygon(f.s, sdf::RegularPoints(f.c, f.U(0.12f), 6, 0), Rgb(70, 70, 90));
    });
}

// Zone fills are stretched to any rectangle: one even colour that stretches without a trace.
Image ObstacleFill(int w, int h) {
    return Paint(w, h, [](Frame& f) { f.s.Shade([](Vec2) { return White(); }); });
}

// An updraft's mark: a chevron pointing up.
Image ObstacleChevron(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Vec2 left = f.P(0.16f, 0.7f), apex = f.P(0.5f, 0.3f), right = f.P(0.84f, 0.7f);
        pp::PaintGlow(f.s, apex, f.U(0.45f), White(0.25f), 2);
        pp::PaintCapsule(f.s, left, apex, f.U(0.09f), White());
        pp::PaintCapsule(f.s, apex, right, f.U(0.09f), White());
    });
}

// A slow zone's mark: a lazy swirl winding in to a still centre.
Image ObstacleEddy(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const int steps = 72;
        Vec2 last = f.c;
        for (int i = 0; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            float angle = t * 2.4f * 2 * kPi;
            float r = f.U(0.04f + 0.4f * t);
            Vec2 p = f.c + Vec2{std::cos(angle), std::sin(angle)} * r;
            if (i > 0)
                pp::PaintCapsule(f.s, last, p, f.U(0.035f) * (0.4f + 0.6f * t),
                                 White(0.45f + 0.55f * t));
            last = p;
        }
        pp::PaintDisc(f.s, f.c, f.U(0.06f), White());
    });
}
}  // namespace game::sprites
