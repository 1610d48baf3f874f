/*
 * Draws a set of grey and white pictures, each built by handing Paint a callback that lays shapes
 * into a frame from back to front. Later shapes cover earlier ones, so the order of the calls is
 * part of each design: usually a glow, then a body, then rims and highlights. Sizes are mostly
 * fractions turned into pixels by f.U and f.P. The beam, the deflector and the slide work from the
 * surface's own width and height instead, so they can be laid out for long images. The functions
 * share two small helpers and keep no state between calls.
 */
#include "game/art/gizmo_sprites_contact.h"

#include "game/art/sprite_paint.h"

namespace game::sprites {

namespace {

// A soft glow that follows a circle: the light of a neon ring.
void PaintRingGlow(Frame& f, Vec2 center, float radius, float width, Color color) {
    f.s.Shade(
        [&](Vec2 p) {
            // d is the distance from the circle's line, inside or outside, counted in widths. The
            // light is full on the line, about 0.37 of that one width away and about 0.02 two
            // widths away. The width is a divisor, so it must not be zero.
            float d = (Vec2::Distance(p, center) - radius) / width;
            return color.WithAlpha(color.a * std::exp(-d * d));
        },
        BlendOp::Add);
}

// Equal channels keep the picture neutral, leaving the hue to the tint; the alpha is opaque unless
// given.
Color Grey(float v, float a = 1) {
    return Color(v, v, v, a);
}

}  // namespace

Image GizmoBumper(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        // The sphere goes on last and, at 0.15, stays inside the smaller groove at 0.22, so both
        // grooves remain visible around the cap.
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.3f), 2);
        pp::PaintDisc(f.s, f.c, f.U(0.43f), Grey(0.32f));
        for (float r : {0.31f, 0.22f}) pp::PaintRing(f.s, f.c, f.U(r), f.U(0.025f), Grey(0.62f));
        pp::PaintRing(f.s, f.c, f.U(0.4f), f.U(0.055f), White());
        // Added on top of the rim, at the same radius of 0.4, so the light spills to both sides of
        // it.
        PaintRingGlow(f, f.c, f.U(0.4f), f.U(0.05f), White(0.35f));
        SphereLook look;
        look.ambient = 0.5f;
        look.specular = 0.7f;
        pp::PaintSphere(f.s, f.c, f.U(0.15f), look);
    });
}

Image GizmoRing(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        // The glow shares the ring's radius of 0.42 and is painted first, so the white ring stays
        // crisp on top of it.
        PaintRingGlow(f, f.c, f.U(0.42f), f.U(0.05f), White(0.5f));
        pp::PaintRing(f.s, f.c, f.U(0.42f), f.U(0.045f), White());
    });
}

Image GizmoEmitter(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const Vec2 hub = f.P(0.5f, 0.6f);
        const Vec2 lens = f.P(0.5f, 0.15f);
        pp::PaintGlow(f.s, hub, f.U(0.45f), White(0.2f), 2);
        // A round turret with a barrel pointing up, its lens at the tip.
        pp::PaintDisc(f.s, hub, f.U(0.3f), Grey(0.3f));
        pp::PaintRing(f.s, hub, f.U(0.28f), f.U(0.04f), Grey(0.9f));
        // The barrel runs from 0.12 down to 0.62, just past the hub's centre at 0.6. The sphere
        // painted next has a radius of 0.12, half the barrel's width, and hides that lower end.
        pp::PaintRoundedRect(f.s, {f.U(0.38f), f.U(0.12f), f.U(0.24f), f.U(0.5f)}, f.U(0.08f),
                             [&](Vec2 p) {
                                 // d is 0 on the barrel's axis and 1 at its sides, so the grey
                                 // falls from 0.85 to 0.45 and the barrel looks round.
                                 float d = std::fabs(p.x - f.U(0.5f)) / f.U(0.12f);
                                 return Grey(0.85f - 0.4f * d);
                             });
        SphereLook look;
        look.ambient = 0.45f;
        pp::PaintSphere(f.s, hub, f.U(0.12f), look);
        pp::PaintGlow(f.s, lens, f.U(0.18f), White(0.7f), 2);
        pp::PaintDisc(f.s, lens, f.U(0.075f), White());
    });
}

Image GizmoBeam(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float half = f.s.width() * 0.5f;
        // The shade depends on p.x alone, so every row is the same and stretching the picture
        // along its height changes nothing.
        f.s.Shade([&](Vec2 p) {
            float d = std::fabs(p.x - half) / half;
            float core = 1 - Smooth(0.14f, 0.3f, d);
            // The wide glow takes over where the core fades out: at d = 0.3 it is still about
            // 0.38, at d = 0.5 about 0.14.
            float glow = 0.65f * std::exp(-d * d * 6);
            // Taking the larger of core and glow, not their sum, avoids a bright seam where they
            // overlap. The last factor brings the alpha to zero at the image's sides, so a
            // stretched beam shows no hard edge.
            return White(
                std::clamp(std::max(core, glow) * (1 - Smooth(0.9f, 1.0f, d)), 0.0f, 1.0f));
        });
    });
}

Image GizmoSlicerHub(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.3f), 2);
        for (int i = 0; i < 3; ++i) {
            // Three blades, a third of a turn apart. The lambda at() gives a point by its radius
            // and its angle away from the blade's own direction; the outer corners sit at positive
            // angles, which sweeps every blade the same way round.
            float a = i * 2 * kPi / 3;
            auto at = [&](float r, float da) {
                return f.c + Vec2{std::cos(a + da), std::sin(a + da)} * f.U(r);
            };
            pp::PaintPolygon(
                f.s, {at(0.18f, -0.55f), at(0.47f, 0.35f), at(0.3f, 0.55f), at(0.18f, 0.6f)},
                Grey(0.6f));
        }
        // Painted after the blades to cover their roots, whose corners at 0.18 lie well inside
        // this disc's 0.27.
        pp::PaintDisc(f.s, f.c, f.U(0.27f), Grey(0.3f));
        pp::PaintRing(f.s, f.c, f.U(0.25f), f.U(0.04f), White());
        SphereLook look;
        look.ambient = 0.5f;
        pp::PaintSphere(f.s, f.c, f.U(0.13f), look);
    });
}

Image GizmoDeflector(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        // The margin is 0.12 of the width on all four sides, also at the ends, so it doesn't grow
        // with the length. An image 50 by 200 gets a bar at (6, 6) that is 38 wide and 188 high.
        const Rect bar{W * 0.12f, W * 0.12f, W * 0.76f, H - W * 0.24f};
        // A soft halo, then the bar: bevelled across, a bright spine down the middle.
        pp::PaintRoundedRect(f.s, {0, 0, W, H}, W * 0.5f, [&](Vec2 p) {
            float d = std::fabs(p.x - W * 0.5f) / (W * 0.5f);
            return White(0.22f * (1 - d));
        });
        pp::PaintRoundedRect(f.s, bar, W * 0.3f, [&](Vec2 p) {
            float d = std::fabs(p.x - W * 0.5f) / (bar.width * 0.5f);
            float rim = Smooth(0.65f, 0.9f, d);
            // Across the bar the grey starts at 0.65 in the middle, sinks to about 0.49 at d =
            // 0.65 and climbs to full white at the rim. Near d = 0.9 the sum is 1.025, hence the
            // cap below.
            float v = 0.4f + 0.25f * (1 - d) + 0.6f * rim;
            return Grey(std::min(v, 1.0f));
        });
        // The spine's ends lie 0.47 W from the top and bottom of the image, so they would pass
        // each other if H were less than 0.94 W.
        pp::PaintCapsule(f.s, {W * 0.5f, bar.y + W * 0.35f}, {W * 0.5f, bar.yMax() - W * 0.35f},
                         W * 0.06f, White(0.95f));
    });
}

Image GizmoSpeedPad(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const Rect plate{f.U(0.06f), f.U(0.06f), f.U(0.88f), f.U(0.88f)};
        pp::PaintRoundedRect(f.s, plate, f.U(0.16f), [](Vec2) { return White(); });
        // Inset by 0.05 on each side, so the white plate beneath shows as an even border.
        pp::PaintRoundedRect(f.s, {f.U(0.11f), f.U(0.11f), f.U(0.78f), f.U(0.78f)}, f.U(0.12f),
                             [&](Vec2 p) { return Vertical(Grey(0.42f), Grey(0.26f), f, p); });
        // y is the height of the apex, and the legs end 0.2 lower: one chevron spans 0.3 to 0.5,
        // the other 0.56 to 0.76. Both strokes of a chevron share the apex point, so the corner
        // closes.
        for (float y : {0.3f, 0.56f}) {
            Vec2 left = f.P(0.26f, y + 0.2f), apex = f.P(0.5f, y), right = f.P(0.74f, y + 0.2f);
            pp::PaintGlow(f.s, apex, f.U(0.28f), White(0.18f), 2);
            pp::PaintCapsule(f.s, left, apex, f.U(0.06f), White());
            pp::PaintCapsule(f.s, apex, right, f.U(0.06f), White());
        }
    });
}

Image GizmoSlide(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        const float m = W * 0.05f;
        pp::PaintRoundedRect(f.s, {m, m, W - 2 * m, H - 2 * m}, W * 0.12f, [&](Vec2 p) {
            // Rollers across the belt, light and dark in turn.
            float band = std::fmod(p.y / (W * 0.16f), 1.0f);
            // Each band is 0.08 W high, whatever the height of the image. Bands are counted from
            // the image's top, not the belt's: with W = 100 the belt starts at 5, shows light
            // until 8, then dark until 16.
            float v = band < 0.5f ? 0.36f : 0.24f;
            return Grey(v);
        });
        // Rails down both sides.
        for (float x : {W * 0.12f, W * 0.88f})
            pp::PaintCapsule(f.s, {x, m * 2.2f}, {x, H - m * 2.2f}, W * 0.045f, White());
        // The push: a broad arrow up the middle.
        const float cx = W * 0.5f;
        // Widths follow W and heights follow H, so on a longer belt the arrow stretches with it.
        // The points run once round the outline from the tip.
        pp::PaintPolygon(f.s,
                         {{cx, H * 0.2f},
                          {W * 0.78f, H * 0.46f},
                          {W * 0.62f, H * 0.46f},
                          {W * 0.62f, H * 0.8f},
                          {W * 0.38f, H * 0.8f},
                          {W * 0.38f, H * 0.46f},
                          {W * 0.22f, H * 0.46f}},
                         White(0.92f));
    });
}

Image GizmoEnergyBox(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 1.6f);
        const Rect face{f.U(0.14f), f.U(0.14f), f.U(0.72f), f.U(0.72f)};
        // A bevel lit from the upper left around a darker face.
        pp::PaintRoundedRect(f.s, face, f.U(0.1f), [&](Vec2 p) {
            // t runs from 0 at the upper left corner to 1 at the lower right, taking the grey from
            // 0.95 down to 0.45.
            float t = ((p.x - face.x) + (p.y - face.y)) / (face.width + face.height);
            return Grey(0.95f - 0.5f * t);
        });
        // Lies 0.08 inside the face on each side; what stays uncovered of the face is the bevel.
        const Rect inner{f.U(0.22f), f.U(0.22f), f.U(0.56f), f.U(0.56f)};
        pp::PaintRoundedRect(f.s, inner, f.U(0.06f),
                             [&](Vec2 p) { return Vertical(Grey(0.38f), Grey(0.5f), f, p); });
        // Painted before the bolt, so the light lies behind it on the dark face.
        pp::PaintGlow(f.s, f.c, f.U(0.3f), White(0.45f), 2);
        pp::PaintPolygon(f.s,
                         Scaled(f, {{0.56f, 0.26f},
                                    {0.36f, 0.54f},
                                    {0.49f, 0.54f},
                                    {0.43f, 0.75f},
                                    {0.65f, 0.45f},
                                    {0.52f, 0.45f}}),
                         White());
    });
}

Image GizmoFlyTrap(int w, int h, bool holding) {
    return Paint(w, h, [holding](Frame& f) {
        if (holding) pp::PaintGlow(f.s, f.c, f.U(0.36f), White(0.8f), 1.6f);
        PaintRingGlow(f, f.c, f.U(0.4f), f.U(0.05f), White(0.4f));
        pp::PaintRing(f.s, f.c, f.U(0.4f), f.U(0.06f), White());
        // Teeth pointing in: longer when the jaws have closed on something.
        const int teeth = 10;
        // A radius from the centre, so the smaller value gives the longer tooth: 0.18 from the
        // base at 0.38 when holding, 0.10 when open.
        const float tip = holding ? 0.2f : 0.28f;
        for (int i = 0; i < teeth; ++i) {
            float a = i * 2 * kPi / teeth;
            auto at = [&](float r, float da) {
                return f.c + Vec2{std::cos(a + da), std::sin(a + da)} * f.U(r);
            };
            // A tooth's base spans 0.34 radians of the 0.63 between neighbours, which leaves gaps.
            // The tip lies on the tooth's own direction, so it points straight at the centre.
            pp::PaintPolygon(f.s, {at(0.38f, -0.17f), at(tip, 0), at(0.38f, 0.17f)}, Grey(0.8f));
        }
        // The core's radius of 0.08 keeps it clear of the tooth tips at 0.2.
        if (holding) pp::PaintDisc(f.s, f.c, f.U(0.08f), White());
    });
}

Image GizmoPost(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.35f), 2);
        pp::PaintDisc(f.s, f.c, f.U(0.36f), Grey(0.3f));
        // Sits near the edge of the disc at 0.36, leaving a dark band between the rim and the knob
        // at 0.18.
        pp::PaintRing(f.s, f.c, f.U(0.34f), f.U(0.06f), White());
        SphereLook look;
        look.ambient = 0.55f;
        pp::PaintSphere(f.s, f.c, f.U(0.18f), look);
    });
}

}  // namespace game::sprites
