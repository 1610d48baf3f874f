#pragma once
// Signed distances to simple shapes (negative inside), in whatever unit
// the points are given in: the painters pass pixels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math.h"

namespace engine::procedural::sdf {

inline float Circle(Vec2 p, Vec2 center, float radius) {
    return Vec2::Distance(p, center) - radius;
}

/// A band of `thickness` centred on a circle.
inline float Ring(Vec2 p, Vec2 center, float radius, float thickness) {
    return std::fabs(Vec2::Distance(p, center) - radius) - thickness * 0.5f;
}

/// A box of half size `half` with corners rounded by `radius`.
inline float RoundedBox(Vec2 p, Vec2 center, Vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    Vec2 q{std::fabs(p.x - center.x) - half.x + radius,
           std::fabs(p.y - center.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Distance to the segment a-b (a capsule when a radius is subtracted).
inline float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a;
    Vec2 ba = b - a;
    float h = std::clamp(Vec2::Dot(pa, ba) / std::max(Vec2::Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return (pa - ba * h).Length();
}

/// A polygon (any simple polygon, points in order).
inline float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * std::clamp(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, Vec2::Dot(b, b));
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

/// An ellipse of radii `r` turned by `angle` radians (a close approximation).
inline float Ellipse(Vec2 p, Vec2 center, Vec2 r, float angle) {
    Vec2 q = (p - center).Rotated(-angle);
    float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
    float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
    if (k1 < 1e-9f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

/// A band of `thickness` along an ellipse.
inline float EllipseRing(Vec2 p, Vec2 center, Vec2 r, float angle, float thickness) {
    return std::fabs(Ellipse(p, center, r, angle)) - thickness * 0.5f;
}

/// The points of a regular polygon (or star with `inner` > 0) about `center`.
inline std::vector<Vec2> RegularPoints(Vec2 center, float radius, int corners, float rotation,
                                       float inner = 0) {
    std::vector<Vec2> pts;
    const int n = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        float a = rotation + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = inner > 0 && i % 2 == 1 ? inner : radius;
        pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

/// Bounding box of points, grown by `margin`.
inline Rect Bounds(const std::vector<Vec2>& pts, float margin) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

inline Rect Around(Vec2 center, float radius) {
    return {center.x - radius, center.y - radius, radius * 2, radius * 2};
}

}  // namespace engine::procedural::sdf
