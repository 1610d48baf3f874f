/*
 * Paints each shape by handing PaintSurface::Fill a bounding box, a signed distance and a colour
 * function; the gradient uses Shade instead, as it has no edge. Fill turns the distance into
 * coverage and Blend combines that with the colour's alpha, so the colour functions here need not
 * soften edges themselves. The lambdas capture by reference, which works because Fill calls them
 * before it returns. All randomness comes from the seed, so repeating a call for another band
 * continues the same picture.
 */
#include "engine/render/procedural/painters.h"

#include <algorithm>
#include <cmath>

#include "engine/render/procedural/noise.h"
#include "engine/render/procedural/shapes.h"

namespace engine::procedural {

Color SphereColor(Vec2 p, Vec2 center, float radius, const SphereLook& look, float albedo) {
    Vec2 n2 = (p - center) / std::max(radius, 1e-3f);
    // Edge pixels have centres up to half a pixel outside the circle; the cap keeps the square
    // root below from going negative.
    float len2 = std::min(n2.SqrLength(), 1.0f);
    float nz = std::sqrt(1 - len2);
    // Light from the upper left and in front.
    Vec2 l2 = look.light;
    float lz = 0.62f;
    float ll = std::sqrt(l2.x * l2.x + l2.y * l2.y + lz * lz);
    // At the centre the normal is (0, 0, 1), so with the default light diffuse is 0.62 / 1.009,
    // about 0.61.
    float diffuse = std::max(0.0f, (n2.x * l2.x + n2.y * l2.y + nz * lz) / ll);
    // Blinn highlight: halfway between the light and the eye.
    float hx = l2.x / ll, hy = l2.y / ll, hz = lz / ll + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float highlight =
        std::pow(std::max(0.0f, (n2.x * hx + n2.y * hy + nz * hz) / hl), look.shininess) *
        look.specular;
    // nz falls from 1 at the centre to 0 at the edge, so the default rim of 0.3 leaves 70% of the
    // light there.
    float rim = 1 - look.rim * std::pow(1 - nz, 2.0f);
    // Albedo scales the body light only; the highlight is added afterwards and stays white on dark
    // patches.
    float light = (look.ambient + (1 - look.ambient) * diffuse) * rim * albedo;
    return {std::min(look.base.r * light + highlight, 1.0f),
            std::min(look.base.g * light + highlight, 1.0f),
            std::min(look.base.b * light + highlight, 1.0f), look.base.a};
}

void PaintSphere(PaintSurface& s, Vec2 center, float radius, const SphereLook& look,
                 const std::function<float(Vec2, Vec2)>& albedo) {
    s.Fill(
        sdf::Around(center, radius), [&](Vec2 p) { return sdf::Circle(p, center, radius); },
        [&](Vec2 p, float) {
            float a = 1;
            // The second argument is the offset from the centre in radii, not a 3D normal, and its
            // length can slightly exceed 1 at the edge.
            if (albedo) a = albedo(p, (p - center) / radius);
            return SphereColor(p, center, radius, look, a);
        });
}

void PaintGlow(PaintSurface& s, Vec2 center, float radius, Color color, float falloff, BlendOp op) {
    s.Fill(
        sdf::Around(center, radius), [&](Vec2 p) { return sdf::Circle(p, center, radius); },
        [&](Vec2 p, float) {
            // t runs from 1 at the centre to 0 at the radius; halfway out, a falloff of 2 leaves a
            // quarter of the alpha.
            float t = std::clamp(1 - Vec2::Distance(p, center) / radius, 0.0f, 1.0f);
            return color.WithAlpha(color.a * std::pow(t, falloff));
        },
        op);
}

void PaintDisc(PaintSurface& s, Vec2 center, float radius, Color color, BlendOp op) {
    s.Fill(
        sdf::Around(center, radius), [&](Vec2 p) { return sdf::Circle(p, center, radius); },
        [&](Vec2, float) { return color; }, op);
}

void PaintRing(PaintSurface& s, Vec2 center, float radius, float thickness, Color color,
               BlendOp op) {
    // The ring reaches only half its thickness past the radius, so this box has room to spare.
    s.Fill(
        sdf::Around(center, radius + thickness),
        [&](Vec2 p) { return sdf::Ring(p, center, radius, thickness); },
        [&](Vec2, float) { return color; }, op);
}

void PaintEllipseRing(PaintSurface& s, Vec2 center, Vec2 radii, float angle, float thickness,
                      Color color, BlendOp op) {
    // A circle around the longer radius contains the ellipse at any angle.
    float r = std::max(radii.x, radii.y) + thickness;
    s.Fill(
        sdf::Around(center, r),
        [&](Vec2 p) { return sdf::EllipseRing(p, center, radii, angle, thickness); },
        [&](Vec2, float) { return color; }, op);
}

void PaintCapsule(PaintSurface& s, Vec2 a, Vec2 b, float radius, Color color, BlendOp op) {
    s.Fill(
        sdf::Bounds({a, b}, radius + 1), [&](Vec2 p) { return sdf::Segment(p, a, b) - radius; },
        [&](Vec2, float) { return color; }, op);
}

// Fewer than three points paint nothing, because sdf::Polygon then returns a huge distance.
void PaintPolygon(PaintSurface& s, const std::vector<Vec2>& points, Color color, BlendOp op) {
    s.Fill(
        sdf::Bounds(points, 1), [&](Vec2 p) { return sdf::Polygon(p, points); },
        [&](Vec2, float) { return color; }, op);
}

void PaintPolygon(PaintSurface& s, const std::vector<Vec2>& points,
                  const std::function<Color(Vec2)>& paint, BlendOp op) {
    s.Fill(
        sdf::Bounds(points, 1), [&](Vec2 p) { return sdf::Polygon(p, points); },
        [&](Vec2 p, float) { return paint(p); }, op);
}

// The paint function receives surface pixels, not positions relative to the rectangle. A radius
// larger than half a side is reduced by sdf::RoundedBox.
void PaintRoundedRect(PaintSurface& s, Rect rect, float radius,
                      const std::function<Color(Vec2)>& paint, BlendOp op) {
    Vec2 c = rect.Center();
    Vec2 half{rect.width / 2, rect.height / 2};
    s.Fill(
        rect, [&](Vec2 p) { return sdf::RoundedBox(p, c, half, radius); },
        [&](Vec2 p, float) { return paint(p); }, op);
}

void PaintSpiral(PaintSurface& s, Vec2 center, float radius, int arms, float twist, Color color,
                 uint32_t seed) {
    s.Fill(
        sdf::Around(center, radius), [&](Vec2 p) { return sdf::Circle(p, center, radius); },
        [&](Vec2 p, float) {
            Vec2 d = (p - center) / radius;
            // A slight tilt makes the disc read as seen from an angle.
            d.y /= 0.78f;
            float r = d.Length();
            float theta = std::atan2(d.y, d.x);
            // The added 0.05 keeps the logarithm finite at the centre. A whole number of arms
            // makes the cosine agree where atan2 jumps by a full turn.
            float armPhase = arms * (theta - twist * std::log(r + 0.05f) * 2.2f);
            // Cubing narrows the arms: midway between crest and trough, 0.5 becomes 0.125.
            float arm = std::pow(0.5f + 0.5f * std::cos(armPhase), 3.0f);
            float dust = Fbm(d.x * 5 + 10, d.y * 5 + 10, 4, seed);
            float disc = std::exp(-r * 3.2f);
            float bulge = std::exp(-r * r * 40);
            float light = std::clamp(
                disc * (0.25f + 0.95f * arm * (0.55f + 0.7f * dust)) + bulge * 1.2f, 0.0f, 1.0f);
            // Fades the last fifth of the radius, so r = 0.9 keeps half the alpha.
            float edge = std::clamp((1 - r) * 5, 0.0f, 1.0f);
            float a = std::clamp(light * 1.6f, 0.0f, 1.0f) * edge * color.a;
            float white = std::clamp(bulge * 0.9f, 0.0f, 1.0f);
            return Color{color.r + (1 - color.r) * white, color.g + (1 - color.g) * white,
                         color.b + (1 - color.b) * white, a};
        });
}

void PaintVerticalGradient(PaintSurface& s, Color top, Color bottom) {
    // Uses the height of the whole picture, not of the band, so the gradient runs on unbroken from
    // one band to the next.
    const float h = static_cast<float>(s.height());
    s.Shade([&](Vec2 p) { return Color::Lerp(top, bottom, p.y / h); });
}

// Each star takes five random numbers whether or not it touches the current band. Skipping the
// draws for unseen stars would shift all later ones and break the match between bands.
void PaintStarfield(PaintSurface& s, int count, float maxRadius, Color color, uint32_t seed) {
    Scatter rng(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 c{rng.Range(0, static_cast<float>(s.width())),
               rng.Range(0, static_cast<float>(s.height()))};
        // The product of two draws averages a quarter, so small stars outnumber large ones.
        float r = maxRadius * (0.3f + 0.7f * rng.Next() * rng.Next());
        float bright = 0.35f + 0.65f * rng.Next();
        PaintGlow(s, c, r * 2.5f, color.WithAlpha(color.a * bright * 0.5f), 2.5f);
        // The minimum radius keeps the cores of very small stars from vanishing between pixel
        // centres.
        PaintDisc(s, c, std::max(r * 0.45f, 0.35f), color.WithAlpha(color.a * bright),
                  BlendOp::Add);
    }
}

}  // namespace engine::procedural
