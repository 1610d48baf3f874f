#include "game/art/gizmo_sprites_firing.h"

#include "game/art/sprite_paint.h"

namespace game::sprites {
namespace {

// The gizmos' steel: a dark blue-grey body that each kind rims in its colour.
const Color kSteelDark = Rgb(34, 40, 58);
const Color kSteel = Rgb(70, 82, 108);
const Color kSteelLight = Rgb(150, 165, 190);

const Color kFlywheel = Rgb(255, 196, 84);  // amber
const Color kLazer = Rgb(70, 235, 255);     // cyan
const Color kSonic = Rgb(200, 170, 255);    // pale violet
const Color kSeeker = Rgb(255, 140, 50);    // orange

// A round housing: dark disc, a soft inner light and a bright rim.
void Housing(Frame& f, Vec2 center, float radius, Color rim) {
    pp::PaintGlow(f.s, center, radius * 1.35f, rim.WithAlpha(0.3f), 2);
    pp::PaintDisc(f.s, center, radius, kSteelDark);
    pp::PaintGlow(f.s, center - Vec2{radius, radius} * 0.25f, radius * 0.9f, kSteel.WithAlpha(0.7f),
                  1.5f);
    pp::PaintRing(f.s, center, radius - f.U(0.02f), f.U(0.035f), rim);
    pp::PaintRing(f.s, center, radius - f.U(0.065f), f.U(0.012f), White(0.35f));
}

}  // namespace

// Six spokes between a bright rim and a hub; it turns, so it has no up.
Image FlywheelWheel(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float rim = f.U(0.44f);
        pp::PaintGlow(f.s, f.c, f.U(0.5f), kFlywheel.WithAlpha(0.35f), 2);
        pp::PaintRing(f.s, f.c, rim, f.U(0.07f), kSteelDark);
        pp::PaintRing(f.s, f.c, rim, f.U(0.035f), kFlywheel);
        pp::PaintRing(f.s, f.c, rim - f.U(0.012f), f.U(0.01f), White(0.8f));
        for (int k = 0; k < 6; ++k) {
            const float a = k * kPi / 3;
            const Vec2 dir{std::cos(a), std::sin(a)};
            pp::PaintCapsule(f.s, f.c + dir * f.U(0.08f), f.c + dir * (rim - f.U(0.02f)),
                             f.U(0.045f), kSteelDark);
            pp::PaintCapsule(f.s, f.c + dir * f.U(0.08f), f.c + dir * (rim - f.U(0.02f)),
                             f.U(0.022f), kFlywheel.WithAlpha(0.95f));
        }
        // A notch on the rim, so the turning reads even where the spokes blur.
        pp::PaintDisc(f.s, f.c + Vec2{0, -rim}, f.U(0.045f), White());
        pp::PaintDisc(f.s, f.c, f.U(0.14f), kSteelDark);
        pp::PaintRing(f.s, f.c, f.U(0.12f), f.U(0.025f), kFlywheel);
    });
}

// The axle cap over the wheel's hub: a bolt with a bright rim.
Image FlywheelAxle(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        SphereLook look;
        look.base = kSteelLight;
        look.ambient = 0.5f;
        pp::PaintSphere(f.s, f.c, f.U(0.4f), look);
        pp::PaintRing(f.s, f.c, f.U(0.38f), f.U(0.06f), kFlywheel);
        pp::PaintPolygon(f.s, sdf::RegularPoints(f.c, f.U(0.18f), 6, 0), kSteelDark);
    });
}

// A round base with a cyan barrel pointing up; the muzzle glows.
Image PulseLazerTurret(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const Vec2 base{W * 0.5f, H - W * 0.42f};
        const float radius = W * 0.38f;
        const Vec2 muzzle{W * 0.5f, W * 0.12f};
        Housing(f, base, radius, kLazer);
        // A steel barrel from the base's centre up to the muzzle, cyan only
        // in its rim and at the mouth, so it never reads as one of its bolts.
        pp::PaintCapsule(f.s, base, muzzle, W * 0.12f, kLazer.WithAlpha(0.85f));
        pp::PaintCapsule(f.s, base, muzzle, W * 0.095f, kSteelDark);
        pp::PaintCapsule(f.s, base + Vec2{-W * 0.03f, 0}, muzzle + Vec2{-W * 0.03f, 0}, W * 0.025f,
                         kSteelLight.WithAlpha(0.8f));
        for (float t : {0.35f, 0.6f})
            pp::PaintCapsule(f.s, Vec2::Lerp(base, muzzle, t) + Vec2{-W * 0.1f, 0},
                             Vec2::Lerp(base, muzzle, t) + Vec2{W * 0.1f, 0}, W * 0.018f, kLazer);
        pp::PaintGlow(f.s, muzzle, W * 0.14f, kLazer.WithAlpha(0.7f), 2);
        pp::PaintDisc(f.s, muzzle, W * 0.05f, White());
        pp::PaintDisc(f.s, base, radius * 0.38f, kSteelDark);
        pp::PaintRing(f.s, base, radius * 0.33f, W * 0.03f, kLazer);
    });
}

// A short cyan dash, white-hot down its middle, pointing up.
Image LazerPulseBolt(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const Vec2 top{W * 0.5f, W * 0.5f};
        const Vec2 bottom{W * 0.5f, H - W * 0.5f};
        pp::PaintCapsule(f.s, top, bottom, W * 0.45f, kLazer.WithAlpha(0.35f));
        pp::PaintCapsule(f.s, top, bottom, W * 0.3f, kLazer);
        pp::PaintCapsule(f.s, top, bottom, W * 0.14f, White());
    });
}

// A base carrying a dish that opens upward, rings of sound inside it.
Image SonicPulseDish(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const Vec2 base{W * 0.5f, H - W * 0.42f};
        const float radius = W * 0.38f;
        Housing(f, base, radius, kSonic);
        // The dish: a bowl above the base, its mouth facing up.
        const Vec2 focus{W * 0.5f, H * 0.42f};
        std::vector<Vec2> bowl;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float x = (t - 0.5f) * W * 0.9f;
            bowl.push_back({W * 0.5f + x, focus.y - W * 0.02f + x * x / (W * 0.55f)});
        }
        for (int i = steps; i >= 0; --i) {
            const float t = static_cast<float>(i) / steps;
            const float x = (t - 0.5f) * W * 0.9f;
            bowl.push_back({W * 0.5f + x, focus.y + W * 0.1f + x * x / (W * 0.75f)});
        }
        OutlinedPolygon(f, bowl, W * 0.035f, kSonic, [&](Vec2 p) {
            return Color::Lerp(Color::Lerp(kSteel, kSonic, 0.45f), kSteelDark,
                               (p.y - focus.y) / (W * 0.35f));
        });
        // The feed at the focus and two pale arcs leaving it.
        pp::PaintGlow(f.s, {W * 0.5f, focus.y - W * 0.02f}, W * 0.2f, kSonic.WithAlpha(0.8f), 2);
        pp::PaintDisc(f.s, {W * 0.5f, focus.y - W * 0.02f}, W * 0.05f, White());
        for (int k = 0; k < 2; ++k)
            pp::PaintEllipseRing(f.s, {W * 0.5f, focus.y - W * (0.14f + 0.1f * k)},
                                 {W * (0.18f + 0.08f * k), W * 0.06f}, 0, W * 0.018f,
                                 White(0.55f - 0.2f * k), BlendOp::Add);
    });
}

// A crescent of sound bowed forward (up), pale and glowing.
Image SonicPulseWave(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        // The upper half of a wide ellipse ring: its centre below the middle.
        const Vec2 center{W * 0.5f, H * 0.95f};
        const Vec2 radii{W * 0.44f, H * 0.7f};
        auto upperArc = [&](float thickness, Color color, BlendOp op) {
            f.s.Fill(
                [&](Vec2 p) {
                    float d = sdf::EllipseRing(p, center, radii, 0, thickness);
                    return p.y > center.y ? std::max(d, p.y - center.y) : d;
                },
                [&](Vec2 p, float) {
                    // Fading toward the tips.
                    float side = std::fabs(p.x - center.x) / radii.x;
                    return color.WithAlpha(color.a * (1 - Smooth(0.6f, 1.0f, side)));
                },
                op);
        };
        upperArc(H * 0.34f, kSonic.WithAlpha(0.35f), BlendOp::Over);
        upperArc(H * 0.18f, kSonic, BlendOp::Over);
        upperArc(H * 0.07f, White(), BlendOp::Over);
    });
}

// A launcher pod: a rounded armoured box with fins and an orange port on top.
Image SeekerPod(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), kSeeker.WithAlpha(0.3f), 2);
        // Fins at the four corners.
        for (int k = 0; k < 4; ++k) {
            const float a = kPi / 4 + k * kPi / 2;
            const Vec2 dir{std::cos(a), std::sin(a)};
            pp::PaintCapsule(f.s, f.c + dir * f.U(0.2f), f.c + dir * f.U(0.44f), f.U(0.06f),
                             kSteelDark);
            pp::PaintCapsule(f.s, f.c + dir * f.U(0.2f), f.c + dir * f.U(0.42f), f.U(0.03f),
                             kSeeker);
        }
        const Rect body{f.U(0.2f), f.U(0.2f), f.U(0.6f), f.U(0.6f)};
        pp::PaintRoundedRect(f.s, body, f.U(0.14f), [&](Vec2 p) {
            return Color::Lerp(kSteel, kSteelDark, (p.y - body.y) / body.height);
        });
        f.s.Fill(
            sdf::Around(f.c, f.U(0.32f)),
            [&](Vec2 p) {
                return std::fabs(sdf::RoundedBox(p, f.c, {f.U(0.3f), f.U(0.3f)}, f.U(0.14f))) -
                       f.U(0.018f);
            },
            [](Vec2, float) { return kSeeker; });
        // The launch tube seen from above: a dark bore with a hot ring.
        pp::PaintDisc(f.s, f.c, f.U(0.15f), Rgb(12, 12, 20));
        pp::PaintRing(f.s, f.c, f.U(0.15f), f.U(0.035f), kSeeker);
        pp::PaintGlow(f.s, f.c, f.U(0.12f), kSeeker.WithAlpha(0.5f), 2);
    });
}

// A small orange missile, nose up, a flame behind it.
Image SeekerMissile(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const float cx = W * 0.5f;
        // The flame: a glowing tear below the body.
        pp::PaintGlow(f.s, {cx, H * 0.8f}, W * 0.55f, Rgb(255, 170, 60, 0.8f), 2);
        pp::PaintCapsule(f.s, {cx, H * 0.66f}, {cx, H * 0.9f}, W * 0.16f, Rgb(255, 220, 120));
        pp::PaintCapsule(f.s, {cx, H * 0.66f}, {cx, H * 0.8f}, W * 0.08f, White());
        // Fins and body.
        pp::PaintPolygon(
            f.s, {{cx - W * 0.42f, H * 0.66f}, {cx, H * 0.44f}, {cx + W * 0.42f, H * 0.66f}},
            kSteelDark);
        pp::PaintCapsule(f.s, {cx, H * 0.18f}, {cx, H * 0.6f}, W * 0.24f, kSeeker);
        pp::PaintCapsule(f.s, {cx - W * 0.07f, H * 0.2f}, {cx - W * 0.07f, H * 0.55f}, W * 0.06f,
                         White(0.55f));
        pp::PaintDisc(f.s, {cx, H * 0.15f}, W * 0.16f, White());
    });
}

// The missile's explosion: a soft puff of fire with a bright heart.
Image SeekerPuff(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), kSeeker.WithAlpha(0.7f), 1.6f);
        const Vec2 blobs[] = {
            {-0.14f, -0.08f}, {0.13f, -0.1f}, {0.0f, 0.14f}, {-0.1f, 0.1f}, {0.12f, 0.09f}};
        for (Vec2 b : blobs)
            pp::PaintGlow(f.s, f.At(b.x, b.y), f.U(0.24f), Rgb(255, 200, 90, 0.9f), 1.4f);
        pp::PaintGlow(f.s, f.c, f.U(0.22f), White(0.95f), 1.5f);
    });
}

}  // namespace game::sprites
