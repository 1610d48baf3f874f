#include "game/art/sprite_catalog.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/procedural/noise.h"
#include "engine/render/procedural/painters.h"
#include "engine/render/procedural/shapes.h"
#include "engine/render/sprite.h"

namespace game {
namespace {

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vec2;
using engine::procedural::BlendOp;
using engine::procedural::Fbm;
using engine::procedural::PaintSurface;
using engine::procedural::Scatter;
using engine::procedural::SphereLook;
namespace sdf = engine::procedural::sdf;
namespace pp = engine::procedural;

constexpr float kPi = engine::kPi;

Color White(float a = 1) {
    return Color::White().WithAlpha(a);
}
Color Rgb(int r, int g, int b, float a = 1) {
    return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                            static_cast<uint8_t>(b))
        .WithAlpha(a);
}
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Proportional coordinates: 0..1 across the sprite (the shorter side for S).
struct Frame {
    PaintSurface& s;
    float S;
    Vec2 c;
    Vec2 P(float x, float y) const { return {x * s.width(), y * s.height()}; }
    float U(float v) const { return v * S; }
    Vec2 At(float dx, float dy) const { return c + Vec2{dx, dy} * S; }
};

template <class F>
Image Paint(int w, int h, F&& body) {
    PaintSurface s(w, h);
    Frame f{s, s.Scale(), {w * 0.5f, h * 0.5f}};
    body(f);
    return s.ToImage();
}

// A soft dark outline, then the shape: icons stay readable on any background.
void OutlinedPolygon(Frame& f, const std::vector<Vec2>& pts, float outline, Color edge,
                     const std::function<Color(Vec2)>& fill) {
    f.s.Fill(
        sdf::Bounds(pts, outline + 2), [&](Vec2 p) { return sdf::Polygon(p, pts) - outline; },
        [&](Vec2, float) { return edge; });
    pp::PaintPolygon(f.s, pts, fill);
}

std::vector<Vec2> Scaled(const Frame& f, std::initializer_list<Vec2> unit) {
    std::vector<Vec2> out;
    for (Vec2 u : unit) out.push_back(f.P(u.x, u.y));
    return out;
}

// ------------------------------------------------------------------ objects

// Objects are drawn in light greys: the configuration tints them.

Image Quark(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.55f), 1.7f);
        for (int k = 0; k < 3; ++k)
            pp::PaintEllipseRing(f.s, f.c, {f.U(0.40f), f.U(0.14f)}, k * kPi / 3 + 0.3f,
                                 f.U(0.016f), White(0.45f), BlendOp::Add);
        SphereLook look;
        look.ambient = 0.55f;
        look.specular = 0.75f;
        look.rim = 0.15f;
        pp::PaintSphere(f.s, f.c, f.U(0.27f), look);
        pp::PaintGlow(f.s, f.At(-0.06f, -0.07f), f.U(0.16f), White(0.5f), 2);
    });
}

Image Particle(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 1.5f);
        SphereLook look;
        look.ambient = 0.4f;
        pp::PaintSphere(f.s, f.c, f.U(0.38f), look);
        pp::PaintGlow(f.s, f.c, f.U(0.22f), White(0.35f), 1.5f);
        pp::PaintRing(f.s, f.c, f.U(0.445f), f.U(0.02f), White(0.7f));
    });
}

Image Nucleus(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        struct Ball {
            float x, y, depth, albedo;
        };
        std::vector<Ball> balls;
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3 + 0.25f;
            balls.push_back(
                {0.245f * std::cos(a), 0.245f * std::sin(a), 0, i % 2 == 0 ? 1.0f : 0.62f});
        }
        balls.push_back({0, 0, 0.5f, 0.62f});
        for (int i = 0; i < 3; ++i) {
            float a = i * 2 * kPi / 3 - 0.6f;
            balls.push_back(
                {0.12f * std::cos(a), 0.12f * std::sin(a), 1, i % 2 == 0 ? 1.0f : 0.62f});
        }
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.25f), 2);
        for (const Ball& b : balls) {
            SphereLook look;
            look.ambient = 0.3f + 0.15f * b.depth;
            look.base = White(1).WithAlpha(1);
            float albedo = b.albedo * (0.8f + 0.2f * b.depth);
            pp::PaintSphere(f.s, f.At(b.x, b.y), f.U(0.155f), look,
                            [albedo](Vec2, Vec2) { return albedo; });
        }
    });
}

Image Atom(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.22f), 1.4f);
        const float angles[3] = {0.35f, 0.35f + kPi / 3, 0.35f + 2 * kPi / 3};
        for (float a : angles)
            pp::PaintEllipseRing(f.s, f.c, {f.U(0.44f), f.U(0.15f)}, a, f.U(0.018f), White(0.8f));
        SphereLook look;
        look.ambient = 0.45f;
        pp::PaintGlow(f.s, f.c, f.U(0.2f), White(0.6f), 1.5f);
        pp::PaintSphere(f.s, f.c, f.U(0.11f), look);
        const float at[3] = {0.6f, 2.4f, 4.3f};
        for (int i = 0; i < 3; ++i) {
            Vec2 e = f.c + Vec2{f.U(0.44f) * std::cos(at[i]), f.U(0.15f) * std::sin(at[i])}.Rotated(
                               angles[i]);
            pp::PaintGlow(f.s, e, f.U(0.07f), White(0.8f), 1.5f);
            pp::PaintDisc(f.s, e, f.U(0.03f), White());
        }
    });
}

Image Molecule(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float angles[3] = {-kPi / 2 - 0.15f, kPi / 6 + 0.1f, 5 * kPi / 6};
        Vec2 center = f.At(0, 0.02f);
        for (float a : angles)
            pp::PaintCapsule(f.s, center, center + Vec2{std::cos(a), std::sin(a)} * f.U(0.28f),
                             f.U(0.05f), White(0.75f));
        SphereLook look;
        for (float a : angles) {
            Vec2 p = center + Vec2{std::cos(a), std::sin(a)} * f.U(0.29f);
            pp::PaintSphere(f.s, p, f.U(0.15f), look, [](Vec2, Vec2) { return 0.8f; });
        }
        pp::PaintSphere(f.s, center, f.U(0.2f), look);
    });
}

Image Crystal(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        std::vector<Vec2> outer = sdf::RegularPoints(f.c, f.U(0.46f), 6, -kPi / 2);
        std::vector<Vec2> table = sdf::RegularPoints(f.At(-0.03f, -0.04f), f.U(0.22f), 6, -kPi / 2);
        const Vec2 light = Vec2{-0.55f, -0.8f}.Normalized();
        for (int i = 0; i < 6; ++i) {
            int j = (i + 1) % 6;
            std::vector<Vec2> facet = {outer[static_cast<size_t>(i)], outer[static_cast<size_t>(j)],
                                       table[static_cast<size_t>(j)],
                                       table[static_cast<size_t>(i)]};
            Vec2 mid = (outer[static_cast<size_t>(i)] + outer[static_cast<size_t>(j)]) * 0.5f - f.c;
            float shade = 0.45f + 0.5f * std::max(0.0f, Vec2::Dot(mid.Normalized(), light));
            pp::PaintPolygon(f.s, facet, Color(shade, shade, shade, 0.95f));
        }
        pp::PaintPolygon(f.s, table, [&](Vec2 p) {
            float t = std::clamp((p.y - table[0].y) / f.U(0.44f), 0.0f, 1.0f);
            float v = 1.0f - 0.2f * t;
            return Color(v, v, v, 0.95f);
        });
        for (int i = 0; i < 6; ++i) {
            size_t a = static_cast<size_t>(i);
            size_t b = static_cast<size_t>((i + 1) % 6);
            pp::PaintCapsule(f.s, outer[a], outer[b], f.U(0.008f), White(0.9f));
            pp::PaintCapsule(f.s, table[a], table[b], f.U(0.006f), White(0.8f));
            pp::PaintCapsule(f.s, outer[a], table[a], f.U(0.005f), White(0.6f));
        }
        Vec2 spark = f.At(-0.16f, -0.2f);
        pp::PaintGlow(f.s, spark, f.U(0.12f), White(0.8f), 2.2f);
        pp::PaintPolygon(f.s, sdf::RegularPoints(spark, f.U(0.1f), 4, 0, f.U(0.02f)), White(0.95f),
                         BlendOp::Add);
    });
}

Image Virus(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const int spikes = 14;
        SphereLook knob;
        knob.ambient = 0.45f;
        for (int i = 0; i < spikes; ++i) {
            float a = i * 2 * kPi / spikes + 0.1f * std::sin(i * 2.3f);
            Vec2 d{std::cos(a), std::sin(a)};
            pp::PaintCapsule(f.s, f.c + d * f.U(0.25f), f.c + d * f.U(0.41f), f.U(0.022f),
                             White(0.8f));
            pp::PaintSphere(f.s, f.c + d * f.U(0.425f), f.U(0.05f), knob);
        }
        SphereLook body;
        body.ambient = 0.35f;
        pp::PaintSphere(f.s, f.c, f.U(0.32f), body, [&](Vec2 p, Vec2) {
            float n = Fbm(p.x / f.S * 9, p.y / f.S * 9, 3, 7);
            return 0.78f + 0.3f * Smooth(0.45f, 0.7f, n);
        });
    });
}

Image Cell(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        f.s.Fill(
            sdf::Around(f.c, f.U(0.47f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.465f)); },
            [&](Vec2 p, float) {
                float n = Fbm(p.x / f.S * 5, p.y / f.S * 5, 4, 11);
                float r = Vec2::Distance(p, f.c) / f.U(0.465f);
                return White(0.32f + 0.22f * n + 0.25f * r * r);
            });
        pp::PaintRing(f.s, f.c, f.U(0.45f), f.U(0.035f), White(0.95f));
        pp::PaintRing(f.s, f.c, f.U(0.415f), f.U(0.02f), White(0.35f));
        Scatter rng(5);
        for (int i = 0; i < 6; ++i) {
            float a = rng.Range(0, 2 * kPi);
            float r = rng.Range(0.2f, 0.33f);
            Vec2 p = f.At(r * std::cos(a), r * std::sin(a));
            float ang = rng.Range(0, kPi);
            f.s.Fill(
                sdf::Around(p, f.U(0.08f)),
                [&](Vec2 q) {
                    return sdf::Ellipse(q, p, {f.U(0.06f), f.U(0.025f)}, ang);
                },
                [](Vec2, float) { return White(0.7f); });
        }
        SphereLook look;
        look.ambient = 0.5f;
        Vec2 nucleus = f.At(0.06f, -0.04f);
        pp::PaintSphere(f.s, nucleus, f.U(0.16f), look, [](Vec2, Vec2) { return 0.72f; });
        pp::PaintDisc(f.s, nucleus + Vec2{f.U(0.03f), f.U(0.03f)}, f.U(0.05f),
                      Color(0.45f, 0.45f, 0.45f, 0.8f));
    });
}

Image Creature(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        std::vector<Vec2> outline;
        for (int i = 0; i < 64; ++i) {
            float a = i * 2 * kPi / 64;
            float r = 0.43f * (1 + 0.045f * std::sin(3 * a + 0.5f) + 0.02f * std::sin(7 * a));
            outline.push_back(f.At(r * std::cos(a), r * std::sin(a) * 0.94f + 0.02f));
        }
        SphereLook look;
        look.ambient = 0.42f;
        look.specular = 0.35f;
        pp::PaintPolygon(f.s, outline, [&](Vec2 p) {
            float n = Fbm(p.x / f.S * 7, p.y / f.S * 7, 3, 21);
            return pp::SphereColor(p, f.c, f.U(0.45f), look, 0.88f + 0.16f * n);
        });
        // Feelers.
        for (int side = -1; side <= 1; side += 2) {
            Vec2 base = f.At(0.1f * side, -0.36f);
            Vec2 tip = f.At(0.2f * side, -0.47f);
            pp::PaintCapsule(f.s, base, tip, f.U(0.014f), White(0.85f));
            pp::PaintSphere(f.s, tip, f.U(0.03f), look);
        }
        for (int side = -1; side <= 1; side += 2) {
            Vec2 eye = f.At(0.13f * side, -0.06f);
            pp::PaintDisc(f.s, eye, f.U(0.09f), White());
            pp::PaintDisc(f.s, eye + Vec2{f.U(0.015f), f.U(0.015f)}, f.U(0.048f), Rgb(20, 20, 28));
            pp::PaintDisc(f.s, eye + Vec2{-f.U(0.005f), -f.U(0.01f)}, f.U(0.017f), White());
        }
        // A small smile: the lower half of an ellipse band.
        Vec2 mouth = f.At(0, 0.1f);
        f.s.Fill(
            sdf::Around(mouth, f.U(0.1f)),
            [&](Vec2 p) {
                float d = sdf::EllipseRing(p, mouth, {f.U(0.07f), f.U(0.045f)}, 0, f.U(0.02f));
                return p.y < mouth.y ? std::max(d, mouth.y - p.y) : d;
            },
            [](Vec2, float) { return Rgb(40, 30, 40, 0.85f); });
    });
}

struct Crater {
    Vec2 c;
    float r;
};

float CraterShade(Vec2 p, const std::vector<Crater>& craters) {
    float a = 1;
    for (const Crater& k : craters) {
        float d = Vec2::Distance(p, k.c) / k.r;
        if (d < 1)
            a *= 0.74f + 0.2f * d * d;
        else if (d < 1.18f)
            a *= 1.1f;
    }
    return a;
}

std::vector<Crater> Craters(const Frame& f, int count, float spread, float minR, float maxR,
                            uint32_t seed) {
    Scatter rng(seed);
    std::vector<Crater> out;
    for (int i = 0; i < count; ++i) {
        float a = rng.Range(0, 2 * kPi);
        float r = spread * std::sqrt(rng.Next());
        out.push_back({f.At(r * std::cos(a), r * std::sin(a)), f.U(rng.Range(minR, maxR))});
    }
    return out;
}

Image Rock(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        std::vector<Vec2> outline;
        for (int i = 0; i < 28; ++i) {
            float a = i * 2 * kPi / 28;
            float r =
                0.4f +
                0.06f * (Fbm(std::cos(a) * 1.6f + 3, std::sin(a) * 1.6f + 3, 3, 3) - 0.5f) * 2;
            outline.push_back(f.At(r * std::cos(a), r * std::sin(a)));
        }
        auto craters = Craters(f, 5, 0.28f, 0.04f, 0.08f, 9);
        SphereLook look;
        look.ambient = 0.3f;
        look.specular = 0.12f;
        pp::PaintPolygon(f.s, outline, [&](Vec2 p) {
            float n = Fbm(p.x / f.S * 8, p.y / f.S * 8, 4, 17);
            return pp::SphereColor(p, f.c, f.U(0.46f), look,
                                   (0.68f + 0.45f * n) * CraterShade(p, craters));
        });
    });
}

Image Moon(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        auto craters = Craters(f, 11, 0.36f, 0.03f, 0.09f, 23);
        SphereLook look;
        look.ambient = 0.22f;
        look.specular = 0.1f;
        pp::PaintSphere(f.s, f.c, f.U(0.46f), look, [&](Vec2 p, Vec2) {
            float n = Fbm(p.x / f.S * 4, p.y / f.S * 4, 4, 29);
            float maria = Smooth(0.5f, 0.62f, Fbm(p.x / f.S * 2.2f + 5, p.y / f.S * 2.2f, 3, 31));
            return (0.82f + 0.28f * n - 0.22f * maria) * CraterShade(p, craters);
        });
    });
}

Image Planet(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 2.5f);
        SphereLook look;
        look.ambient = 0.22f;
        look.specular = 0.3f;
        pp::PaintSphere(f.s, f.c, f.U(0.44f), look, [&](Vec2, Vec2 n) {
            // Noise on the sphere's surface, so continents curve with it.
            float nz = std::sqrt(std::max(0.0f, 1 - n.SqrLength()));
            float u = n.x / (1.35f + nz) * 3.2f;
            float v = n.y / (1.35f + nz) * 3.2f;
            float land = Smooth(0.5f, 0.56f, Fbm(u + 4, v + 1, 5, 41));
            float cloud = Smooth(0.58f, 0.72f, Fbm(u * 1.6f + 9, v * 3 + 2, 4, 43));
            float ground = 0.6f + 0.4f * land;
            return ground + (1.25f - ground) * cloud * 0.8f;
        });
        pp::PaintRing(f.s, f.c, f.U(0.445f), f.U(0.022f), White(0.45f), BlendOp::Add);
    });
}

Image GasGiant(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        SphereLook look;
        look.ambient = 0.28f;
        look.specular = 0.22f;
        look.shininess = 14;
        Vec2 spot = f.At(0.12f, 0.11f);
        pp::PaintSphere(f.s, f.c, f.U(0.46f), look, [&](Vec2 p, Vec2 n) {
            float y = n.y;
            float turbulence = Fbm(n.x * 2.5f + 3, y * 9, 4, 51);
            float bands = 0.5f + 0.5f * std::sin(y * 17 + turbulence * 4);
            float fine = 0.5f + 0.5f * std::sin(y * 46 + turbulence * 7);
            float a = 0.72f + 0.22f * bands + 0.08f * fine;
            float e = sdf::Ellipse(p, spot, {f.U(0.09f), f.U(0.05f)}, -0.1f) / f.U(0.05f);
            if (e < 0)
                a *= 0.78f + 0.1f * (1 + e);
            else if (e < 0.35f)
                a *= 1.08f;
            return a;
        });
    });
}

Image Star(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.75f), 1.25f);
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 4;
            float len = i % 2 == 0 ? 0.5f : 0.36f;
            f.s.Fill(
                sdf::Around(f.c, f.U(len)),
                [&](Vec2 p) {
                    return sdf::Ellipse(p, f.c, {f.U(len), f.U(0.025f)}, a);
                },
                [&](Vec2 p, float) {
                    float t = 1 - Vec2::Distance(p, f.c) / f.U(len);
                    return White(0.7f * t * t);
                },
                BlendOp::Add);
        }
        SphereLook look;
        look.ambient = 0.86f;
        look.specular = 0.3f;
        look.rim = 0.35f;
        pp::PaintSphere(f.s, f.c, f.U(0.25f), look, [&](Vec2 p, Vec2) {
            return 0.92f + 0.1f * Fbm(p.x / f.S * 18, p.y / f.S * 18, 3, 61);
        });
        pp::PaintGlow(f.s, f.c, f.U(0.2f), White(0.6f), 1.2f);
    });
}

Image Nebula(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.46f), White(0.55f), 1.6f, BlendOp::Over);
        f.s.Shade([&](Vec2 p) {
            Vec2 q = (p - f.c) / f.S;
            float warp = Fbm(q.x * 3 + 1, q.y * 3 + 7, 3, 71);
            float n = Fbm(q.x * 3.2f + warp * 1.5f, q.y * 3.2f - warp, 5, 73);
            float r = q.Length() / 0.48f;
            float density = Smooth(0.38f, 0.72f, n) * (1 - Smooth(0.55f, 1.0f, r));
            float tone = 0.62f + 0.38f * Fbm(q.x * 6 + 3, q.y * 6, 3, 79);
            return Color(tone, tone, tone, std::clamp(density * 1.15f, 0.0f, 0.95f));
        });
        Scatter rng(83);
        for (int i = 0; i < 7; ++i) {
            Vec2 p = f.At(rng.Range(-0.28f, 0.28f), rng.Range(-0.28f, 0.28f));
            pp::PaintGlow(f.s, p, f.U(rng.Range(0.03f, 0.06f)), White(0.9f), 2);
            pp::PaintDisc(f.s, p, f.U(0.008f), White(), BlendOp::Add);
        }
    });
}

Image Galaxy(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.25f), 2);
        pp::PaintSpiral(f.s, f.c, f.U(0.5f), 2, 1.5f, White(), 91);
        pp::PaintGlow(f.s, f.c, f.U(0.1f), White(0.9f), 1.5f);
    });
}

Image Cluster(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 1.6f);
        pp::PaintGlow(f.s, f.c, f.U(0.3f), White(0.6f), 1.4f);
        Scatter rng(97);
        for (int i = 0; i < 16; ++i) {
            float a = rng.Range(0, 2 * kPi);
            float r = 0.36f * std::sqrt(rng.Next());
            Vec2 p = f.At(r * std::cos(a), r * std::sin(a));
            float size = f.U(rng.Range(0.035f, 0.085f));
            if (rng.Next() < 0.4f) {
                pp::PaintSpiral(f.s, p, size * 1.3f, 2, 1.3f, White(),
                                static_cast<uint32_t>(i) + 100);
            } else {
                float ang = rng.Range(0, kPi);
                float squash = rng.Range(0.45f, 0.9f);
                f.s.Fill(
                    sdf::Around(p, size),
                    [&](Vec2 q) {
                        return sdf::Ellipse(q, p, {size, size * squash}, ang);
                    },
                    [&](Vec2 q, float) {
                        Vec2 d = (q - p).Rotated(-ang);
                        float t = 1 - Vec2{d.x / size, d.y / (size * squash)}.Length();
                        return White(std::clamp(t * t * 1.4f, 0.0f, 1.0f));
                    },
                    BlendOp::Add);
            }
        }
    });
}

// ------------------------------------------------------------------ icons

// Icons are drawn in their own colours and shown untinted.

Color Vertical(Color top, Color bottom, const Frame& f, Vec2 p, float y0 = 0, float y1 = 1) {
    return Color::Lerp(top, bottom, (p.y / f.s.height() - y0) / (y1 - y0));
}

void Coin(Frame& f, Color rim, Color top, Color bottom, Color emboss) {
    pp::PaintDisc(f.s, f.At(0, 0.02f), f.U(0.47f), rim.WithAlpha(0.5f));  // a soft shadow below
    pp::PaintDisc(f.s, f.c, f.U(0.46f), rim);
    f.s.Fill(
        sdf::Around(f.c, f.U(0.42f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.41f)); },
        [&](Vec2 p, float) { return Vertical(top, bottom, f, p, 0.1f, 0.9f); });
    pp::PaintRing(f.s, f.c, f.U(0.33f), f.U(0.025f), emboss);
    // Shine along the upper left.
    f.s.Fill(
        sdf::Around(f.c, f.U(0.42f)),
        [&](Vec2 p) {
            return std::max(sdf::Ring(p, f.c, f.U(0.37f), f.U(0.03f)),
                            (p.x - f.c.x) + (p.y - f.c.y) + f.U(0.1f));
        },
        [](Vec2, float) { return White(0.55f); });
}

Image Energy(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), Rgb(255, 220, 60, 0.45f), 2.2f);
        auto bolt = Scaled(f, {{0.60f, 0.05f},
                               {0.22f, 0.56f},
                               {0.47f, 0.56f},
                               {0.37f, 0.95f},
                               {0.80f, 0.40f},
                               {0.55f, 0.40f},
                               {0.72f, 0.05f}});
        OutlinedPolygon(f, bolt, f.U(0.035f), Rgb(150, 70, 0), [&](Vec2 p) {
            return Vertical(Rgb(255, 247, 140), Rgb(255, 170, 20), f, p, 0.05f, 0.95f);
        });
        auto shine = Scaled(f, {{0.60f, 0.11f}, {0.33f, 0.50f}, {0.42f, 0.50f}, {0.66f, 0.11f}});
        pp::PaintPolygon(f.s, shine, White(0.55f));
    });
}

Image MergeCoin(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(150, 92, 10), Rgb(255, 226, 110), Rgb(235, 150, 30), Rgb(190, 115, 20));
        pp::PaintRing(f.s, f.At(-0.075f, 0), f.U(0.12f), f.U(0.035f), Rgb(175, 100, 15));
        pp::PaintRing(f.s, f.At(0.075f, 0), f.U(0.12f), f.U(0.035f), Rgb(175, 100, 15));
    });
}

Image UpgradeCoin(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(60, 80, 120), Rgb(220, 235, 255), Rgb(130, 160, 210), Rgb(90, 115, 160));
        auto arrow = Scaled(f, {{0.5f, 0.26f},
                                {0.70f, 0.48f},
                                {0.58f, 0.48f},
                                {0.58f, 0.72f},
                                {0.42f, 0.72f},
                                {0.42f, 0.48f},
                                {0.30f, 0.48f}});
        pp::PaintPolygon(f.s, arrow, Rgb(50, 85, 150));
    });
}

Image Gem(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), Rgb(240, 120, 255, 0.35f), 2.2f);
        Vec2 tl = f.P(0.29f, 0.2f), tr = f.P(0.71f, 0.2f), l = f.P(0.07f, 0.40f),
             r = f.P(0.93f, 0.40f), b = f.P(0.5f, 0.92f);
        Vec2 cl = f.P(0.36f, 0.40f), cr = f.P(0.64f, 0.40f);
        std::vector<Vec2> outline = {tl, tr, r, b, l};
        f.s.Fill(
            sdf::Bounds(outline, f.U(0.05f)),
            [&](Vec2 p) { return sdf::Polygon(p, outline) - f.U(0.03f); },
            [](Vec2, float) { return Rgb(90, 10, 110); });
        auto facet = [&](std::vector<Vec2> pts, Color c) { pp::PaintPolygon(f.s, pts, c); };
        facet({tl, tr, cr, cl}, Rgb(255, 170, 255));
        facet({l, tl, cl}, Rgb(235, 110, 245));
        facet({tr, r, cr}, Rgb(200, 70, 220));
        facet({l, cl, b}, Rgb(215, 80, 230));
        facet({cl, cr, b}, Rgb(245, 130, 250));
        facet({cr, r, b}, Rgb(160, 40, 190));
        pp::PaintPolygon(f.s, Scaled(f, {{0.33f, 0.24f}, {0.5f, 0.24f}, {0.42f, 0.37f}}),
                         White(0.6f));
    });
}

Image IncomeSecond(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(150, 92, 10), Rgb(255, 226, 110), Rgb(235, 150, 30), Rgb(190, 115, 20));
        pp::PaintCapsule(f.s, f.c, f.At(0, -0.2f), f.U(0.03f), Rgb(120, 60, 5));
        pp::PaintCapsule(f.s, f.c, f.At(0.14f, 0.06f), f.U(0.03f), Rgb(120, 60, 5));
        pp::PaintDisc(f.s, f.c, f.U(0.045f), Rgb(120, 60, 5));
    });
}

Image Timeskip(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintDisc(f.s, f.c, f.U(0.46f), Rgb(30, 70, 160));
        f.s.Fill(
            sdf::Around(f.c, f.U(0.4f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.39f)); },
            [&](Vec2 p, float) {
                return Vertical(Rgb(250, 252, 255), Rgb(200, 220, 250), f, p, 0.1f, 0.9f);
            });
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6;
            Vec2 d{std::cos(a), std::sin(a)};
            pp::PaintCapsule(f.s, f.c + d * f.U(0.32f), f.c + d * f.U(0.35f), f.U(0.012f),
                             Rgb(60, 90, 150));
        }
        auto tri = [&](float x) {
            pp::PaintPolygon(f.s, Scaled(f, {{x, 0.36f}, {x + 0.16f, 0.5f}, {x, 0.64f}}),
                             Rgb(40, 120, 235));
        };
        tri(0.34f);
        tri(0.5f);
    });
}

Image Card(int w, int h, Color frame, Color inner) {
    return Paint(w, h, [=](Frame& f) {
        Rect outer{f.P(0.2f, 0.08f).x, f.P(0.2f, 0.08f).y, f.U(0.6f), f.U(0.84f)};
        pp::PaintRoundedRect(f.s, {outer.x, outer.y + f.U(0.02f), outer.width, outer.height},
                             f.U(0.08f), [](Vec2) { return Rgb(0, 0, 0, 0.3f); });
        pp::PaintRoundedRect(f.s, outer, f.U(0.08f), [&](Vec2 p) {
            return Color::Lerp(frame, Color(frame.r * 0.7f, frame.g * 0.7f, frame.b * 0.7f),
                               (p.y - outer.y) / outer.height);
        });
        Rect in{outer.x + f.U(0.05f), outer.y + f.U(0.05f), outer.width - f.U(0.1f),
                outer.height - f.U(0.1f)};
        pp::PaintRoundedRect(f.s, in, f.U(0.05f), [&](Vec2 p) {
            return Color::Lerp(inner, Color(inner.r * 0.85f, inner.g * 0.85f, inner.b * 0.85f),
                               (p.y - in.y) / in.height);
        });
        auto star = sdf::RegularPoints(f.c, f.U(0.17f), 5, -kPi / 2, f.U(0.075f));
        OutlinedPolygon(f, star, f.U(0.02f), Color(frame.r * 0.5f, frame.g * 0.5f, frame.b * 0.5f),
                        [](Vec2) { return Rgb(255, 255, 255); });
    });
}

// Light rising out of an open box whose mouth spans x0..x1 at height y, fading upwards.
void LightBeam(Frame& f, float x0, float x1, float y) {
    auto beam = Scaled(f, {{x0, y}, {x1, y}, {x1 + 0.14f, 0.0f}, {x0 - 0.14f, 0.0f}});
    const float top = f.P(0, y).y;
    pp::PaintPolygon(
        f.s, beam,
        [&](Vec2 p) { return Rgb(255, 245, 190, 0.45f * std::clamp(p.y / top, 0.0f, 1.0f)); },
        BlendOp::Add);
}

// A crate; opened, its lid stands tilted above it and light pours out.
Image Crate(int w, int h, Color wood, Color band, bool shiny, bool open = false) {
    return Paint(w, h, [=](Frame& f) {
        Rect box{f.P(0.1f, 0.22f).x, f.P(0.1f, 0.22f).y, f.U(0.8f), f.U(0.68f)};
        Color dark(wood.r * 0.55f, wood.g * 0.55f, wood.b * 0.55f);
        if (open) {
            box = {f.P(0.1f, 0.36f).x, f.P(0.1f, 0.36f).y, f.U(0.8f), f.U(0.56f)};
            pp::PaintGlow(f.s, f.P(0.5f, 0.34f), f.U(0.5f), Rgb(255, 235, 150, 0.9f), 1.4f);
            LightBeam(f, 0.14f, 0.86f, 0.38f);
        }
        pp::PaintRoundedRect(f.s,
                             {box.x - f.U(0.02f), box.y - f.U(0.02f), box.width + f.U(0.04f),
                              box.height + f.U(0.04f)},
                             f.U(0.07f), [&](Vec2) { return dark; });
        pp::PaintRoundedRect(f.s, box, f.U(0.05f), [&](Vec2 p) {
            float plank = std::fmod((p.y - box.y) / f.U(0.17f), 1.0f);
            float grain = 0.9f + 0.1f * Fbm(p.x / f.S * 3, p.y / f.S * 30, 3, 5);
            float seam = plank < 0.06f ? 0.75f : 1.0f;
            float k = grain * seam;
            return Color(wood.r * k, wood.g * k, wood.b * k);
        });
        if (open) {
            // The inside, dark, along the top of the box; the lid tilted up behind.
            pp::PaintRoundedRect(
                f.s, {box.x + f.U(0.03f), box.y, box.width - f.U(0.06f), f.U(0.07f)}, f.U(0.02f),
                [&](Vec2) { return Color(dark.r * 0.5f, dark.g * 0.5f, dark.b * 0.5f); });
            auto lid = Scaled(f, {{0.12f, 0.25f}, {0.80f, 0.05f}, {0.86f, 0.17f}, {0.18f, 0.37f}});
            OutlinedPolygon(f, lid, f.U(0.02f), dark, [&](Vec2) { return band; });
        } else {
            Rect lid{box.x - f.U(0.03f), f.P(0, 0.14f).y, box.width + f.U(0.06f), f.U(0.16f)};
            pp::PaintRoundedRect(f.s, lid, f.U(0.05f), [&](Vec2 p) {
                return Vertical(Color(band.r * 1.1f, band.g * 1.1f, band.b * 1.1f),
                                Color(band.r * 0.7f, band.g * 0.7f, band.b * 0.7f), f, p, 0.14f,
                                0.3f);
            });
        }
        for (float x : {0.3f, 0.7f})
            pp::PaintRoundedRect(f.s, {f.P(x, 0).x - f.U(0.05f), box.y, f.U(0.1f), box.height},
                                 f.U(0.02f), [&](Vec2) { return band; });
        if (!open)
            pp::PaintRoundedRect(f.s, {f.c.x - f.U(0.07f), f.P(0, 0.3f).y, f.U(0.14f), f.U(0.14f)},
                                 f.U(0.03f), [](Vec2) { return Rgb(60, 50, 40); });
        if (shiny) {
            pp::PaintGlow(f.s, f.At(-0.22f, -0.22f), f.U(0.16f), White(0.9f), 2.5f);
            pp::PaintPolygon(f.s,
                             sdf::RegularPoints(f.At(-0.22f, -0.22f), f.U(0.1f), 4, 0, f.U(0.022f)),
                             White(), BlendOp::Add);
        }
    });
}

// A gift box; opened, its lid floats above it and light pours out.
Image FreeCrate(int w, int h, bool open = false) {
    return Paint(w, h, [open](Frame& f) {
        const float lift = open ? 0.14f : 0;
        Rect box{f.P(0.14f, 0.34f).x, f.P(0.14f, 0.34f).y, f.U(0.72f), f.U(0.56f)};
        Color ribbon = Rgb(255, 215, 60);
        if (open) {
            pp::PaintGlow(f.s, f.P(0.5f, 0.34f), f.U(0.48f), Rgb(255, 240, 160, 0.9f), 1.4f);
            LightBeam(f, 0.18f, 0.82f, 0.36f);
        }
        pp::PaintRoundedRect(f.s, box, f.U(0.05f), [&](Vec2 p) {
            return Vertical(Rgb(90, 220, 120), Rgb(30, 150, 70), f, p, 0.34f, 0.9f);
        });
        pp::PaintRoundedRect(f.s, {f.c.x - f.U(0.06f), box.y, f.U(0.12f), box.height}, 0,
                             [&](Vec2) { return ribbon; });
        Rect lid{f.P(0.1f, 0.24f - lift).x, f.P(0.1f, 0.24f - lift).y, f.U(0.8f), f.U(0.16f)};
        pp::PaintRoundedRect(f.s, lid, f.U(0.05f), [&](Vec2 p) {
            return Vertical(Rgb(120, 240, 150), Rgb(50, 175, 90), f, p, 0.24f - lift, 0.4f - lift);
        });
        pp::PaintRoundedRect(f.s, {f.c.x - f.U(0.06f), lid.y, f.U(0.12f), lid.height}, 0,
                             [&](Vec2) { return ribbon; });
        for (int side = -1; side <= 1; side += 2)
            pp::PaintEllipseRing(f.s, f.At(0.12f * side, -0.32f - lift), {f.U(0.11f), f.U(0.07f)},
                                 0.35f * side, f.U(0.045f), ribbon);
        pp::PaintDisc(f.s, f.At(0, -0.28f - lift), f.U(0.05f), Rgb(235, 180, 30));
    });
}

// "Free": a green ticket with a white star (a reward that costs nothing).
Image FreeIcon(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Rect ticket{f.P(0.06f, 0.24f).x, f.P(0.06f, 0.24f).y, f.U(0.88f), f.U(0.52f)};
        pp::PaintRoundedRect(f.s, {ticket.x, ticket.y + f.U(0.025f), ticket.width, ticket.height},
                             f.U(0.1f), [](Vec2) { return Rgb(0, 0, 0, 0.3f); });
        pp::PaintRoundedRect(f.s, ticket, f.U(0.1f), [&](Vec2 p) {
            return Vertical(Rgb(110, 235, 130), Rgb(35, 160, 75), f, p, 0.24f, 0.76f);
        });
        // Notches on both ends.
        pp::PaintDisc(f.s, f.P(0.06f, 0.5f), f.U(0.07f), White(), BlendOp::Erase);
        pp::PaintDisc(f.s, f.P(0.94f, 0.5f), f.U(0.07f), White(), BlendOp::Erase);
        auto star = sdf::RegularPoints(f.c, f.U(0.19f), 5, -kPi / 2, f.U(0.085f));
        pp::PaintPolygon(f.s, star, White());
    });
}

void AutoMergeSymbol(Frame& f, Color color) {
    pp::PaintDisc(f.s, f.At(-0.14f, 0.04f), f.U(0.15f), color);
    pp::PaintDisc(f.s, f.At(0.14f, 0.04f), f.U(0.15f), color.WithAlpha(0.8f));
    pp::PaintRing(f.s, f.c, f.U(0.33f), f.U(0.04f), color);
    pp::PaintPolygon(f.s, Scaled(f, {{0.78f, 0.18f}, {0.84f, 0.38f}, {0.66f, 0.32f}}), color);
    pp::PaintPolygon(f.s, Scaled(f, {{0.22f, 0.82f}, {0.16f, 0.62f}, {0.34f, 0.68f}}), color);
}

Image AutoMerge(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintDisc(f.s, f.c, f.U(0.46f), Rgb(30, 130, 170));
        AutoMergeSymbol(f, Rgb(220, 250, 255));
    });
}

Image AdIcon(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Rect screen{f.P(0.1f, 0.2f).x, f.P(0.1f, 0.2f).y, f.U(0.8f), f.U(0.56f)};
        pp::PaintRoundedRect(f.s, screen, f.U(0.08f), [&](Vec2 p) {
            return Vertical(Rgb(255, 110, 90), Rgb(210, 50, 60), f, p, 0.2f, 0.76f);
        });
        pp::PaintPolygon(f.s, Scaled(f, {{0.42f, 0.34f}, {0.64f, 0.48f}, {0.42f, 0.62f}}), White());
        pp::PaintCapsule(f.s, f.P(0.36f, 0.86f), f.P(0.64f, 0.86f), f.U(0.03f), Rgb(210, 50, 60));
        pp::PaintCapsule(f.s, f.P(0.5f, 0.76f), f.P(0.5f, 0.86f), f.U(0.03f), Rgb(210, 50, 60));
    });
}

// Powers: a round badge in the power's colour with a white symbol.
template <class Symbol>
Image PowerBadge(int w, int h, Color color, Symbol&& symbol) {
    return Paint(w, h, [&](Frame& f) {
        pp::PaintDisc(f.s, f.At(0, 0.015f), f.U(0.47f), Rgb(0, 0, 0, 0.3f));
        pp::PaintDisc(f.s, f.c, f.U(0.46f),
                      Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f));
        f.s.Fill(
            sdf::Around(f.c, f.U(0.42f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.415f)); },
            [&](Vec2 p, float) {
                Color top(std::min(color.r * 1.25f, 1.0f), std::min(color.g * 1.25f, 1.0f),
                          std::min(color.b * 1.25f, 1.0f));
                return Vertical(top, color, f, p, 0.08f, 0.92f);
            });
        f.s.Fill(
            sdf::Around(f.c, f.U(0.42f)),
            [&](Vec2 p) {
                return std::max(sdf::Circle(p, f.At(0, -0.1f), f.U(0.32f)),
                                sdf::Circle(p, f.c, f.U(0.38f)));
            },
            [](Vec2, float) { return White(0.18f); });
        symbol(f);
    });
}

Image PowerDrag(int w, int h) {
    return PowerBadge(w, h, Rgb(80, 160, 255), [](Frame& f) {
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2;
            Vec2 d{std::cos(a), std::sin(a)};
            Vec2 n{-d.y, d.x};
            pp::PaintCapsule(f.s, f.c, f.c + d * f.U(0.2f), f.U(0.035f), White());
            Vec2 tip = f.c + d * f.U(0.31f);
            pp::PaintPolygon(
                f.s,
                {tip, f.c + d * f.U(0.19f) + n * f.U(0.09f), f.c + d * f.U(0.19f) - n * f.U(0.09f)},
                White());
        }
    });
}

Image PowerAttract(int w, int h) {
    return PowerBadge(w, h, Rgb(235, 70, 90), [](Frame& f) {
        Vec2 c = f.At(0, 0.02f);
        f.s.Fill(
            sdf::Around(c, f.U(0.3f)),
            [&](Vec2 p) {
                float arc = sdf::Ring(p, c, f.U(0.17f), f.U(0.1f));
                if (p.y < c.y) arc = std::max(arc, c.y - p.y);
                float legL =
                    sdf::Segment(p, c + Vec2{-f.U(0.17f), 0}, c + Vec2{-f.U(0.17f), -f.U(0.2f)}) -
                    f.U(0.05f);
                float legR =
                    sdf::Segment(p, c + Vec2{f.U(0.17f), 0}, c + Vec2{f.U(0.17f), -f.U(0.2f)}) -
                    f.U(0.05f);
                return std::min({arc, legL, legR});
            },
            [](Vec2, float) { return White(); });
        for (int side = -1; side <= 1; side += 2)
            pp::PaintRoundedRect(
                f.s,
                {c.x + side * f.U(0.17f) - f.U(0.055f), c.y - f.U(0.27f), f.U(0.11f), f.U(0.08f)},
                f.U(0.015f), [](Vec2) { return Rgb(60, 60, 70); });
    });
}

Image PowerSpeed(int w, int h) {
    return PowerBadge(w, h, Rgb(255, 150, 30), [](Frame& f) {
        for (float x : {-0.13f, 0.07f}) {
            Vec2 a = f.At(x, -0.18f), b = f.At(x + 0.14f, 0), c = f.At(x, 0.18f);
            pp::PaintCapsule(f.s, a, b, f.U(0.045f), White());
            pp::PaintCapsule(f.s, b, c, f.U(0.045f), White());
        }
    });
}

Image PowerIncome(int w, int h) {
    return PowerBadge(w, h, Rgb(60, 190, 90), [](Frame& f) {
        for (int i = 0; i < 3; ++i) {
            Rect coin{f.P(0.3f, 0).x, f.P(0, 0.62f - i * 0.1f).y, f.U(0.3f), f.U(0.09f)};
            pp::PaintRoundedRect(f.s, coin, f.U(0.045f), [](Vec2) { return Rgb(255, 220, 90); });
            pp::PaintRoundedRect(f.s, {coin.x, coin.y + f.U(0.055f), coin.width, f.U(0.035f)},
                                 f.U(0.017f), [](Vec2) { return Rgb(210, 150, 30); });
        }
        auto arrow = Scaled(f, {{0.70f, 0.22f},
                                {0.82f, 0.38f},
                                {0.74f, 0.38f},
                                {0.74f, 0.56f},
                                {0.66f, 0.56f},
                                {0.66f, 0.38f},
                                {0.58f, 0.38f}});
        pp::PaintPolygon(f.s, arrow, White());
    });
}

Image PowerDiscount(int w, int h) {
    return PowerBadge(w, h, Rgb(170, 90, 230), [](Frame& f) {
        auto tag = Scaled(f, {{0.26f, 0.42f},
                              {0.44f, 0.24f},
                              {0.74f, 0.24f},
                              {0.74f, 0.76f},
                              {0.44f, 0.76f},
                              {0.26f, 0.58f}});
        pp::PaintPolygon(f.s, tag, White());
        pp::PaintDisc(f.s, f.P(0.37f, 0.5f), f.U(0.035f), Rgb(120, 60, 170));
        pp::PaintRing(f.s, f.P(0.54f, 0.38f), f.U(0.04f), f.U(0.025f), Rgb(120, 60, 170));
        pp::PaintRing(f.s, f.P(0.66f, 0.62f), f.U(0.04f), f.U(0.025f), Rgb(120, 60, 170));
        pp::PaintCapsule(f.s, f.P(0.67f, 0.33f), f.P(0.53f, 0.67f), f.U(0.016f), Rgb(120, 60, 170));
    });
}

Image PowerAutoMerge(int w, int h) {
    return PowerBadge(w, h, Rgb(40, 180, 200), [](Frame& f) { AutoMergeSymbol(f, White()); });
}

// ------------------------------------------------------------------ backgrounds

// One picture per scale of the universe, from the quantum foam to the
// cosmic web: deep gradients with the texture of that scale.
Image Background(int w, int h, int kind) {
    PaintSurface s(w, h);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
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
    // The edges fade out: a picture that shrinks below the screen during a
    // zoom sinks into the dark behind it instead of showing its frame.
    Image image = s.ToImage();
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

// ------------------------------------------------------------------ UI

Image Panel(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Rect r{0, 0, static_cast<float>(f.s.width()), static_cast<float>(f.s.height())};
        pp::PaintRoundedRect(f.s, r, f.U(0.3f), [&](Vec2 p) {
            return Vertical(White(), Color(0.9f, 0.9f, 0.92f), f, p);
        });
        f.s.Fill(
            r,
            [&](Vec2 p) {
                return std::fabs(sdf::RoundedBox(p, f.c, {r.width / 2 - 1.5f, r.height / 2 - 1.5f},
                                                 f.U(0.3f) - 1.5f)) -
                       1.0f;
            },
            [](Vec2, float) { return White(0.9f); });
    });
}

Image Button(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const float radius = f.U(0.34f);
        pp::PaintRoundedRect(f.s, {0, 0, W, H}, radius,
                             [](Vec2) { return Color(0.58f, 0.58f, 0.6f); });
        pp::PaintRoundedRect(f.s, {0, 0, W, H - f.U(0.09f)}, radius, [&](Vec2 p) {
            return Vertical(White(), Color(0.84f, 0.84f, 0.86f), f, p, 0, 0.9f);
        });
        pp::PaintRoundedRect(f.s, {f.U(0.12f), f.U(0.06f), W - f.U(0.24f), f.U(0.16f)}, f.U(0.08f),
                             [](Vec2) { return White(0.45f); });
    });
}

Image CardBack(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Rect r{0, 0, static_cast<float>(f.s.width()), static_cast<float>(f.s.height())};
        pp::PaintRoundedRect(f.s, r, f.U(0.22f), [](Vec2) { return Color(0.78f, 0.78f, 0.8f); });
        Rect in{3, 3, r.width - 6, r.height - 6};
        pp::PaintRoundedRect(f.s, in, f.U(0.22f) - 3, [&](Vec2 p) {
            return Vertical(White(), Color(0.94f, 0.94f, 0.96f), f, p);
        });
    });
}

Image Tab(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        // Rounded on top only: the rectangle runs on below the bottom edge.
        pp::PaintRoundedRect(f.s, {0, 0, W, H * 1.6f}, f.U(0.3f), [&](Vec2 p) {
            return Vertical(White(), Color(0.86f, 0.86f, 0.88f), f, p);
        });
    });
}

Image Shadow(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Vec2 half{f.s.width() * 0.5f - f.U(0.3f), f.s.height() * 0.5f - f.U(0.3f)};
        f.s.Shade([&](Vec2 p) {
            float d = sdf::RoundedBox(p, f.c, half, f.U(0.1f));
            float t = std::clamp(1 - d / f.U(0.3f), 0.0f, 1.0f);
            return Color(0, 0, 0, 0.55f * t * t * (3 - 2 * t));
        });
    });
}

Image Bar(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        pp::PaintRoundedRect(f.s, {0, 0, W, H}, H / 2, [&](Vec2 p) {
            return Vertical(White(), Color(0.82f, 0.82f, 0.85f), f, p);
        });
    });
}

Image Glow(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        f.s.Shade([&](Vec2 p) {
            float r = Vec2::Distance(p, f.c) / f.U(0.5f);
            return White(std::exp(-r * r * 4.5f) * std::clamp((1 - r) * 6, 0.0f, 1.0f));
        });
    });
}

Image Circle(int w, int h) {
    return Paint(w, h, [](Frame& f) { pp::PaintDisc(f.s, f.c, f.U(0.5f) - 1, White()); });
}

Image RingSprite(int w, int h) {
    return Paint(w, h, [](Frame& f) { pp::PaintRing(f.s, f.c, f.U(0.45f), f.U(0.08f), White()); });
}

Image Arrow(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        auto shape = Scaled(f, {{0.38f, 0.06f},
                                {0.62f, 0.06f},
                                {0.62f, 0.5f},
                                {0.84f, 0.5f},
                                {0.5f, 0.94f},
                                {0.16f, 0.5f},
                                {0.38f, 0.5f}});
        OutlinedPolygon(f, shape, f.U(0.035f), Rgb(20, 20, 40, 0.7f), [](Vec2) { return White(); });
    });
}

Image Lock(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Vec2 top = f.At(0, -0.1f);
        f.s.Fill(
            sdf::Around(top, f.U(0.3f)),
            [&](Vec2 p) {
                float d = sdf::Ring(p, top, f.U(0.17f), f.U(0.075f));
                if (p.y > top.y) d = std::max(d, p.y - top.y);
                float legs = std::min(sdf::Segment(p, top + Vec2{-f.U(0.17f), 0},
                                                   top + Vec2{-f.U(0.17f), f.U(0.1f)}),
                                      sdf::Segment(p, top + Vec2{f.U(0.17f), 0},
                                                   top + Vec2{f.U(0.17f), f.U(0.1f)})) -
                             f.U(0.0375f);
                return std::min(d, legs);
            },
            [](Vec2, float) { return Color(0.75f, 0.77f, 0.82f); });
        Rect body{f.P(0.2f, 0.42f).x, f.P(0.2f, 0.42f).y, f.U(0.6f), f.U(0.46f)};
        pp::PaintRoundedRect(f.s, body, f.U(0.08f), [&](Vec2 p) {
            return Vertical(Rgb(255, 210, 80), Rgb(215, 140, 20), f, p, 0.42f, 0.88f);
        });
        pp::PaintDisc(f.s, f.P(0.5f, 0.6f), f.U(0.06f), Rgb(90, 50, 10));
        pp::PaintCapsule(f.s, f.P(0.5f, 0.6f), f.P(0.5f, 0.74f), f.U(0.025f), Rgb(90, 50, 10));
    });
}

Image Sparkle(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.32f), White(0.6f), 2);
        pp::PaintPolygon(f.s, sdf::RegularPoints(f.c, f.U(0.48f), 4, -kPi / 2, f.U(0.07f)), White(),
                         BlendOp::Add);
    });
}

Image Checkmark(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintCapsule(f.s, f.P(0.2f, 0.52f), f.P(0.42f, 0.74f), f.U(0.08f), White());
        pp::PaintCapsule(f.s, f.P(0.42f, 0.74f), f.P(0.82f, 0.26f), f.U(0.08f), White());
    });
}

// ------------------------------------------------------------------ effects

// The rim of a wall: a bright line along the bottom edge with a glow that
// rises from it and dies away (stretched along the wall, turned to face in).
Image WallRim(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float H = static_cast<float>(f.s.height());
        f.s.Shade([&](Vec2 p) {
            float v = (H - p.y) / H;  // 0 at the bright edge
            float line = std::clamp((0.09f - v) * H * 0.5f, 0.0f, 1.0f);
            float glow = 0.42f * std::exp(-v * 5.5f);
            return White(std::max(line, glow));
        });
    });
}

// ------------------------------------------------------------------ obstacles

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

// ------------------------------------------------------------------ the list

struct Entry {
    const char* name;
    int width;
    int height;
    engine::SpriteGenerator generator;
    float pixelsPerUnit = 1;
    engine::SpriteBorder border{};
};

std::vector<Entry> Catalog() {
    using Gen = engine::SpriteGenerator;
    auto card = [](Color frame, Color inner) -> Gen {
        return [=](int w, int h) { return Card(w, h, frame, inner); };
    };
    auto crate = [](Color wood, Color band, bool shiny, bool open = false) -> Gen {
        return [=](int w, int h) { return Crate(w, h, wood, band, shiny, open); };
    };
    const Color wood = Rgb(180, 120, 65), woodBand = Rgb(110, 70, 35);
    const Color copper = Rgb(200, 110, 60), copperBand = Rgb(150, 75, 35);
    const Color silver = Rgb(170, 180, 195), silverBand = Rgb(110, 120, 140);
    const Color gold = Rgb(245, 190, 60), goldBand = Rgb(185, 120, 20);
    const Color paladium = Rgb(175, 130, 235), paladiumBand = Rgb(110, 70, 170);
    auto bg = [](int kind) -> Gen { return [=](int w, int h) { return Background(w, h, kind); }; };
    // Objects are one world unit across at scale 1 (the object's scale is its diameter).
    const float object = 256;
    const float bgUnits = 0.25f;  // 270 x 480 pixels cover the 1080 x 1920 canvas
    return {
        {"obj-quark", 256, 256, Quark, object},
        {"obj-particle", 256, 256, Particle, object},
        {"obj-nucleus", 256, 256, Nucleus, object},
        {"obj-atom", 256, 256, Atom, object},
        {"obj-molecule", 256, 256, Molecule, object},
        {"obj-crystal", 256, 256, Crystal, object},
        {"obj-virus", 256, 256, Virus, object},
        {"obj-cell", 256, 256, Cell, object},
        {"obj-creature", 256, 256, Creature, object},
        {"obj-rock", 256, 256, Rock, object},
        {"obj-moon", 256, 256, Moon, object},
        {"obj-planet", 256, 256, Planet, object},
        {"obj-gas-giant", 256, 256, GasGiant, object},
        {"obj-star", 256, 256, Star, object},
        {"obj-nebula", 256, 256, Nebula, object},
        {"obj-galaxy", 256, 256, Galaxy, object},
        {"obj-cluster", 256, 256, Cluster, object},
        {"icon-energy", 128, 128, Energy},
        {"icon-merge-coin", 128, 128, MergeCoin},
        {"icon-gem", 128, 128, Gem},
        {"icon-income-second", 128, 128, IncomeSecond},
        {"icon-timeskip", 128, 128, Timeskip},
        {"icon-card-common", 128, 128, card(Rgb(150, 155, 165), Rgb(225, 228, 235))},
        {"icon-card-rare", 128, 128, card(Rgb(60, 130, 235), Rgb(190, 220, 255))},
        {"icon-card-epic", 128, 128, card(Rgb(160, 70, 230), Rgb(230, 200, 255))},
        {"icon-crate-free", 128, 128, [](int w, int h) { return FreeCrate(w, h); }},
        {"icon-crate-wood", 128, 128, crate(wood, woodBand, false)},
        {"icon-crate-copper", 128, 128, crate(copper, copperBand, false)},
        {"icon-crate-silver", 128, 128, crate(silver, silverBand, true)},
        {"icon-crate-gold", 128, 128, crate(gold, goldBand, true)},
        {"icon-crate-paladium", 128, 128, crate(paladium, paladiumBand, true)},
        {"icon-crate-free_open", 128, 128, [](int w, int h) { return FreeCrate(w, h, true); }},
        {"icon-crate-wood_open", 128, 128, crate(wood, woodBand, false, true)},
        {"icon-crate-copper_open", 128, 128, crate(copper, copperBand, false, true)},
        {"icon-crate-silver_open", 128, 128, crate(silver, silverBand, true, true)},
        {"icon-crate-gold_open", 128, 128, crate(gold, goldBand, true, true)},
        {"icon-crate-paladium_open", 128, 128, crate(paladium, paladiumBand, true, true)},
        {"icon-free", 128, 128, FreeIcon},
        {"icon-auto-merge", 128, 128, AutoMerge},
        {"icon-ad", 128, 128, AdIcon},
        {"icon-upgrade-coin", 128, 128, UpgradeCoin},
        {"power-drag", 128, 128, PowerDrag},
        {"power-attract", 128, 128, PowerAttract},
        {"power-speed", 128, 128, PowerSpeed},
        {"power-income", 128, 128, PowerIncome},
        {"power-discount", 128, 128, PowerDiscount},
        {"power-auto-merge", 128, 128, PowerAutoMerge},
        {"bg-quantum", 270, 480, bg(0), bgUnits},
        {"bg-molecular", 270, 480, bg(1), bgUnits},
        {"bg-cellular", 270, 480, bg(2), bgUnits},
        {"bg-earth", 270, 480, bg(3), bgUnits},
        {"bg-solar", 270, 480, bg(4), bgUnits},
        {"bg-stellar", 270, 480, bg(5), bgUnits},
        {"bg-galactic", 270, 480, bg(6), bgUnits},
        {"bg-cosmic", 270, 480, bg(7), bgUnits},
        {"ui-panel", 96, 96, Panel, 1, {32, 32, 32, 32}},
        {"ui-button", 96, 96, Button, 1, {36, 40, 36, 36}},
        {"ui-card", 96, 96, CardBack, 1, {30, 30, 30, 30}},
        {"ui-tab", 96, 96, Tab, 1, {36, 8, 36, 36}},
        {"ui-shadow", 96, 96, Shadow, 1, {40, 40, 40, 40}},
        {"ui-bar", 64, 32, Bar, 1, {16, 16, 16, 16}},
        {"ui-glow", 128, 128, Glow},
        {"ui-circle", 128, 128, Circle},
        {"ui-ring", 128, 128, RingSprite},
        {"ui-arrow", 128, 128, Arrow},
        {"ui-lock", 128, 128, Lock},
        {"ui-sparkle", 64, 64, Sparkle},
        {"ui-checkmark", 64, 64, Checkmark},
        {"fx-wall-rim", 8, 64, WallRim},
        // Long and thin: drawn at a bar's length it is made near its own size.
        {"obstacle-bar", 1024, 32, ObstacleBar},
        {"obstacle-cap", 64, 64, ObstacleCap},
        {"obstacle-hub", 128, 128, ObstacleHub},
        {"obstacle-fill", 64, 64, ObstacleFill},
        {"obstacle-chevron", 64, 64, ObstacleChevron},
        {"obstacle-eddy", 128, 128, ObstacleEddy},
    };
}

}  // namespace

const std::vector<std::string_view>& GameSpriteNames() {
    static const std::vector<std::string_view> names = {
        // Objects, one look per family; the configuration tints them.
        "obj-quark",
        "obj-particle",
        "obj-nucleus",
        "obj-atom",
        "obj-molecule",
        "obj-crystal",
        "obj-virus",
        "obj-cell",
        "obj-creature",
        "obj-rock",
        "obj-moon",
        "obj-planet",
        "obj-gas-giant",
        "obj-star",
        "obj-nebula",
        "obj-galaxy",
        "obj-cluster",
        // Resources.
        "icon-energy",
        "icon-merge-coin",
        "icon-gem",
        "icon-income-second",
        "icon-timeskip",
        "icon-card-common",
        "icon-card-rare",
        "icon-card-epic",
        "icon-crate-free",
        "icon-crate-wood",
        "icon-crate-copper",
        "icon-crate-silver",
        "icon-crate-gold",
        "icon-crate-paladium",
        "icon-auto-merge",
        "icon-ad",
        "icon-upgrade-coin",
        "icon-free",
        // Opened crates: a crate's picture is its resource sprite, the open one that name +
        // "_open".
        "icon-crate-free_open",
        "icon-crate-wood_open",
        "icon-crate-copper_open",
        "icon-crate-silver_open",
        "icon-crate-gold_open",
        "icon-crate-paladium_open",
        // Powers.
        "power-drag",
        "power-attract",
        "power-speed",
        "power-income",
        "power-discount",
        "power-auto-merge",
        // Universe backgrounds, from the smallest scale to the largest.
        "bg-quantum",
        "bg-molecular",
        "bg-cellular",
        "bg-earth",
        "bg-solar",
        "bg-stellar",
        "bg-galactic",
        "bg-cosmic",
        // The screens' own pieces: panels, buttons and cards cut in nine, glows and marks.
        "ui-panel",
        "ui-button",
        "ui-card",
        "ui-tab",
        "ui-shadow",
        "ui-bar",
        "ui-glow",
        "ui-circle",
        "ui-ring",
        "ui-arrow",
        "ui-lock",
        "ui-sparkle",
        "ui-checkmark",
        // Effects of the universe.
        "fx-wall-rim",
        // Obstacle sets: tube bars and their round ends, axles, zone fills and marks.
        "obstacle-bar",
        "obstacle-cap",
        "obstacle-hub",
        "obstacle-fill",
        "obstacle-chevron",
        "obstacle-eddy",
    };
    return names;
}

void RegisterGameSprites(engine::SpriteRegistry& registry) {
    for (Entry& e : Catalog()) {
        engine::Sprite& sprite = registry.Register(
            e.name, e.width, e.height, std::move(e.generator), {0.5f, 0.5f}, e.pixelsPerUnit);
        sprite.SetBorder(e.border);
    }
}

}  // namespace game
