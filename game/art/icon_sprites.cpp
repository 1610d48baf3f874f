/*
 * Paints the coloured icons for coins, gems, cards, crates and powers, each as a stack of shapes
 * that Paint's callback lays down from back to front. Shadows and glows come first, then bodies
 * with a vertical gradient, then symbols and shine. Shared parts are kept in helpers: Coin for the
 * coin faces, LightBeam for the opened boxes, AutoMergeSymbol for two icons and PowerBadge for the
 * round power icons, which takes the symbol as a callable and runs it last. Shapes are given as
 * fractions of the frame, and y grows downwards.
 */
#include "game/art/sprite_paint.h"

namespace game::sprites {

namespace {

// Icons are drawn in their own colours and shown untinted.

void Coin(Frame& f, Color rim, Color top, Color bottom, Color emboss) {
    pp::PaintDisc(f.s, f.At(0, 0.02f), f.U(0.47f), rim.WithAlpha(0.5f));  // a soft shadow below
    // The full disc in the rim's colour; the face painted next has a radius of 0.41, which leaves
    // a rim 0.05 wide.
    pp::PaintDisc(f.s, f.c, f.U(0.46f), rim);
    // The area handed to Fill is slightly larger than the circle it holds, 0.42 against 0.41, so
    // the circle's edge isn't cut off. Other fills here leave a similar margin.
    f.s.Fill(
        sdf::Around(f.c, f.U(0.42f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.41f)); },
        [&](Vec2 p, float) { return Vertical(top, bottom, f, p, 0.1f, 0.9f); });
    pp::PaintRing(f.s, f.c, f.U(0.33f), f.U(0.025f), emboss);
    // Shine along the upper left.
    f.s.Fill(
        sdf::Around(f.c, f.U(0.42f)),
        [&](Vec2 p) {
            // The larger of two distances keeps the overlap of both shapes: the ring, and the
            // half-plane to the upper left of a diagonal. A point at (-0.26, -0.26) from the
            // centre gives -0.42 for the diagonal and is kept; its mirror at (0.26, 0.26) gives
            // 0.62 and is dropped. The added 0.1 moves the diagonal off the centre, so the arc is
            // shorter than half a circle.
            return std::max(sdf::Ring(p, f.c, f.U(0.37f), f.U(0.03f)),
                            (p.x - f.c.x) + (p.y - f.c.y) + f.U(0.1f));
        },
        [](Vec2, float) { return White(0.55f); });
}
}  // namespace

Image Energy(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), Rgb(255, 220, 60, 0.45f), 2.2f);
        // The corners go round the outline in order, and the same holds for the other polygons
        // here: swapping two of them would make the edges cross.
        auto bolt = Scaled(f, {{0.60f, 0.05f},
                               {0.22f, 0.56f},
                               {0.47f, 0.56f},
                               {0.37f, 0.95f},
                               {0.80f, 0.40f},
                               {0.55f, 0.40f},
                               {0.72f, 0.05f}});
        // The gradient's limits, 0.05 and 0.95, are the bolt's own top and bottom, so both end
        // colours are reached within the shape.
        OutlinedPolygon(f, bolt, f.U(0.035f), Rgb(150, 70, 0), [&](Vec2 p) {
            return Vertical(Rgb(255, 247, 140), Rgb(255, 170, 20), f, p, 0.05f, 0.95f);
        });
        // A half-clear sliver within the upper arm of the bolt; it stops at 0.50, above the bend
        // at 0.56.
        auto shine = Scaled(f, {{0.60f, 0.11f}, {0.33f, 0.50f}, {0.42f, 0.50f}, {0.66f, 0.11f}});
        pp::PaintPolygon(f.s, shine, White(0.55f));
    });
}

Image MergeCoin(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(150, 92, 10), Rgb(255, 226, 110), Rgb(235, 150, 30), Rgb(190, 115, 20));
        // Two linked rings: their centres are 0.15 apart, less than the two radii together (0.24),
        // so they cross. Both stay within the coin's embossed ring at 0.33.
        pp::PaintRing(f.s, f.At(-0.075f, 0), f.U(0.12f), f.U(0.035f), Rgb(175, 100, 15));
        pp::PaintRing(f.s, f.At(0.075f, 0), f.U(0.12f), f.U(0.035f), Rgb(175, 100, 15));
    });
}

Image UpgradeCoin(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(60, 80, 120), Rgb(220, 235, 255), Rgb(130, 160, 210), Rgb(90, 115, 160));
        // An arrow pointing up, its head 0.4 wide and its shaft 0.16. From 0.26 to 0.72 it fits
        // inside the embossed ring.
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
        // The gem's corners are named once and shared by the outline and the facets, so moving one
        // corner moves everything that meets there and no gap opens.
        Vec2 tl = f.P(0.29f, 0.2f), tr = f.P(0.71f, 0.2f), l = f.P(0.07f, 0.40f),
             r = f.P(0.93f, 0.40f), b = f.P(0.5f, 0.92f);
        Vec2 cl = f.P(0.36f, 0.40f), cr = f.P(0.64f, 0.40f);
        // Clockwise from the upper left. The inner corners cl and cr are left out, as they lie
        // inside the shape.
        std::vector<Vec2> outline = {tl, tr, r, b, l};
        f.s.Fill(
            sdf::Bounds(outline, f.U(0.05f)),
            [&](Vec2 p) { return sdf::Polygon(p, outline) - f.U(0.03f); },
            [](Vec2, float) { return Rgb(90, 10, 110); });
        auto facet = [&](std::vector<Vec2> pts, Color c) { pp::PaintPolygon(f.s, pts, c); };
        // These six facets tile the whole outline. The left ones are lighter than their partners
        // on the right, which makes the light seem to come from the left.
        facet({tl, tr, cr, cl}, Rgb(255, 170, 255));
        facet({l, tl, cl}, Rgb(235, 110, 245));
        facet({tr, r, cr}, Rgb(200, 70, 220));
        facet({l, cl, b}, Rgb(215, 80, 230));
        facet({cl, cr, b}, Rgb(245, 130, 250));
        facet({cr, r, b}, Rgb(160, 40, 190));
        // A glint that lies wholly within the top facet, between its edges at 0.2 and 0.40.
        pp::PaintPolygon(f.s, Scaled(f, {{0.33f, 0.24f}, {0.5f, 0.24f}, {0.42f, 0.37f}}),
                         White(0.6f));
    });
}

Image IncomeSecond(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        Coin(f, Rgb(150, 92, 10), Rgb(255, 226, 110), Rgb(235, 150, 30), Rgb(190, 115, 20));
        // Two clock hands from the centre, one straight up and 0.2 long, the other about 0.15 long
        // and pointing right and slightly down. The small disc, wider than the hands, covers their
        // joint.
        pp::PaintCapsule(f.s, f.c, f.At(0, -0.2f), f.U(0.03f), Rgb(120, 60, 5));
        pp::PaintCapsule(f.s, f.c, f.At(0.14f, 0.06f), f.U(0.03f), Rgb(120, 60, 5));
        pp::PaintDisc(f.s, f.c, f.U(0.045f), Rgb(120, 60, 5));
    });
}

Image Timeskip(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintDisc(f.s, f.c, f.U(0.46f), Rgb(30, 70, 160));
        // The pale dial has a radius of 0.39 on a disc of 0.46, so a blue rim 0.07 wide remains.
        f.s.Fill(
            sdf::Around(f.c, f.U(0.4f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.39f)); },
            [&](Vec2 p, float) {
                return Vertical(Rgb(250, 252, 255), Rgb(200, 220, 250), f, p, 0.1f, 0.9f);
            });
        // Twelve ticks, 30 degrees apart, running from 0.32 to 0.35 and so staying inside the
        // dial.
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6;
            Vec2 d{std::cos(a), std::sin(a)};
            pp::PaintCapsule(f.s, f.c + d * f.U(0.32f), f.c + d * f.U(0.35f), f.U(0.012f),
                             Rgb(60, 90, 150));
        }
        // x is the triangle's left edge, and its tip lies 0.16 further right. With 0.34 and 0.5
        // the first tip touches the second triangle's base, and the pair spans 0.34 to 0.66,
        // centred on the dial.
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
        // Centred in the frame: 0.2 is left free at either side and 0.08 above and below.
        Rect outer{f.P(0.2f, 0.08f).x, f.P(0.2f, 0.08f).y, f.U(0.6f), f.U(0.84f)};
        // The same rectangle moved down by 0.02 and painted first, so only a thin shadow shows
        // under the card.
        pp::PaintRoundedRect(f.s, {outer.x, outer.y + f.U(0.02f), outer.width, outer.height},
                             f.U(0.08f), [](Vec2) { return Rgb(0, 0, 0, 0.3f); });
        pp::PaintRoundedRect(f.s, outer, f.U(0.08f), [&](Vec2 p) {
            // The frame's colour darkens to 70 percent at the bottom. The inner panel does the
            // same more gently, down to 85 percent.
            return Color::Lerp(frame, Color(frame.r * 0.7f, frame.g * 0.7f, frame.b * 0.7f),
                               (p.y - outer.y) / outer.height);
        });
        Rect in{outer.x + f.U(0.05f), outer.y + f.U(0.05f), outer.width - f.U(0.1f),
                outer.height - f.U(0.1f)};
        pp::PaintRoundedRect(f.s, in, f.U(0.05f), [&](Vec2 p) {
            return Color::Lerp(inner, Color(inner.r * 0.85f, inner.g * 0.85f, inner.b * 0.85f),
                               (p.y - in.y) / in.height);
        });
        // A five-pointed star: corners alternate between radius 0.17 and 0.075. The start angle of
        // -kPi / 2 points the first corner up, since y grows downwards.
        auto star = sdf::RegularPoints(f.c, f.U(0.17f), 5, -kPi / 2, f.U(0.075f));
        OutlinedPolygon(f, star, f.U(0.02f), Color(frame.r * 0.5f, frame.g * 0.5f, frame.b * 0.5f),
                        [](Vec2) { return Rgb(255, 255, 255); });
    });
}
namespace {

// Light rising out of an open box whose mouth spans x0..x1 at height y, fading upwards.
void LightBeam(Frame& f, float x0, float x1, float y) {
    // The beam widens by 0.14 on each side on its way from the mouth to the top edge of the image.
    auto beam = Scaled(f, {{x0, y}, {x1, y}, {x1 + 0.14f, 0.0f}, {x0 - 0.14f, 0.0f}});
    // Despite its name this is the height of the mouth in pixels, the beam's lower end. It divides
    // p.y below, so y must be greater than 0. The alpha is 0.45 at the mouth and 0 at the image's
    // top: with y at 0.38 it is 0.225 at height 0.19.
    const float top = f.P(0, y).y;
    pp::PaintPolygon(
        f.s, beam,
        [&](Vec2 p) { return Rgb(255, 245, 190, 0.45f * std::clamp(p.y / top, 0.0f, 1.0f)); },
        BlendOp::Add);
}
}  // namespace

// A crate; opened, its lid stands tilted above it and light pours out.
Image Crate(int w, int h, Color wood, Color band, bool shiny, bool open) {
    return Paint(w, h, [=](Frame& f) {
        Rect box{f.P(0.1f, 0.22f).x, f.P(0.1f, 0.22f).y, f.U(0.8f), f.U(0.68f)};
        Color dark(wood.r * 0.55f, wood.g * 0.55f, wood.b * 0.55f);
        if (open) {
            // An open crate is shorter, its top moved from 0.22 down to 0.36, to make room for the
            // tilted lid above. The box must be settled here, because the border, planks and
            // straps below are all measured from it.
            box = {f.P(0.1f, 0.36f).x, f.P(0.1f, 0.36f).y, f.U(0.8f), f.U(0.56f)};
            pp::PaintGlow(f.s, f.P(0.5f, 0.34f), f.U(0.5f), Rgb(255, 235, 150, 0.9f), 1.4f);
            // Painted before the box, and starting at 0.38, a little below the box's top at 0.36,
            // so the box covers the beam's lower edge and no gap shows.
            LightBeam(f, 0.14f, 0.86f, 0.38f);
        }
        // A dark shape 0.02 larger than the box on each side, which shows as its outline.
        pp::PaintRoundedRect(f.s,
                             {box.x - f.U(0.02f), box.y - f.U(0.02f), box.width + f.U(0.04f),
                              box.height + f.U(0.04f)},
                             f.U(0.07f), [&](Vec2) { return dark; });
        pp::PaintRoundedRect(f.s, box, f.U(0.05f), [&](Vec2 p) {
            // The position within one plank, from 0 to 1; the first 6 percent of it is the darker
            // seam. A closed box, 0.68 high, holds exactly four planks of 0.17.
            float plank = std::fmod((p.y - box.y) / f.U(0.17f), 1.0f);
            // The noise changes ten times faster down the box than across it, which draws it out
            // into streaks along the planks. Dividing by f.S keeps the grain the same at any image
            // size.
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
            // The closed lid spans 0.14 to 0.30, so it overlaps the box's top at 0.22, and it
            // sticks out by 0.03 on both sides. The gradient uses the same two heights.
            Rect lid{box.x - f.U(0.03f), f.P(0, 0.14f).y, box.width + f.U(0.06f), f.U(0.16f)};
            pp::PaintRoundedRect(f.s, lid, f.U(0.05f), [&](Vec2 p) {
                return Vertical(Color(band.r * 1.1f, band.g * 1.1f, band.b * 1.1f),
                                Color(band.r * 0.7f, band.g * 0.7f, band.b * 0.7f), f, p, 0.14f,
                                0.3f);
            });
        }
        // Two straps centred on 0.3 and 0.7. They start at the box's top and come after the lid,
        // so on a closed crate they run over its lower half.
        for (float x : {0.3f, 0.7f})
            pp::PaintRoundedRect(f.s, {f.P(x, 0).x - f.U(0.05f), box.y, f.U(0.1f), box.height},
                                 f.U(0.02f), [&](Vec2) { return band; });
        // The lock hangs from the closed lid's lower edge at 0.30. An open crate has none.
        if (!open)
            pp::PaintRoundedRect(f.s, {f.c.x - f.U(0.07f), f.P(0, 0.3f).y, f.U(0.14f), f.U(0.14f)},
                                 f.U(0.03f), [](Vec2) { return Rgb(60, 50, 40); });
        // Last, so the sparkle lies over everything else. Its inner radius, 0.022 against 0.1,
        // makes the four points thin.
        if (shiny) {
            pp::PaintGlow(f.s, f.At(-0.22f, -0.22f), f.U(0.16f), White(0.9f), 2.5f);
            pp::PaintPolygon(f.s,
                             sdf::RegularPoints(f.At(-0.22f, -0.22f), f.U(0.1f), 4, 0, f.U(0.022f)),
                             White(), BlendOp::Add);
        }
    });
}

// A gift box; opened, its lid floats above it and light pours out.
Image FreeCrate(int w, int h, bool open) {
    return Paint(w, h, [open](Frame& f) {
        // How far the lid and its bow are raised. Closed, the lid spans 0.24 to 0.40 and overlaps
        // the box's top at 0.34; opened, it spans 0.10 to 0.26, which leaves a gap where the light
        // shows.
        const float lift = open ? 0.14f : 0;
        Rect box{f.P(0.14f, 0.34f).x, f.P(0.14f, 0.34f).y, f.U(0.72f), f.U(0.56f)};
        Color ribbon = Rgb(255, 215, 60);
        // The light goes on before the box and the lid, so it appears behind both.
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
            // The gradient's limits move with the lift, so the lid is shaded alike in both states.
            return Vertical(Rgb(120, 240, 150), Rgb(50, 175, 90), f, p, 0.24f - lift, 0.4f - lift);
        });
        pp::PaintRoundedRect(f.s, {f.c.x - f.U(0.06f), lid.y, f.U(0.12f), lid.height}, 0,
                             [&](Vec2) { return ribbon; });
        // side is -1 and then 1: the two loops of the bow are mirrored in position and in tilt.
        // The knot painted after them covers the place where they meet.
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
        // Erasing takes away what has been painted so far, so the notches must come after both the
        // ticket and its shadow.
        pp::PaintDisc(f.s, f.P(0.94f, 0.5f), f.U(0.07f), White(), BlendOp::Erase);
        auto star = sdf::RegularPoints(f.c, f.U(0.19f), 5, -kPi / 2, f.U(0.085f));
        pp::PaintPolygon(f.s, star, White());
    });
}
namespace {

// Drawn in the caller's colour, so it serves both the plain icon and the power badge.
void AutoMergeSymbol(Frame& f, Color color) {
    pp::PaintDisc(f.s, f.At(-0.14f, 0.04f), f.U(0.15f), color);
    // The discs overlap slightly, with centres 0.28 apart and radii of 0.15. The thinner alpha
    // here tells the second from the first.
    pp::PaintDisc(f.s, f.At(0.14f, 0.04f), f.U(0.15f), color.WithAlpha(0.8f));
    pp::PaintRing(f.s, f.c, f.U(0.33f), f.U(0.04f), color);
    pp::PaintPolygon(f.s, Scaled(f, {{0.78f, 0.18f}, {0.84f, 0.38f}, {0.66f, 0.32f}}), color);
    // The first arrowhead turned by half a turn about the centre: (0.78, 0.18) becomes (0.22,
    // 0.82), and so on. That makes the two seem to chase each other round the ring, so a change to
    // one needs the matching change to the other.
    pp::PaintPolygon(f.s, Scaled(f, {{0.22f, 0.82f}, {0.16f, 0.62f}, {0.34f, 0.68f}}), color);
}
}  // namespace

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
        // The foot of the screen's stand; the post painted next joins it to the screen's lower
        // edge at 0.76.
        pp::PaintCapsule(f.s, f.P(0.36f, 0.86f), f.P(0.64f, 0.86f), f.U(0.03f), Rgb(210, 50, 60));
        pp::PaintCapsule(f.s, f.P(0.5f, 0.76f), f.P(0.5f, 0.86f), f.U(0.03f), Rgb(210, 50, 60));
    });
}
namespace {

// Powers: a round badge in the power's colour with a white symbol.
template <class Symbol>
Image PowerBadge(int w, int h, Color color, Symbol&& symbol) {
    // Captures by reference, the symbol included, so this relies on Paint running the callback
    // before PowerBadge returns.
    return Paint(w, h, [&](Frame& f) {
        pp::PaintDisc(f.s, f.At(0, 0.015f), f.U(0.47f), Rgb(0, 0, 0, 0.3f));
        pp::PaintDisc(f.s, f.c, f.U(0.46f),
                      Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f));
        f.s.Fill(
            sdf::Around(f.c, f.U(0.42f)), [&](Vec2 p) { return sdf::Circle(p, f.c, f.U(0.415f)); },
            [&](Vec2 p, float) {
                // Brightened by a quarter and capped at 1: a red of 235 out of 255 would otherwise
                // come to about 1.15.
                Color top(std::min(color.r * 1.25f, 1.0f), std::min(color.g * 1.25f, 1.0f),
                          std::min(color.b * 1.25f, 1.0f));
                return Vertical(top, color, f, p, 0.08f, 0.92f);
            });
        f.s.Fill(
            sdf::Around(f.c, f.U(0.42f)),
            [&](Vec2 p) {
                // The gloss is the overlap of two circles. The raised one would reach 0.42 above
                // the centre, so the second trims it to 0.38; below, it ends at 0.22.
                return std::max(sdf::Circle(p, f.At(0, -0.1f), f.U(0.32f)),
                                sdf::Circle(p, f.c, f.U(0.38f)));
            },
            [](Vec2, float) { return White(0.18f); });
        // Runs last, so the symbol lies over the gloss and stays fully white.
        symbol(f);
    });
}
}  // namespace

Image PowerDrag(int w, int h) {
    return PowerBadge(w, h, Rgb(80, 160, 255), [](Frame& f) {
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2;
            Vec2 d{std::cos(a), std::sin(a)};
            // At right angles to d; it sets the width of the arrowhead.
            Vec2 n{-d.y, d.x};
            pp::PaintCapsule(f.s, f.c, f.c + d * f.U(0.2f), f.U(0.035f), White());
            Vec2 tip = f.c + d * f.U(0.31f);
            // The head starts at 0.19, just before the shaft's end at 0.2, so the two join without
            // a gap.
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
        // The magnet is built as one shape and filled once, so its parts join without seams.
        f.s.Fill(
            sdf::Around(c, f.U(0.3f)),
            [&](Vec2 p) {
                float arc = sdf::Ring(p, c, f.U(0.17f), f.U(0.1f));
                // Above the centre the distance is raised to at least the height over it, which
                // cuts away the ring's upper half and leaves the bend of the U.
                if (p.y < c.y) arc = std::max(arc, c.y - p.y);
                // The legs continue the bend upwards: they stand at the ring's radius, 0.17, and
                // are 0.05 to either side of their line.
                float legL =
                    sdf::Segment(p, c + Vec2{-f.U(0.17f), 0}, c + Vec2{-f.U(0.17f), -f.U(0.2f)}) -
                    f.U(0.05f);
                float legR =
                    sdf::Segment(p, c + Vec2{f.U(0.17f), 0}, c + Vec2{f.U(0.17f), -f.U(0.2f)}) -
                    f.U(0.05f);
                // The smallest of the distances joins the bend and both legs.
                return std::min({arc, legL, legR});
            },
            [](Vec2, float) { return White(); });
        // Dark tips over the ends of the legs. They reach from 0.27 to 0.19 above the centre,
        // which covers the legs' round ends at 0.25, and they are slightly wider than the legs.
        for (int side = -1; side <= 1; side += 2)
            pp::PaintRoundedRect(
                f.s,
                {c.x + side * f.U(0.17f) - f.U(0.055f), c.y - f.U(0.27f), f.U(0.11f), f.U(0.08f)},
                f.U(0.015f), [](Vec2) { return Rgb(60, 60, 70); });
    });
}

Image PowerSpeed(int w, int h) {
    return PowerBadge(w, h, Rgb(255, 150, 30), [](Frame& f) {
        // x is the chevron's open end and its tip lies 0.14 further right, so the two point right,
        // one behind the other.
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
            // The stack grows upwards: the tops are at 0.62, 0.52 and 0.42. Each coin is 0.09
            // high, so a gap of 0.01 separates them.
            Rect coin{f.P(0.3f, 0).x, f.P(0, 0.62f - i * 0.1f).y, f.U(0.3f), f.U(0.09f)};
            pp::PaintRoundedRect(f.s, coin, f.U(0.045f), [](Vec2) { return Rgb(255, 220, 90); });
            // A darker strip along the coin's lower edge: 0.055 plus 0.035 is exactly the coin's
            // height.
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
        // A tag with its two left corners cut off; the disc painted next to that end is its hole.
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
        // The slash leans between the two small rings, so together they form a percent sign.
        pp::PaintCapsule(f.s, f.P(0.67f, 0.33f), f.P(0.53f, 0.67f), f.U(0.016f), Rgb(120, 60, 170));
    });
}

Image PowerAutoMerge(int w, int h) {
    return PowerBadge(w, h, Rgb(40, 180, 200), [](Frame& f) { AutoMergeSymbol(f, White()); });
}

// A slot waiting for its next power: a grey badge with an hourglass.
Image PowerCooling(int w, int h) {
    return PowerBadge(w, h, Rgb(120, 128, 150), [](Frame& f) {
        const Color sand = Rgb(255, 205, 90);
        pp::PaintPolygon(f.s, Scaled(f, {{0.34f, 0.28f}, {0.66f, 0.28f}, {0.5f, 0.5f}}), White());
        pp::PaintPolygon(f.s, Scaled(f, {{0.5f, 0.5f}, {0.66f, 0.72f}, {0.34f, 0.72f}}), White());
        // The sand is painted over the white glass and is smaller than it on all sides, so a white
        // edge remains. Its amounts are fixed; the picture doesn't show how much time is left.
        pp::PaintPolygon(f.s, Scaled(f, {{0.42f, 0.36f}, {0.58f, 0.36f}, {0.5f, 0.46f}}), sand);
        pp::PaintPolygon(f.s, Scaled(f, {{0.5f, 0.6f}, {0.6f, 0.7f}, {0.4f, 0.7f}}), sand);
        pp::PaintCapsule(f.s, f.P(0.3f, 0.27f), f.P(0.7f, 0.27f), f.U(0.03f), White());
        pp::PaintCapsule(f.s, f.P(0.3f, 0.73f), f.P(0.7f, 0.73f), f.U(0.03f), White());
    });
}

}  // namespace game::sprites
