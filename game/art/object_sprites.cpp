/*
 * Builds the round object sprites out of layered glows, spheres, rings and polygons. Each public
 * function takes a width and height and hands Paint a lambda that draws on a Frame, so the order
 * of calls inside the lambda is the stacking order, back to front. Sizes go through f.U and
 * offsets from the centre through f.At, both as fractions, and y grows downwards. Noise and
 * scatter use fixed seeds, and no state is kept between sprites. Rock and Moon share the crater
 * helpers in the middle, which first place the craters and then darken or lighten the surface
 * point by point.
 */
#include "game/art/sprite_paint.h"

namespace game::sprites {

// Objects are drawn in light greys: the configuration tints them.

Image Quark(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.55f), 1.7f);
        // An ellipse looks the same after half a turn, so three steps of a third of pi space the
        // orbits evenly. Additive blending brightens the places where they cross.
        for (int k = 0; k < 3; ++k)
            pp::PaintEllipseRing(f.s, f.c, {f.U(0.40f), f.U(0.14f)}, k * kPi / 3 + 0.3f,
                                 f.U(0.016f), White(0.45f), BlendOp::Add);
        SphereLook look;
        look.ambient = 0.55f;
        look.specular = 0.75f;
        look.rim = 0.15f;
        pp::PaintSphere(f.s, f.c, f.U(0.27f), look);
        // The highlight is moved up and to the left, and must follow the sphere or it would be
        // covered.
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
        // At 0.445 the ring stands clear of the sphere's 0.38 edge, leaving a gap where only the
        // glow shows.
        pp::PaintRing(f.s, f.c, f.U(0.445f), f.U(0.02f), White(0.7f));
    });
}

Image Nucleus(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        struct Ball {
            float x, y, depth, albedo;
        };
        // The list is painted in the order it is filled, with no sort by depth: six outer balls,
        // one in the middle, then three in front. Keep pushes in order of rising depth.
        std::vector<Ball> balls;
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3 + 0.25f;
            balls.push_back(
                {0.245f * std::cos(a), 0.245f * std::sin(a), 0, i % 2 == 0 ? 1.0f : 0.62f});
        }
        balls.push_back({0, 0, 0.5f, 0.62f});
        for (int i = 0; i < 3; ++i) {
            float a = i * 2 * kPi / 3 - 0.6f;
            // Even indexes are light and odd ones dark, as in the outer ring. With the dark middle
            // ball this gives 3 + 2 light and 3 + 1 + 1 dark, five of each.
            balls.push_back(
                {0.12f * std::cos(a), 0.12f * std::sin(a), 1, i % 2 == 0 ? 1.0f : 0.62f});
        }
        pp::PaintGlow(f.s, f.c, f.U(0.5f), White(0.25f), 2);
        for (const Ball& b : balls) {
            SphereLook look;
            // Depth 0 gives ambient 0.3 and depth 1 gives 0.45. The albedo below drops to 80% at
            // the back, so a dark rear ball gets 0.62 * 0.8 = 0.496 and the front ones stand out.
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
        // Shared by the rings and the dots further down: dot i rides on ring i.
        const float angles[3] = {0.35f, 0.35f + kPi / 3, 0.35f + 2 * kPi / 3};
        for (float a : angles)
            pp::PaintEllipseRing(f.s, f.c, {f.U(0.44f), f.U(0.15f)}, a, f.U(0.018f), White(0.8f));
        SphereLook look;
        look.ambient = 0.45f;
        pp::PaintGlow(f.s, f.c, f.U(0.2f), White(0.6f), 1.5f);
        pp::PaintSphere(f.s, f.c, f.U(0.11f), look);
        const float at[3] = {0.6f, 2.4f, 4.3f};
        for (int i = 0; i < 3; ++i) {
            // Takes a point on the untilted ellipse, then turns it by the ring's own angle. The
            // 0.44 and 0.15 must match the ring's radii above, or the dots leave their orbits.
            Vec2 e = f.c + Vec2{f.U(0.44f) * std::cos(at[i]), f.U(0.15f) * std::sin(at[i])}.Rotated(
                               angles[i]);
            pp::PaintGlow(f.s, e, f.U(0.07f), White(0.8f), 1.5f);
            pp::PaintDisc(f.s, e, f.U(0.03f), White());
        }
    });
}

Image Molecule(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        // About -99, 36 and 150 degrees: close to an even three-way split, but slightly off so the
        // shape is not quite regular.
        const float angles[3] = {-kPi / 2 - 0.15f, kPi / 6 + 0.1f, 5 * kPi / 6};
        Vec2 center = f.At(0, 0.02f);
        // The rods go first so that the spheres hide both ends. They stop at 0.28, well inside the
        // outer spheres centred at 0.29.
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
        // Both hexagons have the same number of corners and the same start angle, so corner i of
        // one pairs with corner i of the other. The facets and edges below rely on that.
        std::vector<Vec2> outer = sdf::RegularPoints(f.c, f.U(0.46f), 6, -kPi / 2);
        std::vector<Vec2> table = sdf::RegularPoints(f.At(-0.03f, -0.04f), f.U(0.22f), 6, -kPi / 2);
        const Vec2 light = Vec2{-0.55f, -0.8f}.Normalized();
        for (int i = 0; i < 6; ++i) {
            int j = (i + 1) % 6;
            // The corners run around the facet: along the outer edge, then back along the inner
            // one. Swapping the last two would make the outline cross itself.
            std::vector<Vec2> facet = {outer[static_cast<size_t>(i)], outer[static_cast<size_t>(j)],
                                       table[static_cast<size_t>(j)],
                                       table[static_cast<size_t>(i)]};
            // The direction from the centre to the middle of the outer edge stands in for the way
            // the facet faces. Shade runs from 0.45 for facets turned away from the light to 0.95
            // for one facing it squarely.
            Vec2 mid = (outer[static_cast<size_t>(i)] + outer[static_cast<size_t>(j)]) * 0.5f - f.c;
            float shade = 0.45f + 0.5f * std::max(0.0f, Vec2::Dot(mid.Normalized(), light));
            pp::PaintPolygon(f.s, facet, Color(shade, shade, shade, 0.95f));
        }
        pp::PaintPolygon(f.s, table, [&](Vec2 p) {
            // The table is 2 * 0.22 = 0.44 high and corner 0 is its top, so t goes from 0 at the
            // top to 1 at the bottom and the grey falls from 1.0 to 0.8.
            float t = std::clamp((p.y - table[0].y) / f.U(0.44f), 0.0f, 1.0f);
            float v = 1.0f - 0.2f * t;
            return Color(v, v, v, 0.95f);
        });
        // Edges come after the fills so that no facet paints over them. The lines get thinner and
        // fainter from the outline to the table to the spokes between them.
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
            // The sine nudges each spike by at most 0.1 radians. Spikes are about 0.449 apart, so
            // neighbours stay at least 0.249 apart and cannot swap places.
            float a = i * 2 * kPi / spikes + 0.1f * std::sin(i * 2.3f);
            Vec2 d{std::cos(a), std::sin(a)};
            // The stalk starts at 0.25, inside the body's 0.32 radius. The body is painted after
            // the loop and hides the roots.
            pp::PaintCapsule(f.s, f.c + d * f.U(0.25f), f.c + d * f.U(0.41f), f.U(0.022f),
                             White(0.8f));
            pp::PaintSphere(f.s, f.c + d * f.U(0.425f), f.U(0.05f), knob);
        }
        SphereLook body;
        body.ambient = 0.35f;
        pp::PaintSphere(f.s, f.c, f.U(0.32f), body, [&](Vec2 p, Vec2) {
            // Dividing by f.S makes the noise depend on the place within the sprite and not on
            // pixels, so the pattern stays the same at other sizes.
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
                // r is 0 at the centre and 1 at the edge; squaring it keeps the middle thin and
                // thickens the fill mostly near the membrane.
                float r = Vec2::Distance(p, f.c) / f.U(0.465f);
                return White(0.32f + 0.22f * n + 0.25f * r * r);
            });
        pp::PaintRing(f.s, f.c, f.U(0.45f), f.U(0.035f), White(0.95f));
        pp::PaintRing(f.s, f.c, f.U(0.415f), f.U(0.02f), White(0.35f));
        // The draws below form one sequence, so adding, removing or reordering one moves
        // everything placed after it.
        Scatter rng(5);
        for (int i = 0; i < 6; ++i) {
            float a = rng.Range(0, 2 * kPi);
            float r = rng.Range(0.2f, 0.33f);
            Vec2 p = f.At(r * std::cos(a), r * std::sin(a));
            float ang = rng.Range(0, kPi);
            // The bounds of 0.08 exceed the longer half-axis of 0.06, so the grain fits at
            // whatever angle was drawn.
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
        // Painted after the grains because it can reach 0.23 from the centre while they start at
        // 0.2, so it covers those it meets.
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
            // The waves repeat a whole number of times per turn, 3 and 7, so the outline closes
            // without a step. Together they change the radius by at most 6.5%, from about 0.40 to
            // 0.46.
            float r = 0.43f * (1 + 0.045f * std::sin(3 * a + 0.5f) + 0.02f * std::sin(7 * a));
            outline.push_back(f.At(r * std::cos(a), r * std::sin(a) * 0.94f + 0.02f));
        }
        SphereLook look;
        look.ambient = 0.42f;
        look.specular = 0.35f;
        pp::PaintPolygon(f.s, outline, [&](Vec2 p) {
            float n = Fbm(p.x / f.S * 7, p.y / f.S * 7, 3, 21);
            // The lumpy outline is lit as if it were a ball of radius 0.45, which keeps the
            // shading round while the edge wobbles.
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
            // The offset is not multiplied by side, so both pupils shift the same way and the eyes
            // look in one direction.
            pp::PaintDisc(f.s, eye + Vec2{f.U(0.015f), f.U(0.015f)}, f.U(0.048f), Rgb(20, 20, 28));
            pp::PaintDisc(f.s, eye + Vec2{-f.U(0.005f), -f.U(0.01f)}, f.U(0.017f), White());
        }
        // A small smile: the lower half of an ellipse band.
        Vec2 mouth = f.At(0, 0.1f);
        f.s.Fill(
            sdf::Around(mouth, f.U(0.1f)),
            [&](Vec2 p) {
                float d = sdf::EllipseRing(p, mouth, {f.U(0.07f), f.U(0.045f)}, 0, f.U(0.02f));
                // Above the mouth's centre line the distance is raised to at least the height
                // above it, which is positive and so outside the shape. That cuts away the upper
                // half of the band.
                return p.y < mouth.y ? std::max(d, mouth.y - p.y) : d;
            },
            [](Vec2, float) { return Rgb(40, 30, 40, 0.85f); });
    });
}
namespace {

// Both fields are in the sprite's own coordinates, already scaled by Craters, so they compare
// directly with the points being shaded.
struct Crater {
    Vec2 c;
    float r;
};

// Returns a brightness factor, 1 where no crater reaches. Within a crater it rises from 0.74 at
// the centre to 0.94 at the edge, then jumps to 1.1 for a rim out to 1.18 radii. Overlapping
// craters multiply, so two shared centres give about 0.55. Radii must be above zero because the
// distance is divided by them.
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

// Spread and the radius limits are fractions of the sprite. Craters may overlap, since nothing
// tests one against another.
std::vector<Crater> Craters(const Frame& f, int count, float spread, float minR, float maxR,
                            uint32_t seed) {
    Scatter rng(seed);
    std::vector<Crater> out;
    for (int i = 0; i < count; ++i) {
        float a = rng.Range(0, 2 * kPi);
        // The square root spreads craters evenly over the disc's area; without it they would crowd
        // the centre. A draw of 0.25 lands at half the spread.
        float r = spread * std::sqrt(rng.Next());
        out.push_back({f.At(r * std::cos(a), r * std::sin(a)), f.U(rng.Range(minR, maxR))});
    }
    return out;
}
}  // namespace

Image Rock(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        std::vector<Vec2> outline;
        for (int i = 0; i < 28; ++i) {
            float a = i * 2 * kPi / 28;
            // The noise is sampled along a circle, so the last point leads back to the first
            // without a jump. Noise from 0 to 1 gives a radius of 0.34 to 0.46, and 0.46 is also
            // the radius used for the lighting.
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
        // The farthest, largest crater reaches 0.36 + 0.09 = 0.45, just inside the 0.46 disc.
        auto craters = Craters(f, 11, 0.36f, 0.03f, 0.09f, 23);
        SphereLook look;
        look.ambient = 0.22f;
        look.specular = 0.1f;
        pp::PaintSphere(f.s, f.c, f.U(0.46f), look, [&](Vec2 p, Vec2) {
            float n = Fbm(p.x / f.S * 4, p.y / f.S * 4, 4, 29);
            // A coarser noise with its own seed marks broad dark plains, which take up to 0.22 off
            // the brightness.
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
            // The divisor shrinks from 2.35 at the centre to 1.35 at the rim, so the noise
            // coordinates move faster there and the features look squeezed towards the edge.
            float u = n.x / (1.35f + nz) * 3.2f;
            float v = n.y / (1.35f + nz) * 3.2f;
            float land = Smooth(0.5f, 0.56f, Fbm(u + 4, v + 1, 5, 41));
            // The scale is larger in v than in u, which draws the clouds out sideways.
            float cloud = Smooth(0.58f, 0.72f, Fbm(u * 1.6f + 9, v * 3 + 2, 4, 43));
            float ground = 0.6f + 0.4f * land;
            // Blends the ground towards 1.25 by at most 80%. Full cloud over land gives 1.0 + 0.25
            // * 0.8 = 1.2, and over sea 0.6 + 0.65 * 0.8 = 1.12.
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
            // The bands follow height alone; adding turbulence to the phase makes their edges
            // wave.
            float bands = 0.5f + 0.5f * std::sin(y * 17 + turbulence * 4);
            float fine = 0.5f + 0.5f * std::sin(y * 46 + turbulence * 7);
            float a = 0.72f + 0.22f * bands + 0.08f * fine;
            // Dividing by the short half-axis makes e about -1 in the middle of the spot and 0 at
            // its edge. The spot thus goes from 0.78 to 0.88 of the band brightness, with a
            // lighter collar out to 0.35.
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
            // Each ellipse passes through the centre, so four of them make eight rays: long ones
            // upright and level, shorter ones on the diagonals.
            float len = i % 2 == 0 ? 0.5f : 0.36f;
            f.s.Fill(
                sdf::Around(f.c, f.U(len)),
                [&](Vec2 p) {
                    return sdf::Ellipse(p, f.c, {f.U(len), f.U(0.025f)}, a);
                },
                [&](Vec2 p, float) {
                    // t falls from 1 at the centre to 0 at the tip, so a ray fades out before it
                    // ends; halfway along, its strength is 0.7 * 0.25 = 0.175.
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
            // Shifting the lookup by another noise bends the cloud into wisps.
            float n = Fbm(q.x * 3.2f + warp * 1.5f, q.y * 3.2f - warp, 5, 73);
            float r = q.Length() / 0.48f;
            // The second factor starts to fade at 55% of the 0.48 radius and is zero at the full
            // radius, so the cloud never ends in a hard cut at the sprite's border.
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
        // The core comes last so that it shines over the arms.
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
            // Only the ellipse branch makes two more draws, so changing this threshold also moves
            // the galaxies that follow.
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
                        // Undoes the tilt and divides by the half-axes, so t is 1 at the centre
                        // and 0 on the ellipse's edge. Halfway out the strength is 0.25 * 1.4 =
                        // 0.35; near the centre it passes 1 and is clamped.
                        Vec2 d = (q - p).Rotated(-ang);
                        float t = 1 - Vec2{d.x / size, d.y / (size * squash)}.Length();
                        return White(std::clamp(t * t * 1.4f, 0.0f, 1.0f));
                    },
                    BlendOp::Add);
            }
        }
    });
}

Image KindPip(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        // The dark disc reaches 0.18 beyond the white one, a border that sets the dot off from
        // whatever lies behind it.
        pp::PaintDisc(f.s, f.c, f.U(0.48f), Rgb(16, 18, 30, 0.85f));
        pp::PaintDisc(f.s, f.c, f.U(0.3f), White());
    });
}

}  // namespace game::sprites
