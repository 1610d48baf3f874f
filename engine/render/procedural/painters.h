#pragma once
// Generic painters for code-made sprites: shaded spheres, glows, rings,
// rounded rectangles, polygons, capsules and spiral arms. Positions and
// sizes are pixels of the surface; sprites compute them from proportions
// (PaintSurface::Scale) so they look the same at any size.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/procedural/paint_surface.h"

namespace engine::procedural {

/// How a sphere is lit: from the upper left, with a soft darkening rim and a
/// highlight.
struct SphereLook {
    Color base = Color::White();
    float ambient = 0.32f;      ///< light of the unlit side
    float specular = 0.45f;     ///< strength of the highlight
    float shininess = 28;       ///< smaller is a broader highlight
    float rim = 0.3f;           ///< darkening toward the edge
    Vec2 light{-0.5f, -0.62f};  ///< direction to the light in the image plane (y down)
};

/// The lit colour of the sphere (centre, radius) at pixel p; `albedo`
/// darkens or lightens the surface there (1 is the base colour).
Color SphereColor(Vec2 p, Vec2 center, float radius, const SphereLook& look, float albedo = 1);

/// A shaded sphere; `albedo(p, normal)` gives the surface pattern (optional).
void PaintSphere(PaintSurface& s, Vec2 center, float radius, const SphereLook& look,
                 const std::function<float(Vec2 p, Vec2 normal)>& albedo = {});

/// A soft radial light: full at the centre, gone at `radius`.
void PaintGlow(PaintSurface& s, Vec2 center, float radius, Color color, float falloff = 2,
               BlendOp op = BlendOp::Add);

void PaintDisc(PaintSurface& s, Vec2 center, float radius, Color color, BlendOp op = BlendOp::Over);
void PaintRing(PaintSurface& s, Vec2 center, float radius, float thickness, Color color,
               BlendOp op = BlendOp::Over);
void PaintEllipseRing(PaintSurface& s, Vec2 center, Vec2 radii, float angle, float thickness,
                      Color color, BlendOp op = BlendOp::Over);
void PaintCapsule(PaintSurface& s, Vec2 a, Vec2 b, float radius, Color color,
                  BlendOp op = BlendOp::Over);
void PaintPolygon(PaintSurface& s, const std::vector<Vec2>& points, Color color,
                  BlendOp op = BlendOp::Over);
void PaintPolygon(PaintSurface& s, const std::vector<Vec2>& points,
                  const std::function<Color(Vec2 p)>& paint, BlendOp op = BlendOp::Over);
/// A rounded rectangle filled by `paint(p)` (straight colour).
void PaintRoundedRect(PaintSurface& s, Rect rect, float radius,
                      const std::function<Color(Vec2 p)>& paint, BlendOp op = BlendOp::Over);

/// Spiral arms of light about `center`: `arms` logarithmic spirals wound
/// `twist` times, with a bright bulge and dusty noise.
void PaintSpiral(PaintSurface& s, Vec2 center, float radius, int arms, float twist, Color color,
                 uint32_t seed);

/// A vertical gradient from `top` to `bottom` over the whole surface.
void PaintVerticalGradient(PaintSurface& s, Color top, Color bottom);
/// Tiny stars scattered over the surface.
void PaintStarfield(PaintSurface& s, int count, float maxRadius, Color color, uint32_t seed);

}  // namespace engine::procedural
