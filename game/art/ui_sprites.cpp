/*
 * Paints the interface's pictures in code. Each function passes its size and a lambda to Paint,
 * and the lambda lays down shapes one after another, so a later layer covers an earlier one and
 * the order of calls is part of the picture. Shapes come either from ready-made painters or from a
 * distance function or colour worked out point by point. The functions share no state and may be
 * called in any order.
 */
#include "game/art/sprite_paint.h"

namespace game::sprites {

Image Panel(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Rect r{0, 0, static_cast<float>(f.s.width()), static_cast<float>(f.s.height())};
        pp::PaintRoundedRect(f.s, r, f.U(0.3f), [&](Vec2 p) {
            return Vertical(White(), Color(0.9f, 0.9f, 0.92f), f, p);
        });
        // The absolute value turns the box's distance into an outline, and subtracting 1 makes
        // that outline 2 wide. Half extents and corner radius all shrink by 1.5 so the corners
        // stay concentric with the panel's: at width 100 the line runs from 47.5 to 49.5 off the
        // centre.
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
        // The face is shorter than the grey slab painted before it, so a strip of the slab shows
        // below as the button's thickness.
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
        // The inset of 3 is taken twice from each size and once from the radius, which keeps the
        // grey border equally wide along edges and corners.
        Rect in{3, 3, r.width - 6, r.height - 6};
        pp::PaintRoundedRect(f.s, in, f.U(0.22f) - 3, [&](Vec2 p) {
            return Vertical(White(), Color(0.94f, 0.94f, 0.96f), f, p);
        });
    });
}

// The lower corners stay out of the picture as long as the radius is no more than 0.6 of the
// height.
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
            // Inside the box d is negative and t clamps to 1; it falls to 0 at f.U(0.3f) outside.
            // The cubic below eases both ends: t = 0.5 gives half of the 0.55 peak, 0.275.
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
            // At r = 1 the exponential is still about 0.011, which would leave a visible rim, so
            // the second factor fades it linearly to 0 from r = 5/6 on.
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
        // The contour runs clockwise from the shaft's top left, mirrored about x = 0.5, with the
        // tip at the bottom because y grows downwards.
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
                // Cuts the ring down to its upper half; the legs then carry on from its two ends.
                if (p.y > top.y) d = std::max(d, p.y - top.y);
                // The legs are thickened by 0.0375, half the 0.075 given to the ring, so the
                // shackle keeps one width. The smaller of two distances joins the shapes.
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
            // The gradient's range is the body's own: it starts at 0.42 and is 0.46 high, so it
            // ends at 0.88.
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
        // Starts where the short stroke ends, with the same radius, so the corner is round and has
        // no gap.
        pp::PaintCapsule(f.s, f.P(0.42f, 0.74f), f.P(0.82f, 0.26f), f.U(0.08f), White());
    });
}

// The rim of a wall: a bright line along the bottom edge with a glow that
// rises from it and dies away (stretched along the wall, turned to face in).
Image WallRim(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float H = static_cast<float>(f.s.height());
        f.s.Shade([&](Vec2 p) {
            float v = (H - p.y) / H;  // 0 at the bright edge
            // Fades over 2 pixels: at height 100 the line is full up to 7 pixels from the edge and
            // gone at 9. Below a height of about 22 it does not reach full brightness.
            float line = std::clamp((0.09f - v) * H * 0.5f, 0.0f, 1.0f);
            float glow = 0.42f * std::exp(-v * 5.5f);
            return White(std::max(line, glow));
        });
    });
}
}  // namespace game::sprites
