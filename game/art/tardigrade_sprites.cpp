#include "game/art/tardigrade_sprites.h"

#include <string>

#include "game/art/sprite_paint.h"

namespace game {
namespace sprites {
namespace {

// Facing right: the body a plump, slightly segmented bean, the head with its
// round snout on the right, four pairs of stubby legs with tiny claws below.
Image Tardigrade(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        const float W = static_cast<float>(f.s.width());
        const float H = static_cast<float>(f.s.height());
        auto at = [&](float x, float y) { return Vec2{x * W, y * H}; };
        const Color skin = Rgb(236, 196, 168);
        const Color shade = Rgb(196, 146, 124);
        const Color claw = Rgb(90, 60, 60);

        // Legs: the far side first (darker), then the near side.
        const float legX[4] = {0.24f, 0.41f, 0.58f, 0.74f};
        for (int pass = 0; pass < 2; ++pass) {
            const Color leg = pass == 0 ? shade : skin;
            const float dx = pass == 0 ? 0.035f : 0;
            const float top = pass == 0 ? 0.6f : 0.64f;
            for (float x : legX) {
                const Vec2 a = at(x + dx, top);
                const Vec2 b = at(x + dx - 0.01f, top + 0.2f);
                pp::PaintCapsule(f.s, a, b, 0.055f * W, leg);
                for (int c = -1; c <= 1; ++c)
                    pp::PaintCapsule(f.s, b + Vec2{0.012f * W * c, 0.045f * H},
                                     b + Vec2{0.02f * W * c, 0.085f * H}, 0.007f * W, claw);
            }
        }

        // The body: an outline with gentle bulges, one per segment.
        std::vector<Vec2> outline;
        for (int i = 0; i < 96; ++i) {
            const float a = static_cast<float>(i) * 2 * kPi / 96;
            float rx = 0.43f, ry = 0.25f;
            const float ridge = std::sin(a) < 0 ? 0.012f * std::fabs(std::sin(5 * a)) : 0;
            outline.push_back(at(0.49f + rx * std::cos(a), 0.47f + (ry + ridge) * std::sin(a)));
        }
        SphereLook look;
        look.base = skin;
        look.ambient = 0.55f;
        look.specular = 0.3f;
        look.rim = 0.22f;
        const Vec2 centre = at(0.49f, 0.44f);
        pp::PaintPolygon(f.s, outline, [&](Vec2 p) {
            const float n = Fbm(p.x / f.S * 6, p.y / f.S * 6, 3, 7);
            return pp::SphereColor(p, centre, 0.45f * W, look, 0.93f + 0.1f * n);
        });
        // Segment creases across the back.
        for (float x : {0.3f, 0.46f, 0.62f}) {
            f.s.Fill(
                sdf::Around(at(x, 0.4f), 0.22f * H),
                [&](Vec2 p) {
                    return sdf::EllipseRing(p, at(x + 0.04f, 0.47f), {0.06f * W, 0.22f * H}, 0,
                                            0.006f * W);
                },
                [&](Vec2 p, float) {
                    return p.x < x * W + 0.04f * W ? shade.WithAlpha(0.45f) : Color(0, 0, 0, 0);
                });
        }
        // The snout: a round mouth tube on the right.
        pp::PaintDisc(f.s, at(0.91f, 0.5f), 0.06f * W, shade);
        pp::PaintDisc(f.s, at(0.915f, 0.5f), 0.045f * W, skin);
        pp::PaintDisc(f.s, at(0.925f, 0.5f), 0.02f * W, Rgb(120, 70, 70));
        // Eyes: big and friendly, with a sparkle; a blush under them.
        const Vec2 eye = at(0.77f, 0.38f);
        pp::PaintDisc(f.s, eye, 0.055f * W, White());
        pp::PaintDisc(f.s, eye + Vec2{0.012f * W, 0.006f * W}, 0.034f * W, Rgb(30, 24, 34));
        pp::PaintDisc(f.s, eye + Vec2{0.0f, -0.012f * W}, 0.012f * W, White());
        pp::PaintGlow(f.s, at(0.74f, 0.55f), 0.05f * W, Rgb(255, 130, 140, 0.55f), 2);
        // A happy little smile.
        const Vec2 mouth = at(0.84f, 0.56f);
        f.s.Fill(
            sdf::Around(mouth, 0.06f * W),
            [&](Vec2 p) {
                const float d = sdf::EllipseRing(p, mouth, {0.035f * W, 0.025f * W}, 0, 0.007f * W);
                return p.y < mouth.y ? std::max(d, mouth.y - p.y) : d;
            },
            [](Vec2, float) { return Rgb(90, 50, 55, 0.9f); });
    });
}

// The next button's face: a bright chevron in an orange disc.
Image NextIcon(int w, int h) {
    return Paint(w, h, [](Frame& f) {
        pp::PaintDisc(f.s, f.c, f.U(0.48f), Rgb(20, 20, 40, 0.5f));
        pp::PaintDisc(f.s, f.c, f.U(0.44f), Rgb(255, 175, 50));
        pp::PaintCapsule(f.s, f.At(-0.1f, -0.2f), f.At(0.12f, 0), f.U(0.065f), White());
        pp::PaintCapsule(f.s, f.At(0.12f, 0), f.At(-0.1f, 0.2f), f.U(0.065f), White());
    });
}

}  // namespace
}  // namespace sprites

const std::vector<std::string_view>& TardigradeSpriteNames() {
    static const std::vector<std::string_view> names = {"tardigrade", "ui-next"};
    return names;
}

void RegisterTardigradeSprites(engine::SpriteRegistry& registry) {
    if (registry.Find("tardigrade") == nullptr)
        registry.Register("tardigrade", 320, 200, sprites::Tardigrade);
    if (registry.Find("ui-next") == nullptr)
        registry.Register("ui-next", 96, 96, sprites::NextIcon);
}

}  // namespace game
